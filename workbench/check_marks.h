#pragma once
// The checker's findings on the program in the editor, as the person types: a wavy underline
// under each (red for an error, orange for a warning), a mark in the line-number gutter, and the
// sentence in a tooltip over either. The text is checked again a short pause after the last key;
// meanwhile an edit moves the marks after it and takes away the ones it touched.
// One View setting (remembered) turns all of it off.
#include <QObject>

#include <vector>

#include "engine/host/checker.h"

class QAction;
class QPlainTextEdit;
class QTimer;
class QWidget;

namespace workbench {

class CodeEditor;

class CheckMarks : public QObject {
    Q_OBJECT
public:
    CheckMarks(CodeEditor* editor, QObject* parent);

    // View > Check While Typing: checkable, remembered.
    QAction* ToggleAction() const { return toggle_; }
    bool Enabled() const;
    // The findings on the text as it is now, checked at once (the marks follow).
    const std::vector<CheckFinding>& CheckNow();
    const std::vector<CheckFinding>& Findings() const { return findings_; }
    // Before a run: when the setting is on and the text has findings, lists them in the transcript,
    // each line naming its editor line so that a click there goes to it.
    void ListInTranscript(QPlainTextEdit* transcript);
    // The sentence of the finding at a position of the document, or empty.
    QString SentenceAt(int position) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Clear();
    void PlaceOverlays();
    friend class UnderlineOverlay;
    friend class GutterOverlay;

    CodeEditor* editor_;
    QWidget* underlines_;
    QWidget* gutter_;
    QTimer* pause_;
    QAction* toggle_;
    std::vector<CheckFinding> findings_;
    int revision_ = -1;  // the document's revision the findings were moved to last
};

}  // namespace workbench
