# Third-party code comes from Debian: packages natively, sources for the Windows build.

# GoogleTest: Debian's package natively; built from /usr/src/googletest for Windows.
if(BUILD_TESTING OR NOT DEFINED BUILD_TESTING)
  if(WIN32)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/_deps/googletest EXCLUDE_FROM_ALL SYSTEM)
    # The harness's own speed does not matter, its build time does: one large file, compiled lightly.
    target_compile_options(gtest PRIVATE -O1)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()

# hidapi: Debian's libhidapi-dev natively (hidraw backend); for Windows its windows backend,
# built from Debian's hidapi source package.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/HidapiWindows.cmake)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HIDAPI REQUIRED IMPORTED_TARGET hidapi-hidraw)
  add_library(hidapi::hidapi ALIAS PkgConfig::HIDAPI)
endif()

# nlohmann-json: Debian's nlohmann-json3-dev, header-only. The Windows build sees its folder alone
# (through a link in the build tree), never the rest of the build machine's /usr/include.
set(ZELVANE_NLOHMANN_HEADERS /usr/include/nlohmann)
if(NOT EXISTS ${ZELVANE_NLOHMANN_HEADERS}/json.hpp)
  message(FATAL_ERROR "nlohmann-json is missing: scripts/install-deps installs it (nlohmann-json3-dev)")
endif()
add_library(zelvane_nlohmann_json INTERFACE)
if(WIN32)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/_deps/nlohmann-include)
  file(CREATE_LINK ${ZELVANE_NLOHMANN_HEADERS} ${CMAKE_BINARY_DIR}/_deps/nlohmann-include/nlohmann SYMBOLIC)
  target_include_directories(zelvane_nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/_deps/nlohmann-include)
endif()
