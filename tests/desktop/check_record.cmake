# A recorded run replays to the same trace.
#   cmake -DHOST=... -DREPLAY=... -DOUT=<dir> -P check_record.cmake
execute_process(COMMAND ${HOST} --headless --replay ${REPLAY} --record ${OUT}/recorded.replay
                        --trace ${OUT}/first_trace.txt RESULT_VARIABLE rc1)
execute_process(COMMAND ${HOST} --headless --replay ${OUT}/recorded.replay
                        --trace ${OUT}/second_trace.txt RESULT_VARIABLE rc2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "the host exited with ${rc1} / ${rc2}")
endif()
file(READ ${OUT}/recorded.replay recorded)
if(NOT recorded MATCHES "\n30 down 20 950\n" OR NOT recorded MATCHES "\n120 end\n$")
  message(FATAL_ERROR "the recording lacks the replayed events:\n${recorded}")
endif()
file(READ ${OUT}/first_trace.txt first)
file(READ ${OUT}/second_trace.txt second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the replayed recording traced differently:\n${first}\n---\n${second}")
endif()
