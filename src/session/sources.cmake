# The game session: display-free, so everything here builds into the core.
list(APPEND SKIFF_CORE_SOURCES
  src/session/brel_game_session.cpp
  src/session/session_records.cpp
  src/session/login_record.cpp
  src/session/event_record.cpp
  src/session/dirs_record.cpp
  src/session/diversion_records.cpp
  src/session/channel_records.cpp
  src/session/uuid_record.cpp
)
