# Runs `TOOL check DIR` and passes only when it exits non-zero and its messages contain
# every |-separated text of EXPECT.
execute_process(COMMAND "${TOOL}" check "${DIR}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "check passed on ${DIR}, which holds broken levels")
endif()
string(REPLACE "|" ";" expected "${EXPECT}")
foreach(text IN LISTS expected)
  string(FIND "${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "check did not report: ${text}")
  endif()
endforeach()
