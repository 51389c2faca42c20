// Whether a run's value is worth showing in a listener, and how it is shown.
#include <cstring>

#include "engine/host/engine.h"
#include "engine/host/listener.h"

namespace {

// Enough of a run's console text to hold the longest echo the rule compares: the value the host
// receives is cut to 79 characters, and the last line must be seen from its start.
constexpr size_t kKeptConsoleText = 1024;
constexpr size_t kLongestReportedValue = 79;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The value as PRINT and TYPE write it: a list without its outer brackets.
std::string PrintForm(const std::string& show) {
    if (show.size() >= 2 && show.front() == '[' && show.back() == ']') return show.substr(1, show.size() - 2);
    return show;
}

// Whether the run ended by writing the value to the console: PRINT (print form and a line end),
// SHOW (show form and a line end), TYPE (print form alone).
bool EndedByEchoing(const std::string& console, const std::string& value) {
    if (value.size() >= kLongestReportedValue) {
        // The value was cut: its start is the start of the last line written, when that is kept.
        std::string line = console;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        const size_t lineStart = line.rfind('\n');
        if (lineStart == std::string::npos && console.size() >= kKeptConsoleText) return true;
        line = line.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
        const std::string listStart = value.front() == '[' ? value.substr(1) : value;
        return line.compare(0, value.size(), value) == 0 || line.compare(0, listStart.size(), listStart) == 0;
    }
    const std::string print = PrintForm(value);
    return EndsWith(console, print + "\n") || EndsWith(console, value + "\n") || EndsWith(console, print);
}

}  // namespace

void ResetConsoleTail(RunConsoleTail& tail) { tail.text.clear(); }

void AddConsoleText(RunConsoleTail& tail, const char* text, size_t n) {
    if (n >= kKeptConsoleText) {
        tail.text.assign(text + n - kKeptConsoleText, kKeptConsoleText);
        return;
    }
    tail.text.append(text, n);
    if (tail.text.size() > kKeptConsoleText) tail.text.erase(0, tail.text.size() - kKeptConsoleText);
}

std::string RunValueLine(const RunConsoleTail& tail, const char* value) {
    if (!value) return {};
    const std::string shown = value;
    if (shown == "NOTHING" || shown == "[]") return {};
    if (!tail.text.empty() && EndedByEchoing(tail.text, shown)) return {};
    return "= " + shown;
}

std::vector<std::string> RunDefinedLines(EngineHandle engine, const char* value) {
    std::vector<std::string> lines;
    if (!engine || !value) return lines;
    for (const std::string& name : engine->answerPlan.defined) lines.push_back(name + " defined.");
    return lines;
}

std::vector<std::string> RunAnswerLines(EngineHandle engine, const RunConsoleTail& tail, const char* value) {
    std::vector<std::string> lines = RunDefinedLines(engine, value);
    std::string line = RunOperationValueLine(engine, tail, value);
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string RunOperationValueLine(EngineHandle engine, const RunConsoleTail& tail, const char* value) {
    if (!engine || !value || !engine->valueWorthShowing) return {};
    return RunValueLine(tail, value);
}
