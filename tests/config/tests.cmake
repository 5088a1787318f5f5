include(${CMAKE_CURRENT_LIST_DIR}/xml.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/themes.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/sconfig.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/system_config.cmake OPTIONAL)
