// The workbench driven through its window: the listener, the editor's runs, stepping, pausing,
// stopping, reads, files and the reference.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "workbench/code_editor.h"
#include "workbench/engine_session.h"
#include "workbench/lesson_window.h"
#include "workbench/listener_panel.h"
#include "workbench/reference_panel.h"
#include "workbench/turtle_pane.h"
#include "workbench_fixture.h"

using workbench::RunState;
using workbench::WorkbenchWindow;

namespace {

// The picture the runner draws for a program on a turtle window of the workbench's size.
QImage RunnerPicture(const QString& program, const QString& pngPath) {
    QProcess runner;
    runner.start(
        QStringLiteral(QUORVAN_BINARY_DIR "/cli/quorvan-logo"),
        {QStringLiteral("--size"), QStringLiteral("%1x%2").arg(workbench::kTurtleWidth).arg(workbench::kTurtleHeight),
         QStringLiteral("--png"), pngPath, QStringLiteral("-e"), program});
    runner.waitForFinished(30000);
    return QImage(pngPath).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST_F(WorkbenchTest, InputLineRunsInTheOneEngineAndDrawsOnTheTurtlePane) {
    WorkbenchWindow& w = Open();
    const QImage blank = Picture(w);
    Enter(w, QStringLiteral("repeat 4 [fd 50 rt 90]"));
    const QImage square = Picture(w);
    EXPECT_NE(square, blank);
    EXPECT_EQ(square,
              RunnerPicture(QStringLiteral("repeat 4 [fd 50 rt 90]"), dir_.filePath(QStringLiteral("square.png"))));
    EXPECT_TRUE(Transcript(w).contains(QStringLiteral("? repeat 4 [fd 50 rt 90]")));
    EXPECT_EQ(w.Session()->State(), RunState::Idle);
}

// What the transcript shows for a sequence of typed lines: the typed text, printed text, the
// value the way the terminal prompt shows it, and notices inline in the notice style.
TEST_F(WorkbenchTest, TranscriptShowsTypedLinesPrintedTextValuesAndNotices) {
    struct Case {
        QStringList lines;
        QString transcriptEnd;  // the transcript ends with this
        QString notice;         // the notice text shown, or empty for none
    };
    const Case cases[] = {
        {{"print 3 + 4"}, "? print 3 + 4\n7\n", ""},
        {{"3 + 4"}, "? 3 + 4\n= 7\n", ""},
        {{"show [a [b]]"}, "? show [a [b]]\n[A [B]]\n", ""},
        {{"to double :x", "output :x * 2", "end", "double 21"},
         "? to double :x\n> output :x * 2\n> end\nDOUBLE defined.\n? double 21\n= 42\n",
         ""},
        // A command's value is no answer: FORWARD outputs its input, a procedure without OUTPUT
        // its last instruction's.
        {{"fd 100"}, "? fd 100\n", ""},
        {{"to sq :n", "repeat 4 [fd :n rt 90]", "end", "sq 50"}, "SQ defined.\n? sq 50\n", ""},
        {{"make \"x 5", ":x"}, "? make \"x 5\n? :x\n= 5\n", ""},
        {{"if 1 = 1 [3 + 4]"}, "? if 1 = 1 [3 + 4]\n= 7\n", ""},
        {{"print [a", "b]"}, "? print [a\n> b]\nA B\n", ""},
        {{"frobnicate"}, "", "FROBNICATE"},
    };
    for (const Case& c : cases) {
        WorkbenchWindow& w = Open();
        for (const QString& line : c.lines) Enter(w, line);
        SCOPED_TRACE(c.lines.join(QLatin1Char('|')).toStdString());
        if (!c.transcriptEnd.isEmpty()) {
            EXPECT_TRUE(Transcript(w).endsWith(c.transcriptEnd)) << Transcript(w).toStdString();
        }
        if (c.notice.isEmpty()) EXPECT_TRUE(NoticeText(w).isEmpty()) << NoticeText(w).toStdString();
        else EXPECT_TRUE(NoticeText(w).contains(c.notice)) << Transcript(w).toStdString();
        EXPECT_FALSE(AnyMessageBoxShown());
        EXPECT_EQ(w.Session()->State(), RunState::Idle);
    }
}

TEST_F(WorkbenchTest, OpenedFileRunsWithF5AndItsProceduresAreCallableFromTheListener) {
    WorkbenchWindow& w = Open();
    const QString path = WriteFile(QStringLiteral("shapes.lgo"),
                                   "; two procedures\r\nto triangle :side\r\nrepeat 3 [fd :side rt 120]\r\nend\r\n"
                                   "to double :x\r\noutput :x * 2\r\nend\r\n");
    ASSERT_TRUE(w.OpenFile(path));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("shapes.lgo")));
    EXPECT_EQ(w.Editor()->toPlainText().count(QLatin1Char('\r')), 0);
    const QImage blank = Picture(w);
    Press(w, Qt::Key_F5);
    EXPECT_TRUE(NoticeText(w).isEmpty()) << Transcript(w).toStdString();
    Enter(w, QStringLiteral("double 21"));
    EXPECT_TRUE(Transcript(w).endsWith(QStringLiteral("= 42\n")));
    Enter(w, QStringLiteral("triangle 60"));
    EXPECT_NE(Picture(w), blank);
    EXPECT_TRUE(NoticeText(w).isEmpty()) << Transcript(w).toStdString();
}

// F10 from idle holds before line 1; each further F10 runs one line and holds at the next. The
// picture grows by one line at each step, and the run ends as an uninterrupted run ends.
TEST_F(WorkbenchTest, StepLightsEachLineInTurnAndThePictureGrowsLineByLine) {
    const QString program = QStringLiteral("fd 40\nrt 90 fd 60\n\n; a comment line is not held\nrt 90 fd 80\n");
    WorkbenchWindow& w = Open();
    SetProgram(w, program);
    std::vector<int> litLines;
    std::vector<QImage> pictures;
    std::vector<bool> runEnabledWhileHeld;
    QObject::connect(w.Session(), &workbench::EngineSession::StateChanged, &w, [&](RunState s) {
        if (s != RunState::Held) return;
        litLines.push_back(w.Editor()->LitLine());
        pictures.push_back(Picture(w));
        runEnabledWhileHeld.push_back(w.Actions().run->isEnabled());
        EXPECT_TRUE(w.Actions().step->isEnabled());
        EXPECT_TRUE(w.Actions().stop->isEnabled());
        EXPECT_EQ(w.Actions().pause->text(), QStringLiteral("&Continue"));
        EXPECT_TRUE(w.StateText().contains(QStringLiteral("Paused at line %1").arg(litLines.back())));
        After(0, [&] { Press(w, Qt::Key_F10); });
    });
    const QImage blank = Picture(w);
    Press(w, Qt::Key_F10);
    EXPECT_EQ(litLines, (std::vector<int>{1, 2, 5}));
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0], blank);
    EXPECT_NE(pictures[1], pictures[0]);
    EXPECT_NE(pictures[2], pictures[1]);
    EXPECT_EQ(runEnabledWhileHeld, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(w.Session()->State(), RunState::Idle);
    EXPECT_EQ(w.Editor()->LitLine(), 0);
    const QImage stepped = Picture(w);

    WorkbenchWindow& plain = Open();
    SetProgram(plain, program);
    Press(plain, Qt::Key_F5);
    EXPECT_EQ(stepped, Picture(plain));
}

// A pause lands between two evaluation steps inside the REPEAT; Continue finishes it from there.
TEST_F(WorkbenchTest, PausedRepeatContinuedDrawsTheSamePictureAsAnUninterruptedRun) {
    const QString program = QStringLiteral("make \"n 0 repeat 1500 [fd :n / 25 rt 13 make \"n :n + 1]");
    WorkbenchWindow& w = Open();
    SetProgram(w, program);
    After(0, [&] { Press(w, Qt::Key_F6); });  // at the engine's first dispatch of events
    Press(w, Qt::Key_F5);
    ASSERT_EQ(w.Session()->State(), RunState::Paused);
    EXPECT_TRUE(w.StateText().startsWith(QStringLiteral("Paused")));
    EXPECT_FALSE(w.Actions().run->isEnabled());
    EXPECT_TRUE(w.Actions().pause->isEnabled());
    EXPECT_TRUE(w.Actions().stop->isEnabled());
    EXPECT_TRUE(w.Actions().reset->isEnabled());
    const QImage paused = Picture(w);
    Press(w, Qt::Key_F6);  // Continue
    EXPECT_EQ(w.Session()->State(), RunState::Idle);
    const QImage continued = Picture(w);
    EXPECT_NE(paused, continued);

    WorkbenchWindow& plain = Open();
    SetProgram(plain, program);
    Press(plain, Qt::Key_F5);
    EXPECT_EQ(continued, Picture(plain));
}

// Esc ends the WAIT at once; the run then stops at the evaluator's next poll, a few steps into
// the REPEAT after it.
TEST_F(WorkbenchTest, EscStopsARunDuringWait) {
    WorkbenchWindow& w = Open();
    SetProgram(w, QStringLiteral("make \"n 0 fd 30\nwait 60\nrepeat 100000 [make \"n :n + 1]\n"));
    bool runningAtStop = false;
    After(150, [&] {
        runningAtStop = w.Session()->State() == RunState::Running && w.Actions().stop->isEnabled() &&
                        !w.Actions().run->isEnabled() && !w.Actions().reset->isEnabled();
        Press(w, Qt::Key_Escape);
    });
    Press(w, Qt::Key_F5);
    EXPECT_TRUE(runningAtStop);
    EXPECT_EQ(w.Session()->State(), RunState::Idle);
    EXPECT_TRUE(w.StateText().startsWith(QStringLiteral("Idle")));
    EXPECT_TRUE(NoticeText(w).isEmpty()) << Transcript(w).toStdString();
    Enter(w, QStringLiteral("show :n < 100"));
    EXPECT_TRUE(Transcript(w).endsWith(QStringLiteral("TRUE\n"))) << Transcript(w).toStdString();
}

// Holding a line for the speed control is a hold in the line callback like a step's: the lit
// line moves through the lines, and the picture is the uninterrupted run's.
TEST_F(WorkbenchTest, LineDelayHoldsEachLineAndKeepsThePicture) {
    const QString program = QStringLiteral("; slowly\nfd 40\nrt 90 fd 60\nrt 90 fd 80\n");
    WorkbenchWindow& w = Open();
    SetProgram(w, program);
    w.findChild<QWidget*>(QStringLiteral("lineDelay"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // the first delay
    EXPECT_GT(w.Session()->LineDelay(), 0);
    std::vector<int> lines;
    QObject::connect(w.Session(), &workbench::EngineSession::LineReached, &w, [&](int line) {
        if (line > 0 && (lines.empty() || lines.back() != line)) lines.push_back(line);
    });
    Press(w, Qt::Key_F5);
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4}));  // the comment on line 1 is never lit
    const QImage slowed = Picture(w);
    WorkbenchWindow& plain = Open();
    SetProgram(plain, program);
    Press(plain, Qt::Key_F5);
    EXPECT_EQ(slowed, Picture(plain));
}

// A read takes its line from the listener's input line or from keys typed into the turtle pane,
// whichever comes first; the other source is refused for that read.
TEST_F(WorkbenchTest, ReadTakesTheListenerLineOrThePaneKeysOneSourceAtATime) {
    struct Case {
        bool fromPane;
        QString expectedPrint;
    };
    for (const Case& c : {Case{false, "HELLO WORLD"}, Case{true, "PANE"}}) {
        WorkbenchWindow& w = Open();
        SetProgram(w, QStringLiteral("make \"a readlist\nprint :a\n"));
        bool readingShown = false;
        QObject::connect(w.Session(), &workbench::EngineSession::StateChanged, &w, [&](RunState s) {
            if (s != RunState::Reading) return;
            readingShown = w.StateText().contains(QStringLiteral("READLIST")) && !w.Actions().pause->isEnabled() &&
                           w.Actions().stop->isEnabled();
            After(0, [&] {
                QWidget* turtle = w.Session()->TurtleWindow();
                if (c.fromPane) {
                    QTest::keyClicks(turtle, QStringLiteral("pane"));
                    Enter(w, QStringLiteral("listener"));  // refused: this read takes the pane's keys
                    QTest::keyClick(turtle, Qt::Key_Return);
                } else {
                    QLineEdit* input = w.Listener()->Input();
                    QTest::keyClicks(input, QStringLiteral("hello world"));
                    QTest::keyClick(input, Qt::Key_Return);
                    QTest::keyClicks(turtle, QStringLiteral("xyz"));  // refused: this read takes the listener's line
                }
            });
        });
        After(10000, [&] { w.Session()->Stop(); });  // a read that never ends fails the test, not the suite
        Press(w, Qt::Key_F5);
        SCOPED_TRACE(c.fromPane ? "pane" : "listener");
        EXPECT_TRUE(readingShown);
        EXPECT_TRUE(Transcript(w).endsWith(c.expectedPrint + QLatin1Char('\n'), Qt::CaseInsensitive))
            << Transcript(w).toStdString();
        EXPECT_TRUE(NoticeText(w).isEmpty());
        EXPECT_EQ(w.Session()->State(), RunState::Idle);
    }
}

// The unsaved-changes prompt on New and on closing: Cancel keeps everything, Discard goes on.
TEST_F(WorkbenchTest, UnsavedChangesAreAskedAboutBeforeTheyAreLost) {
    struct Case {
        QMessageBox::StandardButton answer;
        bool viaClose;
        bool textKept;
    };
    const Case cases[] = {
        {QMessageBox::Cancel, false, true},
        {QMessageBox::Discard, false, false},
        {QMessageBox::Cancel, true, true},
        {QMessageBox::Discard, true, false},
    };
    for (const Case& c : cases) {
        WorkbenchWindow& w = Open();
        w.Editor()->setFocus();
        QTest::keyClicks(w.Editor(), QStringLiteral("fd 10"));
        EXPECT_TRUE(w.isWindowModified());
        QString question;
        After(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            question = box->text();
            QTest::mouseClick(box->button(c.answer), Qt::LeftButton);
        });
        if (c.viaClose) w.close();
        else Press(w, Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(question.contains(QStringLiteral("not saved"))) << question.toStdString();
        if (c.viaClose) {
            EXPECT_EQ(w.isVisible(), c.textKept);
        } else {
            EXPECT_EQ(w.Editor()->toPlainText() == QStringLiteral("fd 10"), c.textKept);
            EXPECT_EQ(w.Editor()->toPlainText().isEmpty(), !c.textKept);
        }
    }
}

// A program longer than the input buffer runs in pieces in the one engine: procedures of an earlier
// piece are there for a later one, a notice names its line in the whole text, and the pieces after
// it do not run. Only a line longer than the buffer is refused, whole, naming its line.
TEST_F(WorkbenchTest, ProgramsOfAnyLengthRunInPiecesAndOnlyAnOverlongLineIsRefused) {
    QByteArray program;
    for (int i = 0; i < 450; ++i)  // about 40 KB of procedures; step N is on lines 4N + 1 to 4N + 4
        program += QStringLiteral(
                       "to step%1 :n\n; one of a long row of procedures, each adding its number\n"
                       "output :n + %1\nend\n")
                       .arg(i)
                       .toLatin1();
    ASSERT_GT(program.size(), 40000);
    const int lastLine = int(program.count('\n'));
    struct Case {
        QByteArray tail;  // after the procedures
        QString shown;    // the transcript ends with this
        int noticeLine;   // 0: no notice
    };
    const Case cases[] = {
        {"fd 50\nprint step1 step399 1\n", "401\n", 0},
        {"fd 50\nprint step390 \"x\nprint \"never\n", QStringLiteral("  called from line %1\n").arg(lastLine + 2),
         4 * 390 + 3},
        {"fd 50\nprint [" + QByteArray(10001, 'x') + "]\nprint \"never\n", "", lastLine + 2},
    };
    for (const Case& c : cases) {
        WorkbenchWindow& w = Open();
        const QByteArray text = program + c.tail;
        SCOPED_TRACE(text.size());
        ASSERT_TRUE(w.OpenFile(WriteFile(QStringLiteral("long.lgo"), text)));
        const QImage before = Picture(w);
        Press(w, Qt::Key_F5);
        EXPECT_FALSE(AnyMessageBoxShown());
        EXPECT_EQ(w.Session()->State(), RunState::Idle);
        EXPECT_TRUE(Transcript(w).endsWith(c.shown)) << Transcript(w).right(300).toStdString();
        EXPECT_EQ(w.Editor()->ErrorLine(), c.noticeLine);
        EXPECT_EQ(NoticeText(w).isEmpty(), c.noticeLine == 0) << NoticeText(w).toStdString();
        EXPECT_FALSE(Transcript(w).contains(QStringLiteral("NEVER")));
        const bool refused = c.tail.size() > 10000;
        EXPECT_EQ(Picture(w) == before, refused);
        if (refused) {
            EXPECT_TRUE(NoticeText(w).contains(QStringLiteral("Nothing was run"))) << Transcript(w).toStdString();
        }
    }
}

// A long program paused early goes on through all its pieces on Continue and draws what an
// uninterrupted run draws; stopped early, none of the later pieces runs.
TEST_F(WorkbenchTest, ALongProgramPausedGoesOnThroughItsPiecesAndStoppedRunsNoMore) {
    QByteArray program = "make \"n 0 repeat 300 [fd :n / 30 rt 13 make \"n :n + 1]\n";
    for (int i = 0; program.size() < 25000; ++i)
        program += QStringLiteral("to part%1\n; a procedure the program never calls\nfd %1\nend\n").arg(i).toLatin1();
    program += "rt 90 fd 80\nprint \"done\n";
    const QString path = WriteFile(QStringLiteral("paused.lgo"), program);
    WorkbenchWindow& plain = Open();
    ASSERT_TRUE(plain.OpenFile(path));
    Press(plain, Qt::Key_F5);
    ASSERT_TRUE(Transcript(plain).endsWith(QStringLiteral("DONE\n"))) << Transcript(plain).right(200).toStdString();

    struct Case {
        int key;  // pressed at the engine's first dispatch of events
        bool finishes;
    };
    for (const Case& c : {Case{Qt::Key_F6, true}, Case{Qt::Key_Escape, false}}) {
        SCOPED_TRACE(c.key);
        WorkbenchWindow& w = Open();
        ASSERT_TRUE(w.OpenFile(path));
        After(0, [&] { Press(w, c.key); });
        Press(w, Qt::Key_F5);
        if (c.finishes) {
            ASSERT_EQ(w.Session()->State(), RunState::Paused);
            EXPECT_FALSE(Transcript(w).contains(QStringLiteral("DONE")));
            Press(w, Qt::Key_F6);  // Continue
            EXPECT_TRUE(Transcript(w).endsWith(QStringLiteral("DONE\n"))) << Transcript(w).right(200).toStdString();
            EXPECT_EQ(Picture(w), Picture(plain));
        } else {
            EXPECT_FALSE(Transcript(w).contains(QStringLiteral("DONE")));
            EXPECT_TRUE(Transcript(w).endsWith(QStringLiteral("Stopped.\n"))) << Transcript(w).right(200).toStdString();
        }
        EXPECT_EQ(w.Session()->State(), RunState::Idle);
        EXPECT_TRUE(NoticeText(w).isEmpty()) << NoticeText(w).toStdString();
    }
}

// F1 on a word in the editor or the input line opens its entry; a short form opens the entry
// of its primitive.
TEST_F(WorkbenchTest, F1OpensTheReferenceEntryOfTheWordAtTheCursor) {
    struct Case {
        QString text;
        int cursor;
        bool inInputLine;
        QString entry;  // empty: no entry
    };
    const Case cases[] = {
        {"repeat 4 [fd 50]", 11, false, "FORWARD"},
        {"setpc :red", 2, false, "SETPENCOLOR"},
        {"print \"hello", 3, true, "PRINT"},
        {"make \"x readlist", 10, true, "READLIST"},
        {"frobnicate", 3, false, ""},
    };
    WorkbenchWindow& w = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        if (c.inInputLine) {
            QLineEdit* input = w.Listener()->Input();
            input->setFocus();
            input->setText(c.text);
            input->setCursorPosition(c.cursor);
        } else {
            SetProgram(w, c.text);
            QTextCursor cursor = w.Editor()->textCursor();
            cursor.setPosition(c.cursor);
            w.Editor()->setTextCursor(cursor);
        }
        Press(w, Qt::Key_F1);
        EXPECT_TRUE(w.ReferenceDock()->isVisible());
        EXPECT_EQ(w.Reference()->ShownEntry(), c.entry);
        if (!c.entry.isEmpty()) {
            EXPECT_TRUE(w.Reference()->Browser()->toPlainText().startsWith(c.entry))
                << w.Reference()->Browser()->toPlainText().left(80).toStdString();
        }
    }
}

// Two windows: each has its own engine, notices and console text, and the line callback goes to
// the window whose run is in progress.
TEST_F(WorkbenchTest, TwoWindowsKeepTheirOwnEnginesTranscriptsAndLines) {
    WorkbenchWindow& a = Open();
    WorkbenchWindow& b = Open();
    Enter(a, QStringLiteral("to greet"));
    Enter(a, QStringLiteral("end"));
    Enter(a, QStringLiteral("frobnicate"));
    Enter(b, QStringLiteral("print 5"));
    EXPECT_FALSE(NoticeText(a).isEmpty());
    EXPECT_TRUE(NoticeText(b).isEmpty());
    EXPECT_FALSE(Transcript(a).contains(QStringLiteral("\n5\n")));
    EXPECT_TRUE(Transcript(b).endsWith(QStringLiteral("5\n")));

    SetProgram(a, QStringLiteral("fd 10\nrepeat 300 [fd 0]\nfd 20\n"));
    SetProgram(b, QStringLiteral("fd 10\n"));
    std::vector<int> linesA, linesB;
    QObject::connect(a.Session(), &workbench::EngineSession::LineReached, &a, [&](int l) { linesA.push_back(l); });
    QObject::connect(b.Session(), &workbench::EngineSession::LineReached, &b, [&](int l) { linesB.push_back(l); });
    // b runs from inside a's run (its key arrives while a's engine dispatches events).
    bool aWasRunning = false;
    a.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
    After(0, [&] {
        aWasRunning = a.Session()->State() == RunState::Running;
        Press(b, Qt::Key_F5);
    });
    Press(a, Qt::Key_F5);
    EXPECT_TRUE(aWasRunning);
    EXPECT_EQ(linesA, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(linesB, (std::vector<int>{1, 0}));
}

TEST_F(WorkbenchTest, ResetGivesAnEmptyWorkspaceAndACleanPicture) {
    WorkbenchWindow& w = Open();
    const QImage blank = Picture(w);
    for (const char* line : {"to double :x", "output :x * 2", "end"}) Enter(w, QLatin1String(line));
    Enter(w, QStringLiteral("fd 80 double 2"));
    EXPECT_NE(Picture(w), blank);
    Press(w, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Picture(w), blank);
    EXPECT_EQ(w.Session()->TurtleWindow()->parentWidget(), w.Pane());
    Enter(w, QStringLiteral("double 2"));
    EXPECT_TRUE(NoticeText(w).contains(QStringLiteral("DOUBLE"))) << Transcript(w).toStdString();
}

// The splitters' sizes and the delay per line survive closing the window; the next one opens so.
TEST_F(WorkbenchTest, SplitterSizesAndTheLineDelayAreRememberedForTheNextWindow) {
    WorkbenchWindow& first = Open();
    auto* main = first.findChild<QSplitter*>(QStringLiteral("mainSplitter"));
    auto* right = first.findChild<QSplitter*>(QStringLiteral("rightSplitter"));
    ASSERT_NE(main, nullptr);
    ASSERT_NE(right, nullptr);
    main->setSizes({600, 600});
    right->setSizes({200, 450});
    const QList<int> mainSizes = main->sizes();
    const QList<int> rightSizes = right->sizes();
    first.findChild<QSlider*>(QStringLiteral("lineDelay"))->setValue(3);
    const int delay = first.Session()->LineDelay();
    ASSERT_TRUE(first.close());

    WorkbenchWindow& second = Open();
    EXPECT_EQ(second.findChild<QSplitter*>(QStringLiteral("mainSplitter"))->sizes(), mainSizes);
    EXPECT_EQ(second.findChild<QSplitter*>(QStringLiteral("rightSplitter"))->sizes(), rightSizes);
    EXPECT_EQ(second.Session()->LineDelay(), delay);
    EXPECT_GT(delay, 0);
}

// Run Selection runs the selected lines, numbered as the editor numbers them; Find finds forwards
// and backwards, wrapping round.
TEST_F(WorkbenchTest, RunSelectionRunsThoseLinesAndFindMovesThroughTheText) {
    WorkbenchWindow& w = Open();
    SetProgram(w, QStringLiteral("fd 10\nrt 90 fd 50\nfd 90\n"));
    QTextCursor c(w.Editor()->document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    w.Editor()->setTextCursor(c);
    std::vector<int> lines;
    QObject::connect(w.Session(), &workbench::EngineSession::LineReached, &w, [&](int l) { lines.push_back(l); });
    Press(w, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(lines, (std::vector<int>{2, 0}));
    WorkbenchWindow& plain = Open();
    Enter(plain, QStringLiteral("rt 90 fd 50"));
    EXPECT_EQ(Picture(w), Picture(plain));

    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int selectionStart;  // where the found text starts
    };
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Editor()->moveCursor(QTextCursor::Start);
    Press(w, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("fd"));
    EXPECT_EQ(w.Editor()->textCursor().selectionStart(), 0);
    for (const Step& s : {Step{Qt::Key_F3, Qt::NoModifier, 12}, Step{Qt::Key_F3, Qt::NoModifier, 18},
                          Step{Qt::Key_F3, Qt::NoModifier, 0}, Step{Qt::Key_F3, Qt::ShiftModifier, 18}}) {
        Press(w, s.key, s.modifiers);
        EXPECT_EQ(w.Editor()->textCursor().selectionStart(), s.selectionStart);
        EXPECT_EQ(w.Editor()->textCursor().selectedText(), QStringLiteral("fd"));
    }
}

// Examples open as untitled copies that run as they are; a file dropped on the editor opens.
TEST_F(WorkbenchTest, ExamplesOpenAsUntitledCopiesAndADroppedFileOpens) {
    WorkbenchWindow& w = Open();
    QMenu* examples = nullptr;
    for (QAction* a : w.menuBar()->actions())
        if (a->text() == QStringLiteral("E&xamples")) examples = a->menu();
    ASSERT_NE(examples, nullptr);
    std::vector<QAction*> programs;
    for (QAction* a : examples->actions()) {
        if (a->menu()) {
            EXPECT_EQ(a->menu()->actions().size(), 14);  // the demo's slides
            a->menu()->actions().front()->trigger();
            EXPECT_TRUE(w.Editor()->toPlainText().startsWith(QStringLiteral("; Slide 1")));
            EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Untitled (1. Quorvan Logo)")));
        } else {
            programs.push_back(a);
        }
    }
    ASSERT_FALSE(programs.empty());
    for (QAction* a : programs) {
        if (a->text().contains(QStringLiteral("READLIST"))) continue;  // waits for a line
        SCOPED_TRACE(a->text().toStdString());
        a->trigger();
        EXPECT_FALSE(w.isWindowModified());
        EXPECT_TRUE(w.FilePath().isEmpty());
        Press(w, Qt::Key_F5);
        EXPECT_TRUE(NoticeText(w).isEmpty()) << NoticeText(w).toStdString();
    }

    const QString path = WriteFile(QStringLiteral("dropped.lgo"), "fd 10\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QWidget* target = w.Editor()->viewport();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(w.FilePath(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(w.Editor()->toPlainText(), QStringLiteral("fd 10\n"));
}

// The bracket at the cursor (or just before it) and its partner are marked; brackets in comments
// and in quoted words do not pair.
TEST_F(WorkbenchTest, TheBracketAtTheCursorAndItsPartnerAreMarked) {
    struct Case {
        QString text;
        int cursor;
        std::vector<int> marked;  // positions of the marked brackets, in order
    };
    const Case cases[] = {
        {"repeat 4 [fd [1 2] 3]", 9, {9, 20}},
        {"repeat 4 [fd [1 2] 3]", 21, {20, 9}},  // just after the closing bracket
        {"repeat 4 [fd [1 2] 3]", 13, {13, 17}},
        {"print [a ; ]\nb]", 6, {6, 14}},  // the ] in the comment is passed over
        {"(sum 1 2)", 0, {0, 8}},
        {"print [a", 6, {}},  // no partner
        {"fd 10", 2, {}},
    };
    WorkbenchWindow& w = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        SetProgram(w, c.text);
        QTextCursor cursor = w.Editor()->textCursor();
        cursor.setPosition(c.cursor);
        w.Editor()->setTextCursor(cursor);
        std::vector<int> marked;
        for (const QTextEdit::ExtraSelection& s : w.Editor()->extraSelections())
            marked.push_back(s.cursor.selectionStart());
        EXPECT_EQ(marked, c.marked);
    }
}

// Up and Down walk the input line's history; Tab completes a primitive or a procedure's name.
TEST_F(WorkbenchTest, InputLineHistoryAndNameCompletion) {
    WorkbenchWindow& w = Open();
    for (const char* line : {"to square", "end", "print 1"}) Enter(w, QLatin1String(line));
    QLineEdit* input = w.Listener()->Input();
    struct Case {
        const char* typed;
        QString afterTab;
    };
    for (const Case& c : {Case{"repe", "repeat "}, Case{"SQU", "SQUARE "}, Case{"print :x + squ", "print :x + square "},
                          Case{"zzz", "zzz"}}) {
        input->clear();
        QTest::keyClicks(input, QLatin1String(c.typed));
        QTest::keyClick(input, Qt::Key_Tab);
        EXPECT_EQ(input->text(), c.afterTab) << c.typed;
        // Without a name to complete, Tab moves on to the next widget as everywhere else.
        EXPECT_EQ(QApplication::focusWidget() == input, c.afterTab != QLatin1String(c.typed));
        input->setFocus();
    }
    input->clear();
    QTest::keyClicks(input, QStringLiteral("half"));
    QTest::keyClick(input, Qt::Key_Up);
    EXPECT_EQ(input->text(), QStringLiteral("print 1"));
    QTest::keyClick(input, Qt::Key_Up);
    EXPECT_EQ(input->text(), QStringLiteral("end"));
    QTest::keyClick(input, Qt::Key_Down);
    QTest::keyClick(input, Qt::Key_Down);
    EXPECT_EQ(input->text(), QStringLiteral("half"));  // what was being typed comes back
}

// Run Program starts in a new engine: procedures, variables, a hidden turtle and a pen colour left
// by the listener or an earlier run are gone, and the listener then works in the program's engine.
// With the setting off, the program runs in the engine the listener used.
TEST_F(WorkbenchTest, RunProgramStartsInAFreshEngineUnlessTheSettingKeepsTheOldOne) {
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "fresh" : "kept");
        WorkbenchWindow& w = Open();
        w.Actions().freshEngine->setChecked(fresh);
        for (const char* line : {"to helper", "output 5", "end", "make \"left.over 7 setpc :red ht"})
            Enter(w, QLatin1String(line));
        SetProgram(w, QStringLiteral("to double :x\noutput :x * 2\nend\nshow pc show :left.over\n"));
        Press(w, Qt::Key_F5);
        EXPECT_EQ(Transcript(w).contains(QStringLiteral("[0 0 0]\nNOTHING\n")), fresh) << Transcript(w).toStdString();
        EXPECT_EQ(Transcript(w).contains(QStringLiteral("[255 0 0]\n7\n")), !fresh) << Transcript(w).toStdString();
        Enter(w, QStringLiteral("print double 21 print helper"));
        EXPECT_TRUE(Transcript(w).contains(QStringLiteral("\n42\n")));
        EXPECT_EQ(NoticeText(w).contains(QStringLiteral("HELPER")), fresh) << Transcript(w).toStdString();
        EXPECT_EQ(w.Session()->TurtleWindow()->parentWidget(), w.Pane());
        ASSERT_TRUE(w.close());
        WorkbenchWindow& next = Open();
        EXPECT_EQ(next.Actions().freshEngine->isChecked(), fresh);  // the setting is remembered
    }
}

// Ctrl+= and Ctrl+- size the editor's, the transcript's and the reference's text together, within
// bounds; Ctrl+0 gives the usual size back; the size is remembered for the next window.
TEST_F(WorkbenchTest, TextSizeFollowsTheZoomKeysEverywhereAndIsRemembered) {
    WorkbenchWindow& w = Open();
    auto sizes = [](const WorkbenchWindow& v) {
        return std::vector<int>{v.Editor()->font().pointSize(), v.Listener()->Transcript()->font().pointSize(),
                                v.Listener()->Input()->font().pointSize(),
                                v.Reference()->Browser()->font().pointSize()};
    };
    const int usual = workbench::kDefaultTextSize;
    EXPECT_EQ(sizes(w), std::vector<int>(4, usual));
    Press(w, Qt::Key_Equal, Qt::ControlModifier);
    Press(w, Qt::Key_Equal, Qt::ControlModifier);
    const int larger = w.TextSize();
    EXPECT_GT(larger, usual + 1);
    EXPECT_EQ(sizes(w), std::vector<int>(4, larger));
    // The entry's examples, whose font is the code's own, grow with the text.
    int codeBlocks = 0;
    for (QTextBlock b = w.Reference()->Browser()->document()->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().hasProperty(QTextFormat::BlockCodeFence)) {
            ++codeBlocks;
            EXPECT_EQ(QTextCursor(b).charFormat().fontPointSize(), larger);
        }
    EXPECT_GT(codeBlocks, 0);
    for (int i = 0; i < 30; ++i) Press(w, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_GE(w.TextSize(), 6);
    EXPECT_FALSE(w.Actions().zoomOut->isEnabled());
    Press(w, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(sizes(w), std::vector<int>(4, usual));
    Press(w, Qt::Key_Equal, Qt::ControlModifier);
    const int kept = w.TextSize();
    ASSERT_TRUE(w.close());
    WorkbenchWindow& next = Open();
    EXPECT_EQ(sizes(next), std::vector<int>(4, kept));
}

// The turtle pane shows the turtle window at a whole-number scale, each window pixel a square of
// screen pixels with the picture's colour (no smoothing); chosen, or the largest the room allows.
// Mouse points reach the engine in window pixels. The choice is remembered.
TEST_F(WorkbenchTest, TurtlePaneShowsThePictureAtAWholeNumberScalePixelForPixel) {
    WorkbenchWindow& w = Open();
    w.resize(2400, 1400);
    Enter(w, QStringLiteral("ht setpc :red repeat 4 [fd 60 rt 90] setpc :blue rt 45 fd 100"));
    const QImage picture = Picture(w);
    QWidget* turtle = w.Session()->TurtleWindow();
    struct Case {
        int choice;
        int paneWidth;  // the room the splitter gives the pane
        int scale;      // the scale shown
    };
    for (const Case& c : {Case{2, 1200, 2}, Case{3, 1500, 3}, Case{1, 1200, 1}, Case{0, 1200, 2}, Case{0, 700, 1}}) {
        SCOPED_TRACE(c.choice * 10000 + c.paneWidth);
        w.SetPaneScale(c.choice);
        auto* split = w.findChild<QSplitter*>(QStringLiteral("mainSplitter"));
        const int total = split->sizes().value(0) + split->sizes().value(1);
        split->setSizes({c.paneWidth, total - c.paneWidth});
        QApplication::processEvents();
        ASSERT_EQ(w.Pane()->Scale(), c.scale);
        const QImage shown = turtle->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int k = c.scale;
        ASSERT_EQ(shown.width() % k, 0);
        const int visible = std::min(shown.width() / k, shown.height() / k);
        EXPECT_EQ(visible, std::min(workbench::kTurtleWidth, w.Pane()->height() / k));
        const QPoint offset((picture.width() - shown.width() / k) / 2, (picture.height() - shown.height() / k) / 2);
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != picture.pixel(offset.x() + x / k, offset.y() + y / k)) ++differing;
        EXPECT_EQ(differing, 0);
    }
    w.SetPaneScale(2);
    ASSERT_TRUE(w.close());
    WorkbenchWindow& next = Open();
    EXPECT_EQ(next.Pane()->ScaleChoice(), 2);
}

// A notice marks the line it happened at with a red band and names it in the transcript, with the
// lines of the calls that led there and a hint beneath; a click there puts the cursor on that line.
// An edit takes the band away.
TEST_F(WorkbenchTest, ANoticeMarksItsLineAndAClickOnItGoesThere) {
    struct Case {
        QString program;
        QString typed;  // then typed into the listener, or empty
        int line;       // the band's line
        QString notice;
        QString below;  // what the transcript shows under the notice, or empty
    };
    const Case cases[] = {
        {"fd 10\nrt 90\nfd \"ten\nfd 20\n", "", 3, "FORWARD doesn't like TEN as input", ""},
        {"; a comment\n\nprint 1\nforwrd 10\n", "", 4, "I don't know how to FORWRD", "  hint: Did you mean FORWARD?\n"},
        {"to square :side\nrepeat 4 [fd :side rt 90]\nend\n\nto boom\nprint 1\nfd []\nend\n", "boom", 7,
         "FORWARD doesn't like [] as input", ""},
        {"to boom\nfd []\nend\nprint 1\nboom\n", "", 2, "FORWARD doesn't like [] as input", "  called from line 5\n"},
        {"print 1\nrepeat 4 [fd 10\nrt 90\n", "", 2, "Read error: Missing ]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        WorkbenchWindow& w = Open();
        SetProgram(w, c.program);
        Press(w, Qt::Key_F5);
        if (!c.typed.isEmpty()) Enter(w, c.typed);
        EXPECT_EQ(w.Editor()->ErrorLine(), c.line);
        EXPECT_TRUE(Transcript(w).contains(QStringLiteral("line %1: %2\n%3").arg(c.line).arg(c.notice, c.below)))
            << Transcript(w).toStdString();
        EXPECT_TRUE(NoticeText(w).contains(c.notice));
        // The band is the first of the editor's marks, across the line's whole width.
        const QList<QTextEdit::ExtraSelection> marks = w.Editor()->extraSelections();
        ASSERT_FALSE(marks.isEmpty());
        EXPECT_EQ(marks.front().cursor.blockNumber() + 1, c.line);
        EXPECT_TRUE(marks.front().format.boolProperty(QTextFormat::FullWidthSelection));

        // A click on the place in the transcript.
        QPlainTextEdit* transcript = w.Listener()->Transcript();
        const QTextCursor at = transcript->document()->find(QStringLiteral("line %1:").arg(c.line));
        ASSERT_FALSE(at.isNull());
        QTextCursor inside(transcript->document());
        inside.setPosition(at.selectionStart() + 1);
        w.Editor()->moveCursor(QTextCursor::End);
        w.Listener()->Input()->setFocus();
        QTest::mouseClick(transcript->viewport(), Qt::LeftButton, Qt::NoModifier,
                          transcript->cursorRect(inside).center());
        EXPECT_EQ(w.Editor()->textCursor().blockNumber() + 1, c.line);
        EXPECT_EQ(QApplication::focusWidget(), w.Editor());

        // The listener's runs leave the band; an edit takes it away.
        Enter(w, QStringLiteral("print 2"));
        EXPECT_EQ(w.Editor()->ErrorLine(), c.line);
        QTest::keyClicks(w.Editor(), QStringLiteral(" "));
        EXPECT_EQ(w.Editor()->ErrorLine(), 0);
    }
}

// Edit's actions work on the text with the keys; Help opens the first lesson; F1 on TO finds its entry.
TEST_F(WorkbenchTest, EditMenuWorksOnTheFocusedTextAndHelpOpensTheFirstLesson) {
    WorkbenchWindow& w = Open();
    SetProgram(w, QStringLiteral("fd 10 rt 90"));
    w.Editor()->setFocus();
    w.Actions().selectAll->trigger();
    w.Actions().cut->trigger();
    EXPECT_TRUE(w.Editor()->toPlainText().isEmpty());
    w.Actions().paste->trigger();
    w.Actions().paste->trigger();
    EXPECT_EQ(w.Editor()->toPlainText(), QStringLiteral("fd 10 rt 90fd 10 rt 90"));
    w.Actions().undo->trigger();
    EXPECT_EQ(w.Editor()->toPlainText(), QStringLiteral("fd 10 rt 90"));
    w.Actions().redo->trigger();
    EXPECT_EQ(w.Editor()->toPlainText(), QStringLiteral("fd 10 rt 90fd 10 rt 90"));
    QLineEdit* input = w.Listener()->Input();
    input->setFocus();
    w.Actions().paste->trigger();
    EXPECT_EQ(input->text(), QStringLiteral("fd 10 rt 90"));
    QStringList edit;
    for (QAction* a : w.menuBar()->actions())
        if (a->text() == QStringLiteral("&Edit"))
            for (QAction* item : a->menu()->actions()) edit << item->text();
    for (const char* item : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Select &All"})
        EXPECT_TRUE(edit.contains(QLatin1String(item))) << item;

    w.Actions().firstLesson->trigger();
    ASSERT_NE(w.Lesson(), nullptr);
    EXPECT_TRUE(w.Lesson()->isVisible());
    EXPECT_TRUE(w.Lesson()->Browser()->toPlainText().startsWith(QStringLiteral("A first lesson")))
        << w.Lesson()->Browser()->toPlainText().left(200).toStdString();
    EXPECT_TRUE(w.Lesson()->Browser()->toPlainText().contains(QStringLiteral("repeat 4 [fd 100 rt 90]")));
    w.Lesson()->close();

    SetProgram(w, QStringLiteral("to square :side\nend\n"));
    w.Editor()->moveCursor(QTextCursor::Start);
    Press(w, Qt::Key_F1);
    EXPECT_EQ(w.Reference()->ShownEntry(), QStringLiteral("TO"));
}
