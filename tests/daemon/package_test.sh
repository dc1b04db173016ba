#!/usr/bin/env bash
# The Debian package of a release build: what it holds and where, the dependencies it names, what
# lintian says of it and what systemd says of its unit, in the tree the package unpacks to.
#
# usage: package_test.sh BUILD_DIR WORK_DIR
set -euo pipefail

build=$1 work=$2
rm -rf "$work"
mkdir -p "$work"

failed=0
log() { echo "[$(date +%T.%3N)] $*"; }
fail() { echo "FAILED: $*" >&2; failed=1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack failed"; exit 1; }
debs=("$work"/*.deb)
[ -f "${debs[0]}" ] || { fail "cpack made no .deb"; exit 1; }
deb=${debs[0]}
log "made $(basename "$deb")"

contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/kx-dunvale ./lib/systemd/system/kx-dunvale.service ./lib/udev/rules.d/70-kx-dunvale.rules \
  ./usr/share/doc/kx-dunvale/copyright ./usr/share/doc/kx-dunvale/changelog.gz ./usr/share/man/man1/kx-dunvale.1.gz; do
  grep -qE " $path\$" <<<"$contents" && log "ok: holds $path" || fail "the package lacks $path"
done
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
for script in postinst prerm postrm; do
  grep -qx "./$script" <<<"$control" || fail "the package lacks its $script"
done

depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6 libhidapi-hidraw0 libudev1 libsystemd0 init-system-helpers; do
  grep -q "$library" <<<"$depends" && log "ok: depends on $library" || fail "Depends names no $library: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
"$root/usr/bin/kx-dunvale" --help >/dev/null && log "ok: the packaged program runs" || fail "the packaged program does not run"

lintian_report=$(lintian --allow-root "$deb" 2>&1 || true)
echo "$lintian_report" | sed 's/^/  lintian: /'
if grep -q '^E:' <<<"$lintian_report"; then fail "lintian reports errors"; else log "ok: lintian reports no error"; fi

# The unit as systemd reads it, with its ExecStart binary in the unpacked tree (and the system's
# own targets and slices beside it, which the unit's dependencies name). Warnings count too.
for unit in /lib/systemd/system/*.target /lib/systemd/system/*.slice; do
  [ -e "$root/lib/systemd/system/$(basename "$unit")" ] || cp "$unit" "$root/lib/systemd/system/"
done
verify=$(systemd-analyze verify --root="$root" /lib/systemd/system/kx-dunvale.service 2>&1) && [ -z "$verify" ] \
  && log "ok: systemd-analyze verify accepts the unit" \
  || { echo "$verify" | sed 's/^/  systemd-analyze: /'; fail "systemd-analyze verify does not accept the unit as it is"; }

exit "$failed"
