#pragma once
// The language reference in a side panel: a search line, the list of entries and the entry shown.
#include <QWidget>

#include <string>
#include <vector>

#include "workbench/reference_index.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QTextDocument;

namespace workbench {

class ReferencePanel : public QWidget {
    Q_OBJECT
public:
    explicit ReferencePanel(QWidget* parent = nullptr);

    // Shows the entry a word calls up (its own or the one it is the short form of); false, with
    // a line saying so, when there is none.
    bool ShowEntryFor(const QString& word);
    QString ShownEntry() const { return shown_; }
    QLineEdit* Search() const { return search_; }
    QTextBrowser* Browser() const { return browser_; }
    // The entries' and the list's text size in points.
    void SetPointSize(int points);

private:
    void Filter(const QString& text);
    void Show(const QString& name);

    std::string reference_;
    std::vector<ReferenceHeading> headings_;
    QLineEdit* search_;
    QListWidget* list_;
    QTextBrowser* browser_;
    QString shown_;
};

// The reference text compiled into the workbench.
const std::string& BuiltInReference();

// Examples on a light blue ground, what they print and the messages on grey.
void ShadeCodeBlocks(QTextDocument* doc);

}  // namespace workbench
