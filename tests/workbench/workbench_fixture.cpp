#include "workbench_fixture.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "workbench/code_editor.h"
#include "workbench/engine_session.h"
#include "workbench/listener_panel.h"

using workbench::WorkbenchWindow;

void WorkbenchTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    // Settings and recent files of the tests stay in the test's own folder.
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication::setOrganizationName(QStringLiteral("QuorvanTests"));
    QApplication::setApplicationName(QStringLiteral("WorkbenchTest"));
    QSettings().clear();  // every test starts from the default layout
}

void WorkbenchTest::TearDown() {
    for (auto& w : windows_) w->Editor()->document()->setModified(false);
    windows_.clear();
}

WorkbenchWindow& WorkbenchTest::Open() {
    windows_.push_back(std::make_unique<WorkbenchWindow>());
    WorkbenchWindow& w = *windows_.back();
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
}

void WorkbenchTest::Press(WorkbenchWindow& w, int key, Qt::KeyboardModifiers modifiers) {
    // Shortcuts go to the active window only.
    if (QApplication::activeWindow() != &w) {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != &w) target = w.Editor();
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void WorkbenchTest::Enter(WorkbenchWindow& w, const QString& line) {
    QLineEdit* input = w.Listener()->Input();
    input->setFocus();
    QTest::keyClicks(input, line);
    QTest::keyClick(input, Qt::Key_Return);
}

void WorkbenchTest::SetProgram(WorkbenchWindow& w, const QString& text) {
    w.Editor()->setFocus();
    w.Editor()->setPlainText(text);
}

QImage WorkbenchTest::Picture(const WorkbenchWindow& w) {
    const QString path =
        QDir::temp().filePath(QStringLiteral("workbench-test-%1.png").arg(QCoreApplication::applicationPid()));
    if (!w.Session()->SavePicture(path)) return {};
    QImage image(path);
    QFile::remove(path);
    return image.convertToFormat(QImage::Format_RGB32);
}

QString WorkbenchTest::Transcript(const WorkbenchWindow& w) { return w.Listener()->Transcript()->toPlainText(); }

QString WorkbenchTest::NoticeText(const WorkbenchWindow& w) {
    QString notices;
    const QTextDocument* doc = w.Listener()->Transcript()->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().boolProperty(workbench::kNoticeProperty))
                notices += it.fragment().text() + QLatin1Char('\n');
    return notices;
}

bool WorkbenchTest::AnyMessageBoxShown() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(top) && top->isVisible()) return true;
    return false;
}

void WorkbenchTest::After(int ms, const std::function<void()>& f) { QTimer::singleShot(ms, qApp, f); }

QString WorkbenchTest::WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}
