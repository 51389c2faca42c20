#!/usr/bin/env bash
# Makes what a Linux distribution ships of Quorvan Logo. Usage: scripts/package.sh [BUILD_DIR]
# (build-package by default). Builds the programs and the engine library with
# scripts/build-release.sh (a plain Release build where clang is missing), then writes into
# BUILD_DIR/packages:
#   quorvan-logo_VERSION_ARCH.deb            the programs, manual pages, desktop entries, MIME type,
#                                            icons, software-centre entry, documents and examples
#   libquorvan-engine1_VERSION_ARCH.deb      the engine as a shared library
#   libquorvan-engine-dev_VERSION_ARCH.deb   its header and CMake package
#   quorvan-logo-web_VERSION.tar.gz          the web page, a static site for any web host, with
#                                            the licences of the fonts and scripts it bundles
#                                            (scripts/web.sh; QUORVAN_SKIP_WEB=1 leaves it out)
# and prints their paths. A build folder that scripts/test.sh's release check has built is reused:
# only the targets the packages need are built in it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/setup.sh

build="build-package"
if [ $# -gt 0 ]; then build="$1"; fi
case "$build" in
  /*) ;;
  *) build="$root/$build" ;;
esac

bash scripts/build-release.sh "$build" -DQUORVAN_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  quorvan-logo quorvan-logo-workbench quorvan-logo-demo quorvan-engine quorvan-package-files
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
out="$build/packages"
rm -rf "$out"
mkdir -p "$out"
# fakeroot: the packed files belong to root whoever packs them.
(cd "$build" && fakeroot cpack -G DEB -B "$out" >"$out/cpack.log") || {
  cat "$out/cpack.log" >&2
  exit 1
}
rm -rf "$out/_CPack_Packages"

if [ "${QUORVAN_SKIP_WEB:-0}" != 1 ]; then
  web=${QUORVAN_WEB_BUILD_DIR:-build-web}
  QUORVAN_WEB_BUILD_DIR="$web" QUORVAN_WEB_NO_SERVE=1 bash scripts/web.sh
  # Beside the site, the licences of what it bundles: the Liberation fonts it serves and the npm
  # packages in its script.
  stage="$out/web/quorvan-logo-web-$version"
  mkdir -p "$out/web"
  cp -r "$web/site" "$stage"
  cp /usr/share/doc/fonts-liberation2/copyright "$stage/fonts/COPYRIGHT"
  node scripts/web-licenses.mjs web/page "$web/npm/node_modules" >"$stage/THIRD-PARTY-LICENSES.txt"
  # The same site makes the same archive: names sorted, owner root, times of the newest file.
  stamp=$(find "$stage" -type f -printf '%T@\n' | sort -n | tail -1)
  tar -C "$out/web" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@${stamp%.*}" \
    -cf - "quorvan-logo-web-$version" | gzip -9n >"$out/quorvan-logo-web_$version.tar.gz"
  rm -rf "$out/web"
fi
find "$out" -maxdepth 1 \( -name '*.deb' -o -name '*.tar.gz' \) | sort
