#include "tests/cli/runner_fixture.h"

#include <QCoreApplication>
#include <QProcess>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "test_cli";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

}  // namespace

void RunnerTest::SetUp() {
    EnsureApplication();
    char pattern[] = "/tmp/quorvan-cli-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
}

void RunnerTest::TearDown() { std::filesystem::remove_all(dir_); }

namespace {

const char* const kRunner = QUORVAN_BINARY_DIR "/cli/quorvan-logo";

void StartIn(QProcess& process, const std::string& dir, const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("LOGO"), QString::fromUtf8(kRunner));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(dir));
    process.start(program, arguments);
}

}  // namespace

bool RunnerTest::Start(QProcess& process, const std::vector<std::string>& args) {
    QStringList arguments;
    for (const std::string& a : args) arguments << QString::fromStdString(a);
    StartIn(process, dir_, QString::fromUtf8(kRunner), arguments);
    return process.waitForStarted(10000);
}

RunnerResult RunnerTest::RunShell(const std::string& script) {
    QProcess shell;
    StartIn(shell, dir_, QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromStdString(script)});
    if (!shell.waitForStarted(10000)) return RunnerResult();
    shell.closeWriteChannel();
    return Finish(shell);
}

RunnerResult RunnerTest::Finish(QProcess& process) {
    RunnerResult result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

RunnerResult RunnerTest::Run(const std::vector<std::string>& args, const std::string& input) {
    QProcess process;
    if (!Start(process, args)) return RunnerResult();
    process.write(input.data(), qint64(input.size()));
    process.closeWriteChannel();
    return Finish(process);
}

void RunnerTest::WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream(PathOf(name), std::ios::binary) << content;
}

std::string RunnerTest::ContentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

QImage RunnerTest::LoadPng(const std::string& name) const {
    return QImage(QString::fromStdString(PathOf(name))).convertToFormat(QImage::Format_RGB32);
}
