# How the project's own targets are built: warnings, include roots, engine modules.

# Warnings apply to the project's own code only, target by target.
# g++ 12 at -O3 reports a false -Wrestrict inside std::string's operator+ (GCC bug 105329).
function(rr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${RR_WERROR}>:-Werror>
                         $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()

# Headers are included by their path from the project root ("engine/core/Scene.h"), yet a
# target may see only the folders it owns and those of the targets it links. So each target
# gets an include root of its own in the build tree holding a link to each of its folders;
# the root is PUBLIC for a library (its users see it) and PRIVATE for a program. An engine
# file that names a game header then fails to compile: no root it sees has a "game" folder.
function(rr_headers target scope)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(folder ${ARGN})
    set(link ${root}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
  rr_claim_headers(${target} ${ARGN})
endfunction()

# rr_claim_headers(TARGET FOLDERS... [FROM BASE]): the headers under FOLDERS are compiled on
# their own with TARGET's flags by the header check (cmake/HeaderCheck.cmake), included by
# their path from the project root, or from BASE when its users include them from there.
function(rr_claim_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 claim "" "FROM" "")
  foreach(folder ${claim_UNPARSED_ARGUMENTS})
    set_property(GLOBAL APPEND PROPERTY RR_HEADER_CLAIMS "${target}|${folder}|${claim_FROM}")
  endforeach()
endfunction()

# rr_library(NAME DIR DEPS...) builds one static library from every .cpp under DIR; it sees
# the headers of DIR and of DEPS.
function(rr_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    # A module with headers only so far still links.
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
  rr_headers(${name} PUBLIC ${folder})
  rr_warnings(${name})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
