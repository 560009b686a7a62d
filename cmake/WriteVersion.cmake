# Run at every build (cmake -P): writes the program's version and the git commit it was
# built from into OUT, touching the file only when the text changes, so that a build on an
# unchanged commit recompiles nothing. Outside a git checkout the commit reads "unknown".
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
else()
  execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                  OUTPUT_VARIABLE dirty OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT dirty STREQUAL "")
    set(commit "${commit}-modified")
  endif()
endif()
set(text "// Written by cmake/WriteVersion.cmake at build time.\n#include \"app/BuildVersion.h\"\n\nnamespace app {\nconst char* ProgramVersion() { return \"${VERSION}\"; }\nconst char* BuildCommit() { return \"${commit}\"; }\n}  // namespace app\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
