# Build-wide settings: warnings, sanitizers, static runtime, and the helpers
# every folder uses to declare libraries and tests.

set(TALLYRA_WIN32 ${WIN32})
set(TALLYRA_ROOT ${CMAKE_CURRENT_SOURCE_DIR})

# Our own code's options. Each of our targets takes them through
# tallyra_apply_options() (called once the tree is declared), so third-party
# targets (SQLite, GoogleTest) keep their own.
add_library(tallyra_options INTERFACE)
target_compile_options(tallyra_options INTERFACE -Wall -Wextra -Werror)
# Headers are included from the root: #include "common/Names.h". Which of them
# a target may use is what it links; tests/layers checks that.
target_include_directories(tallyra_options INTERFACE ${TALLYRA_ROOT})
if(WIN32)
  target_compile_definitions(tallyra_options INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                                       _WIN32_WINNT=0x0A00)
  add_link_options(-static -static-libgcc -static-libstdc++)
else()
  # address: AddressSanitizer and UBSan (build/native). thread:
  # ThreadSanitizer (build/tsan), which cannot be combined with ASan; that
  # build makes and runs only the tests marked THREADED.
  set(TALLYRA_SANITIZER address CACHE STRING "address (ASan + UBSan), thread (TSan) or none")
  set_property(CACHE TALLYRA_SANITIZER PROPERTY STRINGS address thread none)
  if(TALLYRA_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  elseif(TALLYRA_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
  elseif(NOT TALLYRA_SANITIZER STREQUAL "none")
    message(FATAL_ERROR "TALLYRA_SANITIZER is address, thread or none, not '${TALLYRA_SANITIZER}'")
  endif()
endif()

# Every test program marked THREADED: what the TSan build makes.
add_custom_target(tallyra_threaded_tests)

# tallyra_shipped(<target>): one of the four files of the program folder, put
# in bin/. Release links leave out the symbol table, which only a debugger
# reads: a smaller file for the user and less for the loader to map.
function(tallyra_shipped target)
  target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-s>)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# tallyra_test(<name> [THREADED] SOURCES ... LIBS ...): one test executable,
# one CTest entry. In the win64 build CTest runs it through the Wine emulator.
# THREADED: its tests run threads of the code under test; it gets the CTest
# label "threads" and is part of tallyra_threaded_tests. THREADED_CASES
# <gtest filter>: only these of its cases run threads, and only they run in
# the TSan build.
function(tallyra_test name)
  cmake_parse_arguments(T "THREADED" "THREADED_CASES" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tallyra_gtest_main)
  if(NOT WIN32 AND TALLYRA_SANITIZER STREQUAL "thread")
    set(filter "")
    if(T_THREADED_CASES)
      set(filter --gtest_filter=${T_THREADED_CASES})
    endif()
    add_test(NAME ${name} COMMAND ${TALLYRA_ROOT}/scripts/tsan-run $<TARGET_FILE:${name}>
                                  --gtest_color=no ${filter})
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(T_THREADED)
    set_tests_properties(${name} PROPERTIES LABELS threads)
    add_dependencies(tallyra_threaded_tests ${name})
  endif()
endfunction()

# The folders holding our own code; third-party code is declared elsewhere.
set(TALLYRA_OWN_FOLDERS common tallyra recstash ledgerly pagewarden tests)
set(TALLYRA_COMPILED_TYPES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")

# tallyra_own_targets(<out>): every target declared in our folders and below.
function(tallyra_own_targets out)
  set(found "")
  set(folders "")
  foreach(folder IN LISTS TALLYRA_OWN_FOLDERS)
    list(APPEND folders ${TALLYRA_ROOT}/${folder})
  endforeach()
  while(folders)
    list(POP_FRONT folders folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND found ${targets})
    get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${children})
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
