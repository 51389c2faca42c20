#pragma once
// The demo's compiled-in resources as Qt values: images (button faces, the icon) and slide texts.
#include <QImage>
#include <string>

namespace shell {

// The image resource of that name ("faces/runu.png"); a null image when there is none.
QImage LoadResourceImage(const std::string& name);

// The bytes of the resource of that name, or an empty string when there is none.
std::string LoadResourceBytes(const std::string& name);

// The application icon, "icons/logoicon.png" (32 x 32, transparent outside the picture).
QImage LoadLogoIcon();

}  // namespace shell
