/*
 * Remembers the texts that runs came from, so that an engine error, given as a procedure and a
 * line, can be shown as a file name and line. BeginRun makes a text current, and EndRun records
 * which procedures it defines, so a later run that fails inside one of them is still placed in the
 * text that defined it. WriteNotice ties the lookups together: place, failing line, hint, then the
 * notice and its notes. The indexes in definedIn_ stay valid because only the last source is
 * dropped, and only when no procedure points to it.
 */
#include "cli/notice_places.h"

#include <algorithm>
#include "cli/runner_language.h"

#include "cli/defined_procedures.h"
#include "cli/runner_output.h"
#include "engine/host/engine_extras.h"
#include "engine/host/learner_hints.h"

namespace {

constexpr size_t kCallRowsShown = 6;  // rows of callers shown; deep recursion says how many more

std::string NthLine(const std::string& text, int32_t line) {
    if (line < 1) return {};
    size_t start = 0;
    for (int32_t i = 1; i < line; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    return text.substr(start, end - start);
}

}  // namespace

void NoticePlaces::BeginRun(const std::string& name, const std::string& text) {
    // The pieces of one long program are runs of the same text.
    if (!sources_.empty() && sources_.back().name == name && sources_.back().text == text) {
        current_ = int(sources_.size()) - 1;
        return;
    }
    sources_.push_back({name, text});
    current_ = int(sources_.size()) - 1;
}

void NoticePlaces::EndRun() {
    if (current_ < 0) return;
    // The whole text is scanned, even when the run was just one piece of it.
    for (const std::string& name : DefinedProcedureNames(sources_[size_t(current_)].text)) {
        auto known = std::find_if(definedIn_.begin(), definedIn_.end(), [&](const auto& d) { return d.first == name; });
        // A redefinition moves the procedure to the newest text.
        if (known != definedIn_.end()) known->second = current_;
        else definedIn_.emplace_back(name, current_);
    }
    // A text that defines nothing is not needed again once its run is over.
    if (std::none_of(definedIn_.begin(), definedIn_.end(), [this](const auto& d) { return d.second == current_; })) {
        if (current_ == int(sources_.size()) - 1) sources_.pop_back();
    }
    current_ = -1;
}

int NoticePlaces::SourceOf(const std::string& procedure) const {
    if (procedure.empty()) return current_;
    for (const auto& [name, source] : definedIn_)
        if (name == procedure) return source;
    return current_;  // defined by the run that is failing
}

// An empty result means there is no place to name; NoticePrefix and NoteLines both branch on that.
std::string NoticePlaces::Prefix(int source, int32_t line) const {
    if (source < 0 || line < 1 || sources_[size_t(source)].name.empty()) return {};
    return sources_[size_t(source)].name + ":" + std::to_string(line) + ": ";
}

std::string NoticePlaces::LineText(const std::string& procedure, int32_t line) const {
    const int source = SourceOf(procedure);
    return source < 0 ? std::string() : NthLine(sources_[size_t(source)].text, line);
}

std::string NoticePlaces::NoticePrefix(const ErrorPlace& place) const {
    const std::string prefix = Prefix(SourceOf(place.procedure), place.line);
    return prefix.empty() ? "Logo: " : prefix;
}

std::vector<std::string> NoticePlaces::NoteLines(const ErrorPlace& place, const std::string& hint) const {
    std::vector<std::string> lines;
    // A procedure typed at the prompt has no file to name: the line of it that failed instead.
    if (!place.procedure.empty() && Prefix(SourceOf(place.procedure), place.line).empty()) {
        std::string failing = LineText(place.procedure, place.line);
        // On a blank line the search gives npos, so everything is erased and no row is added.
        failing.erase(0, failing.find_first_not_of(" \t"));
        if (!failing.empty()) lines.push_back("  in " + place.procedure + ": " + failing);
    }
    // The calls, innermost first; a run of the same call (recursion) is one row.
    std::string called = place.procedure;
    size_t rows = 0;
    for (size_t i = 0; i < place.callerLines.size();) {
        const std::string& in = place.callerProcedures[i];
        size_t same = 1;
        while (i + same < place.callerLines.size() && place.callerLines[i + same] == place.callerLines[i] &&
               place.callerProcedures[i + same] == in)
            ++same;
        const std::string where = Prefix(SourceOf(in), place.callerLines[i]);
        if (!where.empty() && !called.empty()) {
            // Checked only when another row is due, so exactly six rows end without this marker.
            if (rows == kCallRowsShown) {
                lines.push_back("  ... and further calls");
                break;
            }
            std::string row = where + called + " was called from here";
            if (same > 1) row += " (" + std::to_string(same) + " times)";
            lines.push_back(row);
            ++rows;
        }
        called = in;
        i += same;
    }
    if (!hint.empty()) lines.push_back("  hint: " + hint);
    return lines;
}

void NoticePlaces::WriteNotice(EngineHandle engine, const char* notice) {
    const ErrorPlace place = EngineLastErrorPlace(engine);
    const std::string failing = LineText(place.procedure, place.line);
    const std::string hint = LearnerHint(notice, failing, EngineHintWorkspace(engine));
    WriteNoticeLine(notice, NoticePrefix(place).c_str());
    for (const std::string& line : NoteLines(place, hint)) WriteNoticeNote(RunnerText(line).c_str());
}
