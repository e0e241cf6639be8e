# The include check's own test: a probe file in a game folder that includes a backend header
# must be refused, and the same probe with an include the folder uses must pass. The folder's
# real uses come from the build tree, so the test follows the folder's CMakeLists.txt.
# cmake -DARGS=<a folder's includes file> -DCHECK=<check_includes.cmake> -DWORK=<folder> -P ...
cmake_minimum_required(VERSION 3.25)
include(${ARGS})
file(MAKE_DIRECTORY ${WORK})
set(probe ${WORK}/probe.cpp)
set(probe_args ${WORK}/probe_includes.cmake)
function(run_probe include out)
  file(WRITE ${probe} "#include \"${include}\"\n")
  file(WRITE ${probe_args} "set(FOLDER \"${FOLDER}\")\nset(USES \"${USES}\")\nset(APIS \"${APIS}\")\n"
                           "set(FILES \"${probe}\")\nset(LISTS \"${LISTS}\")\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DARGS=${probe_args} -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  set(${out} ${result} PARENT_SCOPE)
  set(${out}_error "${error}" PARENT_SCOPE)
endfunction()

list(GET USES 0 used)
run_probe("${used}/any.h" allowed)
if(NOT allowed EQUAL 0)
  message(FATAL_ERROR "the check refused an include of ${used}, which ${FOLDER} uses:\n${allowed_error}")
endif()
foreach(backend platform/backend/desktop/glfw_window.h platform/render/gles2/gles2_device.h
                platform/backend/headless/headless_runner.h)
  run_probe(${backend} refused)
  if(refused EQUAL 0)
    message(FATAL_ERROR "the check let ${FOLDER} include ${backend}")
  endif()
  if(NOT refused_error MATCHES "includes \"${backend}\"")
    message(FATAL_ERROR "the check's refusal does not name the include:\n${refused_error}")
  endif()
endforeach()
# The probe's arguments stay as the last run wrote them; only the file changes.
file(WRITE ${probe} "#include <GLFW/glfw3.h>\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DARGS=${probe_args} -P ${CHECK} RESULT_VARIABLE api)
if(api EQUAL 0)
  message(FATAL_ERROR "the check let ${FOLDER} include GLFW")
endif()
