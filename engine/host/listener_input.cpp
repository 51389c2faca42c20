// The listener's questions about its input and the names it completes, answered by the engine's
// own reader and symbol table.
#include <algorithm>
#include <string>

#include "engine/core/nodes.h"
#include "engine/core/reader.h"
#include "engine/core/words.h"
#include "engine/host/engine.h"
#include "engine/host/listener.h"

namespace {

void KeepNoticeQuiet(Interp&, const char*) {}

// For the length of one probe: notices are dropped and the line counter is left as it was, so
// reading the text changes nothing a program or the next run can see.
class QuietRead {
public:
    explicit QuietRead(Interp& I) : I_(I), savedNotice_(I.host.services.showNotice), savedLine_(I.host.lineCounter) {
        I.host.services.showNotice = KeepNoticeQuiet;
    }
    ~QuietRead() {
        I_.host.services.showNotice = savedNotice_;
        I_.host.lineCounter = savedLine_;
        // What the read built is garbage; a read that filled the store must not leave it full.
        if (I_.nodes.collectionRequest) CollectGarbage(I_);
    }
    QuietRead(const QuietRead&) = delete;
    QuietRead& operator=(const QuietRead&) = delete;

private:
    Interp& I_;
    void (*savedNotice_)(Interp&, const char*);
    int32_t savedLine_;
};

// The ( words at top level not yet closed by a ) word. The word after a quote or a colon is data,
// and a definition's three elements after TO are its name, inputs and body. A ) too many makes
// the count negative: the run will report it.
int OpenParentheses(const Interp& I, NodeRef list) {
    const ConstantWords& k = I.words.k;
    int open = 0;
    for (NodeRef cell = list; cell != kEmptyList; cell = Rest(I, cell)) {
        const NodeRef element = First(I, cell);
        if (element == k.quote || element == k.colon) {
            if (Rest(I, cell) != kEmptyList) cell = Rest(I, cell);
        } else if (element == k.to) {
            for (int i = 0; i < 3 && Rest(I, cell) != kEmptyList; ++i) cell = Rest(I, cell);
        } else if (element == k.openParen) {
            ++open;
        } else if (element == k.closeParen) {
            if (--open < 0) return open;
        }
    }
    return open;
}

}  // namespace

bool EngineInputIsUnfinished(EngineHandle engine, const char* text, size_t n) {
    return EngineInputState(engine, text, n) != InputState::Complete;
}

InputState EngineInputState(EngineHandle engine, const char* text, size_t n) {
    bool readToTheEnd = true;
    return EngineInputState(engine, text, n, &readToTheEnd);
}

InputState EngineInputState(EngineHandle engine, const char* text, size_t n, bool* readToTheEnd) {
    *readToTheEnd = true;
    if (!engine || !engine->ready || engine->interp.host.busy) return InputState::Complete;
    Interp& I = engine->interp;
    const std::string copy(text, n);  // the reader wants a NUL at the end of its text
    QuietRead quiet(I);
    const ReadResult read = ReadProgram(I, copy.c_str(), copy.c_str() + copy.size());
    if (!read.ok) {
        if (read.readError == kReadErrorMissingEnd) return InputState::OpenDefinition;
        if (read.readError == kReadErrorMissingClose) return InputState::OpenBracket;
        *readToTheEnd = read.readError.has_value();
        return InputState::Complete;
    }
    return OpenParentheses(I, read.list) > 0 ? InputState::OpenParenthesis : InputState::Complete;
}

const char* ContinuationJoint(InputState state) { return state == InputState::OpenParenthesis ? " " : "\n"; }

std::vector<CompletionName> EngineFunctionNames(EngineHandle engine) {
    std::vector<CompletionName> names;
    if (!engine || !engine->ready) return names;
    const Interp& I = engine->interp;
    for (const SymbolCell* head : I.words.buckets) {
        for (const SymbolCell* c = head; c; c = c->next) {
            const NodeRef value = WordValue(I, c->word);
            if (TypeOf(I, value) != NodeType::Function) continue;
            names.push_back({WordName(I, c->word), IsPermanent(I, c->word) && IsPrimitive(I, value)});
        }
    }
    // The reader's own words are typed and looked up like primitives.
    for (const char* word : {"TO", "END"}) names.push_back({word, true});
    std::sort(names.begin(), names.end(),
              [](const CompletionName& a, const CompletionName& b) { return a.name < b.name; });
    return names;
}
