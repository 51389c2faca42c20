#!/usr/bin/env bash
# Installs every Debian package needed to build, test and run Quorvan Logo.
# Only what is missing is installed; with everything present it finishes at once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang llvm clang-format clang-tidy
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools libfontconfig-dev libgl-dev libglx-dev libvulkan-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libasound2-dev libpulse-dev pulseaudio pulseaudio-utils midicsv
  fonts-liberation2
  libedit-dev tmux xvfb
  dpkg-dev fakeroot file lintian desktop-file-utils appstream man-db shared-mime-info
)

exec bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
