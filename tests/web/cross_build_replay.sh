#!/usr/bin/env bash
# The Linux build and the browser build (as tarnwick_node, the same code for
# Node) replay each other's run records: the bot plays a run in each, and the
# other verifies it. Skips (77) without Node or the Node build (./web --build-only
# makes it, as ./test does).
#
#   tests/web/cross_build_replay.sh LINUX_TARNWICK NODE_TARNWICK_JS
set -euo pipefail
linux=${1:?the Linux tarnwick}
node_js=${2:?tarnwick_node.js}
command -v node >/dev/null || { echo "no node: skipped"; exit 77; }
[ -f "$node_js" ] || { echo "no $node_js: skipped"; exit 77; }
nodegame() { node --no-experimental-fetch "$node_js" "$@"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$linux" --headless --autoplay 0.9 --seed 3 --seconds 200 --data-dir "$work/linux" >/dev/null 2>&1
nodegame --headless --autoplay 0.9 --seed 5 --seconds 200 --data-dir "$work/node" >/dev/null 2>&1

failed=0
check() {  # name, record, verifier...
  local name=$1 record=$2
  shift 2
  [ -f "$record" ] || { echo "$name: no record was kept"; failed=1; return; }
  local line
  line=$("$@" --verify "$record" 2>/dev/null | grep -a '^{' || true)
  echo "$name: $line"
  case "$line" in *'"verify":"reproduced"'*) ;; *) failed=1 ;; esac
}
check "Linux record, browser build" "$work/linux/runs/last-1.json" nodegame
check "browser record, Linux build" "$work/node/runs/last-1.json" "$linux"
grep -q '"build":"wasm32-emscripten"' "$work/node/runs/last-1.json" || { echo "the browser's record names another build"; failed=1; }
exit $failed
