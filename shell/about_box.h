#pragma once
// The box that serves as the splash at start-up and as the about box: the application icon at
// twice its size, framed with a drop shadow, beside a word-wrapped text from the string table.
// While it is up it holds the mouse and keyboard and runs its own wait loop; it closes at the
// first click or key press, after its time limit, or when the application is told to quit.
#include <QString>
#include <QWidget>

#include "platform/geometry.h"
#include "shell/shell_fonts.h"

namespace shell {

// The box's geometry, all in the client area (inside the dialog frame), boxes as GDI rectangles.
struct AboutBoxLayout {
    int lineHeight = 0;       // the font's character height plus external leading: both margins
    platform::Rect iconRect;  // where the icon is drawn at twice its size
    platform::Rect textRect;  // where the text is drawn, word-wrapped
    int windowWidth = 0;      // the whole box, frame included
    int windowHeight = 0;
};

// The icon's normal size and the thickness of the box's frame, as the original desktop had them.
constexpr int kIconSize = 32;
constexpr int kDialogFrame = 3;
// The text column is this many average character widths wide.
constexpr int kTextColumnChars = 40;

AboutBoxLayout ComputeAboutBoxLayout(const ShellFont& font, const QString& text);

// How a wait ended.
enum class AboutBoxEnd { Clicked, KeyPressed, TimedOut, Quit };

// The texts: the splash shows strings 90 and 91, the about box 90 to 93, joined with nothing between.
QString SplashText();
QString AboutText();

class AboutBox : public QWidget {
    Q_OBJECT
public:
    // A box showing text, laid out and centred over parent (which may be null).
    AboutBox(const QString& text, QWidget* parent);
    ~AboutBox() override;

    // Shows the box and waits until it closes. Clicks and keys are ignored until minimumMs have
    // passed; after maximumMs it closes by itself. A maximum of -1 means 60000; both are limited
    // to 60000, and a maximum of 0 closes the box at once.
    AboutBoxEnd Wait(int minimumMs, int maximumMs);

    const AboutBoxLayout& Layout() const { return layout_; }
    const QString& Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString text_;
    ShellFont font_;
    QImage icon_;
    AboutBoxLayout layout_;
    bool closing_ = false;
    bool quitSeen_ = false;
    AboutBoxEnd end_ = AboutBoxEnd::TimedOut;
};

// The splash: strings 90 and 91, up to 6 seconds. The about box: strings 90 to 93, up to a minute.
AboutBoxEnd ShowSplash(QWidget* parent);
AboutBoxEnd ShowAboutBox(QWidget* parent);

// The name the box's window carries, so tests and tools can find it among the top-level widgets.
inline constexpr const char* kAboutBoxObjectName = "QuorvanAboutBox";

}  // namespace shell
