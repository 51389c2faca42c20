// Whole files replaced beside their place: a process that ends in the middle of a replacement
// through a signal whose handler asks for it leaves no half-written file beside the old one.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files_replace.h"

namespace {

namespace fs = std::filesystem;

std::string ContentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

bool AnythingBeside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
    return false;
}

void EndAfterRemoving(int) {
    platform::RemoveUnfinishedReplacement();
    _exit(99);
}

// Waits until a file whose name holds ".tmp-" is made in the watched folder.
bool SeesANewFileBeside(int watch) {
    alignas(inotify_event) char events[4096];
    pollfd ready{watch, POLLIN, 0};
    while (poll(&ready, 1, 30000) > 0) {
        const ssize_t n = read(watch, events, sizeof events);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && std::string(event->name).find(".tmp-") != std::string::npos) return true;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

class FilesReplace : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quorvan-replace-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(FilesReplace, AReplacementIsWholeAndLeavesNothingBeside) {
    const fs::path target = folder_ / "picture.png";
    std::ofstream(target) << "old";
    ASSERT_TRUE(platform::ReplaceFileContents(target.string(), "new picture", 11));
    EXPECT_EQ(ContentOf(target), "new picture");
    EXPECT_FALSE(AnythingBeside(folder_));
    EXPECT_FALSE(platform::ReplaceFileContents((folder_ / "missing" / "x.png").string(), "x", 1));
    EXPECT_FALSE(AnythingBeside(folder_));
}

// A child replaces a file with a large text and is ended by SIGTERM while it writes; its handler
// removes what it was writing, and the old file stays as it was.
TEST_F(FilesReplace, ASignalHandlerRemovesTheFileBeingWritten) {
    const fs::path target = folder_ / "picture.png";
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::ofstream(target) << "old";
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, folder_.c_str(), IN_CREATE), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            struct sigaction action = {};
            action.sa_handler = EndAfterRemoving;
            sigaction(SIGTERM, &action, nullptr);
            const std::vector<char> bytes(size_t(256) << 20, 'x');  // long enough to be caught writing
            platform::ReplaceFileContents(target.string(), bytes.data(), bytes.size());
            _exit(0);
        }
        const bool seen = SeesANewFileBeside(watch);
        close(watch);
        if (seen) kill(child, SIGTERM);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(seen) << "the child never began its file";
        // It finished first, or renamed its file into place just before the signal: try again.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 99 || fs::file_size(target) != 3) continue;
        EXPECT_EQ(ContentOf(target), "old");
        EXPECT_FALSE(AnythingBeside(folder_));
        return;
    }
    GTEST_SKIP() << "the child always finished its file before the signal came";
}

}  // namespace
