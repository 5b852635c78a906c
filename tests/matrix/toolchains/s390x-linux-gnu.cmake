# Cross builds for s390x-linux-gnu with Debian's g++-s390x-linux-gnu, run through qemu-user
# (qemu-s390x) with the target's libraries from /usr/s390x-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
# The target's libraries come first on the emulated loader's path: where
# the machine also has the target's multiarch libraries (libc6:arm64, say),
# its /etc/ld.so.cache names those, which need another loader.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu -E LD_LIBRARY_PATH=/usr/s390x-linux-gnu/lib)
# The target's libraries and headers; programs and packages from anywhere
# (a GoogleTest built for the target is given in CMAKE_PREFIX_PATH).
set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
