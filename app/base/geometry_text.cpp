/*
 * Works on plain values for box tests, angles, corner points and name texts, and keeps the table
 * behind short aliases. The corner makers place four points around a centre and share TurnCorners
 * for the turn. gfGetNameAliasIndex looks a name up, estimates a free count from the table's piece
 * counts and the last count given, tries upwards until an alias is free, and appends it. Aliases
 * are compared upper-cased but stored as built.
 */
#include "app/base/geometry_text.h"

#include <cmath>
#include <unordered_set>

#include "app/base/program_state.h"
#include "boardlib/geometry/geometry.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

bool gfPointInBox(float x, float y, float x1, float y1, float x2, float y2) {
  // A point between two corners is no farther from either than they are from each other, so the
  // corners need no sorting.
  const float w = std::fabs(x1 - x2);
  const float h = std::fabs(y1 - y2);
  return std::fabs(x1 - x) <= w && std::fabs(x2 - x) <= w && std::fabs(y1 - y) <= h && std::fabs(y2 - y) <= h;
}

int32_t gfRotateAngle90(bool backwards, int32_t angle) {
  if (backwards) {
    switch (angle) {
      case 0: return 270;
      case 270: return 180;
      case 180: return 90;
      default: return 0;
    }
  }
  switch (angle) {
    case 0: return 90;
    case 90: return 180;
    case 180: return 270;
    default: return 0;
  }
}

int32_t gfGetAngleDiff(int32_t a, int32_t b) {
  // Subtracted in 64 bits so that extreme inputs cannot overflow. From 270 to 0 is -270, which
  // becomes 90; angles from 0 to 359 give a result in the same range.
  const int64_t d = static_cast<int64_t>(b) - a;
  return static_cast<int32_t>(d < 0 ? d + 360 : d);
}

float gfMinNonZero(float a, float b) { return (b != 0.0f && b < a) ? b : a; }

namespace {

void TurnCorners(std::vector<PointF>& points, float cx, float cy, float angle) {
  // Without a turn the points keep their exact values, free of rounding from sine and cosine.
  if (angle == 0.0f) return;
  const float radians = static_cast<float>(angle * 0.017453292519944444);
  for (size_t i = 0; i < 4; ++i) {
    float x = 0, y = 0;
    qsb::gsRotatePointAbout(points[i].X, points[i].Y, radians, x, y, cx, cy);
    points[i] = {x, y};
  }
}

}  // namespace

void gsMakeRectCorners(std::vector<PointF>& points, float centerX, float centerY, float width, float height,
                       float angle) {
  if (points.size() < 4) points.resize(4);
  const float w = width / 2, h = height / 2;
  // Clockwise with Y up, from the lower left: width 4 and height 2 about (0, 0) give (-2, -1),
  // (-2, 1), (2, 1), (2, -1).
  points[0] = {centerX - w, centerY - h};
  points[1] = {centerX - w, centerY + h};
  points[2] = {centerX + w, centerY + h};
  points[3] = {centerX + w, centerY - h};
  TurnCorners(points, centerX, centerY, angle);
}

void gsMakeDiamondCorners(std::vector<PointF>& points, float centerX, float centerY, float width,
                          float height, float angle) {
  if (points.size() < 4) points.resize(4);
  const float w = width / 2, h = height / 2;
  // The same box gives (-2, 0), (0, 1), (2, 0), (0, -1), starting at the left tip.
  points[0] = {centerX - w, centerY};
  points[1] = {centerX, centerY + h};
  points[2] = {centerX + w, centerY};
  points[3] = {centerX, centerY - h};
  TurnCorners(points, centerX, centerY, angle);
}

std::string gfGetNewLine() { return "\r\n"; }

void gsShowRangeMessage(std::string_view minimum, std::string_view maximum, std::string_view title) {
  std::string text = "Enter a value between ";
  text.append(minimum).append(" and ").append(maximum).append("!");
  platform::MsgBox(text, platform::MsgBoxStyle::OK, title);
}

namespace {

// The search goes on behind each match in the old text, so a replacement that contains the sought
// text, as "[*]" does, is not replaced again. The sought text must not be empty, or the search
// would never advance.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  size_t start = 0;
  for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size())
    out.append(text, start, at - start).append(to);
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

}  // namespace

std::string WildcardEscape(std::string_view text) {
  std::string out;
  // Blanks are trimmed before quotes are dropped, so blanks just inside quotes survive.
  for (char c : platform::TrimBlanks(text))
    if (c != '"' && c != '\'') out.push_back(c);
  ReplaceAll(out, "*", "[*]");
  ReplaceAll(out, "?", "[?]");
  ReplaceAll(out, "#", "[#]");
  return out;
}

float DrillSizeFromName(std::string_view name) {
  std::string_view rest;
  if (size_t at = platform::FindNoCase(name, "Via ("); at != std::string_view::npos) {
    rest = name.substr(at + 5);
  } else if (size_t at2 = platform::FindNoCase(name, "Drill"); at2 != std::string_view::npos) {
    // Skips "Drill" and the two characters after it, so "Drill (0.035)" leaves "0.035)". The
    // length test keeps substr from throwing on a name that ends sooner.
    rest = at2 + 7 <= name.size() ? name.substr(at2 + 7) : std::string_view();
  } else {
    return 0.0f;
  }
  const size_t close = rest.find(')');
  if (close == std::string_view::npos) return 0.0f;
  const double value = platform::LeadingNumber(rest.substr(0, close));
  // Refuses values that would not fit a float before the cast.
  if (!std::isfinite(value) || std::fabs(value) > 3.4e38) return 0.0f;
  return static_cast<float>(value);
}

// ---- Name aliases ----

NameAliasTable::NameAliasTable() { Append({}); }

int32_t NameAliasTable::IndexOfName(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}

// Piece counts are built per text length on the first question of that length; Append then keeps
// them current, so later questions are a single look-up.
int32_t NameAliasTable::AliasesContaining(std::string_view text) const {
  if (text.empty()) return nonEmptyAliases_;
  auto index = pieces_.find(text.size());
  if (index == pieces_.end()) {
    // First question of this length: index every alias's pieces of it.
    pieces_[text.size()];
    // The map for this length already exists, because CountPieces adds none when every alias is
    // shorter, and the find below must succeed.
    for (const std::string& alias : aliases_) CountPieces(alias, text.size());
    index = pieces_.find(text.size());
  }
  auto it = index->second.find(platform::AsciiUpper(text));
  return it == index->second.end() ? 0 : it->second;
}

void NameAliasTable::CountPieces(const std::string& upperAlias, size_t length) const {
  if (upperAlias.size() < length) return;
  auto& counts = pieces_[length];
  std::unordered_set<std::string_view> seen;
  for (size_t from = 0; from + length <= upperAlias.size(); ++from) {
    const std::string_view piece(upperAlias.data() + from, length);
    // A piece repeated within one alias counts once: "AAA" holds "AA" twice but adds 1.
    if (seen.insert(piece).second) ++counts[std::string(piece)];
  }
}

bool NameAliasTable::AliasTaken(std::string_view alias) const {
  return !alias.empty() && aliases_.count(platform::AsciiUpper(alias)) != 0;
}

int32_t NameAliasTable::Append(NameAlias entry) {
  const int32_t index = static_cast<int32_t>(entries_.size());
  // emplace keeps an existing entry, so a name appended twice is still found at its first index.
  byName_.emplace(entry.Name, index);
  if (!entry.Alias.empty()) {
    ++nonEmptyAliases_;
    const std::string upper = platform::AsciiUpper(entry.Alias);
    // Aliases are counted once each: a repeated alias (from a table made elsewhere) adds nothing.
    if (aliases_.insert(upper).second)
      for (auto& [length, counts] : pieces_) CountPieces(upper, length);
  }
  entries_.push_back(std::move(entry));
  return index;
}

namespace {

std::string CountText(int64_t j) {
  std::string digits = std::to_string(j);
  // Pads to three digits: 7 gives "007", 42 gives "042".
  if (j < 100) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

}  // namespace

int32_t gfGetNameAliasIndex(const std::string& name, NameAliasTable& table, int32_t maxLength,
                            const std::string& prefix) {
  // An empty name finds the table's first, empty entry and gets index 0.
  if (int32_t found = table.IndexOfName(name); found >= 0) return found;
  std::string base = prefix;
  // Clamped at 0, since a negative length turned into size_t would take the whole name.
  if (base.empty()) base = name.substr(0, static_cast<size_t>(std::max(0, maxLength - 3)));
  int64_t& last = table.LastCount(platform::AsciiUpper(base));
  // Only a starting guess; the loop settles whether the alias is free. With maxLength 8,
  // "CONNECTOR" gets "CONNE001"; "CONNECTION" then finds one alias holding "CONNE" and gets
  // "CONNE002".
  int64_t j = std::max<int64_t>(1 + table.AliasesContaining(base), last + 1);
  std::string alias;
  for (;; ++j) {
    const std::string digits = CountText(j);
    const size_t room = maxLength > 0 && static_cast<size_t>(maxLength) > digits.size()
                            ? static_cast<size_t>(maxLength) - digits.size()
                            : 0;
    // A longer count takes its room from the base: at 1000 the same base gives "CONN1000".
    alias = base.substr(0, std::min(base.size(), room)) + digits;
    if (!table.AliasTaken(alias)) break;
  }
  last = j;
  return table.Append({name, alias});
}

}  // namespace qx
