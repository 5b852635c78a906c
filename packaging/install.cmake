# What `cmake --install` puts where, the CMake package and pkg-config file
# for consumers of the library, and the CPack packages.
include(CMakePackageConfigHelpers)

set(CALCONV_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/calconv)

install(TARGETS calconv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS calendar EXPORT calconvTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/calendar)
install(EXPORT calconvTargets NAMESPACE calconv:: DESTINATION ${CALCONV_CMAKE_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/calconv.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/calconvConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/calconvConfig.cmake
                              INSTALL_DESTINATION ${CALCONV_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/calconvConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/calconvConfig.cmake
              ${PROJECT_BINARY_DIR}/calconvConfigVersion.cmake
        DESTINATION ${CALCONV_CMAKE_DIR})

# Relative to the .pc file, so that the installed tree can move.
file(RELATIVE_PATH CALCONV_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
configure_file(${PROJECT_SOURCE_DIR}/packaging/calconv.pc.in ${PROJECT_BINARY_DIR}/calconv.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/calconv.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Named as Debian names a package's license.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_PACKAGE_NAME calconv)
set(CPACK_PACKAGE_VENDOR "The calconv developers")
set(CALCONV_MAINTAINER "The calconv developers" CACHE STRING
    "Maintainer of the packages, as \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${CALCONV_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "calconv prints the Julian Day Number of a Gregorian date and the same day in the proleptic Julian and the arithmetic Islamic calendars, converting back at each step. It comes with the calendar library it exercises, its header and its CMake and pkg-config files.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_GENERATOR TGZ)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
find_program(CALCONV_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CALCONV_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
