# cmake -DSTAGE_DIR=... -P stage.cmake, with HWM_WINDOWS_BUILD naming a
# Windows build folder in the environment. Lays out what the tests under
# Wine run: the installed Windows program folder, the stand-in programs and
# the updater built for the loopback server. Without a Windows build the
# folder is left empty and the tests skip.
if(NOT STAGE_DIR)
  message(FATAL_ERROR "STAGE_DIR must be given")
endif()
file(REMOVE_RECURSE "${STAGE_DIR}")
set(build "$ENV{HWM_WINDOWS_BUILD}")
if(build STREQUAL "")
  message(STATUS "HWM_WINDOWS_BUILD is not set: the tests under Wine will skip")
  return()
endif()
if(NOT EXISTS "${build}/cmake_install.cmake")
  message(FATAL_ERROR "HWM_WINDOWS_BUILD=${build} is not a build folder")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build}" --prefix "${STAGE_DIR}/program"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing ${build} into ${STAGE_DIR}/program failed: ${result}")
endif()
file(GLOB stand_ins "${build}/wine-e2e-stand-ins/*.exe")
file(COPY ${stand_ins} DESTINATION "${STAGE_DIR}/stand-ins")
set(loopback "${build}/updater/loopback/2020-Hollowmere-Internet-Update.exe")
if(EXISTS "${loopback}")
  file(COPY "${loopback}" DESTINATION "${STAGE_DIR}/updater-loopback")
endif()

# The prefixes' template is made here, once, so that no test's time-outs
# include the 20 s or more that wineboot takes.
if(PREFIXES_DIR AND WINE_RUN)
  set(first "${PREFIXES_DIR}/template-check")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "HWM_WINE_PREFIX=${first}" "${WINE_RUN}" cmd /c exit
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "WINEPREFIX=${first}" wineserver -k
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT EXISTS "${PREFIXES_DIR}/template/.ready")
    message(FATAL_ERROR "the Wine prefix template could not be made (${result})")
  endif()
endif()
