// The tester side of a 3070 fixture: personality pins drawn as elements of six drawing objects of
// the product, at the fixed places of their bank-row-column codes, and the wires between probes,
// transfer probes and pins as wiring texts on test points and pin tags.
#include <unordered_map>

#include "boardlib/enums/drawing.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/shapes/drawing_objects.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/value_texts.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "cadreader/cv3070/cv3070_text.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::cv3070 {

namespace {

using platform::ContainsNoCase;

// Rows run from 0 to 23 and columns from 0 to 178; with two banks the grid has 2 * 24 * 179 = 8592
// entries.
constexpr int32_t kRows = 24;
constexpr int32_t kColumns = 179;
constexpr int32_t kRed = 255;
constexpr int16_t kDrawMode = 13;
constexpr float kPinRadius = 0.09f;
constexpr float kHalfSquare = 0.045f;

// The six objects, in the order of DR3070PinRef::Object.
constexpr const char* kObjectKeys[] = {"PPNS|", "DNS|", "BPS|", "OPPNS|", "ODNS|", "OBPS|"};
enum ObjectIndex : int8_t { kPPNS = 0, kDNS = 1, kBPS = 2, kOPPNS = 3 };

std::shared_ptr<qsb::DrawingObject> GetDrawingObject(int8_t object) {
  const auto& product = ImportContext().gProduct;
  if (!product || object < 0 || object > 5) return nullptr;
  return product->DrawingObjects().Item(kObjectKeys[object]);
}

// The grid entry of a code; none for banks other than 1 and 2 or a place outside the grid.
DR3070PinRef* GridEntry(int32_t bank, int32_t row, int32_t column) {
  if (bank != 1 && bank != 2) return nullptr;
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return nullptr;
  auto& grid = ImportContext().pinGrid3070;
  // The grid is made on first use, since the index below needs it at full size.
  if (grid.empty()) ClearPinGrids();
  // Bank 2, row 13, column 5 is entry ((2 - 1) * 24 + 13) * 179 + 5 = 6628.
  return &grid[static_cast<size_t>(((bank - 1) * kRows + row) * kColumns + column)];
}

// The bank is not tested here. A pin of a bank other than 1 and 2 can be drawn but gets no grid
// entry.
bool InGrid(int32_t row, int32_t column) {
  return row >= 0 && row < kRows && column >= 0 && column < kColumns;
}

// Decides whether a wire end is a pin code or a probe name. Nine digits at most keep the number
// within 32 bits.
bool IsWholeNumber(const std::string& textOf) {
  if (textOf.empty() || textOf.size() > 9) return false;
  for (char ch : textOf)
    if (ch < '0' || ch > '9') return false;
  return true;
}

// The code before the first ":" of a pin tag.
std::string TagCode(const std::string& tag) { return tag.substr(0, tag.find(':')); }

// Probe names of the sets the wires reach, built on first use and kept up to date by the reader.
struct SetIndex {
  bool built = false;
  std::unordered_map<std::string, int32_t> byName;  // the last point of each name
};
// Keyed by the address of the set, so an index must not outlive its set; ResetWiringIndex drops
// them all.
std::unordered_map<const qsb::Fixture*, SetIndex>& WiringIndex() {
  static std::unordered_map<const qsb::Fixture*, SetIndex> index;
  return index;
}

// Returns the point's number from 1, or 0 for an unknown name. The first search in a set reads all
// its names; after that a new probe is found only if NoteProbeName reported it.
int32_t FindProbe(qsb::Fixture& set, const std::string& name) {
  SetIndex& index = WiringIndex()[&set];
  if (!index.built) {
    index.built = true;
    index.byName.clear();
    for (int32_t i = 1; i <= set.TPCount(); ++i) index.byName[set.TPName(i)] = i;
  }
  auto it = index.byName.find(name);
  return it == index.byName.end() ? 0 : it->second;
}

void psAddWiringToProbe(qsb::Fixture& set, const std::string& name, const std::string& wiring) {
  const int32_t index = FindProbe(set, name);
  if (index == 0) return;
  // Appended, so a probe with several wires carries one ":WR!" text after the other.
  set.SetTPWiring(index, set.TPWiring(index) + wiring);
}

void psAddWiringToPPin(const std::string& code, const std::string& wiring) {
  int32_t bank = 0, row = 0, column = 0;
  if (!GetBankRowCol(code, bank, row, column) || !InGrid(row, column)) return;
  auto ppns = GetDrawingObject(kPPNS);
  if (!ppns) return;
  DR3070PinRef* entry = GridEntry(bank, row, column);
  if (!entry || entry->Index == 0) {
    // A wire can name a pin before its PINS statement. The element is then added at 0, 0 to hold
    // the wiring, and pfParsePersonalityPin later moves it to its place through the grid entry.
    const int32_t index = ppns->ElementAdd(qsb::qviDrawingShapes::qvDSOctagon, 0, 0, 0, 0, kPinRadius,
                                           qsb::qviFillStyle::qvFillTransparent, ImportContext().penThickness,
                                           0, 0, false, kDrawMode, 0, code + wiring);
    if (entry) *entry = {kPPNS, index};
    return;
  }
  auto object = GetDrawingObject(entry->Object);
  if (!object) return;
  const std::string tag = object->ElementTag(entry->Index);
  // The entry stands for a place, not a spelling, so the wiring is added only when the tag begins
  // with this very code.
  if (!tag.empty() && TagCode(tag) == code) object->SetElementTag(entry->Index, tag + wiring);
}

}  // namespace

// The first character is the bank, the next two the row, the rest the column: "213005" is bank 2,
// row 13, column 5. A code of three characters or fewer gives true with all three 0.
bool GetBankRowCol(const std::string& code, int32_t& bank, int32_t& row, int32_t& column) {
  bank = row = column = 0;
  if (code.size() <= 3) return true;
  auto number = [](const std::string& part, int32_t& out) {
    if (!gfDRIsInt(part)) return false;
    out = static_cast<int32_t>(platform::RoundHalfEven(gfDRGetSingleValue(part)));
    return true;
  };
  return number(code.substr(0, 1), bank) && number(code.substr(1, 2), row) && number(code.substr(3), column);
}

// Columns above 100 share the x of the column 100 lower, and x falls as the column rises: in bank
// 2, columns 5 and 105 both lie at 73 * 0.15 + 2.15 = 13.1.
float pf3070ColLoc(int32_t bank, int32_t column) {
  const int32_t c = column > 100 ? column - 100 : column;
  return static_cast<float>(78 - c) * 0.15f + (bank == 2 ? 2.15f : 16.4f);
}

// Columns above 100 are set off by half the row pitch of 0.7, down in bank 2 and up in bank 1. Row
// 13 lies at 10 * 0.7 + 1.3 = 8.3; its column 105 is at 7.95 in bank 2 and 8.65 in bank 1.
float pf3070RowLoc(int32_t bank, int32_t row, int32_t column) {
  float y = static_cast<float>(23 - row) * 0.7f + 1.3f;
  if (column > 100) y += bank == 2 ? -0.35f : 0.35f;
  return y;
}

std::string pfFormatBRCNetTag(const std::string& boardKey, int32_t netID) {
  // ID 0 stands for no net, and the tag then stays without a net part.
  if (netID == 0) return {};
  return ":NT!" + boardKey + "!" + platform::FormatInt(netID);
}

std::string pfFormatTPWiring(const qsb::Fixture* set, const std::string& endName,
                             const std::vector<std::string>& words) {
  std::string out = ":WR!" + endName;
  if (IsWholeNumber(endName)) {
    // A pin has no board or set, but their two separators are still written.
    out += "!!";
  } else if (set) {
    const qsb::CircuitBoard* board = set->CircuitBoard();
    std::string setKey = set->Key();
    if (!setKey.empty() && setKey.back() == '|') setKey.pop_back();
    out += "!" + (board ? board->Key() : std::string()) + "!" + setKey;
  }
  if (words.size() >= 4) {
    // Coax and Tw-Pr take the first field after the end, any other word the one after it: pin
    // 213005 gives ":WR!213005!!!Coax" but ":WR!213005!!!!Red".
    const bool kind = ContainsNoCase(words[3], "Coax") || ContainsNoCase(words[3], "Tw-Pr");
    out += (kind ? "!" : "!!") + words[3];
  }
  for (size_t i = 4; i < words.size() && i < 7; ++i) out += "!" + words[i];
  return out;
}

// Pin and wire statements only look these objects up and never add them, so this has to run before
// them.
void AddPersonalityPins() {
  const auto& product = ImportContext().gProduct;
  if (!product) return;
  for (const char* key : kObjectKeys)
    if (auto object = product->DrawingObjects().Add(key)) object->SetVisible(false);
}

void ClearPinGrids() {
  ImportContext().pinGrid3070.assign(static_cast<size_t>(2 * kRows * kColumns), DR3070PinRef{});
}

void pfParsePersonalityPin(const qsb::Net* net, const std::string& statement, bool other) {
  const auto words = text::Words(statement);
  if (words.empty()) return;
  const std::string& code = words[0];
  const int32_t netID = net ? net->ID() : 0;
  const qsb::CircuitBoard* board = net ? net->CircuitBoard() : nullptr;
  const std::string boardKey = board ? board->Key() : std::string();
  int32_t bank = 0, row = 0, column = 0;
  if (!GetBankRowCol(code, bank, row, column) || !InGrid(row, column)) return;

  float x = pf3070ColLoc(bank, column);
  float y = pf3070RowLoc(bank, row, column);
  // The second word shifts only a plain pin in y; the branches for the keywords below leave it
  // unused.
  const float offset =
      words.size() >= 2 && pfLeadingNumber(words[1]) != 0 ? pfGetScaledYValue(words[1]) : 0.0f;
  int8_t object = other ? kOPPNS : kPPNS;
  qsb::qviDrawingShapes shape = qsb::qviDrawingShapes::qvDSOctagon;
  // The first keyword found decides. A socketed pin keeps its octagon and its place, so nothing is
  // done here.
  if (ContainsNoCase(statement, "SOCKETED")) {
  } else if (ContainsNoCase(statement, "DRILLED")) {
    object = kDNS, shape = qsb::qviDrawingShapes::qvDSCross;
  } else if (ContainsNoCase(statement, "BLOCKED")) {
    object = kBPS, shape = qsb::qviDrawingShapes::qvDSOctagonAngledCross;
  } else if (!ContainsNoCase(statement, "OVERRIDE")) {
    y += offset;
  } else {
    shape = qsb::qviDrawingShapes::qvDSRectangle;
    for (size_t i = 0; i < words.size(); ++i) {
      if (words[i] != "OVERRIDE") continue;
      // The first number after OVERRIDE moves y and the second x, both scaled like the board_xy
      // coordinates.
      if (i + 1 < words.size()) y += pfGetScaledYValue(words[i + 1]);
      if (i + 2 < words.size()) x += pfGetScaledXValue(words[i + 2]);
    }
  }
  const bool square = shape == qsb::qviDrawingShapes::qvDSRectangle;
  // A rectangle is given by two corners 0.045 to each side of the centre; the other shapes by
  // centre and radius, with the end point 0.
  const float x0 = square ? x - kHalfSquare : x, y0 = square ? y - kHalfSquare : y;
  const float x1 = square ? x + kHalfSquare : 0, y1 = square ? y + kHalfSquare : 0;
  const std::string netTag = pfFormatBRCNetTag(boardKey, netID);

  DR3070PinRef* entry = GridEntry(bank, row, column);
  if (entry && entry->Index != 0) {
    // The code's element stays where it is, whichever object holds it.
    auto holder = GetDrawingObject(entry->Object);
    if (!holder) return;
    const int32_t i = entry->Index;
    holder->SetXStart(i, x0);
    holder->SetYStart(i, y0);
    if (square) {
      holder->SetXEnd(i, x1);
      holder->SetYEnd(i, y1);
    }
    holder->SetRadius(i, kPinRadius);
    holder->SetElementShape(i, shape);
    holder->SetElementColor(i, kRed);
    holder->SetElementID(i, netID);
    const std::string tag = holder->ElementTag(i);
    // The net text goes behind the old tag, because that may already hold wiring.
    holder->SetElementTag(i, (tag.empty() ? code : tag) + netTag);
    return;
  }
  auto target = GetDrawingObject(object);
  if (!target) return;
  const int32_t index =
      target->ElementAdd(shape, x0, y0, x1, y1, kPinRadius, qsb::qviFillStyle::qvFillTransparent,
                         ImportContext().penThickness, kRed, kRed, false, kDrawMode, netID, code + netTag);
  // Remembered so that later statements and wires for this place change this element and do not
  // draw a second one.
  if (entry) *entry = {object, index};
}

void psParseFixtureWiringLine(const std::string& statement, qsb::Fixture* mainSet,
                              qsb::Fixture* transferSet) {
  const auto words = text::Words(statement);
  if (words.size() < 3) return;
  const std::string& end1 = words[0];
  const std::string& end2 = words[2];
  auto setOf = [&](const std::string& name) {
    // Names that begin with 'T' are looked up among the transfer probes, others in the main set.
    return !name.empty() && name[0] == 'T' ? transferSet : mainSet;
  };
  const std::string naming1 = pfFormatTPWiring(setOf(end1), end1, words);
  const std::string naming2 = pfFormatTPWiring(setOf(end2), end2, words);
  auto receive = [&](const std::string& end, const std::string& wiring) {
    if (IsWholeNumber(end)) {
      psAddWiringToPPin(end, wiring);
    } else if (end != "TERMINAL") {
      if (qsb::Fixture* set = setOf(end)) psAddWiringToProbe(*set, end, wiring);
    }
  };
  // Crossed on purpose: each end stores the name of the other, so a wire from P5 to 213005 puts
  // ":WR!213005!!" on P5 and ":WR!P5" with board and set on the pin.
  receive(end1, naming2);
  receive(end2, naming1);
}

void ResetWiringIndex() { WiringIndex().clear(); }

void NoteProbeName(qsb::Fixture& set, int32_t index) {
  auto it = WiringIndex().find(&set);
  // Without a built index there is nothing to update: the first search reads the whole set, this
  // probe included.
  if (it == WiringIndex().end() || !it->second.built) return;
  it->second.byName[set.TPName(index)] = index;
}

}  // namespace qdr::cv3070
