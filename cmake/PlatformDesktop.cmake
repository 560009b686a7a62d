# The desktop platform: Debian's development packages.
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(glm CONFIG REQUIRED)
find_package(Bullet REQUIRED)
find_package(OpenAL REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Threads REQUIRED)
# X11, under SDL's window, for handlers that keep X errors from ending the program.
find_package(X11 REQUIRED)

# OpenGL 3.3 core through epoxy.
add_library(rr_gl INTERFACE)
target_link_libraries(rr_gl INTERFACE PkgConfig::EPOXY)
# stb's single-file libraries (<stb/...>) come with the system headers.
add_library(rr_stb INTERFACE)
