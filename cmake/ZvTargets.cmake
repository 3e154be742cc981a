# Every folder is one target whose sources are the folder's own files, so adding a
# class means adding its .h/.cpp pair and nothing else.

function(zv_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# zv_library(<name> <dir> DEPS <targets...>): a shared library of the platform or suite.
function(zv_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  zv_sources(srcs ${dir})
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zv_test(<name> <dir> DEPS <targets...>): one GoogleTest executable for a folder.
function(zv_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  zv_sources(srcs ${dir})
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE zv_testmain ${ARG_DEPS} GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZV_PLUGIN_DIR=${CMAKE_LIBRARY_OUTPUT_DIRECTORY}"
    TIMEOUT 900)
endfunction()
