// The 3070 board_xy file: units and scale, the board outline, tooling holes, the probe-able pads
// of each node, the pads of device pins, device outlines and sides, probe keepouts, and the
// placement of each board of a panel.
#include <cmath>
#include <limits>
#include <unordered_map>

#include "boardlib/devices/net_test.h"
#include "boardlib/enums/drills.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/core/value_texts.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "cadreader/cv3070/cv3070_text.h"
#include "platform/core/conversions.h"

namespace qdr::cv3070 {

namespace {

using platform::ContainsNoCase;
using platform::StartsWithNoCase;
using text::Trimmed;
using text::Without;

constexpr const char* kWarningTitle = "Board_xy file";
constexpr float kNoMinimum = DR3070Board::kNoMinimum;

// Turns a 1-based board number into a pointer into the shared table; 0, a negative number or one
// past the end gives null, so callers must test the result. With three boards, entry 3 is index 2
// and entry 4 is null. The pointer is into a vector, so don't hold it across anything that may add
// boards.
DR3070Board* Entry(int32_t entry) {
  auto& table = ImportContext().boards3070;
  if (entry < 1 || static_cast<size_t>(entry) > table.size()) return nullptr;
  return &table[static_cast<size_t>(entry - 1)];
}

// Gives back the keyword that opens the section in the file, for use in warnings. Node pads are
// therefore reported as ALTERNATES and device pins as OTHER. Sections without a row yield an empty
// text.
std::string SectionName(XYSection section) {
  switch (section) {
    case XYSection::Outline: return "OUTLINE";
    case XYSection::Tooling: return "TOOLING";
    case XYSection::NodePads: return "ALTERNATES";
    case XYSection::DevicePins: return "OTHER";
    case XYSection::DeviceOutlines: return "DEVICES";
    case XYSection::Keepout: return "KEEPOUT";
    case XYSection::Boards: return "BOARDS";
    default: return "";
  }
}

// A point as the model's position texts take it, with rotation 0.
std::string PositionText(float x, float y) {
  return gfDRBuildPositionString(gfDRNumberText(x), gfDRNumberText(y), "0");
}

// X before the first comma; Y and the rest from the text after it, split at the first blank.
// False when there is no comma.
bool SplitPoint(const std::string& statement, float& x, float& y, std::string& rest, bool& hasBlank) {
  // With a scale of 0.001, "1000, 2000 TOP" gives x = 1, y = 2, rest "TOP" and hasBlank true.
  // Without a blank after Y, as in "1000,2000", rest is the Y text itself, so a caller that needs
  // a word after the point must test hasBlank and not whether rest is empty.
  const size_t comma = statement.find(',');
  if (comma == std::string::npos) return false;
  x = pfGetScaledXValue(statement.substr(0, comma));
  std::string after = statement.substr(comma + 1);
  const size_t first = after.find_first_not_of(" \t");
  after = first == std::string::npos ? std::string() : after.substr(first);
  const size_t blank = after.find(' ');
  hasBlank = blank != std::string::npos;
  y = pfGetScaledYValue(hasBlank ? after.substr(0, blank) : after);
  rest = hasBlank ? Trimmed(after.substr(blank + 1)) : after;
  return true;
}

qsb::qviAccessType AccessOf(int32_t code) { return static_cast<qsb::qviAccessType>(code); }

// A collected device pin statement with where it came from.
struct PinStatement {
  std::string text;
};

// The board's parts by folded key and name while the file is read.
class PartFinder {
 public:
  // Both spellings go into one index in lower case, so "u1" finds a part named "U1". emplace
  // doesn't overwrite: when two parts fold to the same text, the earlier one in the collection
  // keeps the entry. The index is built once, so while the file is read new parts have to be added
  // through GetOrAdd to be found again.
  explicit PartFinder(qsb::Parts& parts) : parts_(parts) {
    for (const auto& part : parts) {
      index_.emplace(platform::AsciiLower(part->Key()), part);
      index_.emplace(platform::AsciiLower(part->Name()), part);
    }
  }
  std::shared_ptr<qsb::Part> GetOrAdd(const std::string& name) {
    const std::string folded = platform::AsciiLower(name);
    auto it = index_.find(folded);
    if (it != index_.end()) return it->second;
    // The index holds every key and name of the board's parts: a miss is a new part.
    auto part = parts_.Add(name, qsb::qviSides::qvNone);
    // Without this entry the next line naming the same part would miss and add it a second time. A
    // failed Add is not remembered, so a later mention tries again.
    if (part) index_.emplace(folded, part);
    return part;
  }

 private:
  qsb::Parts& parts_;
  std::unordered_map<std::string, std::shared_ptr<qsb::Part>> index_;
};

// What one reading of the file carries from line to line. section says how a data line is
// understood, and active says whether such lines belong to the board being loaded; keyword lines
// still change section while active is false.
struct XYPass {
  qsb::CircuitBoard* board = nullptr;
  int32_t entry = 1;
  XYSection section = XYSection::None;
  bool active = true;
  // True from a BOARD line until the next section keyword. In that stretch a PLACEMENT statement
  // is taken as this board's own although section is no longer None.
  bool blockJustOpened = false;
  // Outline.
  std::shared_ptr<qsb::Layer> outlineLayer;
  std::shared_ptr<qsb::GCPolyGon> outline;
  bool outlineStarted = false;
  // The first point is kept to close the outline, the last one to draw the next trace from.
  float firstX = 0, firstY = 0, lastX = 0, lastY = 0;
  // Node pads.
  std::shared_ptr<qsb::Net> nodeNet;
  std::string nodeName;
  // Device outlines.
  std::shared_ptr<qsb::Part> devicePart;
  std::string deviceLayer;
  std::vector<std::pair<float, float>> devicePoints;
  // Counts the points that came from lines without a semicolon. DrawDevice uses it to tell a box
  // given by two corners from a plain two-point line.
  int32_t deviceContinuationPoints = 0;
  // Device pins wait here as text until the end of the file, so their coordinates are converted
  // with the scale in force after the last line.
  std::vector<PinStatement> pins;
  std::unique_ptr<PartFinder> parts;
};

void Warn(const XYPass& p, const std::string& line) {
  gsDRLogWarning(kWarningTitle, SectionName(p.section), line);
}

// Creates what the section handlers look up later, so it has to run before the first line is
// handled: the outline layer and polygon, the tooling drill "2", and the conductor and legend
// layers whose names the pads and device outlines use.
void PrepareBoard(XYPass& p) {
  qsb::CircuitBoard& board = *p.board;
  auto layers = board.Layers();
  std::string key = "OUTLINE";
  p.outlineLayer = layers->Add("Outline", qsb::qviLayerTypes::qvLTOutline, "", &key);
  if (auto shape = board.Outline("", "", "")) p.outline = shape->PolyGon("", "", "");
  if (auto drills = board.DrillCollection()) {
    // The key "2" is the link to ToolingStatement, which looks up the same entry for each hole. An
    // existing entry is reused, and its name, layers and type are set again.
    auto tooling = drills->Item("2");
    if (!tooling) tooling = drills->Add("2", "2");
    if (tooling) {
      tooling->SetName("Tooling");
      tooling->SetFromLayer("Top");
      tooling->SetToLayer("Bottom");
      tooling->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
      tooling->SetView(qsb::qviDrillView::qvDrillViewAll);
    }
  }
  auto top = gfLayerSingle(*layers, "TOP", "TOP", "CONDUCTOR");
  auto bottom = gfLayerSingle(*layers, "BOTTOM", "BOTTOM", "CONDUCTOR");
  auto topLegend = gfLayerSingle(*layers, "TOPLEGEND", "TOP", "LEGEND");
  auto bottomLegend = gfLayerSingle(*layers, "BOTTOMLEGEND", "BOTTOM", "LEGEND");
  // Each side names the other as its swap partner, so the link is made just when both layers
  // exist. The legend pair below follows the same rule.
  if (top && bottom) {
    top->SetLayerSwap(bottom->Key());
    bottom->SetLayerSwap(top->Key());
  }
  if (topLegend && bottomLegend) {
    topLegend->SetLayerSwap(bottomLegend->Key());
    bottomLegend->SetLayerSwap(topLegend->Key());
  }
  // The via pad stack and its hole refer to this set by name, which is how one pad definition
  // covers both conductor layers.
  gfDRAddLayerSet("ALLTRACE", "TOP|BOTTOM", layers);
}

// Fills the import's shared libraries, which is why LoadBoardXY calls it for the first board
// alone. The names are a contract with the rest of this code: NodePad and ApplyDevicePins place
// PadStackTop, PadStackBottom and PadStackVia, and DrawDevice draws with PartOutLine. Renaming one
// here means renaming it there.
void AddLibraryDefinitions() {
  DRImportContext& c = ImportContext();
  if (c.gPrimitives) {
    c.gPrimitives->LineDesc("PartOutLine", ".001");
    c.gPrimitives->CircleDef("HD20", ".015");
    c.gPrimitives->RectCenterDef("CD50", ".030", ".030");
  }
  if (!c.gPadStacks) return;
  c.gPadStacks->HoleDef("HD20", "ELECTRICAL", "HD20", "", "", "ALLTRACE");
  if (auto via = c.gPadStacks->PadStack("PadStackVia")) {
    via->HoleRef("HD20", "");
    via->Pad("ALLTRACE", "CD50", "", "", "", "", "");
  }
  if (auto top = c.gPadStacks->PadStack("PadStackTop")) top->Pad("TOP", "CD50", "", "", "", "", "");
  if (auto bottom = c.gPadStacks->PadStack("PadStackBottom"))
    bottom->Pad("BOTTOM", "CD50", "", "", "", "", "");
}

void LowerMinima(const XYPass& p, float x, float y) {
  psSetMinX(p.entry, x);
  psSetMinY(p.entry, y);
}

// Records each segment twice, as a trace on the outline layer and as an edge of the board polygon.
// closing is true for the line that ends in a semicolon. A line without a comma is passed over.
void OutlinePoint(XYPass& p, const std::string& line, bool closing) {
  const size_t comma = line.find(',');
  if (comma == std::string::npos) return;
  const float x = pfGetScaledXValue(line.substr(0, comma));
  const float y = pfGetScaledYValue(Without(line.substr(comma + 1), ';'));
  if (!p.outline) return;
  // The first point has no segment yet, so it just starts the polygon. It enters the board's
  // minima when the second point arrives, through lastX and lastY.
  if (!p.outlineStarted) {
    p.outline->StartAt(PositionText(x, y));
    p.outlineStarted = true;
    p.firstX = x, p.firstY = y;
  } else {
    if (p.outlineLayer) p.outlineLayer->AddTrace(p.lastX, p.lastY, x, y, 0.01f, 0);
    p.outline->LineTo(PositionText(x, y));
    LowerMinima(p, p.lastX, p.lastY);
    LowerMinima(p, x, y);
  }
  p.lastX = x, p.lastY = y;
  if (!closing) return;
  // Adds the last edge if the file didn't return to its start. For 0,0; 10,0; 10,5; 0,5 the edge
  // from 0,5 to 0,0 is drawn here; if the file repeats 0,0 the difference is within 0.0001 and no
  // zero-length edge is added.
  if (std::fabs(x - p.firstX) > 0.0001f || std::fabs(y - p.firstY) > 0.0001f) {
    if (p.outlineLayer) p.outlineLayer->AddTrace(x, y, p.firstX, p.firstY, 0.01f, 0);
    p.outline->LineTo(PositionText(p.firstX, p.firstY));
  }
}

void ToolingStatement(XYPass& p, const std::string& statement) {
  // The form is diameter, blank, X, comma, Y. With a scale of 0.001, "125 1000,2000;" drills a
  // 0.125 hole at 1, 2. The comma is searched for after the blank, so a statement lacking either
  // one ends in the warning. The diameter is scaled like a coordinate.
  const std::string text = Without(statement, ';');
  const size_t blank = text.find(' ');
  const size_t comma = blank == std::string::npos ? std::string::npos : text.find(',', blank + 1);
  if (comma == std::string::npos) {
    Warn(p, statement);
    return;
  }
  const float diameter = pfGetScaledXValue(text.substr(0, blank));
  const float x = pfGetScaledXValue(text.substr(blank + 1, comma - blank - 1));
  const float y = pfGetScaledYValue(text.substr(comma + 1));
  auto drills = p.board->DrillCollection();
  if (auto tooling = drills ? drills->Item("2") : nullptr) tooling->DrillAdd(x, y, diameter, false, 0);
}

// Marks the net according to the third word of a NODE line. kind is the position in kWords plus
// one and must stay in step with the switch: "Critical" is at index 3, so kind is 4. The first
// match ends the search, and an unknown word leaves the net untouched.
void SetNetTests(qsb::Net& net, const std::string& word) {
  static const char* const kWords[] = {"No_Probe", "No_Access", "No_Manual", "Critical", "Long"};
  int32_t kind = 0;
  for (int32_t i = 0; i < 5 && kind == 0; ++i)
    if (ContainsNoCase(word, kWords[i])) kind = i + 1;
  if (kind == 0) return;
  auto& tests = net.Tests();
  // One test record per net is shared by repeated NODE lines. Flags are switched on here and not
  // cleared, so a net named once with No_Probe and later with Critical carries both.
  auto test = tests.Item("KZ3070|");
  if (!test) {
    test = std::make_shared<qsb::NetTest>();
    test->SetKey("KZ3070|");
    tests.Add(test, "KZ3070|");
  }
  switch (kind) {
    case 1: test->SetNoProbe(true); break;
    case 2: test->SetNoAccess(true); break;
    case 3: test->SetNoManual(true); break;
    case 4: test->SetCritical(true); break;
    default: test->SetDualStage(true); break;
  }
}

void NodeHeader(XYPass& p, const std::string& line) {
  // Closes the section of the previous node even when the board is inactive. Pads of the new node
  // are read after the next ALTERNATES line sets the section again.
  p.section = XYSection::None;
  if (!p.active) return;
  const auto words = text::Words(Without(line, ';'));
  // The net is looked up when the name changes; a repeated header for the same node keeps the net
  // already found. If the lookup gives null, NodePad drops the pads that follow.
  if (words.size() >= 2 && !words[1].empty() && words[1] != p.nodeName) {
    p.nodeName = words[1];
    p.nodeNet = p.board->Nets()->LookUp(gfDRTrimQuotes(words[1]));
  }
  if (p.nodeNet && words.size() >= 3) SetNetTests(*p.nodeNet, words[2]);
}

void NodePad(XYPass& p, const std::string& statement) {
  float x = 0, y = 0;
  std::string attributes;
  bool hasBlank = false;
  if (!SplitPoint(Without(statement, ';'), x, y, attributes, hasBlank)) {
    Warn(p, statement);
    return;
  }
  // Checked after the point is parsed, so a malformed statement is still reported when the node
  // has no net.
  if (!p.nodeNet) return;
  const std::string access = gfDRPadAccess(GetPadAccess(attributes));
  const std::string position = gfDRBuildPlaceString(gfDRNumberText(x), gfDRNumberText(y), "0", "");
  // BOTH becomes a via reaching both sides, TOP a test pad on top, and a pad with neither word
  // goes to the bottom.
  if (ContainsNoCase(attributes, "BOTH"))
    p.nodeNet->Via("V1", "PadStackVia", "", access, position);
  else if (ContainsNoCase(attributes, "TOP"))
    p.nodeNet->TestPad("T1", "PadStackTop", "", access, position);
  else
    p.nodeNet->TestPad("T1", "PadStackBottom", "", access, position);
}

// The collected device pin statements, in file order; one that cannot be read is skipped alone.
void ApplyDevicePins(XYPass& p) {
  std::string lastName;
  std::shared_ptr<qsb::Part> part;
  for (const PinStatement& pin : p.pins) {
    float x = 0, y = 0;
    std::string rest;
    bool hasBlank = false;
    // Unlike a node pad, a device pin needs a word after the point to name the part and pin.
    // Without a blank, rest would hold the Y text and be taken for a designator.
    if (!SplitPoint(Without(pin.text, ';'), x, y, rest, hasBlank) || !hasBlank) {
      gsDRLogWarning(kWarningTitle, "OTHER", pin.text);
      continue;
    }
    // The part and pin are the first word; the words after it are the pin's attributes.
    const size_t blank = rest.find(' ');
    // The designator is cut off before the side is looked for, so a part whose own name is TOP
    // doesn't decide the pad stack. With no blank in rest, substr takes all of it and the
    // attributes are empty, which leads to the bottom stack.
    const std::string designator = rest.substr(0, blank);
    const std::string attributes = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
    std::string partName, pinName;
    gsDRGetPartPin(designator, partName, pinName);
    const char* stack = text::HasWord(attributes, "TOP")    ? "PadStackTop"
                        : text::HasWord(attributes, "BOTH") ? "PadStackVia"
                                                            : "PadStackBottom";
    // Pins of one part usually stand together, so the part is looked up again just when the name
    // changes. An empty name gives a null part, and its pins are skipped below.
    if (partName != lastName) {
      lastName = partName;
      const std::string name = gfDRTrimQuotes(partName);
      part = name.empty() ? nullptr : p.parts->GetOrAdd(name);
    }
    if (!part) continue;
    part->PadStackRefAccess(stack, pinName,
                            gfDRBuildPlaceString(gfDRNumberText(x), gfDRNumberText(y), "0", ""), 0,
                            AccessOf(GetPadAccess(attributes)));
  }
  p.pins.clear();
}

// Begins a device and drops any points left from the one before. The name is the text before the
// first blank. withOutline is false for a device given as a single statement: no outline follows,
// so the legend layer is left alone. A line that names no side leaves the part's side as it was.
void StartDevice(XYPass& p, const std::string& line, bool withOutline) {
  p.devicePoints.clear();
  p.deviceContinuationPoints = 0;
  p.devicePart.reset();
  const size_t blank = line.find(' ');
  const std::string name = blank == std::string::npos ? std::string() : Trimmed(line.substr(0, blank));
  if (withOutline) p.deviceLayer = ContainsNoCase(line, "top") ? "TOPLEGEND" : "BOTTOMLEGEND";
  if (name.empty()) return;  // no part: the outline that follows is skipped with a warning
  p.devicePart = p.parts->GetOrAdd(name);
  if (!p.devicePart) return;
  if (ContainsNoCase(line, "bottom"))
    p.devicePart->SetSide(qsb::qviSides::qvBottom);
  else if (ContainsNoCase(line, "top"))
    p.devicePart->SetSide(qsb::qviSides::qvTop);
}

void AddDevicePoint(XYPass& p, const std::string& line) {
  const size_t comma = line.find(',');
  if (comma == std::string::npos) return;
  p.devicePoints.emplace_back(pfGetScaledXValue(line.substr(0, comma)),
                              pfGetScaledYValue(Without(line.substr(comma + 1), ';')));
}

void DrawDevice(XYPass& p, const std::string& statement) {
  // Points and counter are taken and cleared before the checks, so each early return still leaves
  // the next device with an empty list.
  auto points = p.devicePoints;
  p.devicePoints.clear();
  const int32_t fromLines = p.deviceContinuationPoints;
  p.deviceContinuationPoints = 0;
  if (points.empty()) return;
  if (!p.devicePart) {
    Warn(p, statement);  // an outline whose device line named no part
    return;
  }
  // One continuation point plus the closing statement's point are opposite corners of a box.
  // Corners 0,0 and 2,1 become 0,0; 2,0; 2,1; 0,1; 0,0. Any other list is drawn as it stands,
  // without an added closing edge.
  if (points.size() == 2 && fromLines == 1) {
    const auto [x0, y0] = points[0];
    const auto [x1, y1] = points[1];
    points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  }
  auto artwork = p.devicePart->ArtWork(p.deviceLayer, "", "");
  auto builder = artwork ? artwork->PolyLineBuilder() : nullptr;
  auto polyline = builder ? builder->PolyLine("PartOutLine", "") : nullptr;
  if (!polyline) return;
  polyline->StartAt(gfDRBuildXYStringFromSingle(points[0].first, points[0].second));
  for (size_t i = 1; i < points.size(); ++i)
    polyline->LineTo(gfDRBuildXYStringFromSingle(points[i].first, points[i].second));
  polyline->EndLine();
}

void DeviceLine(XYPass& p, const std::string& line, bool statement) {
  if (!statement) {
    // The side word is tested before the comma, so a line naming a side starts a device even if it
    // also contains a comma.
    if (ContainsNoCase(line, "top") || ContainsNoCase(line, "bottom")) {
      StartDevice(p, line, true);
    } else if (line.find(',') != std::string::npos) {
      AddDevicePoint(p, line);
      ++p.deviceContinuationPoints;
    }
    return;
  }
  // Collected points mean that this statement ends an outline, so its own point is added before
  // drawing. With no points pending, the statement can be a device that has no outline.
  if (!p.devicePoints.empty()) {
    AddDevicePoint(p, line);
    DrawDevice(p, line);
  } else if (ContainsNoCase(line, "bottom")) {
    StartDevice(p, line, false);
  }
}

// The statement a keyword line, a point list or a section is given.
void SectionStatement(XYPass& p, const std::string& line) {
  switch (p.section) {
    case XYSection::Outline: OutlinePoint(p, line, true); break;
    case XYSection::Tooling: ToolingStatement(p, line); break;
    case XYSection::NodePads: NodePad(p, line); break;
    case XYSection::DevicePins: p.pins.push_back({line}); break;
    case XYSection::DeviceOutlines: DeviceLine(p, line, true); break;
    case XYSection::Keepout: {
      // The closing line carries the last point, so it has to be added before the keepout is built
      // from the list.
      AddKeepoutLine(Without(line, ';'));
      DRImportContext& c = ImportContext();
      AddKeepOutToCB(*p.board, static_cast<qsb::qviSides>(gfDRGetSide(c.keepoutSide3070)), p.entry);
      break;
    }
    default: break;
  }
}

// Outlines, device outlines and keepouts spread one shape over several lines, the last of which
// has the semicolon. In the other sections a line without one carries no data and is ignored.
void ContinuationLine(XYPass& p, const std::string& line) {
  switch (p.section) {
    case XYSection::Outline: OutlinePoint(p, line, false); break;
    case XYSection::DeviceOutlines: DeviceLine(p, line, false); break;
    case XYSection::Keepout: AddKeepoutLine(line); break;
    default: break;
  }
}

// A keyword line beginning with "NODE", or a statement beginning with the word and a blank.
bool IsNodeHeader(const XYPass& p, const std::string& line, bool statement) {
  if (!statement) return StartsWithNoCase(line, "NODE");
  if (!text::FirstWordIs(line, "NODE")) return false;
  // In these three sections a statement whose first word is NODE goes to the section's own
  // handling, so it doesn't close the section.
  return p.section != XYSection::Outline && p.section != XYSection::Tooling && p.section != XYSection::Boards;
}

// Sorts one line by its ending. Without a semicolon it opens a section, heads a node or continues
// a shape; with one it completes a statement. The line must not be empty, since back() is used at
// once; LoadBoardXY filters empty lines out.
void HandleXYLine(XYPass& p, const std::string& line) {
  const bool statement = line.back() == ';';
  if (!statement) {
    // Works on a copy because pfBoardXYDataType reads the current section to judge ALTERNATES and
    // overwrites it on a match.
    XYSection section = p.section;
    if (pfBoardXYDataType(line, section)) {
      p.blockJustOpened = false;
      if (section == XYSection::Board) {
        // END BOARD is reported as the same section as BOARD, so the text has to be compared here.
        // From this point data lines are ignored until another BOARD line is accepted.
        if (line == "END BOARD") {
          p.active = false;
          p.section = XYSection::None;
          return;
        }
        p.active = p.board && pfParseBoardLine(line, *p.board);
        p.blockJustOpened = true;
        p.outlineStarted = false;
      } else if (section == XYSection::Keepout) {
        DRImportContext& c = ImportContext();
        const auto words = text::Words(line);
        // A KEEPOUT line without a side word applies to both sides. The point list goes back to
        // its single placeholder, so points of an earlier keepout don't enter this one.
        c.keepoutSide3070 = words.size() >= 2 ? words[1] : "Both";
        c.keepoutPoints3070.assign(1, {0.0f, 0.0f});
      }
      p.section = section;
      return;
    }
    if (IsNodeHeader(p, line, false)) {
      NodeHeader(p, line);
      return;
    }
    if (p.active) ContinuationLine(p, line);
    return;
  }
  // Handled ahead of the active test, so units and scale stated outside this board's block still
  // apply to it. They affect values converted from here on, not points already stored.
  if (StartsWithNoCase(line, "UNITS") || StartsWithNoCase(line, "SCALE")) {
    GetScaleUnits(line);
    return;
  }
  DRImportContext& c = ImportContext();
  const bool global = StartsWithNoCase(line, "PLACEMENT");
  if (global) psParsePlacement(line, c.placementX3070, c.placementY3070, c.placementRotation3070);
  // "PLACEMENT" later in the statement places the board's entry, outside any section that reads
  // statements; a statement that begins with the word places only the whole set of boards.
  if (p.active && (p.section == XYSection::None || p.blockJustOpened) &&
      line.find("PLACEMENT", 1) != std::string::npos) {
    if (DR3070Board* e = Entry(p.entry)) psParsePlacement(line, e->XOffset, e->YOffset, e->Rotation);
    return;
  }
  if (global) return;
  if (IsNodeHeader(p, line, true)) {
    NodeHeader(p, line);
    return;
  }
  if (p.section == XYSection::Boards) {
    // The list places the boards of the whole table, so the pass for the first entry reads it for
    // all. The branch stands before the active test because a panel's pass is inactive until its
    // own BOARD line.
    if (p.entry == 1) psParseBoardsLine(line);
    return;
  }
  if (!p.active) return;
  SectionStatement(p, line);
}

}  // namespace

// Converts a number text with the scale at the moment of the call. X and Y share one factor, so a
// drawing isn't stretched.
float pfGetScaledXValue(const std::string& value) {
  return pfConvValueToLocaleSng(value) * ImportContext().scale3070;
}
float pfGetScaledYValue(const std::string& value) {
  return pfConvValueToLocaleSng(value) * ImportContext().scale3070;
}

// With a scale of 0.001, "PLACEMENT 1000, 2000 90;" gives x = 1, y = 2 and rotation 90; the angle
// is not scaled. All three outputs are overwritten, and a missing Y or rotation becomes 0. The 9
// in the erase below is the length of the keyword.
void psParsePlacement(const std::string& statement, float& x, float& y, float& rotation) {
  std::string textOf = Without(statement, ';');
  for (size_t at = textOf.find("PLACEMENT"); at != std::string::npos; at = textOf.find("PLACEMENT"))
    textOf.erase(at, 9);
  textOf = Trimmed(textOf);
  const size_t comma = textOf.find(',');
  x = pfGetScaledXValue(comma == std::string::npos ? textOf : textOf.substr(0, comma));
  const auto words = text::Words(comma == std::string::npos ? textOf : textOf.substr(comma + 1));
  y = words.empty() ? 0.0f : pfGetScaledYValue(words[0]);
  rotation = words.size() >= 2 ? gfDRSingle(pfLeadingNumber(words[1])) : 0.0f;
}

void AddKeepoutLine(const std::string& line) {
  auto words = text::Words(line);
  // Needs X and Y as separate words; a line with fewer adds no point.
  if (words.size() < 2) return;
  // "1.5, 2.5": the comma ends the X word; left in, it would read as a second decimal point.
  if (!words[0].empty() && words[0].back() == ',') words[0].pop_back();
  ImportContext().keepoutPoints3070.emplace_back(pfGetScaledXValue(words[0]), pfGetScaledYValue(words[1]));
}

// Counts up from 1 to the first free key: with KeepOut1 and KeepOut2 present the result is
// KeepOut3, and a gap in the numbering is filled first.
std::string pfBuildKeepoutKey(qsb::CircuitBoard& board, const std::string& prefix) {
  auto& keepouts = board.KeepOuts();
  for (int32_t n = 1;; ++n) {
    const std::string key = prefix + std::to_string(n);
    if (!keepouts.Contains(key)) return key;
  }
}

void AddKeepOutToCB(qsb::CircuitBoard& board, qsb::qviSides side, int32_t entry) {
  // Index 0 holds the placeholder, so the real points start at 1. Two entries are the least that
  // hold a point, and points[1] is the start vertex.
  const auto& points = ImportContext().keepoutPoints3070;
  if (points.size() < 2) return;  // nothing but the placeholder
  auto keepout = std::make_shared<qsb::KeepOut>();
  keepout->SetSide(side == qsb::qviSides::qvNone ? qsb::qviSides::qvBottom : side);
  keepout->SetKeepOutType(qsb::qviKeepoutType::qvKOProbes);
  auto& outline = keepout->Outline();
  for (size_t i = 1; i < points.size(); ++i) {
    const auto [x, y] = points[i];
    outline.VertexAdd(
        0, i == 1 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO, x, y);
    psSetMinX(entry, x);
    psSetMinY(entry, y);
  }
  const auto& last = points.back();
  if (last.first != points[1].first || last.second != points[1].second)
    outline.VertexAdd(0, qsb::qviPolyGonElementType::qvPGDENDLINE, last.first, last.second);
  const std::string key = pfBuildKeepoutKey(board, "KeepOut");
  keepout->SetKey(key);
  board.KeepOuts().Add(keepout, key);
}

// The words are instance number, name, X, Y and rotation. With a scale of 0.001, "2 MAIN 1000 500
// 90;" sets the entry with name MAIN and instance 2 to 1, 0.5 and 90. Omitted trailing words leave
// the entry's values as they were, where psParsePlacement would write 0.
void psParseBoardsLine(const std::string& statement) {
  const auto words = text::Words(Without(statement, ';'));
  if (words.size() < 2) return;
  const double number = platform::RoundHalfEven(pfLeadingNumber(words[0]));
  // The range is tested before the cast below, because converting a double that doesn't fit into
  // int16_t is undefined in C++. NaN and infinity are caught by isfinite.
  if (!std::isfinite(number) || number < std::numeric_limits<int16_t>::min() ||
      number > std::numeric_limits<int16_t>::max())
    return;  // the BOARDS scan has already reported it
  for (DR3070Board& e : ImportContext().boards3070) {
    if (e.Name != words[1] || e.Instance != static_cast<int16_t>(number)) continue;
    if (words.size() >= 3) e.XOffset = pfGetScaledXValue(words[2]);
    if (words.size() >= 4) e.YOffset = pfGetScaledYValue(words[3]);
    if (words.size() >= 5) e.Rotation = pfConvValueToLocaleSng(words[4]);
    return;
  }
}

// Can lower the minimum but not raise it. LoadBoardXY first sets kNoMinimum, which has to lie
// above any coordinate for the first point to count. An entry outside the table is ignored.
void psSetMinX(int32_t entry, float value) {
  if (DR3070Board* e = Entry(entry); e && value < e->MinX) e->MinX = value;
}

void psSetMinY(int32_t entry, float value) {
  if (DR3070Board* e = Entry(entry); e && value < e->MinY) e->MinY = value;
}

// Recognises a section line and writes section on a match; otherwise section stays untouched and
// the result is false. On entry section must hold the current section. These words are compared
// with the whole line in exact case, so "outline" opens nothing.
bool pfBoardXYDataType(const std::string& line, XYSection& section) {
  if (line.empty()) return false;
  static const std::pair<const char*, XYSection> kExact[] = {{"OUTLINE", XYSection::Outline},
                                                             {"TOOLING", XYSection::Tooling},
                                                             {"OTHER", XYSection::DevicePins},
                                                             {"DEVICES", XYSection::DeviceOutlines},
                                                             {"END BOARD", XYSection::Board}};
  for (const auto& [word, kind] : kExact)
    if (line == word) {
      section = kind;
      return true;
    }
  // Inside OTHER the word ALTERNATES doesn't open the node pads: the line counts as no keyword,
  // and the statements after it are still collected as device pins.
  if (line == "ALTERNATES" && section != XYSection::DevicePins) {
    section = XYSection::NodePads;
    return true;
  }
  // The first character decides which rows are tried: a capital "K", then the word in any case.
  if (!line.empty() && line[0] == 'K' && text::FirstWordIs(line, "KEEPOUT")) {
    section = XYSection::Keepout;
    return true;
  }
  if (text::IsBoardsLine(line)) {
    section = XYSection::Boards;
    return true;
  }
  // The blank is part of the prefix, so a longer word that merely begins with BOARD isn't taken
  // for a board block.
  if (line == "BOARD" || line.rfind("BOARD ", 0) == 0) {
    section = XYSection::Board;
    return true;
  }
  return false;
}

void GetScaleUnits(const std::string& statement) {
  DRImportContext& c = ImportContext();
  // Lengths are kept in inches: the factor is 0.001 for mils and 0.03937008 for mm. A UNITS
  // statement naming no known unit counts as inches.
  if (ContainsNoCase(statement, "UNITS")) {
    float factor = 1;
    if (ContainsNoCase(statement, "MILS"))
      factor = 0.001f;
    else if (ContainsNoCase(statement, "Inches"))
      factor = 1;
    else if (ContainsNoCase(statement, "cm"))
      factor = 0.39370078f;
    else if (ContainsNoCase(statement, "mm"))
      factor = 0.03937008f;
    // The factor replaces the one before: naming the units twice does not compound them.
    c.unitFactor3070 = factor;
    // Units and scale value are stored apart and multiplied, so the two statements may come in
    // either order. "UNITS MILS;" and "SCALE 2;" give 0.001 * 2 = 0.002, and a coordinate of 1500
    // becomes 3.
    c.scale3070 = c.unitFactor3070 * c.scaleValue3070;
    return;
  }
  if (!ContainsNoCase(statement, "SCALE")) return;
  // Position 6 is just past "SCALE" and one blank; the length test keeps substr from throwing on a
  // shorter statement. "SCALE 5m;" leaves "5m", which the second branch reads as 5 * 0.001 =
  // 0.005. A value that is unreadable, zero or negative keeps the earlier scale.
  const std::string valueText =
      pfConvValueToLocale(Trimmed(Without(statement.size() > 6 ? statement.substr(6) : "", ';')));
  if (gfDRIsSng(valueText)) {
    const float value = gfDRGetSingleValue(valueText);
    if (value > 0) c.scaleValue3070 = value;
  } else if (ContainsNoCase(valueText, "m")) {
    const std::string rest = Without(valueText, 'm');
    if (gfDRIsSng(rest) && gfDRGetSingleValue(rest) > 0) c.scaleValue3070 = gfDRGetSingleValue(rest) * 0.001f;
  }
  c.scale3070 = c.scaleValue3070 * c.unitFactor3070;
}

// The order of the tests decides when several words are present: "NO_PROBE PREFERRED" yields no
// probe. Text with none of the words means accessible, so a pad without attributes can be probed.
int32_t GetPadAccess(const std::string& textOf) {
  if (ContainsNoCase(textOf, "MANDATORY")) return static_cast<int32_t>(qsb::qviAccessType::qvATMandatory);
  if (ContainsNoCase(textOf, "NO_PROBE")) return static_cast<int32_t>(qsb::qviAccessType::qvATNoProbe);
  if (ContainsNoCase(textOf, "PREFERRED")) return static_cast<int32_t>(qsb::qviAccessType::qvATPreferred);
  if (ContainsNoCase(textOf, "NO_ACCESS")) return static_cast<int32_t>(qsb::qviAccessType::qvATNoAccess);
  return static_cast<int32_t>(qsb::qviAccessType::qvATAccessible);
}

bool LoadBoardXY(int16_t /*fileNumber*/, std::shared_ptr<qsb::CircuitBoard>& board, int32_t entry,
                 bool panel) {
  DRImportContext& c = ImportContext();
  auto reader = c.gFileReader;
  if (!reader || !board) return false;
  // Both minima start afresh for this board; the outline and keepout points lower them as they are
  // read.
  if (DR3070Board* e = Entry(entry)) e->MinX = e->MinY = kNoMinimum;
  XYPass p;
  p.board = board.get();
  p.entry = entry;
  // A single board is read from the first line on. In a panel, data lines are ignored until
  // pfParseBoardLine accepts a BOARD line for this board.
  p.active = !panel;
  PrepareBoard(p);
  c.scale3070 = c.unitFactor3070 = c.scaleValue3070 = 1;
  if (entry == 1) AddLibraryDefinitions();
  c.keepoutPoints3070.assign(1, {0.0f, 0.0f});
  p.parts = std::make_unique<PartFinder>(*board->Parts());
  std::vector<std::string> lines;
  while (reader->GetLines(lines)) {
    for (const std::string& raw : lines) {
      std::string line = text::Cleaned(raw);
      const size_t semi = line.find(';');
      // Whatever follows the first semicolon is cut off, so a line holds one statement at most and
      // HandleXYLine can recognise it by its last character.
      if (semi != std::string::npos && semi + 1 < line.size()) line = Trimmed(line.substr(0, semi + 1));
      // An exclamation mark makes a comment line just in first place; further on it remains part
      // of the text.
      if (line.empty() || line[0] == '!') continue;
      HandleXYLine(p, line);
    }
  }
  reader->CloseFile();
  // Runs after the last line, when the parts named under DEVICES are in the index wherever that
  // section stood, so pins attach to them by name.
  ApplyDevicePins(p);
  return false;
}

}  // namespace qdr::cv3070
