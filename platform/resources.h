#pragma once
// The compiled-in resources (resources/resources.qrc). Names are paths inside the resource tree,
// with or without the leading ":/" (e.g. "bitmaps/turtle.bmp").
#include <memory>
#include <string>

namespace platform {

class BackingSurface;

bool ResourceExists(const char* name);
// The bytes of a resource; false when there is none of that name.
bool ResourceBytes(const char* name, std::string& out);
// An image resource (BMP, PNG, ...) as a surface of the image's size; null when missing or unreadable.
std::unique_ptr<BackingSurface> LoadResourceImage(const char* name);

}  // namespace platform
