# Precompiled headers: the heavy headers most files of a target include, compiled once per target
# instead of once per file. GoogleTest for the native tests; windows.h and GDI+ for the Windows
# side's window framework, skin, controls and pages. (Targets do not share one: GCC takes a
# precompiled header only with the same macros on the command line, and the tests' differ. The
# Windows tests have none: from a precompiled header, mingw-w64's inline wmemcpy is no longer seen
# as a system header's, and GCC 12 at -O3 warns of it, wrongly, in the tests' string code.)
#
#   zelvane_precompiled_headers(TARGET KIND)
#     KIND tests:   <gtest/gtest.h>
#     KIND windows: <windows.h>, <gdiplus.h>
function(zelvane_precompiled_headers target kind)
  if(kind STREQUAL "tests")
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  elseif(kind STREQUAL "windows")
    target_precompile_headers(${target} PRIVATE <windows.h> <gdiplus.h>)
  else()
    message(FATAL_ERROR "zelvane_precompiled_headers: unknown kind ${kind}")
  endif()
endfunction()
