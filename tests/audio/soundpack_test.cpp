/*
 * Follows a sound request from its tag text to a voice in the mixer, with real files in a
 * temporary soundpack directory. The cache turns a name into an entry, loads the file on first
 * use, prefers a file in custom with the same base name, and adds a voice that reads the entry's
 * memory. What an entry remembers decides whether a later request plays, looks for the file again
 * or gives up. The log shows how often a file was really tried.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/brel_audio_mixer.h"
#include "audio/brel_soundpack.h"
#include "audio/ogg_fixture.h"
#include "support/test_env.h"

namespace {

using skiff_test::write_tone;

size_t count_of(const std::string &text, const std::string &part) {
  size_t n = 0;
  // Moves on by one character after each match, so overlapping matches count as well.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

// A cache over a fresh configuration directory, playing into the process-wide
// mixer switched on without a stream, so voices stay where a test can count them.
class Soundpack : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = skiff_test::make_temp_dir("config");
    // The parent directory has to exist before its two subdirectories can be made.
    mkdir((config_ + "/soundpack").c_str(), 0700);
    mkdir((config_ + "/soundpack/custom").c_str(), 0700);
    mkdir((config_ + "/soundpack/combat").c_str(), 0700);
    cache_ = std::make_unique<brel_sound_cache>(config_);
    audio_mixer().enabled = 1;
    log_ = skiff_test::capture_debug_log();
    set_debug_level(3);
  }
  void TearDown() override {
    // With the mixer off, the reap destroys every voice. This must come before the cache goes,
    // because voices read the samples of its entries and lower their playout counts when
    // destroyed.
    audio_mixer().enabled = 0;
    reap_voices();
    cache_.reset();
    brel_client_debug_logfile_close();
  }
  std::string sound_path(const std::string &relative) { return config_ + "/soundpack/" + relative + ".ogg"; }
  std::string log_text() {
    brel_client_debug_logfile_close();
    std::string text = skiff_test::read_file(log_);
    log_ = skiff_test::capture_debug_log();
    return text;
  }
  // Mixes until every voice has finished.
  void play_to_the_end() {
    int16_t buffer[2 * 1024];
    // The limit of 2000 rounds, about two million frames, ends the loop even if a voice never
    // finishes.
    for (int i = 0; i < 2000 && audio_mixer().active_voices() > 0; i++) audio_mixer().mix(buffer, 1024);
  }

  skiff_test::debug_level_guard level_;
  std::string config_, log_;
  std::unique_ptr<brel_sound_cache> cache_;
};

TEST_F(Soundpack, PayloadNamesTheSoundByItsFirstWord) {
  write_tone(sound_path("ding"), 44100, 1, 441);
  cache_->parse_audio_tag("ding followed by\tother words");
  EXPECT_EQ(audio_mixer().active_voices(), 1);
  brel_sound_entry *entry = cache_->get_sound_data("ding");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->state, SOUND_LOADED);
  // 441 mono frames of 2 bytes each. The lookup above returns the entry that the tag loaded and
  // adds no playout of its own.
  EXPECT_EQ(entry->size, 882);
  EXPECT_EQ(entry->channels, 1);
  EXPECT_EQ(entry->playouts(), 1);
}

TEST_F(Soundpack, AtMostThreePlayoutsOfOneSoundUntilOneIsReaped) {
  write_tone(sound_path("combat/sword"), 44100, 2, 2000);
  // The fourth request finds three playouts and is dropped with a log line; it neither waits nor
  // replaces an older one.
  for (int i = 0; i < 4; i++) cache_->parse_audio_tag("combat/sword");
  EXPECT_EQ(audio_mixer().active_voices(), 3);
  EXPECT_EQ(count_of(log_text(), "too many simultaneous playouts of 'soundpack/combat/sword.ogg'"), 1u);
  play_to_the_end();
  // Finished voices still count until the next request reaps them.
  EXPECT_EQ(cache_->get_sound_data("combat/sword")->playouts(), 3);
  // The request reaps before it checks the limit, so the count goes from 3 to 0 and then to 1. In
  // the other order this sound would be refused.
  cache_->parse_audio_tag("combat/sword");
  EXPECT_EQ(audio_mixer().active_voices(), 1);
  EXPECT_EQ(cache_->get_sound_data("combat/sword")->playouts(), 1);
}

TEST_F(Soundpack, CustomFileOverridesByBaseName) {
  write_tone(sound_path("combat/sword"), 44100, 2, 500);
  write_tone(sound_path("combat/shield"), 44100, 2, 500);
  write_tone(sound_path("custom/sword"), 44100, 1, 300);
  // The channel count tells which file was decoded, as the custom one is mono and the others are
  // stereo. Only the part after the last slash is compared, so both spellings of sword find it,
  // and plain sword works without a soundpack file of that name.
  struct row {
    const char *name;
    int state, channels;
  } rows[] = {
      {"sword", SOUND_LOADED_CUSTOM, 1},
      {"combat/sword", SOUND_LOADED_CUSTOM, 1},
      {"combat/shield", SOUND_LOADED, 2},
  };
  for (const row &r : rows) {
    brel_sound_entry *entry = cache_->get_sound_data(r.name);
    ASSERT_NE(entry, nullptr) << r.name;
    EXPECT_EQ(entry->state, r.state) << r.name;
    EXPECT_EQ(entry->channels, r.channels) << r.name;
  }
  EXPECT_NE(log_text().find("brel_soundpack::get_sound_data() - got custom sound 'combat/sword'.\n"),
            std::string::npos);
}

TEST_F(Soundpack, UnusableFilesAreReportedOnceAndNeverRetried) {
  // Each row decodes or fails in a different way: wrong rate, wrong channel count, and 441001 x 4
  // = 1764004 bytes against a limit of 1764000.
  struct row {
    const char *name;
    int rate, channels;
    long frames;
    const char *message;
  } rows[] = {
      {"fast", 48000, 1, 480, "had unusable sample rate 48000"},
      // Three channels rather than six: the encoder library leaks when it sets up six.
      {"surround", 44100, 3, 100, "had unusable channel count 3"},
      {"long", 44100, 2, 441001, "exceeds available decode space"},
  };
  for (const row &r : rows) {
    write_tone(sound_path(r.name), r.rate, r.channels, r.frames);
    cache_->parse_audio_tag(r.name);
    // The second request must not decode again: the reason is logged once, while the line about no
    // available sound appears for each of the two requests.
    cache_->parse_audio_tag(r.name);
    // Even a usable file in its place is not looked at again during the run.
    write_tone(sound_path(r.name), 44100, 1, 100);
    EXPECT_EQ(cache_->get_sound_data(r.name), nullptr) << r.name;
    std::string log = log_text();
    EXPECT_EQ(count_of(log, r.message), 1u) << r.name << "\n" << log;
    EXPECT_EQ(count_of(log, "no sound available for '" + std::string(r.name) + "'"), 2u) << log;
  }
  EXPECT_EQ(audio_mixer().active_voices(), 0);
}

TEST_F(Soundpack, ExactlyTenSecondsOfStereoPlays) {
  write_tone(sound_path("ten"), 44100, 2, 441000);
  cache_->parse_audio_tag("ten");
  EXPECT_EQ(audio_mixer().active_voices(), 1);
  // 10 seconds x 44100 frames x 2 channels x 2 bytes is exactly the decode limit, which is still
  // allowed.
  EXPECT_EQ(cache_->get_sound_data("ten")->size, 1764000);
}

TEST_F(Soundpack, AMissingSoundIsFoundOnceItArrives) {
  // A missing file, unlike an unusable one, leaves the entry open for another try, so the same
  // name plays once the file exists.
  cache_->parse_audio_tag("later");
  EXPECT_EQ(audio_mixer().active_voices(), 0);
  std::string log = log_text();
  EXPECT_NE(log.find("file 'soundpack/later.ogg' not found.\n"), std::string::npos) << log;
  EXPECT_NE(log.find("unable to open custom soundpack file 'soundpack/later.ogg'.  Falling back"), std::string::npos);
  write_tone(sound_path("later"), 44100, 1, 441);
  cache_->parse_audio_tag("later");
  EXPECT_EQ(audio_mixer().active_voices(), 1);
  EXPECT_NE(log_text().find("loaded sound 'soundpack/later.ogg'.\n"), std::string::npos);
}

TEST_F(Soundpack, RefusedNamesNeitherPlayNorTakeAnEntry) {
  // Gives ../x a real file to find, so that a null result means the name was refused and not
  // merely that nothing was there.
  write_tone(config_ + "/x.ogg", 44100, 1, 441);
  write_tone(sound_path("ok"), 44100, 1, 441);
  std::string too_long(986, 'a');
  // A custom file with base name x exists too, so a name ending in x that got past the check would
  // be served from here.
  write_tone(sound_path("custom/x"), 44100, 1, 441);
  const char *names[] = {"../x", "combat\\x", "/x", "c:x", "a/../../x", "combat/..", too_long.c_str()};
  for (const char *name : names) {
    cache_->parse_audio_tag(name);
    EXPECT_EQ(cache_->get_sound_data(name), nullptr) << name;
  }
  // Names are refused before an entry is made, so bad requests use no cache space.
  EXPECT_EQ(cache_->entry_count(), 0);
  EXPECT_EQ(audio_mixer().active_voices(), 0);
  // The longest name whose key still fits is looked up like any other.
  std::string longest(985, 'a');
  EXPECT_EQ(cache_->get_sound_data(longest), nullptr);
  EXPECT_EQ(cache_->entry_count(), 1);
}

TEST_F(Soundpack, MadeUpNamesDoNotGrowTheCacheWithoutBound) {
  write_tone(sound_path("real"), 44100, 1, 441);
  cache_->parse_audio_tag("real");
  // Each name is new and has no file, so without a limit the cache would end up with 5000 useless
  // entries.
  for (int i = 0; i < 5000; i++) cache_->parse_audio_tag(("nothing" + std::to_string(i)).c_str());
  // The extra one is the loaded sound, which does not count towards the limit for unloaded
  // entries.
  EXPECT_LE(cache_->entry_count(), brel_sound_cache::max_unloaded_entries + 1);
  // Loaded sounds stay.
  EXPECT_EQ(cache_->get_sound_data("real")->state, SOUND_LOADED);
}

TEST_F(Soundpack, ABrokenCustomFileIsDecodedAgainOnlyOnceItChanges) {
  skiff_test::write_file(sound_path("custom/bell"), "broken");
  std::string custom_path = sound_path("custom/bell");
  std::string bad_format = "bad file format for '" + custom_path + "'";
  // The first lookup decodes the broken file and remembers that it failed; the next two find it
  // unchanged and skip it, so the message appears once.
  for (int i = 0; i < 3; i++) EXPECT_EQ(cache_->get_sound_data("bell"), nullptr);
  EXPECT_EQ(count_of(log_text(), bad_format), 1u);
  // The soundpack file serves meanwhile.
  write_tone(sound_path("bell"), 44100, 1, 441);
  EXPECT_EQ(cache_->get_sound_data("bell")->state, SOUND_LOADED);
  // A repaired custom file is picked up by entries still waiting for a file.
  skiff_test::write_file(sound_path("custom/gong"), "broken");
  EXPECT_EQ(cache_->get_sound_data("gong"), nullptr);
  write_tone(sound_path("custom/gong"), 44100, 2, 441);
  // Sets the modification time explicitly, because both writes can fall within the same second and
  // the change might then go unnoticed.
  struct utimbuf later = {2000000000, 2000000000};
  utime(sound_path("custom/gong").c_str(), &later);
  // This entry never got a sound from either place, so the lookup checks the custom file again and
  // now loads it.
  brel_sound_entry *gong = cache_->get_sound_data("gong");
  ASSERT_NE(gong, nullptr);
  EXPECT_EQ(gong->state, SOUND_LOADED_CUSTOM);
}

}  // namespace
