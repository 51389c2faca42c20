#pragma once
// A line of standard error stays one line whatever it quotes.
#include <string>
#include <string_view>

// The text with every control character shown escaped: \n, \r, \t, and \xNN for the others
// (DEL included), so that a file name holding a line end cannot forge a second line.
std::string EscapeControlCharacters(std::string_view text);
