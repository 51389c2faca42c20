// The bitmap buttons: four faces, the size of the faces, the face for each state.
#include <gtest/gtest.h>

#include <QImage>

#include "shell/bitmap_button.h"
#include "shell/shell_resources.h"

namespace shell {
namespace {

QImage Shown(BitmapButton& button) { return button.grab().toImage().convertToFormat(QImage::Format_RGB32); }

QImage Face(const char* name) {
    return LoadResourceImage(std::string("faces/") + name + ".png").convertToFormat(QImage::Format_RGB32);
}

TEST(BitmapButton, ItTakesTheSizeOfItsFacesAndShowsTheFaceOfItsState) {
    for (const char* caption : {"RUN", "PREV", "NEXT", "EXIT"}) {
        SCOPED_TRACE(caption);
        const std::string lower = QString::fromLatin1(caption).toLower().toStdString();
        BitmapButton button;
        ASSERT_TRUE(button.LoadFaces(QString::fromLatin1(caption)));
        EXPECT_EQ(button.size(), QSize(64, 48));
        const QImage up = Face((lower + "u").c_str()), down = Face((lower + "d").c_str()),
                     focused = Face((lower + "f").c_str()), disabled = Face((lower + "x").c_str());
        EXPECT_NE(up, down);
        EXPECT_NE(up, focused);
        EXPECT_NE(up, disabled);
        EXPECT_NE(down, disabled);

        EXPECT_EQ(button.CurrentFace(), BitmapButton::Face::Up);
        EXPECT_EQ(Shown(button), up);
        button.setDown(true);
        EXPECT_EQ(button.CurrentFace(), BitmapButton::Face::Down);
        EXPECT_EQ(Shown(button), down);
        button.setDown(false);
        button.setEnabled(false);
        EXPECT_EQ(button.CurrentFace(), BitmapButton::Face::Disabled);
        EXPECT_EQ(Shown(button), disabled);
    }
}

TEST(BitmapButton, MissingFacesLeaveTheButtonAsItWas) {
    BitmapButton button;
    button.resize(10, 10);
    EXPECT_FALSE(button.LoadFaces(QStringLiteral("NOSUCH")));
    EXPECT_EQ(button.size(), QSize(10, 10));
}

}  // namespace
}  // namespace shell
