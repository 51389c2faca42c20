#!/usr/bin/env bash
# Installs the interpreters the benchmarks compare Quorvan Logo with: Berkeley Logo, QLogo,
# Lua 5.4, Xvfb (Berkeley Logo needs an X display) and GNU time. Only what is missing is
# installed; with everything present it finishes at once. The project's own setup does not
# install these, since only the benchmarks need them.
set -euo pipefail

packages=(ucblogo qlogo lua5.4 xvfb xauth time)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "peers-setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
