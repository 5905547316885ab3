// The *PARTDECAL* section: each decal a pattern and an empty package; its pad stack blocks pad
// stacks of standard primitives with their holes; pin copper polygon primitives, joined with the
// pads they hold; its terminals the pattern's pins.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/enums/sides_units.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/product_header.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/pads/pads_frame.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qdr::pads {

namespace {

constexpr const char* kSection = "PartDecal";
// How far past its terminals a decal's pad stack block or copper may name a pin.
constexpr int32_t kPinsBeyondTerminals = 4096;

// One line of a pad stack block, with lengths already scaled and kept as text. Orientation and
// Offset are filled for the finger shapes RF and OF and stay empty for the others.
struct PadsStackPad {
  std::string PrimitiveName, Level, Orientation, Offset;
};

// A slot of the terminal table, whose index is the pin's ordinal. Slot 0 is no real terminal: it
// holds the pads of the block written for pin 0, which serve pins without pads of their own.
// HasStack records that a stack line of a known shape was read, even one that gave no pad.
struct PadsTerminal {
  std::vector<PadsStackPad> Pads;
  std::string PinName;
  float X = 0, Y = 0;
  int32_t PadCount = 0;
  bool HasStack = false;
};

// Copper belonging to one pin. Centre makes the corners relative to the middle of the shape, while
// the Min and Max bounds stay in decal coordinates. DefinedPrimitive is set on the shape whose
// polygon was drawn; UsedPrimitive is what the pin places and may name another shape's polygon.
struct PadsCopperShape {
  std::vector<std::pair<float, float>> Corners;
  int32_t CornerCount = 0;
  std::string DefinedPrimitive, Level;
  float CentreX = 0, CentreY = 0, MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  std::string UsedPrimitive;
};

qsb::Primitives& Primitives() {
  auto* p = ImportContext().gPrimitives;
  if (!p) Fail("no primitive library");
  return *p;
}
qsb::PadStacks& PadStacks() {
  auto* p = ImportContext().gPadStacks;
  if (!p) Fail("no pad stack library");
  return *p;
}

std::string WithoutEquals(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '='), text.end());
  return text;
}

// The number in a field: the whole field must convert.
double FieldNumber(const std::string& text) {
  double v = 0;
  if (!platform::TryParseDouble(text, v)) Fail("\"" + text + "\" is not a number");
  return v;
}

// Factor from the decal's unit letter to the header's unit: with "I" and a header in inches, 100
// becomes 0.1. A user grid other than 1 leaves lengths unscaled, and a unit without a case keeps
// the previous factor. Zero is replaced by 1, since it would collapse every length to 0.
float ScaleFactor(const std::string& letter, float previous) {
  const qsb::Header* header = ImportContext().gHeader;
  if (!header) return previous != 0 ? previous : 1.0f;
  float factor = previous;
  if (header->UserGrid() != 1.0f) {
    factor = 1.0f;
  } else {
    const bool mils = letter == "I";
    switch (header->Unit()) {
      case qsb::qviUnits::qvInches: factor = mils ? 0.001f : 0.03937008f; break;
      case qsb::qviUnits::qvCentimeters:
      case qsb::qviUnits::qvUserCM: factor = mils ? 0.00254f : 1.0f; break;
      case qsb::qviUnits::qvMilliInches:
      case qsb::qviUnits::qvUserThousanths: factor = mils ? 1.0f : 39.37008f; break;
      case qsb::qviUnits::qvMilliMeters: factor = mils ? 0.0254f : 1.0f; break;
      default: break;
    }
  }
  return factor == 0 ? 1.0f : factor;
}

// The offset runs along the finger: an offset of 5 goes to x at orientation 0 and to y at
// orientation 90.
std::string PadPosition(const PadsStackPad& pad) {
  std::string x = "0", y = "0";
  if (Value(pad.Offset) != 0) {
    const double orientation = Value(pad.Orientation);
    if (orientation == 0)
      x = pad.Offset;
    else if (orientation == 90)
      y = pad.Offset;
  }
  return gfDRBuildPositionString(x, y, pad.Orientation);
}

// Collects one decal at a time. Header starts it, the line handlers fill terminals_ and copper_,
// and Complete writes the pins into the pattern. That waits until the decal ends because a pin's
// stack depends on its terminal, pad block and copper together, which arrive on separate lines.
// Complete therefore has to run before the tables are reused, and once more after the last line.
class DecalReader {
 public:
  void Line(const SectionLine& line, Block& block);
  // Completes the pending decal.
  void Complete();
  // Counts a non-empty line against the open pad stack block.
  void CountBlockLine() {
    // The block closes on the line after the announced number: with blockLines_ at 3, the fourth
    // counted line closes it.
    if (blockOpen_ && ++blockCounter_ > blockLines_) blockOpen_ = false;
  }

 private:
  void Header(const Words& w);
  void Terminal(const Words& w);
  void PadHeader(const Words& w, Block& block);
  // The ordinal of the decal's first terminal of that name; 0 when there is none.
  int32_t TerminalNamed(const std::string& name) const;
  void StackLine(const Words& w);
  void CopperHeader(const Words& w, Block& block);
  void Corner(const Words& w);
  void Centre(PadsCopperShape& c);
  std::string CopperPrimitive(size_t index, int32_t& counter);
  std::string MatchingCopper(size_t index) const;
  void PinsAndCopper(qsb::PadStack& stack, const PadsTerminal& t, const PadsCopperShape& c);
  // An existing stack is looked up first, so pads join the one that PadHeader created and
  // StackLine may have given holes.
  std::shared_ptr<qsb::PadStack> StackOf(size_t pin) {
    const std::string name = JoinedName("PS", "", decal_, platform::FormatInt(static_cast<int64_t>(pin)));
    if (auto stack = PadStacks().Item(name)) return stack;
    return PadStacks().PadStack(name);
  }
  // Bounds how far a pin number in the data can grow the tables. It depends on the terminals read
  // so far: after 8 of them the limit is 4104.
  size_t PinLimit() const { return terminalCount_ + kPinsBeyondTerminals; }

  float factor_ = 0;
  std::string decal_;
  std::shared_ptr<qsb::Pattern> pattern_;
  // Both tables begin with slot 0 present, so a pin's ordinal serves directly as its index.
  std::vector<PadsTerminal> terminals_ = std::vector<PadsTerminal>(1);
  std::vector<PadsCopperShape> copper_ = std::vector<PadsCopperShape>(1);
  size_t terminalCount_ = 0;
  // Copper corner collection.
  bool collecting_ = false;
  size_t copperIndex_ = 0;
  int32_t cornerCursor_ = 0;
  // The open pad stack block.
  bool blockOpen_ = false;
  int32_t blockLines_ = 0, blockCounter_ = 0;
  size_t blockPin_ = 0;
  std::shared_ptr<qsb::PadStack> blockStack_;
  int32_t padCounter_ = 0;
};

void DecalReader::Line(const SectionLine& line, Block& block) {
  if (line.remark) return;
  const Words& w = line.words;
  const std::string& key = w.Param(0);
  const std::string& second = w.Param(1);
  // Tested first, so a decal whose own name is "PAD" or begins with T still opens as a decal. The
  // order below matters too: while copper corners are awaited, a line of numbers is a corner even
  // if a pad block is open.
  if (second == "I" || second == "M") {
    Header(w);
  } else if (key == "PAD") {
    PadHeader(w, block);
  } else if (!key.empty() && key[0] == 'T' && key != "TAG") {
    Terminal(w);
  } else if (key == "CLOSED" || key == "OPEN" || key == "CIRCLE") {
    collecting_ = false;
  } else if (key == "COPCLS") {
    CopperHeader(w, block);
  } else if (key == "COPCUT" || key == "COPOPN" || key == "COPCIR" || key == "COPCCO") {
    // Other kinds of piece stop the collection, so that their coordinates are not added to the pin
    // copper.
    collecting_ = false;
  } else if (collecting_) {
    Corner(w);
  } else if (blockOpen_ && key != "VALUE") {
    StackLine(w);
  }
}

void DecalReader::Header(const Words& w) {
  // Has to come first: Complete still needs the previous decal's name and tables, which are
  // overwritten below.
  Complete();
  factor_ = ScaleFactor(w.Param(1), factor_);
  decal_ = w.Param(0);
  auto* patterns = ImportContext().gPatterns;
  if (!patterns) Fail("no pattern library");
  pattern_ = patterns->PatternDef(decal_);
  if (auto* packages = ImportContext().gPackages) packages->PackageDef(decal_, "", "", "", "");
  terminals_.assign(1, PadsTerminal());
  copper_.assign(1, PadsCopperShape());
  terminalCount_ = 0;
  collecting_ = false;
  padCounter_ = 0;
}

// With a factor of 1, "T-100 50 -100 50 A1" is a terminal named A1 at (-100, 50). With fewer than
// five fields the ordinal becomes the name. A line whose x or y does not read is skipped without
// using up an ordinal.
void DecalReader::Terminal(const Words& w) {
  if (w.Count() == 1) return;
  std::string first = w.Param(0);
  first.erase(std::remove(first.begin(), first.end(), 'T'), first.end());
  // The first field without its letter is the x: the fields shift by one.
  double x = 0, y = 0;
  if (w.Count() < 2 || !ReadNumber(first, x) || !ReadNumber(w.Param(1), y)) return;
  ++terminalCount_;
  // Grows only: a pad block may already have made later slots, and their pads must survive.
  if (terminals_.size() < terminalCount_ + 1) terminals_.resize(terminalCount_ + 1);
  PadsTerminal& t = terminals_[terminalCount_];
  t.X = SingleOf(x * factor_);
  t.Y = SingleOf(y * factor_);
  t.PinName = w.Count() >= 5 ? w.Param(4) : platform::FormatInt(static_cast<int64_t>(terminalCount_));
}

void DecalReader::PadHeader(const Words& w, Block& block) {
  collecting_ = false;
  // Closed before the checks, so that the stack lines after a rejected header do not fall into the
  // previous pin's block.
  blockOpen_ = false;
  const std::string& pinText = w.At(1);
  const int32_t lines = platform::ToInt32(Value(w.At(2)));
  // The pin is its terminal's ordinal, or the terminal's name where the ordinal would not say
  // which terminal (pins named "A1" or "B9@1", and "@1", "@2" for terminals without a number).
  std::string stackTail = pinText;
  int32_t pin = 0;
  if (!platform::TryParseInt32(pinText, pin)) {
    // Searches the terminals read so far, so a block that names its pin has to follow that
    // terminal's line.
    pin = TerminalNamed(pinText);
    if (pin == 0) {
      LogLineError(block, kSection,
                   "no pin named \"" + pinText + "\" at line " + platform::FormatInt(block.LineNumber()));
      return;
    }
    // The stack is named by ordinal because StackOf rebuilds the name from the ordinal when the
    // pins are written.
    stackTail = platform::FormatInt(static_cast<int64_t>(pin));
  }
  // Pin 0 is accepted: it is the block shared by pins without one of their own.
  if (pin < 0 || static_cast<size_t>(pin) > PinLimit()) {
    LogLineError(block, kSection, "pin number out of range");
    return;
  }
  blockOpen_ = true;
  blockLines_ = lines;
  blockCounter_ = 0;
  blockPin_ = static_cast<size_t>(pin);
  blockStack_ = PadStacks().PadStack(JoinedName("PS", "", decal_, stackTail));
  if (terminals_.size() < blockPin_ + 1) terminals_.resize(blockPin_ + 1);
  // A repeated block for the same pin replaces the pads collected before.
  terminals_[blockPin_].Pads.clear();
  padCounter_ = 0;
}

int32_t DecalReader::TerminalNamed(const std::string& name) const {
  for (size_t i = 1; i <= terminalCount_ && i < terminals_.size(); ++i)
    if (terminals_[i].PinName == name) return static_cast<int32_t>(i);
  return 0;
}

void DecalReader::StackLine(const Words& w) {
  // The level, its layer and the size come first, for every shape: a line of another shape
  // still makes its level's layer, and one whose level does not read is a failing line.
  const std::string& levelText = w.At(0);
  const std::string& sizeText = w.At(1);
  const std::string& shape = w.At(2);
  const float size = sizeText == "0" ? 0.0f : SingleOf(Value(sizeText) * factor_);
  const int32_t level = WholeNumber(levelText);
  const std::string layersRef = pfLayersRef(levelText);
  const bool finger = shape == "RF" || shape == "OF";
  if (!(shape == "R" || shape == "O" || shape == "A" || shape == "S" || finger)) return;
  const std::string size7 = SingleText(size);
  std::string drill, orientation, offset, length;
  bool mechanical = false;
  auto scaled = [&](double v) { return DoubleText(v * static_cast<double>(factor_)); };
  // Round and octagonal-coded lines share one layout: the drill in the fourth field and "N" in the
  // fifth for a mechanical hole.
  if (shape == "R" || shape == "O") {
    if (w.Has(3)) drill = scaled(Value(WithoutEquals(w.Param(3))));
    mechanical = w.Param(4) == "N";
  } else if (shape == "A" || shape == "S") {
    // Field 5 loses its "=", field 4 is read as written.
    const std::string& f4 = w.Param(3);
    // The drill is the fifth field when that is a number, else the fourth, and the "N" flag
    // follows it. With a factor of 1, both "0 60 S 35 N" and "0 60 S 0 35 N" give a mechanical
    // hole of 35.
    const std::string f5 = WithoutEquals(w.Param(4));
    if (w.Count() >= 5) {
      if (pfIsSng(f5))
        drill = scaled(FieldNumber(f5));
      else if (pfIsSng(f4))
        drill = scaled(FieldNumber(f4));
    } else if (w.Count() == 4 && pfIsSng(f4)) {
      drill = scaled(FieldNumber(f4));
    }
    mechanical = w.Has(4) && !pfIsSng(f5) ? w.Param(4) == "N" : w.Param(5) == "N";
  } else {
    // A finger's fields are orientation, length, offset, drill and flag: "0 60 RF 90 100 10 35 N"
    // is 100 long, turned by 90, offset by 10, with a mechanical hole of 35 when the factor is 1.
    orientation = w.Param(3);
    if (w.Has(4)) length = scaled(Value(w.Param(4)));
    if (w.Has(5)) offset = scaled(FieldNumber(WithoutEquals(w.Param(5))));
    if (w.Has(6)) drill = scaled(FieldNumber(WithoutEquals(w.Param(6))));
    mechanical = w.Param(7) == "N";
  }
  // The hole comes before the pad size is looked at, so a line of size 0 can still drill. Its name
  // joins decal and drill, so pins of one decal with the same drill refer to the same hole name.
  if (!drill.empty() && drill != "0") {
    const std::string primitive = "HD" + drill;
    Primitives().CircleDef(primitive, drill);
    const std::string hole = JoinedName("PS", "HD", decal_, drill);
    PadStacks().HoleDef(hole, mechanical ? "MECHANICAL" : "ELECTRICAL", primitive, "", "", "ALL", "");
    if (blockStack_) blockStack_->HoleRef(hole, "(0,0)");
  }
  // A block left open across a decal header fills the new decal's table.
  if (terminals_.size() < blockPin_ + 1) terminals_.resize(blockPin_ + 1);
  PadsTerminal& t = terminals_[blockPin_];
  if (size > 0) {
    PadsStackPad pad;
    pad.PrimitiveName = pfAddStandardPrimitive(size7, shape, length);
    pad.Level = platform::FormatInt(level);
    if (finger) {
      pad.Orientation = orientation;
      pad.Offset = offset;
    }
    t.Pads.push_back(pad);
    t.PadCount = ++padCounter_;
    // Pin 0's pads go into its stack at once, because Complete writes pins from 1 up and merely
    // looks this stack up. The other pins wait for Complete, where copper may be joined to their
    // pads.
    if (blockPin_ == 0 && blockStack_)
      blockStack_->Pad(layersRef, pad.PrimitiveName, "", "", "", "", PadPosition(pad));
  }
  // Set even when the size gave no pad, which keeps Complete from handing this pin the shared
  // stack of pin 0.
  t.HasStack = true;
}

void DecalReader::CopperHeader(const Words& w, Block& block) {
  if (w.Count() < 5) return;
  // The copper's pin field counts from 0 and terminals from 1, so field 2 goes to slot 3, and -1
  // goes to slot 0.
  const int32_t pinField = WholeNumber(w.At(4));
  const int32_t corners = WholeNumber(w.At(1));
  if (corners < 3) return;
  // For -1 the cast wraps to the largest size_t and adding 1 brings it back to 0, so -1 passes.
  // Once this test has passed, the addition below cannot overflow.
  if (pinField < -1 || static_cast<size_t>(pinField) + 1 > PinLimit()) {
    LogLineError(block, kSection, "pin number out of range");
    return;
  }
  copperIndex_ = static_cast<size_t>(pinField + 1);
  if (copper_.size() < copperIndex_ + 1) copper_.resize(copperIndex_ + 1);
  // Taken after the resize, which may move the shapes and would leave an earlier reference
  // dangling.
  PadsCopperShape& c = copper_[copperIndex_];
  // The corners are kept as they come: the count announced sizes nothing.
  c.Corners.clear();
  c.CornerCount = corners;
  c.Level = w.Param(3);
  c.MinX = c.MinY = c.MaxX = c.MaxY = c.CentreX = c.CentreY = 0;
  collecting_ = true;
  cornerCursor_ = 0;
}

void DecalReader::Corner(const Words& w) {
  PadsCopperShape& c = copper_[copperIndex_];
  // A line of blanks is a corner at (0, 0); a line of one word lacks the y.
  if (w.Count() == 1) Fail("word 1 missing");
  const float x = SingleOf(Value(w.Param(0)) * factor_);
  const float y = SingleOf(Value(w.Param(1)) * factor_);
  c.Corners.emplace_back(x, y);
  // The announced count ends the collection: with 4 announced, the fourth corner closes the shape
  // and centres it.
  if (++cornerCursor_ >= c.CornerCount) {
    collecting_ = false;
    Centre(c);
  }
}

void DecalReader::Centre(PadsCopperShape& c) {
  if (c.Corners.empty()) return;
  c.MinX = c.MaxX = c.Corners[0].first;
  c.MinY = c.MaxY = c.Corners[0].second;
  for (const auto& [x, y] : c.Corners) {
    c.MinX = std::min(c.MinX, x);
    c.MaxX = std::max(c.MaxX, x);
    c.MinY = std::min(c.MinY, y);
    c.MaxY = std::max(c.MaxY, y);
  }
  // Corners with x from 10 to 30 get CentreX 20 and are shifted to run from -10 to 10. Complete
  // puts the pin at this centre, which brings the copper back to its place.
  c.CentreX = c.MinX + (c.MaxX - c.MinX) / 2;
  c.CentreY = c.MinY + (c.MaxY - c.MinY) / 2;
  for (auto& [x, y] : c.Corners) {
    x -= c.CentreX;
    y -= c.CentreY;
  }
}

// Looks for a shape with the same outline, so that one polygon can serve several pins. Centred
// corners make the position on the decal irrelevant, but they are compared in order, so the same
// outline begun at another corner does not match. The first match decides, and its name is empty
// if its polygon has not been drawn yet.
std::string DecalReader::MatchingCopper(size_t index) const {
  const PadsCopperShape& own = copper_[index];
  for (size_t i = 0; i < copper_.size(); ++i) {
    if (i == index) continue;
    const PadsCopperShape& other = copper_[i];
    if (other.CornerCount != own.CornerCount || other.Corners.size() != own.Corners.size()) continue;
    bool same = true;
    for (size_t j = 0; j < own.Corners.size() && same; ++j)
      same = std::fabs(other.Corners[j].first - own.Corners[j].first) <= 0.00001f &&
             std::fabs(other.Corners[j].second - own.Corners[j].second) <= 0.00001f;
    if (same) return other.DefinedPrimitive;
  }
  return {};
}

std::string DecalReader::CopperPrimitive(size_t index, int32_t& counter) {
  std::string name = MatchingCopper(index);
  if (!name.empty()) return name;
  // The counter advances just for newly drawn polygons, so reused outlines leave no gaps in the
  // numbering.
  name = JoinedName("CP", "", decal_, platform::FormatInt(++counter));
  auto polygon = Primitives().PolyGonDef(name);
  PadsCopperShape& c = copper_[index];
  if (polygon) {
    for (size_t j = 0; j < c.Corners.size(); ++j) {
      const std::string xy =
          gfDRBuildXYString(SingleText(c.Corners[j].first), SingleText(c.Corners[j].second));
      if (j == 0)
        polygon->StartAt(xy);
      else
        polygon->LineTo(xy);
    }
  }
  c.DefinedPrimitive = name;
  return name;
}

// Fills the stack of a pin that has both pads and copper. A pad on another layer is placed as it
// is; a pad on the copper's layer is merged with the copper into one complex primitive. The caller
// must have set c.UsedPrimitive, and t must carry the terminal's position.
void DecalReader::PinsAndCopper(qsb::PadStack& stack, const PadsTerminal& t, const PadsCopperShape& c) {
  const std::string copperLayer = pfLayersRef(c.Level);
  // Tests the terminal against the copper's bounding box, not its outline; both are in decal
  // coordinates.
  const bool inside = c.MinX <= t.X && t.X <= c.MaxX && c.MinY <= t.Y && t.Y <= c.MaxY;
  bool joined = false;
  for (const PadsStackPad& pad : t.Pads) {
    if (pad.PrimitiveName.empty()) continue;
    const std::string padLayer = pfLayersRef(pad.Level);
    if (padLayer != copperLayer) {
      if (inside) stack.Pad(padLayer, pad.PrimitiveName, "", "", "", "", PadPosition(pad));
    } else if (inside) {
      const std::string name = pad.PrimitiveName + "|" + c.UsedPrimitive;
      if (auto complex = Primitives().ComplexPrimitiveDef(name)) {
        complex->PrimitiveRef(c.UsedPrimitive, "0", "0", "0", "");
        // The copper's centre is the origin of the joined primitive, so the pad is placed relative
        // to it: a terminal at x 12 with the centre at 20 puts the pad at -8.
        complex->PrimitiveRef(pad.PrimitiveName, SingleText(t.X - c.CentreX), SingleText(t.Y - c.CentreY),
                              pad.Orientation, "");
      }
      stack.Pad(padLayer, name, "", "", "", "", "(0,0)");
      joined = true;
    }
  }
  // When no pad was merged, the copper has not been placed yet and is added by itself.
  if (!joined) stack.Pad(copperLayer, c.UsedPrimitive, "", "", "", "", "(0,0)");
}

void DecalReader::Complete() {
  collecting_ = false;
  if (!pattern_ || terminalCount_ == 0) {
    pattern_.reset();
    return;
  }
  // Taken out of the member first, so a failure further down, or a second call, cannot write this
  // decal again.
  auto pattern = std::move(pattern_);
  pattern_.reset();
  // The upper bound covers slots that pad blocks made beyond the terminals; copper_ is grown to
  // match so that both can be indexed by the same pin.
  const size_t upper = terminals_.size() - 1;
  if (copper_.size() < upper + 1) copper_.resize(upper + 1);
  int32_t counter = 0;
  for (size_t i = 1; i <= upper; ++i) {
    std::shared_ptr<qsb::PadStack> stack;
    PadsTerminal& t = terminals_[i];
    PadsCopperShape& c = copper_[i];
    float x = t.X, y = t.Y;
    // Copper is used as pin copper when its level is "0"; a slot that received none has an empty
    // level and falls through to the plain pads.
    if (c.Level == "0" && !c.Corners.empty()) {
      stack = StackOf(i);
      c.UsedPrimitive = CopperPrimitive(i, counter);
      if (!t.Pads.empty()) {
        PinsAndCopper(*stack, t, c);
      } else if (terminals_[0].Pads.empty()) {
        stack->Pad(pfLayersRef(c.Level), c.UsedPrimitive, "", "", "", "", "(0,0)");
      } else {
        // Slot 0 has no position of its own, so it borrows this terminal's for the bounds test and
        // the pad's place in the joined primitive.
        terminals_[0].X = t.X;
        terminals_[0].Y = t.Y;
        PinsAndCopper(*stack, terminals_[0], c);
      }
      // The polygon's corners are relative to the copper's centre, so the pin has to sit there and
      // not at the terminal.
      x = c.CentreX;
      y = c.CentreY;
    } else if (!t.Pads.empty()) {
      stack = StackOf(i);
      for (const PadsStackPad& pad : t.Pads)
        if (!pad.PrimitiveName.empty())
          stack->Pad(pfLayersRef(pad.Level), pad.PrimitiveName, "", "", "", "", PadPosition(pad));
    }
    // A pin for which no stack was read uses the decal's stack for pin 0. If that does not exist
    // either, the pin gets no reference in the pattern.
    if (!stack && !t.HasStack) stack = PadStacks().Item(JoinedName("PS", "", decal_, "0"));
    if (stack)
      pattern->PadStackRef(stack->Key(), t.PinName,
                           gfDRBuildPositionString(SingleText(x), SingleText(y), "0"));
  }
}

}  // namespace

// Defines the primitive and returns its name, which is built from the dimensions. An empty name,
// as for shape "A", means that nothing was defined; Complete passes over such pads.
std::string pfAddStandardPrimitive(const std::string& size, const std::string& shape,
                                   const std::string& length) {
  if (shape == "R") {
    Primitives().CircleDef("CD" + size, size);
    return "CD" + size;
  }
  if (shape == "S") {
    Primitives().RectCenterDef("SD" + size, size, length);
    return "SD" + size;
  }
  // Writers give length 0 for a round-ended finger: it is as long as it is wide. A finger
  // shorter than its width keeps its length.
  const std::string& fingerLength = Value(length) <= 0 ? size : length;
  if (shape == "OF") {
    // The name keeps the length as written even when the width stands in for it: size 60 and
    // length 0 give "OD60x0", an oval of 60 by 60.
    const std::string name = "OD" + size + "x" + length;
    Primitives().OvalDef(name, fingerLength, size);
    return name;
  }
  if (shape == "RF") {
    const std::string name = "RD" + size + "x" + length;
    Primitives().RectCenterDef(name, fingerLength, size);
    return name;
  }
  return {};
}

void psAddPadToPadStack(qsb::PadStack& padStack, const std::string& size, const std::string& shape,
                        const std::string& length, const std::string& rotation, const std::string& layersRef,
                        std::string& primitive) {
  // With size 0 the caller's `primitive` keeps its earlier value; with a shape that has no
  // primitive it becomes empty and no pad is added.
  if (Value(size) == 0) return;
  primitive = pfAddStandardPrimitive(size, shape, length);
  if (!primitive.empty())
    padStack.Pad(layersRef, primitive, "", "", "", "", gfDRBuildPositionString("0", "0", rotation));
}

bool pfPadStackExists(const std::string& name) {
  // Reads the context directly, because PadStacks() fails without a library, whereas here its
  // absence just means false.
  auto* stacks = ImportContext().gPadStacks;
  return stacks && stacks->Item(name) != nullptr;
}

void psParsePartDecals(Block& block) {
  DecalReader reader;
  WalkSection(
      block, kSection, [&](const SectionLine& line) { reader.Line(line, block); },
      [&](const Words&) { reader.CountBlockLine(); });
  try {
    // No further header follows the last decal, so it is written here. An error from it is logged
    // and does not reach the caller.
    reader.Complete();
  } catch (const platform::Error&) {
    LogLineError(block, kSection);
  }
}

}  // namespace qdr::pads
