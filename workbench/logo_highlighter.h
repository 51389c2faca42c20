#pragma once
// Colours Logo text: the engine's primitives and their short forms, the user's procedures,
// numbers, quoted words, :names, comments and brackets.
#include <QSet>
#include <QString>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace workbench {

class LogoHighlighter : public QSyntaxHighlighter {
public:
    explicit LogoHighlighter(QTextDocument* document);

    // Names in upper case, as the engine stores them.
    void SetNames(QSet<QString> primitives, QSet<QString> procedures);

protected:
    void highlightBlock(const QString& text) override;

private:
    QSet<QString> primitives_;
    QSet<QString> procedures_;
    QTextCharFormat primitive_, procedure_, number_, quoted_, variable_, comment_, bracket_;
};

}  // namespace workbench
