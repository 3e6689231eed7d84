# The libraries of the browser build, from the wasm dependency cache scripts/web.sh fills
# (KLONDIKE_WEB_DEPS: SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, freetype and SQLite built from
# Debian's source packages, and the nlohmann JSON headers), under the names the desktop build's
# find modules give them, so the folders' CMakeLists need no second spelling.
set(KLONDIKE_WEB_DEPS "${CMAKE_SOURCE_DIR}/.cache/web-deps/prefix" CACHE PATH "the wasm libraries' prefix")
set(KLONDIKE_WEB_RESOURCES "${CMAKE_SOURCE_DIR}/build/resources" CACHE PATH
    "the desktop build's resources tree, packed into the page's data files")
set(deps ${KLONDIKE_WEB_DEPS})
if(NOT EXISTS ${deps}/lib/libSDL2.a)
  message(FATAL_ERROR "no wasm libraries in ${deps}: build through scripts/web.sh")
endif()

# Every object of the page shares one memory with its worker threads, and the game throws.
add_compile_options(-pthread -fexceptions)
# emscripten's libc++ spells coroutines <experimental/coroutine> (engine/Coroutine.h) and warns it will
# stop; the warning says nothing about our code.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-pthread -fexceptions)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${deps}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${deps}/include)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${deps}/include)

# SDL2_mixer by its full path, like the others: emscripten's own -lSDL2_mixer is a port it would
# try to download.
# Ordinary (-I) include paths, so SDL2's headers come before the SDL 1 headers emscripten puts
# on the system path.
add_library(klondike_web_sdl2 INTERFACE)
target_include_directories(klondike_web_sdl2 INTERFACE ${deps}/include/SDL2 ${deps}/include)
target_link_libraries(klondike_web_sdl2 INTERFACE ${deps}/lib/libSDL2_mixer.a ${deps}/lib/libSDL2_ttf.a
  ${deps}/lib/libSDL2_image.a ${deps}/lib/libfreetype.a ${deps}/lib/libSDL2.a)
add_library(PkgConfig::SDL2 ALIAS klondike_web_sdl2)

find_package(Threads REQUIRED)
set(KLONDIKE_RESOURCES_DIR /resources)
