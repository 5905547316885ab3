/*
 * Judges whether a layer's pads can serve as test access pads, by a table of rules per pad type
 * and side. CalcPadStatus gathers what a pad fails as status bits, from nearby personality pins,
 * size, relief and access, and last from the parts around it. PadIsProbeable stores that status on
 * the layer and turns it into an answer. A stored status is not worked out again when a rule
 * changes, so ClearAllPadStatusSettings has to run before new rules take effect. The table is
 * filled by InitPads, XMLLoad, Copy or the setters.
 */
#include "app/model/dft_pads.h"
#include "app/model/part_types.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <memory>
#include <unordered_map>

#include "app/base/code_names.h"
#include "app/base/dft_spacing_table.h"
#include "app/base/line_xml.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/model/compare_part.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/reached_defaults.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

constexpr int32_t kDftRowPadToPartEdge = 2, kDftRowBeadToPartEdge = 13;

// A rule number as text: "." in any locale, read back with "." or ",".
std::string DftPadsNumber(float value) { return platform::FormatSingle(value); }
bool DftPadsReadNumber(std::string text, double& out) {
  for (char& c : text)
    if (c == ',') c = '.';
  return platform::TryParseDouble(platform::TrimBlanks(text), out);
}
bool DftPadsReadSingle(const std::string& text, float& out) {
  double value = 0;
  return DftPadsReadNumber(text, value) && platform::TryNarrowToSingle(value, out);
}
// A rule length as the tables show it: display units, 4 decimals.
std::string DftPadsShown(float inches) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 4));
}
// A 16-bit whole number: a fraction rounds (half to even), a value beyond the range is no number.
bool DftPadsReadInt16(const std::string& text, int32_t& out) {
  double value = 0;
  if (!DftPadsReadNumber(text, value)) return false;
  value = platform::RoundHalfEven(value);
  // Tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and fails. The
  // negated form also turns away NaN before the cast.
  if (!(value >= -32768.0 && value <= 32767.0)) return false;
  out = static_cast<int32_t>(value);
  return true;
}
// The return value says whether the text could be read, the flag itself goes to out: "False" sets
// out to false and returns true. A number is true unless it is 0.
bool DftPadsReadBool(const std::string& text, bool& out) {
  if (platform::EqualsNoCase(text, "True")) return out = true, true;
  if (platform::EqualsNoCase(text, "False")) return out = false, true;
  float number = 0;
  if (!DftPadsReadSingle(text, number)) return false;
  out = number != 0;
  return true;
}

// Gives at least one field, since the text after the last bar is added even when empty: "3||5"
// gives three fields, an empty value one. XMLLoad relies on this when it reads field 0 without a
// size check.
std::vector<std::string> DftPadsFields(const std::string& value) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t bar = value.find('|'); bar != std::string::npos; bar = value.find('|', start)) {
    fields.push_back(value.substr(start, bar - start));
    start = bar + 1;
  }
  fields.push_back(value.substr(start));
  return fields;
}

// The personality pins of one drawing object in cells of the separation, kept while the object,
// its pins' places and the separation stay as they were: a pad looks at its own cell and the
// eight around it, never at every pin.
struct DftPinCells {
  // Held weakly, so the cells do not keep the object alive, and a new object at a destroyed one's
  // address is not taken for it.
  std::weak_ptr<const qsb::DrawingObject> object;
  uint64_t edits = 0;
  int32_t count = -1;
  float separation = 0;
  std::unordered_map<int64_t, std::vector<std::pair<float, float>>> cells;
  static int64_t Key(int64_t cx, int64_t cy) { return (cx << 32) ^ (cy & 0xFFFFFFFF); }
  // Floor rather than truncation keeps the cells equally wide across zero: with separation 0.1,
  // 0.25 lies in cell 2 and -0.05 in cell -1.
  int64_t Cell(float v) const { return static_cast<int64_t>(std::floor(v / separation)); }
  bool BuiltFor(const qsb::DrawingObject& pins, float sep) const {
    return object.lock().get() == &pins && edits == pins.pfGeometryEdits() && count == pins.ElementCount() &&
           separation == sep;
  }
  void Build(const qsb::DrawingObject& pins, float sep) {
    object = pins.weak_from_this();
    edits = pins.pfGeometryEdits();
    count = pins.ElementCount();
    separation = sep;
    cells.clear();
    for (int32_t i = 1; i <= count; ++i) {
      const float x = pins.XStart(i), y = pins.YStart(i);
      cells[Key(Cell(x), Cell(y))].emplace_back(x, y);
    }
  }
  // Nine cells are enough because a cell is as wide as the separation: a closer pin is at most one
  // cell away in each direction. The comparison is strict, so a pin exactly at the separation does
  // not count.
  bool Near(float x, float y) const {
    const int64_t cx = Cell(x), cy = Cell(y);
    for (int64_t i = cx - 1; i <= cx + 1; ++i)
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        auto it = cells.find(Key(i, j));
        if (it == cells.end()) continue;
        for (const auto& [px, py] : it->second) {
          const double dx = static_cast<double>(px) - x, dy = static_cast<double>(py) - y;
          if (static_cast<float>(std::sqrt(dx * dx + dy * dy)) < separation) return true;
        }
      }
    return false;
  }
};

DftPinCells& DftPadsPinCells() {
  static DftPinCells cells;
  return cells;
}

bool DftPadsNearPersonalityPin(const qsb::DrawingObject* pins, float x, float y) {
  if (!pins || pins->ElementCount() == 0) return false;
  float sep = gfDFTSpacing(12);
  // The separation is also the cell width that Cell divides by, so it must not stay 0.
  if (sep == 0) sep = 0.1f;
  DftPinCells& cells = DftPadsPinCells();
  // Pins moved, added or cut since the cells were built (or another object) build them anew.
  if (!cells.BuiltFor(*pins, sep)) cells.Build(*pins, sep);
  return cells.Near(x, y);
}

// 0 no part, 1 near a part's edge, 2 under its body, 3 a part of fewer than two pins.
int32_t DftPadsPartAtPad(qsb::CircuitBoard& board, qsb::Layer& layer, int32_t side, int32_t pad, int32_t& partID) {
  partID = 0;
  auto parts = board.Parts();
  if (!parts) return 0;
  float margin = 0;
  // The hook has to run before FindPart, as it brings up to date the keep-outs the search tests
  // against. Without a hook the margin stays 0.
  if (auto& keepouts = PadPartKeepoutsHook())
    margin = keepouts(board.Container());
  else
    platform::NoteReachedDefault("PadPartKeepoutsHook");
  const float x = layer.PadX(pad), y = layer.PadY(pad);
  const int32_t type = static_cast<int32_t>(layer.QVPadType(pad));
  float allowance = gfDFTSpacing(type >= 8 && type <= 10 ? kDftRowBeadToPartEdge : kDftRowPadToPartEdge);
  std::shared_ptr<qsb::Part> part;
  try {
    part = parts->FindPart(x, y, static_cast<qsb::qviSides>(side), qsb::qviToleranceType::qvTTProbeKeepout,
                           allowance, margin);
  } catch (...) {
    return 0;
  }
  if (!part) return 0;
  if (part->PinCount() < 2) return 3;
  auto outline = part->pfHasBodyOutline() ? part->BodyOutline() : nullptr;
  partID = part->ID();
  if (!outline) return 0;
  // A positive tolerance of the outline replaces the table's allowance, but only for the distance
  // test below; the search has already used the table's value.
  const float tolerance = outline->Tolerance(qsb::qviAxes::qvXAxis, qsb::qviToleranceType::qvTTTotal);
  if (tolerance > 0) allowance = tolerance;
  if (outline->PointInside(x, y, 0)) return 2;
  return outline->PointDistance(x, y) <= allowance ? 1 : 0;
}

}  // namespace

// Each rule getter and setter goes through this check, so a pad type outside 0 to 10 throws before
// an array is indexed.
size_t clsDFTPads::Type(int32_t padKind) {
  if (padKind < 0 || padKind >= kPadTypes) throw std::out_of_range("pad type");
  return static_cast<size_t>(padKind);
}

void clsDFTPads::InitPads() {
  for (int32_t t = 0; t < kPadTypes; ++t) {
    const size_t i = static_cast<size_t>(t);
    include_[i] = t == 1 || t == 2 || t == 3 || t >= 7;
    access_[i] = 2;
    const float size = t == 8 ? 0.004f : (t == 9 || t == 10) ? 0.01f : 0.022f;
    const bool relief = t == 0 || t == 1 || t == 2 || t == 4 || t == 7;
    for (size_t side : {1u, 2u}) {
      minSize_[side][i] = size;
      minRelief_[side][i] = relief ? size : 0.0f;
    }
  }
}

bool clsDFTPads::Include(int32_t padKind) const { return include_[Type(padKind)]; }
int32_t clsDFTPads::Access(int32_t padKind) const { return access_[Type(padKind)]; }
float clsDFTPads::MinSize(int32_t side, int32_t padKind) const {
  const size_t t = Type(padKind);
  return side == 1 || side == 2 ? minSize_[static_cast<size_t>(side)][t] : 0.0f;
}
float clsDFTPads::MinRelief(int32_t side, int32_t padKind) const {
  const size_t t = Type(padKind);
  return side == 1 || side == 2 ? minRelief_[static_cast<size_t>(side)][t] : 0.0f;
}
void clsDFTPads::SetInclude(int32_t padKind, bool value) { include_[Type(padKind)] = value; }
void clsDFTPads::SetAccess(int32_t padKind, int32_t value) { access_[Type(padKind)] = value; }
void clsDFTPads::SetMinSize(int32_t side, int32_t padKind, float value) {
  const size_t t = Type(padKind);
  if (side == 1 || side == 2) minSize_[static_cast<size_t>(side)][t] = value;
}
void clsDFTPads::SetMinRelief(int32_t side, int32_t padKind, float value) {
  const size_t t = Type(padKind);
  if (side == 1 || side == 2) minRelief_[static_cast<size_t>(side)][t] = value;
}

// Starts at type 1, so the target keeps its own rule for type 0, and also its masked-pad switch
// and Cleared flag. The virtual getters are used, so rules overridden in a derived class are the
// ones copied.
void clsDFTPads::Copy(clsDFTPads& to) const {
  for (int32_t t = 1; t < kPadTypes; ++t) {
    to.SetInclude(t, Include(t));
    to.SetAccess(t, Access(t));
    for (int32_t side : {1, 2}) {
      to.SetMinSize(side, t, MinSize(side, t));
      to.SetMinRelief(side, t, MinRelief(side, t));
    }
  }
}

void clsDFTPads::XMLSave(platform::TextWriter& file, std::string_view indent) const {
  const std::string tagIndent = std::string(indent) + "  ";
  gsXMLWriteTag(file, "ICTAccessPads", true, tagIndent);
  for (int32_t t = 1; t < kPadTypes; ++t) {
    // The bottom side comes before the top: type 1 of the default table gives
    // 1|True|0.022|2|0.022|0.022|0.022. XMLLoad reads by position, so both must keep the same
    // order.
    const std::string value = std::to_string(t) + "|" + (Include(t) ? "True" : "False") + "|" +
                              DftPadsNumber(MinSize(2, t)) + "|" + std::to_string(Access(t)) + "|" +
                              DftPadsNumber(MinRelief(2, t)) + "|" + DftPadsNumber(MinSize(1, t)) + "|" +
                              DftPadsNumber(MinRelief(1, t));
    gsXMLWriteElement(file, "Pad", value, std::string(indent) + "    ");
  }
  gsXMLWriteTag(file, "ICTAccessPads", false, tagIndent);
}

bool clsDFTPads::XMLLoad(const std::vector<std::string>& lines, size_t& index, std::string_view tag) {
  const std::string endTag = "</" + std::string(tag) + ">";
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (platform::ContainsNoCase(line, endTag)) break;
    if (!platform::ContainsNoCase(line, "<Pad>")) continue;
    const std::vector<std::string> f = DftPadsFields(gfXMLGetValue(line, "Pad"));
    // The fields are taken in their order: a bad one ends the section with the fields before it
    // on its line already set.
    float number = 0;
    int32_t t = 0, access = 0;
    bool include = false;
    if (!DftPadsReadInt16(f[0], t) || t < 0 || t >= kPadTypes) return false;
    if (f.size() < 2 || !DftPadsReadBool(f[1], include)) return false;
    SetInclude(t, include);
    if (f.size() < 3 || !DftPadsReadSingle(f[2], number)) return false;
    SetMinSize(2, t, number);
    if (f.size() < 4 || !DftPadsReadInt16(f[3], access)) return false;
    SetAccess(t, access);
    SetMinRelief(2, t, f.size() >= 5 && DftPadsReadSingle(f[4], number) ? number : MinSize(2, t));
    if (f.size() >= 6 && !DftPadsReadSingle(f[5], number)) return false;
    SetMinSize(1, t, f.size() >= 6 ? number : MinSize(2, t));
    if (f.size() >= 7 && !DftPadsReadSingle(f[6], number)) return false;
    SetMinRelief(1, t, f.size() >= 7 ? number : MinRelief(2, t));
  }
  // Without an end tag the loop runs past the last line; the index is put back on it so that it
  // still names a line for the caller.
  if (!lines.empty() && index >= lines.size()) index = lines.size() - 1;
  // These types carry no relief rule, so a value from the file, or one filled in from the size
  // above, is dropped here.
  for (int32_t t : {3, 5, 6, 8, 9, 10})
    for (int32_t side : {1, 2}) SetMinRelief(side, t, 0);
  return true;
}

float clsDFTPads::ReliefSizeFromPadType(const std::string& text) { return gfGetReliefSizeFromDesc(text, true); }

// Failures add up as bits, except that an excluded type answers 4 at once. partID and
// singlePinPart stay untouched unless the part search runs, so the caller gives them their start
// values.
int32_t clsDFTPads::CalcPadStatus(qsb::Layer& layer, int32_t pad, bool searchForParts, int32_t& partID,
                                  bool& singlePinPart) {
  const int32_t t = static_cast<int32_t>(layer.QVPadType(pad));
  // A pad type outside the table raises out-of-range, as every member that indexes it.
  if (!Include(t)) return 4;
  int32_t s = 0;
  qsb::CircuitBoard* board = layer.GetCircuitBoard();
  qsb::Product* product = board ? board->Container() : nullptr;
  if (product && DftPadsNearPersonalityPin(gfGetDrawingObject("PPNS|", product).get(), layer.PadX(pad), layer.PadY(pad)))
    s = 8;
  const float w = layer.PadWidth(pad), h = layer.PadHeight(pad);
  const float d = h != 0 && h < w ? h : w;
  const int32_t side = static_cast<int32_t>(layer.Surface());
  const float size = MinSize(side, t);
  // Leaves 0.0002 inch of slack: under a rule of 0.022 a pad of 0.0219 passes and one of 0.0215
  // gets 64. A rule of 0 tests nothing.
  if (size > 0 && static_cast<float>(size - 0.0002) > d) s |= 64;
  const float relief = MinRelief(side, t);
  if (relief > 0) {
    const std::string text = layer.PadType(pad);
    if (platform::ContainsNoCase(text, "Masked")) {
      s |= 16;
    } else if (platform::ContainsNoCase(text, "Relief")) {
      const float r = ReliefSizeFromPadType(text);
      if (r > 0 && static_cast<float>(relief - 0.0002) > r) s |= 32;
    }
  }
  using A = qsb::qviAccessType;
  const A a = layer.PadAccess(pad);
  const bool preferred = a == A::qvATPreferred || a == A::qvATMandatory || a == A::qvATCritical;
  const int32_t rule = Access(t);
  // Rule 1 wants preferred, mandatory or critical access; rule 2 also takes accessible. Any other
  // rule fails just the no-probe and no-access pads, the latter marked hidden as well, which makes
  // 384.
  if (rule == 1) {
    if (!preferred) s |= 256;
  } else if (rule == 2) {
    if (!preferred && a != A::qvATAccessible) s |= 256;
  } else if (a == A::qvATNoProbe) {
    s |= 256;
  } else if (a == A::qvATNoAccess) {
    s |= 256 | 128;
  }
  // The part search comes last and only for a pad with no failure so far, which is why 512 and 128
  // can be assigned instead of added. Types 3 to 6 skip it.
  if (searchForParts && board && (t < 3 || t > 6) && s == 0) {
    const int32_t r = DftPadsPartAtPad(*board, layer, side, pad, partID);
    if (r == 1) s = 512;
    if (r == 2) s = 128;
    if (r == 3) singlePinPart = true;
  }
  // 0 on the layer means not yet evaluated, so a pad without failures must come back as 1, or it
  // would be worked out again on each call.
  return s == 0 ? 1 : s;
}

bool clsDFTPads::PadIsProbeable(qsb::Layer& layer, int32_t padIndex, bool& PadIsUndersized, bool& PadIsMaskedICT,
                                bool& PadIsMaskedPreferred, int32_t& PadStatus, bool IgnoreHidden,
                                bool SearchForParts, int32_t& PartID, bool& SinglePinPartOnPad) {
  PadIsUndersized = PadIsMaskedICT = PadIsMaskedPreferred = SinglePinPartOnPad = false;
  int32_t s = layer.PadStatus(padIndex);
  // A stored status wins over the arguments: after an evaluation without the part search, a later
  // call with SearchForParts gets that status, and no search, until the statuses are cleared.
  if (s == 0) {
    s = CalcPadStatus(layer, padIndex, SearchForParts, PartID, SinglePinPartOnPad);
    layer.SetPadStatus(padIndex, s);
  }
  PadStatus = s;
  if (s == 512 || (s & 1) || s == 8) return true;
  if (s == 4 || s <= 2) return false;
  using A = qsb::qviAccessType;
  const A a = layer.PadAccess(padIndex);
  const bool undersized = s & 64, masked = (s & 32) || (s & 16), hidden = s & 128;
  // Compares the whole value: 128 alone comes from a part body over the pad, while a no-access pad
  // has 384 and is not let through.
  if (IgnoreHidden && s == 128) return true;
  bool answer = false;
  // From here only a masked accessible pad can still be accepted, and only with the switch on; a
  // preferred pad just gets its flags and the answer stays False.
  if (a == A::qvATAccessible && masked && !undersized && !hidden) {
    PadIsMaskedICT = true;
    answer = includeMaskedICTAccessPads_;
  } else if (a == A::qvATPreferred || a == A::qvATMandatory || a == A::qvATCritical) {
    PadIsUndersized = undersized;
    PadIsMaskedPreferred = masked;
  }
  return answer;
}

// Drops the answer and keeps the mark, because the answer depends on the masked-pad switch and the
// mark does not.
bool clsDFTPads::PadIsMaskedICTAccessPad(qsb::Layer& layer, int32_t padIndex) {
  bool undersized = false, maskedICT = false, maskedPreferred = false, singlePin = false;
  int32_t status = 0, partID = 0;
  PadIsProbeable(layer, padIndex, undersized, maskedICT, maskedPreferred, status, false, false, partID, singlePin);
  return maskedICT;
}

void clsDFTPads::ClearAllPadStatusSettings() {
  DftPadsPinCells() = DftPinCells{};
  for (const auto& product : CurrentSession().System().Products()) {
    if (!product) continue;
    for (const auto& board : product->CircuitBoards()) {
      if (!board) continue;
      for (int32_t side : {1, 2}) {
        auto layer = gfGetSideLayer(board.get(), side);
        if (!layer) continue;
        for (int32_t p = 1; p <= layer->PadCount(); ++p) layer->SetPadStatus(p, 0);
      }
    }
  }
  cleared_ = true;
}

// Clearing the pad statuses does not touch these counts, so a caller that wants both fresh makes
// both calls.
void clsDFTPads::ClearAllICTAccessCounts() {
  for (const auto& my : CurrentMyFixture().MyCircuitBoards()) {
    if (!my) continue;
    if (my->pfHasNets())
      for (const auto& net : *my->colNets())
        if (net) net->SetICTAccessPadsCount(4, -1);
    for (const auto& part : my->Parts()) {
      if (!part) continue;
      part->HasCountedICTPadAccess = false;
      part->HasCountedProbeAccess = false;
    }
  }
}

void clsDFTPads::PrintDFTPadsDesc(platform::TextWriter& file) const {
  for (int32_t t = 1; t < kPadTypes; ++t) file.WriteLine(PadDesc(t));
}

std::string clsDFTPads::AccessDesc(int32_t access) {
  return access == 1 ? "Preferred" : access == 2 ? "Accessible" : "Any";
}

// Name b belongs to the bit 2 << b, so the names must stay in bit order: 80 is 64 + 16 and reads
// "MSKD, SIZE". 512 has no name and gives an empty text.
std::string clsDFTPads::PadStatusDesc(int32_t status) {
  if (status == 0) return {};
  if (status == 1) return "OK";
  static const char* const kNames[] = {"PRBD", "EXCLUDE", "BLKD", "MSKD", "RLF", "SIZE", "HIDDEN", "ACCESS"};
  std::string text;
  for (int32_t b = 0; b < 8; ++b)
    if (status & (2 << b)) {
      if (!text.empty()) text += ", ";
      text += kNames[b];
    }
  return text;
}

std::string clsDFTPads::PadDesc(int32_t padType) const {
  if (padType == 0) return "All Access Pads";
  const std::string name = gfGetPadTypeName(padType);
  if (!Include(padType)) return name + " (Exclude)";
  if (Access(padType) == 1) return "Preferred " + name;
  const float top = MinSize(1, padType), bottom = MinSize(2, padType);
  // Sizes less than 0.0001 inch apart count as equal, and the bottom one stands for both.
  if (std::fabs(top - bottom) < 0.0001f) return name + " >= " + DftPadsShown(bottom);
  return name + " >= " + DftPadsShown(bottom) + " (Btm) >= " + DftPadsShown(top) + " (Top)";
}

// Rows are filled in reading direction: from bookmark 3, forwards begins with row 4 (pad type 5),
// while backwards gives rows 2, 1 and 0 and stops with three filled.
void clsDFTPads::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                 bool readPriorRows) {
  constexpr int32_t kRows = kPadTypes - 1;  // pad types 1 to 10
  const int32_t step = readPriorRows ? -1 : 1;
  int32_t row = readPriorRows ? buffer.RowsWanted() - 1 : 0;
  if (!startBookmark.empty()) {
    int32_t start = 0;
    // A bookmark that is no whole number gives an empty page instead of starting over at the first
    // row.
    if (!platform::TryParseInt32(startBookmark, start)) {
      buffer.SetRowsFilled(0);
      return;
    }
    row = start + step;
  }
  const int32_t columns = std::min(buffer.ColumnCount(), 5);
  int32_t filled = 0;
  for (; filled < buffer.RowsWanted() && row >= 0 && row < kRows; ++filled, row += step) {
    const int32_t t = row + 1;
    const float relief = MinRelief(2, t);
    const std::string texts[5] = {gfGetPadTypeName(t), Include(t) ? "Yes" : "No", DftPadsShown(MinSize(2, t)),
                                  AccessDesc(Access(t)), relief == 0 ? "NA" : DftPadsShown(relief)};
    for (int32_t c = 0; c < columns; ++c) buffer.SetValue(filled, c, platform::GridCell::Text(texts[c]));
    buffer.SetBookmark(filled, std::to_string(row));
  }
  buffer.SetRowsFilled(filled);
}

namespace {
// Not owned, and handed out as it stands: null has to be installed before the definitions are
// destroyed.
clsDFTPads* gInstalledDFTPads = nullptr;
}  // namespace

clsDFTPads* gDFTPads() { return gInstalledDFTPads; }
void gsSetDFTPads(clsDFTPads* pads) { gInstalledDFTPads = pads; }

// Returned by reference so that the owner can assign it; empty until then, which the part search
// checks before calling.
std::function<float(qsb::Product*)>& PadPartKeepoutsHook() {
  static std::function<float(qsb::Product*)> hook;
  return hook;
}

}  // namespace qx
