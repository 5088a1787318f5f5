// Records what the game connection shows and hands on, for tests and the fuzzer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/brel_connection_observer.h"

struct recording_connection_observer : brel_connection_observer {
  std::string text;       // all client text, colours dropped
  std::string coloured;   // client text with "{attributes,colour}" before each run
  std::string received;   // every chunk, concatenated
  std::vector<std::string> events;
  int chunks = 0;
  std::function<void(int)> on_chunk;  // called with each chunk's length

  void begin_client_message() override { events.push_back("begin"); }
  void client_text(const char *t, int attributes, int colour) override {
    text += t;
    coloured += "{" + std::to_string(attributes) + "," + std::to_string(colour) + "}" + t;
  }
  void redraw_main() override { events.push_back("redraw"); }
  void chunk_received(const char *data, int length) override {
    received.append(data, length);
    ++chunks;
    if (on_chunk) on_chunk(length);
  }
  void reset_parser() override { events.push_back("reset"); }
  void connecting() override { events.push_back("connecting"); }
  void connected() override { events.push_back("connected"); }
  void disconnected() override { events.push_back("disconnected"); }
  void show_disconnected_controls() override { events.push_back("controls"); }

  int count(const std::string &needle) const {
    int found = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++found;
    return found;
  }
};
