#include "workbench/listener_panel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "workbench/translated_text.h"

namespace workbench {

namespace {

constexpr int kTranscriptLines = 5000;

QTextCharFormat Coloured(const QColor& colour, bool bold = false) {
    QTextCharFormat f;
    f.setForeground(colour);
    if (bold) f.setFontWeight(QFont::Bold);
    return f;
}

}  // namespace

InputLine::InputLine(QWidget* parent) : QLineEdit(parent) {}

void InputLine::Remember(const QString& line) {
    if (!line.trimmed().isEmpty() && (history_.isEmpty() || history_.back() != line)) history_.append(line);
    historyAt_ = int(history_.size());
    unsent_.clear();
}

bool InputLine::event(QEvent* event) {
    // Tab completes while a name is being typed; otherwise it moves on to the next widget.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && complete) {
        const QString rest = complete(text().left(cursorPosition()));
        if (!rest.isEmpty()) {
            insert(rest);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void InputLine::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !history_.isEmpty()) {
        if (historyAt_ == history_.size()) unsent_ = text();
        historyAt_ = std::clamp(historyAt_ + (event->key() == Qt::Key_Up ? -1 : 1), 0, int(history_.size()));
        setText(historyAt_ == history_.size() ? unsent_ : history_[historyAt_]);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

ListenerPanel::ListenerPanel(QWidget* parent)
    : QWidget(parent), transcript_(new QPlainTextEdit(this)), prompt_(new QLabel(this)), input_(new InputLine(this)) {
    const QFont mono = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPointSize(11);
        return f;
    }();
    transcript_->setObjectName(QStringLiteral("transcript"));
    transcript_->setReadOnly(true);
    transcript_->setFont(mono);
    transcript_->setMaximumBlockCount(kTranscriptLines);
    transcript_->setFocusPolicy(Qt::ClickFocus);
    transcript_->setPlaceholderText(tr("What you type below, what the program prints and its messages appear here."));
    input_->setObjectName(QStringLiteral("inputLine"));
    input_->setFont(mono);
    prompt_->setFont(mono);
    prompt_->setMinimumWidth(QFontMetrics(mono).horizontalAdvance(QStringLiteral("?? ")));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(prompt_);
    row->addWidget(input_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(transcript_, 1);
    layout->addLayout(row);
    connect(input_, &QLineEdit::returnPressed, this, &ListenerPanel::OnEnter);
    transcript_->viewport()->setMouseTracking(true);
    transcript_->viewport()->installEventFilter(this);
    UpdatePrompt();
}

int ListenerPanel::EditorLineAt(const QPoint& viewportPoint) const {
    const QTextCursor c = transcript_->cursorForPosition(viewportPoint);
    // The cursor's format is the character's before it: look at the one after the point as well.
    QTextCursor after = c;
    after.movePosition(QTextCursor::NextCharacter);
    for (const QTextCursor& at : {c, after}) {
        const int line = at.charFormat().intProperty(kEditorLineProperty);
        if (line > 0) return line;
    }
    return 0;
}

// A click on a place in the transcript goes to that line of the program; the pointer shows where
// one can click.
bool ListenerPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == transcript_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            transcript_->viewport()->setCursor(EditorLineAt(mouse->position().toPoint()) > 0 ? Qt::PointingHandCursor
                                                                                             : Qt::IBeamCursor);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int line = mouse->button() == Qt::LeftButton && !transcript_->textCursor().hasSelection()
                                 ? EditorLineAt(mouse->position().toPoint())
                                 : 0;
            if (line > 0) emit EditorLineClicked(line);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ListenerPanel::UpdatePrompt() {
    prompt_->setText(waitingForRead_      ? QStringLiteral("\u25b6")
                     : pending_.isEmpty() ? QStringLiteral("?")
                                          : QStringLiteral(">"));
    input_->setPlaceholderText(waitingForRead_      ? tr("The program waits for a line: type it here and press Enter")
                               : paused_            ? tr("The program is paused: F6 continues, F10 steps, Esc stops it")
                               : running_           ? tr("A program is running: Esc stops it")
                               : pending_.isEmpty() ? tr("Type a Logo instruction and press Enter")
                                                    : tr("The input goes on: END, ] or ) closes it"));
}

void ListenerPanel::SetWaitingForRead(bool waiting) {
    waitingForRead_ = waiting;
    UpdatePrompt();
}

void ListenerPanel::SetRunning(bool running, bool paused) {
    running_ = running;
    paused_ = paused;
    UpdatePrompt();
}

void ListenerPanel::SetPointSize(int points) {
    QFont mono = transcript_->font();
    mono.setPointSize(points);
    for (QWidget* w :
         {static_cast<QWidget*>(transcript_), static_cast<QWidget*>(prompt_), static_cast<QWidget*>(input_)})
        w->setFont(mono);
    prompt_->setMinimumWidth(QFontMetrics(mono).horizontalAdvance(QStringLiteral("?? ")));
}

void ListenerPanel::OnEnter() {
    const QString line = input_->text();
    if (waitingForRead_) {
        input_->clear();
        ShowTyped(line, false);
        emit ReadLineEntered(line);
        return;
    }
    if (running_) {
        QApplication::beep();
        return;
    }
    input_->Remember(line);
    input_->clear();
    ShowTyped(line, !pending_.isEmpty());
    const QString text = pending_.isEmpty() ? line : pending_ + QLatin1Char('\n') + line;
    if (isUnfinished && isUnfinished(text)) {
        pending_ = text;
        UpdatePrompt();
        return;
    }
    pending_.clear();
    UpdatePrompt();
    if (!text.trimmed().isEmpty()) emit RunRequested(text);
}

void ListenerPanel::Append(const QString& text, const QTextCharFormat& format, bool ownLine) {
    QTextCursor c(transcript_->document());
    c.movePosition(QTextCursor::End);
    if (ownLine && c.positionInBlock() > 0) c.insertText(QStringLiteral("\n"), QTextCharFormat());
    c.insertText(text, format);
    if (ownLine && !text.endsWith(QLatin1Char('\n'))) c.insertText(QStringLiteral("\n"), QTextCharFormat());
    transcript_->verticalScrollBar()->setValue(transcript_->verticalScrollBar()->maximum());
}

void ListenerPanel::ShowTyped(const QString& line, bool continuation) {
    Append((waitingForRead_ ? QString()
            : continuation  ? QStringLiteral("> ")
                            : QStringLiteral("? ")) +
               line,
           Coloured(QColor(0x00, 0x33, 0x99), true), true);
}

void ListenerPanel::ShowConsole(const QString& text) { Append(text, QTextCharFormat(), false); }

void ListenerPanel::ShowNotice(const QString& text) {
    QTextCharFormat f = Coloured(QColor(0xb0, 0x00, 0x20), true);
    f.setBackground(QColor(0xff, 0xec, 0xec));
    f.setProperty(kNoticeProperty, true);
    Append(text, f, true);
}

void ListenerPanel::ShowRunNotice(const QString& text, int line, const std::vector<int>& callerLines,
                                  const QString& hint) {
    QTextCharFormat f = Coloured(QColor(0xb0, 0x00, 0x20), true);
    f.setBackground(QColor(0xff, 0xec, 0xec));
    f.setProperty(kNoticeProperty, true);
    if (line > 0) {
        QTextCharFormat place = f;
        place.setFontUnderline(true);
        place.setProperty(kEditorLineProperty, line);
        place.setToolTip(tr("Go to line %1 of the program").arg(line));
        QTextCursor c(transcript_->document());
        c.movePosition(QTextCursor::End);
        if (c.positionInBlock() > 0) c.insertText(QStringLiteral("\n"), QTextCharFormat());
        c.insertText(tr("line %1").arg(line), place);
        Append(QStringLiteral(": ") + text + QLatin1Char('\n'), f, false);
    } else {
        Append(text, f, true);
    }
    const QString translation = NoticeTranslation(text);
    if (!translation.isEmpty()) Append(QStringLiteral("  ") + translation, Coloured(QColor(0x80, 0x20, 0x30)), true);
    for (const int caller : callerLines) {
        QTextCharFormat called = Coloured(QColor(0x80, 0x20, 0x30));
        called.setFontUnderline(true);
        called.setProperty(kEditorLineProperty, caller);
        called.setToolTip(tr("Go to line %1 of the program").arg(caller));
        Append(QStringLiteral("  ") + tr("called from line %1").arg(caller), called, true);
    }
    if (!hint.isEmpty()) {
        QTextCharFormat h = Coloured(QColor(0x1a, 0x4d, 0x80));
        h.setFontItalic(true);
        Append(QStringLiteral("  ") + tr("hint: %1").arg(InWorkbenchLanguage(hint.toStdString())), h, true);
    }
}

void ListenerPanel::ShowValue(const QString& text) { Append(text, Coloured(QColor(0x00, 0x6b, 0x2e)), true); }

void ListenerPanel::ShowInfo(const QString& text) {
    QTextCharFormat f = Coloured(QColor(0x55, 0x55, 0x55));
    f.setFontItalic(true);
    Append(text, f, true);
}

}  // namespace workbench
