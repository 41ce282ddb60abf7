# Writes OUT (a header defining TUMBLEKIN_COMMIT) from `git describe` of SOURCE_DIR, and
# rewrites it only when the text changes, so that a build at the same commit recompiles
# nothing. Run by the tk_build_commit target on every build: the label follows the commit
# that is built, not the one the build folder was configured at.
#   cmake -DSOURCE_DIR=... -DOUT=... -P BuildCommit.cmake
execute_process(COMMAND git describe --always --dirty WORKING_DIRECTORY "${SOURCE_DIR}"
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  set(commit "")  # not a git checkout (a source archive): the label is the version alone
endif()
set(text "// Written by cmake/BuildCommit.cmake on each build.\n#define TUMBLEKIN_COMMIT \"${commit}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
