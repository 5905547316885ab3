#pragma once
// The general number texts of the floats a writer has written lately, kept by the float's bits:
// board files repeat the same coordinates many times over (pins on one row, both ends of the
// tracks that meet), and a text found here costs a copy instead of a conversion. Each writer
// keeps a cache of its own (no shared state). The texts are AppendSingle's, always.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/conversions.h"

namespace platform {

// FormatSingle's text written into `buf` (room for 32 characters); returns its end.
char* WriteSingle(char* buf, float value);

class SingleTextCache {
 public:
  SingleTextCache() : entries_(kEntries) {}

  // Appends FormatSingle(value) to `out`.
  void Append(std::string& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Entry& e = entries_[(bits * 2654435761u) >> (32 - kBits)];
    if ((e.size == 0 || e.bits != bits) && !Fill(e, bits, value)) {
      AppendSingle(out, value);
      return;
    }
    out.append(e.text, e.size);
  }
  // Writes the same text at `out` (room for 64 characters) and returns its end.
  char* Write(char* out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Entry& e = entries_[(bits * 2654435761u) >> (32 - kBits)];
    if ((e.size == 0 || e.bits != bits) && !Fill(e, bits, value)) return WriteSingle(out, value);
    std::memcpy(out, e.text, e.size);
    return out + e.size;
  }

 private:
  static constexpr int kBits = 13;
  static constexpr size_t kEntries = size_t{1} << kBits;
  struct Entry {
    uint32_t bits = 0;
    uint8_t size = 0;  // 0: empty
    char text[19] = {};
  };
  // False (the entry left empty) for a text longer than an entry holds.
  static bool Fill(Entry& e, uint32_t bits, float value);

  std::vector<Entry> entries_;
};

}  // namespace platform
