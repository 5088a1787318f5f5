# The Ogg Vorbis encoder shared by the demo sound generator and the audio tests,
# and the demo soundpack made at build time.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
add_library(skiff_ogg_writer STATIC ${PROJECT_SOURCE_DIR}/tools/sounds/ogg_writer.cpp)
target_include_directories(skiff_ogg_writer PUBLIC ${PROJECT_SOURCE_DIR}/tools/sounds)
target_link_libraries(skiff_ogg_writer PUBLIC PkgConfig::VORBISENC)

add_executable(make_demo_sounds ${PROJECT_SOURCE_DIR}/tools/sounds/make_demo_sounds.cpp)
target_link_libraries(make_demo_sounds PRIVATE skiff_ogg_writer)
set(SKIFF_DEMO_SOUND_DIR ${PROJECT_BINARY_DIR}/demo_sounds)
set(SKIFF_DEMO_SOUNDS ${SKIFF_DEMO_SOUND_DIR}/door.ogg ${SKIFF_DEMO_SOUND_DIR}/hit.ogg ${SKIFF_DEMO_SOUND_DIR}/chime.ogg)
add_custom_command(OUTPUT ${SKIFF_DEMO_SOUNDS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SKIFF_DEMO_SOUND_DIR}
  COMMAND make_demo_sounds ${SKIFF_DEMO_SOUND_DIR}
  DEPENDS make_demo_sounds
  COMMENT "Synthesizing the demo sounds")
add_custom_target(demo_sounds ALL DEPENDS ${SKIFF_DEMO_SOUNDS})
