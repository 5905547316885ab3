/*
 * Writes the board_xy text: header and units, outline, tooling holes, keep-outs, a NODE block per
 * net, the OTHER list and the devices. One pass over the nets sorts each pad: lines for the net's
 * own block are buffered in alternates_ and extras_ and printed at once, while pads that belong to
 * a device collect in others_ until all nets are done. Coordinates in the text are relative to the
 * origin x0_, y0_, which the body sets before it prints; the preview records keep board
 * coordinates. Output goes through PrintLine, which keeps the lines and their item data in step. A
 * second writer, padRules_, serves only to answer questions about pads, and its output goes to
 * scratch_.
 */
#include "app/testers/board_xy_writer.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/base/today.h"
#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/outline_chain.h"
#include "app/base/report_lines.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/enums/parts.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/exports/export_texts.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

bool BxyContainsNoCase(const std::string& text, const char* word) {
  return platform::AsciiUpper(text).find(platform::AsciiUpper(word)) != std::string::npos;
}

// Takes off blanks only, so tabs stay; a text of nothing but blanks comes back empty.
std::string BxyTrim(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

}  // namespace

// Rounds to a whole count of the last decimal, then builds the text from integers. At four
// decimals 1.25 becomes 12500 and prints "1.25", 0.05 becomes 500 and prints ".05", and -3 prints
// "-3.": no zero before the point, none at the end, but the point stays. With no decimals there is
// no point. Unknown units give an empty text.
std::string gfFormatXYNumber(float inches, int32_t units) {
  int32_t decimals = 0;
  switch (units) {
    case 2: decimals = 0; break;
    case 0:
    case 1: decimals = 4; break;
    case 3: decimals = 3; break;
    default: return {};
  }
  const float value = inches * gfBoardXYScale(units);
  const double power = std::pow(10.0, decimals);
  // The rounding mode belongs to the whole thread, so the caller's is put back right after the one
  // call that needs it. Halves to even turns 2.5 into 2 and 3.5 into 4.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);  // halves to even
  const double scaled = std::nearbyint(static_cast<double>(value) * power);
  std::fesetround(previous);
  // A small negative value rounds to minus zero, which also compares equal to 0, so "-0" or a lone
  // "-" can't come out.
  if (scaled == 0 || !std::isfinite(scaled)) return "0";
  // A value past what a 64-bit count holds keeps its whole part only.
  if (std::fabs(scaled) >= 9.0e15) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f%s", static_cast<double>(value), decimals > 0 ? "." : "");
    return text;
  }
  const bool negative = scaled < 0;
  const auto count = static_cast<long long>(std::fabs(scaled));
  const auto unit = static_cast<long long>(power);
  const long long whole = count / unit;
  long long fraction = count % unit;
  std::string text = negative ? "-" : "";
  if (whole > 0) text += std::to_string(whole);
  if (decimals > 0) {
    text += '.';
    std::string digits = std::to_string(fraction);
    // Puts back the leading zeros that to_string drops: a fraction count of 500 at four decimals
    // must read "0500", or .05 would print as .5.
    digits.insert(0, static_cast<size_t>(decimals) - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    text += digits;
  }
  return text;
}

BoardXYWriter::BoardXYWriter(TesterTables& tables, const TestProgrammerOptions& options,
                             const BoardXYSettings& settings, ReportOutput& out)
    : t_(tables), o_(options), s_(settings), out_(out) {
  // The key ends in a bar because psPrintDevices appends a test type to it to form a collection
  // key.
  testerKey_ = s_.testerKey.empty() ? (s_.isI5000 ? "I5000|" : "KZ3070|") : s_.testerKey;
  if (t_.CB()) {
    fields_.emplace(*t_.CB(), options);
    // padRules_ holds a reference to the output it is given, so scratch_ must exist first and live
    // as long. Without a board none of these are made, and PrintBoardXYReport returns before they
    // are used.
    scratch_.emplace();
    padRules_.emplace(t_, options, BoardFileSettings{}, *scratch_);
  }
}

// A positive kind adds a record and stores its number, a negative kind marks a section heading,
// and 0 is plain text. One itemData entry is pushed per line whatever happens, so both lists share
// an index. A heading of the third section, p = 2, stores -3; a heading that matches no title
// stays plain.
void BoardXYWriter::PrintLine(const std::string& text, int32_t kind, const std::string& name, float x,
                              float y, int32_t side) {
  const int32_t index = static_cast<int32_t>(out_.lines.size());
  out_.lines.push_back(text);
  int32_t data = 0;
  if (kind > 0) {
    out_.items.push_back({kind, name, x, y, side});
    data = static_cast<int32_t>(out_.items.size()) - 1;
  } else if (kind < 0 && out_.sections) {
    std::string heading = BxyTrim(text);
    // "KEEPOUT TOP" and "KEEPOUT BOTTOM" share the one section "Keepouts", so both are renamed
    // before the titles are compared.
    if (heading.rfind("KEEPOUT", 0) == 0) heading = "Keepouts";
    auto& list = *out_.sections;
    for (size_t p = 0; p < list.size(); ++p)
      if (platform::EqualsNoCase(list[p].title, heading)) {
        // Several keep-out blocks: the section starts at the first.
        const bool keep =
            heading == "Keepouts" && list[p].itemData < index &&
            out_.itemData.size() > static_cast<size_t>(list[p].itemData) &&
            out_.itemData[static_cast<size_t>(list[p].itemData)] == -static_cast<int32_t>(p + 1);
        // The stored line may be left from an earlier preview. It is kept only if it lies before
        // this line and this output marks it as a heading of the same section; otherwise the
        // section moves here.
        if (!keep) list[p].itemData = index;
        data = -static_cast<int32_t>(p + 1);
        break;
      }
  }
  out_.itemData.push_back(data);
}

// An index outside the origin table leaves both coordinates at 0 and returns an empty text, so
// callers can subtract them without a check and the header leaves the origin line out.
std::string BoardXYWriter::GetOrigin(float& x0, float& y0) const {
  x0 = y0 = 0;
  if (s_.originIndex < 0 || static_cast<size_t>(s_.originIndex) >= t_.OriginTable.size()) return {};
  const OriginEntry& e = t_.OriginTable[static_cast<size_t>(s_.originIndex)];
  x0 = e.X;
  y0 = e.Y;
  return "Origin: " + e.name + "  (" + pfFormatXYNumber(x0) + ", " + pfFormatXYNumber(y0) + ")";
}

// Stagger moves Y by 0.0001 in board coordinates, before the number is formatted, so that two pads
// at one spot get different positions in the text.
std::string BoardXYWriter::pfFormatXY(float x, float y, bool stagger) const {
  const std::string a = pfFormatXYNumber(x) + ",";
  if (stagger && o_.AutoStagger) y += 0.0001f;
  const std::string line = gfAddTextRightAtColumn("", a, 13);
  return gfAddTextRightAtColumn(line, pfFormatXYNumber(y), 23);
}

// Takes board coordinates, not ones relative to the origin. The pad that FindPad returns counts
// only if its own place is within 0.001 on both axes. With AutoStagger off the answer is false,
// which turns staggering off for the callers too.
bool BoardXYWriter::pfMatchingPadAt(float x, float y, qsb::Layer* layer) const {
  if (!o_.AutoStagger || !layer) return false;
  const int32_t pad = layer->FindPad(x, y);
  if (pad <= 0) return false;
  return std::fabs(layer->PadX(pad) - x) < 0.001f && std::fabs(layer->PadY(pad) - y) < 0.001f;
}

std::string BoardXYWriter::pfFormatOthersLine(float x, float y, qsb::Layer* layer,
                                              const std::string& sideWord, const std::string& devicePin,
                                              const std::string& access) const {
  // x and y arrive relative to the origin, so it is added back for the pad lookup.
  std::string text = pfFormatXY(x, y, pfMatchingPadAt(x + x0_, y + y0_, layer)) + " " + devicePin;
  if (!sideWord.empty()) text += " " + sideWord;
  if (!access.empty()) text += " " + access;
  return text + ";";
}

void BoardXYWriter::PrintBoardXYReport() {
  if (!t_.CB()) return;
  psPrintBoardXYHeader();
  psPrintBoardXYBody();
}

// The count may run past the maximum, but the bar is no longer moved then. Without a bar the
// maximum is 0, so the first step is already past it.
void BoardXYWriter::IncrementProgress() {
  ++progressCount_;
  if (progressCount_ <= progressMaximum_ && s_.progress.setValue) s_.progress.setValue(progressCount_);
}

void BoardXYWriter::psPrintBoardXYHeader() {
  const std::string dashes = "!" + std::string(52, '-');
  PrintLine(dashes);
  std::string date = s_.dateText;
  if (date.empty()) date = gfTodayIsoDate();
  PrintLine(std::string(s_.isI5000 ? "!CORVANE I5000" : "!CORVANE 3070") +
            " PHYSICAL DESCRIPTION FILE       " + date);
  float x0 = 0, y0 = 0;
  const std::string origin = GetOrigin(x0, y0);
  if (!origin.empty()) PrintLine("!" + origin);
  PrintLine("!");
  PrintLine("!BoardXY");
  if (o_.ListPadSide == 1) PrintLine("!Top Side Only");
  if (o_.ListPadSide == 2) PrintLine("!Bottom Side Only");
  if (o_.ListSelectedPads > 0) PrintLine("!Selected Pad Access Types Only");
  PrintLine(dashes);
  PrintLine("");
  // A scale of 0 in the settings means the one that belongs to the units option. 10000 and 1 are
  // compared exactly, while 2.54 and 25.4 have no exact float and need a tolerance. A scale that
  // matches none of the four prints no UNITS or SCALE line.
  const float scale = s_.scale != 0 ? s_.scale : gfBoardXYScale(o_.BoardXYUnits);
  if (scale == 10000.0f) {
    PrintLine("   UNITS MILS;");
    PrintLine("   SCALE 0.1;");
  } else if (scale == 1.0f) {
    PrintLine("   UNITS INCHES;");
    PrintLine("   SCALE 1;");
  } else if (std::fabs(scale - 2.54f) < 0.0001f) {
    PrintLine("   UNITS CM;");
    PrintLine("   SCALE 1;");
  } else if (std::fabs(scale - 25.4f) < 0.0001f) {
    PrintLine("   UNITS MM;");
    PrintLine("   SCALE 1;");
  }
  PrintLine("");
}

void BoardXYWriter::psPrintBoardXYBody() {
  qsb::CircuitBoard& cb = *t_.CB();
  auto fixtures = cb.Fixtures();
  std::shared_ptr<qsb::Fixture> mainSet = fixtures ? gfFindMainFixture(cb) : nullptr;
  // These lists are members and would still hold the entries of a previous run.
  others_.clear();
  warnings_.clear();
  nodeSectionSet_ = false;
  const BoardXYProgress& progress = s_.progress;
  const int32_t count = static_cast<int32_t>(cb.Nets()->Count() + cb.Parts()->Count()) + 100;
  progressMaximum_ = progress.show ? progress.show(count) : 0;
  progressCount_ = 0;
  // Must come before the first coordinate is printed: the outline, tooling, keep-outs and pads all
  // subtract it.
  GetOrigin(x0_, y0_);
  auto tooling = gfFindDrill(cb, 3, "", "");

  // The two outline methods return false before they print anything, so the fallback to the
  // board's extents never follows half an outline. A failed polygon is not tried again as a layer,
  // and any other OutlineSource goes straight to the extents.
  bool outlined = false;
  if (o_.OutlineSource == 0) outlined = pfPrintOutlinePolyGon();
  if (o_.OutlineSource == 1) outlined = pfPrintOutlineLayer(cb.Layers()->pfGetOutlineLayer().get());
  if (!outlined) psPrintOutlineMaxMin();
  psPrintTooling(tooling.get());
  psPrintKeepouts(t_.TopLayer, 1);
  psPrintKeepouts(t_.BottomLayer, 2);
  if (progress.setValue) progress.setValue(progressMaximum_ * 5 / 100);

  std::vector<int32_t> bottomList, topList;
  for (const auto& net : *cb.Nets()) {
    if (!net || net->Name().empty()) continue;
    t_.pfGetNetPads(net->ID(), 2, bottomList);
    t_.pfGetNetPads(net->ID(), 1, topList);
    if (bottomList.empty() && topList.empty()) continue;
    // Both buffers hold one net only, whereas others_ grows over all nets and must not be cleared
    // here.
    alternates_.clear();
    extras_.clear();
    // Each pad is offered to both methods, and its type decides which one acts: psListViaPad takes
    // types 2 and 7, psListPad the others. The bottom pads go first, so for a pin reached from
    // both sides the bottom entry is the one psPrintOther keeps.
    for (int32_t index : bottomList) {
      psListPad(*net, index, 2);
      psListViaPad(*net, index, 2);
    }
    for (int32_t index : topList) {
      psListPad(*net, index, 1);
      psListViaPad(*net, index, 1);
    }
    IncrementProgress();
    // A net whose pads all went to others_ or were left out gets no NODE line.
    if (alternates_.empty() && extras_.empty()) continue;
    PrintLine("");
    psPrintNodeLine(*net, mainSet.get());
    if (!alternates_.empty()) {
      PrintLine("     ALTERNATES");
      for (const BufferedLine& b : alternates_) PrintLine(b.text, 3, b.name, b.x, b.y, b.side);
    }
    if (!extras_.empty()) {
      PrintLine("     EXTRAS");
      for (const BufferedLine& b : extras_) PrintLine(b.text, 3, b.name, b.x, b.y, b.side);
    }
    if (!nodeSectionSet_ && out_.sections) {
      for (ReportSection& s : *out_.sections)
        if (s.title == "Node") s.itemData = static_cast<int32_t>(out_.lines.size()) - 1;
      nodeSectionSet_ = true;
    }
  }
  psPrintOther();
  if (progress.setValue && progress.value) {
    const int32_t raised = progress.value() + progressMaximum_ * 5 / 100;
    if (raised <= progressMaximum_) progress.setValue(raised);
  }
  psPrintDevices();
  PrintLine("");
  PrintLine("   END");
  if (progress.hide) progress.hide();
}

bool BoardXYWriter::pfPrintOutlinePolyGon() {
  auto polygon = t_.CB()->pfOutlinePolygon();
  if (!polygon || polygon->VertexCount() == 0 || !polygon->Closed()) return false;
  int32_t contours = 0;
  for (int32_t i = 1; i <= polygon->VertexCount(); ++i)
    if (polygon->VertexType(i) == qsb::qviPolyGonElementType::qvPGDStartAt) ++contours;
  // The section holds a single closed line, so a polygon with several contours is refused and the
  // extents are used.
  if (contours > 1) return false;
  using qsb::qviAxes;
  std::vector<std::string> points;
  std::string first;
  bool started = false;
  for (int32_t i = 1; i <= polygon->VertexCount() + 1; ++i) {
    const auto type = polygon->VertexType(i);
    const std::string point = pfFormatXY(polygon->VertexLoc(qviAxes::qvXAxis, i) - x0_,
                                         polygon->VertexLoc(qviAxes::qvYAxis, i) - y0_, false);
    if (type == qsb::qviPolyGonElementType::qvPGDStartAt) {
      if (started) break;
      started = true;
      points.push_back(point);
    } else if (type == qsb::qviPolyGonElementType::qvPGDLINETO ||
               type == qsb::qviPolyGonElementType::qvPGDCIRCARCTO) {
      // An arc adds just its own vertex, as a straight line does, so a curve comes out as a
      // straight edge.
      points.push_back(point);
    } else if (type == qsb::qviPolyGonElementType::qvPGDENDLINE) {
      // The end element closes the contour by repeating its first point.
      if (!points.empty()) points.push_back(points.front());
    }
  }
  if (points.empty()) return false;
  PrintLine("   OUTLINE", -1);
  // The semicolon ends the whole list of points, so it goes on the last one only.
  points.back() += ";";
  for (const std::string& p : points) PrintLine(p);
  return true;
}

bool BoardXYWriter::pfPrintOutlineLayer(qsb::Layer* layer) {
  if (!layer) return false;
  std::vector<float> x, y;
  std::vector<int32_t> pen, netID;
  layer->GetArray(x, y, pen, netID);
  const size_t upper = x.empty() ? 0 : x.size() - 1;
  // upper is the last index, so arrays of 5 to 200 entries pass. The three arrays must also be
  // equally long, since one index reads them all.
  if (upper <= 3 || upper >= 200 || y.size() != x.size() || pen.size() != x.size()) return false;
  std::vector<int16_t> pen16(pen.begin(), pen.end());
  std::vector<int32_t> order;
  gsChainOutlineSegments(x, y, pen16, order);
  std::vector<std::string> points;
  bool any = false;
  float lastX = 0, lastY = 0;
  for (int32_t i : order) {
    if (i < 0 || static_cast<size_t>(i) >= x.size()) continue;
    const float px = x[static_cast<size_t>(i)], py = y[static_cast<size_t>(i)];
    // Chained segments meet at a shared end, which would otherwise be written twice: (0,0)-(4,0)
    // followed by (4,0)-(4,3) gives three points, not four. The compare is exact, so ends that
    // differ slightly both stay.
    if (any && px == lastX && py == lastY) continue;
    points.push_back(pfFormatXY(px - x0_, py - y0_, false));
    any = true;
    lastX = px;
    lastY = py;
  }
  if (points.size() < 2) return false;
  PrintLine("   OUTLINE", -1);
  points.back() += ";";
  for (const std::string& p : points) PrintLine(p);
  return true;
}

void BoardXYWriter::psPrintOutlineMaxMin() {
  qsb::CircuitBoard& cb = *t_.CB();
  const float minX = cb.MinX(), maxX = cb.MaxX(), minY = cb.MinY(), maxY = cb.MaxY();
  if (minX == 0 || maxX == 0) return;
  PrintLine("   OUTLINE", -1);
  // Runs from the upper left corner clockwise and back to it, five points for the closed
  // rectangle.
  PrintLine(pfFormatXY(minX - x0_, maxY - y0_, false));
  PrintLine(pfFormatXY(maxX - x0_, maxY - y0_, false));
  PrintLine(pfFormatXY(maxX - x0_, minY - y0_, false));
  PrintLine(pfFormatXY(minX - x0_, minY - y0_, false));
  PrintLine(pfFormatXY(minX - x0_, maxY - y0_, false) + ";");
}

void BoardXYWriter::psPrintTooling(qsb::Drill* drill) {
  if (!drill) return;
  PrintLine("");
  PrintLine("   TOOLING", -1);
  for (int32_t i = 1; i <= drill->DrillCount(); ++i) {
    const std::string d = pfFormatXYNumber(drill->DrillDiameter(i));
    const std::string xt = pfFormatXYNumber(drill->DrillX(i) - x0_) + ",";
    const std::string yt = pfFormatXYNumber(drill->DrillY(i) - y0_) + ";";
    std::string line = gfAddTextAtColumn("", d, 7);
    // A long diameter would run into X: one blank always parts them.
    if (line.size() + xt.size() >= 18) line += ' ';
    line = gfAddTextRightAtColumn(line, xt, 18);
    line = gfAddTextRightAtColumn(line, yt, 25);
    // The text is relative to the origin, but the record takes the drill's board coordinates.
    PrintLine(line, 5, {}, drill->DrillX(i), drill->DrillY(i));
  }
}

void BoardXYWriter::psPrintKeepouts(qsb::Layer* layer, int32_t side) {
  if (!layer || !layer->pfHasDrawingObjects()) return;
  auto objects = layer->DrawingObjects();
  if (!objects || objects->Count() == 0) return;
  auto keepOut = gfGetDrawingObject("KeepOut", layer);
  if (!keepOut) return;
  // Each element gets a block and heading of its own. Its start and end are taken as opposite
  // corners of a rectangle, and the first corner is repeated to close it.
  for (int32_t i = 1; i <= keepOut->ElementCount(); ++i) {
    const float xs = keepOut->XStart(i) - x0_, ys = keepOut->YStart(i) - y0_;
    const float xe = keepOut->XEnd(i) - x0_, ye = keepOut->YEnd(i) - y0_;
    PrintLine("");
    PrintLine(side == 1 ? "   KEEPOUT TOP" : "   KEEPOUT BOTTOM", -1);
    PrintLine(pfFormatXY(xs, ys, false));
    PrintLine(pfFormatXY(xe, ys, false));
    PrintLine(pfFormatXY(xe, ye, false));
    PrintLine(pfFormatXY(xs, ye, false));
    PrintLine(pfFormatXY(xs, ys, false) + ";");
  }
}

void BoardXYWriter::psPrintNodeLine(qsb::Net& net, const qsb::Fixture* mainSet) {
  std::string options;
  if (auto test = gfGetNetTest(&net, testerKey_)) {
    if (test->NoProbe()) options = "NO_PROBE";
    if (test->NoAccess()) options += ", NO_ACCESS";
    if (test->NoManual()) options += ", NO_MANUAL";
    if (test->Critical()) options += ", CRITICAL";
    if (test->DualStage()) options += ", LONG";
    if (!options.empty() && options[0] == ',') options.erase(0, 1);
  }
  std::string line = "   NODE " + fields_->pfGetNetName(net, mainSet);
  if (!options.empty()) line += " " + options;
  // The record carries the net's own name, while the text shows what pfGetNetName returns; the two
  // can differ.
  PrintLine(line, 2, net.Name());
}

void BoardXYWriter::psPrintOther() {
  PrintLine("");
  PrintLine("   OTHER", -1);
  PrintLine("     ALTERNATES");
  qsb::Parts& parts = *t_.CB()->Parts();
  // The pins of each part already written (upper case), so that a pin reached from two pads is
  // written once; kept here rather than in the parts' tags.
  std::unordered_map<const qsb::Part*, std::unordered_set<std::string>> written;
  // Entries come in the order the nets were walked, and the first one for a part and pin wins:
  // "a1" and "A1" of one part give one line. Names that match no part on the board, such as
  // generated TP names, skip both the tooling test and the duplicate test and are all written.
  for (const OtherEntry& e : others_) {
    auto part = parts.LookUp(e.PartName);
    if (part) {
      if (part->FixtureType() == qsb::qviPartFixtureType::qvPFTTooling || t_.IsToolingPart(part.get())) {
        continue;
      }
      std::string key = e.PinName;
      key.erase(std::remove(key.begin(), key.end(), ';'), key.end());
      // A pin reached again: the file has it at its first place.
      if (!written[part.get()].insert(platform::AsciiUpper(key)).second) continue;
    }
    if (!e.Text.empty()) PrintLine(e.Text, 3, {}, e.X, e.Y, e.Side);
  }
}

// A part with one pin is listed only while List1PinTPs is 0 and it is neither tooling nor datum.
// Parts without pins, invisible parts and those of device type GRAPHIC are left out; a part with
// no device at all still counts.
bool BoardXYWriter::pfListDeviceInBoardXY(qsb::Part& part) const {
  if (part.PinCount() <= 0) return false;
  if (part.PinCount() == 1 &&
      (o_.List1PinTPs != 0 || part.FixtureType() == qsb::qviPartFixtureType::qvPFTTooling ||
       part.FixtureType() == qsb::qviPartFixtureType::qvPFTDatum || t_.IsToolingPart(&part)))
    return false;
  if (!part.Visible()) return false;
  return !part.Device() || !platform::EqualsNoCase(part.Device()->DeviceType(), "GRAPHIC");
}

void BoardXYWriter::psPrintDevices() {
  PrintLine("");
  PrintLine("   DEVICES", -1);
  for (const auto& part : *t_.CB()->Parts()) {
    if (!part) continue;
    IncrementProgress();
    if (!pfListDeviceInBoardXY(*part)) continue;
    // With the default key of a 3070 report the fallback looks up "KZ3070|2", "KZ3070|6" and
    // "KZ3070|7" in that order and stops at the first hit.
    auto test = gfFindTestJetTest(part.get(), testerKey_);
    // Tests added under their collection key only carry it there.
    for (const char* type : {"2", "6", "7"})
      if (!test) test = part->Tests().Item(testerKey_ + type);
    const std::string name = "    " + fields_->pfFormatName(part->Name());
    // A bottom part is written with or without a test, a top part only if it has one. The
    // semicolon ends the entry, so when a box follows it moves from the device line to the box's
    // last line.
    if (part->Side() == qsb::qviSides::qvBottom) {
      if (!test) {
        PrintLine(name + " BOTTOM;", 1, part->Name());
        continue;
      }
      PrintLine(name + " BOTTOM", 1, part->Name());
      psPrintTestJetBox(*test);
    } else if (part->Side() == qsb::qviSides::qvTop && test) {
      PrintLine(name + " TOP", 1, part->Name());
      psPrintTestJetBox(*test);
    }
  }
}

// Writes two opposite corners, lowest first. A centre of (2, 1) with width 1 and height 0.5 gives
// (1.5, 0.75) and (2.5, 1.25) when the origin is 0.
void BoardXYWriter::psPrintTestJetBox(qsb::PartTest& test) {
  qsb::TestJet& j = test.TestJet();
  PrintLine(pfFormatXY(j.XCenter() - j.Width() / 2 - x0_, j.YCenter() - j.Height() / 2 - y0_, false));
  PrintLine(pfFormatXY(j.XCenter() + j.Width() / 2 - x0_, j.YCenter() + j.Height() / 2 - y0_, false) + ";");
}

// ---- Where each pad goes ----

bool BoardXYWriter::pfPadSelected(const std::string& access, bool probed) const {
  // The words are matched anywhere in the text and in any case, so "MANDATORY" passes by "Mand".
  // An empty access text is selected in case 1 but not in case 3, and case 2 looks at the probe
  // flag alone.
  switch (o_.ListSelectedPads) {
    case 1:
      return access.empty() || BxyContainsNoCase(access, "Mand") || BxyContainsNoCase(access, "Pref") ||
             BxyContainsNoCase(access, "Accessible") || BxyContainsNoCase(access, "Crit");
    case 2: return probed;
    case 3:
      return BxyContainsNoCase(access, "Mand") || BxyContainsNoCase(access, "Pref") ||
             BxyContainsNoCase(access, "Crit");
    default: return true;
  }
}

bool BoardXYWriter::pfIsExtra(const std::string& access) { return BxyContainsNoCase(access, "EXTRA"); }

std::string BoardXYWriter::pfWithoutExtra(const std::string& access) {
  // Both strings are cut at the same places, so a position found in the upper-case copy stays
  // valid in the original: "Extra Mandatory" becomes "Mandatory".
  std::string upper = platform::AsciiUpper(access), rest = access;
  for (size_t at = upper.find("EXTRA"); at != std::string::npos; at = upper.find("EXTRA")) {
    upper.erase(at, 5);
    rest.erase(at, 5);
  }
  return BxyTrim(rest);
}

// "U7-12-3" gives part "U7" and pin "12"; what follows the second dash is dropped. "J4" sets the
// part name but returns false and leaves pinName as it was, so callers should pass it in empty.
bool BoardXYWriter::pfSplitPadName(const std::string& name, std::string& partName, std::string& pinName) {
  if (name.empty()) return false;
  const size_t dash = name.find('-');
  partName = name.substr(0, dash);
  if (dash == std::string::npos) return false;
  const size_t second = name.find('-', dash + 1);
  pinName = name.substr(dash + 1, second == std::string::npos ? std::string::npos : second - dash - 1);
  return true;
}

void BoardXYWriter::psListPad(qsb::Net& net, int32_t index, int32_t side) {
  std::vector<TesterPad>& table = t_.Pads(side);
  // Pad indexes start at 1; entry 0 of the table is not a pad.
  if (index < 1 || static_cast<size_t>(index) >= table.size()) return;
  TesterPad& r = table[static_cast<size_t>(index)];
  const int32_t type = r.PadType;
  if (type == 2 || type == 7 || r.Skip) return;
  const std::string desc = r.PadTypeDesc;
  std::string deviceName;
  // Tested before the pad type: a pad that counts as a device goes to OTHER as pin 1 of that name,
  // whatever the branches below would choose.
  if (padRules_->pfPadAsDevice(side, index, deviceName)) {
    psAddOtherEntry(r.Skip, side, r.X, r.Y, deviceName, "1", r.AccessText);
    return;
  }
  const std::string access = TesterTables::pfGetPadAccessText(r, o_);
  const bool excluded = (o_.ListPadSide == 1 && side == 2) || (o_.ListPadSide == 2 && side == 1);
  std::string partName, pinName;
  // Splits the node name into part and pin. If no part name comes out, psAddOtherEntry records a
  // warning instead of an entry.
  auto other = [&] {
    pfSplitPadName(r.NodeName, partName, pinName);
    // A pad named after its part alone: the pin is the part's pin at the pad.
    if (pinName.empty() && !partName.empty())
      if (auto part = t_.CB()->Parts()->LookUp(partName))
        for (int32_t i = 1; i <= part->PinCount() && pinName.empty(); ++i)
          if (std::fabs(part->PinX(i) - r.X) < 0.001f && std::fabs(part->PinY(i) - r.Y) < 0.001f)
            pinName = part->PinName(i);
    psAddOtherEntry(r.Skip, side, r.X, r.Y, partName, pinName, access);
  };
  auto alternate = [&] { psAddAlternateLine(net.Name(), side, index, access, pfIsExtra(access)); };
  // The order of the branches matters: a description with "Bead" wins over the pad type.
  // ListTHPins moves type 3 pads from OTHER to the node's block, and type 6 pads are written only
  // while it is on. Of the remaining types, pads marked EXTRA stay with the node and the rest go
  // to OTHER.
  if (BxyContainsNoCase(desc, "Bead") || type == 1) {
    if (excluded) return;
    qsb::Layer* layer = LayerOf(side);
    // Written as "not greater than 0" so that a width that is not a number is refused as well.
    if (!layer || !(layer->PadWidth(index) > 0) || desc.empty() || !pfPadSelected(access, r.Probed)) return;
    alternate();
  } else if (type == 3) {
    if (!o_.ListTHPins)
      other();
    else if (pfPadSelected(access, r.Probed))
      alternate();
  } else if (type == 6) {
    if (o_.ListTHPins) other();
  } else if (pfIsExtra(access)) {
    alternate();
  } else {
    other();
  }
}

void BoardXYWriter::psListViaPad(qsb::Net& net, int32_t index, int32_t side) {
  std::vector<TesterPad>& table = t_.Pads(side);
  std::vector<TesterPad>& oppositeTable = t_.Pads(side == 1 ? 2 : 1);
  if (index < 1 || static_cast<size_t>(index) >= table.size()) return;
  TesterPad& r = table[static_cast<size_t>(index)];
  if (r.PadType != 2 && r.PadType != 7) return;
  // 0 means no opposite pad is stored, so one is looked for at the same place on the other layer.
  int32_t k = r.OppositePad;
  if (k == 0 && OppositeOf(side)) k = OppositeOf(side)->FindPad(r.X, r.Y);
  // An empty pad stands in when the via is blind or has no opposite pad, so o can be read below
  // without a check.
  static const TesterPad kNoPad;
  const bool blind = r.PadType == 7;
  const TesterPad& o = !blind && k > 0 && static_cast<size_t>(k) < oppositeTable.size()
                           ? oppositeTable[static_cast<size_t>(k)]
                           : kNoPad;
  if (r.Skip) return;
  if (r.ToolingHole) return;
  const std::string access = r.AccessText;
  // The mode is the side to be written: 1 top, 2 bottom, 3 both. A blind via keeps the side of its
  // own pad.
  int32_t mode = side;
  if (!blind && BoardFileWriter::pfSameViaAccess(r, o) == 3) mode = 3;
  // A "Top Only" file keeps the vias written for both sides; the bottom pass writes those.
  if ((o_.ListPadSide == 1 && side == 2 && mode != 3) || (o_.ListPadSide == 2 && side == 1))
    return;
  const bool listed = padRules_->pfViaIsListed(r);
  // A via without a name takes the next number of the tables' counter: a count of 4 gives "TP5".
  // The name is stored in the pad, so a later run over the same tables finds it and does not count
  // again.
  auto generatedName = [&](std::string name) {
    if (name.empty()) {
      name = "TP" + std::to_string(++t_.TPNameCount);
      r.NodeName = name;
    }
    return name;
  };
  if (side == 1) {
    // A via of mode 3 also turns up in the bottom pass, which writes it once for both sides.
    if (mode != 1) return;
    if (r.OnePinPart && o_.List1PinTPs == 0) {
      psAddOtherEntry(r.Skip, 1, r.X, r.Y, r.NodeName, "1", access);
    } else if (listed && o_.ListViasAsOther) {
      psAddOtherEntry(r.Skip, 1, r.X, r.Y, generatedName(r.NodeName), "1", access);
    } else if (listed) {
      // A top via marked EXTRA goes to the node's EXTRAS block.
      psAddAlternateLine(net.Name(), 1, index, access, pfIsExtra(access));
    }
    return;
  }
  // The first match wins: a one-pin part on this pad, then one on the opposite pad for a via of
  // mode 3, then the options for listed vias. A via that fits none of these is not written.
  if (r.OnePinPart && o_.List1PinTPs == 0) {
    psAddOtherEntry(r.Skip, mode, r.X, r.Y, r.NodeName, "1", access);
  } else if (o.OnePinPart && o_.List1PinTPs == 0 && mode == 3) {
    psAddOtherEntry(r.Skip, 3, r.X, r.Y, o.NodeName, "1", access);
  } else if (listed && o_.ListViasAsOther) {
    std::string name = r.NodeName;
    if (o.OnePinPart && mode == 3) name = o.NodeName;
    psAddOtherEntry(r.Skip, mode, r.X, r.Y, generatedName(name), "1", access);
  } else if (mode == 3 && listed) {
    std::string name;
    // k is the pad on the top side here, because only the bottom pass gets this far.
    if (padRules_->pfPadAsDevice(1, k, name))
      psAddOtherEntry(r.Skip, 3, r.X, r.Y, name, "1", access);
    else
      psAddAlternateLine(net.Name(), 3, index, access, false);
  } else if (listed) {
    // The bottom pass keeps an EXTRA keyword on the alternate line itself.
    psAddAlternateLine(net.Name(), mode, index, access, false);
  }
}

void BoardXYWriter::psAddAlternateLine(const std::string& netName, int32_t side, int32_t index,
                                       const std::string& access, bool extra) {
  // Side 3 reads the bottom layer, so index must be a bottom pad for sides 2 and 3 alike.
  qsb::Layer* layer = LayerOf(side == 1 ? 1 : 2);
  if (!layer) return;
  const float padX = layer->PadX(index), padY = layer->PadY(index);
  const float x = padX - x0_, y = padY - y0_;
  std::string text;
  if (side == 1) {
    // Only the top line is moved, so the pair differs: a bottom pad at Y 1.5 keeps it and the top
    // pad above it gets 1.5001.
    const bool stagger = pfMatchingPadAt(padX, padY, OppositeOf(1));
    text = pfFormatXY(x, y, stagger) + " TOP";
  } else if (side == 3) {
    text = pfFormatXY(x, y, false) + " BOTH";
  } else {
    text = pfFormatXY(x, y, false);
  }
  // Under the EXTRAS heading the keyword would say the same thing twice, so it is cut; on an
  // alternate line the access text stays whole.
  const std::string word = extra ? pfWithoutExtra(access) : access;
  if (!word.empty()) text += " " + word;
  text += ";";
  // The preview record keeps the pad's own place; only the file's text is staggered.
  (extra ? extras_ : alternates_).push_back({text, netName, padX, padY, side});
}

void BoardXYWriter::psAddOtherEntry(bool skip, int32_t side, float x, float y, std::string name,
                                    std::string pin, const std::string& access) {
  if (skip) return;
  // A pin inside the name wins over the one passed in: "U7-12" with pin "1" becomes part U7, pin
  // 12.
  const size_t dash = name.find('-');
  if (dash != std::string::npos) {
    const size_t second = name.find('-', dash + 1);
    pin = name.substr(dash + 1, second == std::string::npos ? std::string::npos : second - dash - 1);
    name = name.substr(0, dash);
  }
  if (name.empty()) {
    warnings_.push_back("Connector pad without a device name at " +
                        gfFormatXYNumber(x - x0_, o_.BoardXYUnits) + ", " +
                        gfFormatXYNumber(y - y0_, o_.BoardXYUnits) + " left out");
    return;
  }
  const std::string sideWord = side == 1 ? "TOP" : side == 3 ? "BOTH" : "";
  qsb::Layer* layer = side == 1 ? OppositeOf(1) : nullptr;
  OtherEntry e;
  e.Text =
      pfFormatOthersLine(x - x0_, y - y0_, layer, sideWord, fields_->pfFormatName(name) + "." + pin, access);
  // The plain name is kept beside the formatted text, as psPrintOther looks the part up by it.
  e.PartName = name;
  e.PinName = pin;
  // The preview place is moved off a bottom entry at the same spot by X, not by Y as the text is.
  e.X = x + (side == 1 && pfMatchingPadAt(x, y, layer) ? 0.0001f : 0.0f);
  e.Y = y;
  e.Side = side;
  others_.push_back(std::move(e));
}

}  // namespace qx
