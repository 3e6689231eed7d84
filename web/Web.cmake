# The page: klondike.js/.wasm from the browser's entry point (src/app/web/), and the site folder
# build-web/site/ with the shell page, the manifest, the icons and the data files of the
# resources tree (web/pack.py: the first table's art for each of the three scales preloaded, the
# rest fetched after the first table is up).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(site ${CMAKE_BINARY_DIR}/site)

file(GLOB web_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
add_executable(klondike ${web_srcs})
target_compile_options(klondike PRIVATE ${KLONDIKE_WARNINGS})
target_link_libraries(klondike PRIVATE klondike_app klondike_engine_sdl)
set_target_properties(klondike PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site}
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
target_link_options(klondike PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sMAXIMUM_MEMORY=1GB
  # Worker threads started before the first frame need a worker each at hand: HttpClient's,
  # the remote configuration's, the health check's and the winnable check's.
  -sPTHREAD_POOL_SIZE=6 -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,FS,IDBFS,addRunDependency,removeRunDependency]
  -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -lGL
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js -sMINIFY_HTML=0)

set(pack_stamp ${CMAKE_BINARY_DIR}/pack.stamp)
add_custom_command(OUTPUT ${pack_stamp}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/pack.py --resources ${KLONDIKE_WEB_RESOURCES}
          --out ${site} --work ${CMAKE_BINARY_DIR}/pack
  COMMAND ${CMAKE_COMMAND} -E touch ${pack_stamp}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/pack.py
  COMMENT "Packing the resources tree into the page's data files" VERBATIM)

add_custom_target(klondike_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
          ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${site}/
  DEPENDS klondike ${pack_stamp} ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
  COMMENT "The page in ${site}")
