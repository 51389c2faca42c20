#!/usr/bin/env bash
# Installs the interpreters the benchmarks compare Quorvan Logo with: Berkeley Logo, QLogo,
# Lua 5.4, Xvfb (Berkeley Logo needs an X display), GNU time, and valgrind for instructions.sh.
# Only what is missing is installed; with everything present it finishes at once. The project's
# own setup does not install these, since only the benchmarks need them.
set -euo pipefail

exec bash "$(dirname "$0")/../scripts/install-missing.sh" ucblogo qlogo lua5.4 xvfb xauth time valgrind
