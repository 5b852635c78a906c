# Whether the calconv program is linked statically: the one place that
# decides it.
#
# A static program starts faster than a dynamically linked one, since the
# dynamic loader dominates its run (measured by bench/startup.sh; the
# Performance section of doc/reference.md gives the figure). But
# -static does not link everywhere: not with sanitizers, not where the
# system has no static C++ runtime (Fedora, RHEL), not on macOS, and not
# against a shared calendar library. CALCONV_STATIC_PROGRAM decides:
#   AUTO  static where a test program links with -static and the build's
#         own flags; dynamic otherwise, said in one status line;
#   ON    static, and a configure error where it cannot link;
#   OFF   always dynamic.
# calconv_decide_static_link(target) links `target` so.
include(CheckCXXSourceCompiles)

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
  else()
    # Probed with everything the program's link gets: the user's flags
    # (try_compile passes CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS on),
    # the sanitizers, and the compiler. The result is cached under a name
    # made from them, so that changing them probes again.
    string(MD5 key "${CMAKE_CXX_COMPILER};${CMAKE_CXX_FLAGS};${CMAKE_EXE_LINKER_FLAGS};${CALCONV_SANITIZER_FLAGS}")
    string(SUBSTRING ${key} 0 12 key)
    list(JOIN CALCONV_SANITIZER_FLAGS " " CMAKE_REQUIRED_FLAGS)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static ${CALCONV_SANITIZER_FLAGS})
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles([[
      #include <cstdio>
      #include <string>
      int main(int argc, char** argv) {
        const std::string name = argc > 0 ? argv[0] : "";
        return std::puts(name.c_str()) < 0;
      }]] CALCONV_STATIC_LINKS_${key})
    if(CALCONV_STATIC_LINKS_${key})
      target_link_options(${target} PRIVATE -static)
      message(STATUS "calconv: the program is linked statically")
      return()
    endif()
    set(reason "-static does not link with this compiler, system and flags")
  endif()

  if(mode STREQUAL "ON")
    message(FATAL_ERROR "CALCONV_STATIC_PROGRAM=ON, but the program cannot be linked statically: "
                        "${reason}. Configure with -DCALCONV_STATIC_PROGRAM=AUTO or OFF.")
  endif()
  message(STATUS "calconv: the program is linked dynamically: ${reason}")
endfunction()
