# Fuzz targets: tests/fuzz/<name>_fuzz.cpp with its corpus in tests/fuzz/corpus/<name>/.
# Append one name per line.
set(SKIFF_FUZZ_TARGETS
  tag_dispatch
  stream_parser
  xml_reader
  char_config
  ansi_text
  net_queue
  font_description
  client_command
  url_finder
  button_records
  http_response
  soundpack_list
  ogg_decode
  color_flash
  automap_map
  status_records
  config_record
  group_channel
  game_session
)
