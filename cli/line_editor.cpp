#include "cli/line_editor.h"

#include <histedit.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cli/event_loop.h"

namespace {

constexpr int kHistorySize = 1000;
constexpr char kEndOfInput = 4;  // Ctrl-D, as libedit stores it for an end typed on an empty line

}  // namespace

LineEditor::LineEditor(const std::vector<std::string>& lines, Handlers handlers)
    : handlers_(std::move(handlers)), terminal_(isatty(STDIN_FILENO) != 0) {
    HistEvent event;
    history_ = history_init();
    ::history(history_, &event, H_SETSIZE, kHistorySize);
    ::history(history_, &event, H_SETUNIQUE, 1);
    for (const std::string& line : lines) ::history(history_, &event, H_ENTER, line.c_str());

    el_ = el_init("quorvan-logo", stdin, stdout, stderr);
    el_set(el_, EL_EDITOR, "emacs");
    el_set(el_, EL_HIST, ::history, history_);
    el_set(el_, EL_CLIENTDATA, this);
    el_set(el_, EL_PROMPT, &LineEditor::PromptText);
    // The wide form keeps the two texts as given; the narrow one copies them and never frees the copies.
    el_wset(el_, EL_ADDFN, L"quorvan-tab", L"complete a name, or show its reference entry", &LineEditor::TabKey);
    el_set(el_, EL_BIND, "^I", "quorvan-tab", nullptr);
    el_set(el_, EL_BIND, "^W", "ed-delete-prev-word", nullptr);
    el_set(el_, EL_BIND, "^R", "em-inc-search-prev", nullptr);
    el_source(el_, nullptr);  // the user's ~/.editrc, if any

    keys_ = RunnerLoop().Watch(STDIN_FILENO, [this] { ReadKey(); });
}

LineEditor::~LineEditor() {
    Pause();
    RunnerLoop().Unwatch(keys_);
    el_end(el_);
    history_end(history_);
}

char* LineEditor::PromptText(editline* el) {
    void* self = nullptr;
    el_get(el, EL_CLIENTDATA, &self);
    return static_cast<LineEditor*>(self)->prompt_.data();
}

void LineEditor::Prompt(const std::string& prompt) {
    prompt_ = prompt;
    lastWasTab_ = false;
    if (!reading_ && terminal_) {
        // Unbuffered: el_gets handles one key at a time. Turning it on puts the terminal in
        // editing mode, starts an empty line and shows the prompt.
        el_set(el_, EL_UNBUFFERED, 1);
    }
    reading_ = true;
    RunnerLoop().SetWatching(keys_, true);
}

void LineEditor::Pause() {
    RunnerLoop().SetWatching(keys_, false);
    if (!reading_) return;
    if (terminal_) el_set(el_, EL_UNBUFFERED, 0);  // the terminal's own mode again
    reading_ = false;
    std::fflush(stdout);
}

void LineEditor::AbandonLine() {
    Pause();
    std::fputs("\n", stdout);
}

void LineEditor::AddHistory(const std::string& line) {
    HistEvent event;
    if (!line.empty()) ::history(history_, &event, H_ENTER, line.c_str());
}

void LineEditor::ReadKey() {
    if (!terminal_) {
        ReadPlainLine();
        return;
    }
    // A terminal readable with nothing to read has hung up.
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0 || waiting == 0) {
        EndOfInput();
        return;
    }
    tabPressed_ = false;
    int count = 0;
    const char* text = el_gets(el_, &count);
    lastWasTab_ = tabPressed_;
    if (!text || count <= 0) return;
    if (count == 1 && text[0] == kEndOfInput) {
        Pause();
        std::fputs("\n", stdout);
        handlers_.ctrlD();
        return;
    }
    if (text[count - 1] != '\n') return;  // the line goes on
    const std::string line(text, size_t(count - 1));
    Pause();
    handlers_.line(line);
}

void LineEditor::EndOfInput() {
    Pause();
    if (!plainLine_.empty()) {  // a last line with no line end is still a line
        std::string line;
        line.swap(plainLine_);
        handlers_.line(line);
        return;
    }
    handlers_.end();
}

// Not a terminal: no editing and no prompt, the lines are taken as they come. Byte by byte, so
// that nothing after a line leaves standard input before the line has run (its reads take it),
// and only while a byte is there to read without waiting. A read that gives nothing is the end of
// the input, whatever the descriptor is (/dev/null, an empty file, a pipe closed at its other end).
void LineEditor::ReadPlainLine() {
    for (;;) {
        char c;
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;  // nothing after all: the watch comes back
        if (n <= 0) {
            EndOfInput();
            return;
        }
        if (c != '\n') {
            plainLine_ += c;
            pollfd more{STDIN_FILENO, POLLIN, 0};
            if (poll(&more, 1, 0) <= 0) return;  // the rest of the line has not come yet
            continue;
        }
        std::string line;
        line.swap(plainLine_);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Pause();
        handlers_.line(line);
        return;
    }
}

unsigned char LineEditor::TabKey(editline* el, int) {
    void* context = nullptr;
    el_get(el, EL_CLIENTDATA, &context);
    LineEditor& self = *static_cast<LineEditor*>(context);
    const LineInfo* info = el_line(el);
    const std::string before(info->buffer, size_t(info->cursor - info->buffer));
    const bool again = self.lastWasTab_ && before == self.afterLastTab_;
    self.tabPressed_ = true;
    const TabAnswer answer = self.handlers_.tab ? self.handlers_.tab(before, again) : TabAnswer{};
    if (!answer.insert.empty()) el_insertstr(el, answer.insert.c_str());
    self.afterLastTab_ = before + answer.insert;
    if (!answer.listing.empty()) {
        std::fputs("\n", stdout);
        std::fputs(answer.listing.c_str(), stdout);
        if (answer.listing.back() != '\n') std::fputs("\n", stdout);
        std::fflush(stdout);
        return CC_REDISPLAY;
    }
    return answer.insert.empty() ? CC_ERROR : CC_REFRESH;
}
