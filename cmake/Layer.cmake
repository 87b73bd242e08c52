# One layer = one folder = one library built from src/*.cpp, with its own
# test program built from tests/*.cpp. New files are picked up by the glob.
# A program folder's src/main.cpp is left out: it builds the program itself.
function(hwm_library name folder)
  file(GLOB _sources CONFIGURE_DEPENDS ${folder}/src/*.cpp)
  list(FILTER _sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${folder}/include)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

function(hwm_tests name folder)
  file(GLOB _tests CONFIGURE_DEPENDS ${folder}/tests/*.cpp)
  if(_tests)
    add_executable(${name} ${_tests})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
  endif()
endfunction()
