skiff_add_test(system_config_test GUI SOURCES ${PROJECT_SOURCE_DIR}/tests/config/system_config_test.cpp)
