#pragma once
// Which value of a run a listener shows: one that comes from an operation (a number, a quoted word,
// a list, a :name, SUM, HEADING, a procedure that ended with OUTPUT, IF or REPEAT passing such a
// value on), never one a command leaves (FORWARD outputs its input, a procedure that ended without
// OUTPUT its last instruction's value). The top-level list is planned when it has been read: its
// last instruction, followed through the lists IF, RUN and REPEAT run, says where the value will
// come from; for a procedure, the run itself then says whether it left with OUTPUT.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/interp.h"

struct RunAnswerPlan {
    enum class Value : uint8_t {
        Shown,             // an operation's, or unknown (a list made while running): shown as before
        Hidden,            // a command's, a TO's
        IfLeftWithOutput,  // a procedure's: shown when its call, at procedureFrame, left with OUTPUT
    } value = Value::Shown;
    int32_t procedureFrame = 0;
    std::vector<std::string> defined;  // the names the text's TO instructions define, in order
};

RunAnswerPlan PlanRunAnswer(const Interp& I, NodeRef program);

// Whether value, the run's value, is the one worth showing. Call when the run has ended, before the
// collection that ends it.
bool RunValueIsShown(const Interp& I, const RunAnswerPlan& plan, NodeRef value);
