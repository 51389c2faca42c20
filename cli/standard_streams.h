#pragma once
// The three standard descriptors, made safe before anything else uses them.

// Opens /dev/null onto each of descriptors 0, 1 and 2 that is closed, so that no descriptor the
// runner opens later (the stop signals' pipe, a program file) is taken for standard input or
// output: a closed input then reads as an empty one and closed outputs take text and drop it.
// Call first thing; false when /dev/null cannot be opened.
bool OpenNullOntoClosedStandardDescriptors();

// Standard output, unless it or standard input is a terminal, through a stream whose writes wait for room without
// blocking the stop: a write to a pipe or a file that nobody drains gives way to a stop signal and
// to the stop timer (WaitUntilReady), and what could not be written is lost with an error on the
// stream. Call before anything is written to stdout.
bool GuardStandardOutput();
