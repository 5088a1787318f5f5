# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/updater/brel_http_data_processor_oline.cpp
  src/updater/brel_http_downloader.cpp
  src/updater/manifest_line.cpp
  src/updater/tev_file_manifest.cpp
  src/updater/remote_list_reader.cpp
  src/updater/soundpack_update.cpp
  src/updater/soundpack_settings.cpp
  src/updater/brel_soundpack_updater.cpp
)
list(APPEND SKIFF_GUI_SOURCES
)
