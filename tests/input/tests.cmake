skiff_add_test(client_commands_test SOURCES ${PROJECT_SOURCE_DIR}/tests/app/client_commands_test.cpp)
