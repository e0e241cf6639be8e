# The browser backend's build, included from its folder's CMakeLists.txt after the lists: the
# cut-down font for the tests (without Emscripten) or for the page, and the page's program.
include(${CMAKE_CURRENT_LIST_DIR}/ui_font.cmake)
set(beetle_web_dir ${CMAKE_CURRENT_LIST_DIR})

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

set(beetle_font_ttf ${CMAKE_BINARY_DIR}/ui-font/DejaVuSans-Bold-web.ttf)
set(beetle_font_cpp ${CMAKE_BINARY_DIR}/ui-font/ui_font_bytes.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/ui-font)
beetle_ui_font_subset(${beetle_font_ttf} beetle_font_found)
if(NOT beetle_font_found)
  message(FATAL_ERROR "pyftsubset is missing: install Debian's fonttools (scripts/install-deps --web)")
endif()
find_program(beetle_brotli brotli)
find_program(beetle_gzip gzip)
find_program(beetle_node node)
# The glue's options the game's page and its floor page (bench/floor) share: a page in a
# browser, no files, WebGL 1 with no extension turned on at the context's making (enabling
# them all takes tens of milliseconds before the first frame, and the game draws with none),
# no GL error tracking or legacy string formats, no deferred fullscreen requests, no errno
# for JavaScript's calls, and only the Module fields page.js hands in.
set(beetle_web_glue_options
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    -sALLOW_MEMORY_GROWTH=1
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=1
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0
    -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0
    -sGL_EMULATE_GLES_VERSION_STRING_FORMAT=0
    -sGL_TRACK_ERRORS=0
    -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
    -sSUPPORT_ERRNO=0
    -sTEXTDECODER=2
    "-sINCOMING_MODULE_JS_API=[canvas,arguments,instantiateWasm,print,printErr]"
    CACHE INTERNAL "")
# For beetle_web_program, which runs in the program's folder, and the floor page.
set(beetle_minify_js ${beetle_web_dir}/minify_js.mjs CACHE INTERNAL "")
set(beetle_stamp_worker ${beetle_web_dir}/stamp_service_worker.cmake CACHE INTERNAL "")
if(NOT beetle_brotli OR NOT beetle_gzip OR NOT beetle_node)
  message(FATAL_ERROR "brotli, gzip or node is missing: install Debian's (scripts/install-deps --web)")
endif()
add_custom_command(
  OUTPUT ${beetle_font_cpp}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${beetle_font_ttf} -DOUTPUT=${beetle_font_cpp}
          -DFUNCTION=UiFontFile -P ${beetle_web_dir}/embed_bytes.cmake
  DEPENDS ${beetle_font_ttf} ${beetle_web_dir}/embed_bytes.cmake
  VERBATIM)
target_sources(beetle_web_page PRIVATE ${beetle_font_cpp})

# Makes `target` (the program, made in src/app) the page: its link options and the shell
# beside it. Link-time optimisation comes from CMAKE_INTERPROCEDURAL_OPTIMIZATION (top
# CMakeLists.txt), on every library the page links.
function(beetle_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
  # Sized for the download: -Oz at the link, where link-time optimisation makes the code
  # (after the objects' -Oz; a ride's frame takes as long either way), a second round of
  # Binaryen's -Oz over the result, and Emscripten's small allocator. The glue keeps only what
  # the page uses (beetle_web_glue_options): Module's fields that page.js sets, and none of
  # WebGL's extensions, which the game draws without.
  target_link_options(${target} PRIVATE
    -Oz
    -sBINARYEN_EXTRA_PASSES=-Oz
    -sMALLOC=emmalloc
    ${beetle_web_glue_options}
    "-sEXPORTED_FUNCTIONS=_main,_beetle_query,_beetle_fetch_done,_malloc,_free"
    "-sEXPORTED_RUNTIME_METHODS=ccall")
  # The program's JavaScript minified as the link makes it; then, whenever the link or a shell
  # file changes, the shell beside it, the service worker stamped with the build's files, and
  # each file's precompressed copies (name.br, name.gz; not the icons, PNGs being compressed
  # already), which scripts/serve-web hands to browsers that take them.
  file(GLOB shell CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  set(page ${CMAKE_BINARY_DIR}/page)
  set(compress "")
  foreach(file beetle.js beetle.wasm ${shell})
    get_filename_component(name ${file} NAME)
    if(name MATCHES "\\.png$")
      continue()
    endif()
    list(APPEND compress COMMAND ${beetle_brotli} --force --keep --best ${page}/${name}
                         COMMAND ${beetle_gzip} --force --keep --best --no-name ${page}/${name})
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${beetle_node}
            ${beetle_minify_js} ${page}/beetle.js
    VERBATIM)
  set(stamp ${CMAKE_BINARY_DIR}/page-files.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${shell} ${page}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${page} -P ${beetle_stamp_worker}
    ${compress}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target} ${shell} ${beetle_stamp_worker}
    VERBATIM)
  add_custom_target(${target}_page_files ALL DEPENDS ${stamp})
endfunction()
