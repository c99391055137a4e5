# The layers, enforced by the build. Each library shows its users only its own headers: they
# are linked into a folder of the build tree under their paths from the project root, and that
# folder is the library's include path, passed on to what links it. An include of a header of a
# library that is not linked does not build. A library's headers are those beside its sources
# (x.h for x.cpp) and the header-only ones it names.
#   zel_layer(TARGET [HEADERS a.h b.h ...])    after all of the target's sources are added
function(zel_layer target)
  cmake_parse_arguments(L "" "" "HEADERS" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(headers)
  foreach(source IN LISTS sources)
    # Platform halves are named in generator expressions: $<$<...>:file.cpp>.
    string(REGEX REPLACE "^\\$<.*:([^:>]+)>$" "\\1" source "${source}")
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
    if(NOT IS_ABSOLUTE "${header}")
      set(header "${dir}/${header}")
    endif()
    if(EXISTS "${header}")
      list(APPEND headers "${header}")
    endif()
  endforeach()
  foreach(header IN LISTS L_HEADERS)
    if(NOT EXISTS "${dir}/${header}")
      message(FATAL_ERROR "zel_layer(${target}): no header ${dir}/${header}")
    endif()
    list(APPEND headers "${dir}/${header}")
  endforeach()

  set(stage "${CMAKE_BINARY_DIR}/layers/${target}")
  file(REMOVE_RECURSE "${stage}")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH path "${CMAKE_SOURCE_DIR}" "${header}")
    get_filename_component(folder "${stage}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(CREATE_LINK "${header}" "${stage}/${path}" SYMBOLIC COPY_ON_ERROR)
  endforeach()
  target_include_directories(${target} PUBLIC "${stage}")
endfunction()
