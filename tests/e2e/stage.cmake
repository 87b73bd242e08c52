# cmake -DBUILD_DIR=... -DSTAGE_DIR=... -P stage.cmake
# Installs the build into an empty program folder.
if(NOT BUILD_DIR OR NOT STAGE_DIR)
  message(FATAL_ERROR "BUILD_DIR and STAGE_DIR must be given")
endif()
file(REMOVE_RECURSE "${STAGE_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE_DIR}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing into ${STAGE_DIR} failed: ${result}")
endif()
