// Error reports: build the message from the string table, show it under "Logo", unwind.
#include "engine/core/errors.h"

#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"
#include "engine/core/printer.h"

namespace {

constexpr size_t kQuotedValueSize = 20;  // a value named in a message shows at most 19 characters

// Substitutes the inserts for the %s markers of a message text, in order.
void FormatMessage(char* out, size_t size, const char* text, const char* const* inserts, int count) {
    size_t n = 0;
    int used = 0;
    for (const char* p = text; *p && n + 1 < size; ++p) {
        if (p[0] == '%' && p[1] == 's' && used < count) {
            for (const char* q = inserts[used++]; *q && n + 1 < size; ++q) out[n++] = *q;
            ++p;
        } else {
            out[n++] = *p;
        }
    }
    out[n] = '\0';
}

[[noreturn]] void RaiseWith(Interp& I, Message id, const NodeRef* values, int count) {
    char quoted[2][kQuotedValueSize];
    const char* inserts[2];
    for (int i = 0; i < count; ++i) {
        FormatValue(I, values[i], quoted[i], kQuotedValueSize, PrintForm::Show);
        inserts[i] = quoted[i];
    }
    char text[kMessageBufferSize];
    FormatMessage(text, sizeof text, LoadMessage(id), inserts, count);
    ShowMessage(I, text);
    throw LogoUnwind{};
}

}  // namespace

void RaiseMessageWith(Interp& I, Message id, NodeRef value) { RaiseWith(I, id, &value, 1); }

void RaiseMessageWith2(Interp& I, Message id, NodeRef first, NodeRef second) {
    const NodeRef values[2] = {first, second};
    RaiseWith(I, id, values, 2);
}

NodeRef TopFrameName(const Interp& I) {
    if (I.eval.frameTop == 0) return I.words.k.toplevel;
    const NodeRef label = I.eval.frames[I.eval.frameTop].label;
    return TypeOf(I, label) == NodeType::Function ? FunctionName(I, label) : label;
}

void RaiseBadInput(Interp& I, NodeRef value) { RaiseMessageWith2(I, Message::BadInput, TopFrameName(I), value); }

void RaiseNotKnown(Interp& I, NodeRef token, NodeRef procedureName) {
    if (procedureName == I.words.k.toplevel) RaiseMessageWith(I, Message::NotKnown, token);
    RaiseMessageWith2(I, Message::NotKnownIn, token, procedureName);
}

void RaiseStackOverflow(Interp& I, NodeRef name) { RaiseMessageWith(I, Message::OutOfStackSpace, name); }

void RaiseNumberTooBig(Interp& I) { RaiseMessageWith(I, Message::NumberTooBigIn, TopFrameName(I)); }
