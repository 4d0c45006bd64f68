# Installing the game where the Freedesktop conventions put things, and a .deb through CPack:
#   <prefix>/bin/vako                                   the game
#   <prefix>/share/vako/                                its assets (found as ../share/vako)
#   <prefix>/share/applications/org.vako.vako.desktop   the menu entry
#   <prefix>/share/metainfo/org.vako.vako.metainfo.xml  the software centre's description
#   <prefix>/share/icons/hicolor/*/apps/org.vako.vako.* the icon, scalable and in pixel sizes
#
#   cmake --install build/release --prefix ~/.local     or     cpack --config build/release/CPackConfig.cmake
include(GNUInstallDirs)

set(VAKO_APP_ID "org.vako.vako")

install(TARGETS vako RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY assets/ DESTINATION "${CMAKE_INSTALL_DATADIR}/vako"
  PATTERN "*.md" EXCLUDE
  PATTERN "palette" EXCLUDE)
install(FILES "packaging/${VAKO_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "packaging/${VAKO_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES assets/icon/vako.svg DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
  RENAME "${VAKO_APP_ID}.svg")
foreach(size IN ITEMS 16 24 32 48 64 128 256 512)
  install(FILES "packaging/icons/${size}/${VAKO_APP_ID}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "vako")
set(CPACK_PACKAGE_VENDOR "vako")
set(CPACK_PACKAGE_CONTACT "vako <vako@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "light-hearted inn-keeping game")
set(CPACK_PACKAGE_DESCRIPTION "Run a small inn in a fantasy world: give travellers their rooms, keep the rooms clean, renovate and expand by night and listen at the guests' doors.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time from their Debian paths, so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont, fonts-motoya-l-maruberi, fonts-vlgothic, fonts-comfortaa")
include(CPack)

if(BUILD_TESTING)
  foreach(case IN ITEMS install lock)
    add_test(NAME "Install.${case}"
      COMMAND "${CMAKE_SOURCE_DIR}/tests/install/install_test.sh" "${CMAKE_BINARY_DIR}" "${case}")
    set_tests_properties("Install.${case}" PROPERTIES TIMEOUT 300
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endforeach()
endif()
