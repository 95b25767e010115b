# Runs the desktop host headless with a replay and checks its trace.
#   cmake -DHOST=... -DREPLAY=... -DTRACE=... -P check_trace.cmake
execute_process(COMMAND ${HOST} --headless --replay ${REPLAY} --trace ${TRACE}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the host exited with ${rc}")
endif()
file(READ ${TRACE} trace)
foreach(want
    "(^|\n)0 scene Loding_Screen_Quorbel\n"
    "\n0 sdk bannerAdTop \\(\\)V\n"
    "\n0 sdk bannerHeight \\(\\)Ljava/lang/String;\n"
    "\n0 music play BG_Sound.mp3\n"
    "\n60 music pause\n"
    "\n70 music resume\n"
    "\n120 end scene=[A-Za-z_]+ Check_level=0 open_check=0\n$")
  if(NOT trace MATCHES "${want}")
    message(FATAL_ERROR "trace has no line matching '${want}':\n${trace}")
  endif()
endforeach()
