# Runs make_settlement_fixtures.py with its default output and checks that it wrote its folders
# there and left every committed fixture byte for byte.
# Every committed file with its hash, to compare before and after the writer runs.
function(hash_fixtures out)
  file(GLOB_RECURSE files RELATIVE ${FIXTURES} ${FIXTURES}/*)
  set(hashes)
  foreach(f ${files})
    file(SHA256 ${FIXTURES}/${f} h)
    list(APPEND hashes "${f}=${h}")
  endforeach()
  set(${out} "${hashes}" PARENT_SCOPE)
endfunction()

hash_fixtures(before)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PYTHON} ${SOURCE}/tests/e2e/make_settlement_fixtures.py ${SOURCE} --out ${OUT}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_settlement_fixtures.py failed with ${rc}")
endif()
foreach(name settlement_cleared settlement_given_up tutorial_keeps_run lost_run_list)
  if(NOT EXISTS ${OUT}/${name}/passRecordInfo.json AND NOT EXISTS ${OUT}/${name}/levelProgressInfo.json)
    message(FATAL_ERROR "no ${name} written under ${OUT}")
  endif()
endforeach()
hash_fixtures(after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "make_settlement_fixtures.py changed the committed fixtures under ${FIXTURES}")
endif()
