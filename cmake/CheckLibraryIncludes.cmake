# Fails when a file of the game (or any folder in DIRS) includes a library header. The include
# roots keep engine modules' libraries out of sight only where the library has a folder of
# its own; headers installed in the system's include folder (glm, fmt, JSON) are reachable
# from anywhere, so this check keeps the rule for them.
#   cmake -DROOT=<source dir> -DDIRS="game" -P cmake/CheckLibraryIncludes.cmake
set(libraries "SDL|GL/|GLES|epoxy/|bt[A-Z]|Bullet|LinearMath|AL/|glm/|fmt/|nlohmann/|stb_|CLI/|emscripten")
set(found "")
foreach(dir ${DIRS})
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.inl)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${libraries})")
    foreach(line ${lines})
      file(RELATIVE_PATH name ${ROOT} ${file})
      string(APPEND found "\n  ${name}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "library headers included above the engine:${found}")
endif()
