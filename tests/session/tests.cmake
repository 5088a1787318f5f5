skiff_add_test(game_session_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/session/game_session_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/session/session_records_test.cpp)
