find_package(GTest REQUIRED)
include(GoogleTest)

# skiff_add_test(name SOURCES ... [GUI]) - a GoogleTest executable whose cases are
# registered one by one with CTest. GUI tests link the toolkit library and run
# with the DISPLAY that scripts/test provides (an Xvfb server).
function(skiff_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES" ${ARGN})
  # Without the toolkit only the core and its unit tests are built.
  if(T_GUI AND NOT SKIFF_GUI)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE skiff_gui GTest::gtest)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/gui_test_main.cpp)
    set(labels gui)
    # Toolkit tests share one X server, its keyboard focus and its screen.
    set(serial TRUE)
  else()
    target_link_libraries(${name} PRIVATE skiff_core GTest::gtest_main)
    set(labels unit)
    set(serial FALSE)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/test_env.cpp)
  # Built in, since a list of environment settings does not survive test discovery.
  target_compile_definitions(${name} PRIVATE SKIFF_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SKIFF_TEST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} PROPERTIES LABELS "${labels}" RUN_SERIAL ${serial} DISCOVERY_TIMEOUT 60)
endfunction()

# skiff_add_fuzz_replay(name source corpus_dir) - builds a fuzz target with a plain
# main that feeds every corpus file to it, and runs that over the corpus as a test.
function(skiff_add_fuzz_replay name source corpus)
  add_executable(${name}_replay ${source} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE skiff_core)
  target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME fuzz_replay.${name} COMMAND ${name}_replay ${corpus})
  set_tests_properties(fuzz_replay.${name} PROPERTIES LABELS fuzz)
endfunction()
