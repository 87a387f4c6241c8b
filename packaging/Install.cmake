# Installs Skitters as a Linux game: the real program under libexec, its data under
# share/skitters, a launcher command in games that starts it in the player's own folder, the
# manual page, the menu entry, the software-centre metadata, the icon in every size the data tool
# draws, the licence and the changelog. The data, the same on every architecture, are a component
# of their own, which the Debian package build makes the package skitters-data. Included by the
# top-level CMakeLists.txt.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)

set(SKITTERS_MAINTAINER "Skitters developers <${SKITTERS_AUTHOR_EMAIL}>" CACHE STRING
    "Maintainer of the Debian package")
set(SKITTERS_SCREENSHOT_URL "https://example.org/skitters/screenshot.png" CACHE STRING
    "Web address of docs/screenshot.png, which software centres show")

set(SKITTERS_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/skitters)
set(SKITTERS_DATA_DIR ${CMAKE_INSTALL_DATADIR}/skitters)
# Debian keeps the commands of games apart from the other programs.
set(SKITTERS_COMMAND_DIR games)

# The changelog's top entry is the release: its version must be the project's, and its date
# (" -- Name <address>  Sun, 20 Dec 2026 ...") is the release date of the metainfo.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog release_line LIMIT_COUNT 1)
string(FIND "${release_line}" "skitters (${PROJECT_VERSION}) " release_at)
if(NOT release_at EQUAL 0)
  message(FATAL_ERROR "packaging/changelog must begin with the entry for skitters ${PROJECT_VERSION}")
endif()
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog release_trailer REGEX "^ -- " LIMIT_COUNT 1)
set(release_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(JOIN release_months "|" release_month_names)
if(NOT release_trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) (${release_month_names}) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: the release has no date: ${release_trailer}")
endif()
set(release_day ${CMAKE_MATCH_1})
set(release_year ${CMAKE_MATCH_3})
list(FIND release_months ${CMAKE_MATCH_2} release_month)
math(EXPR release_month "${release_month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" release_month ${release_month})
string(REGEX REPLACE "^([0-9])$" "0\\1" release_day ${release_day})
set(SKITTERS_RELEASE_DATE ${release_year}-${release_month}-${release_day})

install(TARGETS skitters RUNTIME DESTINATION ${SKITTERS_PROGRAM_DIR})
list(TRANSFORM SKITTERS_GAME_DATA_FILES PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE installed_data)
install(FILES ${installed_data} DESTINATION ${SKITTERS_DATA_DIR} COMPONENT data)
list(JOIN SKITTERS_GAME_DATA_FILES " " SKITTERS_DATA_NAMES)

# The launcher names the installed program and data by absolute paths, which are known only at
# install time (cmake --install --prefix, or the package's /usr).
install(CODE "
  set(SKITTERS_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${SKITTERS_PROGRAM_DIR}/skitters\")
  set(SKITTERS_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${SKITTERS_DATA_DIR}\")
  set(SKITTERS_DATA_NAMES \"${SKITTERS_DATA_NAMES}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/skitters.sh.in\" \"${CMAKE_BINARY_DIR}/packaging/skitters\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${SKITTERS_COMMAND_DIR}\" TYPE PROGRAM
       FILES \"${CMAKE_BINARY_DIR}/packaging/skitters\")
")

# The manual page and the changelog are installed compressed, as Debian wants them; -n keeps the
# name and time out of the archive, so that a rebuild gives the same bytes.
foreach(page skitters.6 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${page}.gz
    COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/${page} > ${CMAKE_BINARY_DIR}/packaging/${page}.gz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${page}
    VERBATIM)
endforeach()
add_custom_target(packaging_pages ALL
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/skitters.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/skitters.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Every Debian package carries its own copy of both.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/skitters-data COMPONENT data)

configure_file(${CMAKE_CURRENT_LIST_DIR}/skitters.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${SKITTERS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SKITTERS_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${CMAKE_CURRENT_LIST_DIR}/skitters.desktop.in ${CMAKE_BINARY_DIR}/packaging/${SKITTERS_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SKITTERS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/winpics/icon/skitters-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME skitters.png)
endforeach()

# The Debian packages: skitters, the program for one architecture, and skitters-data, the
# pictures, sounds, music and help of every architecture, as Debian's games split them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skitters)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME skitters)
set(CPACK_DEBIAN_DATA_PACKAGE_NAME skitters-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PACKAGE_VENDOR "Skitters")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SKITTERS_MAINTAINER}")
# Each package's description: its synopsis on the first line, then the text.
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "squash the insects that crawl over your desktop\n\
Skitters is an arcade game: insects crawl over a picture of your desktop\n\
and you squash them with a newspaper, a swatter, a spray, a hammer, a\n\
pistol, a grenade and the red button, each earned by the points you score.\n\
The best players are kept in a hall of fame.")
set(CPACK_DEBIAN_DATA_DESCRIPTION "pictures, sounds and music of the game Skitters\n\
Skitters is an arcade game: insects crawl over a picture of your desktop\n\
and you squash them. This package holds the game's pictures, sound\n\
effects, music and help, which are the same on every architecture.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Dependencies that no library brings, one a line; the libraries are found by dpkg-shlibdeps.
set(SKITTERS_PACKAGE_DEPENDS
  "skitters-data (= ${PROJECT_VERSION})"  # the data of this very version
  fonts-dejavu-core  # the texts the game draws need a font
  qt6-wayland        # Qt's native platform on a Wayland desktop
)
list(JOIN SKITTERS_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS)
include(CPack)
