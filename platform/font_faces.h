#pragma once
// The faces font descriptions resolve to: private to platform/, shared by its layers' fonts.
namespace platform::detail {

constexpr const char* kDefaultFace = "Liberation Sans";  // for an empty face name

// The installed face metric-compatible with `face` ("Liberation Sans" for "Arial", the letter
// case of `face` ignored), kDefaultFace for an empty name, null for a face with no such stand-in.
const char* MetricCompatibleFace(const char* face);

}  // namespace platform::detail
