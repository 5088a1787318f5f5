skiff_add_test(audio_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/audio/mixer_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/audio/voices_test.cpp)
