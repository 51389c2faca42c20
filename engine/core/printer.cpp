// The printer: renders values into fixed buffers, cut silently at the buffer's size,
// and sends text to the console or the write file according to the write mode.
#include "engine/core/printer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/nodes.h"
#include "engine/core/notices.h"

namespace {

// Into the write file a rendering is not cut at the print buffer: the buffer is emitted whenever
// it fills and the rendering goes on. A list that holds itself, or one that shares its parts so
// often that its text would outgrow the disk, still ends somewhere: at kLongestFileRendering
// characters, more than any structure the node store can hold without sharing renders to, or at
// a nesting deeper than the store has nodes, which only a list inside itself reaches.
constexpr size_t kLongestFileRendering = size_t(1) << 20;
constexpr int kDeepestNesting = kUsableNodes;

// One rendering: characters go to out until limit; then the rendering stops at once, or, while
// streaming, out is emitted and emptied and the rendering goes on up to kLongestFileRendering.
struct Rendering {
    Interp& I;
    char* out;
    size_t limit;  // buffer size minus one
    size_t written = 0;
    bool streaming = false;
    size_t emitted = 0;  // characters already emitted while streaming
    int depth = 0;       // lists open
    bool cut = false;    // nested deeper than kDeepestNesting
    bool full() const {
        return cut || (written >= limit && (!streaming || emitted + written >= kLongestFileRendering));
    }
};

void Put(Rendering& r, const char* piece) {
    while (*piece) {
        if (r.written >= r.limit) {
            if (r.full()) return;
            EmitRaw(r.I, r.out, r.written);
            r.emitted += r.written;
            r.written = 0;
        }
        r.out[r.written++] = *piece++;
    }
}

void PutFormatted(Rendering& r, const char* format, ...) __attribute__((format(printf, 2, 3)));
void PutFormatted(Rendering& r, const char* format, ...) {
    char* scratch = r.I.printer.scratch;
    va_list args;
    va_start(args, format);
    std::vsnprintf(scratch, sizeof r.I.printer.scratch, format, args);
    va_end(args);
    Put(r, scratch);
}

void Render(Rendering& r, NodeRef v, bool outerBrackets);

void RenderList(Rendering& r, NodeRef list, bool brackets) {
    const Interp& I = r.I;
    if (r.depth == kDeepestNesting) {
        r.cut = true;
        return;
    }
    ++r.depth;
    if (brackets) Put(r, "[");
    Render(r, First(I, list), true);
    NodeRef rest = Rest(I, list);
    while (rest != kEmptyList && !r.full()) {
        if (TypeOf(I, rest) != NodeType::List) {
            Put(r, " . ");
            Render(r, rest, true);
            break;
        }
        Put(r, " ");
        Render(r, First(I, rest), true);
        rest = Rest(I, rest);
    }
    if (brackets) Put(r, "]");
    --r.depth;
}

void Render(Rendering& r, NodeRef v, bool outerBrackets) {
    if (r.full()) return;
    const Interp& I = r.I;
    switch (TypeOf(I, v)) {
        case NodeType::List:
            if (v == kEmptyList) {
                if (outerBrackets) Put(r, "[]");
            } else {
                RenderList(r, v, outerBrackets);
            }
            return;
        case NodeType::Word: Put(r, WordName(I, v)); return;
        case NodeType::Function: PutFormatted(r, "#<Function %s>", WordName(I, FunctionName(I, v))); return;
        case NodeType::Integer: PutFormatted(r, "%d", IntegerValue(I, v)); return;
        case NodeType::FloatNum: PutFormatted(r, "%g", double(FloatValue(I, v))); return;
        case NodeType::Line: PutFormatted(r, "#<Line %ld>", long(LineValue(I, v))); return;
        case NodeType::Turtle: PutFormatted(r, "#<Turtle %d>", TurtleSlotNumber(I, v)); return;
        case NodeType::Array: PutFormatted(r, "#<Array: size = %ld>", long(ArraySize(I, v))); return;
        default: PutFormatted(r, "#<Object %d>", int(v)); return;
    }
}

// The form of v through the print buffer to the output sink: cut at the buffer on the console,
// whole into the write file.
void EmitForm(Interp& I, NodeRef v, PrintForm form) {
    Rendering r{I, I.printer.printBuffer, kPrintBufferSize - 1};
    r.streaming = I.printer.writeMode == 2;
    Render(r, v, form == PrintForm::Show);
    EmitRaw(I, r.out, r.written);
}

void EmitShowForm(Interp& I, NodeRef v) { EmitForm(I, v, PrintForm::Show); }

const char* FunctionKind(const Interp& I, NodeRef f) {
    const FunctionRecord& rec = FunctionOfNode(I, f);
    if (rec.primitiveIndex == 0) return "non-primitive";
    return rec.precedence != 0 ? "infix primitive" : "primitive";
}

}  // namespace

void FormatValue(Interp& I, NodeRef value, char* buffer, size_t size, PrintForm form) {
    if (size == 0) return;
    Rendering r{I, buffer, size - 1};
    Render(r, value, form == PrintForm::Show);
    buffer[r.written] = '\0';
}

void EmitRaw(Interp& I, const char* text, size_t length) {
    PrinterState& p = I.printer;
    if (p.writeMode == 0) {
        if (I.host.services.writeConsole) I.host.services.writeConsole(I, text, length);
    } else if (p.writeMode == 2 && p.writeFile) {
        for (size_t i = 0; i < length; ++i) {
            if (text[i] == '\n' && std::fputc('\r', p.writeFile) == EOF) ReportWriteFileFailure(I);
            if (std::fputc(static_cast<unsigned char>(text[i]), p.writeFile) == EOF) ReportWriteFileFailure(I);
        }
    }
}

void ReportWriteFileFailure(Interp& I) {
    if (I.host.stopRequest) Unwind();  // the write gave way to the stop: no failure to report
    RaiseMessage(I, Message::CannotWriteFile);
}

void EmitText(Interp& I, const char* format, ...) {
    char* scratch = I.printer.scratch;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(scratch, sizeof I.printer.scratch, format, args);
    va_end(args);
    if (n < 0) return;
    if (size_t(n) >= sizeof I.printer.scratch) n = int(sizeof I.printer.scratch - 1);
    EmitRaw(I, scratch, size_t(n));
}

void ShowValue(Interp& I, NodeRef value) { EmitShowForm(I, value); }

void PrintValue(Interp& I, NodeRef value) { EmitForm(I, value, PrintForm::Print); }

void DescribeValue(Interp& I, NodeRef v) {
    EmitShowForm(I, v);
    EmitText(I, " - is a ");
    switch (TypeOf(I, v)) {
        case NodeType::List: EmitText(I, "list\n"); break;
        case NodeType::Word:
            EmitText(I, "word\n");
            EmitText(I, "  name  = %s\n", WordName(I, v));
            EmitText(I, "  value = ");
            EmitShowForm(I, WordValue(I, v));
            EmitText(I, "\n");
            EmitText(I, "  plist = ");
            EmitShowForm(I, WordPlist(I, v));
            EmitText(I, "\n");
            break;
        case NodeType::Function:
            EmitText(I, "function\n");
            EmitText(I, "  type     = %s\n", FunctionKind(I, v));
            EmitText(I, "  name     = %s\n", WordName(I, FunctionName(I, v)));
            EmitText(I, "  # inputs = %d\n", FunctionOfNode(I, v).inputs);
            EmitText(I, "  text     = ");
            EmitShowForm(I, FunctionText(I, v));
            EmitText(I, "\n");
            break;
        case NodeType::Integer:
            EmitText(I, "number (integer)\n");
            EmitText(I, "  value = %d\n", IntegerValue(I, v));
            break;
        case NodeType::FloatNum:
            EmitText(I, "number (floatnum)\n");
            EmitText(I, "  value = %g\n", double(FloatValue(I, v)));
            break;
        case NodeType::Turtle:
            EmitText(I, "turtle\n");
            EmitText(I, "  number = %d\n", TurtleSlotNumber(I, v));
            break;
        case NodeType::Array:
            EmitText(I, "array\n");
            EmitText(I, "  dimensions = ");
            EmitShowForm(I, ArrayDimensions(I, v));
            EmitText(I, "\n");
            break;
        default: EmitText(I, "?\n"); break;
    }
    EmitText(I, "\n");
}
