skiff_add_test(audio_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/audio/mixer_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/audio/voices_test.cpp)
# The real output stream, played into a capture file through ALSA.
skiff_add_test(audio_output_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/audio/output_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/audio/audio_startup_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/audio/alsa_capture.cpp)
skiff_add_test(soundpack_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/audio/ogg_decode_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/audio/soundpack_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/audio/ogg_fixture.cpp)
target_link_libraries(soundpack_test PRIVATE skiff_ogg_writer)
