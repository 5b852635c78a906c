# The vendor tarball, `cpack -G TGZ`: the whole install, for people who want
# one archive whose program runs anywhere (the default build links it
# statically). Debian packages are built from debian/ with Debian's own
# tools instead.
set(CPACK_PACKAGE_VENDOR "The calconv developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_GENERATOR TGZ)
set(CPACK_STRIP_FILES ON)
include(CPack)
