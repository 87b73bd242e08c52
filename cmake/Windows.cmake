# What the Windows build needs that Debian does not package for MinGW.

# GoogleTest built from the source Debian's googletest package ships.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(_gtest gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${_gtest})
    add_library(GTest::${_gtest} ALIAS ${_gtest})
  endif()
  # Its own warnings are not ours to fix.
  target_compile_options(${_gtest} PRIVATE -w)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/ProgramResources.cmake)

# A program is a GUI program: no console window opens with it. (Test
# programs stay console programs, so their output reaches ctest.)
function(hwm_windows_program target)
  target_link_options(${target} PRIVATE -mwindows)
endfunction()
