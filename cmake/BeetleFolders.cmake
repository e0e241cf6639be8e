# One library per source folder. Each folder's CMakeLists.txt lists its files and the folders
# it uses; a use is checked against the direction (app -> content -> game folders -> platform,
# no game folder reaches a backend) when the build is configured, and every include of the
# folder's files against its uses when it is built, so a wrong include fails the build.
# Folders that call each other both ways are declared as a cycle (beetle_cycle): their uses of
# each other are checked like any other, but only the uses that leave the cycle are links.
include_guard(GLOBAL)

set(BEETLE_CHECK_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)

# What a folder of each layer may use.
set(BEETLE_MAY_USE_engine engine)
set(BEETLE_MAY_USE_backend engine backend)
set(BEETLE_MAY_USE_game engine game)
set(BEETLE_MAY_USE_content engine game content)
set(BEETLE_MAY_USE_app engine backend game content app)
# The game-services server plays rides with the game's own scenes, as the program does.
set(BEETLE_MAY_USE_server engine game content server)

function(beetle_layer folder out)
  if(folder MATCHES "^platform/(backend(/|$)|render/gles2$)")
    set(layer backend)
  elseif(folder MATCHES "^platform/")
    set(layer engine)
  elseif(folder MATCHES "^(input|ride|popups|scenes|services)$")
    set(layer game)
  elseif(folder MATCHES "^content(/|$)")
    set(layer content)
  elseif(folder MATCHES "^app(/|$)")
    set(layer app)
  elseif(folder MATCHES "^server$")
    set(layer server)
  else()
    message(FATAL_ERROR "beetle: the folder ${folder} has no layer; name it in cmake/BeetleFolders.cmake")
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# The library of a folder: platform/render/draw -> beetle_platform_render_draw.
function(beetle_folder_target folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} beetle_${name} PARENT_SCOPE)
endfunction()

# Folders whose own calls go both ways; docs/architecture.md (Libraries) says why.
function(beetle_cycle name)
  foreach(folder ${ARGN})
    string(MAKE_C_IDENTIFIER "${folder}" id)
    set_property(GLOBAL PROPERTY BEETLE_CYCLE_${id} ${name})
  endforeach()
endfunction()

function(beetle_cycle_of folder out)
  string(MAKE_C_IDENTIFIER "${folder}" id)
  get_property(cycle GLOBAL PROPERTY BEETLE_CYCLE_${id})
  set(${out} "${cycle}" PARENT_SCOPE)
endfunction()

# Stops the configure when `folder` may not use `used`; `out` tells whether the use is a link
# (it leaves the folder's cycle, if any).
function(beetle_check_use folder used out)
  beetle_layer(${folder} from)
  beetle_layer(${used} to)
  if(NOT to IN_LIST BEETLE_MAY_USE_${from})
    message(FATAL_ERROR "beetle: ${folder} (${from}) may not use ${used} (${to}): the direction is "
                        "app -> content -> game folders -> platform, and no game folder reaches a backend")
  endif()
  beetle_cycle_of(${folder} own)
  beetle_cycle_of(${used} other)
  if(own AND own STREQUAL other)
    set(${out} OFF PARENT_SCOPE)
  else()
    set(${out} ON PARENT_SCOPE)
  endif()
endfunction()

# Runs the include check of `files` before `target` builds (when a target is given) and adds
# the files to the list that the source-list test compares with the tree.
function(beetle_check_includes target folder part uses apis)
  set(files "")
  foreach(f ${ARGN})
    list(APPEND files ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY BEETLE_LISTED_FILES ${files})
  string(MAKE_C_IDENTIFIER "${part}" id)
  set(args ${CMAKE_CURRENT_BINARY_DIR}/${id}_includes.cmake)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${id}_includes.stamp)
  # Written only when it changes, so a configure alone runs no check again.
  file(CONFIGURE OUTPUT ${args} CONTENT
       "set(FOLDER \"${folder}\")\nset(USES \"${uses}\")\nset(APIS \"${apis}\")\nset(FILES \"${files}\")\nset(LISTS \"${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt\")\n")
  if(NOT target)
    return()
  endif()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DARGS=${args} -DSTAMP=${stamp} -P ${BEETLE_CHECK_INCLUDES}
    DEPENDS ${files} ${args} ${BEETLE_CHECK_INCLUDES}
    COMMENT "Checking the includes of ${folder} (${part})"
    VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
endfunction()

# beetle_folder(<folder> [USES <folders>...] [APIS <system APIs>...] SOURCES <files>...)
# makes the folder's library (an OBJECT library: the aggregate libraries in src/CMakeLists.txt
# gather the objects) from the files of this CMakeLists.txt's folder. APIS names the outside
# headers the folder may include: GLES2, GLFW, AL, emscripten.
function(beetle_folder folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;APIS;SOURCES")
  beetle_folder_target(${folder} target)
  add_library(${target} OBJECT ${arg_SOURCES})
  target_link_libraries(${target} PUBLIC beetle_src)
  foreach(used ${arg_USES})
    beetle_check_use(${folder} ${used} link)
    if(link)
      # A folder built in some configurations only (the GLES2 device) is linked where it is.
      beetle_folder_target(${used} used_target)
      target_link_libraries(${target} PUBLIC $<TARGET_NAME_IF_EXISTS:${used_target}>)
    endif()
  endforeach()
  beetle_check_includes(${target} ${folder} ${folder} "${arg_USES}" "${arg_APIS}" ${arg_SOURCES})
endfunction()

# beetle_folder_part(<folder> <part> [TARGET <target>] [USES ...] [APIS ...] FILES <files>...)
# lists files of the folder that another target builds (the program, the OpenAL sound, the
# page): their includes are checked like the folder's, against the part's own uses. With a
# TARGET, the files are its sources and the check runs before it; without one, the check runs
# with the folder's library. The part's links are the target's own: a folder library linked
# into a static library or a program would bring its objects a second time.
function(beetle_folder_part folder part)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "TARGET" "USES;APIS;FILES")
  foreach(used ${arg_USES})
    beetle_check_use(${folder} ${used} link)
  endforeach()
  set(check_target "")
  if(arg_TARGET)
    set(check_target ${arg_TARGET})
    target_sources(${arg_TARGET} PRIVATE ${arg_FILES})
    get_target_property(type ${arg_TARGET} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${arg_TARGET} PRIVATE beetle_src)
    else()
      target_link_libraries(${arg_TARGET} PUBLIC beetle_src)
    endif()
  else()
    beetle_folder_target(${folder} folder_target)
    if(TARGET ${folder_target})
      set(check_target ${folder_target})
    endif()
  endif()
  beetle_check_includes("${check_target}" ${folder} "${folder} ${part}" "${arg_USES}" "${arg_APIS}"
                        ${arg_FILES})
endfunction()
