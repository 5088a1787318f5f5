# Kills saves at random moments and saves onto a full disk; SKIFF_SAVE_KILL_ROUNDS
# sets the kills per file kind (50 by default).
skiff_add_test(save_interruption_test SOURCES ${PROJECT_SOURCE_DIR}/tests/config/save_interruption_test.cpp)
