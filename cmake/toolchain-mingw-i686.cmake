# 32-bit Windows (the release build).
set(ZELVANE_MINGW_PROCESSOR i686)

# Floating point on SSE2, not the x87 unit: x87 registers keep excess precision even across
# assignments, so truncated results (a gauge's sweep, a Fahrenheit value) would differ from the
# same arithmetic in double or float.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
