# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/app/startup.cpp
  src/app/debug_log.cpp
)
list(APPEND SKIFF_GUI_SOURCES
  src/app/brel_app.cpp
)
