// The checker in the workbench: the findings follow the text a pause after typing, the sentence
// is there at the marked word, Run lists them in the transcript and still runs, and the View
// setting turns all of it off.
#include <QAction>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "tests/workbench/workbench_fixture.h"
#include "workbench/check_marks.h"
#include "workbench/code_editor.h"
#include "workbench/listener_panel.h"

namespace {

const QString kTwoTraps = QStringLiteral("make \"x 10\nprint :x-2\nrepeat 7 [fd 40 rt 360 / 7]\n");

TEST_F(WorkbenchTest, FindingsFollowTheTextAPauseAfterTypingAndGiveTheirSentence) {
    workbench::WorkbenchWindow& w = Open();
    auto* marks = w.findChild<workbench::CheckMarks*>();
    ASSERT_NE(marks, nullptr);
    SetProgram(w, kTwoTraps);
    EXPECT_TRUE(marks->Findings().empty());  // not while the keys come
    QElapsedTimer waited;
    waited.start();
    while (marks->Findings().empty() && waited.elapsed() < 3000) QTest::qWait(50);
    ASSERT_EQ(marks->Findings().size(), 2u);
    const int colon = int(kTwoTraps.indexOf(QStringLiteral(":x-2")));
    EXPECT_EQ(marks->SentenceAt(colon + 2), QStringLiteral(":X-2 is one word; put blanks around -: :x - 2"));
    EXPECT_EQ(marks->SentenceAt(0), QString());
    // Keys before a mark move it; keys inside one take it away, until the next pause.
    w.Editor()->moveCursor(QTextCursor::Start);
    QTest::keyClicks(w.Editor(), QStringLiteral("fd 1"));
    QTest::keyClick(w.Editor(), Qt::Key_Return);
    ASSERT_EQ(marks->Findings().size(), 2u);
    EXPECT_EQ(marks->SentenceAt(colon + 5 + 2), QStringLiteral(":X-2 is one word; put blanks around -: :x - 2"));
    QTextCursor inside(w.Editor()->document());
    inside.setPosition(colon + 5 + 2);
    w.Editor()->setTextCursor(inside);
    QTest::keyClicks(w.Editor(), QStringLiteral("y"));
    EXPECT_EQ(marks->Findings().size(), 1u);
    w.Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.Editor(), QStringLiteral("fd 10 20"));
    EXPECT_EQ(marks->CheckNow().size(), 3u);
}

TEST_F(WorkbenchTest, RunListsTheFindingsInTheTranscriptAndStillRuns) {
    workbench::WorkbenchWindow& w = Open();
    SetProgram(w, kTwoTraps);
    Press(w, Qt::Key_F5);
    const QString transcript = Transcript(w);
    EXPECT_TRUE(
        transcript.contains(QStringLiteral("The checker found before the run:\n"
                                           "  line 2: warning: :X-2 is one word; put blanks around -: :x - 2\n"
                                           "  line 3: warning: headings are whole degrees: 360 / 7 turns 51, so "
                                           "7 turns make 357\n")))
        << transcript.toStdString();
    EXPECT_TRUE(transcript.contains(QStringLiteral("NOTHING"))) << transcript.toStdString();  // PRINT ran
}

TEST_F(WorkbenchTest, TheViewSettingTurnsTheMarksOffAndIsRemembered) {
    workbench::WorkbenchWindow& w = Open();
    auto* toggle = w.findChild<QAction*>(QStringLiteral("checkWhileTyping"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());
    toggle->setChecked(false);
    SetProgram(w, kTwoTraps);
    auto* marks = w.findChild<workbench::CheckMarks*>();
    EXPECT_TRUE(marks->CheckNow().empty());
    Press(w, Qt::Key_F5);
    EXPECT_FALSE(Transcript(w).contains(QStringLiteral("The checker found"))) << Transcript(w).toStdString();
    workbench::WorkbenchWindow& second = Open();
    EXPECT_FALSE(second.findChild<QAction*>(QStringLiteral("checkWhileTyping"))->isChecked());
}

}  // namespace
