# Plays one script headless in a fresh data folder; the script's directory is the working folder
# so shots and dumps land beside the build.
#
# A script may ask for more with header comments:
#   # data: NAME     copies tests/fixtures/e2e/NAME/ (save files, settings) into the fresh data folder
#   # scene: NAME    passes --scene NAME, so the game opens that scene on those saves
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(STRINGS ${SCRIPT} header REGEX "^#[ ]*(data|scene):")
set(extra)
foreach(line ${header})
  if(line MATCHES "^#[ ]*data:[ ]*([^ ]+)")
    set(fixture ${FIXTURES}/e2e/${CMAKE_MATCH_1})
    if(NOT IS_DIRECTORY ${fixture})
      message(FATAL_ERROR "script ${SCRIPT} asks for a missing data fixture ${fixture}")
    endif()
    file(COPY ${fixture}/ DESTINATION ${WORK}/data)
  elseif(line MATCHES "^#[ ]*scene:[ ]*([^ ]+)")
    list(APPEND extra --scene ${CMAKE_MATCH_1})
  endif()
endforeach()
execute_process(
  COMMAND ${GAME} --headless --seed 1 --data-dir ${WORK}/data ${extra} --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed with ${rc}")
endif()
