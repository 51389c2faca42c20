/*
 * Runs the program checker on an editor's text and shows its findings as wavy underlines, coloured
 * gutter marks, tooltips and lines in a transcript. The findings are one shared list: a check
 * replaces it, an edit shifts or drops entries, and the two overlay widgets read it afresh
 * whenever they paint or answer a hover. An edit restarts a single-shot timer, and the full check
 * runs once typing has paused. The overlays compute places from the editor's current cursor
 * rectangles, so they are repainted when the editor scrolls and laid out again when it is resized.
 */
#include "workbench/check_marks.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>

#include "workbench/code_editor.h"
#include "workbench/listener_panel.h"
#include "workbench/translated_text.h"

namespace workbench {

namespace {

constexpr int kPauseMs = 600;  // after the last key, before the text is checked again
constexpr int kGutterMarkWidth = 6;
const char* const kSettingName = "checkWhileTyping";
const QColor kErrorColour(0xd0, 0x10, 0x20);
const QColor kWarningColour(0xe0, 0x80, 0x00);

QColor ColourOf(const CheckFinding& f) { return f.level == CheckLevel::Error ? kErrorColour : kWarningColour; }

// The editor's text as the engine reads it: one byte a character, so that the checker's offsets
// are the document's positions.
std::string EditorText(const CodeEditor* editor) {
    const QString text = editor->toPlainText();
    std::string out;
    out.reserve(size_t(text.size()));
    // A character above 0xFF becomes one '?' and never several bytes. Qt positions count UTF-16
    // units, so a surrogate pair gives two '?' and later offsets still match.
    for (const QChar c : text) out += c.unicode() <= 0xFF ? char(c.unicode()) : '?';
    return out;
}

// A wave from x0 to x1 along y, two pixels high.
void DrawWave(QPainter& painter, qreal x0, qreal x1, qreal y) {
    QPainterPath wave;
    wave.moveTo(x0, y);
    bool up = true;
    // The bound x1 + 1 lets the last stroke overshoot by at most a pixel: from 10 to 15 the points
    // are 12, 14 and 16, at y - 2, y and y - 2.
    for (qreal x = x0 + 2; x <= x1 + 1; x += 2, up = !up) wave.lineTo(x, up ? y - 2 : y);
    painter.drawPath(wave);
}

}  // namespace

// The underlines, painted over the editor's viewport; the mouse goes through to the editor.
class UnderlineOverlay : public QWidget {
public:
    UnderlineOverlay(CheckMarks* marks, QWidget* viewport) : QWidget(viewport), marks_(marks) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without a background of its own the overlay leaves the editor's text visible beneath it.
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const CodeEditor* editor = marks_->editor_;
        const int size = editor->document()->characterCount();
        for (const CheckFinding& f : marks_->findings_) {
            // characterCount() includes the final paragraph separator, so size is at least 1 and
            // size - 1 is the last position a cursor can take. A finding at the very end of the
            // text is clamped there.
            const int start = std::min(int(f.offset), size - 1);
            QTextCursor from(editor->document());
            from.setPosition(start);
            // An underline stays on the finding's first line.
            const int lineEnd = from.block().position() + from.block().length() - 1;
            // At least one character is marked, even for an empty finding. On a line starting at
            // 20 with 10 characters, lineEnd is 30, so a finding at 25 of length 12 ends at 30.
            const int end = std::max(start + 1, std::min(int(f.offset + f.length), lineEnd));
            QTextCursor to(editor->document());
            to.setPosition(std::min(end, size - 1));
            const QRect a = editor->cursorRect(from);
            const QRect b = editor->cursorRect(to);
            if (a.bottom() < 0 || a.top() > height()) continue;
            painter.setPen(QPen(ColourOf(f), 1.2));
            // A finding at a line's end has its end cursor on the next line, where b.left() can be
            // less than a.left(); the minimum of 4 pixels still gives a visible wave.
            DrawWave(painter, a.left(), std::max(b.left(), a.left() + 4), a.bottom());
        }
    }

private:
    CheckMarks* marks_;
};

// The marks at the left edge of the line-number gutter; hovering one shows its line's sentences.
class GutterOverlay : public QWidget {
public:
    GutterOverlay(CheckMarks* marks, QWidget* editor) : QWidget(editor), marks_(marks) {
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const CheckFinding& f : marks_->findings_) {
            const QRect r = LineRect(f.offset);
            if (r.bottom() < 0 || r.top() > height()) continue;
            painter.setPen(Qt::NoPen);
            painter.setBrush(ColourOf(f));
            const int d = std::min(kGutterMarkWidth - 1, r.height() - 2);
            painter.drawEllipse(QRect(0, r.center().y() - d / 2, d, d));
        }
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return QWidget::event(e);
        auto* help = static_cast<QHelpEvent*>(e);
        QStringList sentences;
        for (const CheckFinding& f : marks_->findings_) {
            const QRect r = LineRect(f.offset);
            if (help->pos().y() >= r.top() && help->pos().y() <= r.bottom())
                sentences << InWorkbenchLanguage(f.sentence);
        }
        if (sentences.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), sentences.join(QLatin1Char('\n')), this);
        return true;
    }

private:
    // The box of the line that holds offset, in the viewport's coordinates, which are this strip's too.
    QRect LineRect(size_t offset) const {
        const CodeEditor* editor = marks_->editor_;
        const QTextBlock block = editor->document()->findBlock(int(offset));
        // The default QRect has top 0 and bottom -1, so painting skips it and no hover position
        // falls inside it.
        if (!block.isValid()) return {};
        const QRect r = editor->cursorRect(QTextCursor(block));
        return {0, r.top(), width(), r.height()};
    }

    CheckMarks* marks_;
};

CheckMarks::CheckMarks(CodeEditor* editor, QObject* parent)
    : QObject(parent),
      editor_(editor),
      pause_(new QTimer(this)),
      toggle_(new QAction(tr("Check While &Typing"), this)) {
    // Each overlay belongs to the widget it covers, which deletes it. The gutter strip is a child
    // of the editor because it lies outside the viewport.
    underlines_ = new UnderlineOverlay(this, editor->viewport());
    gutter_ = new GutterOverlay(this, editor);
    toggle_->setObjectName(QStringLiteral("checkWhileTyping"));
    toggle_->setCheckable(true);
    // Set before toggled is connected, so restoring the setting neither writes it back nor starts
    // a check.
    toggle_->setChecked(QSettings().value(QLatin1String(kSettingName), true).toBool());
    toggle_->setToolTip(tr("Underline the traps the checker finds while you type"));
    connect(toggle_, &QAction::toggled, this, [this](bool on) {
        QSettings().setValue(QLatin1String(kSettingName), on);
        if (on) CheckNow();
        else Clear();
    });
    pause_->setSingleShot(true);
    pause_->setInterval(kPauseMs);
    connect(pause_, &QTimer::timeout, this, [this] { CheckNow(); });
    // An edit moves the marks after it and takes away those it touched, until the next check; the
    // colouring's passes, which change no text (nor the revision), leave them.
    connect(editor->document(), &QTextDocument::contentsChange, this, [this](int at, int removed, int added) {
        if (!Enabled() || editor_->document()->revision() == revision_) return;
        revision_ = editor_->document()->revision();
        std::vector<CheckFinding> kept;
        for (CheckFinding f : findings_) {
            // For an edit at 10 that removes 2 and adds 5, a finding ending at 10 stays, one
            // starting at 12 moves to 15, and one starting at 11 is dropped. Only offsets are
            // moved; a kept finding's line number stays as the last check gave it.
            const size_t end = f.offset + std::max<size_t>(f.length, 1);
            if (end <= size_t(at)) {
                kept.push_back(f);
            } else if (f.offset >= size_t(at) + size_t(removed)) {
                f.offset = f.offset - size_t(removed) + size_t(added);
                kept.push_back(f);
            }
        }
        findings_ = std::move(kept);
        underlines_->update();
        gutter_->update();
        // Starting a running timer restarts it, so a burst of edits leads to one check.
        pause_->start();
    });
    connect(editor, &QPlainTextEdit::updateRequest, this, [this] {
        underlines_->update();
        gutter_->update();
    });
    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
    PlaceOverlays();
}

bool CheckMarks::Enabled() const { return toggle_->isChecked(); }

// The returned reference is to the live list, which the next edit, check or Clear changes. With
// checking off the list becomes empty.
const std::vector<CheckFinding>& CheckMarks::CheckNow() {
    revision_ = editor_->document()->revision();
    findings_ = Enabled() ? CheckProgram(EditorText(editor_)) : std::vector<CheckFinding>();
    underlines_->update();
    gutter_->update();
    return findings_;
}

void CheckMarks::Clear() {
    pause_->stop();
    findings_.clear();
    underlines_->update();
    gutter_->update();
}

// The range is half open, an empty finding counts as one character, and the first match in the
// list wins.
QString CheckMarks::SentenceAt(int position) const {
    for (const CheckFinding& f : findings_)
        if (position >= int(f.offset) && position < int(f.offset + std::max<size_t>(f.length, 1)))
            return InWorkbenchLanguage(f.sentence);
    return {};
}

void CheckMarks::ListInTranscript(QPlainTextEdit* transcript) {
    // Checks afresh instead of using the list at hand, whose line numbers may be out of date after
    // edits.
    if (!Enabled() || CheckNow().empty()) return;
    QTextCursor c(transcript->document());
    c.movePosition(QTextCursor::End);
    if (c.positionInBlock() > 0) c.insertText(QStringLiteral("\n"), QTextCharFormat());
    QTextCharFormat heading;
    heading.setForeground(QColor(0x60, 0x40, 0x00));
    c.insertText(tr("The checker found before the run:") + QLatin1Char('\n'), heading);
    for (const CheckFinding& f : findings_) {
        QTextCharFormat place;
        place.setForeground(ColourOf(f));
        place.setFontUnderline(true);
        // The line number is carried by the characters themselves, independent of the translated
        // text.
        place.setProperty(kEditorLineProperty, f.line);
        place.setToolTip(tr("Go to line %1 of the program").arg(f.line));
        c.insertText(QStringLiteral("  "), QTextCharFormat());
        c.insertText(tr("line %1").arg(f.line), place);
        QTextCharFormat text;
        text.setForeground(ColourOf(f).darker(130));
        const QString level = f.level == CheckLevel::Error ? tr("error") : tr("warning");
        // Both arguments are filled in one pass, so a "%1" inside a sentence is not taken for a
        // placeholder.
        c.insertText(QStringLiteral(": %1: %2\n").arg(level, InWorkbenchLanguage(f.sentence)), text);
    }
    transcript->verticalScrollBar()->setValue(transcript->verticalScrollBar()->maximum());
}

// The strip shares the viewport's top and height, which lets cursor rectangles serve as its own
// vertical coordinates.
void CheckMarks::PlaceOverlays() {
    underlines_->setGeometry(editor_->viewport()->rect());
    const QRect viewport = editor_->viewport()->geometry();
    gutter_->setGeometry(editor_->contentsRect().left(), viewport.top(), kGutterMarkWidth, viewport.height());
    gutter_->raise();
}

bool CheckMarks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) PlaceOverlays();
    if (watched == editor_->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The position nearest the pointer lies on either side of the character under it.
        const int at = editor_->cursorForPosition(help->pos()).position();
        // Over the right half of character 7 the nearest position is 8. A finding that covers only
        // 7 is missed at 8 and found at 7.
        const QString sentence = SentenceAt(at).isEmpty() ? SentenceAt(at - 1) : SentenceAt(at);
        if (sentence.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), sentence, editor_->viewport());
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace workbench
