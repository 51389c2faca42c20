#pragma once
// The runner as a subprocess: arguments and standard input in; standard output, standard error
// and the exit status out. Each test works in a fresh temporary folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>

#include <string>
#include <vector>

struct RunnerResult {
    int status = -1;
    std::string out;
    std::string err;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs quorvan-logo in the test's folder. Qt's runtime folder is left unset, as for root on a
    // plain machine, so a Qt diagnostic about it would show on standard error.
    RunnerResult Run(const std::vector<std::string>& args, const std::string& input = std::string());
    // Starts quorvan-logo the same way and leaves it running; Finish waits for its end.
    bool Start(QProcess& process, const std::vector<std::string>& args);
    static RunnerResult Finish(QProcess& process);
    // Runs a shell script in the test's folder, with the same environment and $LOGO naming the
    // runner: for what a shell sets up best (closed descriptors, pipes, named pipes).
    RunnerResult RunShell(const std::string& script);
    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
    void WriteFile(const std::string& name, const std::string& content) const;
    static std::string ContentOf(const std::string& path);  // empty when there is no such file
    QImage LoadPng(const std::string& name) const;

    std::string dir_;
};
