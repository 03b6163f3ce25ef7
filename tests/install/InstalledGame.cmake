# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DCONFIG=... -DAPP_ID=... -DBINDIR=... -DDATADIR=...
#       -DICON_SIZES=... -P InstalledGame.cmake
# Installs the build into a fresh prefix, checks what a desktop looks for there, and plays the
# installed game headless from another folder until the built-in player is back home.
cmake_minimum_required(VERSION 3.25)

if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(tmp "$ENV{TMPDIR}")
else()
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 10 tag)
set(top "${tmp}/sugarcloud-install-${tag}")
set(prefix "${top}/prefix")
set(elsewhere "${top}/elsewhere")
set(data "${top}/data")
foreach(tree IN ITEMS "${BUILD_DIR}" "${SOURCE_DIR}")
  cmake_path(IS_PREFIX tree "${top}" NORMALIZE inside)
  if(inside)
    message(FATAL_ERROR "the temporary folder ${top} is inside ${tree}: the game could find the build's assets there")
  endif()
endforeach()
file(MAKE_DIRECTORY "${elsewhere}" "${data}")

function(fail why)
  message(FATAL_ERROR "${why}\n(the install is left in ${top})")
endfunction()

set(config_args)
if(CONFIG)
  set(config_args --config "${CONFIG}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" ${config_args}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc}):\n${out}")
endif()

# What a desktop and the game look for under the prefix.
set(exe "${prefix}/${BINDIR}/sugarcloud")
foreach(f IN ITEMS
    "${exe}"
    "${prefix}/${DATADIR}/sugarcloud/art/manifest.txt"
    "${prefix}/${DATADIR}/sugarcloud/art/logo.png"
    "${prefix}/${DATADIR}/sugarcloud/sound/button_click.wav"
    "${prefix}/${DATADIR}/applications/${APP_ID}.desktop"
    "${prefix}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml"
    "${prefix}/${MANDIR}/man6/sugarcloud.6.gz"
    "${prefix}/${DATADIR}/doc/sugarcloud/copyright"
    "${prefix}/${DATADIR}/doc/sugarcloud/changelog.gz")
  if(NOT EXISTS "${f}")
    fail("the install lacks ${f}")
  endif()
endforeach()
file(STRINGS "${prefix}/${DATADIR}/applications/${APP_ID}.desktop" icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${APP_ID}")
  fail("the menu entry names the icon '${icon_line}', not '${APP_ID}'")
endif()
foreach(size IN LISTS ICON_SIZES)
  set(icon "${prefix}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
  if(NOT EXISTS "${icon}")
    fail("the install lacks the ${size} px icon ${icon}")
  endif()
  # A PNG: the signature, then the IHDR chunk with the width and height as 32-bit big-endian.
  file(READ "${icon}" head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT w EQUAL size OR NOT h EQUAL size)
    fail("${icon} is not a ${size}x${size} PNG (signature ${signature}, ${w}x${h})")
  endif()
endforeach()

# The installed game, started from a folder that is neither the prefix nor the build tree.
execute_process(COMMAND "${exe}" --headless --autoplay --seed 1 --seconds 400 --data-dir "${data}"
  WORKING_DIRECTORY "${elsewhere}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(log_file "${data}/sugarcloud.log")
set(log "")
if(EXISTS "${log_file}")
  file(READ "${log_file}" log)
endif()
if(NOT rc EQUAL 0)
  fail("the installed game exited with ${rc}:\n${out}")
endif()
foreach(bad IN ITEMS "art missing" "art unreadable" "\" not found" "can't open font")
  string(FIND "${log}" "${bad}" at)
  if(at GREATER -1)
    fail("the installed game did not find all it needs (\"${bad}\" in its log):\n${log}")
  endif()
endforeach()
string(FIND "${log}" "autoplay: back home" at)
if(at EQUAL -1)
  fail("the installed game's built-in player never got back home:\n${log}")
endif()

file(REMOVE_RECURSE "${top}")
