# Seeded whole runs through the simulator, cut after row 2. Each must end (no cap reached), find
# every seam and operation, keep every run-deck card through its battles, and write its log.
# MODE "smoke": three runs of different heroes, professions, difficulties and policies.
# MODE "determinism": one seed played twice must give the same log, byte for byte, and so must the
# same run played in a batch (forked from a prepared process).
# MODE "playcap": a turn playing more cards than --play-cap ends the run as a fault.
# MODE "stop": a batch stopped by SIGTERM kills its running runs, reports what finished and exits
# 143 (it used to ignore SIGTERM and play on).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name)
  file(MAKE_DIRECTORY ${WORK}/${name}-data)
  execute_process(COMMAND ${SIM} ${ARGN} --rows 2 --data-dir ${WORK}/${name}-data --log ${WORK}/${name}.log
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT EXISTS ${WORK}/${name}.log)
    message(FATAL_ERROR "${name}: no log (exit ${rc}) ${err}")
  endif()
  file(STRINGS ${WORK}/${name}.log lines)
  list(GET lines -1 last)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: exit ${rc}: ${last}\n${err}")
  endif()
  if(NOT last MATCHES "^end (cut|lost|cleared|no screen):")
    message(FATAL_ERROR "${name}: the run did not end: ${last}")
  endif()
  foreach(l ${lines})
    if(l MATCHES "^missing |^fault")
      message(FATAL_ERROR "${name}: ${l}")
    endif()
  endforeach()
  message(STATUS "${name}: ${last}")
endfunction()

if(MODE STREQUAL "determinism")
  play(first --seed 11 --hero 1 --profession 0 --difficulty 1 --policy random)
  play(second --seed 11 --hero 1 --profession 0 --difficulty 1 --policy random)
  file(SHA256 ${WORK}/first.log a)
  file(SHA256 ${WORK}/second.log b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "one seed and policy gave two different runs: compare ${WORK}/first.log and ${WORK}/second.log")
  endif()
  # A batch forks its runs from one prepared process: the same run, log for log.
  execute_process(COMMAND ${SIM} --runs 1 --seed 11 --hero 1 --profession 0 --difficulty 1 --policy random --rows 2
    --jobs 1 --out ${WORK}/batch RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/batch/run-d1-11.log)
    message(FATAL_ERROR "the batch of one run failed (exit ${rc}): ${out}${err}")
  endif()
  file(SHA256 ${WORK}/batch/run-d1-11.log c)
  if(NOT a STREQUAL c)
    message(FATAL_ERROR "a batch run differs from the same run alone: compare ${WORK}/first.log and ${WORK}/batch/run-d1-11.log")
  endif()
elseif(MODE STREQUAL "playcap")
  # A turn that plays past the cap ends the run as a fault, with the seed's log saying why.
  file(MAKE_DIRECTORY ${WORK}/cap-data)
  execute_process(COMMAND ${SIM} --seed 2 --hero 2 --profession 1 --difficulty 1 --play-cap 1 --rows 2
    --data-dir ${WORK}/cap-data --log ${WORK}/cap.log RESULT_VARIABLE rc)
  file(STRINGS ${WORK}/cap.log lines)
  list(GET lines -1 last)
  if(NOT rc EQUAL 3 OR NOT last MATCHES "^end fault: play cap in the battle of row 1")
    message(FATAL_ERROR "a turn past the play cap did not end the run as a fault (exit ${rc}): ${last}")
  endif()
elseif(MODE STREQUAL "stop")
  # timeout sends SIGTERM after 3 s; the whole batch would take far longer.
  execute_process(COMMAND timeout --preserve-status -s TERM 3 ${SIM} --runs 400 --difficulty 1 --rows 2 --jobs 2
    --out ${WORK}/batch --report ${WORK}/report.md RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 143 OR NOT out MATCHES "stopped by SIGTERM: [0-9]+ of 400 runs finished")
    message(FATAL_ERROR "a batch did not stop on SIGTERM (exit ${rc}): ${out}${err}")
  endif()
  if(NOT out MATCHES "no run finished" AND NOT EXISTS ${WORK}/report.md)
    message(FATAL_ERROR "the stopped batch wrote no report of its finished runs: ${out}")
  endif()
else()
  play(greedy-easy --seed 1 --hero 0 --profession 0 --difficulty 0 --policy greedy)
  play(greedy-normal --seed 2 --hero 2 --profession 1 --difficulty 1 --policy greedy)
  play(random-hard --seed 3 --hero 3 --profession 2 --difficulty 2 --policy random)
endif()
