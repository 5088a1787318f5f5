# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/audio/brel_audio_mixer.cpp
  src/audio/brel_audio_voices.cpp
  src/audio/brel_audio_output.cpp
  src/audio/brel_ogg_decode.cpp
  src/audio/brel_soundpack.cpp
)
list(APPEND SKIFF_GUI_SOURCES
)
