# Install rules and the Debian package: the client with its desktop entry,
# AppStream metainfo, manual page and icons under the standard prefixes.
if(NOT SKIFF_GUI)
  return()
endif()
include(GNUInstallDirs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The package carries the leading number of the version the client tells the server.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/net/brel_game_connection.h client_version_line
  REGEX "client_version = \"")
if(NOT client_version_line MATCHES "\"([0-9]+(\\.[0-9]+)*)")
  message(FATAL_ERROR "No client_version in src/net/brel_game_connection.h")
endif()
set(SKIFF_PACKAGE_VERSION ${CMAKE_MATCH_1})
# The day that version was released; the metainfo and the manual page show it.
set(SKIFF_RELEASE_DATE 2026-12-15)
# Desktop identity: the entry is skiff.desktop, so the window's program name
# (skiff) and class (Skiff, StartupWMClass) find it; the metainfo uses a
# reverse-domain id and names the entry as its launchable.
set(SKIFF_APP_ID net.vellmoor.skiff)
set(SKIFF_ICON_SIZES 16 22 24 32 48 64 128 256)

set(data_out ${PROJECT_BINARY_DIR}/data)
configure_file(data/${SKIFF_APP_ID}.metainfo.xml.in ${data_out}/${SKIFF_APP_ID}.metainfo.xml @ONLY)
configure_file(data/skiff.6.in ${data_out}/skiff.6 @ONLY)

# Every icon comes from the window icon's drawing in brel_icon.cpp.
set(icon_files ${data_out}/icons/hicolor/scalable/apps/skiff.svg)
foreach(size ${SKIFF_ICON_SIZES})
  list(APPEND icon_files ${data_out}/icons/hicolor/${size}x${size}/apps/skiff.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_icons.py
    ${PROJECT_SOURCE_DIR}/src/app/brel_icon.cpp ${data_out}/icons --name skiff --sizes ${SKIFF_ICON_SIZES}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_icons.py ${PROJECT_SOURCE_DIR}/src/app/brel_icon.cpp
  COMMENT "Drawing the desktop icons" VERBATIM)
add_custom_command(OUTPUT ${data_out}/skiff.6.gz
  COMMAND gzip -9 -n -f -k ${data_out}/skiff.6
  DEPENDS ${data_out}/skiff.6 VERBATIM)
add_custom_target(skiff_desktop_files ALL DEPENDS ${icon_files} ${data_out}/skiff.6.gz)

install(TARGETS skiff RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/skiff.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data_out}/${SKIFF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data_out}/skiff.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(DIRECTORY ${data_out}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skiff)
set(CPACK_PACKAGE_VERSION ${SKIFF_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Skiff developers")
set(CPACK_PACKAGE_CONTACT "The Skiff developers <skiff@vellmoor.net>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.vellmoor.net/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graphical client of the text game Vellmoor")
set(CPACK_PACKAGE_DESCRIPTION "Skiff connects over TLS to the Vellmoor game server, shows the game's
coloured text in a scrollback of its own and sends the commands you type. Around
the text it draws health and mana bars, a map of the rooms around you, chat
channels, the group, buttons, and plays the game's sounds.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library packages come from the binary itself; the trust store is needed to
# verify the game server, the browser launcher only for web links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ca-certificates")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
