# cmake -DEXE=... -DREADME=... -P FlagTable.cmake
# Fails when README's table between the two flag-table markers is not what `EXE --help=markdown`
# prints, and says how to mend it.
execute_process(COMMAND "${EXE}" --help=markdown RESULT_VARIABLE rc OUTPUT_VARIABLE table)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --help=markdown failed (${rc})")
endif()
file(READ "${README}" readme)
set(begin "<!-- flag table: scripts/flag-table.sh writes it from the executable's --help=markdown -->\n")
set(end "<!-- end of the flag table -->")
string(FIND "${readme}" "${begin}" from)
string(FIND "${readme}" "${end}" to)
if(from LESS 0 OR to LESS 0)
  message(FATAL_ERROR "README.md has no flag-table markers; run scripts/flag-table.sh")
endif()
string(LENGTH "${begin}" skip)
math(EXPR from "${from} + ${skip}")
math(EXPR length "${to} - ${from}")
string(SUBSTRING "${readme}" ${from} ${length} shown)
if(NOT shown STREQUAL table)
  message(FATAL_ERROR "README.md's flag table differs from `sugarcloud --help=markdown`; run scripts/flag-table.sh\n"
    "--- README\n${shown}--- the executable\n${table}")
endif()
message(STATUS "README's flag table is the executable's")
