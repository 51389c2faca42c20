#pragma once
// The printer: bounded renderings of values, and text out to the console or the write file.
#include <cstddef>

#include "engine/core/interp.h"

enum class PrintForm : uint8_t { Show, Print };  // Show keeps a list's outer brackets, Print leaves them away

// Renders value into buffer (size bytes, NUL included), cut silently at size - 1 characters.
void FormatValue(Interp& I, NodeRef value, char* buffer, size_t size, PrintForm form);
// printf-style text to the output sink chosen by the write mode.
void EmitText(Interp& I, const char* format, ...) __attribute__((format(printf, 2, 3)));
void EmitRaw(Interp& I, const char* text, size_t length);
// The write file lost text: message 33, or a silent stop when the write gave way to a stop.
[[noreturn]] void ReportWriteFileFailure(Interp& I);
void ShowValue(Interp& I, NodeRef value);   // SHOW form into the print buffer, then emitted
void PrintValue(Interp& I, NodeRef value);  // PRINT form into the print buffer, then emitted
void DescribeValue(Interp& I, NodeRef value);
