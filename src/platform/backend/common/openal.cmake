# The OpenAL sound output, for the desktop game and its audio tests. Included from
# src/CMakeLists.txt after beetle_platform; the page builds the same files against
# Emscripten's OpenAL (web.cmake).
find_package(OpenAL REQUIRED)
add_library(beetle_openal STATIC ${CMAKE_CURRENT_LIST_DIR}/openal_out.cpp
            ${CMAKE_CURRENT_LIST_DIR}/open_sound.cpp)
target_link_libraries(beetle_openal PUBLIC beetle_platform PRIVATE OpenAL::OpenAL)
