// Writes the icon at one of the hicolor theme's sizes.
//
//   quorvan-scale-icon IN.png SIZE OUT.png
//
// The icon is 16-colour pixel art: to a whole multiple of its size every pixel becomes a square
// block, so it stays as crisp as it was drawn; to a smaller size it is smoothed.
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: quorvan-scale-icon IN.png SIZE OUT.png\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    const int size = std::atoi(argv[2]);
    if (icon.isNull() || size < 1) {
        std::fprintf(stderr, "quorvan-scale-icon: cannot read %s, or no size in '%s'\n", argv[1], argv[2]);
        return 1;
    }
    const bool blocks = size >= icon.width() && size % icon.width() == 0;
    const QImage scaled =
        icon.scaled(size, size, Qt::IgnoreAspectRatio, blocks ? Qt::FastTransformation : Qt::SmoothTransformation);
    if (!scaled.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "quorvan-scale-icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
