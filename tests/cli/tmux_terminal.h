#pragma once
// A terminal for testing the prompt as a person uses it: a tmux session of its own (a private
// tmux server), keys sent with send-keys and the screen read with capture-pane.
#include <string>

class TmuxTerminal {
public:
    // Whether tmux can be run here.
    static bool Available();

    TmuxTerminal();
    ~TmuxTerminal();

    // Runs command (through sh) in a terminal of 100 x 50 characters.
    bool Start(const std::string& command);
    // Types text literally, then Enter.
    void TypeLine(const std::string& text);
    // Presses one key by its tmux name: "C-c", "C-d", "Tab".
    void Press(const std::string& key);
    // Everything the terminal has shown, its scrolled-off lines included.
    std::string Screen() const;
    // Waits until the screen holds text, up to timeoutMs; false when it never did.
    bool WaitFor(const std::string& text, int timeoutMs = 10000) const;

private:
    std::string Tmux(const std::string& arguments) const;
    std::string socket_;
};
