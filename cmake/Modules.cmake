# sugarcloud_module(NAME <target> (DIRS <dir>... | FILES <file>...)
#                   [DEPS <module>...] [PUBLIC_DEPS <module>...] [PUBLIC_LIBS <lib>...])
# A static library from every .cpp under the given folders of src/, or from the listed .cpp files
# of one folder (a scene set). With no .cpp it is a header-only interface library.
#
# Boundaries are real: a module sees only its own headers and those of the modules it names.
# Its include root is ${CMAKE_BINARY_DIR}/include/<target>, holding links to its own folders (or
# to the headers of its files), so `#include "making/Gameplay.h"` builds only in a module that
# depends on the making module. DEPS are for the module's sources; PUBLIC_DEPS are also seen by
# whoever depends on it (its headers include theirs, as the engine's do). A name that is not an
# already declared target stops the configure step.
function(sugarcloud_module)
  cmake_parse_arguments(M "" "NAME" "DIRS;FILES;DEPS;PUBLIC_DEPS;PUBLIC_LIBS" ${ARGN})
  foreach(dep IN LISTS M_DEPS M_PUBLIC_DEPS)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "module ${M_NAME}: unknown dependency \"${dep}\" "
                          "(misspelt, or declared after ${M_NAME} in src/CMakeLists.txt)")
    endif()
  endforeach()

  set(root ${CMAKE_BINARY_DIR}/include/${M_NAME})
  set(srcs)
  set(links)  # pairs: the link's path under root, what it points to
  foreach(d IN LISTS M_DIRS)
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${d})
      message(FATAL_ERROR "module ${M_NAME}: no folder src/${d}")
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND srcs ${found})
    list(APPEND links ${d} ${CMAKE_SOURCE_DIR}/src/${d})
  endforeach()
  foreach(f IN LISTS M_FILES)
    set(path ${CMAKE_SOURCE_DIR}/src/${f})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "module ${M_NAME}: no file src/${f}")
    endif()
    if(f MATCHES "\\.cpp$")
      list(APPEND srcs ${path})
      string(REGEX REPLACE "\\.cpp$" ".h" f ${f})
    endif()
    if(EXISTS ${CMAKE_SOURCE_DIR}/src/${f})
      list(APPEND links ${f} ${CMAKE_SOURCE_DIR}/src/${f})
    endif()
  endforeach()

  while(links)
    list(POP_FRONT links name target)
    set(link ${root}/${name})
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} old)
      if(old STREQUAL target)
        continue()
      endif()
      file(REMOVE ${link})  # the link only: REMOVE does not follow it
    endif()
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${target} ${link} SYMBOLIC RESULT failed)
    if(failed)
      message(FATAL_ERROR "module ${M_NAME}: cannot link ${link} to ${target}: ${failed}")
    endif()
  endwhile()

  if(srcs)
    add_library(${M_NAME} STATIC ${srcs})
    target_include_directories(${M_NAME} PUBLIC ${root})
    target_link_libraries(${M_NAME} PUBLIC ${M_PUBLIC_DEPS} ${M_PUBLIC_LIBS} PRIVATE ${M_DEPS})
    sugarcloud_target_defaults(${M_NAME})
  else()
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${root})
    target_link_libraries(${M_NAME} INTERFACE ${M_PUBLIC_DEPS} ${M_PUBLIC_LIBS} ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SUGARCLOUD_MODULES ${M_NAME})
  set_property(GLOBAL APPEND PROPERTY SUGARCLOUD_MODULE_SOURCES ${srcs})
endfunction()

# sugarcloud_check_sources(<dir>...): every .cpp under these folders of src/ is in a module, so a
# builder added to scenes/ without its set is caught here rather than as a missing symbol.
function(sugarcloud_check_sources)
  get_property(built GLOBAL PROPERTY SUGARCLOUD_MODULE_SOURCES)
  foreach(d IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
    foreach(f IN LISTS found)
      if(NOT f IN_LIST built)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
        message(FATAL_ERROR "${rel} is in no module: add it to a scene set in src/CMakeLists.txt")
      endif()
    endforeach()
  endforeach()
endfunction()

# sugarcloud_add_tests(NAME <exe> SOURCES <file>... LIBS <target>...)
# One GoogleTest executable; its cases are registered with CTest one by one. It sees the headers
# of the modules it links, and tests/ for the shared fixtures.
function(sugarcloud_add_tests)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  foreach(lib IN LISTS T_LIBS)
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "tests ${T_NAME}: unknown library \"${lib}\"")
    endif()
  endforeach()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    SUGARCLOUD_ASSET_DIR="${SUGARCLOUD_ASSET_DIR}"
    SUGARCLOUD_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  sugarcloud_target_defaults(${T_NAME})
  include(GoogleTest)
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# sugarcloud_add_scene_tests(<exe>)
# The folder's tests, which drive the game's real scenes: they need the generated art and sound.
function(sugarcloud_add_scene_tests name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  sugarcloud_add_tests(NAME ${name} SOURCES ${sources} LIBS sc_game)
  foreach(assets art_assets sound_assets)
    if(TARGET ${assets})
      add_dependencies(${name} ${assets})
    endif()
  endforeach()
endfunction()
