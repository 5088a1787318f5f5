skiff_add_test(xml_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/config/xml_writer_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/config/xml_reader_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/config/xml_fget_line_test.cpp)
