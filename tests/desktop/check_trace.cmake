# Runs the desktop host headless with a replay and checks its trace against an expectation file:
# one regular expression per line ("#" lines are comments), each matching a whole trace line.
#   cmake -DHOST=... -DREPLAY=... -DEXPECT=... -DTRACE=... -P check_trace.cmake
#   HOST_ARGS (optional): further host options, a ;-list.
execute_process(COMMAND ${HOST} --headless ${HOST_ARGS} --replay ${REPLAY} --trace ${TRACE}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the host exited with ${rc}")
endif()
file(STRINGS ${TRACE} lines)
file(STRINGS ${EXPECT} wants REGEX "^[^#]")
foreach(want IN LISTS wants)
  set(found FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^${want}$")
      set(found TRUE)
      break()
    endif()
  endforeach()
  if(NOT found)
    file(READ ${TRACE} trace)
    message(FATAL_ERROR "trace has no line matching '${want}':\n${trace}")
  endif()
endforeach()
