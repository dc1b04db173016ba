# 64-bit Windows: the same sources, tested under wine64 where 32-bit code cannot run. Floating point
# is on SSE2 by default there.
set(ZELVANE_MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
