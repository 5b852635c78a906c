# What `cmake --install` puts where, and the CMake package and pkg-config
# file for consumers of the library. Also included when calconv is a
# subproject, so that a parent can install its own targets that link
# calconv::calendar. The components split it as Debian splits a library
# (doc/packaging.md).
include(CMakePackageConfigHelpers)

set(CALCONV_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/calconv)

install(TARGETS calconv_calendar EXPORT calconvTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libcalconv-dev
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libcalconv${PROJECT_VERSION_MAJOR}
                NAMELINK_COMPONENT libcalconv-dev
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT libcalconv${PROJECT_VERSION_MAJOR}
        PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/calconv COMPONENT libcalconv-dev)
install(EXPORT calconvTargets NAMESPACE calconv:: DESTINATION ${CALCONV_CMAKE_DIR}
        COMPONENT libcalconv-dev)

configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/calconvConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/calconvConfig.cmake
                              INSTALL_DESTINATION ${CALCONV_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/calconvConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/calconvConfig.cmake
              ${PROJECT_BINARY_DIR}/calconvConfigVersion.cmake
        DESTINATION ${CALCONV_CMAKE_DIR} COMPONENT libcalconv-dev)

# The pkg-config file names its folders absolutely under /usr and
# /usr/local, where pkg-config then drops the system folders from the
# flags, and relative to its own place (${pcfiledir}) under any other
# prefix, so that such a tree can move. Which one is chosen when the
# install runs, as only then is the prefix known (cpack sets its own).
set(CALCONV_PC_CFLAGS "")
if(WIN32 AND CALCONV_SHARED)
  set(CALCONV_PC_CFLAGS " -DCALCONV_CALENDAR_SHARED")
endif()
file(RELATIVE_PATH CALCONV_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" CALCONV_PC_TO_PREFIX "${CALCONV_PC_TO_PREFIX}")
set(CALCONV_PC_PREFIX "@CALCONV_PC_PREFIX@")  # filled in when the install runs
# A shared library outside the folders that the dynamic loader searches
# (which /usr/local/lib is, after ldconfig, except on macOS) is found by the
# consumer's run path: the pkg-config file gives it.
set(CALCONV_PC_RPATH "")
if(CALCONV_SHARED AND NOT WIN32)
  set(CALCONV_PC_RPATH "@CALCONV_PC_RPATH@")
endif()
set(calconv_loader_prefixes "^/usr(/local)?$")
if(APPLE)
  set(calconv_loader_prefixes "^/usr$")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/calconv.pc.in
               ${PROJECT_BINARY_DIR}/packaging/calconv.pc.in @ONLY)
install(CODE "
  string(REGEX REPLACE \"(.)/+$\" \"\\\\1\" prefix \"\${CMAKE_INSTALL_PREFIX}\")
  if(prefix MATCHES \"^/usr(/local)?$\")
    set(CALCONV_PC_PREFIX \"\${prefix}\")
  else()
    set(CALCONV_PC_PREFIX \"\\\${pcfiledir}/${CALCONV_PC_TO_PREFIX}\")
  endif()
  set(CALCONV_PC_RPATH \" -Wl,-rpath,\\\${libdir}\")
  if(prefix MATCHES \"${calconv_loader_prefixes}\")
    set(CALCONV_PC_RPATH \"\")
  endif()
  configure_file(\"${PROJECT_BINARY_DIR}/packaging/calconv.pc.in\"
                 \"${PROJECT_BINARY_DIR}/packaging/pkgconfig/calconv.pc\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\"
       TYPE FILE FILES \"${PROJECT_BINARY_DIR}/packaging/pkgconfig/calconv.pc\")
" COMPONENT libcalconv-dev)

# The uninstall target (packaging/uninstall.cmake), only in a build of
# calconv itself: a parent project has its own uninstall, if any.
if(PROJECT_IS_TOP_LEVEL)
  add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DCALCONV_MANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
            -P ${PROJECT_SOURCE_DIR}/packaging/uninstall.cmake
    VERBATIM)
endif()

if(CALCONV_BUILD_PROGRAM)
  install(TARGETS calconv_program RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT calconv)
  # The manual, with the version and date of the release; gzip -9n, as
  # Unix systems compress it, with no name or time in it (without gzip, as
  # it is).
  set(calconv_manual ${PROJECT_BINARY_DIR}/doc/calconv.1)
  configure_file(${PROJECT_SOURCE_DIR}/doc/calconv.1.in ${calconv_manual} @ONLY)
  find_program(CALCONV_GZIP gzip)
  if(CALCONV_GZIP)
    add_custom_command(OUTPUT ${calconv_manual}.gz COMMAND ${CALCONV_GZIP} -9nkf ${calconv_manual}
                       DEPENDS ${calconv_manual} VERBATIM)
    add_custom_target(calconv_docs ALL DEPENDS ${calconv_manual}.gz)
    string(APPEND calconv_manual .gz)
  endif()
  install(FILES ${calconv_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT calconv)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE TYPE DOC RENAME copyright COMPONENT calconv)
  # A shared build's program finds its library relative to itself, from
  # any prefix and from an unpacked tarball, with no ldconfig (a build for a
  # distribution turns it off with CMAKE_SKIP_INSTALL_RPATH, as debian/rules
  # does).
  if(CALCONV_SHARED)
    file(RELATIVE_PATH CALCONV_BIN_TO_LIB /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
    set_target_properties(calconv_program PROPERTIES INSTALL_RPATH
                          "$<IF:$<BOOL:${APPLE}>,@loader_path,$ORIGIN>/${CALCONV_BIN_TO_LIB}")
  endif()
endif()
