#!/usr/bin/env bash
# Installs the game into a temporary prefix, moves the prefix elsewhere (an installed copy must
# not depend on where it was put, nor on the source tree), checks the desktop files with the
# Freedesktop validators, and starts real processes of the installed game headless:
#   install    the installed game starts, shows its title and ends cleanly when asked
#   lock       a second copy on the same save is refused (non-zero, one line, nothing written)
#              and a copy started after a killed one runs
# Usage: install_test.sh BUILD_DIR {install|lock}
set -euo pipefail
build=$1
what=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vako-install-XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
prefix=$work/moved
[[ -x $prefix/bin/vako ]] || fail "no bin/vako"

# The game's environment: no screen, no sound device, a home of its own.
# The software renderer: a GL driver loaded for the offscreen window leaks as it unloads.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 SDL_RENDER_DRIVER=software
export HOME=$work/home XDG_DATA_HOME=$work/home/data
unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR || true
mkdir -p "$HOME"
save=$XDG_DATA_HOME/vako

# start NAME: runs the installed game from / in the background; its pid in $started.
start() {
  (cd / && exec "$prefix/bin/vako" >"$work/$1.out" 2>"$work/$1.err") &
  started=$!
  pids+=("$started")
}
# running_after PID SECONDS: true when the process is still alive after that long.
running_after() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
}
# wait_for FILE: until the file exists (60 s at most).
wait_for() {
  local i
  for ((i = 0; i < 600; i++)); do
    [[ -e $1 ]] && return 0
    sleep 0.1
  done
  return 1
}
# started_to_title NAME PID: the save opened and the title's frames running a while.
started_to_title() {
  wait_for "$save/vako_master" || fail "$1: the save was never opened: $(cat "$work/$1.err")"
  running_after "$2" 3 || fail "$1: ended early: $(cat "$work/$1.err")"
}
# stop NAME PID: asks the game to end as the window manager would and expects a clean end.
stop() {
  kill -TERM "$2"
  local rc=0
  wait "$2" || rc=$?
  [[ $rc -eq 0 ]] || fail "$1: ended with $rc: $(cat "$work/$1.err")"
  # The store's own debug lines aside, a clean start says nothing.
  if grep -v "^MyFileObject" "$work/$1.err" | grep -Eiq "cannot|error|missing|fail|unknown|sanitizer"; then
    fail "$1: complained: $(cat "$work/$1.err")"
  fi
}

case $what in
install)
  apps=$prefix/share/applications/org.vako.vako.desktop
  meta=$prefix/share/metainfo/org.vako.vako.metainfo.xml
  for f in "$apps" "$meta" "$prefix/share/icons/hicolor/scalable/apps/org.vako.vako.svg" \
           "$prefix/share/icons/hicolor/48x48/apps/org.vako.vako.png" "$prefix/share/vako/clips"; do
    [[ -e $f ]] || fail "not installed: $f"
  done
  desktop-file-validate "$apps" || fail "desktop-file-validate"
  out=$(appstreamcli validate --no-net --pedantic "$meta") || fail "appstreamcli: $out"
  grep -q "Validation was successful\.$" <<<"$out" || fail "appstreamcli remarks: $out"

  start first
  started_to_title first "$started"
  stop first "$started"
  [[ -s $save/vako_prim ]] || fail "nothing saved at the end"
  ;;
lock)
  start first
  first=$started
  started_to_title first "$first"

  before=$(cd "$save" && find . -printf '%p %s %T@ %m\n' | sort)
  rc=0
  # Bounded, so that a second copy that runs makes the test fail instead of hang.
  (cd / && exec timeout -s KILL 60 "$prefix/bin/vako" >"$work/second.out" 2>"$work/second.err") || rc=$?
  [[ $rc -ne 137 ]] || fail "the second copy ran until it was killed"
  [[ $rc -ne 0 ]] || fail "the second copy ran"
  [[ $(wc -l <"$work/second.err") -eq 1 ]] || fail "second copy: not one line: $(cat "$work/second.err")"
  grep -q "already running" "$work/second.err" || fail "second copy: $(cat "$work/second.err")"
  after=$(cd "$save" && find . -printf '%p %s %T@ %m\n' | sort)
  [[ $before == "$after" ]] || fail "the second copy changed the save: $before // $after"
  kill -0 "$first" || fail "the first copy ended"

  kill -KILL "$first"
  wait "$first" 2>/dev/null || true
  [[ -e $save/vako.lock ]] || fail "no lock file left behind to test with"
  start third
  started_to_title third "$started"
  stop third "$started"
  ;;
*)
  fail "unknown case $what"
  ;;
esac
echo "ok: $what"
