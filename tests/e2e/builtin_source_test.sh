#!/usr/bin/env bash
# Without the sensor library the program reads what Windows and the graphics driver give: no
# cpuidsdk.dll beside it, and NVML as a stand-in nvml.dll of ours in System32 (64-bit builds; NVML
# on Windows is 64-bit only).
#   The display receives the stand-in's GPU readings, a plausible CPU clock (under Wine: the
#   processor's "cpu MHz" of /proc/cpuinfo) and 0 for the CPU temperature (Wine has no ACPI thermal
#   zone), the mainboard fan and the CPU power, which nothing measures.
#   The CPU load is the whole machine's: while two busy loops run it rises from what it was before
#   them by at least half of what the loops add (their share of the machine's processors, as far
#   as the machine had room).
#   The window shows what nothing measures as "--" (labels and the CPU gauge) with empty bars and
#   no arc. Its pictures are kept as builtin-source.png and builtin-source-hardware.png.
#
# usage: builtin_source_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR NVML_STANDIN
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
emulator=$3 nvml=$5
skin=$e2e_source_dir/res/skin

app=$work/app
mkdir -p "$app"
cp -a "$dist/." "$app/" # the distribution alone: no sensor library
cp "$nvml" "$WINEPREFIX/drive_c/windows/system32/nvml.dll"
export NVML_STANDIN_VALUES="temp=64,clock=1905,fanrpm=1450,power=215.5,load=87,name=NVIDIA GeForce RTX 3080"
# Every reading on the display and no animation frames: a rotation of 10 frames, one each cycle.
e2e_settings "$app/Setting.ini" TEMPERATURE=1 "ATUO START=0" TFT_SPEED=2 TFT_TURN=0 TFT_ANIMATION=0
frames=$work/builtin.jsonl

e2e_serial_display builtin
e2e_start "$app"
e2e_wait 20 e2e_tray_shown || e2e_die "no tray icon appeared"
e2e_second_start "$app"
window=$(e2e_main_window) || e2e_die "the window did not show"
shot=$work/window.png
px=$e2e_page_x py=$e2e_page_y

# --- the CPU load, read from its bar once a cycle ------------------------------------------------
# The bar's fill (265 pixels for 100 %) is blue, its track nearly black: the load is the share of
# blue pixels along the bar's middle row.
bar_load() {
  convert "$shot" -crop "265x1+$((px + 25))+$((py + e2e_bar_y[0] + 5))" +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $5 > 100 { blue++ } END { printf "%d\n", 100 * blue / 265 + 0.5 }'
}
next_cycle() { # waits for the worker's next frame (one a cycle), then takes a picture of the window
  local count
  count=$(e2e_frame_count "$frames")
  e2e_wait 5 e2e_frames_at_least "$frames" $((count + 1)) || return 1
  timeout 30 import -window "$window" "$shot"
}
e2e_wait 20 e2e_frames_at_least "$frames" 2 || e2e_die "the display received no reading"
before=()
for _ in 1 2 3; do
  next_cycle || e2e_die "the worker stopped sending frames"
  before+=("$(bar_load)")
done
before_mean=$((( ${before[0]} + ${before[1]} + ${before[2]} ) / 3))

processors=$(getconf _NPROCESSORS_ONLN)
loops=2
share=$((loops >= processors ? 100 : 100 * loops / processors)) # the loops' share of the machine, %
reach=$((before_mean + share > 100 ? 100 : before_mean + share))
want=$((before_mean + (reach - before_mean) / 2))
[ "$want" -ge $((share / 2)) ] || want=$((share / 2))
e2e_log "CPU load before the busy loops: ${before[*]} (mean $before_mean %); $loops loops on $processors processors:" \
  "a share of $share %; expecting at least $want %"
[ $((reach - before_mean)) -ge $((share / 2)) ] ||
  e2e_log "the machine is busy: the loops can add only $((reach - before_mean)) % to its load"
loop_pids=()
for _ in $(seq "$loops"); do
  timeout 30 sh -c 'while :; do :; done' &
  loop_pids+=("$!")
  e2e_pids+=("$!")
done
during=()
risen=no
for _ in $(seq 8); do
  next_cycle || e2e_die "the worker stopped sending frames"
  during+=("$(bar_load)")
  [ "${during[-1]}" -ge "$want" ] && { risen=yes; break; }
done
kill "${loop_pids[@]}" 2>/dev/null || true
if [ "$risen" = yes ]; then
  e2e_log "ok: the CPU load rose under the busy loops: ${during[*]}"
else
  e2e_fail "the CPU load did not follow the busy loops: ${during[*]} (before: ${before[*]}, expected at least $want %)"
fi

# --- the display ---------------------------------------------------------------------------------
expected=("gpu TempC 64" "gpu ClockMHz 1905" "gpu FanRpm 1450" "gpu PowerW 215" "gpu LoadPct 87"
          "cpu TempC 0" "cpu FanRpm 0" "cpu PowerW 0")
all_shown() {
  e2e_frames "$frames" >"$work/builtin.frames"
  local e
  for e in "${expected[@]}" "cpu ClockMHz"; do grep -q " reading turn=0 $e" "$work/builtin.frames" || return 1; done
}
e2e_wait 20 all_shown || e2e_log "not every reading reached the display within 20 s"
for e in "${expected[@]}"; do
  grep -q " reading turn=0 $e\$" "$work/builtin.frames" && e2e_log "ok: the display got $e" || e2e_fail "no frame '$e'"
done
clocks=$(sed -n 's/.* cpu ClockMHz \([0-9]*\)$/\1/p' "$work/builtin.frames" | sort -un | paste -sd' ')
host=$(awk -F: '/^cpu MHz/ { printf "%d\n", $2 }' /proc/cpuinfo | sort -un | paste -sd' ')
e2e_log "CPU clock on the display: ${clocks:-none} (this machine's cpu MHz now: ${host:-unknown})"
implausible=$(tr ' ' '\n' <<<"$clocks" | awk 'NF && ($1 < 100 || $1 > 10000)' | paste -sd' ')
[ -n "$clocks" ] && [ -z "$implausible" ] && e2e_log "ok: the CPU clock is plausible" ||
  e2e_fail "CPU clocks on the display that no processor runs at: '${implausible:-none at all}'"
# Without frequency scaling (no cpufreq) each processor's figure stays as it is: where they all say
# the same, that is the clock.
[ -e /sys/devices/system/cpu/cpu0/cpufreq ] || [ "$(wc -w <<<"$host")" != 1 ] ||
  e2e_expect "the CPU clock of a machine without frequency scaling" "$host" "$clocks"

# --- the window: "--" where nothing measures -----------------------------------------------------
timeout 30 import -window "$window" "$work/builtin-source.png" || e2e_die "no picture of the window"
e2e_log "screenshot: $work/builtin-source.png"
shot=$work/builtin-source.png
box_size() { local b=($("$@")); [ "${#b[@]}" = 4 ] && echo "$((b[2] - b[0]))x$((b[3] - b[1])) right $((b[2]))" || echo none; }
is_dashes() { # WIDTHxHEIGHT right R MIN_WIDTH MAX_WIDTH MAX_HEIGHT: a short, flat line of text
  [[ $1 =~ ^([0-9]+)x([0-9]+)\ right\ ([0-9]+)$ ]] || return 1
  [ "${BASH_REMATCH[1]}" -ge "$2" ] && [ "${BASH_REMATCH[1]}" -le "$3" ] && [ "${BASH_REMATCH[2]}" -le "$4" ]
}
is_text() { # WIDTHxHEIGHT... MIN_HEIGHT: a line of letters or digits
  [[ $1 =~ ^([0-9]+)x([0-9]+)\ right ]] && [ "${BASH_REMATCH[2]}" -ge "$2" ]
}
# Labels (90 x 25, right-aligned): "--" is about 12 x 2 pixels, digits are 8 pixels high and more.
for check in "0 CPU load text" "1 CPU clock text" "2 CPU fan dashes" "3 CPU power dashes" "4 GPU load text" \
  "5 GPU clock text" "6 GPU fan text" "7 GPU power text"; do
  read -r index name what kind <<<"$check"
  size=$(box_size e2e_label_box "$shot" "$index")
  if [ "$kind" = dashes ]; then
    is_dashes "$size" 6 24 4 && [ "${size##* }" -ge 80 ] && e2e_log "ok: $name $what: \"--\" ($size)" ||
      e2e_fail "$name $what: the label is not \"--\" (text box $size)"
  else
    is_text "$size" 7 && e2e_log "ok: $name $what: a reading ($size)" || e2e_fail "$name $what: the label shows no reading (text box $size)"
  fi
done
# Bars: the CPU fan's and power's empty (the track's colour where a fill would begin).
track=$(e2e_pixel "$dist/Resources/Slider.png" 100 5)
e2e_expect_colour "CPU fan bar, empty" "$shot" $((px + 25 + 3)) $((py + e2e_bar_y[2] + 5)) "$track" 12
e2e_expect_colour "CPU power bar, empty" "$shot" $((px + 25 + 3)) $((py + e2e_bar_y[3] + 5)) "$track" 12
e2e_expect_colour "GPU fan bar, filled" "$shot" $((px + 425 + 3)) $((py + e2e_bar_y[2] + 5)) \
  "$(e2e_pixel "$dist/Resources/Slider_H.png" 3 5)" 24
# Gauges (190 x 190 at page (70, 18) and (470, 18)): the CPU's "--" (flat) without an arc, the GPU's
# "64 °C" with one (the circle and colours of lib.sh).
gauge_text() { e2e_text_box "$shot" $((px + $1 + 20)) $((py + 18 + 45)) 150 70; }
size=$(box_size gauge_text 70)
is_dashes "$size" 15 60 8 && e2e_log "ok: CPU gauge: \"--\" ($size)" || e2e_fail "CPU gauge: not \"--\" (text box $size)"
size=$(box_size gauge_text 470)
is_text "$size" 20 && e2e_log "ok: GPU gauge: a temperature ($size)" || e2e_fail "GPU gauge: no temperature (text box $size)"
for angle in 15 90 180 270 345; do
  read -r x y < <(e2e_gauge_point 70 "$angle")
  e2e_expect_colour "CPU gauge: ring, no arc, at $angle degrees" "$shot" "$x" "$y" "$e2e_gauge_ring" 16
done
read -r x y < <(e2e_gauge_point 470 90)
e2e_expect_colour "GPU gauge: arc at 90 degrees" "$shot" "$x" "$y" "$e2e_gauge_arc" 16

# --- the hardware page: the names the built-in source found ---------------------------------------
e2e_click "$window" 60 210
xdotool mousemove --window "$window" 120 420 # away from the navigation buttons
strip=$work/info-strip.png
convert "$skin/info_background.png" -crop 130x419+585+0 +repage "$strip"
hardware_shown() { # the information page's picture, and a value in its first row
  timeout 30 import -window "$window" "$work/builtin-source-hardware.png" || return 1
  [ "$(e2e_picture_distance "$work/builtin-source-hardware.png" $((px + 585)) "$py" "$strip" \
    "$skin/main_background.png" $((px + 585)) "$py")" -le 3 ] &&
    [ -n "$(e2e_text_box "$work/builtin-source-hardware.png" $((px + 170)) $((py + 30)) 400 25)" ]
}
e2e_wait 10 hardware_shown || e2e_fail "the hardware page did not show"
e2e_log "screenshot: $work/builtin-source-hardware.png"
e2e_end
