// The runtime folder in /tmp the runner makes when the session gives none: a folder another local
// user made first, or one that is a link or open to others, is never adopted, so the sound
// library never talks to a socket someone planted there. The victim is a real second user.
#include <QProcess>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A listening socket where the sound server's would be; true once someone connected to it.
class PlantedSocket {
public:
    explicit PlantedSocket(const std::string& path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bound_ = bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 8) == 0 &&
                 chmod(path.c_str(), 0777) == 0;
    }
    ~PlantedSocket() { close(fd_); }
    bool Bound() const { return bound_; }
    // Takes a waiting connection and hangs up at once, so the caller gives up quickly.
    void Answer() {
        pollfd waiting{fd_, POLLIN, 0};
        while (poll(&waiting, 1, 0) == 1) {
            const int peer = accept(fd_, nullptr, nullptr);
            if (peer < 0) break;
            close(peer);
            connected_ = true;
        }
    }
    bool Connected() const { return connected_; }

private:
    int fd_ = -1;
    bool bound_ = false;
    bool connected_ = false;
};

// Runs the runner as the user; SOUND makes it reach for the sound server.
int RunAs(uid_t user) {
    QProcess runner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_RUNTIME_DIR", "PULSE_SERVER", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
    runner.setProcessEnvironment(environment);
    runner.setWorkingDirectory(QStringLiteral("/"));
    const QString id = QString::number(user);
    runner.start(QStringLiteral("setpriv"),
                 {"--reuid", id, "--regid", id, "--clear-groups",
                  QStringLiteral(QUORVAN_BINARY_DIR "/cli/quorvan-logo"), "-e", "sound 440 300"});
    if (!runner.waitForFinished(60000)) return -1;
    return runner.exitCode();
}

struct FolderCase {
    const char* what;
    bool trusted;
};

TEST(RuntimeFolder, OnlyAPrivateFolderOfTheUsersOwnIsAdopted) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to act as two other users";
    const uid_t victim = 40000 + uid_t(getpid() % 10000), other = victim + 1;
    const std::string folder = "/tmp/runtime-quorvan-" + std::to_string(victim);
    const std::string elsewhere = "/tmp/quorvan-elsewhere-" + std::to_string(victim);
    const FolderCase cases[] = {
        {"the user's own, mode 0700", true},
        {"another user's, mode 0777", false},
        {"another user's, mode 0700", false},
        {"the user's own, mode 0755", false},
        {"another user's link to a folder of the user's", false},
    };
    for (const FolderCase& c : cases) {
        fs::remove_all(folder);
        fs::remove_all(elsewhere);
        const std::string what = c.what;
        const bool link = what.find("link") != std::string::npos;
        const std::string real = link ? elsewhere : folder;
        fs::create_directories(real + "/pulse");
        chmod((real + "/pulse").c_str(), 0755);
        PlantedSocket socket(real + "/pulse/native");
        ASSERT_TRUE(socket.Bound()) << c.what;
        const bool users = what.find("user's own") != std::string::npos || link;
        ASSERT_EQ(chown(real.c_str(), users ? victim : other, users ? victim : other), 0);
        ASSERT_EQ(chmod(real.c_str(), what.find("0777") != std::string::npos   ? 0777
                                      : what.find("0755") != std::string::npos ? 0755
                                                                               : 0700),
                  0);
        if (link) {
            fs::create_symlink(real, folder);
            ASSERT_EQ(lchown(folder.c_str(), other, other), 0);
        }
        // The socket is answered while the runner runs, so that a connection ends at once.
        std::atomic<bool> done{false};
        std::thread answering([&] {
            while (!done) {
                socket.Answer();
                usleep(5000);
            }
        });
        const int status = RunAs(victim);
        done = true;
        answering.join();
        socket.Answer();
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_EQ(socket.Connected(), c.trusted) << c.what;
    }
    fs::remove_all(folder);
    fs::remove_all(elsewhere);

    // With no folder there, the runner makes one that only the user can enter.
    ASSERT_EQ(RunAs(victim), 0);
    struct stat made;
    ASSERT_EQ(lstat(folder.c_str(), &made), 0);
    EXPECT_TRUE(S_ISDIR(made.st_mode));
    EXPECT_EQ(made.st_uid, victim);
    EXPECT_EQ(made.st_mode & 07777, 0700u);
    fs::remove_all(folder);
}

}  // namespace
