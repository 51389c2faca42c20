#pragma once
// Runs every slide of the demo, off screen and to its end, and saves a picture of the whole
// dialog after each one.
#include <QString>
#include <QStringList>

namespace shell {

// Writes folder/slideNN.png (NN = 01 to 14) and returns the paths written; an empty list when the
// folder cannot be made or a picture cannot be written. No splash is shown.
QStringList RenderSlides(const QString& folder);

}  // namespace shell
