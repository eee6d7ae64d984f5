# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where, and the Debian package built from it by CPack.
# The program goes to bin/, its data to share/ombrevald/ (found as ../share/ombrevald
# from the program), and the desktop's files to their freedesktop places.

set(OMBREVALD_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(OMBREVALD_GENERATED ${CMAKE_BINARY_DIR}/packaging)
set(OMBREVALD_DATADIR ${CMAKE_INSTALL_DATADIR}/ombrevald)
set(OMBREVALD_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/ombrevald)
file(MAKE_DIRECTORY ${OMBREVALD_GENERATED})

install(TARGETS ombrevald RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES assets/denizens.dat DESTINATION ${OMBREVALD_DATADIR})
install(DIRECTORY assets/help DESTINATION ${OMBREVALD_DATADIR})
# The card pictures and the button glyphs as the build rendered them, and the cards' table.
install(DIRECTORY ${OMBREVALD_OUT}/pictures DESTINATION ${OMBREVALD_DATADIR}
  FILES_MATCHING PATTERN "*.png" PATTERN "glyph-*.argb" PATTERN "cards.txt")

# The icon: the SVG for every size, PNGs rendered from it for desktops that want them.
add_executable(render_icon tools/render_icon.cpp)
target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(OMBREVALD_ICON ${OMBREVALD_PACKAGING}/ombrevald.svg)
set(OMBREVALD_ICON_PNGS)
foreach(size 16 24 32 48 64 128 256)
  set(png ${OMBREVALD_GENERATED}/icons/${size}/${OMBREVALD_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OMBREVALD_GENERATED}/icons/${size}
    # A tool of the build: a sanitized build's leak report about Qt is no fault of the icon.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
      $<TARGET_FILE:render_icon> ${OMBREVALD_ICON} ${size} ${png}
    DEPENDS render_icon ${OMBREVALD_ICON} VERBATIM)
  list(APPEND OMBREVALD_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${OMBREVALD_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${OMBREVALD_APP_ID}.svg)
# One target renders the PNGs. The program's resources and the UI tests read some of them
# too; they wait for this target, so that two targets never write the same file at once
# in a parallel build (a half-written picture once went into the resources).
add_custom_target(ombrevald_icon_pngs DEPENDS ${OMBREVALD_ICON_PNGS})

# The menu entry names the program by its full path: Debian puts games in /usr/games,
# which not every desktop session has on its PATH.
configure_file(${OMBREVALD_PACKAGING}/${OMBREVALD_APP_ID}.desktop.in
  ${OMBREVALD_GENERATED}/${OMBREVALD_APP_ID}.desktop @ONLY)
install(FILES ${OMBREVALD_GENERATED}/${OMBREVALD_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${OMBREVALD_PACKAGING}/${OMBREVALD_APP_ID}.metainfo.xml.in
  ${OMBREVALD_GENERATED}/${OMBREVALD_APP_ID}.metainfo.xml @ONLY)
install(FILES ${OMBREVALD_GENERATED}/${OMBREVALD_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the package's changelog, compressed as Debian wants them
# (gzip -n: no name or time stamp inside, so the package is the same on every build).
if(IS_ABSOLUTE ${CMAKE_INSTALL_DATADIR})
  set(OMBREVALD_MAN_DATADIR ${CMAKE_INSTALL_DATADIR}/ombrevald)
else()
  set(OMBREVALD_MAN_DATADIR ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/ombrevald)
endif()
configure_file(${OMBREVALD_PACKAGING}/ombrevald.6.in ${OMBREVALD_GENERATED}/ombrevald.6 @ONLY)
configure_file(${OMBREVALD_PACKAGING}/changelog.in ${OMBREVALD_GENERATED}/changelog @ONLY)
find_program(GZIP gzip REQUIRED)
foreach(name ombrevald.6 changelog)
  add_custom_command(OUTPUT ${OMBREVALD_GENERATED}/${name}.gz
    COMMAND ${GZIP} -9nkf ${OMBREVALD_GENERATED}/${name}
    DEPENDS ${OMBREVALD_GENERATED}/${name} VERBATIM)
endforeach()
install(FILES ${OMBREVALD_GENERATED}/ombrevald.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${OMBREVALD_GENERATED}/changelog.gz ${OMBREVALD_PACKAGING}/copyright
  DESTINATION ${OMBREVALD_DOCDIR})

add_custom_target(ombrevald_install_files ALL DEPENDS
  ${OMBREVALD_GENERATED}/ombrevald.6.gz ${OMBREVALD_GENERATED}/changelog.gz)
add_dependencies(ombrevald_install_files ombrevald_icon_pngs)

# The Debian package: `cpack -G DEB` in a build folder configured with
# CMAKE_INSTALL_PREFIX=/usr and, as Debian wants games, CMAKE_INSTALL_BINDIR=games
# (tools/package.sh does it all). From /usr/games the data is ../share/ombrevald too.
set(CPACK_PACKAGE_NAME ombrevald)
set(CPACK_PACKAGE_VENDOR "The Ombrevald developers")
set(CPACK_PACKAGE_CONTACT "The Ombrevald developers <ombrevald@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fantasy cave-exploration game")
set(CPACK_PACKAGE_DESCRIPTION
  "Buy an exploring party with eight points and lead it through a randomly\n\
generated cave of six levels. Meet the denizens who live there - some attack,\n\
some join, some refuse and some steal - trade and use what you find, fight\n\
battles on a formation grid, and survive cave-ins, trapdoors, ghouls and viper\n\
pits. Every step costs morale; bring your party back out of the cave alive to\n\
be scored on what it carries.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries it links: Qt's platform plugins to open a window at all (loaded at
# run time, so shlibdeps never sees them), the font of the text, and the colour emoji font
# most card figures are drawn from (the cards fall back on figures of their own without it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-dejavu-core, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
