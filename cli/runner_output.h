#pragma once
// What the runner writes: console text on standard output, values on lines of their own, and
// notices as "Logo: TEXT" lines on standard error.
#include <cstddef>

void WriteConsoleText(const char* text, size_t n);
// Starts a new line first when console text left the last one open.
void WriteResultLine(const char* text);
// Standard output is flushed first, so a terminal shows both streams in the order written.
void WriteNoticeLine(const char* text);
int NoticesShown();
void FlushOutput();
// Why standard output lost text (a full disk, a closed pipe's error), or null when everything
// written reached it; flushes it first.
const char* StandardOutputFailure();
