#pragma once
// The translator's public enumerations and the codes of its compiled items.
#include <cstdint>

namespace rowlex {

enum class LineSources : int32_t { lsASCIIFile = 1, lsDelimitedString = 2 };

enum class enumPacking : int16_t { pAbsolute = 1, pSuppressLeadingZeros = 2, pSuppressTrailingZeros = 3 };

enum class enumDataType : int16_t {
  dtText = 10,
  dtInteger = 3,
  dtSingle = 6,
  dtDouble = 7,
  dtLong = 4,
  dtBoolean = 1
};

// Field type codes, the public ones and the translator's own.
namespace fieldtype {
inline constexpr int16_t kBoolean = 1;
inline constexpr int16_t kInteger = 3;
inline constexpr int16_t kLong = 4;
inline constexpr int16_t kSingle = 6;
inline constexpr int16_t kDouble = 7;
inline constexpr int16_t kText = 10;
inline constexpr int16_t kTranslate = 30;
inline constexpr int16_t kExternalSingle = 31;
inline constexpr int16_t kAppendCounter = 32;
}  // namespace fieldtype

// What a compiled item is; there is no code 4.
enum class ItemTypes : int32_t {
  itNone = 0,
  itField = 1,
  itVerb = 2,
  itMatch = 3,
  itColumn = 5,
  itBrace = 6,
  itParen = 7,
  itVariable = 8,
  itConcat = 9,
  itAssign = 10,
  itPlus = 11,
  itConstant = 12,
};

// Verb codes of the template language; 0 is no verb.
namespace verb {
inline constexpr int16_t kSave = 1;
inline constexpr int16_t kStartRepeat = 2;
inline constexpr int16_t kRepeat = 3;
inline constexpr int16_t kLoop = 5;
inline constexpr int16_t kAdd = 6;
inline constexpr int16_t kEnd = 7;
inline constexpr int16_t kClear = 8;
inline constexpr int16_t kOr = 9;
inline constexpr int16_t kTruncate = 10;
}  // namespace verb

}  // namespace rowlex
