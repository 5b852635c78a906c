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

# gzip -9n: the compressed documents of Unix systems, with no name or time
# in them. Without gzip, they are installed as they are.
find_program(CALCONV_GZIP gzip)

# calconv_gzipped(<target> <file> <output variable>): builds <file>.gz
# for the custom <target> and sets the variable to the file to install.
function(calconv_gzipped target file out)
  if(NOT CALCONV_GZIP)
    set(${out} ${file} PARENT_SCOPE)
    return()
  endif()
  add_custom_command(OUTPUT ${file}.gz
                     COMMAND ${CALCONV_GZIP} -9nkf ${file}
                     DEPENDS ${file} VERBATIM)
  target_sources(${target} PRIVATE ${file}.gz)
  set(${out} ${file}.gz PARENT_SCOPE)
endfunction()
