#pragma once
// Loading a slide's TEXT and DEMO resources into the dialog's fixed buffers, and splitting a text
// into its title line and body. Plain C++: no engine and no Qt, so the rules can be tested alone.
//
// Both resources are plain text with CR LF line ends that end at their first "@" (the "@" and
// everything after it are not part of the text) or at their end, whichever comes first.
#include <cstddef>
#include <string>

namespace shell {

// The slide buffers' capacities, terminating zero included.
constexpr size_t kTextBufferSize = 1000;
constexpr size_t kDemoBufferSize = 5000;

// Copies src[0 .. srcLength) into dst up to (not including) the first '@', the first zero byte or
// the end, and always zero-terminates dst. At most capacity - 1 bytes are copied; a cut never
// splits a UTF-8 character (a lead byte whose continuation bytes do not all fit is left out with
// them). Returns the number of bytes copied. capacity must be at least 1.
size_t CopySlideResource(const char* src, size_t srcLength, char* dst, size_t capacity);

// A slide text split in place: both point into the buffer that was split.
struct SlideText {
    const char* title = nullptr;
    const char* body = nullptr;
};

// Splits the zero-terminated text in buffer at its first line feed: the line feed becomes a zero,
// and so does a carriage return just before it; the body starts after the line feed. Without a
// line feed the whole text is the title and the body is empty (it points at the terminating zero).
SlideText SplitSlideText(char* buffer);

// The resource names of slide n (1 to 14) in the compiled-in resources: "slides/textNN.txt" and
// "slides/demoNN.lgo", NN with two digits.
std::string SlideTextResourceName(int n);
std::string SlideDemoResourceName(int n);

}  // namespace shell
