# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/net/tagged_dispatch.cpp
  src/net/brel_stream_parser.cpp
)
list(APPEND SKIFF_GUI_SOURCES
)
list(APPEND SKIFF_CORE_SOURCES
  src/net/brel_network_socket.cpp
  src/net/brel_tcp_socket.cpp
  src/net/brel_ssl_context.cpp
  src/net/brel_socket_data_queue.cpp
  src/net/brel_outgoing_buffer.cpp
  src/net/brel_game_connection.cpp
  src/net/host_lookup.cpp
  src/net/server_settings.cpp
  src/net/connect_failure.cpp
)
