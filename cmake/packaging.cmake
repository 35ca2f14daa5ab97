# Release packages: a zip with corvale.exe and the README for Windows, and a
# Debian package with the binary, a desktop entry and a manual page for
# Linux. `cpack` in a build folder makes the one for that build's system.
set(CPACK_PACKAGE_NAME corvale)
set(CPACK_PACKAGE_VERSION 2.0.0)
set(CPACK_PACKAGE_VENDOR "Corvale BASIC team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Interactive line-numbered BASIC with its own screen editor and graphics")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

if(WIN32)
  install(TARGETS corvale RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME corvale-2.0-windows-x86_64)
else()
  # man looks for compressed pages as Debian installs them.
  set(MAN_PAGE ${CMAKE_BINARY_DIR}/corvale.1.gz)
  add_custom_command(OUTPUT ${MAN_PAGE}
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/corvale.1 > ${MAN_PAGE}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/corvale.1)
  add_custom_target(man_page ALL DEPENDS ${MAN_PAGE})

  install(TARGETS corvale RUNTIME DESTINATION bin)
  install(FILES packaging/corvale.desktop DESTINATION share/applications)
  install(FILES ${MAN_PAGE} DESTINATION share/man/man1)
  install(FILES README.md DESTINATION share/doc/corvale)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Corvale BASIC team")
  set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
  # The window host opens SDL2 when it makes its first window, so no linked
  # library names it: it is listed here, the rest found from the binary.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_PACKAGE_DESCRIPTION "An interactive, line-numbered BASIC that draws everything itself: a 1024x768 picture with a text console, a full-screen line editor, graphics, files, a memory monitor and stand-alone executables.")
endif()
include(CPack)
