#include "workbench/code_editor.h"

#include <QDragEnterEvent>
#include <QFontDatabase>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "workbench/logo_syntax.h"

namespace workbench {

namespace {

class LineNumberArea : public QWidget {
public:
    explicit LineNumberArea(CodeEditor* editor) : QWidget(editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_->LineNumberAreaWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->PaintLineNumbers(event); }

private:
    CodeEditor* editor_;
};

const QColor kLitLine(0xff, 0xe8, 0x8c);
const QColor kMatchedBracket(0xb8, 0xe0, 0xff);
const QColor kErrorLine(0xff, 0xc4, 0xc4);
const QColor kErrorNumber(0xc0, 0x10, 0x20);

// The position of the bracket matching the one at pos, or -1. Brackets in comments, quoted words
// and bar-quoted parts do not count: only bracket tokens.
int MatchingBracket(const QTextDocument* doc, int pos) {
    const QChar c = doc->characterAt(pos);
    QChar open, close;
    if (c == '[' || c == ']') open = '[', close = ']';
    else if (c == '(' || c == ')') open = '(', close = ')';
    else return -1;
    const bool forward = c == open;
    // Walk the bracket tokens block by block in the walking direction.
    int depth = 0;
    QTextBlock block = doc->findBlock(pos);
    bool first = true;
    while (block.isValid()) {
        const std::string line = block.text().toLatin1().toStdString();
        std::vector<int> brackets;
        for (const Token& t : TokenizeLogoLine(line))
            if (t.kind == TokenKind::Bracket) brackets.push_back(block.position() + int(t.start));
        if (!forward) std::reverse(brackets.begin(), brackets.end());
        for (int b : brackets) {
            if (first && (forward ? b < pos : b > pos)) continue;
            const QChar bc = doc->characterAt(b);
            if (bc == open) depth += forward ? 1 : -1;
            if (bc == close) depth += forward ? -1 : 1;
            if (depth == 0) return b;
        }
        first = false;
        block = forward ? block.next() : block.previous();
    }
    return -1;
}

}  // namespace

CodeEditor::CodeEditor(QWidget* parent) : QPlainTextEdit(parent), lineNumbers_(new LineNumberArea(this)) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(font);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(LineNumberAreaWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::UpdateLineNumberArea);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEditor::UpdateExtraSelections);
    // An edit takes the error's mark away; the colouring's passes, which change no text, do not.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (document()->revision() != errorRevision_) SetErrorLine(0);
    });
    SetPointSize(11);
}

void CodeEditor::SetPointSize(int points) {
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
    setViewportMargins(LineNumberAreaWidth(), 0, 0, 0);
    const QRect r = contentsRect();
    lineNumbers_->setGeometry(QRect(r.left(), r.top(), LineNumberAreaWidth(), r.height()));
    lineNumbers_->setFont(f);
}

int CodeEditor::LineNumberAreaWidth() const {
    int digits = 2;
    for (int n = std::max(1, blockCount()); n >= 100; n /= 10) ++digits;
    return 12 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void CodeEditor::UpdateLineNumberArea(const QRect& rect, int dy) {
    if (dy != 0) lineNumbers_->scroll(0, dy);
    else lineNumbers_->update(0, rect.y(), lineNumbers_->width(), rect.height());
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    lineNumbers_->setGeometry(QRect(r.left(), r.top(), LineNumberAreaWidth(), r.height()));
}

void CodeEditor::PaintLineNumbers(QPaintEvent* event) {
    QPainter painter(lineNumbers_);
    painter.fillRect(event->rect(), QColor(0xf0, 0xf0, 0xf0));
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int height = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const int number = block.blockNumber() + 1;
        if (block.isVisible()) {
            const bool lit = number == litLine_;
            const bool failed = number == errorLine_;
            if (failed) painter.fillRect(0, top, lineNumbers_->width(), height, kErrorNumber);
            else if (lit) painter.fillRect(0, top, lineNumbers_->width(), height, kLitLine.darker(115));
            painter.setPen(failed ? Qt::white : lit ? Qt::black : QColor(0x80, 0x80, 0x80));
            painter.drawText(0, top, lineNumbers_->width() - 6, height, Qt::AlignRight, QString::number(number));
        }
        top += qRound(blockBoundingRect(block).height());
        block = block.next();
    }
}

void CodeEditor::SetLitLine(int line) {
    if (line < 0 || line > blockCount()) line = 0;
    if (line == litLine_) return;
    litLine_ = line;
    UpdateExtraSelections();
    if (line > 0) BringIntoView(line);
    lineNumbers_->update();
}

void CodeEditor::SetErrorLine(int line) {
    if (line < 0 || line > blockCount()) line = 0;
    if (line == errorLine_) return;
    errorLine_ = line;
    errorRevision_ = document()->revision();
    UpdateExtraSelections();
    if (line > 0) BringIntoView(line);
    lineNumbers_->update();
}

void CodeEditor::GoToLine(int line) {
    if (line < 1 || line > blockCount()) return;
    setTextCursor(QTextCursor(document()->findBlockByNumber(line - 1)));
    centerCursor();
    setFocus(Qt::OtherFocusReason);
}

// Scrolls a line that is out of sight to the middle of the view, without moving the user's cursor.
void CodeEditor::BringIntoView(int line) {
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
    if (box.top() >= 0 && box.bottom() <= viewport()->height()) return;
    QTextCursor saved = textCursor();
    setTextCursor(QTextCursor(block));
    centerCursor();
    const int scroll = verticalScrollBar()->value();
    setTextCursor(saved);
    verticalScrollBar()->setValue(scroll);
}

void CodeEditor::UpdateExtraSelections() {
    QList<QTextEdit::ExtraSelection> selections;
    if (errorLine_ > 0) {
        QTextEdit::ExtraSelection failed;
        failed.format.setBackground(kErrorLine);
        failed.format.setProperty(QTextFormat::FullWidthSelection, true);
        failed.cursor = QTextCursor(document()->findBlockByNumber(errorLine_ - 1));
        selections.append(failed);
    }
    if (litLine_ > 0) {
        QTextEdit::ExtraSelection lit;
        lit.format.setBackground(kLitLine);
        lit.format.setProperty(QTextFormat::FullWidthSelection, true);
        lit.cursor = QTextCursor(document()->findBlockByNumber(litLine_ - 1));
        selections.append(lit);
    }
    const int pos = textCursor().position();
    for (int at : {pos, pos - 1}) {
        if (at < 0) continue;
        const int match = MatchingBracket(document(), at);
        if (match < 0) continue;
        for (int p : {at, match}) {
            QTextEdit::ExtraSelection s;
            s.format.setBackground(kMatchedBracket);
            s.cursor = QTextCursor(document());
            s.cursor.setPosition(p);
            s.cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
            selections.append(s);
        }
        break;
    }
    setExtraSelections(selections);
}

QString CodeEditor::WordAtCursor() const {
    QTextCursor c = textCursor();
    if (c.hasSelection()) c.setPosition(c.selectionStart());
    const QTextBlock block = c.block();
    return QString::fromLatin1(WordAt(block.text().toLatin1().toStdString(), size_t(c.positionInBlock())).c_str());
}

bool CodeEditor::FindText(const QString& text, bool backwards) {
    if (text.isEmpty()) return false;
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = document()->find(text, textCursor(), flags);
    if (found.isNull()) {
        QTextCursor wrap(document());
        if (backwards) wrap.movePosition(QTextCursor::End);
        found = document()->find(text, wrap, flags);
    }
    if (found.isNull()) return false;
    setTextCursor(found);
    return true;
}

void CodeEditor::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    else QPlainTextEdit::dragEnterEvent(event);
}

void CodeEditor::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    else QPlainTextEdit::dragMoveEvent(event);
}

void CodeEditor::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            emit FileDropped(url.toLocalFile());
            return;
        }
    }
}

}  // namespace workbench
