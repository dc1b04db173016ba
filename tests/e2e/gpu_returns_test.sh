#!/usr/bin/env bash
# Never stale, with the built-in source and NVML's stand-in (64-bit builds): a driver reset makes
# NVML answer "GPU is lost". Within 4 s the GPU gauge shows "--" and the display gets 0 for the GPU
# temperature (the only item on, so it comes every cycle); within 35 s of the driver answering
# again, NVML is loaded anew and the temperature is back on both.
#
# usage: gpu_returns_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR NVML_STANDIN
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
emulator=$3 nvml=$5

app=$work/app
mkdir -p "$app"
cp -a "$dist/." "$app/" # the distribution alone: no sensor library
cp "$nvml" "$WINEPREFIX/drive_c/windows/system32/nvml.dll"
export NVML_STANDIN_VALUES="temp=64,name=NVIDIA GeForce RTX 3080"
driver=$work/nvml-driver # what the driver answers now, read by the stand-in at every call
: >"$driver"
export NVML_STANDIN_VALUES_FILE=$(e2e_windows_path "$driver")
e2e_settings "$app/Setting.ini" TEMPERATURE=1 "ATUO START=0" TFT_SPEED=2 TFT_ANIMATION=0 \
  TFT_CTEMP=0 TFT_CFREQ=0 TFT_CTRPM=0 TFT_CPOWER=0 TFT_CLOAD=0 TFT_GFREQ=0 TFT_GTRPM=0 TFT_GPOWER=0 TFT_GLOAD=0
frames=$work/gpu.jsonl

e2e_serial_display gpu
e2e_start "$app"
e2e_wait 20 e2e_tray_shown || e2e_die "no tray icon appeared"
e2e_second_start "$app"
window=$(e2e_main_window) || e2e_die "the window did not show"
px=$e2e_page_x py=$e2e_page_y

# temperatures_since MS: "<ms> <°C>" for every GPU temperature frame received after MS.
temperatures_since() { e2e_frames "$frames" | awk -v since="$1" '/ gpu TempC / && $1 > since { print $1, $NF }'; }
first_since() { temperatures_since "$1" | awk -v want="$2" '$2 == want { print $1; exit }'; }
got_since() { [ -n "$(first_since "$1" "$2")" ]; } # got_since MS °C
# The GPU gauge's text: "--" is flat and short, a temperature is tall.
gauge_box() {
  timeout 30 import -window "$window" "$work/gauge.png" || return 1
  local b=($(e2e_text_box "$work/gauge.png" $((px + 470 + 20)) $((py + 18 + 45)) 150 70))
  [ "${#b[@]}" = 4 ] && echo "$((b[2] - b[0])) $((b[3] - b[1]))"
}
gauge_dashes() { local s=($(gauge_box)); [ "${#s[@]}" = 2 ] && [ "${s[1]}" -le 8 ]; }
gauge_reading() { local s=($(gauge_box)); [ "${#s[@]}" = 2 ] && [ "${s[1]}" -ge 20 ]; }
# wait_ms UNTIL_MS COMMAND...: polls until COMMAND succeeds; fails once the clock passes UNTIL_MS.
wait_ms() {
  local until=$1
  shift
  until "$@"; do
    [ "$(e2e_now_ms)" -lt "$until" ] || return 1
    sleep 0.1
  done
}

e2e_wait 30 got_since 0 64 || e2e_die "the display never got the GPU temperature"
e2e_wait 5 gauge_reading || e2e_fail "the GPU gauge shows no temperature"

# The driver resets: the GPU is lost. Shown for 3 s at most; then "--", and 0 in every frame after
# 4 s (frames come every 2 s here: the first 0 may come up to 2 s later).
echo "tempresult=15" >"$driver"
lost=$(e2e_now_ms)
if wait_ms $((lost + 4000)) gauge_dashes; then
  e2e_log "ok: the GPU gauge shows \"--\" $(($(e2e_now_ms) - lost)) ms after the GPU was lost"
else
  e2e_fail "the GPU gauge does not show \"--\" 4 s after the GPU was lost"
fi
cp "$work/gauge.png" "$work/gpu-lost.png"
wait_ms $((lost + 6500)) got_since "$lost" 0 || e2e_fail "no 0 for the GPU temperature after the GPU was lost"
zero=$(first_since "$lost" 0)
[ -n "$zero" ] && e2e_log "the display got 0 $((zero - lost)) ms after the GPU was lost"
stale=$(temperatures_since $((lost + 4000)) | awk '$2 != 0' | head -n1)
[ -z "$stale" ] && e2e_log "ok: no stale temperature went out later than 4 s after the loss" ||
  e2e_fail "a stale temperature went out $((${stale%% *} - lost)) ms after the GPU was lost: $stale"

# The driver is back: NVML is looked for again within 30 s and used at once.
: >"$driver"
back=$(e2e_now_ms)
if wait_ms $((back + 35000)) got_since "$back" 64; then
  e2e_log "ok: the display got the temperature again $(($(first_since "$back" 64) - back)) ms after the driver came back"
else
  e2e_fail "the GPU temperature did not come back within 35 s"
fi
e2e_wait 3 gauge_reading || e2e_fail "the GPU gauge shows no temperature after the driver came back"
e2e_end
