# fluvon_link_check(<test name>): a test that every program of the tree
# (every executable target, the test programs included) defines no strong
# symbol twice across its executable and the tree's shared libraries it
# loads (tests/link/duplicate_symbols.py). Called in tests/CMakeLists.txt;
# the list of programs is written once every directory below is read.
function(fluvon_link_check name)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(list ${CMAKE_CURRENT_BINARY_DIR}/link-check-programs.txt)
  add_test(NAME ${name}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/link/duplicate_symbols.py
                   ${list} ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
  # The deferred call reads its arguments when it runs: the name goes in as text.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _fluvon_link_check_list [[${list}]])")
endfunction()

function(_fluvon_link_check_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(programs)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND programs "$<TARGET_FILE:${target}>")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _fluvon_link_check_targets(${sub} more)
    list(APPEND programs ${more})
  endforeach()
  set(${out} ${programs} PARENT_SCOPE)
endfunction()

function(_fluvon_link_check_list list)
  _fluvon_link_check_targets(${CMAKE_SOURCE_DIR} programs)
  list(JOIN programs "\n" text)
  file(GENERATE OUTPUT ${list} CONTENT "${text}\n")
endfunction()
