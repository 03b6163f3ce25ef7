# libFuzzer builds (the fuzz preset): every target of ours gets the fuzzer's coverage
# instrumentation, and fuzz/ adds one executable per fuzz target.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "SUGARCLOUD_FUZZ needs clang: cmake --preset fuzz")
endif()
add_compile_options(-fsanitize=fuzzer-no-link)
add_subdirectory(${CMAKE_SOURCE_DIR}/fuzz ${CMAKE_BINARY_DIR}/fuzz)
