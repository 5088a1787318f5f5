# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/support/brel_random.cpp
  src/support/string_helpers.cpp
  src/support/file_helpers.cpp
  src/support/bearing.cpp
  src/support/brel_browser.cpp
  src/support/brel_bulk_allocate.cpp
  src/support/brel_hash.cpp
  src/support/brel_thread.cpp
  src/support/void_pointer_hash_table.cpp
  src/support/safe_file_writer.cpp
  src/support/file_replacement.cpp
  src/support/debug_log.cpp
  src/support/config_directory.cpp
  src/support/animation.cpp
)
list(APPEND SKIFF_GUI_SOURCES
)
