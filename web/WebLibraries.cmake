# The libraries of the browser build, as scripts/web.sh builds them from Debian's sources into one
# prefix (MURKDELVE_WEB_DEPS), under the names the desktop's packages give them.
set(MURKDELVE_WEB_DEPS "" CACHE PATH "The prefix holding the libraries built for the browser")
if(NOT EXISTS ${MURKDELVE_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "No libraries for the browser in '${MURKDELVE_WEB_DEPS}': build with scripts/web.sh")
endif()

function(murkdelve_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${MURKDELVE_WEB_DEPS}/lib/${file}
                        INTERFACE_INCLUDE_DIRECTORIES "${MURKDELVE_WEB_DEPS}/include/SDL2;${MURKDELVE_WEB_DEPS}/include")
  if(ARGN)
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
  endif()
endfunction()

murkdelve_web_library(SDL2::SDL2 libSDL2.a)
murkdelve_web_library(murkdelve_web_freetype libfreetype.a)
murkdelve_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a murkdelve_web_freetype SDL2::SDL2)
murkdelve_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
murkdelve_web_library(box2d::box2d libbox2d.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${MURKDELVE_WEB_DEPS}/include)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The browser's C++ library names coroutines as experimental: a header maps them to std.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
# The game catches what its readers throw (a damaged save, a broken table).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Inside the page the content sits at /content, packaged with the game.
set(MURKDELVE_CONTENT_SOURCE ${MURKDELVE_CONTENT_DIR})
set(MURKDELVE_CONTENT_DIR /content)
