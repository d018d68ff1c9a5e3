# The browser build, configured with emcmake: the model, the kit, the game and the OpenGL renderer
# compiled to WebAssembly for WebGL2, with the web platform layer of this folder in place of SDL.
# The art and the fonts come from the data file that the host's tavrin_webpack writes (scripts/web).

# Debian's header-only libraries, seen through a folder of their own: adding /usr/include itself
# would put the host's C library before Emscripten's.
set(TAVRIN_WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host_include)
file(MAKE_DIRECTORY ${TAVRIN_WEB_HOST_INCLUDE})
foreach(lib glm nlohmann stb)
  if(NOT EXISTS ${TAVRIN_WEB_HOST_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${TAVRIN_WEB_HOST_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${TAVRIN_WEB_HOST_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TAVRIN_WEB_HOST_INCLUDE})
# stb's one compiled copy, as on the desktop (third-party code: without the project's warnings).
add_library(tavrin_stb STATIC ${CMAKE_SOURCE_DIR}/src/stb/stb_impl.c)
target_include_directories(tavrin_stb SYSTEM PUBLIC ${TAVRIN_WEB_HOST_INCLUDE}/stb)
target_compile_options(tavrin_stb PRIVATE -w)

# C++ exceptions as WebAssembly exceptions (the script runner and the fonts report errors by them).
# What the older C++ library of Emscripten lacks comes from a header put ahead of every source.
# (C++ sources only: stb's C source takes neither.)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-fwasm-exceptions;-include;${CMAKE_SOURCE_DIR}/src/platform_web/compat/libcxx_compat.h>")
add_link_options(-fwasm-exceptions)
include_directories(${CMAKE_SOURCE_DIR}/src)

set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform_web)

# The art: the same table as the desktop's, filled from the data file at start.
add_library(tavrin_assets STATIC ${CMAKE_SOURCE_DIR}/assets/assets.cpp ${WEB_DIR}/web_art.cpp ${WEB_DIR}/web_pack_data.cpp)
target_include_directories(tavrin_assets PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tavrin_assets PRIVATE tavrin_warnings)

foreach(dir src/common src/framework src/kit src/game)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endif()
endforeach()

# Emscripten's clang warns of `&` between two bools, which the box index uses on purpose (no branch
# per axis); the desktop's compilers have no such warning.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/game/child_box_index.cpp TARGET_DIRECTORY tavrin_game
  PROPERTIES COMPILE_OPTIONS -Wno-bitwise-instead-of-logical)

# The renderer on OpenGL ES 3.0 (GLSL ES 3.00 programs, RGBA textures), with glyphs baked at build time.
file(GLOB RENDER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/render/*.cpp)
list(REMOVE_ITEM RENDER_SOURCES ${CMAKE_SOURCE_DIR}/src/render/font_library.cpp)
add_library(tavrin_render STATIC ${RENDER_SOURCES} ${WEB_DIR}/baked_font_library.cpp)
target_include_directories(tavrin_render BEFORE PUBLIC ${WEB_DIR}/gles)
target_compile_definitions(tavrin_render PUBLIC TAVRIN_GLES=1)
target_link_libraries(tavrin_render PUBLIC tavrin_framework PRIVATE tavrin_assets tavrin_stb tavrin_warnings)

# The sound: the desktop's synthesiser, engine and OpenAL device, on Emscripten's OpenAL (Web Audio).
add_subdirectory(${CMAKE_SOURCE_DIR}/src/audio/synth ${CMAKE_BINARY_DIR}/src/audio/synth)
set(AUDIO_DIR ${CMAKE_SOURCE_DIR}/src/audio)
add_library(tavrin_audio STATIC ${AUDIO_DIR}/event_sounds.cpp ${AUDIO_DIR}/voice_pool.cpp ${AUDIO_DIR}/volume.cpp
  ${AUDIO_DIR}/sound_engine.cpp ${AUDIO_DIR}/openal_device.cpp)
target_link_libraries(tavrin_audio PUBLIC tavrin_synth tavrin_framework PRIVATE tavrin_warnings)

add_executable(tavrin ${WEB_DIR}/web_main.cpp ${WEB_DIR}/web_canvas.cpp ${WEB_DIR}/web_input.cpp
  ${WEB_DIR}/web_key_map.cpp ${WEB_DIR}/web_page.cpp ${WEB_DIR}/web_sound.cpp ${WEB_DIR}/web_storage.cpp
  ${WEB_DIR}/web_gamepad.cpp ${WEB_DIR}/web_gamepad_map.cpp ${WEB_DIR}/web_fullscreen.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/form_scale.cpp)
target_link_libraries(tavrin PRIVATE tavrin_game tavrin_audio tavrin_render tavrin_assets tavrin_warnings)
# The player's files live in IndexedDB (IDBFS, set up by web_storage.js ahead of the program); FS is
# exported for the page test, which stores a corrupt file the way the game would.
target_link_options(tavrin PRIVATE -lopenal -lidbfs.js "SHELL:--pre-js ${WEB_DIR}/web_storage.js"
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,addRunDependency,removeRunDependency,FS
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_tavrin_dump,_tavrin_take_recording,_tavrin_settings,_tavrin_control_point,_tavrin_page_hidden
)
# (The page's files are copied after each link: a change to one links again.)
set_target_properties(tavrin PROPERTIES LINK_DEPENDS
  "${WEB_DIR}/web_storage.js;${WEB_DIR}/shell/index.html;${WEB_DIR}/shell/loader.js;${WEB_DIR}/shell/pack_worker.js")
set_target_properties(tavrin PROPERTIES SUFFIX ".js")

# The page, its loader and the loader's worker go next to the .js and .wasm.
add_custom_command(TARGET tavrin POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_DIR}/shell/index.html ${WEB_DIR}/shell/loader.js
    ${WEB_DIR}/shell/pack_worker.js $<TARGET_FILE_DIR:tavrin>
  VERBATIM)
