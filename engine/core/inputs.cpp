#include "engine/core/inputs.h"

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"

NodeRef PopList(Interp& I) {
    const NodeRef v = PopValue(I);
    if (!IsList(I, v)) RaiseBadInput(I, v);
    return v;
}

NodeRef PopWord(Interp& I) {
    const NodeRef v = PopValue(I);
    if (!IsWord(I, v)) RaiseBadInput(I, v);
    return v;
}

NodeRef PeekInput(Interp& I) {
    if (I.eval.valueTop == 0) SystemError(I, SystemFault::ValueStackEmpty);
    return TopValue(I);
}
