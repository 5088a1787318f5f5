# Installing: cmake --install into a temporary prefix, the Debian package built by
# scripts/package from this tree, and the running window's desktop identity.
if(NOT SKIFF_GUI)
  return()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(install_env "SKIFF_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR};SKIFF_TEST_BINARY_DIR=${PROJECT_BINARY_DIR}")
foreach(t test_install.InstallTest test_package.PackageTest)
  add_test(NAME install.${t} COMMAND ${Python3_EXECUTABLE} -m unittest -v ${t}
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(install.${t} PROPERTIES LABELS install TIMEOUT 600 ENVIRONMENT "${install_env}")
endforeach()
add_test(NAME e2e.test_window_identity.WindowIdentityTest COMMAND ${Python3_EXECUTABLE} -m unittest -v
  test_window_identity.WindowIdentityTest WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(e2e.test_window_identity.WindowIdentityTest PROPERTIES LABELS e2e RUN_SERIAL TRUE
  TIMEOUT 120 ENVIRONMENT "${install_env}")
