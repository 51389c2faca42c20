#pragma once
// The runner's event loop, without Qt: descriptors watched for reading and timers, run from the loop
// itself between runs and from the engine's pump during them (platform::SetHostEvents). With the
// windows on screen, waiting dispatches the window module's Qt events as well.
#include <functional>

class EventLoop {
public:
    using Callback = std::function<void()>;

    // Watches fd for reading; the watch starts off. Its callback runs whenever fd can be read while
    // the watch is on (level-triggered), never inside itself.
    int Watch(int fd, Callback ready);
    void SetWatching(int watch, bool on);
    void Unwatch(int watch);
    // Runs callback once, delayMs from now.
    void After(int delayMs, Callback callback);

    // Runs what is ready now; false when nothing was.
    bool DispatchReady();
    // Runs until Quit.
    void Run();
    // Waits for something to be ready (or Quit) and runs it.
    void RunOnce();
    void Quit();
    bool Quitting() const { return quit_; }

private:
    bool quit_ = false;
};

// The one loop of the runner, set up as the pump's host events when first asked for.
EventLoop& RunnerLoop();
