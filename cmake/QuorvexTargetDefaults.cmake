# Settings every target of the project shares, chosen for build time (see docs/ARCHITECTURE.md,
# "Build time"):
# - precompiled headers (QUORVEX_PCH): the standard library's for every target of three sources
#   or more, Qt's for targets that use Qt, GoogleTest's for the test executables. Project headers
#   are never precompiled: a change to one would rebuild every object of the target;
# - test executables compiled with QUORVEX_TEST_OPT (the libraries they test keep the build
#   type's optimisation);
# - batches (QUORVEX_UNITY): the sources of one folder of a target compiled together, at most
#   QUORVEX_UNITY_BATCH in one unit, so file-local names must be unique within their folder
#   (scripts/check_file_local_names.py, run by the test file_local_names_unique);
#
# quorvex_apply_target_defaults() at the end of the top CMakeLists.txt hands every target of the
# source tree to quorvex_target_defaults(), so a new folder's targets need no edit. A target that
# wants none sets the property QUORVEX_NO_DEFAULTS before that.

# GCC's precompiled headers differ from build to build: with them, a fresh build folder (another
# worktree, a clean clone) misses the shared compiler cache on every source. So they are on by
# default only when no compiler cache is in use (none found, or CCACHE_DISABLE set when
# configuring), as in CI.
if(CMAKE_CXX_COMPILER_LAUNCHER AND NOT "$ENV{CCACHE_DISABLE}")
  set(_quorvex_cold_build OFF)
else()
  set(_quorvex_cold_build ON)
endif()
option(QUORVEX_PCH "Precompile the standard, Qt and GoogleTest headers of each target" ${_quorvex_cold_build})
set(QUORVEX_TEST_OPT "-O1" CACHE STRING "Optimisation of the test executables' own sources")
# Batches have the same limit: their generated sources name the batched files by absolute path,
# so another worktree's build misses the shared cache on every batch. CI (.ci/run) builds
# without cache, with both.
option(QUORVEX_UNITY "Compile the sources of each folder in batches (unity builds)" ${_quorvex_cold_build})
set(QUORVEX_UNITY_BATCH "10" CACHE STRING "Most sources of one folder compiled as one unit")

# Standard headers most sources include; cheap to load once precompiled.
set(QUORVEX_PCH_STD
  <algorithm> <array> <cmath> <cstdint> <cstdlib> <exception> <functional> <limits> <map>
  <memory> <optional> <string> <string_view> <unordered_map> <utility> <vector>)
set(QUORVEX_PCH_QT_GUI <QColor> <QImage> <QPainter> <QString>)
set(QUORVEX_PCH_QT_WIDGETS <QApplication> <QKeyEvent> <QLabel> <QMouseEvent> <QWidget>)
set(QUORVEX_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)
set(QUORVEX_PCH_BENCHMARK <benchmark/benchmark.h>)

# The names reachable through a target's link libraries (its own and, through the project's
# targets, their public ones), into the variable `out`.
function(_quorvex_link_closure target out)
  set(_seen "")
  set(_todo "${target}")
  while(_todo)
    list(POP_FRONT _todo _t)
    if(_t IN_LIST _seen)
      continue()
    endif()
    # Imported targets (GTest::gtest, Qt6::Widgets) are seen by name only: they are known in
    # the folder that found them, not here.
    list(APPEND _seen "${_t}")
    if(NOT TARGET "${_t}")
      continue()
    endif()
    set(_libs "")
    if(_t STREQUAL target)
      get_target_property(_libs "${_t}" LINK_LIBRARIES)
    else()
      get_target_property(_libs "${_t}" INTERFACE_LINK_LIBRARIES)
    endif()
    if(_libs)
      list(APPEND _todo ${_libs})
    endif()
  endwhile()
  set(${out} "${_seen}" PARENT_SCOPE)
endfunction()

function(quorvex_target_defaults target)
  get_target_property(_done "${target}" QUORVEX_DEFAULTS_APPLIED)
  get_target_property(_skip "${target}" QUORVEX_NO_DEFAULTS)
  if(_done OR _skip)
    return()
  endif()
  set_target_properties("${target}" PROPERTIES QUORVEX_DEFAULTS_APPLIED ON)

  _quorvex_link_closure("${target}" _links)
  set(_is_test OFF)
  if("GTest::gtest" IN_LIST _links OR "GTest::GTest" IN_LIST _links)
    set(_is_test ON)
  endif()

  # A precompiled header pays from a few sources on; a one-file executable compiles faster without.
  get_target_property(_sources "${target}" SOURCES)
  list(LENGTH _sources _count)
  if(QUORVEX_PCH AND _count GREATER 2)
    set(_pch ${QUORVEX_PCH_STD})
    if("Qt6::Gui" IN_LIST _links OR "Qt6::Widgets" IN_LIST _links)
      list(APPEND _pch ${QUORVEX_PCH_QT_GUI})
    endif()
    if("Qt6::Widgets" IN_LIST _links)
      list(APPEND _pch ${QUORVEX_PCH_QT_WIDGETS})
    endif()
    if(_is_test)
      list(APPEND _pch ${QUORVEX_PCH_GTEST})
    endif()
    if("benchmark::benchmark" IN_LIST _links)
      list(APPEND _pch ${QUORVEX_PCH_BENCHMARK})
    endif()
    target_precompile_headers("${target}" PRIVATE ${_pch})
  endif()

  if(QUORVEX_UNITY AND _count GREATER 1)
    _quorvex_unity_batches("${target}")
  endif()

  if(_is_test AND QUORVEX_TEST_OPT)
    separate_arguments(_opt UNIX_COMMAND "${QUORVEX_TEST_OPT}")
    target_compile_options("${target}" PRIVATE ${_opt})
  endif()
endfunction()

# Puts the sources of `target` into batches of one folder each (CMake's UNITY_GROUP), at most
# QUORVEX_UNITY_BATCH sources a batch, the folder's sources shared evenly among its batches in
# name order. New files join their folder's batches by themselves (the targets take their sources
# from globs). A source that must stay alone sets SKIP_UNITY_BUILD_INCLUSION.
function(_quorvex_unity_batches target)
  get_target_property(_sources "${target}" SOURCES)
  get_target_property(_target_dir "${target}" SOURCE_DIR)
  set(_folders "")
  foreach(_src IN LISTS _sources)
    if(NOT _src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(_abs "${_src}" ABSOLUTE BASE_DIR "${_target_dir}")
    get_filename_component(_dir "${_abs}" DIRECTORY)
    file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}" "${_dir}")
    string(MAKE_C_IDENTIFIER "${_rel}" _key)
    if(NOT _key IN_LIST _folders)
      list(APPEND _folders "${_key}")
      set(_files_${_key} "")
    endif()
    list(APPEND _files_${_key} "${_src}")
  endforeach()
  foreach(_key IN LISTS _folders)
    set(_files ${_files_${_key}})
    list(SORT _files)
    list(LENGTH _files _n)
    math(EXPR _batches "(${_n} + ${QUORVEX_UNITY_BATCH} - 1) / ${QUORVEX_UNITY_BATCH}")
    set(_i 0)
    foreach(_src IN LISTS _files)
      math(EXPR _batch "${_i} * ${_batches} / ${_n}")
      set_source_files_properties("${_src}" TARGET_DIRECTORY "${target}"
        PROPERTIES UNITY_GROUP "${_key}_${_batch}")
      math(EXPR _i "${_i} + 1")
    endforeach()
  endforeach()
  set_target_properties("${target}" PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Applies quorvex_target_defaults() to every target built from the source tree below `dir`.
function(quorvex_apply_target_defaults dir)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_type "${_t}" TYPE)
    if(_type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      quorvex_target_defaults("${_t}")
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_d IN LISTS _subdirs)
    quorvex_apply_target_defaults("${_d}")
  endforeach()
endfunction()
