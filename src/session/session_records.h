// The records the session handles itself, one family per file, and the table
// that attaches them ahead of any panel.
#pragma once

#include "net/tagged_dispatch.h"

class brel_game_session;

void register_session_records(brel_game_session &session, brel_record_table &table);

// login: title, character config, colour scheme, fonts, login state, status report.
void handle_login_record(brel_game_session &session, const brel_record &record);
// event: colorflash, skpong, newcreate, logoff.
void handle_event_record(brel_game_session &session, const brel_record &record);
// dirs: checks the first word and keeps the exits mask.
void handle_dirs_record(brel_game_session &session, const brel_record &record);
// chdiv, chudiv.
void handle_channel_diversion(brel_game_session &session, const brel_record &record);
// divert, append, undivert, unappend.
void handle_popup_diversion(brel_game_session &session, const brel_record &record);
// uuid: the server assigns the installation id.
void handle_uuid_record(brel_game_session &session, const brel_record &record);
