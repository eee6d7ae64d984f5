# SPDX-License-Identifier: GPL-3.0-or-later
# Run after the program's link: the functions of the first screen that tools/first_screen.order
# names and the program holds lie side by side, in a span little longer than their sizes
# together. A link that ignored the order would leave them spread over the whole code.
# cmake -DPROGRAM=<file> -DORDER=<tools/first_screen.order> -DNM=<nm> -P <this file>
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${ORDER} sections REGEX "^\\.text\\.")
set(named "")
foreach(section IN LISTS sections)
  string(SUBSTRING "${section}" 6 -1 name)
  list(APPEND named "${name}")
endforeach()
list(LENGTH named wanted)
execute_process(COMMAND ${NM} --defined-only -S ${PROGRAM} OUTPUT_VARIABLE symbols
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(found 0)
set(total 0)
set(low "")
set(high 0)
set(seen "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([0-9a-f]+) ([0-9a-f]+) [tTwW] (.+)$")
    continue()
  endif()
  set(address ${CMAKE_MATCH_1})
  set(size ${CMAKE_MATCH_2})
  if(NOT CMAKE_MATCH_3 IN_LIST named)
    continue()
  endif()
  math(EXPR found "${found} + 1")
  if(address IN_LIST seen)  # a constructor or destructor and its twin at one address
    continue()
  endif()
  list(APPEND seen ${address})
  math(EXPR start "0x${address}")
  math(EXPR end "0x${address} + 0x${size}")
  math(EXPR total "${total} + 0x${size}")
  if(low STREQUAL "" OR start LESS low)
    set(low ${start})
  endif()
  if(end GREATER high)
    set(high ${end})
  endif()
endforeach()
# Half at least: a build of other options inlines other functions than the Release build the
# list was written from.
math(EXPR half "${wanted} / 2")
if(found LESS half)
  message(FATAL_ERROR "${PROGRAM}: only ${found} of the ${wanted} first-screen functions of "
    "${ORDER} are in the program: write it again with tools/first_screen_order.sh")
endif()
math(EXPR span "${high} - ${low}")
# Room for each function's alignment, 16 bytes at most.
math(EXPR room "${total} + 16 * ${found} + 4096")
if(span GREATER room)
  message(FATAL_ERROR "${PROGRAM}: the first screen's ${found} functions (${total} bytes) are "
    "spread over ${span} bytes: the program was not linked in the order of ${ORDER}")
endif()
