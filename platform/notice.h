#pragma once
// Notices: the modal box titled "Logo" with the warning icon that reports every Logo error.
//  - When a receiver is installed, it gets the text and nothing is shown (headless hosts, tests).
//  - Otherwise, in a GUI application on a real display: a modal QMessageBox (the event loop keeps running).
//  - Otherwise (no QApplication, or the offscreen platform, where nobody could close a box):
//    the line "Logo: TEXT" on standard error.
namespace platform {

using NoticeReceiver = void (*)(void* context, const char* text);

// Install (or with null, remove) the receiver of every notice.
void SetNoticeReceiver(NoticeReceiver receiver, void* context);

// owner: the QWidget* the box belongs to, or null.
void ShowNotice(const char* text, void* owner = nullptr);

}  // namespace platform
