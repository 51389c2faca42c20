#include "cli/reference_text.h"

#include "platform/runner_windows.h"

const std::string& BuiltInReference() {
    static const std::string text = platform::BuiltInReferenceText();  // the window module holds it
    return text;
}
