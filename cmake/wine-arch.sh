# The one place that knows how to run a Windows program of either architecture under Wine.
# Sourced by the scripts and tests that start Wine; it changes nothing until a function is called.
#
#   wine_arch_of FILE      prints win32 or win64: the architecture of a Windows program (its PE header)
#   wine_arch_runs ARCH    succeeds when this machine can run programs of ARCH under Wine
#   wine_arch_problem ARCH why it cannot (nothing when it can)
#   wine_win32_skipped     why the 32-bit build is not run here: ZELVANE_WINDOWS_ARCHS leaves it
#                          out (e.g. "win64", to try the 64-bit-only path), or the machine cannot
#                          run 32-bit code; nothing when it is run
#   wine_default_arch      win32 (the release) where it is run, else win64
#   wine_use ARCH          exports WINEARCH, WINELOADER, WINESERVER and a PATH whose `wine`,
#                          `wineserver` and the loader's tools (`wineboot`, `winepath`, ...) are the
#                          ones of ARCH; sets wine_template_prefix, the project's prefix for ARCH
#   wine_use_for FILE      wine_use with the architecture of the program FILE
#
# Debian's `wine` picks the 32-bit loader whenever it is installed, even where the kernel cannot run
# 32-bit code, so the loader is chosen here by the program's architecture, never by that guess.
# 64-bit programs run in a 64-bit prefix of their own.

wine_source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

wine_loader_of() { # ARCH
  case "$1" in
    win32) echo /usr/lib/wine/wine ;;
    win64) echo /usr/lib/wine/wine64 ;;
    *) echo "unknown Windows architecture: $1" >&2; return 1 ;;
  esac
}

wine_server_of() { # ARCH
  case "$1" in
    win32) echo /usr/lib/wine/wineserver32 ;;
    win64) echo /usr/lib/wine/wineserver64 ;;
    *) echo "unknown Windows architecture: $1" >&2; return 1 ;;
  esac
}

wine_arch_of() { # FILE
  local pe machine
  pe=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ') || true
  [ -n "$pe" ] && machine=$(od -An -tx2 -j$((pe + 4)) -N2 "$1" 2>/dev/null | tr -d ' ') || true
  case "${machine:-}" in
    014c) echo win32 ;;
    8664) echo win64 ;;
    *) echo "not a 32-bit or 64-bit x86 Windows program: $1" >&2; return 1 ;;
  esac
}

# Why ARCH cannot run here (nothing when it can): the loader's own complaint, such as
# "Exec format error" from a kernel that runs no 32-bit code.
wine_arch_problem() { # ARCH
  local loader
  loader=$(wine_loader_of "$1") || return 0
  [ -x "$loader" ] || { echo "$loader is not installed"; return 0; }
  "$loader" --version >/dev/null 2>&1 && return 0
  echo "$loader: $("$loader" --version 2>&1 | tail -n1 | sed "s/.*: //")"
}

wine_arch_runs() { [ -z "$(wine_arch_problem "$1")" ]; }

wine_win32_skipped() {
  case ",${ZELVANE_WINDOWS_ARCHS:-win32}," in
    *,win32,*) ;;
    *) echo "ZELVANE_WINDOWS_ARCHS=$ZELVANE_WINDOWS_ARCHS"; return 0 ;;
  esac
  local problem
  problem=$(wine_arch_problem win32)
  [ -z "$problem" ] || echo "this machine runs no 32-bit code ($problem)"
}

wine_default_arch() { if [ -z "$(wine_win32_skipped)" ]; then echo win32; else echo win64; fi; }

wine_use() { # ARCH
  local loader server
  loader=$(wine_loader_of "$1") && server=$(wine_server_of "$1") || return 1
  export WINEARCH=$1 WINELOADER=$loader WINESERVER=$server
  case ":$PATH:" in
    *":$wine_source_root/cmake/wine-bin:"*) ;;
    *) export PATH=$wine_source_root/cmake/wine-bin:$PATH ;;
  esac
  wine_template_prefix=$wine_source_root/build/wine-$1/prefix
}

wine_use_for() { # FILE
  local arch
  arch=$(wine_arch_of "$1") && wine_use "$arch"
}
