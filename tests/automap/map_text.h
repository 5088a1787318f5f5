// Builds map record payloads from rooms and links, so tests say what is on
// the map instead of spelling out the character rows.
#pragma once

#include <string>

class map_text {
 public:
  // Every cell open and empty; no movement.
  map_text() {
    for (auto &row : north_south_) row.assign(11, '@');
    for (auto &row : east_west_) row.assign(12, '@');
    for (auto &row : first_) row.assign(12, '@');
    for (auto &row : second_) row.assign(12, '@');
    for (auto &row : rooms_) row.assign(44, '@');
  }

  map_text &movement(char letter) {
    movement_ = letter;
    return *this;
  }
  // A room at grid cell (x, y), both odd.
  map_text &room(int x, int y, int terrain, int flags, int id) {
    std::string &row = rooms_[y / 2];
    const size_t at = (size_t)(x / 2) * 4;
    row[at] = code(terrain);
    row[at + 1] = code(flags);
    row[at + 2] = code(id);
    return *this;
  }
  // A north-south (x odd, y even) or east-west (x even, y odd) link.
  map_text &link(int x, int y, int value) {
    if (x % 2 == 1)
      north_south_[y / 2][x / 2] = code(value);
    else
      east_west_[y / 2][x / 2] = code(value);
    return *this;
  }
  // The two diagonal values of corner (x, y), both even.
  map_text &corner(int x, int y, int first, int second) {
    first_[y / 2][x / 2] = code(first);
    second_[y / 2][x / 2] = code(second);
    return *this;
  }
  map_text &zoom(char letter) {
    zoom_ = std::string(1, letter);
    return *this;
  }

  std::string str() const {
    std::string out(1, movement_);
    for (const auto &row : north_south_) out += row + "\n";
    for (const auto &row : east_west_) out += row + "\n";
    for (const auto &row : first_) out += row + "\n";
    for (const auto &row : second_) out += row + "\n";
    for (const auto &row : rooms_) out += row + "\n";
    return out + zoom_;
  }

 private:
  static char code(int value) { return (char)(64 + value); }

  char movement_ = '@';
  std::string north_south_[12];
  std::string east_west_[11];
  std::string first_[12];
  std::string second_[12];
  std::string rooms_[11];
  std::string zoom_;
};
