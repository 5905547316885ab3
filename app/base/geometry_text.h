#pragma once
// Small shared helpers: point in box, quarter turns, angle differences, corners of a turned
// rectangle or diamond, sizes read from via and drill names, wildcard escaping, the new-line
// text, the range message, and short unique aliases of long names.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qx {

struct PointF {
  float X = 0;
  float Y = 0;
};

// True when the point lies in the box of the two corners, edges included (either corner may be
// the larger); false (an empty answer) otherwise.
bool gfPointInBox(float x, float y, float x1, float y1, float x2, float y2);
// 0 -> 90 -> 180 -> 270 forwards, 0 -> 270 -> 180 -> 90 backwards; anything else gives 0.
int32_t gfRotateAngle90(bool backwards, int32_t angle);
// b - a, plus 360 once when negative.
int32_t gfGetAngleDiff(int32_t a, int32_t b);
// b when it is not 0 and below a, else a.
float gfMinNonZero(float a, float b);
// Fills points 0 to 3 (the vector holds at least 4) with the corners, or for the diamond the
// edge midpoints, of a width by height box about the centre, turned by angle degrees
// (counter-clockwise with Y up).
void gsMakeRectCorners(std::vector<PointF>& points, float centerX, float centerY, float width, float height,
                       float angle);
void gsMakeDiamondCorners(std::vector<PointF>& points, float centerX, float centerY, float width,
                          float height, float angle);

// Carriage return and line feed.
std::string gfGetNewLine();
// "Enter a value between <min> and <max>!" with an OK button.
void gsShowRangeMessage(std::string_view minimum, std::string_view maximum, std::string_view title);
// Trims blanks, drops '"' and '\'', and brackets "*", "?" and "#" so that they match themselves.
std::string WildcardEscape(std::string_view text);
// The size in "Via (0.020)" or "Drill (0.035)"; 0 when none can be read.
float DrillSizeFromName(std::string_view name);

struct NameAlias {
  std::string Name;
  std::string Alias;
};

// A name alias table: entries from index 0, which starts as one empty entry; entries are only
// appended. It keeps the look-ups of gfGetNameAliasIndex so that each call costs little.
class NameAliasTable {
 public:
  NameAliasTable();
  const NameAlias& operator[](int32_t index) const { return entries_[static_cast<size_t>(index)]; }
  int32_t UBound() const { return static_cast<int32_t>(entries_.size()) - 1; }
  const std::vector<NameAlias>& Entries() const { return entries_; }
  int32_t IndexOfName(const std::string& name) const;
  // How many aliases contain the text, without regard to case.
  int32_t AliasesContaining(std::string_view text) const;
  bool AliasTaken(std::string_view alias) const;
  int32_t Append(NameAlias entry);
  // The last count given on a base (upper-cased), so that a search for a free count past 999
  // starts where the previous one ended.
  int64_t& LastCount(const std::string& base) { return lastCount_[base]; }

 private:
  std::vector<NameAlias> entries_;
  std::unordered_map<std::string, int32_t> byName_;
  void CountPieces(const std::string& upperAlias, size_t length) const;
  // By piece length (only lengths asked for): each distinct upper-cased piece of an alias,
  // counted once per alias.
  mutable std::unordered_map<size_t, std::unordered_map<std::string, int32_t>> pieces_;
  int32_t nonEmptyAliases_ = 0;
  std::unordered_set<std::string> aliases_;  // upper-cased
  std::unordered_map<std::string, int64_t> lastCount_;
};

// The index of the name's entry, appended when the name is new: its alias is the base (the
// prefix, else the name's first maxLength - 3 characters) and a count of three digits (from 100
// on in plain decimal). An alias is never longer than maxLength (the base is shortened for a
// longer count) nor one already in the table.
int32_t gfGetNameAliasIndex(const std::string& name, NameAliasTable& table, int32_t maxLength,
                            const std::string& prefix);

}  // namespace qx
