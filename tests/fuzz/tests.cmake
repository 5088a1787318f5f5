# Every fuzz target's corpus is replayed as a test in the sanitizer build.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
foreach(name ${SKIFF_FUZZ_TARGETS})
  skiff_add_fuzz_replay(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/corpus/${name})
endforeach()
