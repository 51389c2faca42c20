#pragma once
// Which Qt platform the window module's application will be made on, chosen before anything loads it.
#include <string>

// Off screen unless a window was asked for. False with a reason when no display is set or none
// that is set answers (Qt itself would abort).
bool ChooseQtPlatform(bool window, std::string& error);
