# Where an installed suite puts its parts (as Debian's games do), and the
# Debian package CPack makes of them: cmake --build build --target package.
include(GNUInstallDirs)
set(TESSAROK_GAMES_BINDIR "games" CACHE STRING "The four programs' folder, under the prefix")
set(TESSAROK_GAMES_DATADIR "share/games/tessarok" CACHE STRING "The bundled scenarios' folder, under the prefix")
set(package ${PROJECT_SOURCE_DIR}/tools/package)
set(staged ${CMAKE_BINARY_DIR}/package)

install(TARGETS tessarok orvane pelliton sundrel RUNTIME DESTINATION ${TESSAROK_GAMES_BINDIR})
install(TARGETS tessarok-headless tessarok-check tessarok-pictures tessarok-arena tessarok-edit
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The scenarios a player's own folder starts with, and their pictures as text art.
file(GLOB bundled ${PROJECT_SOURCE_DIR}/scenarios/SCEN*.INF ${PROJECT_SOURCE_DIR}/scenarios/SCEN*.DAT
     ${PROJECT_SOURCE_DIR}/scenarios/SCEN*.SQR ${PROJECT_SOURCE_DIR}/scenarios/TESSAROK.CFG)
install(FILES ${bundled} DESTINATION ${TESSAROK_GAMES_DATADIR}/scenarios)
install(FILES ${PROJECT_SOURCE_DIR}/scenarios/pictures.art DESTINATION ${TESSAROK_GAMES_DATADIR})

# The menu entries start the programs in the player's own folder, made by the
# same script that makes ./play's playground/.
set(games ${CMAKE_INSTALL_PREFIX}/${TESSAROK_GAMES_BINDIR})
file(RELATIVE_PATH TESSAROK_LIBEXEC_FROM_GAMES ${games} ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/tessarok)
file(RELATIVE_PATH TESSAROK_SCENARIOS_FROM_GAMES ${games} ${CMAKE_INSTALL_PREFIX}/${TESSAROK_GAMES_DATADIR}/scenarios)
configure_file(${package}/tessarok-start.in ${staged}/tessarok-start @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/tools/make-player-folder ${staged}/make-player-folder @ONLY)
install(PROGRAMS ${staged}/tessarok-start DESTINATION ${TESSAROK_GAMES_BINDIR})
install(PROGRAMS ${staged}/make-player-folder DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tessarok)
# The entries name tessarok-start without a folder: the desktop finds it on
# the PATH, which holds the games' folder on Debian.
foreach(program tessarok orvane pelliton sundrel)
  install(FILES ${package}/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endforeach()
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${package}/tessarok.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changelog go compressed, as Debian keeps them.
set(compressed)
file(GLOB pages ${PROJECT_SOURCE_DIR}/docs/man/*.[16])
foreach(source IN LISTS pages ITEMS ${package}/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${staged}/${name}.gz
                     COMMAND gzip -9nc ${source} > ${staged}/${name}.gz
                     DEPENDS ${source})
  list(APPEND compressed ${staged}/${name}.gz)
  if(name MATCHES "\\.([16])$")
    install(FILES ${staged}/${name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${CMAKE_MATCH_1})
  endif()
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})

set(docs ${CMAKE_INSTALL_DATADIR}/doc/tessarok)
file(GLOB guides ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${guides} DESTINATION ${docs})
install(FILES ${package}/copyright ${staged}/changelog.gz DESTINATION ${docs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarok)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tessarok developers <tessarok@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tessarok developers <tessarok@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based strategy game for two to five sides, with its editors")
set(CPACK_PACKAGE_DESCRIPTION "Tessarok is a turn-based game of military strategy on a board of squares.
Two to five sides take turns at one keyboard and mouse, or play against the
computer; victory squares give points every round and raise new pieces.
.
The package holds the game, the scenario editor Orvane, the picture and
statistics editor Pelliton, the settings editor Sundrel, three scenarios, and
the command-line tools tessarok-check, tessarok-pictures, tessarok-arena,
tessarok-edit and tessarok-headless.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
