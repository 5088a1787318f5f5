/*
 * Runs the PortAudio stream that pulls samples from the process-wide mixer. start_audio sets the
 * mixer's flags, then opens and starts the stream; from there the callback fills each buffer until
 * stop_audio clears enabled, closes the stream and discards the voices. The stream pointer, the
 * flags and the count of Pa_Initialize calls have to stay in step, so each failure path undoes
 * just what had succeeded before it.
 */
#include "audio/brel_audio_output.h"

#include <portaudio.h>

#include <cstdint>

#include "audio/brel_audio_mixer.h"
#include "support/debug_log.h"

namespace {

constexpr int sample_rate = 44100;
// At 44100 Hz one buffer lasts about 23 ms, which is the time the callback has to mix it.
constexpr int frames_per_buffer = 1024;

PaStream *stream = nullptr;

void report(const char *function, const char *text, PaError code) {
  if (get_debug_level() <= 1) return;
  // paNoError marks failures that PortAudio gave no code for, such as a missing device, so no
  // error text is looked up.
  if (code != paNoError)
    debug_print("Error in %s(), '%s' - err code %d '%s'.\n", function, text, (int)code, Pa_GetErrorText(code));
  else
    debug_print("Error in %s() - %s.\n", function, text);
}

// Every successful Pa_Initialize is paired with exactly one Pa_Terminate, so
// failed starts do not pile up initialisations.
void fail_after_initialize(const char *text, PaError code) {
  report("start_audio_internal", text, code);
  Pa_Terminate();
}

int audio_callback(const void *, void *output, unsigned long frames, const PaStreamCallbackTimeInfo *,
                   PaStreamCallbackFlags, void *) {
  brel_audio_mixer &mixer = audio_mixer();
  mixer.mix((int16_t *)output, (int)frames);
  mixer.starting = 0;
  // Once output is turned off, paComplete lets PortAudio finish the stream after this buffer.
  return mixer.enabled.load() ? paContinue : paComplete;
}

int start_audio_internal() {
  PaError err = Pa_Initialize();
  if (err != paNoError) {
    report("start_audio_internal", "unable to initialize", err);
    // A failed Pa_Initialize must not be matched by Pa_Terminate, so this path skips
    // fail_after_initialize.
    return 0;
  }
  PaDeviceIndex device = Pa_GetDefaultOutputDevice();
  if (device == paNoDevice) {
    fail_after_initialize("no device available", paNoError);
    return 0;
  }
  const PaDeviceInfo *info = Pa_GetDeviceInfo(device);
  if (!info) {
    fail_after_initialize("bad device index", paNoError);
    return 0;
  }
  PaStreamParameters parameters = {};
  parameters.device = device;
  parameters.channelCount = 2;
  parameters.sampleFormat = paInt16;
  parameters.suggestedLatency = info->defaultLowOutputLatency;
  parameters.hostApiSpecificStreamInfo = nullptr;
  if (get_debug_level() > 1) {
    debug_print("Requested output latency = %.4f seconds.\n", parameters.suggestedLatency);
    debug_print("%d frames per buffer.\n", frames_per_buffer);
  }
  PaStream *opened = nullptr;
  // The null argument means no input channels. Clipping and dithering are turned off; the mixer
  // has already limited the samples to 16 bits.
  err = Pa_OpenStream(&opened, nullptr, &parameters, sample_rate, frames_per_buffer, paClipOff | paDitherOff,
                      audio_callback, nullptr);
  if (err != paNoError) {
    fail_after_initialize("unable to open stream", err);
    return 0;
  }
  err = Pa_StartStream(opened);
  if (err != paNoError) {
    Pa_CloseStream(opened);
    fail_after_initialize("unable to start stream", err);
    return 0;
  }
  // Stored only after a successful start, so the local handle is closed above on failure and
  // release_audio never sees it.
  stream = opened;
  return 1;
}

}  // namespace

int start_audio() {
  brel_audio_mixer &mixer = audio_mixer();
  if (mixer.starting.load()) {
    if (get_debug_level() > 1) debug_print("Error in start_audio(), startup already in progress.\n");
    return 0;
  }
  if (mixer.enabled.load()) {
    if (get_debug_level() > 1) debug_print("Error in start_audio(), audio already enabled.\n");
    return 0;
  }
  // A stream that could not be closed last time is retried before a new one opens.
  release_audio();
  // Still set means the old stream could not be closed, and opening another would lose its handle.
  if (stream) return 0;
  // enabled is still 0 here, so this also discards voices left in the active list.
  mixer.reap_voices();
  // Must come before the stream starts: a first callback that read 0 would return paComplete and
  // end playback.
  mixer.enabled = 1;
  // Set before the stream starts, so the first callback is the one that clears it.
  mixer.starting = 1;
  int result = start_audio_internal();
  if (!result) {
    mixer.starting = 0;
    mixer.enabled = 0;
    stream = nullptr;
  }
  return result;
}

void stop_audio() {
  brel_audio_mixer &mixer = audio_mixer();
  if (!mixer.enabled.load()) {
    if (get_debug_level() > 1) debug_print("Error in stop_audio(), audio not enabled.\n");
    return;
  }
  mixer.enabled = 0;
  // A stop before the first callback would otherwise leave every later start refused.
  mixer.starting = 0;
  release_audio();
  // With enabled cleared, this destroys active voices as well as finished ones.
  mixer.reap_voices();
}

void release_audio() {
  if (!stream) return;
  PaError err = Pa_StopStream(stream);
  if (err != paNoError) report("release_audio", "unable to stop stream", err);
  // Closing also aborts a stream that would not stop.
  err = Pa_CloseStream(stream);
  if (err != paNoError) {
    report("release_audio", "unable to close stream", err);
    // The pointer is kept and Pa_Terminate is not called, so a later call can try the close again.
    return;
  }
  stream = nullptr;
  Pa_Terminate();
}

int audio_stream_open() { return stream != nullptr; }
