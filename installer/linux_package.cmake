# kx-dunvale's Debian package: the program, its systemd unit and its udev rule, as `cmake --install`
# places them; the shared libraries it needs named by dpkg-shlibdeps. The maintainer scripts reload
# udev's rules and enable and start the service, the way debhelper's would.
set(CPACK_GENERATOR DEB)

# What Debian asks of every package besides the program: its changelog, compressed, and copyright.
configure_file(debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz debian/copyright DESTINATION share/doc/kx-dunvale)

set(CPACK_PACKAGE_NAME kx-dunvale)
set(CPACK_PACKAGE_VENDOR Zelvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zelvane <support@zelvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "CPU and GPU readings on the display of a KX-DUNVALE cooler")
set(CPACK_PACKAGE_DESCRIPTION "A daemon that reads the CPU and GPU sensors once a second\n"
  "(hwmon, cpufreq, RAPL, NVML or amdgpu) and feeds them to the cooler's\n"
  "built-in display, over its USB serial link or its HID link.\n"
  "kx-dunvale status shows every reading with its source.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "init-system-helpers (>= 1.54~)") # deb-systemd-helper, deb-systemd-invoke
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pci.ids")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_SOURCE_DIR}/debian/postinst ${CMAKE_CURRENT_SOURCE_DIR}/debian/prerm
  ${CMAKE_CURRENT_SOURCE_DIR}/debian/postrm)
set(CPACK_SET_DESTDIR ON) # the unit and the rule have absolute places
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/sha256sums.cmake)
include(CPack)
