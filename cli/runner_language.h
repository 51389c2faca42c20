#pragma once
// The runner's and the prompt's own lines (greeting, error lines, hints, the notes beneath a
// notice) in the language of LC_ALL, LC_MESSAGES or LANG. The notice lines themselves, standard
// output and the exit status never change with the language.
#include <string>
#include <string_view>

// Each line of text translated where the catalogue has it, its leading blanks and line feeds kept.
std::string RunnerText(std::string_view english);
