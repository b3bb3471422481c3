# orva_library(<folder> [DEPS <lib>...])
# One static library orva_<folder> from every .cpp in the folder except *_test.cpp, and, when
# tests are on, one test executable orva_<folder>_tests from the *_test.cpp files.
function(orva_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  set(lib orva_${folder})
  if(sources)
    add_library(${lib} STATIC ${sources})
    target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${lib} PUBLIC ${ARG_DEPS})
    add_dependencies(orva_libraries ${lib})
  else()
    # A folder whose first code is still headers only.
    add_library(${lib} INTERFACE)
    target_include_directories(${lib} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${lib} INTERFACE ${ARG_DEPS})
  endif()
  if(ORVA_TESTS AND tests)
    add_executable(${lib}_tests ${tests})
    target_link_libraries(${lib}_tests PRIVATE ${lib} ${ARG_TEST_DEPS} GTest::gtest GTest::gtest_main)
    target_compile_options(${lib}_tests PRIVATE ${ORVA_TEST_COMPILE_OPTIONS})
    target_compile_definitions(${lib}_tests PRIVATE
      ORVA_TESTDATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
    gtest_discover_tests(${lib}_tests
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "ORVA_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
  endif()
endfunction()

# orva_program(<name> [DEPS <lib>...]): the main in apps/<name>/main.cpp.
function(orva_program name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  add_dependencies(orva_programs ${name})
endfunction()

# orva_benchmark(<name> <lib>...): a Google Benchmark program from bench/<name>.cpp.
function(orva_benchmark name)
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
  add_dependencies(orva_benchmarks ${name})
endfunction()
