# Cross builds for Linux with Debian's cross compilers: CALCONV_TRIPLET
# names the target (aarch64-linux-gnu, s390x-linux-gnu, i686-linux-gnu),
# whose g++-<triplet> and libraries in /usr/<triplet> Debian gives. Its
# programs run through qemu-user, but for i686, which runs natively on
# amd64 given the i386 C and C++ runtimes.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALCONV_TRIPLET)
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${CALCONV_TRIPLET}")
set(CMAKE_CXX_COMPILER ${CALCONV_TRIPLET}-g++)
set(CMAKE_C_COMPILER ${CALCONV_TRIPLET}-gcc)
if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  # The target's libraries come first on the emulated loader's path: where
  # the machine also has the target's multiarch libraries (libc6:arm64,
  # say), its /etc/ld.so.cache names those, which need another loader.
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR} -L /usr/${CALCONV_TRIPLET}
      -E LD_LIBRARY_PATH=/usr/${CALCONV_TRIPLET}/lib)
endif()
# Libraries, headers and packages in the target's folder first (a GoogleTest
# built for the target is given in CMAKE_PREFIX_PATH); programs of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${CALCONV_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
