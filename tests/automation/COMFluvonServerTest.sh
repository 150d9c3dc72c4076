#!/usr/bin/env bash
# The server program as users and clients meet it: the registration switches
# and their exit codes, then, on a session bus of its own, start by bus
# activation, the README's gdbus sequence, the end after the last release,
# the hand-over of a second start and a copy in another folder.
# With Xvfb it runs the README's sequence once more with a display, where a
# server that waited on a box would time out, sees a start for automation
# report the modules not yet registered on standard error, and not the
# natural-gas libraries it ships, and refuse a picture that needs a dialog,
# and sees a user's start take the bus name without a box.
# Usage: COMFluvonServerTest.sh <COMFluvon program> <README.md> [<project version>]
set -euo pipefail
server="$1"
readme="$2"
project_version="${3:-}"
name=org.fluvon.COMFluvon11
run="$(dirname "$readme")/scripts/run"
build_dir="$(dirname "$(dirname "$server")")"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

if [ -z "${FLUVON_SERVER_TEST_WORK:-}" ]; then
  work="$(mktemp -d /tmp/fluvon-server.XXXXXX)"
  trap 'rm -rf "$work"' EXIT
  export FLUVON_SERVER_TEST_WORK="$work"
  export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/system"
  export XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/config-system"
  export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset DBUS_SESSION_BUS_ADDRESS
  program="$(readlink -f "$server")"
  user_file="$XDG_DATA_HOME/dbus-1/services/$name.service"
  system_file="$XDG_DATA_DIRS/dbus-1/services/$name.service"
  expected="$(printf '[D-BUS Service]\nName=%s\nExec=%s -Automation' "$name" "$program")"

  echo "== registration switches in any spelling"
  for pair in "-REGSERVERPERUSER /unregserverperuser" "/RegServerPerUser -UNREGSERVERPERUSER" \
              "-regserverperuser /UnRegServerPerUser"; do
    read -r reg unreg <<<"$pair"
    "$server" "$reg" >"$work/out" 2>&1 || fail "$reg ended with $?"
    # Offscreen Qt says so on standard error when a window is shown.
    [ ! -s "$work/out" ] || fail "$reg printed: $(cat "$work/out")"
    [ "$(cat "$user_file")" = "$expected" ] || fail "$reg wrote: $(cat "$user_file")"
    "$server" "$unreg" >"$work/out" 2>&1 || fail "$unreg ended with $?"
    [ ! -s "$work/out" ] || fail "$unreg printed: $(cat "$work/out")"
    [ ! -e "$user_file" ] || fail "$unreg left $user_file"
  done
  "$server" -UNREGSERVERPERUSER || fail "removing a missing registration ended with $?"

  echo "== system-wide registration in the first data folder"
  XDG_DATA_DIRS="$work/system:$work/other" "$server" -REGSERVER || fail "-REGSERVER ended with $?"
  [ "$(cat "$system_file")" = "$expected" ] || fail "-REGSERVER wrote: $(cat "$system_file")"
  [ ! -e "$work/other" ] || fail "-REGSERVER wrote into the second folder"
  "$server" /UNREGSERVER || fail "/UNREGSERVER ended with $?"
  [ ! -e "$system_file" ] || fail "/UNREGSERVER left $system_file"

  echo "== a registration that cannot be written ends with 740"
  touch "$work/a-file"
  rc=0
  XDG_DATA_DIRS="$work/a-file" "$server" -REGSERVER >"$work/out" 2>&1 || rc=$?
  # 740 seen through the 8 bits of an exit status.
  [ "$rc" -eq $((740 % 256)) ] || fail "an unwritable registration ended with $rc"
  grep -q "^Could not register Fluvon 10.0 COM-Server.$" "$work/out" || fail "$(cat "$work/out")"
  grep -q "^Please restart as administrator.$" "$work/out" || fail "$(cat "$work/out")"
  grep -q "^'.*a-file.*'$" "$work/out" || fail "no reason in quotes: $(cat "$work/out")"

  echo "== scripts/run without a session bus starts the server under one of its own"
  FLUVON_BUILD_DIR="$build_dir" "$run" -REGSERVERPERUSER ||
    fail "scripts/run -REGSERVERPERUSER ended with $?"
  [ "$(cat "$user_file")" = "$expected" ] || fail "scripts/run wrote: $(cat "$user_file")"
  rc=0
  dbus-run-session -- bash "${BASH_SOURCE[0]}" "$server" "$readme" "$project_version" || rc=$?
  exit "$rc"
fi

# On the test's own session bus, whose activation folders are the redirected ones.
work="$FLUVON_SERVER_TEST_WORK"
user_file="$XDG_DATA_HOME/dbus-1/services/$name.service"
server_pids=()
# A failed check leaves no server behind: neither those started here nor
# one the bus started.
cleanup() {
  for p in "${server_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  if [ "$(has_owner 2>/dev/null)" = "(true,)" ]; then kill "$(server_pid)" 2>/dev/null || true; fi
}
trap cleanup EXIT

call() {
  gdbus call --session --dest "$name" --object-path "$1" --method "org.fluvon.COMFluvon11.$2" \
    "${@:3}"
}
path() { sed -n "s/^(objectpath '\(.*\)',)\$/\1/p"; }
new_application() {
  call /org/fluvon/COMFluvon11 ClassFactory.CreateObject COMFluvon11.Fluvon11 | path
}
has_owner() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$name"
}
# Polls the bus until the server has given up its name, at most 30 s: less
# than the minute for which the objects of a client that left stay.
# A server gives up its name before its process has ended: until then it
# still holds the single-instance lock, and a new start would hand its
# command line to it and end. So it also waits for the programs that the bus
# started (children of the session's bus daemon) to be gone.
bus_daemon="$(pgrep -P "$PPID" -x dbus-daemon | head -1 || true)"
wait_gone() {
  local deadline=$((SECONDS + 30))
  while [ "$(has_owner)" != "(false,)" ]; do
    [ $SECONDS -lt $deadline ] || fail "the server did not end: $1"
  done
  if [ -n "$bus_daemon" ]; then
    while pgrep -P "$bus_daemon" >/dev/null; do
      [ $SECONDS -lt $deadline ] || fail "the server's process did not end: $1"
      sleep 0.1
    done
  fi
}
server_pid() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" | sed 's/^(uint32 \([0-9]*\),)$/\1/'
}

echo "== the README's sequence, the server started by the bus"
inode="$(stat -c %i "$user_file")"
sequence="$(sed -n '/^<!-- gdbus sequence -->$/,/^<!-- end of gdbus sequence -->$/p' "$readme" |
  sed -n 's/^    //p')"
[ -n "$sequence" ] || fail "no gdbus sequence in $readme"
out="$(bash -euo pipefail -c "$sequence")" || fail "the sequence failed: $out"
echo "$out"
kv="$(echo "$out" | sed -n 's/^(\([0-9.]*\),)$/\1/p' | tail -1)"
[ -n "$kv" ] || fail "the sequence printed no Kv"
awk -v kv="$kv" 'BEGIN { exit !(kv > 18.01 && kv < 18.03) }' || fail "Kv is $kv, not 18.02"
wait_gone "after Exit"
[ "$(stat -c %i "$user_file")" = "$inode" ] || fail "the activated server rewrote its registration"

echo "== started by the bus it ends when the last object is released, unless StayAlive"
app="$(new_application)"
call "$app" IFluvon11.SetStayAlive true >/dev/null
call "$app" Object.Release >/dev/null
# Held by the server alone, the object is still there.
[ "$(call "$app" IFluvon11.StayAlive)" = "(true,)" ] || fail "StayAlive did not keep the object"
call "$app" IFluvon11.SetStayAlive false >/dev/null
call "$app" Object.Release >/dev/null
wait_gone "after the last release"

echo "== the name appears only once the start has finished; a second start hands over"
# A copy whose data folder holds a damaged main file of every database, so
# that each one reports itself as it is tried.
mkdir -p "$work/damaged/Data"
cp "$server" "$work/damaged/COMFluvon"
for table in Material FOVBase SIVValve PROBase PumpMotor FMSeries ZetaValue RDRuptureDiscs \
             FAVValve FAVActuator FAEActuator; do
  echo "no table" >"$work/damaged/Data/$table.CDS"
done
"$work/damaged/COMFluvon" -Automation >"$work/server.out" 2>&1 &
server_pids+=($!)
gdbus wait --session --timeout 60 "$name" || fail "the server took no bus name"
# The databases were loaded, and each one that failed reported, before the name was taken.
# (The property libraries, which the copy does not carry beside it, are
# named in lines of their own.)
[ "$(grep -c "^Die .* konnte nicht geladen werden$" "$work/server.out")" -eq 11 ] ||
  fail "not every database was tried before the name: $(cat "$work/server.out")"
first="$(server_pid)"
"$server" -SomeSwitch || fail "the second start ended with $?"
[ "$(server_pid)" = "$first" ] || fail "the second start replaced the server"
app="$(new_application)"
if [ -n "$project_version" ]; then
  # The program's version, set by the build, as its clients read it: the
  # product version "major.minor" and the file version of four numbers.
  product="$(echo "$project_version" | cut -d. -f1-2)"
  build="$(echo "$project_version.0.0.0" | cut -d. -f1-4)"
  [ "$(call "$app" IFluvon11.Version)" = "('$product',)" ] ||
    fail "the version over the bus is $(call "$app" IFluvon11.Version), not $product"
  [ "$(call "$app" IFluvon11.Build)" = "('$build',)" ] ||
    fail "the build over the bus is $(call "$app" IFluvon11.Build), not $build"
fi
call "$app" IFluvon11.Exit >/dev/null
wait "${server_pids[0]}" || fail "the server ended with $?"
[ ! -e "$XDG_RUNTIME_DIR/COMFluvon*11.0" ] || fail "the hand-over socket is left behind"

echo "== scripts/run starts the server on the session bus"
FLUVON_BUILD_DIR="$build_dir" "$run" >"$work/run.out" 2>&1 &
server_pids+=($!)
gdbus wait --session --timeout 60 "$name" || fail "scripts/run started no server"
app="$(new_application)"
call "$app" IFluvon11.Exit >/dev/null
wait "${server_pids[1]}" || fail "the server of scripts/run ended with $?"
# It found the databases the build ships beside the program.
! grep "^Die .* konnte nicht geladen werden" "$work/run.out" ||
  fail "scripts/run's server did not load every shipped database"

echo "== a copy in another folder registers itself"
mkdir -p "$work/copy"
cp "$server" "$work/copy/COMFluvon"
"$work/copy/COMFluvon" >"$work/copy.out" 2>&1 &
server_pids+=($!)
gdbus wait --session --timeout 60 "$name" || fail "the copy took no bus name"
grep -q "^Exec=$(readlink -f "$work/copy/COMFluvon") -Automation$" "$user_file" ||
  fail "the copy left: $(cat "$user_file")"
app="$(new_application)"
call "$app" IFluvon11.Exit >/dev/null
wait "${server_pids[2]}" || fail "the copy ended with $?"
echo "== with a display, a server started for automation waits on no box"
if ! command -v Xvfb >/dev/null; then
  echo "SKIPPED: Xvfb is not installed (Debian package xvfb): no start on a real X display"
else
  # The server chooses a free display and names it once it accepts clients.
  exec {xvfb_out}< <(exec Xvfb -displayfd 1 -nolisten tcp -screen 0 1280x1024x24 \
    2>"$work/xvfb.err")
  xvfb_pid=$!
  server_pids+=($xvfb_pid)
  read -r -t 30 display <&"$xvfb_out" || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
  dbus-update-activation-environment DISPLAY=":$display" QT_QPA_PLATFORM=xcb
  start=$SECONDS
  out="$(bash -euo pipefail -c "$sequence")" || fail "the sequence failed on the display: $out"
  kv="$(echo "$out" | sed -n 's/^(\([0-9.]*\),)$/\1/p' | tail -1)"
  [ -n "$kv" ] || fail "the sequence printed no Kv on the display"
  [ $((SECONDS - start)) -le 30 ] || fail "Kv came $((SECONDS - start)) s after the first call"
  wait_gone "after Exit on the display"
  dbus-update-activation-environment QT_QPA_PLATFORM=offscreen

  DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$server" -Automation 2>"$work/automation.err" &
  server_pids+=($!)
  gdbus wait --session --timeout 60 "$name" ||
    fail "started for automation on a display, the server took no bus name within 60 s: $(tail -5 "$work/automation.err")"
  # Every kind has its document and its window: none is named as missing
  # (the heading and the names appear only while a class is not registered).
  ! grep -q "^Nicht eingebundene Mdule:$" "$work/automation.err" ||
    fail "modules are named as not registered: $(cat "$work/automation.err")"
  ! grep -q "^T\(SCM\|Form\)" "$work/automation.err" ||
    fail "a module is named as not registered: $(cat "$work/automation.err")"
  # The calculation libraries the server carries register their documents.
  for doc in TSCMOrificePlates TSCMThermowells TSCMHeatExchanger TSCMWallThickness TSCMPipeComp \
    TSCMPressureSurge TSCMSafetyValves TSCMRuptureDiscs TSCMActValve TSCMFlowMeters; do
    ! grep -qx "$doc" "$work/automation.err" || fail "$doc is named as not registered"
  done
  # The natural-gas libraries ship beside the program: neither is named as
  # missing.
  for lib in AGA8 GERG; do
    ! grep -q "($lib) konnte nicht geladen werden.$" "$work/automation.err" ||
      fail "the shipped $lib library is named as missing: $(cat "$work/automation.err")"
  done
  app="$(new_application)"
  # A picture without a file name would need a dialog that nobody started by
  # the bus answers: the call fails at once, though the server's own window
  # shows in place of the missing tray.
  dlg="$(call "$app" IFluvon11.NewDialog 1 | path)"
  chars="$(call "$dlg" ICalculationDialog.Characteristics | path)"
  rc=0
  out="$(timeout 5 gdbus call --session --dest "$name" --object-path "$chars" \
    --method org.fluvon.COMFluvon11.ICVCharacteristics.SaveGraphic '' 0 400 300 2>&1)" || rc=$?
  [ "$rc" -ne 124 ] || fail "SaveGraphic('') waited on a dialog"
  echo "$out" | grep -q "org.fluvon.COMFluvon11.Error.Failed" ||
    fail "SaveGraphic('') did not fail: $out"
  call "$app" IFluvon11.Exit >/dev/null
  wait "${server_pids[-1]}" || fail "the server started for automation ended with $?"

  echo "== a user's start on a display shows no box and takes the bus name"
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$server" 2>"$work/user.err" &
  server_pids+=($!)
  # A box would stop the start before the name is taken.
  gdbus wait --session --timeout 60 "$name" ||
    fail "a user's start on a display took no bus name within 60 s: $(tail -5 "$work/user.err")"
  ! grep -q "^Nicht eingebundene Mdule:$" "$work/user.err" ||
    fail "a user's start names modules as not registered: $(cat "$work/user.err")"
  for lib in AGA8 GERG; do
    ! grep -q "($lib) konnte nicht geladen werden.$" "$work/user.err" ||
      fail "a user's start names the shipped $lib library as missing: $(cat "$work/user.err")"
  done
  app="$(new_application)"
  call "$app" IFluvon11.Exit >/dev/null
  wait "${server_pids[-1]}" || fail "the user's server ended with $?"
  kill "$xvfb_pid" 2>/dev/null || true
fi
echo "all passed"
