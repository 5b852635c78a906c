# The release that this tree is: its date, from the first entry of NEWS,
# which must name the project's version. The manual page takes it from
# here, so that a build is the same whenever it runs. (debian/changelog
# holds the Debian package's own entries; debian/rules checks that its
# version is the project's.)
file(STRINGS ${PROJECT_SOURCE_DIR}/NEWS CALCONV_NEWS_HEAD LIMIT_COUNT 1)
if(NOT CALCONV_NEWS_HEAD MATCHES "^calconv ([0-9.]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
  message(FATAL_ERROR "NEWS must begin with \"calconv <version> (<YYYY-MM-DD>)\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS begins with version ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
set(CALCONV_RELEASE_DATE ${CMAKE_MATCH_2})
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/NEWS)
