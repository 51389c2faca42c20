// The demo dialog driven with real clicks and keys on the offscreen platform.
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <map>

#include "dialog_fixture.h"
#include "engine/host/engine_extras.h"
#include "shell/about_box.h"
#include "shell/dialog_layout.h"

using shell::DemoDialog;

namespace {

// What the dialog looked like each time it was about to hand a program to the engine.
struct ProgramStart {
    int slide;
    std::string paintedTitle;
    std::string title;
    std::string program;
};

void RecordStarts(DemoDialog& dialog, std::vector<ProgramStart>& starts) {
    dialog.beforeProgramRun = [&dialog, &starts] {
        starts.push_back({dialog.CurrentSlide(), dialog.PaintedTitle(), dialog.Title(), dialog.DemoText()});
    };
}

QWidget* VisibleAboutBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(shell::kAboutBoxObjectName) && w->isVisible()) return w;
    return nullptr;
}

// The number of pixels of the picture that differ from its most common colour.
int PixelsOffBackground(const QImage& picture) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    int most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    return picture.width() * picture.height() - most;
}

}  // namespace

TEST_F(DialogTest, TheTemplateIsLaidOutFromTheDialogFontsBaseUnits) {
    DemoDialog& d = Open();
    // Liberation Sans 8 points at 96 pixels per inch: base units 6 x 12.
    EXPECT_EQ(d.size(), QSize(549, 425));
    EXPECT_EQ(d.GraphicsPane(), (platform::Rect{15, 15, 353, 353}));
    EXPECT_EQ(d.TextPane(), (platform::Rect{375, 15, 533, 353}));
    ASSERT_NE(d.TurtleWindow(), nullptr);
    EXPECT_EQ(d.TurtleWindow()->geometry(), QRect(15, 15, 338, 338));
    const std::pair<int, QPoint> buttons[] = {{shell::kRunId, {150, 368}},
                                              {shell::kPrevId, {345, 368}},
                                              {shell::kNextId, {413, 368}},
                                              {shell::kExitId, {480, 368}}};
    for (const auto& [id, at] : buttons) {
        SCOPED_TRACE(id);
        ASSERT_NE(d.Button(id), nullptr);
        EXPECT_EQ(d.Button(id)->pos(), at);
        EXPECT_EQ(d.Button(id)->size(), QSize(64, 48)) << "a button takes the size of its faces";
    }
    for (const char* pane : {"pane101", "pane102"}) {
        QWidget* frame = d.findChild<QWidget*>(QLatin1String(pane));
        ASSERT_NE(frame, nullptr) << pane;
        EXPECT_FALSE(frame->isVisible()) << pane;
    }
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Quorvan Logo Demo"));
    EXPECT_FALSE(d.windowIcon().isNull());
}

TEST_F(DialogTest, PrevIsDisabledOnTheFirstSlideAndNextOnTheLast) {
    std::map<int, std::string> quick;
    for (int n = 1; n <= 14; ++n) quick[n] = "fd 1\r\n";
    DemoDialog& d = Open(quick);
    std::vector<ProgramStart> starts;
    RecordStarts(d, starts);

    EXPECT_FALSE(d.Button(shell::kPrevId)->isEnabled());
    EXPECT_TRUE(d.Button(shell::kNextId)->isEnabled());
    Click(d.Button(shell::kPrevId));
    d.PostCommand(shell::kPrevId);  // as the keyboard or a posted message would ask
    ProcessUntil([] { return false; }, 50);
    EXPECT_EQ(d.CurrentSlide(), 0);
    EXPECT_TRUE(starts.empty()) << "PREV on the first slide runs nothing";

    for (int i = 1; i < 14; ++i) Click(d.Button(shell::kNextId));
    EXPECT_EQ(d.CurrentSlide(), 13);
    EXPECT_EQ(starts.size(), 13u);
    EXPECT_TRUE(d.Button(shell::kPrevId)->isEnabled());
    EXPECT_FALSE(d.Button(shell::kNextId)->isEnabled());
    Click(d.Button(shell::kNextId));
    d.PostCommand(shell::kNextId);
    ProcessUntil([] { return false; }, 50);
    EXPECT_EQ(d.CurrentSlide(), 13);
    EXPECT_EQ(starts.size(), 13u) << "NEXT on the last slide runs nothing";

    Click(d.Button(shell::kPrevId));
    EXPECT_EQ(d.CurrentSlide(), 12);
    EXPECT_TRUE(d.Button(shell::kNextId)->isEnabled());
    EXPECT_TRUE(notices.empty());
}

// Keys go through the window, as a person's keys do: to whichever widget has the focus.
void PressKey(DemoDialog& d, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(d.windowHandle(), key, modifiers);
}

struct KeyboardCase {
    const char* name;
    int startSlide;
    int focusedButton;
    int spaces;
    int endSlide;
    size_t programsRun;
    int focusAfterTab;  // the button Tab moves the focus to afterwards
};

// A button disabled while it has the focus keeps the keyboard: a Space after reaching an end does
// nothing (instead of pressing the neighbour the focus would otherwise pass to), until Tab moves on.
TEST_F(DialogTest, SpaceAtEitherEndDoesNothingUntilTabMovesTheFocus) {
    const KeyboardCase cases[] = {
        {"NEXT from slide 1 to 14 and once more", 0, shell::kNextId, 14, 13, 13, shell::kExitId},
        {"PREV from slide 14 to 1 and once more", 13, shell::kPrevId, 14, 0, 13, shell::kNextId},
        {"RUN twice: the focus comes back after each run", 5, shell::kRunId, 2, 5, 2, shell::kPrevId},
    };
    std::map<int, std::string> quick;
    for (int n = 1; n <= 14; ++n) quick[n] = "fd 1\r\n";
    for (const KeyboardCase& c : cases) {
        SCOPED_TRACE(c.name);
        DemoDialog& d = Open(quick);
        d.PresentSlide(c.startSlide);
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        std::vector<ProgramStart> starts;
        RecordStarts(d, starts);
        d.Button(c.focusedButton)->setFocus();
        for (int i = 0; i < c.spaces; ++i) PressKey(d, Qt::Key_Space);
        ProcessUntil([] { return false; }, 50);
        EXPECT_FALSE(d.Destroyed());
        EXPECT_EQ(d.CurrentSlide(), c.endSlide);
        EXPECT_EQ(starts.size(), c.programsRun);
        PressKey(d, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d.Button(c.focusAfterTab));
    }
    // Shift+Tab goes the other way from the held button: from NEXT on the last slide to PREV.
    DemoDialog& d = Open(quick);
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.PresentSlide(12);
    d.Button(shell::kNextId)->setFocus();
    PressKey(d, Qt::Key_Space);
    EXPECT_EQ(d.CurrentSlide(), 13);
    PressKey(d, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.Button(shell::kPrevId));
    PressKey(d, Qt::Key_Space);
    EXPECT_EQ(d.CurrentSlide(), 12);
    EXPECT_TRUE(notices.empty());
}

// The tops of the bands of dark rows in a column range of a picture: one per line of text.
std::vector<int> DarkBandTops(const QImage& picture, int left, int right, int top, int bottom) {
    std::vector<int> tops;
    bool inBand = false;
    for (int y = top; y < bottom; ++y) {
        bool dark = false;
        for (int x = left; x < right && !dark; ++x) dark = qGray(picture.pixel(x, y)) < 64;
        if (dark && !inBand) tops.push_back(y);
        inBand = dark;
    }
    return tops;
}

// Lines of capital Hs, so every line's dark rows start at the same height within its cell.
TEST_F(DialogTest, SlideTextLinesStandOneCellHeightApart) {
    DemoDialog& d = Open({}, {{1, "HHHHHHHH HHHHHHHH\r\nHHHHHHHH HHHHHHHH HHHHHHHH\r\n@\r\n"}});
    const QImage picture = d.grab().toImage();
    const platform::Rect pane = d.TextPane();
    const std::vector<int> tops = DarkBandTops(picture, pane.left, pane.right, pane.top, pane.bottom);
    ASSERT_EQ(tops.size(), 5u) << "a title of two lines and a body of three";
    // Liberation Sans bold at 19 pixels and regular at 16: cells of 21 and 18 pixels.
    EXPECT_EQ(tops[1] - tops[0], 21);
    EXPECT_EQ(tops[3] - tops[2], 18);
    EXPECT_EQ(tops[4] - tops[3], 18);
}

TEST_F(DialogTest, NextDuringARunStopsItThenShowsTheNextSlideBeforeItsProgramStarts) {
    DemoDialog& d = Open({{1, kStoppableProgram}, {2, "fd 10\r\n"}});
    std::vector<ProgramStart> starts;
    RecordStarts(d, starts);
    After(50, [&d] {
        EXPECT_TRUE(d.Running());
        EXPECT_FALSE(d.Button(shell::kRunId)->isEnabled()) << "RUN is disabled while a program runs";
        Click(d.Button(shell::kNextId));
    });
    Click(d.Button(shell::kRunId));  // returns once the run command has
    EXPECT_FALSE(d.Running());
    EXPECT_EQ(d.CurrentSlide(), 0) << "the slide changes only after the run has stopped";
    ASSERT_TRUE(ProcessUntil([&] { return starts.size() == 2 && !d.Running(); }));

    EXPECT_TRUE(notices.empty()) << "the first program was stopped before its error";
    EXPECT_EQ(starts[1].slide, 1);
    EXPECT_EQ(starts[1].title, "Turtle Graphics");
    EXPECT_EQ(starts[1].paintedTitle, "Turtle Graphics") << "the new text is painted before the program runs";
    EXPECT_EQ(starts[1].program, "fd 10\r\n");
    EXPECT_TRUE(d.Button(shell::kRunId)->isEnabled());
    EXPECT_TRUE(d.Button(shell::kPrevId)->isEnabled());
}

TEST_F(DialogTest, ExitAndClosingDuringARunStopTheRunFirst) {
    for (const bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "close" : "EXIT");
        notices.clear();
        DemoDialog& d = Open({{1, kStoppableProgram}});
        bool finished = false;
        bool runningWhenFinished = true;
        QObject::connect(&d, &DemoDialog::finished, [&] {
            finished = true;
            runningWhenFinished = d.Running();
        });
        After(50, [&d, byClosing] {
            if (byClosing) d.close();
            else Click(d.Button(shell::kExitId));
        });
        Click(d.Button(shell::kRunId));
        EXPECT_FALSE(d.Destroyed()) << "nothing is destroyed inside the run";
        ASSERT_TRUE(ProcessUntil([&] { return finished; }));
        EXPECT_FALSE(runningWhenFinished);
        EXPECT_TRUE(d.Destroyed());
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.Engine(), nullptr);
        EXPECT_TRUE(notices.empty()) << "the program was stopped, not left to fail";
    }
}

TEST_F(DialogTest, F1DuringARunOpensTheAboutBoxAndTheProgramContinuesAfterIt) {
    DemoDialog& d = Open({{1, "repeat 20 [fd 1 waitmsecs 10]\r\nsetbg :red cs\r\n"}});
    bool boxSeen = false;
    After(40, [&] {
        QTest::keyClick(&d, Qt::Key_F1);  // returns when the box has closed
    });
    After(120, [&] {
        QWidget* box = VisibleAboutBox();
        boxSeen = box != nullptr;
        EXPECT_TRUE(d.Running()) << "the program is suspended, not ended";
        if (box != nullptr) QTest::keyClick(box, Qt::Key_Space);
    });
    Click(d.Button(shell::kRunId));
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(VisibleAboutBox(), nullptr);
    EXPECT_TRUE(notices.empty());
    const QImage pane = d.TurtleWindow()->grab().toImage();
    EXPECT_EQ(QColor(pane.pixel(pane.width() / 2, pane.height() / 2)), QColor(Qt::red))
        << "the program ran to its end after the box closed";
}

TEST_F(DialogTest, TheContextMenuOffersTheAboutBox) {
    DemoDialog& d = Open();
    QString itemText;
    bool boxSeen = false;
    After(30, [&] {
        QMenu* menu = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m != nullptr && m->isVisible()) menu = m;
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->actions().isEmpty());
        QAction* item = menu->actions().first();
        itemText = item->text();
        After(30, [&] {
            QWidget* box = VisibleAboutBox();
            boxSeen = box != nullptr;
            if (box != nullptr) QTest::mouseClick(box, Qt::LeftButton);
        });
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // A right click in the graphics pane: the turtle window leaves it to the dialog.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                            d.TurtleWindow()->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(d.TurtleWindow(), &event);
    ProcessUntil([&] { return boxSeen && VisibleAboutBox() == nullptr; }, 3000);
    EXPECT_EQ(itemText, QStringLiteral("About Logo Demo..."));
    EXPECT_TRUE(boxSeen);
}

// An error box dispatches events while the run command is still inside the engine. A command
// that arrives then must wait for the run to return, and be carried out once: handing it
// straight back to the queue would bring it back to the dialog on every pass of the box's loop.
TEST_F(DialogTest, ACommandDuringAnErrorBoxIsCarriedOutOnceAfterTheRun) {
    DemoDialog& d = Open({{1, "fd 10\r\nxyzzy\r\n"}, {2, "fd 10\r\n"}});
    static DemoDialog* dialog = nullptr;
    static int commandsDuringBox = 0;
    static int boxes = 0;
    dialog = &d;
    commandsDuringBox = 0;
    boxes = 0;
    int commandEvents = 0;
    struct Counter : QObject {
        int* count;
        explicit Counter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() >= QEvent::User && e->type() <= QEvent::MaxUser) ++*count;
            return false;
        }
    } counter(&commandEvents);
    d.installEventFilter(&counter);
    EngineSetNoticeReceiver(
        d.Engine(),
        [](void* context, const char* text) {
            ++boxes;
            DialogTest::notices.emplace_back(text);
            // What a modal box does while it is up: NEXT is pressed, and events keep flowing.
            int* seen = static_cast<int*>(context);
            const int before = *seen;
            Click(dialog->Button(shell::kNextId));
            for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
            commandsDuringBox = *seen - before;
        },
        &commandEvents);
    Click(d.Button(shell::kRunId));
    ASSERT_TRUE(ProcessUntil([&] { return d.CurrentSlide() == 1 && !d.Running(); }));
    ProcessUntil([] { return false; }, 50);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(commandsDuringBox, 0) << "nothing is re-posted while the run is still inside the engine";
    EXPECT_EQ(commandEvents, 1) << "NEXT is posted once, after the run returned";
    d.removeEventFilter(&counter);
}

struct ClearEdgesCase {
    int slide;          // 1-based
    QColor background;  // the sky or the paper the picture is drawn on
    int bottomRows;     // rows at the bottom left out of the check: grass may run from edge to edge
};

// Slide 1's swirl of stars and slide 7's trees are whole pictures: nothing of them is cut off by
// the window's edge.
TEST_F(DialogTest, TheStarsAndTheTreesKeepClearOfTheWindowsEdges) {
    const ClearEdgesCase cases[] = {{1, QColor(0, 0, 48), 0}, {7, QColor(Qt::white), 20}};
    DemoDialog& d = Open();
    for (const ClearEdgesCase& c : cases) {
        SCOPED_TRACE(c.slide);
        d.PresentSlide(c.slide - 1);
        const QImage picture = d.TurtleWindow()->grab().toImage();
        const int w = picture.width();
        const int h = picture.height() - c.bottomRows;
        int touching = 0;
        for (int x = 0; x < w; ++x)
            touching += int(QColor(picture.pixel(x, 0)) != c.background) +
                        int(c.bottomRows == 0 && QColor(picture.pixel(x, h - 1)) != c.background);
        for (int y = 0; y < h; ++y)
            touching +=
                int(QColor(picture.pixel(0, y)) != c.background) + int(QColor(picture.pixel(w - 1, y)) != c.background);
        EXPECT_EQ(touching, 0) << "pixels of the drawing on the window's outermost rows and columns";
    }
    EXPECT_TRUE(notices.empty());
}

TEST_F(DialogTest, EverySlideRunsToItsEndWithoutANoticeAndLeavesAPicture) {
    DemoDialog& d = Open();
    for (int i = 0; i < d.SlideCount(); ++i) {
        SCOPED_TRACE(i + 1);
        d.PresentSlide(i);
        EXPECT_EQ(d.CurrentSlide(), i);
        EXPECT_TRUE(notices.empty()) << (notices.empty() ? "" : notices.front());
        notices.clear();
        EXPECT_GT(PixelsOffBackground(d.TurtleWindow()->grab().toImage()), 2000) << "the program drew its picture";
    }
}
