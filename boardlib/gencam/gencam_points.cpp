#include "boardlib/gencam/gencam_points.h"

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/geometry/geometry.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

const std::string& FieldOr(const std::vector<std::string>& fields, size_t i) {
  static const std::string empty;
  return i < fields.size() ? fields[i] : empty;
}
}  // namespace

std::vector<std::string> gfSplitGCPositionFields(std::string_view text) {
  std::vector<std::string> fields;
  text = platform::TrimBlanks(text);
  std::string cleaned;
  cleaned.reserve(text.size());
  for (char c : text)
    if (c != '(' && c != ')') cleaned.push_back(c);
  if (cleaned.empty()) return fields;
  // Fields are trimmed: the statement reader drops blanks anyway, and callers that pass
  // hand-written texts get the same fields.
  size_t start = 0;
  for (size_t i = 0; i <= cleaned.size(); ++i) {
    if (i == cleaned.size() || cleaned[i] == ',') {
      fields.emplace_back(platform::TrimBlanks(std::string_view(cleaned).substr(start, i - start)));
      start = i + 1;
    }
  }
  return fields;
}

std::vector<std::string> gfSplitGCParams(std::string_view params) {
  std::vector<std::string> fields(1);
  for (char c : params) {
    if (c == '|')
      fields.emplace_back();
    else
      fields.back().push_back(c);
  }
  return fields;
}

float gfConvGCStrToSng(std::string_view text) { return gfConvXMLStrToSng(text); }

float gfConvGCDimToSng(std::string_view text) { return gfScaleGCDim(gfConvGCStrToSng(text)); }

float gfScaleGCDim(float value) {
  const float factor = State().gencamUnitFactor;
  return factor != 0 ? value * factor : value;
}

float gfGetGCUserGrid(std::string_view params) {
  const std::vector<std::string> fields = gfSplitGCParams(params);
  if (fields.size() < 2 || fields[1].empty()) return 1.0f;
  const double grid = platform::LeadingNumber(fields[1]);
  if (grid == 0 || grid != grid) return 1.0f;
  return static_cast<float>(grid);
}

float gfGCAngleToRad(bool radians, float angle) {
  float result = angle;
  if (!radians) {
    if (angle > 360.0f) angle -= 360.0f;
    result = static_cast<float>(angle * kDegToRadD);
  }
  if (result > kTwoPiS) result = static_cast<float>(result - kTwoPiD);
  return result;
}

int32_t gfStoreGCPoint(float x, float y) {
  auto& ws = State().gencam;
  auto& points = ws.points;
  // An erased table keeps its counter: numbering goes on after the last point stored.
  if (points.empty()) points.resize(static_cast<size_t>(std::max(ws.clearedPointCounter, 0)) + 1);
  if (x == 0 && y == 0) return 0;
  if (points.size() >= static_cast<size_t>(INT32_MAX)) platform::Raise(platform::err::kOutOfMemory, "GenCAM");
  points.push_back(GCPoint{x, y});
  return static_cast<int32_t>(points.size()) - 1;
}

int32_t gfStoreGCPointText(std::string_view x, std::string_view y) {
  return gfStoreGCPoint(gfConvGCDimToSng(x), gfConvGCDimToSng(y));
}

namespace {

// The fields of gfSplitGCPositionFields as views of `text`, for the common form whose only
// parentheses are one leading "(" and one trailing ")"; false for any other form. `count`
// receives the number of fields, the first four land in `fields`.
bool SplitPlainPosition(std::string_view text, std::string_view (&fields)[4], size_t& count) {
  text = platform::TrimBlanks(text);
  if (!text.empty() && text.front() == '(') text.remove_prefix(1);
  if (!text.empty() && text.back() == ')') text.remove_suffix(1);
  if (text.find_first_of("()") != std::string_view::npos) return false;
  count = 0;
  if (text.empty()) return true;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ',') {
      if (count < 4) fields[count] = platform::TrimBlanks(text.substr(start, i - start));
      ++count;
      start = i + 1;
    }
  }
  return true;
}

int32_t StoreFields(const std::string_view* parts, size_t count) {
  if (count < 2) return 0;
  if (count == 4)
    return gfStoreGCPointText(std::string(parts[0]) + "," + std::string(parts[1]),
                              std::string(parts[2]) + "," + std::string(parts[3]));
  if (count == 3) {
    // One of the two numbers carries a decimal comma: the shorter tail belongs to X.
    if (parts[1].size() < parts[2].size())
      return gfStoreGCPointText(parts[0], std::string(parts[1]) + "," + std::string(parts[2]));
    return gfStoreGCPointText(std::string(parts[0]) + "," + std::string(parts[1]), parts[2]);
  }
  return gfStoreGCPointText(parts[0], parts[1]);
}

}  // namespace

int32_t gfGetGCPointIndex(std::string_view text) {
  std::string_view fields[4];
  size_t count = 0;
  if (SplitPlainPosition(text, fields, count)) return StoreFields(fields, count);
  const auto parts = gfSplitGCPositionFields(text);
  std::string_view views[4];
  for (size_t i = 0; i < parts.size() && i < 4; ++i) views[i] = parts[i];
  return StoreFields(views, parts.size());
}

std::string gfGetGCPointRef(std::string_view text) { return platform::FormatInt(gfGetGCPointIndex(text)); }

std::string gfGetGCPointRefRot(std::string_view text) {
  const auto parts = gfSplitGCPositionFields(text);
  if (parts.size() < 2) return "0";
  std::string result = platform::FormatInt(gfStoreGCPointText(parts[0], parts[1]));
  if (parts.size() > 2) result += "|" + parts[2];
  return result;
}

bool gfParseGCPointIndex(std::string_view text, int32_t& index) {
  text = platform::TrimBlanks(text);
  if (text.empty() || text.size() > 10) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > State().gencam.PointCounter()) return false;
  index = static_cast<int32_t>(value);
  return true;
}

GCPlacement gfGetGCPlacement(std::string_view text) {
  GCPlacement placement;
  const auto parts = gfSplitGCPositionFields(text);
  // A single field names no point: the placement stays at the origin rather than failing.
  if (parts.size() >= 2) placement.Point = gfStoreGCPointText(parts[0], parts[1]);
  if (parts.size() >= 3) placement.Rotation = gfConvGCStrToSng(parts[2]);
  return placement;
}

GCPlacement gfGetGCPlacementMirror(std::string_view text) {
  GCPlacement placement = gfGetGCPlacement(text);
  const auto parts = gfSplitGCPositionFields(text);
  if (parts.size() >= 4) placement.Mirror = gfGetGCMirror(parts[3]);
  return placement;
}

void gsGetGCPlacementXY(const GCPlacement& placement, float& x, float& y, float& rotation) {
  const GCPoint p = State().gencam.Point(placement.Point);
  x = p.X;
  y = p.Y;
  rotation = placement.Rotation;
}

bool gfParseGCPosition(std::string_view text, float& x, float& y, float& rotation, std::string& trailing) {
  const auto parts = gfSplitGCPositionFields(text);
  if (parts.size() < 2) return false;
  x = gfConvGCDimToSng(parts[0]);
  y = gfConvGCDimToSng(parts[1]);
  rotation = parts.size() > 2 ? gfConvGCStrToSng(parts[2]) : 0.0f;
  trailing = std::string(platform::TrimBlanks(FieldOr(parts, 3)));
  return true;
}

void gsParseGCPointRotation(std::string_view text, float& x, float& y, float& rotation) {
  const auto parts = gfSplitGCPositionFields(text);
  if (parts.size() >= 2) {
    x = gfConvGCDimToSng(parts[0]);
    y = gfConvGCDimToSng(parts[1]);
  }
  if (parts.size() >= 3) rotation = gfConvGCStrToSng(parts[2]);
}

bool gfSplitGCPair(std::string_view text, std::string& first, std::string& second) {
  const auto parts = gfSplitGCPositionFields(text);
  if (parts.size() != 2) return false;
  first = parts[0];
  second = parts[1];
  return true;
}

std::string gfMakeGCPosition(std::string_view x, std::string_view y) {
  std::string out = "(";
  auto add = [&out](std::string_view number) {
    for (char c : number) {
      if (c == ' ') continue;
      out.push_back(c == ',' ? '.' : c);
    }
  };
  add(x);
  out.push_back(',');
  add(y);
  out.push_back(')');
  return out;
}

std::string gfMakeGCPlacementText(std::string_view x, std::string_view y, std::string_view rotation,
                                  std::string_view mirror) {
  std::string out = gfMakeGCPosition(x, y);
  if (!rotation.empty()) {
    out += ",";
    out += rotation;
  }
  if (!mirror.empty()) {
    out += rotation.empty() ? ",0," : ",";
    out += mirror;
  }
  return out;
}

void gsBuildGCParamArray(std::vector<std::string>& params, std::string_view p1, std::string_view p2,
                         std::string_view p3, std::string_view p4, std::string_view o1, std::string_view o2,
                         std::string_view o3, std::string_view o4) {
  params.assign({std::string(p1), std::string(p2), std::string(p3)});
  if (!p4.empty()) params.emplace_back(p4);
  const std::string_view options[] = {o1, o2, o3, o4};
  for (size_t i = 0; i < 4; ++i) {
    if (options[i].empty()) continue;
    const size_t at = 4 + i;
    if (params.size() <= at) params.resize(at + 1);
    params[at] = std::string(options[i]);
  }
}

void gsAddGCPositionParams(std::string_view text, std::vector<std::string>& params) {
  const auto parts = gfSplitGCPositionFields(text);
  params.push_back(parts.size() >= 2 ? platform::FormatInt(gfStoreGCPointText(parts[0], parts[1])) : "0");
  if (parts.size() > 2) params.push_back(parts[2]);
  if (parts.size() > 3) params.push_back(parts[3]);
}

}  // namespace qsb
