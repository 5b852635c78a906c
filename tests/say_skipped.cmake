# Read by ctest with the list of tests (tests/CMakeLists.txt includes it
# there): runs one GoogleTest case that may be skipped on this machine and,
# if it is, prints why, since ctest says only "Skipped" but under -V. Set by
# the includer: calconv_skip_program, the test program; calconv_skip_command,
# the command that runs it (through the emulator of a cross build); and
# calconv_skip_case, the case.
if(NOT EXISTS "${calconv_skip_program}")
  return()  # not built yet
endif()
execute_process(
  COMMAND ${calconv_skip_command} --gtest_filter=${calconv_skip_case} --gtest_color=no
  OUTPUT_VARIABLE calconv_skip_output ERROR_VARIABLE calconv_skip_output TIMEOUT 60)
if(NOT calconv_skip_output MATCHES "\\[ RUN      \\] ${calconv_skip_case}\n")
  message(WARNING "calconv: ${calconv_skip_program} has no case ${calconv_skip_case}: "
                  "tests/CMakeLists.txt names it, to say why it is skipped")
elseif(calconv_skip_output MATCHES ": Skipped\n([^\n]*)\n")
  message("calconv: ${calconv_skip_case} is skipped: ${CMAKE_MATCH_1}")
endif()
