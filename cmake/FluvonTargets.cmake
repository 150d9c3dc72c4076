# Helpers shared by every deliverable: sources are collected per folder so
# that adding a unit needs no edit of the build files.

# Every library and program compiles with one precompiled header, built once
# by this object library and reused (a header of its own in each target would
# cost a build of it and some 130 MB of disk per target). A reusing target
# must compile with flags the header accepts: the same optimisation level,
# position-independent code and the macros the header reads (GCC refuses the
# header otherwise, with a warning of -Winvalid-pch, and the build slows).
add_library(FluvonPch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(FluvonPch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
target_precompile_headers(FluvonPch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
function(fluvon_use_pch name)
  target_precompile_headers(${name} REUSE_FROM FluvonPch)
endfunction()

# Leaves out the sources below the EXCLUDE folders (deliverables of their own).
macro(fluvon_exclude_sources)
  foreach(dir IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
endmacro()

# fluvon_library(<name> FOLDERS <dir>... [EXCLUDE <dir>...] LINKS <targets>...)
function(fluvon_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h
         ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  fluvon_exclude_sources()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  fluvon_use_pch(${name})
  # The programs link these libraries and never load them later, so their
  # thread-local variables can live in the initial block and be reached
  # without a call into the dynamic loader (the calculation cycle reads its
  # thread-local lists on every step).
  target_compile_options(${name} PRIVATE -ftls-model=initial-exec)
endfunction()

# Folders the tests read their data from. They stand in a header of their
# own, included only where needed: as compile definitions the absolute paths
# would make every test object differ between clones and defeat ccache.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/FluvonTestPaths.h CONTENT
"#pragma once
#define FLUVON_TEST_DATA \"${CMAKE_SOURCE_DIR}/tests/data\"
#define FLUVON_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\"
")

# How many test sources are compiled as one unit: sixteen took some 14 % less
# compile time than eight, most of a test source's time going into the
# headers it shares with the others.
set(fluvon_test_unit_size 16)

# The test programs' precompiled header (tests/CMakeLists.txt) and their
# level of optimisation, which must match it.
function(fluvon_use_test_pch name)
  target_precompile_headers(${name} REUSE_FROM FluvonTestPch)
  target_compile_options(${name} PRIVATE -Og)
endfunction()

# Called once a folder's test programs have all their sources: the sources of
# the programs under test, and the test sources listed as compiled alone,
# keep units of their own.
function(fluvon_tests_keep_units_apart)
  get_property(targets DIRECTORY PROPERTY FLUVON_TEST_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
      if(relative IN_LIST fluvon_tests_compiled_alone OR NOT relative MATCHES "^tests/")
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# The test sources of a program whose units may not see the table layer and
# an engine at once: those listed in fluvon_tests_with_table_layer are
# compiled in units apart from the others. Call before
# fluvon_tests_keep_units_apart().
function(fluvon_tests_units_by_side target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  set(count_tables 0)
  set(count_others 0)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    if(NOT relative MATCHES "^tests/.*\\.cpp$" OR relative IN_LIST fluvon_tests_compiled_alone)
      continue()
    endif()
    if(relative IN_LIST fluvon_tests_with_table_layer)
      set(side tables)
    else()
      set(side others)
    endif()
    math(EXPR unit "${count_${side}} / ${fluvon_test_unit_size}")
    math(EXPR count_${side} "${count_${side}} + 1")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${side}_${unit})
  endforeach()
endfunction()

# fluvon_tests(<name> FOLDERS <dir>... [EXCLUDE <dir>...] LINKS <targets>...)
function(fluvon_tests name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  fluvon_exclude_sources()
  # Every program starts each test from the same input state.
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/FreshInputState.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests
                             ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} Qt6::Test GTest::gtest GTest::gmock)
  fluvon_use_test_pch(${name})
  # The files the build makes once beside the programs (the messages table,
  # the shipped databases and templates) are made before any test program,
  # so that one built alone finds them whole and up to date; the tests only
  # read them.
  add_dependencies(${name} FluvonMessagesTable FluvonDatabases FluvonTemplates)
  # Several test sources at a time are compiled as one unit.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON
                        UNITY_BUILD_BATCH_SIZE ${fluvon_test_unit_size})
  set_property(DIRECTORY APPEND PROPERTY FLUVON_TEST_TARGETS ${name})
  # One CTest test per suite, listed when CTest runs (see FluvonSuiteTests.cmake).
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(FLUVON_TEST_EXE \"$<TARGET_FILE:${name}>\")
set(FLUVON_TEST_NAME \"${name}\")
set(FLUVON_TEST_LIST \"${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.txt\")
set(FLUVON_TEST_ENV \"QT_QPA_PLATFORM=offscreen\")
include(\"${CMAKE_SOURCE_DIR}/cmake/FluvonSuiteTests.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
