# The browser build (Emscripten; scripts/web.sh runs it). The libraries are the browser builds
# that scripts/web.sh makes from Debian's source packages; the art and sound come from a native
# build, whose generators run on this machine.
set(SUGARCLOUD_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the browser builds of the libraries")
set(SUGARCLOUD_WEB_MIXER_PREFIX "" CACHE PATH "Where scripts/web.sh installed SDL2_mixer with its Ogg Vorbis decoder")
set(SUGARCLOUD_WEB_ASSETS "" CACHE PATH "The native build's assets folder (art/ and sound/)")
set(SUGARCLOUD_WEB_FONTS "/usr/share/fonts/opentype/comic-neue" CACHE PATH "The Comic Neue faces to pack")
set(SUGARCLOUD_WEB_OUT "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "Where the page is put together")

foreach(dir SUGARCLOUD_WEB_PREFIX SUGARCLOUD_WEB_ASSETS SUGARCLOUD_WEB_FONTS)
  if(NOT IS_DIRECTORY "${${dir}}")
    message(FATAL_ERROR "${dir} (\"${${dir}}\") is not a folder; build the browser version with scripts/web.sh")
  endif()
endforeach()

# Ahead of Emscripten's own folder, whose SDL2 package stands for its SDL2 port (not here).
list(PREPEND CMAKE_PREFIX_PATH "${SUGARCLOUD_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${SUGARCLOUD_WEB_PREFIX}")
set(SDL2_DIR "${SUGARCLOUD_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "The browser build of SDL2" FORCE)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
if(SUGARCLOUD_WEB_MIXER_PREFIX)
  set(SDL2_mixer_DIR "${SUGARCLOUD_WEB_MIXER_PREFIX}/lib/cmake/SDL2_mixer" CACHE PATH "SDL2_mixer with Ogg Vorbis" FORCE)
endif()
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_library(SUGARCLOUD_WEB_FREETYPE freetype PATHS "${SUGARCLOUD_WEB_PREFIX}/lib" REQUIRED NO_DEFAULT_PATH)

# The names the desktop build gets from pkg-config, standing for the browser builds.
function(sugarcloud_web_lib name)
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(PkgConfig::${name} INTERFACE ${ARGN})
endfunction()
sugarcloud_web_lib(SDL2 SDL2::SDL2-static)
sugarcloud_web_lib(SDL2_TTF SDL2_ttf::SDL2_ttf-static ${SUGARCLOUD_WEB_FREETYPE} ZLIB::ZLIB SDL2::SDL2-static)
sugarcloud_web_lib(SDL2_MIXER SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)
sugarcloud_web_lib(PNG PNG::PNG ZLIB::ZLIB)
sugarcloud_web_lib(ZLIB ZLIB::ZLIB)  # the store's checksum

# The standard library here has coroutines only as std::experimental (see Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The engine catches a missing reference around each call (platform/core/Guard.h); Emscripten
# leaves catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# sugarcloud_web_page(<executable>): links the game for the page: the page's JavaScript, and
# the storage that survives a reload.
function(sugarcloud_web_page target)
  # cairo draws the art on the build machine only; the game itself must not need it here.
  foreach(lib sc_render sc_core sc_app sc_game)
    if(TARGET ${lib})
      get_target_property(libs ${lib} INTERFACE_LINK_LIBRARIES)
      if("PkgConfig::CAIRO" IN_LIST libs)
        message(FATAL_ERROR "${lib} links cairo (src/CMakeLists.txt), which the browser build does not have: "
                            "the game must read and write PNGs through libpng (src/platform/render/PngFile.cpp)")
      endif()
    endif()
  endforeach()
  # The art's search path in the packed file system (the desktop finds it beside the executable).
  target_compile_definitions(sc_render PRIVATE SUGARCLOUD_ART_BUILD_DIR="/assets/art")

  set(web ${CMAKE_SOURCE_DIR}/web)
  set(exports _main _sugarcloud_page_hidden _sugarcloud_back _sugarcloud_active_scene _sugarcloud_heap_bytes _sugarcloud_find _malloc _free)
  string(REPLACE ";" "," exports "${exports}")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=48MB
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "-sEXPORTED_FUNCTIONS=${exports}"
    "-sEXPORTED_RUNTIME_METHODS=FS,ccall"
    -sENVIRONMENT=web
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--js-library ${web}/library.js")
  # The art, sound and fonts are not linked in: scripts/web.sh packs them in pieces the page
  # fetches (web/pack.py), the home screen's first.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${web}/library.js)
  # The linker's JavaScript optimizer wants Debian's node modules (acorn), which a node from
  # elsewhere doesn't look for.
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${SUGARCLOUD_WEB_OUT}"
    RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
endfunction()
