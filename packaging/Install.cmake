# Installs Skitters as a Linux program: the real program under libexec, its data under
# share/skitters, a launcher command that starts it in the player's own folder, the menu entry
# and the icon in every size the data tool draws. Included by the top-level CMakeLists.txt.
include(GNUInstallDirs)

set(SKITTERS_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/skitters)
set(SKITTERS_DATA_DIR ${CMAKE_INSTALL_DATADIR}/skitters)

install(TARGETS skitters RUNTIME DESTINATION ${SKITTERS_PROGRAM_DIR})
install(FILES
    ${CMAKE_BINARY_DIR}/graphic.trk
    ${CMAKE_BINARY_DIR}/snd.dxw
    ${CMAKE_BINARY_DIR}/sector.mp3
    ${CMAKE_BINARY_DIR}/music.mp3
    ${CMAKE_BINARY_DIR}/skithelp.hlp
  DESTINATION ${SKITTERS_DATA_DIR})

# The launcher names the installed program and data by absolute paths, which are known only at
# install time (cmake --install --prefix, or the package's /usr).
install(CODE "
  set(SKITTERS_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${SKITTERS_PROGRAM_DIR}/skitters\")
  set(SKITTERS_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${SKITTERS_DATA_DIR}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/skitters.sh.in\" \"${CMAKE_BINARY_DIR}/packaging/skitters\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\" TYPE PROGRAM
       FILES \"${CMAKE_BINARY_DIR}/packaging/skitters\")
")

install(FILES ${CMAKE_CURRENT_LIST_DIR}/skitters.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/winpics/icon/skitters-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME skitters.png)
endforeach()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skitters)
set(CPACK_PACKAGE_VENDOR "Skitters")
set(CPACK_PACKAGE_CONTACT "Skitters <${SKITTERS_AUTHOR_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "squash the insects that crawl over your desktop")
set(CPACK_PACKAGE_DESCRIPTION "\
Skitters is an arcade game: insects crawl over a picture of your desktop\n\
and you squash them with a newspaper, a swatter, a spray, a hammer, a\n\
pistol, a grenade and the red button, each earned by the points you score.\n\
The best players are kept in a hall of fame.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The texts the game draws need a font, which no library dependency brings.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-wayland")
include(CPack)
