#include "tests/support/run_program.h"

#include <new>

#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"
#include "engine/core/printer.h"
#include "engine/core/reader.h"
#include "engine/core/words.h"
#include "engine/primitives/core_table.h"

namespace {

// Wide enough that tests see whole values; the host's own report cuts at 79 characters.
constexpr size_t kValueTextSize = 1024;

LogoSession& SessionOf(Interp& I) { return *static_cast<LogoSession*>(I.host.services.context); }

}  // namespace

std::string RunResult::Notices() const {
    std::string joined;
    for (const std::string& n : notices) {
        if (!joined.empty()) joined += '\n';
        joined += n;
    }
    return joined;
}

LogoSession::LogoSession(void (*extraTables)(Interp&)) : interp_(std::make_unique<Interp>()) {
    Interp& I = *interp_;
    if (!NodeStoreCreate(I)) throw std::bad_alloc();
    I.host.services.context = this;
    I.host.services.showNotice = [](Interp& in, const char* text) { SessionOf(in).notices.emplace_back(text); };
    I.host.services.writeConsole = [](Interp& in, const char* text, size_t n) {
        SessionOf(in).console.append(text, n);
    };
    BuildCoreTable(I);
    if (extraTables) extraTables(I);
    MarkPermanent(I);
}

LogoSession::~LogoSession() {
    SymbolTableDestroy(*interp_);
    NodeStoreDestroy(*interp_);
}

RunResult LogoSession::Run(const std::string& text) {
    Interp& I = *interp_;
    console.clear();
    notices.clear();
    RunResult result;
    I.host.lineCounter = 0;
    const ReadResult read = ReadProgram(I, text.data(), text.data() + text.size());
    if (read.ok) {
        const NodeRef value = StartEvaluation(I, read.list);
        if (value != kNoNode) {
            char buffer[kValueTextSize];
            FormatValue(I, value, buffer, sizeof buffer, PrintForm::Show);
            result.value = buffer;
        }
        CollectGarbage(I);
    }
    result.console = console;
    result.notices = notices;
    return result;
}

RunResult RunProgram(const std::string& text) {
    LogoSession session;
    return session.Run(text);
}
