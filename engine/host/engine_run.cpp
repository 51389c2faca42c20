// Runs: read the input buffer, evaluate it, hand the value to the host, collect garbage.
// A pause ends a run with every stack as it was; resuming continues it from there.
#include <cstring>

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"
#include "engine/core/printer.h"
#include "engine/core/reader.h"
#include "engine/host/engine.h"
#include "engine/primitives/sound.h"

namespace {

constexpr size_t kReportSize = 80;  // the SHOW form reaches the host cut to 79 characters

void ReportValue(Engine& e, NodeRef value) {
    char text[kReportSize];
    FormatValue(e.interp, value, text, sizeof text, PrintForm::Show);
    if (e.hostCallback) e.hostCallback(text);
}

// The end of a run that was not ended by an error, a stop or a pause: its value goes to the host,
// then a collection. A run that ended early reports nothing but is collected all the same: its
// stacks keep what a resume needs, and the collector marks from them.
void FinishRun(Engine& e, NodeRef value) {
    if (value != kNoNode) e.valueWorthShowing = RunValueIsShown(e.interp, e.answerPlan, value);
    if (value != kNoNode) ReportValue(e, value);
    CollectGarbage(e.interp);
}

// The busy flag is set exactly while a run is in progress; unwinding past the run (a report raised
// outside the evaluator's loop) still clears it.
struct BusyScope {
    HostState& host;
    explicit BusyScope(HostState& h) : host(h) { host.busy = true; }
    ~BusyScope() { host.busy = false; }
};

// Whether an evaluation that returned `value` was ended by a pause, and so may be resumed.
bool EndedByPause(const Interp& I, NodeRef value) { return value == kNoNode && I.host.pauseRequest; }

void EvaluationEnded(Engine& e, NodeRef value) {
    e.runPaused = EndedByPause(e.interp, value);
    FinishRun(e, value);
}

}  // namespace

void RunInputBuffer(Engine& e, int32_t firstLine) {
    Interp& I = e.interp;
    e.runPaused = false;  // a new run discards a paused one
    BusyScope busy(I.host);
    I.host.lineCounter = firstLine;
    I.host.lineStops = 0;  // what a paused run asked of its lines is discarded with it
    e.programCells.clear();
    e.lastErrorPlace = {};
    I.reader.errorLine = -1;  // a notice while reading that is no read error is placed where reading stopped
    e.answerPlan = {};
    e.valueWorthShowing = true;
    I.sound.cutWait = CutWait{};           // what a paused run had left to wait is discarded with it
    e.inputBuffer[kInputCapacity] = '\0';  // a host that filled the whole buffer still ends at the NUL
    const char* text = e.inputBuffer;
    bool readFailed = false;
    try {
        const ReadResult read = ReadProgram(I, text, text + std::strlen(text));
        readFailed = !read.ok;  // the reader has shown its message; nothing is evaluated
        if (read.ok) {
            PlaceCells(I, read.list, firstLine, e.programCells);
            e.answerPlan = PlanRunAnswer(I, read.list);
            I.eval.lastLeave = {};
            if (e.answerPlan.value == RunAnswerPlan::Value::IfLeftWithOutput)
                I.eval.lastLeave.watchedFrame = e.answerPlan.procedureFrame;  // the value only it may give
            e.programLastLine = I.host.lineCounter;
            EvaluationEnded(e, StartEvaluation(I, read.list));
        }
    } catch (const LogoUnwind&) {
        // Reported where it was detected; the run is over.
    }
    // What a failed read built is garbage, and only the evaluator's loop answers the collector's
    // request. A read that used up the store (a text of 5000 empty lines) would otherwise leave it
    // full for good, and every later read would fail for want of nodes.
    if (readFailed && I.nodes.collectionRequest) CollectGarbage(I);
}

void ResumePausedRun(Engine& e) {
    Interp& I = e.interp;
    if (!e.runPaused) return;
    e.runPaused = false;
    I.host.pauseRequest = false;
    BusyScope busy(I.host);
    if (!ResumeCutWait(I)) {  // paused again during the rest of its wait: still a paused run
        e.runPaused = true;
        return;
    }
    try {
        EvaluationEnded(e, ContinueEvaluation(I));
    } catch (const LogoUnwind&) {
    }
}
