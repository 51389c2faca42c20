#!/usr/bin/env bash
# The packages' tests: scripts/package.sh [BUILD_DIR] makes them (build-package by default; called
# by scripts/test.sh with its release check's folder), then lintian must find no error, the desktop
# entries and the software-centre entry must validate, the MIME type must take *.lgo, and the
# packages, unpacked into a throw-away root, must work from there with nothing of the build on the
# library path: the runner prints and draws, the workbench and the demo open, every program answers
# --version, and the CMake package builds the example host (tests/host/package_host), which then
# runs an engine of the installed library.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="${1:-build-package}"
case "$build" in
  /*) ;;
  *) build="$root/$build" ;;
esac
bash scripts/package.sh "$build"
out="$build/packages"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "package-test: $*" >&2
  exit 1
}

echo "package-test: lintian"
status=0
lintian --fail-on error --display-info "$out"/*.deb >"$scratch/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$scratch/lintian.log" || true
[ "$status" = 0 ] || fail "lintian finds errors in the packages"

installed="$scratch/root"
for deb in "$out"/*.deb; do dpkg-deb -x "$deb" "$installed"; done
desktop-file-validate "$installed"/usr/share/applications/*.desktop || fail "a desktop entry does not validate"
appstreamcli validate --no-net "$installed"/usr/share/metainfo/*.metainfo.xml ||
  fail "the software-centre entry does not validate"
# The MIME type: the database made from the package's file maps *.lgo to it.
cp -r "$installed/usr/share/mime" "$scratch/mime"
update-mime-database "$scratch/mime"
grep -qx 'text/x-logo:\*\.lgo' "$scratch/mime/globs" || fail "*.lgo is not text/x-logo in the MIME database"

# The installed programs, with the build's libraries out of reach.
mkdir -p "$scratch/xdg-runtime" && chmod 700 "$scratch/xdg-runtime"
run_installed() {
  (cd "$scratch" && env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/xdg-runtime" \
    HOME="$scratch" "$@")
}
for program in quorvan-logo quorvan-logo-workbench quorvan-logo-demo; do
  said=$(run_installed "$installed/usr/bin/$program" --version)
  [ "$said" = "$program $version" ] || fail "installed $program --version says '$said'"
done
said=$(run_installed "$installed/usr/bin/quorvan-logo" -e "print 3 + 4")
[ "$said" = 7 ] || fail "installed quorvan-logo -e \"print 3 + 4\" prints '$said'"
# The windows of the workbench (with an example program from the package) and the demo open and
# stay open: still running when timeout ends them (status 124).
run_installed timeout 3 "$installed/usr/bin/quorvan-logo-workbench" \
  "$installed/usr/share/doc/quorvan-logo/examples/tree.lgo" >"$scratch/workbench.log" 2>&1 &
workbench=$!
status=0
run_installed timeout 3 "$installed/usr/bin/quorvan-logo-demo" >"$scratch/demo.log" 2>&1 || status=$?
[ "$status" = 124 ] || { cat "$scratch/demo.log" >&2; fail "the installed demo ended with status $status"; }
status=0
wait "$workbench" || status=$?
[ "$status" = 124 ] || { cat "$scratch/workbench.log" >&2; fail "the installed workbench ended with status $status"; }
# The square, drawn by the installed runner and by the build's: the same picture.
square="repeat 4 [fd 100 rt 90]"
run_installed "$installed/usr/bin/quorvan-logo" -e "$square" --png "$scratch/installed-square.png"
run_installed "$build/cli/quorvan-logo" -e "$square" --png "$scratch/built-square.png"
cmp -s "$scratch/installed-square.png" "$scratch/built-square.png" ||
  fail "the installed runner draws the square unlike the build's runner"
cp "$scratch/installed-square.png" "$out/installed-square.png"

# A host of the installed CMake package and library.
cmake -S tests/host/package_host -B "$scratch/host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$installed/usr" >"$scratch/host.log" 2>&1 || { cat "$scratch/host.log" >&2; fail "the host does not configure"; }
cmake --build "$scratch/host" >>"$scratch/host.log" 2>&1 || { cat "$scratch/host.log" >&2; fail "the host does not build"; }
run_installed "$scratch/host/package_host" >"$scratch/host-run.log" 2>&1 || { cat "$scratch/host-run.log" >&2; fail "the host fails"; }
grep -q "value 7, line pixel 000000, pixel beside ffffff" "$scratch/host-run.log" ||
  { cat "$scratch/host-run.log" >&2; fail "the host's engine drew or answered otherwise"; }
ldd "$scratch/host/package_host" | grep -q "$installed/usr/lib/.*/libquorvan-engine.so.1" ||
  fail "the host did not load the installed engine library"

if [ "${QUORVAN_SKIP_WEB:-0}" != 1 ]; then
  tar -tzf "$out/quorvan-logo-web_$version.tar.gz" >"$scratch/web.list"
  for file in index.html quorvan.wasm fonts/COPYRIGHT THIRD-PARTY-LICENSES.txt; do
    grep -qx "quorvan-logo-web-$version/$file" "$scratch/web.list" ||
      fail "the web archive has no quorvan-logo-web-$version/$file"
  done
fi

for deb in "$out"/*.deb; do
  echo "package-test: $(basename "$deb"): $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
  echo "  Depends: $(dpkg-deb -f "$deb" Depends)"
done
echo "package-test: the packages install and work"
