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
  option(TALLYRA_SANITIZE "Build with AddressSanitizer and UBSan" ON)
  if(TALLYRA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# tallyra_shipped(<target>): one of the four files of the program folder, put
# in bin/. Release links leave out the symbol table, which only a debugger
# reads: a smaller file for the user and less for the loader to map.
function(tallyra_shipped target)
  target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-s>)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# tallyra_test(<name> SOURCES ... LIBS ...): one test executable, one CTest
# entry. In the win64 build CTest runs it through the Wine emulator.
function(tallyra_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tallyra_gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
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
