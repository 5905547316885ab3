/*
 * Answers questions about probe tips by scanning the probe library's tables, and builds the texts,
 * lists and symbols that show them. The look-ups are linear scans in which the first match wins,
 * and a miss gives a fallback value instead of an error. List items carry the table index of their
 * tip or spring as item data, so a filtered list still leads back to the table; gfFindTipListIndex
 * depends on that link. The family functions chain: a given family first, then the part number,
 * then the diameter. Adding and deleting both leave at least one entry in the tip list, if need be
 * a blank one.
 */
#include "app/probes/probe_tips.h"

#include <cmath>

#include "app/model/my_circuit_board.h"
#include "app/probes/probes_file.h"
#include "app/base/code_tables.h"
#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/probe_types.h"
#include "boardlib/fixtures/fixture.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/surface.h"

namespace qx {

namespace {

// The index is signed, so a negative one such as -1 is refused before the cast to an unsigned
// size.
bool TipIndexValid(const std::vector<ProbePointDef>& tips, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < tips.size();
}

// Rounds to three decimals in double before formatting, so 7.12345 is shown as 7.123.
std::string ForceText(float force) {
  return platform::FormatSingle(static_cast<float>(std::round(static_cast<double>(force) * 1000.0) / 1000.0));
}

}  // namespace

void gsGetProbePadAssignment(int16_t family, int32_t padType, std::string& partNumber, int32_t& tipType,
                             float& drill) {
  const auto& table = ProbeLib().tables.ProbePadAssignments;
  // The second index is checked against the length of its own row, since the rows of a nested
  // vector may differ in length.
  if (family >= 0 && padType >= 0 && static_cast<size_t>(family) < table.size() &&
      static_cast<size_t>(padType) < table[static_cast<size_t>(family)].size()) {
    const ProbePadAssignment& cell = table[static_cast<size_t>(family)][static_cast<size_t>(padType)];
    partNumber = cell.PartNumber;
    tipType = cell.TipType;
    drill = cell.TipDiam;
    return;
  }
  partNumber.clear();
  tipType = 6;
  drill = gfGetDefaultProbeDrill(family);
}

// The family is not compared while searching the tips; it matters only once no part number matches
// and the defaults are used.
float gfGetTipSpringForce(int16_t family, const std::string& partNumber,
                          const std::vector<ProbePointDef>& tips, float& lowForce) {
  for (const ProbePointDef& tip : tips) {
    if (tip.PartNumber == partNumber) {
      lowForce = tip.LoSpring;
      return tip.Spring;
    }
  }
  const ProbeLibraryTables& t = ProbeLib().tables;
  if (family >= 0 && family < 5) {
    const auto f = static_cast<size_t>(family);
    // Each default is checked against its own table's length, so a table with fewer entries gives
    // 0 instead of a read past its end.
    lowForce = f < t.DefaultLoSpringForce.size() ? t.DefaultLoSpringForce[f] : 0.0f;
    return f < t.DefaultSpringForce.size() ? t.DefaultSpringForce[f] : 0.0f;
  }
  return 0.0f;
}

// A springForce of 0 leaves the spring out of the text. Otherwise it only chooses between the
// tip's two springs, and the force printed is the tip's own: with 4 low and 8 standard, a force of
// 4 shows the low spring and 5 shows the standard one with 8 oz.
std::string gfGetTipDescription(const ProbePointDef& tip, bool showPrint, float springForce) {
  std::string text = tip.PartNumber + ":  " + tip.Desc;
  if (springForce != 0.0f) {
    // When both forces are equal the standard name is used, even though the given force is not
    // above the low one.
    const bool low = springForce <= tip.LoSpring && tip.LoSpring != tip.Spring;
    text += ", Spring: " + (low ? tip.LoSpringName : tip.SpringName) + ", " +
            ForceText(low ? tip.LoSpring : tip.Spring) + " oz";
  }
  if (showPrint) text += ", Print: " + gfGetTipShapeName(tip.THShape);
  return text;
}

std::string gfGetTestPointTipText(int32_t index, const clsMyCircuitBoard& board) {
  // The board's own accessors range-check the index (an index naming no test point has no part
  // number) and give the family as the rest of the probe model sees it.
  const std::string partNumber = board.GetTPPartNumber(index);
  if (partNumber.empty()) return {};
  const int16_t family = board.GetTPProbeSize(index);
  // The part number is matched here by a containment test that ignores case, not by equality as in
  // gfGetTipSpringForce, so several tips can qualify and the order of the table decides which one
  // is described.
  for (const ProbePointDef& tip : ProbeLib().tables.ProbePointDefs) {
    if (tip.ProbeSize == family && platform::ContainsNoCase(tip.PartNumber, partNumber))
      return gfGetTipDescription(tip, false, board.GetTPProbeSpringForce(index));
  }
  return partNumber;
}

void gsFillTipList(platform::ComboBox& list, const std::vector<ProbePointDef>& tips, int16_t family,
                   int16_t springFilter, bool showPrint, bool shownOnly) {
  list.Clear();
  for (size_t i = 0; i < tips.size(); ++i) {
    const ProbePointDef& tip = tips[i];
    if (tip.ProbeSize != family) continue;
    // The filter is a whole number compared with a float force, so a tip with a force of 5.5 is
    // listed only when the filter is off (-1).
    if (springFilter != -1 && tip.Spring != static_cast<float>(springFilter)) continue;
    if (shownOnly && !tip.Show) continue;
    // The force of 0 keeps the spring out of the item text, and the item data is the position
    // among all tips, not the row in the list.
    list.AddItem(gfGetTipDescription(tip, showPrint, 0.0f), static_cast<int32_t>(i));
  }
}

void gsFillTipCombo(platform::ComboBox& box, const std::vector<ProbePointDef>& tips, int16_t family) {
  box.Clear();
  for (size_t i = 0; i < tips.size(); ++i)
    if (tips[i].ProbeSize == family)
      box.AddItem(gfGetTipDescription(tips[i], false, 0.0f), static_cast<int32_t>(i));
}

// The item data is read as an index into the library's own table, so the list must have been
// filled from that table and not from another tip list. The 32767 limit keeps the result within
// int16_t.
int16_t gfFindTipListIndex(const std::string& partNumber, const platform::ComboBox& list) {
  const std::vector<ProbePointDef>& tips = ProbeLib().tables.ProbePointDefs;
  for (int32_t i = 0; i < list.ListCount() && i < 32767; ++i) {
    const int32_t tip = list.ItemData(i);
    if (TipIndexValid(tips, tip) && tips[static_cast<size_t>(tip)].PartNumber == partNumber)
      return static_cast<int16_t>(i);
  }
  return -1;
}

// The result is not empty, so a caller may take its first element. An empty vendor also gives the
// single 0, and the tip at 0 need not belong to the family.
void gsGetTipIndicesByVendor(std::vector<int32_t>& indices, const std::vector<ProbePointDef>& tips,
                             int16_t family, const std::string& vendor) {
  indices.clear();
  if (!vendor.empty()) {
    for (size_t i = 0; i < tips.size(); ++i)
      if (tips[i].ProbeSize == family && tips[i].Vendor == vendor) indices.push_back(static_cast<int32_t>(i));
  }
  if (indices.empty()) indices.push_back(0);
}

void gsAddProbePointDef(std::vector<ProbePointDef>& tips, const std::string& partNumber, int16_t family,
                        const std::string& description, int32_t shape, int16_t springIndex,
                        const std::string& vendor, float diameter) {
  // The empty test comes first so that back() is not called on an empty list. A blank tip left by
  // gsDeleteProbePointDef is filled here instead of staying in front of the new one.
  if (tips.empty() || !tips.back().PartNumber.empty()) tips.emplace_back();
  ProbePointDef& tip = tips.back();
  tip.PartNumber = partNumber;
  tip.ProbeSize = family;
  tip.Desc = description;
  tip.THShape = shape;
  tip.Vendor = vendor;
  tip.TipDiam = diameter;
  const std::vector<SpringDef>& springs = ProbeLib().tables.SpringDefs;
  // An index outside the spring table gives a default SpringDef rather than an error.
  const SpringDef spring = springIndex >= 0 && static_cast<size_t>(springIndex) < springs.size()
                               ? springs[static_cast<size_t>(springIndex)]
                               : SpringDef{};
  // Both springs get the same entry, so gfGetTipDescription shows such a tip with its standard
  // spring.
  tip.SpringName = spring.Name;
  tip.LoSpringName = spring.Name;
  tip.Spring = spring.Force;
  tip.LoSpring = spring.Force;
  tip.Show = true;
}

// Erasing moves the later tips down by one, so lists filled before hold outdated item data and
// need filling again.
void gsDeleteProbePointDef(std::vector<ProbePointDef>& tips, int32_t index) {
  if (TipIndexValid(tips, index)) tips.erase(tips.begin() + index);
  if (tips.empty()) tips.emplace_back();
}

// The stored path is tried first; if it fails, just its file name is kept and looked for in the
// pictures folder, which finds pictures whose library was moved together with them.
std::string gfFindTipPicture(const std::string& picture) {
  if (gfFileExistsNotEmpty(picture)) return picture;
  const std::string name = gfGetTitleFromPath(picture);
  if (name.empty()) return {};
  const std::string& probesFile = ProbeLib().ProbesFilePath;
  // The folder of the probes file is joined without a slash, so gfGetDirFromPath is relied on to
  // end its result with one.
  const std::string folder = probesFile.empty() ? gfGetInstallFolder() + "/Probes/Pictures/"
                                                : gfGetDirFromPath(probesFile) + "Pictures/";
  const std::string candidate = folder + name;
  return gfFileExistsNotEmpty(candidate) ? candidate : std::string();
}

void gsDrawTipShape(platform::DrawingSurface& surface, int16_t shape, float x, float y, float radius) {
  if (shape < 0 || shape > 8) return;
  // Here a is r times the cosine of 45 degrees, the corner of the square inscribed in the circle,
  // and h is r times the sine of 60 degrees, so (0.5 r, h) lies on the circle. For r = 10 they are
  // about 7.07 and 8.66.
  const double r = radius, a = r * 0.7071067811865, h = r * 0.8660254037844;
  auto line = [&](double x1, double y1, double x2, double y2) {
    surface.Line(x + x1, y + y1, x + x2, y + y2);
  };
  auto cross = [&] {
    line(-r, 0, r, 0);
    line(0, -r, 0, r);
  };
  auto square = [&] {
    line(-a, a, a, a);
    line(-a, -a, a, -a);
    line(-a, a, -a, -a);
    line(a, a, a, -a);
  };
  auto diagonals = [&] {
    line(-a, a, a, -a);
    line(-a, -a, a, a);
  };
  surface.Circle(x, y, r);
  switch (shape) {
    case 0: cross(); break;
    case 1:
      cross();
      diagonals();
      break;
    case 2: line(0, -r, 0, r); break;
    case 3:
      square();
      diagonals();
      break;
    // Four V shapes, one in each quadrant: both lines of a V start on the circle, at 30 and 60
    // degrees from the horizontal, and meet at 0.2 r from each axis.
    case 4:
      line(-h, -0.5 * r, -0.2 * r, -0.2 * r);
      line(-0.5 * r, -h, -0.2 * r, -0.2 * r);
      line(h, -0.5 * r, 0.2 * r, -0.2 * r);
      line(0.5 * r, -h, 0.2 * r, -0.2 * r);
      line(h, 0.5 * r, 0.2 * r, 0.2 * r);
      line(0.5 * r, h, 0.2 * r, 0.2 * r);
      line(-h, 0.5 * r, -0.2 * r, 0.2 * r);
      line(-0.5 * r, h, -0.2 * r, 0.2 * r);
      break;
    // Three V shapes spaced around the circle, with their points close to the centre.
    case 5:
      line(-0.5 * r, -h, 0, -0.2 * r);
      line(0.5 * r, -h, 0, -0.2 * r);
      line(-r, 0, -0.2 * r, 0.1 * r);
      line(-0.5 * r, h, -0.2 * r, 0.1 * r);
      line(0.5 * r, h, 0.2 * r, 0.1 * r);
      line(r, 0, 0.2 * r, 0.1 * r);
      break;
    case 6:
      cross();
      square();
      break;
    case 7: surface.Circle(x, y, 0.5 * r); break;
    case 8: diagonals(); break;
    default: break;
  }
}

// The first tip within the tolerance wins, not the nearest one, and entry 0 is skipped. Without a
// match the bands decide: 0.08 gives 5, 0.05 gives 2, and exactly 0.075 gives 1. Anything below
// 0.02 also gives 1.
int16_t gfGetFamilyFromDiameter(float diameter) {
  const std::vector<ProbePointDef>& tips = ProbeLib().tables.ProbePointDefs;
  for (size_t i = 1; i < tips.size(); ++i)
    if (std::fabs(tips[i].TipDiam - diameter) <= 0.002f && tips[i].ProbeSize > 0) return tips[i].ProbeSize;
  const float d = diameter;
  if (d > 0.075f) return 5;
  if (d >= 0.055f) return 1;
  if (d >= 0.042f) return 2;
  if (d >= 0.032f) return 3;
  if (d >= 0.02f) return 4;
  return 1;
}

int16_t gfGetFamilyFromPartNumber(const std::string& partNumber) {
  if (partNumber.empty()) return 0;
  const std::vector<ProbePointDef>& tips = ProbeLib().tables.ProbePointDefs;
  for (size_t i = 1; i < tips.size(); ++i)
    if (tips[i].PartNumber == partNumber) return tips[i].ProbeSize;
  return 0;
}

// A family below 1 counts as unknown. Family 0 with no part number and a diameter of 0.035 gives
// 3, unless a library tip of nearly that diameter names another family.
int16_t gfResolveProbeFamily(int16_t family, const std::string& partNumber, float diameter) {
  if (family >= 1) return family;
  const int16_t fromPart = partNumber.empty() ? int16_t{0} : gfGetFamilyFromPartNumber(partNumber);
  return fromPart != 0 ? fromPart : gfGetFamilyFromDiameter(diameter);
}

void gsFillSpringCombo(platform::ComboBox& box, int16_t family) {
  box.Clear();
  const std::vector<SpringDef>& springs = ProbeLib().tables.SpringDefs;
  // Entry 0 is not offered, but the item data keeps the table's numbering and so can serve as the
  // springIndex of gsAddProbePointDef.
  for (size_t i = 1; i < springs.size(); ++i) {
    if (family != -1 && springs[i].Probe != family) continue;
    box.AddItem(springs[i].Name + ", " + platform::FormatSingle(springs[i].Force), static_cast<int32_t>(i));
  }
}

// The caption is set before the search, so it names the part number even when the tip is unknown,
// has no picture or its file cannot be found; the picture is then empty.
void TipPictureWindow::ShowPicture(const std::string& partNumber, const std::vector<ProbePointDef>& tips) {
  caption = "PN: " + partNumber;
  const int32_t k = gfFindProbePointDef(partNumber, tips);
  const std::string stored = TipIndexValid(tips, k) ? tips[static_cast<size_t>(k)].Picture : std::string();
  const std::string file = stored.empty() ? std::string() : gfFindTipPicture(stored);
  picture = gfFileExistsNotEmpty(file) ? file : std::string();
}

void TipPictureWindow::ClearPicture() {
  picture.clear();
  caption = "PN: None";
}

}  // namespace qx
