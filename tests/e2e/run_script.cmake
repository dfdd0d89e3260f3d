# Plays one script headless in a fresh data folder; the script's directory is the working folder
# so shots and dumps land beside the build.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${GAME} --headless --seed 1 --data-dir ${WORK}/data --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed with ${rc}")
endif()
