# Fails when PROGRAM lists a parameterised test's row as its raw bytes ("48-byte object <...>",
# pointers included) instead of a printer's text, the row's name.
execute_process(COMMAND ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests ended with ${status}")
endif()
string(REGEX MATCHALL "[^\n]*-byte object[^\n]*" raw "${listing}")
if(raw)
  list(JOIN raw "\n" lines)
  message(FATAL_ERROR "rows shown as raw bytes:\n${lines}")
endif()
