# The uninstall target's script (packaging/install.cmake): removes what the
# build's last `cmake --install` put down, as its install_manifest.txt lists
# it, then calconv's own folders (include/calconv, lib/cmake/calconv,
# share/doc/calconv: the folders of those files that are named calconv)
# where that left them empty. Folders that other software shares (bin,
# include, lib, lib/cmake, lib/pkgconfig, share/man/man1 ...) stay, even
# empty, and so does a folder of calconv's that holds anything else.
#   cmake -DCALCONV_MANIFEST=<build>/install_manifest.txt -P packaging/uninstall.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${CALCONV_MANIFEST}")
  message(FATAL_ERROR "calconv: nothing to uninstall: no ${CALCONV_MANIFEST}, "
                      "which cmake --install writes")
endif()
file(STRINGS "${CALCONV_MANIFEST}" files)
set(folders "")
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(FATAL_ERROR "calconv: could not remove ${file}")
    endif()
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  if(folder MATCHES "/calconv$")
    list(APPEND folders "${folder}")
  endif()
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}")
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(NOT left)
      message(STATUS "Removing the empty folder: ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
