#pragma once
// Notices: the modal box titled "Logo" with the warning icon that reports every Logo error.
//  - In a GUI application on a real display: a modal QMessageBox (the event loop keeps running).
//  - Otherwise (no QApplication, or the offscreen platform, where nobody could close a box):
//    the line "Logo: TEXT" on standard error.
// A host that wants the text itself sets a receiver on its engine; this is what shows a notice
// when it has none.
namespace platform {

// owner: the QWidget* the box belongs to, or null.
void ShowNotice(const char* text, void* owner = nullptr);

}  // namespace platform
