#!/usr/bin/env bash
# Fails when an include points up a layer. The folders are the layers; each may include itself and
# what is listed for it, nothing else:
#   engine/core        the core and the compiled message table (resources/)
#   engine/primitives  the core, and the plain C++ audio half of the platform (clock, files, MIDI, tone)
#   engine/graphics    the core and the platform
#   engine/host        the whole engine (with the compiled tables of resources/) and the platform
#   platform           the platform only: nothing of the engine
# Graphics and primitives stand side by side on the core and never include each other.
set -euo pipefail
cd "$(dirname "$0")/.."

audio='platform/(clock|files|midi_[a-z_]+|tone)\.h'
declare -A allowed=(
    [engine/core]='^(engine/core/|resources/)'
    [engine/primitives]="^(engine/core/|engine/primitives/|$audio$)"
    [engine/graphics]='^(engine/core/|engine/graphics/|platform/)'
    [engine/host]='^(engine/|platform/|resources/)'
    [platform]='^platform/'
)

status=0
for layer in "${!allowed[@]}"; do
    while IFS= read -r hit; do
        file=${hit%%:*}
        target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$hit")
        if ! grep -Eq "${allowed[$layer]}" <<<"$target"; then
            echo "check-layers: $file includes $target, which $layer may not use" >&2
            status=1
        fi
    done < <(grep -rHE '^#include "' "$layer" --include='*.h' --include='*.cpp')
done
[ "$status" = 0 ] && echo "check-layers: no include points up a layer"
exit "$status"
