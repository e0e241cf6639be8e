# The float-flags test: every compile command of the build turns floating-point contraction off
# and none asks for fast-math in any of its forms, so that the ride's math is the same bits in
# every build (docs/determinism.md).
# cmake -DCOMMANDS=<build>/compile_commands.json -P check_float_flags.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${COMMANDS} commands REGEX "\"command\": ")
list(LENGTH commands count)
if(count EQUAL 0)
  message(FATAL_ERROR "beetle: no compile commands in ${COMMANDS}")
endif()
set(problems "")
foreach(command ${commands})
  string(REGEX REPLACE ".* -c ([^ \"]+).*$" "\\1" file "${command}")
  if(NOT command MATCHES " -ffp-contract=off( |\")")
    string(APPEND problems "\n  ${file}: no -ffp-contract=off")
  endif()
  if(command MATCHES " -(ffast-math|Ofast|funsafe-math-optimizations|ffinite-math-only|fassociative-math|freciprocal-math|fno-signed-zeros|ffp-contract=(fast|on))( |\")")
    string(APPEND problems "\n  ${file}: -${CMAKE_MATCH_1}")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "beetle: floating-point flags that change a ride's bits:${problems}")
endif()
message(STATUS "beetle: ${count} compile commands, each with -ffp-contract=off and no fast-math")
