# A private, headless Wine session for the Windows programs: sourced by wine-tests.sh and run.sh.
#
#   qv_wine_up BUILD_DIR [own-display]   starts it; exports DISPLAY, WINEPREFIX and friends
#   qv_wine_down                         stops everything it started, by process id
#
# qv_wine_up starts its own Xvfb on a free display unless "own-display" is given and a
# DISPLAY is already set. The Wine prefix is a copy of an initialised one cached under
# BUILD_DIR/wine-cache (made once with wineboot -i, with the virtual desktop switched on), so
# every session starts from the same clean state. A hidden-window helper (keepalive.exe)
# keeps Wine's desktop process up between the programs of a session.

QV_WINE_SCREEN=${QV_WINE_SCREEN:-1024x768}
QV_WINE_XVFB_PID=""
QV_WINE_KEEPALIVE_PID=""
QV_WINE_RUN_DIR=""

qv_wine_log() { printf 'wine-env: %s\n' "$*" >&2; }

# Starts Xvfb on the first free display (Xvfb picks it and reports it through a file).
qv_wine_start_xvfb() {
  local dpyfile="$QV_WINE_RUN_DIR/display" fd
  : >"$dpyfile"
  exec {fd}>"$dpyfile"
  Xvfb -displayfd "$fd" -screen 0 "${QV_WINE_SCREEN}x24" -nolisten tcp -noreset \
    >"$QV_WINE_RUN_DIR/xvfb.log" 2>&1 </dev/null &
  QV_WINE_XVFB_PID=$!
  exec {fd}>&-
  local i
  for i in $(seq 1 100); do
    [ -s "$dpyfile" ] && break
    kill -0 "$QV_WINE_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$dpyfile" ]; then
    qv_wine_log "Xvfb did not start:"
    cat "$QV_WINE_RUN_DIR/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(tr -dc 0-9 <"$dpyfile")"
}

# Makes (once) the cached initialised prefix; several sessions may ask at the same time.
qv_wine_cached_prefix() {
  local cache="$1" stamp
  stamp="$(wine --version 2>/dev/null) $QV_WINE_SCREEN fonts-ipa"
  mkdir -p "$cache"
  (
    flock 9
    if [ -f "$cache/prefix/.qv-ready" ] && [ "$(cat "$cache/prefix/.qv-ready")" = "$stamp" ]; then
      exit 0
    fi
    rm -rf "$cache/prefix"
    qv_wine_log "initialising a Wine prefix (once; cached in $cache)"
    # The lock's descriptor is closed for Wine: its server outlives this block.
    export WINEPREFIX="$cache/prefix"
    timeout 300 wineboot -i </dev/null >"$cache/wineboot.log" 2>&1 9>&- || true
    timeout 60 wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f \
      </dev/null >>"$cache/wineboot.log" 2>&1 9>&-
    timeout 60 wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$QV_WINE_SCREEN" /f \
      </dev/null >>"$cache/wineboot.log" 2>&1 9>&-
    # Menus, captions and message boxes use these faces; without a Japanese font behind them
    # they show Japanese as boxes.
    local face
    for face in "Tahoma" "MS UI Gothic" "MS Shell Dlg" "MS Shell Dlg 2"; do
      timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAGothic /f \
        </dev/null >>"$cache/wineboot.log" 2>&1 9>&-
    done
    timeout 60 wineserver -w 9>&- || true
    grep -q 'Wine\\\\Explorer\\\\Desktops' "$WINEPREFIX/user.reg" || { qv_wine_log "wineboot failed:"; cat "$cache/wineboot.log" >&2; exit 1; }
    echo "$stamp" >"$cache/prefix/.qv-ready"
  ) 9>"$cache/lock"
}

qv_wine_up() {
  local build_dir mode="${2:-}"
  build_dir="$(cd "$1" && pwd)"
  QV_WINE_RUN_DIR="$build_dir/wine-run.$$"
  rm -rf "$QV_WINE_RUN_DIR"
  mkdir -p "$QV_WINE_RUN_DIR/xdg-data" "$QV_WINE_RUN_DIR/xdg-config" "$QV_WINE_RUN_DIR/xdg-cache"

  export WINEDEBUG=-all WINEARCH=win64
  export XDG_DATA_HOME="$QV_WINE_RUN_DIR/xdg-data" XDG_CONFIG_HOME="$QV_WINE_RUN_DIR/xdg-config"
  export XDG_CACHE_HOME="$QV_WINE_RUN_DIR/xdg-cache"
  unset WINELOADER WINESERVER

  if [ "$mode" = own-display ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    qv_wine_log "using the display $DISPLAY"
  else
    qv_wine_start_xvfb || return 1
  fi

  # The cache is made while DISPLAY points at our X server: wineboot needs one.
  qv_wine_cached_prefix "$build_dir/wine-cache" || return 1
  cp -a "$build_dir/wine-cache/prefix" "$QV_WINE_RUN_DIR/prefix"
  export WINEPREFIX="$QV_WINE_RUN_DIR/prefix"

  wineserver -p </dev/null
  local keepalive="$build_dir/tests/win/keepalive.exe"
  if [ -f "$keepalive" ]; then
    wine "$keepalive" </dev/null >/dev/null 2>&1 &
    QV_WINE_KEEPALIVE_PID=$!
  fi
  local i
  for i in $(seq 1 300); do
    xwininfo -root -children 2>/dev/null | grep -q 'Wine desktop' && return 0
    sleep 0.1
  done
  qv_wine_log "the Wine desktop did not appear on $DISPLAY"
  return 1
}

# Restarts the Wine server and the desktop of the session (after a setting that Wine reads
# only when it starts, such as the display DPI).
qv_wine_restart() {
  timeout 20 wineserver -k </dev/null >/dev/null 2>&1 || true
  timeout 20 wineserver -w </dev/null >/dev/null 2>&1 || true
  if [ -n "$QV_WINE_KEEPALIVE_PID" ]; then
    kill "$QV_WINE_KEEPALIVE_PID" 2>/dev/null || true
    wait "$QV_WINE_KEEPALIVE_PID" 2>/dev/null || true
    QV_WINE_KEEPALIVE_PID=""
  fi
  wineserver -p </dev/null
  local keepalive="$1/tests/win/keepalive.exe" i
  if [ -f "$keepalive" ]; then
    wine "$keepalive" </dev/null >/dev/null 2>&1 &
    QV_WINE_KEEPALIVE_PID=$!
  fi
  for i in $(seq 1 300); do
    xwininfo -root -children 2>/dev/null | grep -q 'Wine desktop' && return 0
    sleep 0.1
  done
  return 1
}

qv_wine_screenshot() {
  [ -n "${DISPLAY:-}" ] && import -display "$DISPLAY" -window root "$1" 2>/dev/null && qv_wine_log "screenshot: $1"
}

qv_wine_down() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "${WINEPREFIX:-/nonexistent}" ]; then
    timeout 20 wineserver -k </dev/null >/dev/null 2>&1 || true
    timeout 20 wineserver -w </dev/null >/dev/null 2>&1 || true
  fi
  if [ -n "$QV_WINE_KEEPALIVE_PID" ]; then
    kill "$QV_WINE_KEEPALIVE_PID" 2>/dev/null || true
    wait "$QV_WINE_KEEPALIVE_PID" 2>/dev/null || true
    QV_WINE_KEEPALIVE_PID=""
  fi
  if [ -n "$QV_WINE_XVFB_PID" ]; then
    kill "$QV_WINE_XVFB_PID" 2>/dev/null || true
    wait "$QV_WINE_XVFB_PID" 2>/dev/null || true
    QV_WINE_XVFB_PID=""
  fi
  if [ -n "$QV_WINE_RUN_DIR" ] && [ -z "${QV_WINE_KEEP_RUN_DIR:-}" ]; then
    rm -rf "$QV_WINE_RUN_DIR"
  fi
}
