#pragma once
// The per-user runtime folder (XDG_RUNTIME_DIR) that Qt and the sound library look in for their
// sockets. When the session gives none, ours is made in /tmp, a place every local user shares:
// one another user created first could hold a planted socket that would receive our sound
// server's cookie. So the folder is made with mode 0700 and used only when it is a real folder
// (not a link) owned by this user with mode 0700; otherwise the variable stays unset.
namespace platform {

// Sets XDG_RUNTIME_DIR to /tmp/runtime-quorvan-UID when it is unset and that folder can be
// trusted. Says nothing either way; call it before the QApplication is made.
void PrepareRuntimeFolder();

}  // namespace platform
