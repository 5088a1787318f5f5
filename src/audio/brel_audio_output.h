// The output stream: stereo 16-bit samples at 44100 Hz on the system's default
// output device, pulled from the process-wide mixer by PortAudio's callback thread.
#pragma once

// Opens and starts the stream; 1 on success, 0 (logged) on failure.
int start_audio();
// Turns output off: stops and closes the stream and discards every voice.
void stop_audio();
// Stops and closes the stream without touching the on/off flags (shut-down).
void release_audio();
// 1 while a stream is open.
int audio_stream_open();
