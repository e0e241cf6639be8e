# Libraries from Debian's packages: GoogleTest, Google Benchmark and nlohmann-json.
# For the browser toolchain, header-only libraries are staged into the build tree as symlinks,
# since the system include folder lies outside Emscripten's sysroot.

if(EMSCRIPTEN)
  set(BEETLE_STAGED_INCLUDE ${CMAKE_BINARY_DIR}/staged/include)
  file(MAKE_DIRECTORY ${BEETLE_STAGED_INCLUDE})
  if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann-json is missing: install Debian's nlohmann-json3-dev")
  endif()
  file(CREATE_LINK /usr/include/nlohmann ${BEETLE_STAGED_INCLUDE}/nlohmann SYMBOLIC)
  add_library(beetle_json INTERFACE)
  target_include_directories(beetle_json SYSTEM INTERFACE ${BEETLE_STAGED_INCLUDE})
else()
  find_package(nlohmann_json 3.10 REQUIRED)
  add_library(beetle_json INTERFACE)
  target_link_libraries(beetle_json INTERFACE nlohmann_json::nlohmann_json)
endif()
# Never throw from the JSON library: engine and game code run without exceptions.
target_compile_definitions(beetle_json INTERFACE JSON_NOEXCEPTION=1)

if(NOT EMSCRIPTEN)
  if(BEETLE_TESTS)
    find_package(GTest REQUIRED)
  endif()
  if(BEETLE_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endif()
