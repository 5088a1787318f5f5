# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/app/startup.cpp
)
list(APPEND SKIFF_GUI_SOURCES
  src/app/brel_app.cpp
)
list(APPEND SKIFF_CORE_SOURCES
  src/app/panel_layout.cpp
  src/app/status_report.cpp
  src/app/menu_table.cpp
  src/app/client_messages.cpp
  src/app/session_dialogs.cpp
  src/app/mw_background.cpp
  src/app/brel_icon.cpp
)
list(APPEND SKIFF_GUI_SOURCES
  src/app/brel_frame.cpp
  src/app/brel_menu_bar.cpp
  src/app/brel_mw.cpp
  src/app/brel_mw_layout.cpp
  src/app/brel_mw_panels.cpp
  src/app/brel_mw_buttons.cpp
  src/app/brel_mw_services.cpp
  src/app/brel_mw_link.cpp
  src/app/brel_mw_config.cpp
  src/app/brel_session_dialog.cpp
  src/app/brel_mw_leave.cpp
  src/app/brel_mw_background.cpp
  src/app/brel_mw_automap.cpp
  src/app/brel_mw_channels.cpp
  src/app/brel_automap_frame.cpp
  src/app/brel_mw_commands.cpp
)
list(APPEND SKIFF_CORE_SOURCES src/app/client_commands.cpp)
list(APPEND SKIFF_CORE_SOURCES src/app/mw_settings_source.cpp)
list(APPEND SKIFF_CORE_SOURCES src/app/command_line_options.cpp)
list(APPEND SKIFF_CORE_SOURCES src/app/audio_startup.cpp)
list(APPEND SKIFF_CORE_SOURCES src/app/menu_commands.cpp src/app/menu_help_texts.cpp src/app/config_commands.cpp)
