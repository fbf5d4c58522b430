# `cmake --install` (and `make install`): the game, its tools, the content it reads, the icon set,
# a desktop entry and an icon, laid out as the installed game looks for them:
#   PREFIX/bin/murkdelve, murkdelve-save, murkdelve-sim (when built)
#   PREFIX/share/murkdelve/         the content folder (tables, settings, art picks, the icon set,
#                                   icons-used.json: the icons the art picks use)
#   PREFIX/share/applications/murkdelve.desktop
#   PREFIX/share/icons/hicolor/NxN/apps/murkdelve.png
# DESTDIR is honoured as usual; the paths written into the desktop entry are the PREFIX ones.

set(MURKDELVE_ICON_SIZES 48 64 128 256)

install(TARGETS murkdelve murkdelve-save RUNTIME DESTINATION bin)
if(TARGET murkdelve-sim)
  install(TARGETS murkdelve-sim RUNTIME DESTINATION bin)
endif()

# Everything under content/ but the icon set's package files; of the set only its icons.
install(DIRECTORY ${MURKDELVE_CONTENT_DIR}/ DESTINATION share/murkdelve
        PATTERN node_modules EXCLUDE PATTERN package.json EXCLUDE PATTERN package-lock.json EXCLUDE)
install(FILES ${MURKDELVE_CONTENT_DIR}/node_modules/@iconify-json/game-icons/icons.json
        DESTINATION share/murkdelve/node_modules/@iconify-json/game-icons)
# The icons the art picks use, gathered at build time: the installed game reads only these.
install(FILES ${MURKDELVE_ICONS_USED} DESTINATION share/murkdelve)

# The icon and the entry are made at install time: the icon from the game's own art, the entry
# with the prefix being installed to.
set(MURKDELVE_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
install(CODE "
  file(MAKE_DIRECTORY \"${MURKDELVE_PACKAGING_OUT}\")
  foreach(size ${MURKDELVE_ICON_SIZES})
    execute_process(COMMAND \"$<TARGET_FILE:murkdelve-icon>\" \"${MURKDELVE_CONTENT_DIR}\" UI/AppIcon \${size}
                            \"${MURKDELVE_PACKAGING_OUT}/murkdelve-\${size}.png\" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR \"the \${size} pixel icon could not be drawn\")
    endif()
  endforeach()
  file(READ \"${CMAKE_SOURCE_DIR}/packaging/murkdelve.desktop.in\" entry)
  string(REPLACE \"@BINDIR@\" \"\${CMAKE_INSTALL_PREFIX}/bin\" entry \"\${entry}\")
  file(WRITE \"${MURKDELVE_PACKAGING_OUT}/murkdelve.desktop\" \"\${entry}\")
")
install(FILES ${MURKDELVE_PACKAGING_OUT}/murkdelve.desktop DESTINATION share/applications)
foreach(size ${MURKDELVE_ICON_SIZES})
  install(FILES ${MURKDELVE_PACKAGING_OUT}/murkdelve-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME murkdelve.png)
endforeach()
