// Where the soundpack web host is. Each value comes from its environment
// variable, else the default.
#pragma once

// SKIFF_SOUNDPACK_HOST, default "sounds.vellmoor.net".
const char *soundpack_host();
// SKIFF_SOUNDPACK_PORT, default 80.
int soundpack_port();
