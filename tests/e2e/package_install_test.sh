#!/usr/bin/env bash
# Builds the Debian packages from the build tree, checks them with lintian, installs them with
# apt, starts the installed launcher from its menu entry on a private Xvfb against the installed
# demo operator, sees its window, and removes the packages again, also when a step fails.
#
# usage: package_install_test.sh CPACK_CONFIG ARTIFACTS_FOLDER
# Needs root (or sudo without a password): exits 77, skipped, without.
set -euo pipefail

config="$1"
artifacts="$2"
packages=(vorlane-launcher vorlane-operator)
title="Vorlane登录器"
export LC_ALL=C.UTF-8

as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
  if ! sudo -n true 2>/dev/null; then
    echo "package test: skipped, it installs packages and needs root" >&2
    exit 77
  fi
  as_root=(sudo -n)
fi

fail() {
  echo "package test: $*" >&2
  exit 1
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

for package in "${packages[@]}"; do
  if installed "$package"; then
    fail "$package is installed already; the test installs and removes its own"
  fi
done

work="$(mktemp -d)"
started_pids=()
launcher_pid=""
we_installed=0
cleanup() {
  local status=$? pid
  if [[ -n "$launcher_pid" ]]; then
    kill "$launcher_pid" 2>/dev/null || true
  fi
  for pid in "${started_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  if ((we_installed)); then
    DEBIAN_FRONTEND=noninteractive timeout 120 "${as_root[@]}" apt-get remove --purge -y -qq \
      -o DPkg::Lock::Timeout=60 "${packages[@]}" >>"$artifacts/apt.log" 2>&1 || status=1
  fi
  for package in "${packages[@]}"; do
    if installed "$package"; then
      echo "package test: $package is still installed" >&2
      status=1
    fi
  done
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

rm -rf "$artifacts"
mkdir -p "$artifacts"

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_until() {
  local tenths="$1" waited=0
  shift
  until "$@"; do
    ((waited++ < tenths)) || return 1
    sleep 0.1
  done
}

echo "package test: building the packages"
timeout 300 cpack --config "$config" -B "$work/packages" >"$artifacts/cpack.log" 2>&1 ||
  fail "cpack failed (see $artifacts/cpack.log)"
debs=()
for package in "${packages[@]}"; do
  deb=("$work/packages/${package}"_*.deb)
  [[ -f "${deb[0]}" ]] || fail "cpack made no package $package"
  debs+=("${deb[0]}")
  cp "${deb[0]}" "$artifacts/"
done

echo "package test: lintian"
timeout 300 lintian --fail-on error "${debs[@]}" >"$artifacts/lintian.log" 2>&1 ||
  fail "lintian reports errors: $(grep '^E:' "$artifacts/lintian.log" || cat "$artifacts/lintian.log")"

echo "package test: installing"
we_installed=1
DEBIAN_FRONTEND=noninteractive timeout 300 "${as_root[@]}" apt-get install -y -qq \
  --no-install-recommends -o DPkg::Lock::Timeout=60 "${debs[@]}" >"$artifacts/apt.log" 2>&1 ||
  fail "apt-get install failed (see $artifacts/apt.log)"

entry=/usr/share/applications/vorlane-launcher.desktop
[[ -f "$entry" ]] || fail "no menu entry at $entry"
desktop-file-validate "$entry" || fail "the menu entry is not valid"
for size in 16 32 48 256; do
  icon="/usr/share/icons/hicolor/${size}x${size}/apps/vorlane-launcher.png"
  [[ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" == "${size}x${size}" ]] ||
    fail "no ${size}x${size} icon at $icon"
done
window_class="$(sed -n 's/^StartupWMClass=//p' "$entry")"
[[ -n "$window_class" ]] || fail "the menu entry names no window class"

# A person's session: a desktop folder of its own (the launcher keeps a shortcut there), the
# operator on loopback and an X server.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_DESKTOP_DIR="$HOME/Desktop"
mkdir -p "$XDG_DESKTOP_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
/usr/bin/vorlane-operator --port 18080 >"$artifacts/operator.log" 2>&1 &
started_pids+=("$!")

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -wr 3>"$work/display" \
  >"$artifacts/xvfb.log" 2>&1 &
started_pids+=("$!")
wait_until 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export NO_AT_BRIDGE=1
# X servers of other network namespaces share /tmp/.X11-unix: make sure this one answers.
wait_until 100 xdpyinfo >/dev/null 2>&1 ||
  fail "Xvfb on $DISPLAY does not answer: $(cat "$artifacts/xvfb.log"; ls -la /tmp/.X11-unix)"

echo "package test: starting the launcher from its menu entry"
timeout 20 gtk-launch vorlane-launcher >"$artifacts/gtk-launch.log" 2>&1 ||
  fail "gtk-launch failed: $(cat "$artifacts/gtk-launch.log")"

find_window() {
  window="$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)" &&
    [[ -n "$window" ]]
}
screen_digest() {
  import -window root rgb:- | md5sum
}
window=""
wait_until 200 find_window ||
  fail "the installed launcher's window did not appear: $(cat "$artifacts/gtk-launch.log")"
# The skin comes first, with its loading picture where the page will go.
loading="$(screen_digest)"
pid="$(xprop -id "$window" _NET_WM_PID | sed -n 's/.* = //p')"
[[ -n "$pid" ]] || fail "the window names no process"
launcher_pid="$pid"
[[ "$(readlink "/proc/$pid/exe")" == /usr/bin/vorlane-launcher ]] ||
  fail "the window belongs to $(readlink "/proc/$pid/exe"), not the installed launcher"
classes="$(xprop -id "$window" WM_CLASS)"
[[ "$classes" == *", \"$window_class\"" ]] ||
  fail "the window's class ($classes) is not the menu entry's StartupWMClass $window_class"

# The installed launcher asks the installed operator for its login page and shows it.
wait_until 200 grep -q "GET /mini/kedo/login.html 200" "$artifacts/operator.log" ||
  fail "the launcher did not load the operator's login page"
previous=""
page_settled() {
  local now
  now="$(screen_digest)"
  [[ "$now" != "$loading" && "$now" == "$previous" ]] && return 0
  previous="$now"
  sleep 0.2
  return 1
}
wait_until 100 page_settled || fail "the login page did not show"
import -window root "png24:$artifacts/installed-launcher.png"

echo "package test: removing"
kill "$pid"
wait_until 50 test ! -e "/proc/$pid" || fail "the launcher did not end"
launcher_pid=""
DEBIAN_FRONTEND=noninteractive timeout 120 "${as_root[@]}" apt-get remove --purge -y -qq \
  -o DPkg::Lock::Timeout=60 "${packages[@]}" >>"$artifacts/apt.log" 2>&1 ||
  fail "apt-get remove failed (see $artifacts/apt.log)"
we_installed=0
[[ ! -e /usr/bin/vorlane-launcher && ! -e "$entry" ]] || fail "removing left files behind"
echo "package test: passed"
