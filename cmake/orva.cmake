# orva_test_program(<target> [UNITY] [ENVIRONMENT_MODIFICATION <mod>...]): compile options and
# CTest registration of a GoogleTest executable, run in its folder's build directory with
# ORVA_TEST_TMP set. By default CTest runs the whole executable as one test: starting a
# sanitized test program costs more than most of its cases, so one process per case would spend
# most of CI's time in start-up. With ORVA_TEST_PER_CASE every case is a CTest test of its own.
# UNITY: with ORVA_UNITY_TESTS the sources compile as unity batches of ORVA_UNITY_BATCH files.
function(orva_test_program target)
  cmake_parse_arguments(ARG "UNITY" "" "ENVIRONMENT_MODIFICATION" ${ARGN})
  target_compile_options(${target} PRIVATE ${ORVA_TEST_COMPILE_OPTIONS})
  if(ARG_UNITY AND ORVA_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVA_UNITY_BATCH})
  endif()
  set(properties ENVIRONMENT "ORVA_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
  if(ARG_ENVIRONMENT_MODIFICATION)
    list(APPEND properties ENVIRONMENT_MODIFICATION "${ARG_ENVIRONMENT_MODIFICATION}")
  endif()
  if(ORVA_TEST_PER_CASE)
    gtest_discover_tests(${target}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ${properties})
  else()
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${target} PROPERTIES ${properties})
  endif()
endfunction()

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
    target_compile_definitions(${lib}_tests PRIVATE
      ORVA_TESTDATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
    orva_test_program(${lib}_tests UNITY)
  endif()
endfunction()

# The programs and the run script rorva, which starts the programs beside it, share one folder
# of the build tree: bin/. The script is copied there when the build is configured.
set(ORVA_BIN_DIR ${PROJECT_BINARY_DIR}/bin)
configure_file(${PROJECT_SOURCE_DIR}/scripts/rorva ${ORVA_BIN_DIR}/rorva COPYONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                   WORLD_READ WORLD_EXECUTE)

# orva_program(<name> [DEPS <lib>...]): the main in apps/<name>/main.cpp, built into bin/.
function(orva_program name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVA_BIN_DIR})
  add_dependencies(orva_programs ${name})
endfunction()

# orva_benchmark(<name> <lib>...): a Google Benchmark program from bench/<name>.cpp.
function(orva_benchmark name)
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
  add_dependencies(orva_benchmarks ${name})
endfunction()
