include(${CMAKE_CURRENT_LIST_DIR}/connection.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/parser.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/dispatch.cmake OPTIONAL)
