# The game for the browser: the same scenes and SDL backend, started by the page in web/page/.
# scripts/web.sh configures this with emcmake and builds the one target, murkdelve-web, into
# MURKDELVE_WEB_OUT with the page beside it.
set(MURKDELVE_WEB_OUT ${CMAKE_BINARY_DIR}/web CACHE PATH "Where the browser game is written")
set(MURKDELVE_WEB_ICONS_USED "" CACHE FILEPATH "The icons the art picks use, gathered by a desktop build")
if(NOT EXISTS ${MURKDELVE_WEB_ICONS_USED})
  message(FATAL_ERROR "MURKDELVE_WEB_ICONS_USED ('${MURKDELVE_WEB_ICONS_USED}') is no file: build with scripts/web.sh")
endif()

add_executable(murkdelve-web src/app/web/main.cpp src/app/web/BrowserSaveTransfer.cpp)
target_link_libraries(murkdelve-web PRIVATE app_common scenes platform_sdl SDL2::SDL2)
set_target_properties(murkdelve-web PROPERTIES OUTPUT_NAME murkdelve SUFFIX .js RUNTIME_OUTPUT_DIRECTORY
                                                                                ${MURKDELVE_WEB_OUT})

# What the game reads as files, packaged at the paths it reads them from: the content (tables,
# stories, settings, art picks and the game's own pictures, the icons gathered), and the fonts.
set(packaged "")
file(GLOB content_files ${MURKDELVE_CONTENT_SOURCE}/*.json ${MURKDELVE_CONTENT_SOURCE}/*.md)
foreach(file ${content_files})
  get_filename_component(name ${file} NAME)
  if(NOT name MATCHES "^package")
    list(APPEND packaged "SHELL:--preload-file ${file}@/content/${name}")
  endif()
endforeach()
list(APPEND packaged "SHELL:--preload-file ${MURKDELVE_CONTENT_SOURCE}/art@/content/art"
     "SHELL:--preload-file ${MURKDELVE_WEB_ICONS_USED}@/content/icons-used.json")
# The first font of each kind the backend looks for that this machine has (Debian's font packages).
set(fonts /usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf
          /usr/share/fonts/opentype/gotico-antiqua/Hamlet-Tertia18.otf /usr/share/fonts/truetype/cardo/Cardo104s.ttf)
foreach(font ${fonts})
  if(EXISTS ${font})
    list(APPEND packaged "SHELL:--preload-file ${font}@${font}")
  else()
    message(WARNING "The font ${font} is missing: the browser game falls back to another (scripts/setup.sh installs it)")
  endif()
endforeach()

target_link_options(
  murkdelve-web
  PRIVATE
  ${packaged}
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -lidbfs.js
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js")
set_property(TARGET murkdelve-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/storage.js
                                                             ${CMAKE_SOURCE_DIR}/web/library.js)
