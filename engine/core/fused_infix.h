#pragma once
// `value op B` in one dispatch: a value waiting on the ValueStack for an infix operator, the
// operator, and a second operand that is an INTEGER literal or a colon and a word.
#include "engine/core/interp.h"

// Called when the value on top of the ValueStack waits for the function `op` (0 when the next
// token calls none) that the current list starts with. When the shortcut applies, it does what
// the next four passes would do (the operator's call frame, push B, apply the operator, end its
// frame): the value is replaced by the result and the current list goes on after B, and the
// caller completes the result as the fourth of those passes does. Otherwise it changes nothing.
bool TakeOperatorAtOnce(Interp& I, NodeRef op);

// Called when the top frame is a call of IF whose first input, on top of the ValueStack, has just
// completed. When it is FALSE and a list follows that nothing can read further, does the next
// three passes (push the list, apply IF, which leaves [] without looking at the list, end IF's
// frame): IF's frame is gone, [] is in its slot, the current list goes on after the list, and the
// caller completes [] in the frame below as the third of those passes does.
bool TakeFalseIfAtOnce(Interp& I);
