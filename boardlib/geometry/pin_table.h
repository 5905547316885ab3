#pragma once
// The board pin table: the pins of all parts of a board as records of one 0-based array held by
// the board's Parts; record 0 never holds a pin, so pin index 0 means "no pin". Records are never
// moved or reused, so an index stays valid for the life of the board.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/no_case_key_index.h"

namespace qsb {

// Net references from this value up stand for the net a pin is on now (the pin's OriginalNetID).
inline constexpr int32_t kPinNetReferenceBase = 8388608;

struct PinRecord {
  std::string PinName;
  int32_t PartID = 0;
  int32_t NetID = 0;  // 0 none; -1 tells the layer merge to leave the pin without a net
  int32_t PinID = 0;
  float X = 0.0f;
  float Y = 0.0f;
  float PadOffsetX = 0.0f;
  float PadOffsetY = 0.0f;
  int32_t Side = 0;  // qviSides: 1 top, 2 bottom, 3 both
  int32_t OriginalNetID = 0;
  int32_t ShapeCode = 0;
  int32_t PinColor = 0;
  int16_t IsPolarityPin = 0;  // -1 true, 0 false
  int32_t TopAccess = 0;      // the access while the pin is a top pin
  int32_t BottomAccess = 0;   // the access while it is not
  int32_t PadIndex = 0;
  int32_t PinConnect = 0;  // qviPinConnect
  std::string PinAlias;
  int32_t BoundaryScanType = 0;
  int32_t PadStackID = 0;
  std::string BoundaryScanCell;
};

using PinTable = std::vector<PinRecord>;  // 0-based; record 0 unused

// Pin keys (part name "." pin name) to pin table indexes, in groups named after the part's
// GenCAM group ("" when none). A key found with its exact spelling gives that key's index, else
// the first key equal to it without regard to case; adding an existing key again replaces its
// index.
class PinKeyIndex {
 public:
  void Add(std::string_view group, std::string_view key, int32_t index);
  // The index stored for the key in the groups of that name (every group for an empty name);
  // 0 when none has it.
  int32_t Find(std::string_view group, std::string_view key) const;
  void Clear() { groups_.clear(); }
  bool Empty() const { return groups_.empty(); }

 private:
  // Exact spellings, looked up from a std::string_view without a copy.
  struct ExactHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  struct Group {
    std::string Name;
    // By the key without regard to case; an entry's key is the spelling added first.
    platform::NoCaseKeyIndex Folded;
    std::unordered_map<std::string, int32_t, ExactHash, std::equal_to<>> Variants;  // other spellings
  };
  std::vector<Group> groups_;
};

}  // namespace qsb
