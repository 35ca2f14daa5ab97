# Release packages: a zip with corvale.exe, a README written for Windows,
# the licence and the third-party notices; and a Debian package with the
# binary, a desktop entry and its icon, a manual page and the copyright file
# in Debian's format. `cpack` in a build folder makes the one for that
# build's system.
set(CPACK_PACKAGE_NAME corvale)
set(CPACK_PACKAGE_VERSION 2.0.0)
set(CPACK_PACKAGE_VENDOR "the Corvale BASIC authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Interactive line-numbered BASIC with its own screen editor and graphics")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

if(WIN32)
  install(TARGETS corvale RUNTIME DESTINATION .)
  install(FILES packaging/README-windows.txt DESTINATION . RENAME README.txt)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES THIRD-PARTY-NOTICES.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME corvale-2.0-windows-x86_64)
else()
  # man looks for compressed pages as Debian installs them.
  set(MAN_PAGE ${CMAKE_BINARY_DIR}/corvale.1.gz)
  add_custom_command(OUTPUT ${MAN_PAGE}
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/corvale.1 > ${MAN_PAGE}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/corvale.1)
  add_custom_target(man_page ALL DEPENDS ${MAN_PAGE})

  # The icon, drawn from the console font at three sizes of the hicolor theme.
  add_executable(make_icon tools/make_icon.cpp)
  target_link_libraries(make_icon PRIVATE corvale_core)
  target_include_directories(make_icon SYSTEM PRIVATE ${STB_INCLUDE_DIR})
  set(ICONS)
  foreach(size 32 64 128)
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/corvale.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND make_icon ${size} ${icon}
      DEPENDS make_icon)
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
    list(APPEND ICONS ${icon})
  endforeach()
  add_custom_target(icons ALL DEPENDS ${ICONS})

  # The package's changelog, compressed as the policy asks; the package is
  # native (no Debian revision), so the file is changelog.gz.
  set(CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${CHANGELOG}
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CHANGELOG}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
  add_custom_target(changelog ALL DEPENDS ${CHANGELOG})

  install(TARGETS corvale RUNTIME DESTINATION bin)
  install(FILES packaging/corvale.desktop DESTINATION share/applications)
  install(FILES ${MAN_PAGE} DESTINATION share/man/man1)
  install(FILES README.md THIRD-PARTY-NOTICES.txt packaging/copyright ${CHANGELOG} DESTINATION share/doc/corvale)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the Corvale BASIC authors <corvale-basic@example.org>")
  set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
  # The window host opens SDL2 when it makes its first window, so no linked
  # library names it: it is listed here, the rest found from the binary.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_PACKAGE_DESCRIPTION "An interactive, line-numbered BASIC that draws everything itself:\na 1024x768 picture with a text console, a full-screen line editor,\ngraphics, files, a memory monitor and stand-alone executables.")
endif()
include(CPack)
