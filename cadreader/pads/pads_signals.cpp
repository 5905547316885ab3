// The *VIA* section (via pad stacks with their holes and pads per level) and the *SIGNAL*
// sections (a net's pin pairs and the routes between them: widths, layer changes, arcs, vias).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/pads/pads_frame.h"
#include "platform/core/checked_integer.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/plain_decimal.h"
#include "platform/core/text_compare.h"

namespace qdr::pads {

namespace {

constexpr const char* kSignals = "Signals";
constexpr const char* kVias = "Vias";

// The straight segments drawn into one polyline, found by either end within 0.0005 inch as the
// polyline's own segment test finds them, in constant time per question. Cells of 0.004 inch in
// an open-addressed table whose slots head lists of one flat entry array: adding a segment
// allocates nothing once the arrays have grown, and clearing for the next polyline is a stamp.
// A cell much wider than the reach makes most questions look into one cell, not four.
class SegmentIndex {
 public:
  void Clear() {
    entries_.clear();
    ++stamp_;
    used_ = 0;
  }
  void Add(float x1, float y1, float x2, float y2) {
    Push(Cell(x1, y1), {x1, y1, x2, y2});
    Push(Cell(x2, y2), {x2, y2, x1, y1});
  }
  bool Has(float x1, float y1, float x2, float y2) const {
    // A start within 0.0005 lies in the cells that x1 +- 0.0006 and y1 +- 0.0006 fall in: one or
    // two per axis.
    const int64_t x0 = Grid(x1 - kReach), xn = Grid(x1 + kReach);
    const int64_t y0 = Grid(y1 - kReach), yn = Grid(y1 + kReach);
    for (int64_t gx = x0; gx <= xn; ++gx)
      for (int64_t gy = y0; gy <= yn; ++gy)
        for (int32_t e = Head(Key(gx, gy)); e >= 0; e = entries_[static_cast<size_t>(e)].next) {
          const Segment& s = entries_[static_cast<size_t>(e)].segment;
          if (Near(s.x1, x1) && Near(s.y1, y1) && Near(s.x2, x2) && Near(s.y2, y2)) return true;
        }
    return false;
  }

 private:
  struct Segment {
    float x1, y1, x2, y2;
  };
  struct Entry {
    Segment segment;
    int32_t next;  // the cell's entry added before, -1 for none
  };
  struct Slot {
    uint64_t key = 0;
    uint64_t stamp = 0;  // a slot of another stamp is empty
    int32_t head = -1;
  };
  static constexpr float kReach = 0.0006f;  // beyond the 0.0005 of Near, past any rounding
  static bool Near(float a, float b) { return std::fabs(a - b) <= 0.0005f; }
  static constexpr double kCell = 0.004;
  // Cells beyond 10^12 inches are the edge cell (a corner there is still compared by its own
  // coordinates); a NaN corner gets a cell of its own.
  static constexpr int64_t kEdgeGrid = int64_t{1} << 50;
  static int64_t Grid(float v) {
    if (std::isnan(v)) return kEdgeGrid + 16;
    int64_t cell = 0;
    if (!platform::TryNarrowToInteger(std::floor(static_cast<double>(v) / kCell), cell))
      return v < 0 ? -kEdgeGrid : kEdgeGrid;
    return std::clamp(cell, -kEdgeGrid, kEdgeGrid);
  }
  static uint64_t Key(int64_t gx, int64_t gy) {
    return (static_cast<uint64_t>(gx) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(gy);
  }
  static uint64_t Cell(float x, float y) { return Key(Grid(x), Grid(y)); }
  size_t Home(uint64_t key) const {
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    return static_cast<size_t>(key) & (slots_.size() - 1);
  }
  int32_t Head(uint64_t key) const {
    if (slots_.empty()) return -1;
    for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (slot.stamp != stamp_) return -1;
      if (slot.key == key) return slot.head;
    }
  }
  Slot& SlotFor(uint64_t key) {
    size_t i = Home(key);
    while (slots_[i].stamp == stamp_ && slots_[i].key != key) i = (i + 1) & (slots_.size() - 1);
    return slots_[i];
  }
  void Push(uint64_t key, const Segment& segment) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = SlotFor(key);
    if (slot.stamp != stamp_) {
      slot = Slot{key, stamp_, -1};
      ++used_;
    }
    entries_.push_back({segment, slot.head});
    slot.head = static_cast<int32_t>(entries_.size() - 1);
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    for (const Slot& slot : old)
      if (slot.stamp == stamp_) SlotFor(slot.key) = slot;
  }
  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // a power of two in size, at most half used
  uint64_t stamp_ = 1;
  size_t used_ = 0;
};

// Digits, signs, points and exponents only: the word reads alike alone and inside "(x,y)".
bool PlainNumber(const std::string& word) {
  if (word.empty()) return false;
  for (char c : word)
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) return false;
  return true;
}

bool HasPinSeparator(const std::string& word) {
  return word.find('.') != std::string::npos || word.find('-') != std::string::npos;
}

// The two words of a route point and its "(x,y)" text, made only when a call takes the text:
// most points reach the polyline as numbers. The words' storage is used again point after point.
class PointWords {
 public:
  void Set(const std::string& x, const std::string& y) {
    x_.assign(x);
    y_.assign(y);
    made_ = false;
  }
  const std::string& Text() {
    if (!made_) {
      text_ = gfDRBuildXYString(x_, y_);
      made_ = true;
    }
    return text_;
  }

 private:
  std::string x_, y_, text_;
  bool made_ = true;  // before the first point the text is empty
};

class SignalReader {
 public:
  SignalReader(std::shared_ptr<qsb::Net> net, bool noConnect) : net_(std::move(net)), noConnect_(noConnect) {}

  void Line(const SectionLine& line, Block& block) {
    if (line.remark) return;
    const Words& w = line.words;
    if (IsCoordinateLine(w))
      Coordinate(w);
    else
      PinPair(w, line.text, block);
  }

 private:
  static bool IsCoordinateLine(const Words& w) {
    return w.Count() >= 4 && IsValidNumber(w.Param(0)) && IsValidNumber(w.Param(1)) &&
           gfDRIsLong(w.Param(2)) && IsValidNumber(w.Param(3));
  }

  void PinPair(const Words& w, const std::string& text, Block& block) {
    polyline_.reset();
    const std::string& first = w.Param(0);
    std::string second;
    if (platform::ContainsNoCase(text, ".REUSE.")) {
      second = w.Param(w.Count() - 1);
      for (int32_t i = 2; i < w.Count(); ++i)
        if (w.Param(i) == ".REUSE.") {
          second = w.Param(i - 1);
          break;
        }
    } else {
      second = w.Param(1);
    }
    auto board = State().board;
    if (!board) Fail("no circuit board");
    std::string part1, pin1, part2, pin2;
    const bool has1 = HasPinSeparator(first), has2 = HasPinSeparator(second);
    if (has1) gsDRGetPartPin(first, part1, pin1);
    if (has2) gsDRGetPartPin(second, part2, pin2);
    for (const std::string* word : {&first, static_cast<const std::string*>(&second)})
      if (!word->empty() && !HasPinSeparator(*word))
        LogLineWarning(block, kSignals, "Pin Without Name: " + *word);
    if (!noConnect_) {
      if (!net_) Fail("no net");
      if (has1) net_->CompPin(part1, pin1, "", "ACCESSIBLE");
      if (has2) net_->CompPin(part2, pin2, "", "ACCESSIBLE");
    } else {
      if (has1) {
        net_ = pfGetOrAddNet(gfDRGetNoConnectNetName(part1 + "_" + pin1));
        if (net_) net_->CompPin(part1, pin1, "", "ACCESSIBLE");
      }
      if (has2) {
        secondNet_ = pfGetOrAddNet(gfDRGetNoConnectNetName(part2 + "_" + pin2));
        if (secondNet_) secondNet_->CompPin(part2, pin2, "", "ACCESSIBLE");
      }
    }
    if (has1) gfDRGetOrAddPart(part1, *board->Parts());
    if (has2) gfDRGetOrAddPart(part2, *board->Parts());
    previousLevel_.clear();
    lineDesc_.clear();
  }

  void Via(const std::string& padStack) {
    if (net_) net_->Via("", padStack, "", "ACCESSIBLE", current_.Text());
  }

  // Draws into the current point on the polyline.
  void Draw() {
    if (!polyline_) return;
    if (arcNow_) {
      polyline_->CircArcTo(current_.Text(), arcCentre_, arcDirection_);
      arcNow_ = arcPending_ = false;
    } else if (arcPending_) {
      return;  // the arc's centre itself
    } else if (segments_.Has(previousX_, previousY_, currentX_, currentY_)) {
      polyline_->StartAt(current_.Text());
    } else {
      LineTo();
      return;
    }
    penX_ = currentX_;
    penY_ = currentY_;
  }
  void LineTo() {
    if (currentPlain_)
      polyline_->LineTo(currentGX_, currentGY_);
    else
      polyline_->LineTo(current_.Text());
    segments_.Add(penX_, penY_, currentX_, currentY_);
    penX_ = currentX_;
    penY_ = currentY_;
  }
  void NewPolyline(const std::string& startXY, float x, float y) {
    polyline_ = pathBuilder_ ? pathBuilder_->PolyLine(lineDesc_, "") : nullptr;
    segments_.Clear();
    if (polyline_) polyline_->StartAt(startXY);
    penX_ = x;
    penY_ = y;
  }

  void Coordinate(const Words& w) {
    // Read first: a line without flags changes nothing. The flags are the word's leading number.
    const int32_t flags = WholeOfValue(w.At(4));
    const std::string& level = w.Param(2);
    const bool hasWord5 = w.Has(5);
    const std::string& word5 = w.Param(5);
    const float factor = State().ConvFactor;
    const std::string& xWord = w.Param(0);
    const std::string& yWord = w.Param(1);
    // The point is read before anything changes: a point that does not read leaves the one
    // before it as the previous point of the next line.
    // A plain decimal word is read once: the leading number and the dimension conversion both
    // read it exactly as this does.
    double plainX = 0, plainY = 0;
    const bool decimalX = platform::ParsePlainDecimal(xWord, plainX);
    const bool decimalY = platform::ParsePlainDecimal(yWord, plainY);
    const float x = SingleOf((decimalX ? plainX : Value(xWord)) * factor);
    const float y = SingleOf((decimalY ? plainY : Value(yWord)) * factor);
    // Plain number words: the polyline's point read from them as it would read them from the text.
    const bool plain = PlainNumber(xWord) && PlainNumber(yWord);
    float gx = 0, gy = 0;
    if (plain) {
      gx = decimalX ? qsb::gfScaleGCDim(SingleOf(plainX)) : qsb::gfConvGCDimToSng(xWord);
      gy = decimalY ? qsb::gfScaleGCDim(SingleOf(plainY)) : qsb::gfConvGCDimToSng(yWord);
    }
    std::swap(previous_, current_);
    current_.Set(xWord, yWord);
    currentX_ = x;
    currentY_ = y;
    currentPlain_ = plain;
    currentGX_ = gx;
    currentGY_ = gy;
    if (arcPending_) arcNow_ = true;
    if (noConnect_ && previousLevel_ == "0" && Value(level) > 0) net_ = secondNet_;

    if (hasWord5) {
      const bool thermal = word5 == "THERMAL";
      const bool arcWord = word5 == "CW" || word5 == "CCW";
      bool via = false;
      if (level == "0" && previousLevel_ == "0")
        via = !thermal && pfPadStackExists(word5);
      else if (flags <= 0)
        via = pfPadStackExists(word5);
      else if (flags & 0x100)
        via = !arcWord && !thermal && pfPadStackExists(word5);
      else if (flags & 0x600)
        via = !thermal && pfPadStackExists(word5);
      if (via) Via(word5);
      if (flags > 0 && (flags & 0x1000) && arcWord) {
        arcCentre_ = current_.Text();
        arcDirection_ = gfDRGetArcDir(word5);
        arcPending_ = true;
      }
    }

    const std::string& width = w.Param(3);
    // The line description "TR" & width, compared without making the text for every point.
    const bool sameWidth = lineDesc_.size() == width.size() + 2 && lineDesc_.compare(0, 2, "TR") == 0 &&
                           lineDesc_.compare(2, std::string::npos, width) == 0;
    if (!sameWidth) {
      lineDesc_ = "TR" + width;
      if (auto* primitives = ImportContext().gPrimitives) primitives->LineDesc(lineDesc_, w.Param(3));
      if (polyline_ && level == previousLevel_ && !arcNow_) {
        NewPolyline(previous_.Text(), previousX_, previousY_);
        if (polyline_) LineTo();
      }
    }

    if (WholeNumber(level) == 65) {
      if (polyline_ && previousLevel_ != "0") {
        Draw();
        if (hasWord5) {
          if (word5 == "STANDARDVIA")
            Via("STANDARDVIA");
          else if (word5 != "THERMAL" && word5 != "TEARDROP")
            Via(word5);
        }
      }
    } else if (level != previousLevel_ && level != "0") {
      if (previousLevel_ != "0") {
        Draw();
        if (gfDRIsLong(previousLevel_)) pfAddLayerSet(WholeNumber(previousLevel_), WholeNumber(level));
      }
      if (auto layer = pfGetLayer(WholeNumber(level))) layerKey_ = layer->Key();
      previousLevel_ = level;
      if (net_) {
        pathBuilder_ = net_->Path(layerKey_, "", "");
        NewPolyline(current_.Text(), currentX_, currentY_);
      }
      if (hasWord5 && word5 != "CW" && word5 != "CCW" && word5 != "TEARDROP" && pfPadStackExists(word5) &&
          !(flags & 0x100))
        Via(word5);
    } else if (level == "0" && level != previousLevel_) {
      if (polyline_ && !arcNow_ && !arcPending_ &&
          !segments_.Has(previousX_, previousY_, currentX_, currentY_))
        LineTo();
      previousLevel_ = "0";
    } else if (level == previousLevel_) {
      if (level != "0" && polyline_) Draw();
    }
    previousX_ = currentX_;
    previousY_ = currentY_;
  }

  std::shared_ptr<qsb::Net> net_, secondNet_;
  bool noConnect_ = false;
  PointWords current_, previous_;  // the point of this line and of the line before it
  std::string previousLevel_, lineDesc_, layerKey_;
  float currentX_ = 0, currentY_ = 0, previousX_ = 0, previousY_ = 0, penX_ = 0, penY_ = 0;
  bool currentPlain_ = false;            // current_ made of two plain number words
  float currentGX_ = 0, currentGY_ = 0;  // the point current_ reads as, when plain
  std::shared_ptr<qsb::GCPolyLineBuilder> pathBuilder_;
  std::shared_ptr<qsb::GCPolyGon> polyline_;
  SegmentIndex segments_;
  bool arcPending_ = false, arcNow_ = false;
  std::string arcCentre_, arcDirection_;
};

void psAddViaPadsToLevel(qsb::PadStack& stack, const std::string& size, const std::string& shape,
                         const std::string& length, const std::string& rotation, const std::string& levelText,
                         const std::string& viaLayers) {
  if (!gfDRIsLong(levelText)) return;
  const int32_t level = WholeNumber(levelText);
  std::string primitive;
  if (level > State().MaxLayer) {
    if (auto layer = pfGetLayer(level))
      psAddPadToPadStack(stack, size, shape, length, rotation, layer->Key(), primitive);
    return;
  }
  auto board = State().board;
  if (!board) Fail("no circuit board");
  std::vector<std::string> keys;
  for (const auto& layer : *board->Layers()) {
    if (layer->LayerType() != qsb::qviLayerTypes::qvLTTrace || !pfLayerSurfaceMatchesLevel(*layer, level))
      continue;
    bool wanted = viaLayers.empty() || viaLayers == "ALL";
    if (!wanted) {
      size_t start = 0;
      while (start <= viaLayers.size() && !wanted) {
        size_t bar = viaLayers.find('|', start);
        if (bar == std::string::npos) bar = viaLayers.size();
        wanted = viaLayers.compare(start, bar - start, layer->Key()) == 0 && bar > start;
        start = bar + 1;
      }
    }
    if (wanted) keys.push_back(layer->Key());
  }
  for (const std::string& key : keys)
    psAddPadToPadStack(stack, size, shape, length, rotation, key, primitive);
}

}  // namespace

std::shared_ptr<qsb::Net> pfGetOrAddNet(const std::string& name) {
  auto board = State().board;
  if (!board) return nullptr;
  try {
    auto nets = board->Nets();
    if (auto net = nets->LookUp(name)) return net;
    return nets->Route(name, "SIGNAL");
  } catch (const platform::Error&) {
    return nullptr;
  }
}

void psParseSignal(Block& block, std::shared_ptr<qsb::Net> net, bool noConnect) {
  SignalReader reader(std::move(net), noConnect);
  WalkSection(block, kSignals, [&](const SectionLine& line) { reader.Line(line, block); });
}

void psParseVias(Block& block) {
  std::shared_ptr<qsb::PadStack> stack;
  int32_t expected = 0, count = 0;
  bool done = false, accept = false;
  std::string viaLayers;
  WalkSection(block, kVias, [&](const SectionLine& line) {
    if (line.remark) return;
    const Words& w = line.words;
    if (w.Count() < 3) return;
    if (gfDRIsLong(w.Param(0)) && !done) {
      if (!stack) return;
      ++count;
      if (count > expected) accept = false;
      if (accept)
        psAddViaPadsToLevel(*stack, w.Param(1), w.Param(2), w.Param(5), w.Param(4), w.Param(0), viaLayers);
      if (count == expected) done = true;
      return;
    }
    if (w.Param(0).empty()) return;
    // A header that does not read leaves no via behind: its stack lines go to none, as those
    // before the first header do.
    stack.reset();
    done = accept = false;
    count = expected = 0;
    viaLayers.clear();
    // Everything the header needs is read before anything is made; a via without a hole reads
    // no drill range.
    const std::string& name = w.Param(0);
    const std::string& drill = w.Param(1);
    const int32_t stackLines = WholeNumber(w.Param(2));
    const bool drilled = Value(drill) > 0;
    const bool ranged = drilled && w.Count() >= 4;
    int32_t low = 0, high = 0;
    if (ranged) {
      low = WholeNumber(w.At(3));
      high = WholeNumber(w.At(4));
      if (low > high) std::swap(low, high);
    }
    auto* stacks = ImportContext().gPadStacks;
    if (!stacks) Fail("no pad stack library");
    stack = stacks->PadStack(name);
    accept = true;
    expected = stackLines;
    if (!drilled) return;
    const std::string primitive = "HD" + drill;
    if (auto* primitives = ImportContext().gPrimitives) primitives->CircleDef(primitive, drill);
    std::string holeLayers;
    if (ranged) {
      // Levels a layer can stand for: -2 .. 255.
      for (int32_t level = std::max(low, -2); level <= std::min(high, 255); ++level)
        viaLayers += "|" + pfLayersRef(platform::FormatInt(level));
      gfDRAddLayerSet(name, viaLayers, State().board->Layers());
      holeLayers = name;
    } else {
      viaLayers = holeLayers = "ALL";
    }
    const std::string hole = "HD" + name + drill;
    stacks->HoleDef(hole, "ELECTRICAL", primitive, "", "", holeLayers, "");
    if (stack) stack->HoleRef(hole, "(0,0)");
  });
}

}  // namespace qdr::pads
