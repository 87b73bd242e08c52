# A program that shows a window: built where the platform's window backend
# is (FLTK on Linux, the platform's own controls on Windows), installed
# into the program folder. On Windows a self-contained GUI program.
function(hwm_window_program target output_name)
  add_executable(${target} src/main.cpp)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output_name})
  target_link_libraries(${target} PRIVATE hwm_toolkit_window ${ARGN})
  if(WIN32)
    hwm_windows_program(${target})
  else()
    # Libraries the program does not call are not loaded at its start.
    target_link_options(${target} PRIVATE -Wl,--as-needed)
  endif()
endfunction()
