# One layer = one folder = one library built from src/*.cpp, with its own
# test program built from tests/*.cpp. New files are picked up by the glob.
# A program folder's src/main.cpp is left out: it builds the program itself.
#
# What differs per platform sits in files of its own: on Windows the files
# a folder lists in HWM_POSIX_SOURCES (under src/) and HWM_POSIX_TESTS
# (under tests/) are left out, and src/win32/*.cpp and tests/win32/*.cpp
# are added.
function(_hwm_platform_files out folder subfolder posix_only)
  file(GLOB _files CONFIGURE_DEPENDS ${folder}/${subfolder}/*.cpp)
  if(WIN32)
    foreach(_posix ${posix_only})
      list(REMOVE_ITEM _files ${folder}/${subfolder}/${_posix})
    endforeach()
    file(GLOB _win32 CONFIGURE_DEPENDS ${folder}/${subfolder}/win32/*.cpp)
    list(APPEND _files ${_win32})
  endif()
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

function(hwm_library name folder)
  _hwm_platform_files(_sources ${folder} src "${HWM_POSIX_SOURCES}")
  list(FILTER _sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${folder}/include)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

function(hwm_tests name folder)
  _hwm_platform_files(_tests ${folder} tests "${HWM_POSIX_TESTS}")
  if(_tests)
    add_executable(${name} ${_tests})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
  endif()
endfunction()
