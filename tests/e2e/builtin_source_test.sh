#!/usr/bin/env bash
# Without the sensor library the program reads what Windows and the graphics driver give: no
# cpuidsdk.dll beside it, and NVML as a stand-in nvml.dll of ours in System32 (64-bit builds; NVML
# on Windows is 64-bit only). The display receives the stand-in's GPU readings, a CPU load that
# follows the machine's own (it rises while busy loops run), and 0 for the mainboard fan and the
# CPU power, which nothing measures; the window shows them as "--" (the pictures are kept as
# builtin-source.png and builtin-source-hardware.png).
#
# usage: builtin_source_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR NVML_STANDIN
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
emulator=$3 nvml=$5

app=$work/app
mkdir -p "$app"
cp -a "$dist/." "$app/" # the distribution alone: no sensor library
cp "$nvml" "$WINEPREFIX/drive_c/windows/system32/nvml.dll"
export NVML_STANDIN_VALUES="temp=64,clock=1905,fanrpm=1450,power=215.5,load=87,name=NVIDIA GeForce RTX 3080"
e2e_settings "$app/Setting.ini" TEMPERATURE=1 "ATUO START=0" TFT_SPEED=2 TFT_TURN=0

e2e_serial_display builtin
e2e_start "$app"
e2e_wait 20 e2e_tray_shown || e2e_die "no tray icon appeared"
# Two busy loops, one per core of a small machine, for 12 s.
for _ in 1 2; do
  timeout 12 sh -c 'while :; do :; done' &
  e2e_pids+=("$!")
done
e2e_wait 40 e2e_frames_at_least "$work/builtin.jsonl" 26 || e2e_fail "too few frames: $(e2e_frame_count "$work/builtin.jsonl")"
e2e_frames "$work/builtin.jsonl" >"$work/builtin.frames"

shown() { grep -q " reading turn=0 $1 $2 $3\$" "$work/builtin.frames"; }
for expected in "gpu TempC 64" "gpu ClockMHz 1905" "gpu FanRpm 1450" "gpu PowerW 215" "gpu LoadPct 87" \
  "cpu FanRpm 0" "cpu PowerW 0"; do
  # shellcheck disable=SC2086
  shown $expected && e2e_log "ok: the display got $expected" || e2e_fail "no frame '$expected'"
done
loads=$(sed -n 's/.* cpu LoadPct \([0-9]*\)$/\1/p' "$work/builtin.frames" | tr '\n' ' ')
highest=$(tr ' ' '\n' <<<"$loads" | sort -n | tail -n1)
e2e_log "CPU load on the display: $loads"
[ "${highest:-0}" -ge 50 ] && e2e_log "ok: the CPU load rose to $highest % under the busy loops" \
  || e2e_fail "the CPU load did not follow the busy loops: $loads"
clocks=$(sed -n 's/.* cpu ClockMHz \([0-9]*\)$/\1/p' "$work/builtin.frames" | sort -u | tr '\n' ' ')
e2e_log "CPU clock on the display: $clocks"

e2e_second_start "$app"
window=$(e2e_main_window) || e2e_die "the window did not show"
sleep 3
e2e_screen_shot "$window" "$work/builtin-source.png"
e2e_log "screenshot: $work/builtin-source.png"
e2e_click "$window" 60 210 # the hardware page: the names the built-in source found
sleep 2
e2e_screen_shot "$window" "$work/builtin-source-hardware.png"
e2e_log "screenshot: $work/builtin-source-hardware.png"
e2e_end
