# cmake -P, at every build: writes OUTPUT, the source file of the program's version text, from
# VERSION and, when SOURCE_DIR is a git checkout, its commit ("-dirty" with uncommitted changes).
# The file is rewritten only when the text changes, so a build at the same commit compiles
# nothing and a new commit compiles this one file.
set(text "${VERSION}")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE code ERROR_QUIET)
  # A source tree unpacked inside some other checkout must not take that checkout's commit.
  if(code EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
  endif()
  if(code EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                            "--exclude=*"
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE code ERROR_QUIET)
    if(code EQUAL 0 AND commit)
      string(APPEND text " (commit ${commit})")
    endif()
  endif()
endif()

set(source "// The version text of this build, written by cmake/write_version.cmake.
#include <app/version.h>

const char* tp::twinplayVersion() { return \"${text}\"; }
")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL source)
  file(WRITE "${OUTPUT}" "${source}")
endif()
