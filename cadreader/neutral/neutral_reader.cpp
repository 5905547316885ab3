/*
 * Turns each line of a Mentor Neutral file into a Record of words and hands it to a handler chosen
 * by its keyword. The handlers share one NeutralLoad, which carries the current pad, the open
 * outline, the layer names and the via spans from record to record, and they write to the board
 * that ImportContext holds as current. A handler rejects a record by calling Unreadable, whose
 * exception LoadMentorNeutral logs before going on with the next line. Work that needs the whole
 * file, such as the via pad stacks, waits until the last line is read.
 */
#include "cadreader/neutral/neutral_reader.h"

#include <algorithm>
#include <exception>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_header.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/neutral/neutral_load.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qdr::neutral {

Record::Record(const std::string& line) : line_(line) {
  count_ = gfDRGetSpaceDelimitedParams(line, words_, true);
  // Keeps words_ exactly as long as count_, the bound that Param and At test before they index it.
  words_.resize(static_cast<size_t>(count_));
}

// For optional words: an index out of range gives an empty string. That string is static, so
// callers may hold the returned reference.
const std::string& Record::Param(int32_t index) const {
  static const std::string empty;
  return index >= 0 && index < count_ ? words_[static_cast<size_t>(index)] : empty;
}

// For words a record cannot do without: a missing one ends the record with an exception, where
// Param would return an empty string.
const std::string& Record::At(int32_t index) const {
  if (index < 0 || index >= count_) Unreadable("missing word " + platform::FormatInt(index));
  return words_[static_cast<size_t>(index)];
}

void Record::Require(int32_t count) const {
  if (count_ < count) Unreadable("too few words");
}

void Unreadable(const std::string& what) {
  throw platform::Error(platform::err::kInvalidArgument, "Neutral", what);
}

std::string ViaSpan::Name() const {
  return PadName + "_" + platform::FormatInt(From) + "_" + platform::FormatInt(To);
}

std::shared_ptr<qsb::CircuitBoard> CurrentBoard() { return ImportContext().gCircuitBoard; }

// ---- Layers ----

namespace {
bool WholeNumber(const std::string& text, int32_t& value) {
  // Nine digits at most keep the value within 32 bits: 999999999 fits, while ten digits might not.
  // Signs and decimal points are refused too, and value is left untouched on failure.
  if (text.empty() || text.size() > 9) return false;
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  value = static_cast<int32_t>(platform::LeadingNumber(text));
  return true;
}
}  // namespace

// Keeps names unique and in order of first use, because a name's place in the list can serve as
// its layer number.
void psAddLayer(NeutralLoad& load, const std::string& name) {
  if (name.empty()) return;
  if (std::find(load.layerNames.begin(), load.layerNames.end(), name) == load.layerNames.end())
    load.layerNames.push_back(name);
}

namespace {
// True when every layer word is a whole number: the layers then stack by their numbers. A list
// that names any layer keeps the order of first use.
bool AllNumbered(const std::vector<std::string>& names) {
  int32_t value = 0;
  return std::all_of(names.begin(), names.end(), [&](const std::string& n) { return WholeNumber(n, value); });
}
}  // namespace

// Gives the layer's own number when all listed names are whole numbers, otherwise its place
// counted from 1, and 0 for an unlisted name. In the list "1", "4" the layer "4" is number 4; in
// "TOP", "4" it is number 2.
int32_t pfGetLayerNum(const NeutralLoad& load, const std::string& name) {
  auto it = std::find(load.layerNames.begin(), load.layerNames.end(), name);
  if (it == load.layerNames.end()) return 0;
  int32_t value = 0;
  if (AllNumbered(load.layerNames) && WholeNumber(name, value)) return value;
  return static_cast<int32_t>(it - load.layerNames.begin()) + 1;
}

void psAddLayersSingle(NeutralLoad& load) {
  auto board = CurrentBoard();
  if (!board || load.layerNames.empty()) return;
  // Sorts a copy, since pfGetLayerNum relies on the order of the names in load. Comparing values
  // puts "2" before "10", which a text sort would not.
  std::vector<std::string> names = load.layerNames;
  if (AllNumbered(names))
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      int32_t x = 0, y = 0;
      WholeNumber(a, x);
      WholeNumber(b, y);
      return x < y;
    });
  auto layers = board->Layers();
  std::shared_ptr<qsb::Layer> top, bottom;
  for (size_t i = 0; i < names.size(); ++i) {
    // The first name is the top and the last the bottom. A single layer counts as top only, so it
    // gets no swap partner below.
    const char* surface = i == 0 ? "TOP" : i + 1 == names.size() ? "BOTTOM" : "INTERNAL";
    auto layer = gfLayerSingle(*layers, names[i], surface, "CONDUCTOR");
    if (i == 0) top = layer;
    if (i != 0 && i + 1 == names.size()) bottom = layer;
  }
  if (top && bottom) {
    top->SetLayerSwap(bottom->Key());
    bottom->SetLayerSwap(top->Key());
  }
}

// ---- Boards and the routing outline ----

namespace {

// Moves the board, net and part pointers of the context together, so that later records reach the
// new board through any of them.
void AddCircuitBoard(NeutralLoad& load, const std::string& name) {
  DRImportContext& c = ImportContext();
  if (!c.gProduct) Unreadable("no product");
  auto board = c.gProduct->CircuitBoards().Add(name, "");
  if (!board) Unreadable("board " + name + " cannot be added");
  board->SetTag("CADR|" + platform::FormatInt(load.boardCount));
  c.gCircuitBoard = board;
  c.gNets = board->Nets();
  c.gParts = board->Parts();
}

// Adds points from word index from onward. With from = 5 and ten words ending in "-", the pairs
// are words 5 and 6, then 7 and 8; the loop stops before the dash, which keeps the outline open
// for the next line.
void OutlinePairs(NeutralLoad& load, const Record& record, int32_t from) {
  // Pairs while a second word follows; a lone word after the last pair is not a coordinate.
  for (int32_t i = from; i < record.Count() - 1; i += 2)
    load.outline->LineTo(gfDRBuildXYString(record.Param(i), record.Param(i + 1)));
  if (record.Last() == "-") {
    load.outlineContinues = true;
  } else {
    load.outline->EndLine();
    load.outline.reset();
    load.outlineContinues = false;
  }
}

}  // namespace

void psBoardsLine(NeutralLoad& load, const Record& record) {
  const std::string& keyword = record.Keyword();
  if (keyword == "BOARD") {
    if (load.boardCount == 0) {
      ++load.boardCount;
      if (record.Count() >= 2 && CurrentBoard()) CurrentBoard()->SetName(record.Param(1));
      return;
    }
    // Every further BOARD record begins a board, so that the records after it never land on the
    // board before it; one without its name is called after its count and still logged.
    ++load.boardCount;
    // Must come before AddCircuitBoard: the layers go to the current board, and that call replaces
    // it.
    psAddLayersSingle(load);
    const bool named = !record.Param(1).empty();
    AddCircuitBoard(load, named ? record.Param(1) : "BOARD" + platform::FormatInt(load.boardCount));
    if (!named) Unreadable("a further board without its name");
    return;
  }
  if (keyword == "B_ATTR") {
    if (record.Param(1) != "BOARD_ROUTING_OUTLINE" || !CurrentBoard()) return;
    record.Require(5);
    auto shape = CurrentBoard()->Outline("", "QX_OUTLINELAYER", "");
    auto polygon = shape ? shape->PolyGon("", "", "") : nullptr;
    if (!polygon) Unreadable("the board has no outline polygon");
    load.outline = polygon;
    load.outline->StartAt(gfDRBuildXYString(record.At(3), record.At(4)));
    OutlinePairs(load, record, 5);
    return;
  }
  // A continuation line of the outline: every word is a coordinate.
  if (!load.outline) {
    // Ends the continuation, so that later lines with unknown keywords are ignored again.
    load.outlineContinues = false;
    return;
  }
  OutlinePairs(load, record, 0);
}

namespace {

void UnitsLine(NeutralLoad& load, const Record& record) {
  const std::string& unit = record.At(1);
  qsb::Header* header = ImportContext().gHeader;
  if (!header) return;
  header->Units(gfDRGetUnits(unit), "");
  const float factor = header->ConversionFactor();
  // A factor of 0 would shrink converted holes to nothing, so 1 stands in for it. Holes are
  // converted as they are read, so a units record affects only those after it.
  load.unitFactor = factor == 0 ? 1.0f : factor;
}

// A continuation line has no keyword of its own, so it is recognised last, by the open outline
// alone. The empty branch for geometry records keeps them from being taken for coordinates.
void Dispatch(NeutralLoad& load, const Record& record) {
  const std::string& k = record.Keyword();
  if (k == "B_UNITS") {
    UnitsLine(load, record);
  } else if (k == "BOARD" || k == "B_ATTR") {
    psBoardsLine(load, record);
  } else if (k == "NET" || k == "N_PIN" || k == "N_VIA" || k == "N_TEST") {
    psRoutesLine(load, record);
  } else if (k == "COMP" || k == "C_PIN" || k == "C_PROP") {
    psComponentLine(load, record);
  } else if (k == "PAD" || k == "P_SHAPE") {
    psPadStackLine(load, record);
  } else if (k == "GEOM" || k == "G_PIN") {
    // Geometry records are not read.
  } else if (k == "HOLE") {
    psHoleLine(load, record);
  } else if (k == "T_TEST") {
    psTestPointLine(load, record);
  } else if (load.outlineContinues && record.Count() > 0) {
    psBoardsLine(load, record);
  }
}

}  // namespace

}  // namespace qdr::neutral

namespace qdr {

bool LoadMentorNeutral(int16_t /*fileNumber*/) {
  using namespace neutral;
  DRImportContext& c = ImportContext();
  auto reader = c.gFileReader;
  if (!reader) return false;
  NeutralLoad load;
  std::vector<std::string> lines;
  int64_t lineNumber = 0;
  while (reader->GetLines(lines)) {
    for (const std::string& line : lines) {
      ++lineNumber;
      try {
        Dispatch(load, Record(line));
      } catch (const platform::Cancelled&) {
        // Cancelling has to end the whole load, so it is passed on before the general handler can
        // treat it as a bad record.
        throw;
      } catch (const std::exception&) {
        // The record is skipped; the load goes on with the next one.
        gsDRLogErrorText("Syntax Error", "Neutral Line " + platform::FormatInt(lineNumber),
                         line.size() > 256 ? line.substr(0, 256) : line);
      }
    }
  }
  // Shapes and holes may stand after the vias that use them, so the spans are built only now.
  psBuildViaPadStacks(load);
  if (c.gProduct)
    for (const auto& board : c.gProduct->CircuitBoards()) psSetCBLayerSets(load, *board);
  // Serves the last board; each board before it got its layers when the next BOARD record arrived.
  psAddLayersSingle(load);
  return true;
}

}  // namespace qdr
