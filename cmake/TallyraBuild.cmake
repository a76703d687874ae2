# Build-wide settings: warnings, sanitizers, static runtime, and the helpers
# every folder uses to declare libraries and tests.

set(TALLYRA_WIN32 ${WIN32})
set(TALLYRA_ROOT ${CMAKE_CURRENT_SOURCE_DIR})

add_compile_options(-Wall -Wextra -Werror)
if(WIN32)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
  add_link_options(-static -static-libgcc -static-libstdc++)
else()
  option(TALLYRA_SANITIZE "Build with AddressSanitizer and UBSan" ON)
  if(TALLYRA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# tallyra_test(<name> SOURCES ... LIBS ...): one test executable, one CTest
# entry. In the win64 build CTest runs it through the Wine emulator.
function(tallyra_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tallyra_gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# Every target includes from the root: #include "common/Names.h".
include_directories(${CMAKE_CURRENT_SOURCE_DIR})
