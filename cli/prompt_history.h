#pragma once
// The prompt's history file: one typed line a line, plain text, newest last, in
// $XDG_STATE_HOME/quorvan-logo/history (~/.local/state/quorvan-logo/history when unset).
#include <string>
#include <vector>

// The file's path; empty when neither XDG_STATE_HOME nor HOME says where.
std::string PromptHistoryPath();

// The lines kept in the file, at most limit of the newest. Shortens the file when it has grown to
// twice the limit.
std::vector<std::string> LoadPromptHistory(const std::string& path, size_t limit);

// Adds one line at the end of the file at once, so that a session that ends abruptly keeps it.
// Makes the file's folders when they are missing.
void AppendPromptHistory(const std::string& path, const std::string& line);
