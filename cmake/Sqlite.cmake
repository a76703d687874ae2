# SQLite amalgamation, fetched by scripts/fetch-sqlite into an ignored cache.
set(TALLYRA_SQLITE_DIR "${TALLYRA_ROOT}/.cache/sqlite" CACHE PATH "Folder holding sqlite3.c and sqlite3.h")
if(NOT EXISTS "${TALLYRA_SQLITE_DIR}/sqlite3.c")
  execute_process(COMMAND ${TALLYRA_ROOT}/scripts/fetch-sqlite "${TALLYRA_SQLITE_DIR}"
                  RESULT_VARIABLE fetch_result)
  if(NOT fetch_result EQUAL 0)
    message(FATAL_ERROR "Could not fetch the SQLite amalgamation")
  endif()
endif()
add_library(sqlite3 STATIC "${TALLYRA_SQLITE_DIR}/sqlite3.c")
target_include_directories(sqlite3 SYSTEM PUBLIC "${TALLYRA_SQLITE_DIR}")
target_compile_definitions(sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_DEFAULT_WAL_SYNCHRONOUS=2
                           SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)
# Third-party code: keep our warning flags and sanitizers off it.
set_source_files_properties("${TALLYRA_SQLITE_DIR}/sqlite3.c" PROPERTIES COMPILE_OPTIONS "-w")
# The TSan build leaves SQLite uninstrumented and lightly optimised: its own
# locks are pthread mutexes, which TSan sees all the same, and instrumenting
# it would only multiply the build's and the tests' time.
if(TALLYRA_SANITIZER STREQUAL "thread")
  set_source_files_properties("${TALLYRA_SQLITE_DIR}/sqlite3.c" PROPERTIES COMPILE_OPTIONS
                                                                           "-w;-fno-sanitize=thread;-O1;-g0")
endif()
if(NOT WIN32)
  target_link_libraries(sqlite3 PRIVATE pthread dl m)
endif()
set_target_properties(sqlite3 PROPERTIES POSITION_INDEPENDENT_CODE ON)
