// The splash and about box: their texts, their layout rules and how a wait ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "resources/string_table.h"
#include "shell/about_box.h"

namespace shell {
namespace {

QWidget* VisibleBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(kAboutBoxObjectName) && w->isVisible()) return w;
    return nullptr;
}

TEST(AboutBoxText, TheSplashShowsStrings90And91AndTheAboutBox90To93) {
    const QString s90 = QString::fromUtf8(LoadStringResource(90));
    EXPECT_TRUE(s90.startsWith(QStringLiteral("Quorvan Logo Demo\n")));
    EXPECT_TRUE(s90.endsWith(QStringLiteral("\n\n")));
    const QString s92 = QString::fromUtf8(LoadStringResource(92));
    EXPECT_TRUE(s92.startsWith(QStringLiteral("\n\n")) && s92.endsWith(QStringLiteral("\n\n")))
        << "framed by blank lines";
    EXPECT_EQ(SplashText(), s90 + QString::fromUtf8(LoadStringResource(91)));
    EXPECT_EQ(AboutText(), SplashText() + s92 + QString::fromUtf8(LoadStringResource(93)));
    EXPECT_NE(LoadStringResource(94), nullptr) << "kept in the table, unused";
}

TEST(AboutBoxLayout, MarginsAreTheLineHeightAndTheBoxGrowsWithItsText) {
    const ShellFont font = MakeShellFont("Arial", 10, 400, 96);
    const int h = font.LineHeight();
    ASSERT_GT(h, 0);
    const AboutBoxLayout small = ComputeAboutBoxLayout(font, QStringLiteral("Hi"));
    const AboutBoxLayout large = ComputeAboutBoxLayout(font, AboutText());

    EXPECT_EQ(small.lineHeight, h);
    EXPECT_EQ(small.iconRect, (platform::Rect{h, h, h + 64, h + 64})) << "the icon at twice its size";
    EXPECT_EQ(small.textRect.left, 64 + 2 * h + 3);
    EXPECT_EQ(small.textRect.top, h);
    for (const AboutBoxLayout* l : {&small, &large}) {
        EXPECT_EQ(l->textRect.Width(), 40 * font.metrics.averageCharWidth) << "always 40 average characters wide";
        EXPECT_EQ(l->windowWidth, 3 * h + 64 + l->textRect.Width() + 2 * kDialogFrame + 3);
    }
    EXPECT_EQ(small.windowHeight, 2 * kDialogFrame + 2 * h + 64) << "a short text: the icon sets the height";
    EXPECT_GT(large.textRect.Height(), 64);
    EXPECT_EQ(large.windowHeight, 2 * kDialogFrame + 2 * h + large.textRect.Height()) << "a long text makes it taller";
    EXPECT_EQ(large.windowWidth, small.windowWidth);
}

// Runs action on the box shortly after it shows.
void OnceTheBoxIsUp(const std::function<void(QWidget*)>& action) {
    QTimer::singleShot(30, [action] {
        QWidget* box = VisibleBox();
        ASSERT_NE(box, nullptr);
        action(box);
    });
}

TEST(AboutBoxWait, TheSplashClosesOnAClickAndOnAKey) {
    OnceTheBoxIsUp([](QWidget* box) { QTest::mouseClick(box, Qt::LeftButton); });
    EXPECT_EQ(ShowSplash(nullptr), AboutBoxEnd::Clicked);
    EXPECT_EQ(VisibleBox(), nullptr);
    OnceTheBoxIsUp([](QWidget* box) { QTest::keyClick(box, Qt::Key_Space); });
    EXPECT_EQ(ShowSplash(nullptr), AboutBoxEnd::KeyPressed);
    OnceTheBoxIsUp([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(ShowAboutBox(nullptr), AboutBoxEnd::KeyPressed);
}

TEST(AboutBoxWait, TheTimeLimitAndTheMinimum) {
    AboutBox box(SplashText(), nullptr);
    EXPECT_EQ(box.Wait(0, 0), AboutBoxEnd::TimedOut) << "a maximum of 0 closes at once";
    EXPECT_EQ(box.Wait(0, 30), AboutBoxEnd::TimedOut);
    // A click during the minimum is ignored: the box then stays until its maximum.
    OnceTheBoxIsUp([](QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); });
    EXPECT_EQ(box.Wait(1000, 1200), AboutBoxEnd::TimedOut);
}

TEST(AboutBoxWait, TheQuitMessageEndsTheWait) {
    // The box only notices the quit and lets it pass; here it stops at this filter, installed
    // before the box's own, so the test program's later event loops still run.
    struct SwallowQuit : QObject {
        bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Quit; }
    } swallow;
    qApp->installEventFilter(&swallow);
    QTimer::singleShot(30, [] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); });
    EXPECT_EQ(ShowAboutBox(nullptr), AboutBoxEnd::Quit);
    qApp->removeEventFilter(&swallow);
}

}  // namespace
}  // namespace shell
