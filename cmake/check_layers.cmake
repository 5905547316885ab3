# Checks that the folders of one library or program include only their own and lower folders.
#
#   cmake -DSOURCE_DIR=<repository top> -DTABLE=<table file> -P cmake/check_layers.cmake
#
# The table is plain text, one statement a line, "#" starts a comment:
#   root <folder>            the folder checked, from SOURCE_DIR; includes name its files as
#                            "<folder>/<area>/...", e.g. root boardlib
#   area <name> [<name> ...] one level of areas (the folders under root), lowest first; an area
#                            may include its own files and those of every area listed before it;
#                            the areas of one line may also include each other
#   allow <from> <to> <why>  a named upward include: <from> is an area or a pattern of files
#                            under root ("gencam/*.cpp", "core/library_state.cpp"), <to> an area or
#                            a pattern of included files ("fileformat/load_errors.h", "*"); "*"
#                            matches any run of characters; the reason is required
# Files directly in root belong to no area and are not checked. An include of a folder that the
# table does not list fails, so a new folder is placed in the table before it is used. Exceptions
# that no include uses any more are listed, so that the table can be kept short.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT TABLE)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<dir> -DTABLE=<file> -P check_layers.cmake")
endif()

# A pattern of the table as an anchored regular expression: "*" any run of characters, a bare
# area name everything under it.
function(layer_pattern_regex pattern out)
  string(REGEX REPLACE "([][.+?^$(){}|\\\\])" "\\\\\\1" _re "${pattern}")
  string(REPLACE "*" ".*" _re "${_re}")
  if(NOT pattern MATCHES "[/*]")
    set(_re "${_re}/.*")
  endif()
  set(${out} "^${_re}$" PARENT_SCOPE)
endfunction()

file(STRINGS "${TABLE}" _table_lines)
set(_root "")
set(_level 0)
set(_areas "")
set(_allow_count 0)
foreach(_line IN LISTS _table_lines)
  string(REGEX REPLACE "#.*" "" _line "${_line}")
  string(STRIP "${_line}" _line)
  if(_line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" _words "${_line}")
  list(POP_FRONT _words _keyword)
  list(LENGTH _words _nwords)
  if(_keyword STREQUAL "root" AND _nwords EQUAL 1)
    set(_root "${_words}")
  elseif(_keyword STREQUAL "area" AND _nwords GREATER 0)
    foreach(_area IN LISTS _words)
      if(DEFINED _level_of_${_area})
        message(FATAL_ERROR "${TABLE}: area ${_area} is listed twice")
      endif()
      set(_level_of_${_area} ${_level})
      list(APPEND _areas "${_area}")
    endforeach()
    math(EXPR _level "${_level} + 1")
  elseif(_keyword STREQUAL "allow" AND _nwords GREATER 2)
    list(GET _words 0 _from)
    list(GET _words 1 _to)
    layer_pattern_regex("${_from}" _allow_from_${_allow_count})
    layer_pattern_regex("${_to}" _allow_to_${_allow_count})
    set(_allow_text_${_allow_count} "${_from} -> ${_to}")
    set(_allow_used_${_allow_count} 0)
    math(EXPR _allow_count "${_allow_count} + 1")
  else()
    message(FATAL_ERROR "${TABLE}: cannot read \"${_line}\" (root <folder>, area <name>..., "
                        "allow <from> <to> <why>)")
  endif()
endforeach()
if(_root STREQUAL "" OR _areas STREQUAL "")
  message(FATAL_ERROR "${TABLE}: needs a root and at least one area")
endif()

set(_base "${SOURCE_DIR}/${_root}")
file(GLOB_RECURSE _files RELATIVE "${_base}" "${_base}/*.h" "${_base}/*.hpp" "${_base}/*.cpp"
     "${_base}/*.cc")
list(SORT _files)
string(REGEX REPLACE "([][.+?^$(){}|\\\\])" "\\\\\\1" _root_re "${_root}")
set(_include_re "^[ \t]*#[ \t]*include[ \t]*[\"<]${_root_re}/([^\">]+)[\">]")
set(_errors "")
set(_checked 0)
set(_allowed 0)
foreach(_file IN LISTS _files)
  if(NOT _file MATCHES "/")
    continue()
  endif()
  string(REGEX REPLACE "/.*" "" _from_area "${_file}")
  if(NOT DEFINED _level_of_${_from_area})
    string(APPEND _errors "  ${_root}/${_file}: folder ${_from_area} is not in the table\n")
    continue()
  endif()
  file(STRINGS "${_base}/${_file}" _includes REGEX "${_include_re}")
  foreach(_include IN LISTS _includes)
    string(REGEX MATCH "${_include_re}" _ "${_include}")
    set(_target "${CMAKE_MATCH_1}")
    math(EXPR _checked "${_checked} + 1")
    if(NOT _target MATCHES "/")
      string(APPEND _errors "  ${_root}/${_file}: includes ${_root}/${_target}, which is in no area\n")
      continue()
    endif()
    string(REGEX REPLACE "/.*" "" _to_area "${_target}")
    if(NOT DEFINED _level_of_${_to_area})
      string(APPEND _errors
             "  ${_root}/${_file}: includes ${_root}/${_target}; folder ${_to_area} is not in the table\n")
      continue()
    endif()
    if(_level_of_${_to_area} LESS_EQUAL _level_of_${_from_area})
      continue()
    endif()
    set(_ok FALSE)
    set(_i 0)
    while(_i LESS _allow_count)
      if(_file MATCHES "${_allow_from_${_i}}" AND _target MATCHES "${_allow_to_${_i}}")
        set(_ok TRUE)
        set(_allow_used_${_i} 1)
        break()
      endif()
      math(EXPR _i "${_i} + 1")
    endwhile()
    if(_ok)
      math(EXPR _allowed "${_allowed} + 1")
    else()
      string(APPEND _errors "  ${_root}/${_file}: ${_from_area} includes ${_to_area} "
                            "(${_root}/${_target}), which is above it\n")
    endif()
  endforeach()
endforeach()

set(_unused "")
set(_i 0)
while(_i LESS _allow_count)
  if(NOT _allow_used_${_i})
    string(APPEND _unused "  allow ${_allow_text_${_i}}\n")
  endif()
  math(EXPR _i "${_i} + 1")
endwhile()
if(NOT _unused STREQUAL "")
  message("${TABLE}: exceptions no include uses (they can go):\n${_unused}")
endif()
if(NOT _errors STREQUAL "")
  message(FATAL_ERROR "Includes against the layer table ${TABLE}:\n${_errors}")
endif()
list(LENGTH _files _nfiles)
message("${_root}: ${_nfiles} files, ${_checked} includes follow ${TABLE} "
        "(${_allowed} of them named exceptions)")
