#!/usr/bin/env bash
# LibreHardwareMonitor as a source of readings: a stand-in web server (Python's http.server on
# 127.0.0.1:8085) answers /data.json with a desktop's tree, written as a German system writes its
# numbers ("66,5 °C"). Without the sensor library and without HWiNFO, the display gets its CPU
# temperature, power and fan, which Windows alone does not give.
#
# usage: lhm_source_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
emulator=$3

site=$work/site
mkdir -p "$site"
sensor() { # ID TYPE NAME RAW
  printf '{"id":9,"Text":"%s","Min":"","Value":"","Max":"","ImageURL":"","SensorId":"%s","Type":"%s","RawMin":"","RawValue":"%s","RawMax":"","Children":[]}' "$3" "$1" "$2" "$4"
}
{
  printf '{"id":0,"Text":"Sensor","Children":[{"id":1,"Text":"DESKTOP","Children":['
  printf '{"id":2,"Text":"Intel Core i7-12700K","HardwareId":"/intelcpu/0","Children":[{"id":3,"Text":"Temperatures","Children":['
  sensor /intelcpu/0/temperature/0 Temperature 'CPU Package' '66,5 °C'
  printf ']},{"id":4,"Text":"Powers","Children":['
  sensor /intelcpu/0/power/0 Power Package '71,2 W'
  printf ']}]},{"id":5,"Text":"Board","HardwareId":"/motherboard","Children":[{"id":6,"Text":"NCT6798D","HardwareId":"/lpc/nct6798d","Children":['
  sensor /lpc/nct6798d/fan/1 Fan 'CPU Fan' '1234 RPM'
  printf ']}]}]}]}'
} >"$site/data.json"
timeout "$e2e_lifetime" python3 -m http.server --bind 127.0.0.1 --directory "$site" 8085 9>&- </dev/null >"$work/server.log" 2>&1 &
e2e_pids+=("$!")
e2e_wait 10 python3 -c 'import urllib.request; urllib.request.urlopen("http://127.0.0.1:8085/data.json")' 2>/dev/null ||
  e2e_die "the stand-in web server did not start: $(cat "$work/server.log")"

readings_of() { e2e_frames "$work/$1.jsonl" | sed -n 's/.* reading turn=0 cpu \([A-Za-z]*\) \(-\{0,1\}[0-9]*\)$/\1 \2/p'; }
got() { readings_of "$1" | grep -qx "$2"; }

app=$work/app
mkdir -p "$app"
cp -a "$dist/." "$app/" # no sensor library
e2e_settings "$app/Setting.ini" "ATUO START=0" TFT_SPEED=2 TFT_ANIMATION=0 \
  TFT_CFREQ=0 TFT_CLOAD=0 TFT_GTEMP=0 TFT_GFREQ=0 TFT_GTRPM=0 TFT_GPOWER=0 TFT_GLOAD=0
e2e_serial_display lhm
e2e_start "$app"
for want in "TempC 66" "PowerW 71" "FanRpm 1234"; do
  if e2e_wait 30 got lhm "$want"; then
    e2e_log "ok: the display got LibreHardwareMonitor's $want"
  else
    e2e_fail "the display never got LibreHardwareMonitor's $want (got: $(readings_of lhm | sort -u | paste -sd,))"
  fi
done
grep -q 'GET /data.json' "$work/server.log" && e2e_log "ok: the program asked for /data.json" ||
  e2e_fail "the stand-in server saw no request"
e2e_end
