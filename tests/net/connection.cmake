skiff_add_test(net_socket_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/net/network_socket_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/net/socket_data_queue_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/net/test_game_server.cpp)
skiff_add_test(net_connection_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/net/game_connection_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/net/test_game_server.cpp)
