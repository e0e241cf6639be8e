# The browser backend, included from src/CMakeLists.txt after the game's libraries. Its parts
# without the browser (the safe area, keys, the storage's store) build
# everywhere, so the desktop's tests check them; the page itself only with Emscripten.
include(${CMAKE_CURRENT_LIST_DIR}/ui_font.cmake)
set(beetle_web_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(beetle_web_core STATIC ${beetle_web_dir}/safe_area.cpp ${beetle_web_dir}/key_codes.cpp
            ${beetle_web_dir}/local_storage_store.cpp)
target_link_libraries(beetle_web_core PUBLIC beetle_platform)

if(NOT EMSCRIPTEN)
  # The tests compare the cut-down font with the whole one, when the tool to cut it is here.
  set(beetle_test_font ${CMAKE_BINARY_DIR}/ui-font/DejaVuSans-Bold-web.ttf)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/ui-font)
  beetle_ui_font_subset(${beetle_test_font} beetle_test_font_found)
  if(beetle_test_font_found)
    add_custom_target(beetle_ui_font DEPENDS ${beetle_test_font})
  endif()
  function(beetle_link_web_tests)
    if(NOT TARGET test_web)
      return()
    endif()
    target_link_libraries(test_web PRIVATE beetle_web_core)
    if(TARGET beetle_ui_font)
      add_dependencies(test_web beetle_ui_font)
      target_compile_definitions(
        test_web PRIVATE BEETLE_WEB_UI_FONT="${CMAKE_BINARY_DIR}/ui-font/DejaVuSans-Bold-web.ttf")
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL beetle_link_web_tests)
  return()
endif()

# The page, in build/web/page: the shell from web/ and the program, beetle.js and beetle.wasm,
# with Debian's Emscripten only. Everything comes from Emscripten's own libraries (WebGL 1
# through its GLES2, OpenAL over Web Audio, html5.h); no port is fetched.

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
          -DFUNCTION=UiFontFile -P ${beetle_web_dir}/embed_bytes.cmake
  DEPENDS ${beetle_font_ttf} ${beetle_web_dir}/embed_bytes.cmake
  VERBATIM)

file(GLOB beetle_gles2_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/render/gles2/*.cpp)
set(beetle_common_dir ${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/common)
add_executable(beetle app/main.cpp app/web_window.cpp ${beetle_gles2_sources}
               ${beetle_web_dir}/web_runner.cpp ${beetle_web_dir}/web_input.cpp
               ${beetle_web_dir}/web_page.cpp ${beetle_web_dir}/browser_storage.cpp
               ${beetle_web_dir}/audio_unlock.cpp ${beetle_font_cpp}
               ${beetle_common_dir}/letterbox.cpp ${beetle_common_dir}/scene_screen.cpp
               ${beetle_common_dir}/openal_out.cpp ${beetle_common_dir}/open_sound.cpp)
target_link_libraries(beetle PRIVATE beetle_game beetle_web_core)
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
