# cmake -DSOURCE=... -DBINARY=... -DVARIANT=ok|misspelt|undeclared -DMODULES=... -P Run.cmake
# Configures and builds the two-module project and says which step failed, with its output.
file(REMOVE_RECURSE ${BINARY})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -DVARIANT=${VARIANT} -DMODULES=${MODULES}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  string(REPLACE "\n" " " out "${out}")
  message("configure failed: ${out}")
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  string(REPLACE "\n" " " out "${out}")
  message("build failed: ${out}")
  return()
endif()
message("built")
