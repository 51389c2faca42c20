// A pause at a line marker: the same state a host that waits inside its line callback holds,
// ended as a pause so that the host gets its turn and resumes the run from there.
#include "engine/core/line_pause.h"

#include "engine/core/errors.h"
#include "engine/core/nodes.h"

void PassLineMarkersOrPause(Interp& I) {
    EvalState& E = I.eval;
    HostState& host = I.host;
    while (TypeOf(I, First(I, E.currentList)) == NodeType::Line) {
        if (host.lineStops & kResumeAtLine) host.lineStops &= ~kResumeAtLine;  // paused here: reported already
        else if (host.lineCallback) host.lineCallback(LineValue(I, First(I, E.currentList)));
        if (host.lineStops & kPauseAtLine) {
            host.lineStops = kResumeAtLine;
            ++E.pollCountdown;  // the pass is taken again on resuming: counted once
            host.pauseRequest = true;
            Unwind();
        }
        E.currentList = Rest(I, E.currentList);
    }
}
