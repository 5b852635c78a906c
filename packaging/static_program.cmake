# Whether the calconv program is linked statically: the one place that
# decides it, as CALCONV_STATIC_PROGRAM says (doc/reference.md). A static
# program starts faster (doc/reference.md, Performance), but -static does
# not work everywhere (doc/packaging.md lists where): so a probe links and
# runs a program, since with clang's UndefinedBehaviorSanitizer it links and
# the program crashes at start.
# calconv_decide_static_link(target) links `target` so.
function(calconv_decide_static_link target)
  set(mode ${CALCONV_STATIC_PROGRAM})
  if(NOT mode MATCHES "^(AUTO|ON|OFF)$")
    message(FATAL_ERROR "CALCONV_STATIC_PROGRAM is AUTO, ON or OFF, not '${mode}'")
  endif()
  if(mode STREQUAL "OFF")
    message(STATUS "calconv: the program is linked dynamically (CALCONV_STATIC_PROGRAM=OFF)")
    return()
  endif()

  if(CALCONV_SHARED)
    set(reason "the calendar library is shared (BUILD_SHARED_LIBS)")
  elseif(MSVC OR CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
    # link.exe only warns about -static (LNK4044) and links as before, so a
    # test program would link and run and prove nothing. What MSVC links
    # statically is the C runtime, which CMAKE_MSVC_RUNTIME_LIBRARY chooses.
    set(reason "MSVC's linkers have no -static (CMAKE_MSVC_RUNTIME_LIBRARY chooses the C runtime)")
  elseif(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    # A program that links need not run: unrun, it is not called static.
    set(reason "a cross build without CMAKE_CROSSCOMPILING_EMULATOR cannot run a static test program")
  else()
    # Probed with everything the program's link gets: the user's flags
    # (try_run passes CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS on), the
    # sanitizers, the compiler and the emulator. The result is cached under
    # a name made from them, so that changing them probes again.
    string(MD5 key "${CMAKE_CXX_COMPILER};${CMAKE_CXX_FLAGS};${CMAKE_EXE_LINKER_FLAGS};${CALCONV_SANITIZER_FLAGS};${CMAKE_CROSSCOMPILING_EMULATOR}")
    if(NOT DEFINED CALCONV_STATIC_RUNS_${key})
      try_run(exit_code linked SOURCE_FROM_CONTENT calconv_static_probe.cpp [[
        #include <cstdio>
        #include <string>
        int main() {
          const std::string line = "julian day = " + std::to_string(2425944);
          return std::puts(line.c_str()) < 0;
        }]]
        COMPILE_DEFINITIONS ${CALCONV_SANITIZER_FLAGS}
        LINK_OPTIONS -static ${CALCONV_SANITIZER_FLAGS}
        RUN_OUTPUT_VARIABLE output
        NO_CACHE)
      string(STRIP "${output}" output)  # and Windows' carriage return
      string(COMPARE EQUAL "${linked};${exit_code};${output}" "TRUE;0;julian day = 2425944" runs)
      set(CALCONV_STATIC_RUNS_${key} ${runs} CACHE INTERNAL
          "Whether a program linked with -static runs with this compiler and flags")
    endif()
    if(CALCONV_STATIC_RUNS_${key})
      target_link_options(${target} PRIVATE -static)
      message(STATUS "calconv: the program is linked statically")
      return()
    endif()
    set(reason "-static does not link, or its program does not run, with this compiler, system and flags")
  endif()

  if(mode STREQUAL "ON")
    message(FATAL_ERROR "CALCONV_STATIC_PROGRAM=ON, but the program cannot be linked statically: "
                        "${reason}. Configure with -DCALCONV_STATIC_PROGRAM=AUTO or OFF.")
  endif()
  message(STATUS "calconv: the program is linked dynamically: ${reason}")
endfunction()
