// A record table with a recorder on every kind: each delivered record becomes
// one line "name[:number payload][/length]".
#pragma once

#include <string>
#include <vector>

#include "net/tagged_dispatch.h"

struct recording_record_table {
  brel_record_table table;
  std::vector<std::string> calls;

  recording_record_table() {
    for (int k = 0; k < (int)brel_record_kind::count; k++)
      table.attach((brel_record_kind)k, [this](const brel_record &r) { calls.push_back(describe(r)); });
  }

  static std::string describe(const brel_record &r) {
    std::string line = record_kind_name(r.kind);
    if (r.number) line += ":" + std::to_string(r.number) + " " + r.payload;
    else if (r.payload[0]) line += std::string(":") + r.payload;
    if (r.kind == brel_record_kind::map || r.kind == brel_record_kind::walkfail) line += "/" + std::to_string(r.length);
    return line;
  }
};
