#include "workbench/logo_highlighter.h"

#include "workbench/logo_syntax.h"

namespace workbench {

namespace {

QTextCharFormat Format(const QColor& colour, bool bold = false, bool italic = false) {
    QTextCharFormat f;
    f.setForeground(colour);
    if (bold) f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}

}  // namespace

LogoHighlighter::LogoHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document),
      primitive_(Format(QColor(0x00, 0x33, 0x99), true)),
      procedure_(Format(QColor(0x7a, 0x1f, 0xa2), true)),
      number_(Format(QColor(0xa0, 0x52, 0x00))),
      quoted_(Format(QColor(0x00, 0x7a, 0x33))),
      variable_(Format(QColor(0x00, 0x6d, 0x8f))),
      comment_(Format(QColor(0x70, 0x70, 0x70), false, true)),
      bracket_(Format(QColor(0x99, 0x00, 0x33), true)) {}

void LogoHighlighter::SetNames(QSet<QString> primitives, QSet<QString> procedures) {
    if (primitives == primitives_ && procedures == procedures_) return;
    primitives_ = std::move(primitives);
    procedures_ = std::move(procedures);
    rehighlight();
}

void LogoHighlighter::highlightBlock(const QString& text) {
    // Positions are counted in the line's Latin-1 bytes, one per character, as the engine reads it.
    const std::string line = text.toLatin1().toStdString();
    for (const Token& t : TokenizeLogoLine(line)) {
        const int start = int(t.start);
        const int length = int(t.length);
        switch (t.kind) {
            case TokenKind::Comment: setFormat(start, length, comment_); break;
            case TokenKind::Bracket: setFormat(start, length, bracket_); break;
            case TokenKind::Number: setFormat(start, length, number_); break;
            case TokenKind::Quoted: setFormat(start, length, quoted_); break;
            case TokenKind::Variable: setFormat(start, length, variable_); break;
            case TokenKind::Word: {
                const QString name = text.mid(start, length).toUpper();
                if (primitives_.contains(name)) setFormat(start, length, primitive_);
                else if (procedures_.contains(name)) setFormat(start, length, procedure_);
                break;
            }
        }
    }
}

}  // namespace workbench
