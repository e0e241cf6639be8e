# The browser build: the whole game as a page. Included from src/CMakeLists.txt after the
# game's libraries, with Debian's Emscripten only. Everything comes from Emscripten's own
# libraries (WebGL 1 through its GLES2, OpenAL over Web Audio, html5.h); no port is fetched.
# The page, in build/web/page: the shell from web/ and the program, beetle.js and beetle.wasm.
include(${CMAKE_CURRENT_LIST_DIR}/ui_font.cmake)

set(BEETLE_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(beetle_font_ttf ${CMAKE_BINARY_DIR}/ui-font/DejaVuSans-Bold-web.ttf)
set(beetle_font_cpp ${CMAKE_BINARY_DIR}/ui-font/ui_font_bytes.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/ui-font)
beetle_ui_font_subset(${beetle_font_ttf} beetle_font_found)
if(NOT beetle_font_found)
  message(FATAL_ERROR "pyftsubset is missing: install Debian's fonttools (scripts/install-deps --web)")
endif()
add_custom_command(
  OUTPUT ${beetle_font_cpp}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${beetle_font_ttf} -DOUTPUT=${beetle_font_cpp}
          -DFUNCTION=UiFontFile -P ${CMAKE_CURRENT_LIST_DIR}/embed_bytes.cmake
  DEPENDS ${beetle_font_ttf} ${CMAKE_CURRENT_LIST_DIR}/embed_bytes.cmake
  VERBATIM)

file(GLOB beetle_web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/platform/render/gles2/*.cpp)
add_executable(beetle app/main.cpp app/app_main.cpp app/web_run.cpp ${beetle_web_sources}
               platform/backend/desktop/letterbox.cpp platform/backend/desktop/openal_out.cpp
               ${beetle_font_cpp})
target_compile_definitions(beetle PRIVATE BEETLE_WEB=1)
target_link_libraries(beetle PRIVATE beetle_game)
set_target_properties(beetle PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${BEETLE_PAGE_DIR})
target_compile_options(beetle_warnings INTERFACE -flto)
target_link_options(beetle PRIVATE
  -flto
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  -lopenal
  "-sEXPORTED_FUNCTIONS=_main,_beetle_query,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall")

# The shell beside the program.
file(GLOB beetle_shell CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
add_custom_command(TARGET beetle POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${beetle_shell} ${BEETLE_PAGE_DIR}
  VERBATIM)
