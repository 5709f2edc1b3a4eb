# murvane_library(NAME DEPS...): a library made of every .cpp below the folder.
# Sources under a "modules" folder are modules of their own, loaded at run time: they are
# left out.
function(murvane_library name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/modules/")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# murvane_test(NAME SOURCES... LIBS lib...): one Qt Test executable run by CTest
# under the offscreen platform, with its own configuration and data folders.
function(murvane_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MURVANE_PROGRAM_DIR=${MURVANE_BIN_DIR};MURVANE_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 300)
  add_dependencies(${name} programdata)
endfunction()
