#pragma once
// A workbench window for tests, driven as a person would: keys and clicks on its real widgets.
// Runs are synchronous (a key that starts one returns when the run has ended or paused), so what
// must happen during a run is scheduled with After() or on a state change beforehand.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "workbench/workbench_window.h"

class WorkbenchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    workbench::WorkbenchWindow& Open();  // a new window, shown and active
    static void Press(workbench::WorkbenchWindow& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types a line into the listener's input line and presses Enter.
    static void Enter(workbench::WorkbenchWindow& w, const QString& line);
    static void SetProgram(workbench::WorkbenchWindow& w, const QString& text);
    static QImage Picture(const workbench::WorkbenchWindow& w);
    static QString Transcript(const workbench::WorkbenchWindow& w);
    // The transcript's text drawn in the notice colour.
    static QString NoticeText(const workbench::WorkbenchWindow& w);
    static bool AnyMessageBoxShown();
    // Runs f once, ms milliseconds after the event loop (or the engine's pump) next gets there.
    static void After(int ms, const std::function<void()>& f);
    QString WriteFile(const QString& name, const QByteArray& bytes);

    QTemporaryDir dir_;
    std::vector<std::unique_ptr<workbench::WorkbenchWindow>> windows_;
};
