# The browser platform (configure with emcmake): WebGL 2 through Emscripten's GLES3,
# WebAudio through its OpenAL, and SDL2 and Bullet built for WebAssembly by
# scripts/setup-web.sh into RR_WEB_CACHE. Header-only libraries are copies of the Debian
# headers in RR_WEB_CACHE/include, so the host's /usr/include is never searched.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "RR_PLATFORM=web needs Emscripten's toolchain: configure with emcmake cmake")
endif()
set(RR_WEB_CACHE "$ENV{HOME}/.cache/roe-roller-web" CACHE PATH "Where scripts/setup-web.sh built the web libraries")
set(RR_WEB_SDL2 "${RR_WEB_CACHE}/sdl2-2.26.5")
set(RR_WEB_BULLET "${RR_WEB_CACHE}/bullet-3.24")
set(RR_WEB_INCLUDE "${RR_WEB_CACHE}/include")
foreach(dir ${RR_WEB_SDL2} ${RR_WEB_BULLET} ${RR_WEB_INCLUDE})
  if(NOT EXISTS ${dir})
    message(FATAL_ERROR "${dir} is missing: run scripts/setup-web.sh first")
  endif()
endforeach()

# Exceptions are part of the game's error handling. The module keeps to the WebAssembly
# features phones of the last years run (no tail calls; SIMD128 is fine): coroutine awaiters
# never return a handle, and scripts/web-test.sh checks the built module's features.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

set(SDL2_DIR "${RR_WEB_SDL2}/lib/cmake/SDL2" CACHE PATH "" FORCE)
find_package(SDL2 CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH)

set(BULLET_INCLUDE_DIRS "${RR_WEB_BULLET}/include/bullet")
set(BULLET_LIBRARIES "${RR_WEB_BULLET}/lib/libBulletDynamics.a" "${RR_WEB_BULLET}/lib/libBulletCollision.a"
                     "${RR_WEB_BULLET}/lib/libLinearMath.a")

add_library(rr_web_headers INTERFACE)
target_include_directories(rr_web_headers SYSTEM INTERFACE ${RR_WEB_INCLUDE})
foreach(name glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES rr_web_headers)
endforeach()
add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_LINK_LIBRARIES rr_web_headers
                                          INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")
# Everything runs on the page's main thread.
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(rr_gl INTERFACE)
target_link_options(rr_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(rr_stb INTERFACE)
target_link_libraries(rr_stb INTERFACE rr_web_headers)
