# cmake -DEXE=... -DTEMPLATE=... -DOUT=... -DSUGARCLOUD_RELEASE_DATE=... -DPROJECT_VERSION=...
#       -DSUGARCLOUD_HOMEPAGE=... -P ManPage.cmake
# The manual page: the template with the options from the game's own flag table (--help=man).
execute_process(COMMAND "${EXE}" --help=man RESULT_VARIABLE rc OUTPUT_VARIABLE SUGARCLOUD_MAN_OPTIONS)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --help=man failed (${rc})")
endif()
string(STRIP "${SUGARCLOUD_MAN_OPTIONS}" SUGARCLOUD_MAN_OPTIONS)
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
