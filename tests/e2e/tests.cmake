# End-to-end tests: the real skiff binary under Xvfb against the scripted TLS server.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(SKIFF_E2E_TESTS
  test_boot.BootTest.test_missing_configuration_home_fails_boot
  test_session.SessionTest.test_connects_on_first_tick_and_identifies
  test_session.SessionTest.test_login_titles_window_and_reports_status_once
  test_session.SessionTest.test_password_is_not_echoed_or_remembered
  test_session.SessionTest.test_typed_command_is_echoed_in_yellow
  test_session.SessionTest.test_lost_connection_and_reconnect
  test_session.SessionTest.test_server_assigned_id_is_saved_and_sent_after_reconnect
  test_session.SessionTest.test_server_colours_reach_the_screen
  test_session.SessionTest.test_login_switches_to_the_characters_colour_scheme
  test_session.SessionTest.test_scroll_lock_turns_border_red_until_a_key
  test_session.SessionTest.test_keypad_walks_and_arrows_do_not
  test_session.SessionTest.test_quit_command_ends_process
  test_audio.AudioTest.test_sound_record_is_heard_and_refused_names_are_not
  test_audio.AudioTest.test_quick_requests_give_three_playouts_and_a_bad_rate_is_refused_once
  test_soundpack.SoundpackTest.test_good_file_arrives_and_bad_entries_are_refused
  test_soundpack.SoundpackTest.test_nine_character_hash_aborts_the_pass
  test_soundpack.SoundpackTest.test_manifest_that_cannot_be_saved_leaves_the_client_running
  test_leave.LeaveTest.test_close_while_logged_in_asks_and_cancel_keeps_the_session
  test_automap.AutomapTest.test_demo_map_shows_and_compass_walks
)
foreach(t ${SKIFF_E2E_TESTS})
  add_test(NAME e2e.${t} COMMAND ${Python3_EXECUTABLE} -m unittest -v ${t}
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(e2e.${t} PROPERTIES LABELS e2e RUN_SERIAL TRUE TIMEOUT 120
    ENVIRONMENT "SKIFF_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR};SKIFF_TEST_BINARY_DIR=${PROJECT_BINARY_DIR}")
endforeach()
