#pragma once
// Line editing on the terminal through libedit, driven from the runner's event loop: a watch of
// standard input hands each key to libedit, which edits the line (arrow keys, Ctrl-A/E/K/W,
// history with the arrows and Ctrl-R) and reports the line once Enter is pressed. Between lines
// the terminal is in its normal mode: while a run goes on, keys typed ahead wait in the terminal
// and are read for the next line; Ctrl-C raises SIGINT there as everywhere. When standard input
// is not a terminal, its lines are taken as they are, with no prompt shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct editline;
struct history;

class LineEditor {
public:
    // Tab: the line up to the cursor and whether the key before was Tab too, with the cursor where
    // that one left it. Answers what to insert at the cursor and what to show under the line.
    struct TabAnswer {
        std::string insert;
        std::string listing;
    };
    struct Handlers {
        std::function<void(const std::string& line)> line;  // Enter; the line without its end
        std::function<void()> end;                          // the input's end
        std::function<void()> ctrlD;                        // Ctrl-D typed on an empty line
        std::function<TabAnswer(const std::string& beforeCursor, bool again)> tab;
    };

    LineEditor(const std::vector<std::string>& history, Handlers handlers);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Shows prompt and reads a line as keys arrive.
    void Prompt(const std::string& prompt);
    // Stops reading: the terminal goes back to its normal mode. Keys wait in the terminal.
    void Pause();
    // Forgets the line being typed and goes to a new line (Ctrl-C); Prompt shows the next one.
    void AbandonLine();
    void AddHistory(const std::string& line);
    bool OnTerminal() const { return terminal_; }

private:
    static char* PromptText(editline* el);
    static unsigned char TabKey(editline* el, int ch);
    void ReadKey();
    void ReadPlainLine();
    void EndOfInput();  // the input has ended: a last unfinished line is a line, then the end

    Handlers handlers_;
    editline* el_ = nullptr;
    history* history_ = nullptr;
    int keys_ = 0;  // the loop's watch of standard input
    std::string prompt_;
    bool terminal_;          // standard input is a terminal: libedit edits the line
    std::string plainLine_;  // otherwise: the line read so far
    bool reading_ = false;
    bool tabPressed_ = false;  // the key being handled is Tab
    bool lastWasTab_ = false;
    std::string afterLastTab_;  // the line up to the cursor as the last Tab left it
};
