# Libraries from Debian's packages: GoogleTest, Google Benchmark, stb_truetype, and for the
# server cpp-httplib, SQLite, hiredis, OpenSSL and nlohmann-json (which the tests read traces
# with too; the game reads and writes JSON with its own platform/core/json_*.h).
# For the browser toolchain, header-only libraries are staged into the build tree as symlinks,
# since the system include folder lies outside Emscripten's sysroot.

# Header-only, included as <stb/stb_truetype.h> from one engine source file.
if(NOT EXISTS /usr/include/stb/stb_truetype.h)
  message(FATAL_ERROR "stb_truetype is missing: install Debian's libstb-dev")
endif()

# The staged headers reach the engine through beetle_staged's include path.
add_library(beetle_staged INTERFACE)
if(EMSCRIPTEN)
  set(BEETLE_STAGED_INCLUDE ${CMAKE_BINARY_DIR}/staged/include)
  file(MAKE_DIRECTORY ${BEETLE_STAGED_INCLUDE})
  file(CREATE_LINK /usr/include/stb ${BEETLE_STAGED_INCLUDE}/stb SYMBOLIC)
  target_include_directories(beetle_staged SYSTEM INTERFACE ${BEETLE_STAGED_INCLUDE})
else()
  find_package(nlohmann_json 3.10 REQUIRED)
  add_library(beetle_json INTERFACE)
  target_link_libraries(beetle_json INTERFACE nlohmann_json::nlohmann_json)
  # Never throw from the JSON library: the server's code runs without exceptions.
  target_compile_definitions(beetle_json INTERFACE JSON_NOEXCEPTION=1)
endif()

if(NOT EMSCRIPTEN)
  if(BEETLE_TESTS)
    find_package(GTest REQUIRED)
  endif()
  if(BEETLE_BENCH)
    find_package(benchmark REQUIRED)
  endif()
  # The game-services server's: Debian's cpp-httplib (a compiled library with its header),
  # SQLite, hiredis for the Redis store, and OpenSSL's libcrypto for SHA-256 and HMAC (the HTTP
  # library links it anyway).
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(BEETLE_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  pkg_check_modules(BEETLE_HIREDIS REQUIRED IMPORTED_TARGET hiredis)
  find_package(SQLite3 REQUIRED)
  find_package(OpenSSL REQUIRED)
endif()

# The source tree's assets, the last place the engine looks for a font when none sits next to
# the executable, so builds and tests run from the build tree without copying anything.
add_compile_definitions(BEETLE_SOURCE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
