#include "tests/cli/tmux_terminal.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// The argument as one word for sh, in single quotes.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk;
        size_t n;
        while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) out.append(chunk.data(), n);
        pclose(pipe);
    }
    return out;
}

}  // namespace

bool TmuxTerminal::Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TmuxTerminal::TmuxTerminal() : socket_("quorvan-test-" + std::to_string(getpid())) {}

TmuxTerminal::~TmuxTerminal() { Tmux("kill-server"); }

std::string TmuxTerminal::Tmux(const std::string& arguments) const {
    return Output("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

bool TmuxTerminal::Start(const std::string& command) {
    const std::string started = "started";
    return Tmux("new-session -d -x 100 -y 50 " + Quoted(command) + " && echo " + started).find(started) !=
           std::string::npos;
}

void TmuxTerminal::TypeLine(const std::string& text) {
    Tmux("send-keys -l " + Quoted(text));
    Press("Enter");
}

void TmuxTerminal::Press(const std::string& key) { Tmux("send-keys " + key); }

std::string TmuxTerminal::Screen() const { return Tmux("capture-pane -p -J -S -"); }

bool TmuxTerminal::WaitFor(const std::string& text, int timeoutMs) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (Screen().find(text) != std::string::npos) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
