# Runs the game with ARGS (a ;-list) and checks its exit code is EXIT and its error output
# matches the regular expression ERROR.
execute_process(COMMAND ${GAME} ${ARGS} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out TIMEOUT 30)
if(NOT rc STREQUAL "${EXIT}")
  message(FATAL_ERROR "game ${ARGS}: exit ${rc}, expected ${EXIT}\n${err}")
endif()
if(NOT err MATCHES "${ERROR}")
  message(FATAL_ERROR "game ${ARGS}: error output does not match \"${ERROR}\":\n${err}")
endif()
