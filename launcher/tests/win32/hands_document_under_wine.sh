#!/bin/sh
# The installed launcher under Wine, with a stored choice, hands the
# document to the chosen word processor: a stand-in that writes down the
# command line it was started with.
# hands_document_under_wine.sh BUILD_FOLDER STAND_IN_PROGRAM
set -eu
build=$1
stand_in=$2
here=$(cd "$(dirname "$0")" && pwd)
run="$build/launcher-under-wine"
rm -rf "$run"
mkdir -p "$run/program" "$run/wp"
cmake --install "$build" --prefix "$run/program" >/dev/null
cp "$stand_in" "$run/wp/writer.exe"

export HWM_WINE_PREFIX="$build/wine/launcher"
wine_run="$here/../../../scripts/wine-run"
"$wine_run" cmd /c exit  # makes the prefix and starts its server
# winepath is a Wine program too: the same prefix, so it starts no server of its own.
export WINEPREFIX="$HWM_WINE_PREFIX" WINEDEBUG=-all
profile="$HWM_WINE_PREFIX/drive_c/users/$(id -un)"
writer=$(winepath -w "$run/wp/writer.exe" 2>/dev/null)
mkdir -p "$profile/2020HWMConfig"
printf '%s\r\n' "$writer" >"$profile/2020HWMConfig/hwmwpcheck.txt"

export HWM_RECORD
HWM_RECORD=$(winepath -w "$run/started.txt" 2>/dev/null)
"$wine_run" "$run/program/2020hwm-wp.exe" 'c:\docs\a letter.rtf'
for _ in $(seq 100); do
  [ -s "$run/started.txt" ] && break
  sleep 0.1
done
expected="\"$writer\" \"c:\\docs\\a letter.rtf\""
actual=$(cat "$run/started.txt" 2>/dev/null || echo "(the word processor was not started)")
if [ "$actual" != "$expected" ]; then
  echo "expected: $expected"
  echo "actual:   $actual"
  exit 1
fi
echo "started: $actual"
