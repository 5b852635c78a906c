# The CPack packages: a tarball of the whole install (TGZ), and Debian
# packages split as Debian splits a library (DEB):
#   calconv          the program and its manual;
#   libcalconv1      the shared library, named after its SONAME (shared
#                    builds only);
#   libcalconv-dev   the header, the CMake package, the pkg-config file and
#                    the static library or the shared library's link.
# A DEB needs a build for /usr (-DCMAKE_INSTALL_PREFIX=/usr, which also
# gives the multiarch library folder) and a maintainer,
# -DCALCONV_MAINTAINER="Name <address>"; packaging/cpack_checks.cmake stops
# cpack -G DEB without them.
set(CALCONV_MAINTAINER "" CACHE STRING
    "Maintainer of the Debian packages, as \"Name <address>\": whoever builds them")

if(CALCONV_SHARED)
  set(CALCONV_DEB_COMPONENTS calconv libcalconv1 libcalconv-dev)
else()
  set(CALCONV_DEB_COMPONENTS calconv libcalconv-dev)
endif()

# Each Debian package has its own copyright and changelog. The changelog is
# NEWS in Debian's format, signed by the maintainer on the release's date.
set(CALCONV_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog)
file(STRINGS ${PROJECT_SOURCE_DIR}/NEWS CALCONV_NEWS_ITEMS REGEX "^  ")
list(JOIN CALCONV_NEWS_ITEMS "\n" CALCONV_NEWS_ITEMS)
find_program(CALCONV_DATE date)
set(CALCONV_RELEASE_DATE_RFC2822 "")
if(CALCONV_DATE)
  execute_process(COMMAND ${CALCONV_DATE} -u -R -d "${CALCONV_RELEASE_DATE} 00:00:00"
                  OUTPUT_VARIABLE CALCONV_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
endif()
file(WRITE ${CALCONV_CHANGELOG}
     "calconv (${PROJECT_VERSION}) unstable; urgency=medium\n\n${CALCONV_NEWS_ITEMS}\n\n"
     " -- ${CALCONV_MAINTAINER}  ${CALCONV_RELEASE_DATE_RFC2822}\n")
calconv_gzipped(calconv_docs ${CALCONV_CHANGELOG} CALCONV_CHANGELOG_FILE)
foreach(component ${CALCONV_DEB_COMPONENTS})
  set(doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/${component})
  install(FILES ${CALCONV_CHANGELOG_FILE} DESTINATION ${doc} COMPONENT ${component}
          EXCLUDE_FROM_ALL)
  if(NOT component STREQUAL "calconv")  # its copyright is in every install
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc} RENAME copyright
            COMPONENT ${component} EXCLUDE_FROM_ALL)
  endif()
endforeach()

set(CPACK_PACKAGE_NAME calconv)
set(CPACK_PACKAGE_VENDOR "The calconv developers")
set(CPACK_PACKAGE_CONTACT "${CALCONV_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_GENERATOR TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/cpack_checks.cmake)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CALCONV_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Descriptions: the synopsis, then paragraphs of lines, an empty line
# between them (CPack indents them as Debian's control files want).
string(CONCAT CALCONV_ABOUT
       "calconv converts between Julian Day Numbers and dates of the proleptic\n"
       "Gregorian, the proleptic Julian and the arithmetic Islamic calendars,\n"
       "exactly for every 32-bit day number.\n\n")
set(CPACK_DEBIAN_CALCONV_PACKAGE_NAME calconv)
set(CPACK_DEBIAN_CALCONV_PACKAGE_SECTION utils)
string(CONCAT CPACK_DEBIAN_CALCONV_DESCRIPTION
       "Gregorian date to Julian Day Number, Julian and Islamic dates\n" "${CALCONV_ABOUT}"
       "This package holds the calconv program, which prints the day number of a\n"
       "Gregorian date and the same day in the Julian and the Islamic calendars,\n"
       "converting back at each step.")
set(CPACK_DEBIAN_LIBCALCONV-DEV_PACKAGE_NAME libcalconv-dev)
set(CPACK_DEBIAN_LIBCALCONV-DEV_PACKAGE_SECTION libdevel)
string(CONCAT CPACK_DEBIAN_LIBCALCONV-DEV_DESCRIPTION
       "calendar conversions by Julian Day Number - development files\n" "${CALCONV_ABOUT}"
       "This package holds the header, the CMake package and the pkg-config file\n"
       "of the calconv library, and the library to link.")
set(CPACK_DEBIAN_LIBCALCONV1_PACKAGE_NAME libcalconv1)
set(CPACK_DEBIAN_LIBCALCONV1_PACKAGE_SECTION libs)
string(CONCAT CPACK_DEBIAN_LIBCALCONV1_DESCRIPTION
       "calendar conversions by Julian Day Number - shared library\n" "${CALCONV_ABOUT}"
       "This package holds the shared library.")

if(CALCONV_SHARED)
  # The program and the link need the library of the same version.
  set(CPACK_COMPONENT_CALCONV_DEPENDS libcalconv1)
  set(CPACK_COMPONENT_LIBCALCONV-DEV_DEPENDS libcalconv1)
  # The library package's control files are written here, not by CPack,
  # whose shlibs need file(1) and come with maintainer scripts that call
  # ldconfig: the shlibs file that tells dpkg-shlibdeps which package a
  # program linked with libcalconv.so.1 needs, and the trigger that runs
  # ldconfig once the library is unpacked or removed. The library needs no
  # other library, so dpkg-shlibdeps has nothing to find in it.
  set(CALCONV_SHLIBS ${PROJECT_BINARY_DIR}/packaging/debian/shlibs)
  file(WRITE ${CALCONV_SHLIBS}
       "libcalconv ${PROJECT_VERSION_MAJOR} libcalconv1 (>= ${PROJECT_VERSION})\n")
  set(CPACK_DEBIAN_LIBCALCONV1_PACKAGE_CONTROL_EXTRA
      ${CALCONV_SHLIBS} ${PROJECT_SOURCE_DIR}/packaging/debian/triggers)
  set(CPACK_DEBIAN_LIBCALCONV1_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_LIBCALCONV1_PACKAGE_SHLIBDEPS OFF)
endif()

# Debian computes the packages' dependencies on the system's libraries with
# dpkg-shlibdeps, which needs file(1); packaging/cpack_checks.cmake.in
# turns it off, and says so, where cpack runs without them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CALCONV_SHARED)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/calendar)
endif()

# Package files as Debian names them. A static and a shared build make
# packages of the same names and versions but other contents; the static
# build's files say so.
set(CALCONV_DEB_KIND "")
if(NOT CALCONV_SHARED)
  set(CALCONV_DEB_KIND "-static")
endif()
find_program(CALCONV_DPKG dpkg)
if(CALCONV_DPKG)
  execute_process(COMMAND ${CALCONV_DPKG} --print-architecture
                  OUTPUT_VARIABLE CALCONV_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CALCONV_DEB_ARCH})
  foreach(var CALCONV LIBCALCONV-DEV LIBCALCONV1)
    set(CPACK_DEBIAN_${var}_FILE_NAME
        "${CPACK_DEBIAN_${var}_PACKAGE_NAME}_${PROJECT_VERSION}_${CALCONV_DEB_ARCH}${CALCONV_DEB_KIND}.deb")
  endforeach()
endif()

configure_file(${PROJECT_SOURCE_DIR}/packaging/cpack_checks.cmake.in
               ${CPACK_PROJECT_CONFIG_FILE} @ONLY)
include(CPack)
