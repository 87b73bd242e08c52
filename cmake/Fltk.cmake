# FLTK 1.3 from the Debian package, found through fltk-config so that the
# link line matches the installed library exactly.
find_program(FLTK_CONFIG fltk-config REQUIRED)
execute_process(COMMAND ${FLTK_CONFIG} --use-images --cxxflags
                OUTPUT_VARIABLE _fltk_cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${FLTK_CONFIG} --use-images --ldflags
                OUTPUT_VARIABLE _fltk_ldflags OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(_fltk_cxxflags UNIX_COMMAND "${_fltk_cxxflags}")
separate_arguments(_fltk_ldflags UNIX_COMMAND "${_fltk_ldflags}")
add_library(fltk_images_pkg INTERFACE)
target_compile_options(fltk_images_pkg INTERFACE ${_fltk_cxxflags})
target_link_libraries(fltk_images_pkg INTERFACE ${_fltk_ldflags})
