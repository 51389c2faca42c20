#include "shell/render_slides.h"

#include <QDir>
#include <QPixmap>

#include "shell/demo_dialog.h"

namespace shell {

QStringList RenderSlides(const QString& folder) {
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) return {};
    DemoDialogOptions options;
    options.splashOnFirstPaint = false;
    options.runOnFirstPaint = false;
    DemoDialog dialog(options);
    dialog.show();
    QStringList written;
    for (int i = 0; i < dialog.SlideCount(); ++i) {
        dialog.PresentSlide(i);  // returns when the slide's program has finished
        const QString path = dir.absoluteFilePath(QStringLiteral("slide%1.png").arg(i + 1, 2, 10, QLatin1Char('0')));
        if (!dialog.grab().save(path, "PNG")) return {};
        written << path;
    }
    return written;
}

}  // namespace shell
