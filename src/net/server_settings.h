// Where the game server is and which extra certificate it may be signed by.
// Each value comes from its environment variable, else the default; the
// configuration store takes these over once it holds them.
#pragma once

// SKIFF_SERVER_HOST, default "game.vellmoor.net".
const char *game_server_host();
// SKIFF_SERVER_PORT, default 3102; used when a connect asks for port 0.
int game_server_port();
// SKIFF_CA_FILE: a PEM file trusted in addition to the system's store, or null.
const char *game_server_ca_file();
// SKIFF_WEB_HOST, default "www.vellmoor.net": the game's web site.
const char *web_site_host();
// SKIFF_INFO_HOST, default "info.vellmoor.net": the game's information server.
const char *info_server_host();
