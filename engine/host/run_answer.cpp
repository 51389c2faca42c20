#include "engine/host/run_answer.h"

#include <optional>
#include <utility>

#include "engine/core/nodes.h"
#include "engine/core/primitive_rows.h"

namespace {

constexpr int kDeepestNesting = 200;  // parentheses or lists deeper than this are not followed

using Plan = RunAnswerPlan::Value;

struct Answer {
    Plan value = Plan::Shown;
    int32_t procedureFrame = 0;
};

// Reads instructions the way the evaluator takes them, far enough to know each one's extent and
// where its value comes from. A word it cannot place ends the plan: the value is then shown.
class Planner {
public:
    Planner(const Interp& I, const std::vector<std::pair<NodeRef, int>>& defined)
        : I_(I), k_(I.words.k), defined_(defined) {}

    // The answer of the last instruction of list; nullopt when the list cannot be planned.
    std::optional<Answer> LastOfList(NodeRef list, int32_t frameDepth, int nesting) {
        if (nesting > kDeepestNesting) return std::nullopt;
        const NodeRef saved = cell_;
        cell_ = list;
        Answer last;  // an empty list leaves []: never shown, whatever the plan says
        bool ok = true;
        while (ok && Peek() != kNoNode) {
            const std::optional<Answer> a = Expression(frameDepth, nesting);
            if (a) last = *a;
            ok = a.has_value();
        }
        cell_ = saved;
        if (!ok) return std::nullopt;
        return last;
    }

private:
    NodeRef Peek() {
        while (cell_ != kEmptyList && TypeOf(I_, First(I_, cell_)) == NodeType::Line) cell_ = Rest(I_, cell_);
        return cell_ == kEmptyList ? kNoNode : First(I_, cell_);
    }
    void Advance() { cell_ = Rest(I_, cell_); }

    // The function a word calls and the inputs it takes: a definition in this text first, as it
    // runs before the calls after it; then the word's value.
    std::optional<std::pair<NodeRef, int>> Callee(NodeRef word) {
        for (const auto& [name, inputs] : defined_)
            if (name == word) return std::make_pair(kNoNode, inputs);
        const NodeRef value = WordValue(I_, word);
        if (TypeOf(I_, value) != NodeType::Function) return std::nullopt;
        return std::make_pair(value, int(FunctionOfNode(I_, value).inputs));
    }

    bool IsInfix(NodeRef token) {
        if (!IsWord(I_, token)) return false;
        const NodeRef value = WordValue(I_, token);
        return TypeOf(I_, value) == NodeType::Function && FunctionOfNode(I_, value).precedence != 0;
    }

    // An operand and the infix operators after it: an operator's value is an operation's.
    std::optional<Answer> Expression(int32_t frameDepth, int nesting) {
        std::optional<Answer> a = Operand(frameDepth, nesting);
        while (a && IsInfix(Peek())) {
            Advance();
            if (!Operand(frameDepth, nesting)) return std::nullopt;
            a = Answer{};
        }
        return a;
    }

    std::optional<Answer> Operand(int32_t frameDepth, int nesting) {
        if (nesting > kDeepestNesting) return std::nullopt;
        const NodeRef token = Peek();
        if (token == kNoNode) return std::nullopt;
        Advance();
        if (!IsWord(I_, token) || token == k_.trueWord || token == k_.falseWord) return Answer{};
        if (token == k_.quote || token == k_.colon) {
            if (Peek() == kNoNode) return std::nullopt;
            Advance();
            return Answer{};
        }
        if (token == k_.to) {
            for (int i = 0; i < 3; ++i) Advance();
            return Answer{Plan::Hidden};
        }
        if (token == k_.openParen) return Parenthesized(frameDepth, nesting + 1);
        const auto callee = Callee(token);
        if (!callee || (callee->first != kNoNode && FunctionOfNode(I_, callee->first).precedence != 0))
            return std::nullopt;
        std::vector<NodeRef> inputs;
        for (int i = 0; i < callee->second; ++i) {
            inputs.push_back(Peek() == kNoNode ? kNoNode : First(I_, cell_));
            if (!Expression(frameDepth, nesting + 1)) return std::nullopt;
        }
        return Call(callee->first, inputs, frameDepth, nesting);
    }

    // ( f inputs... ) takes as many inputs as are written; ( expression ) is that expression.
    std::optional<Answer> Parenthesized(int32_t frameDepth, int nesting) {
        std::optional<Answer> a;
        const NodeRef token = Peek();
        const auto callee = token != kNoNode && IsWord(I_, token) && !IsInfix(token) ? Callee(token) : std::nullopt;
        if (callee) {
            Advance();
            std::vector<NodeRef> inputs;
            while (Peek() != kNoNode && Peek() != k_.closeParen) {
                inputs.push_back(First(I_, cell_));
                if (!Expression(frameDepth, nesting + 1)) return std::nullopt;
            }
            a = Call(callee->first, inputs, frameDepth, nesting);
            while (a && IsInfix(Peek())) {  // (f 1) + 2 is read on inside: ( sum 1 2 ) ends at )
                Advance();
                if (!Operand(frameDepth, nesting)) return std::nullopt;
                a = Answer{};
            }
        } else {
            a = Expression(frameDepth, nesting);
        }
        if (!a || Peek() != k_.closeParen) return std::nullopt;
        Advance();
        return a;
    }

    // A call's answer by what its function is. f is kNoNode for a procedure this text defines.
    std::optional<Answer> Call(NodeRef f, const std::vector<NodeRef>& inputs, int32_t frameDepth, int nesting) {
        if (f == kNoNode || !IsPrimitive(I_, f)) return Answer{Plan::IfLeftWithOutput, frameDepth + 1};
        const PrimitiveRow& row = RowOfPrimitive(I_, f);
        if (row.value == PrimitiveRow::Value::Output) return Answer{};
        if (row.value == PrimitiveRow::Value::Incidental) return Answer{Plan::Hidden};
        // A list it runs is the last of its inputs (RUN, IFTRUE, IF, REPEAT, CATCH) or one of the
        // last two (IFELSE); it runs in a frame of its own above the call's.
        const size_t lists = std::string(row.name) == "IFELSE" ? 2 : 1;
        if (inputs.size() < lists) return Answer{};
        Answer combined{Plan::Hidden};
        for (size_t i = inputs.size() - lists; i < inputs.size(); ++i) {
            if (inputs[i] == kNoNode || !IsList(I_, inputs[i])) return Answer{};  // a list made as it runs
            const std::optional<Answer> a = LastOfList(inputs[i], frameDepth + 2, nesting + 1);
            if (!a) return Answer{};
            if (a->value != Plan::Hidden) combined = *a;  // either branch's value may be worth showing
        }
        return combined;
    }

    const Interp& I_;
    const ConstantWords& k_;
    const std::vector<std::pair<NodeRef, int>>& defined_;
    NodeRef cell_ = kEmptyList;
};

}  // namespace

RunAnswerPlan PlanRunAnswer(const Interp& I, NodeRef program) {
    RunAnswerPlan plan;
    std::vector<std::pair<NodeRef, int>> defined;  // name, inputs
    for (NodeRef cell = program; cell != kEmptyList; cell = Rest(I, cell)) {
        if (First(I, cell) != I.words.k.to || Rest(I, cell) == kEmptyList) continue;
        const NodeRef name = First(I, Rest(I, cell));
        const NodeRef inputs = First(I, Rest(I, Rest(I, cell)));
        if (!IsWord(I, name) || !IsList(I, inputs)) continue;
        defined.emplace_back(name, ListLength(I, inputs));
        plan.defined.push_back(WordName(I, name));
        for (int i = 0; i < 3 && Rest(I, cell) != kEmptyList; ++i) cell = Rest(I, cell);
    }
    Planner planner(I, defined);
    // The top-level list runs in frame 1; a call at its top level gets frame 2.
    if (const std::optional<Answer> a = planner.LastOfList(program, 1, 0)) {
        plan.value = a->value;
        plan.procedureFrame = a->procedureFrame;
    }
    return plan;
}

bool RunValueIsShown(const Interp& I, const RunAnswerPlan& plan, NodeRef value) {
    switch (plan.value) {
        case RunAnswerPlan::Value::Shown: return true;
        case RunAnswerPlan::Value::Hidden: return false;
        case RunAnswerPlan::Value::IfLeftWithOutput:
            return I.eval.lastLeave.frame == plan.procedureFrame && I.eval.lastLeave.value == value;
    }
    return true;
}
