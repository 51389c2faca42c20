#pragma once
// What the runner writes: console text on standard output, values on lines of their own, and
// notices as "Logo: TEXT" lines on standard error.
#include <cstddef>

void WriteConsoleText(const char* text, size_t n);
// Starts a new line first when console text left the last one open.
void WriteResultLine(const char* text);
// Standard output is flushed first, so a terminal shows both streams in the order written. The
// place goes before the text: "square.lgo:3: ", or "Logo: " for a notice placed nowhere. Control
// characters in either are shown escaped: a notice is one line.
void WriteNoticeLine(const char* text, const char* place = "Logo: ");
// A line under a notice (a call that led to it, a hint), not counted as a notice; escaped the same.
void WriteNoticeNote(const char* text);
int NoticesShown();
// Ends the last line of console text when it was left open (TYPE), so that what follows starts a line.
void EndOpenLine();
void FlushOutput();
// Whether standard output has lost text so far (its reader went away, a full disk): what the
// runs print from then on would be lost too.
bool StandardOutputLost();
// Why standard output lost text (a full disk, a closed pipe's error), or null when everything
// written reached it; flushes it first.
const char* StandardOutputFailure();
