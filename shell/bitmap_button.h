#pragma once
// A push button drawn entirely from four face images: up, pressed ("down"), focused and disabled.
// The faces are the compiled-in resources "faces/<caption>u.png", "...d.png", "...f.png" and
// "...x.png" (caption in lower case); loading them makes the button exactly the size of its faces.
#include <QAbstractButton>
#include <QPixmap>

namespace shell {

class BitmapButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit BitmapButton(QWidget* parent = nullptr);

    // Loads the four faces for a caption such as "RUN" and resizes the button to them.
    // False (and the button unchanged) when any face is missing.
    bool LoadFaces(const QString& caption);

    enum class Face { Up, Down, Focused, Disabled };
    // The face the button shows in its present state.
    Face CurrentFace() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap faces_[4];  // indexed by Face; all the same size once loaded
};

}  // namespace shell
