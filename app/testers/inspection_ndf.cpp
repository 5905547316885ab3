// The NDF board, panel, component and pin files of the X-ray tester. Fields are separated by
// blanks: on a data line a name longer than its column pushes the next field one blank further,
// never out; a heading word whose column its line has passed is left out, so the words that stay
// stand over their columns. Rotations are brought into range and package technologies found in
// the writer only; the board model is left as it was.
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "app/base/units.h"
#include "app/testers/inspection_export.h"
#include "boardlib/enums/boards.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/packages.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// Works by shifting the wanted decimals in front of the point, rounding to a whole number and
// shifting back: 1.26 at 1 decimal becomes 12.6, then 13, then 1.3.
double IndRound(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return platform::RoundHalfEven(value * scale) / scale;
}

// The rotation brought into 0..360 (one step each way, as the files always had it).
float IndRotation(float rotation) {
  // Only one turn is taken off or added, so the result is in range for inputs from -360 up to, but
  // not including, 720: 450 gives 90, 360 gives 0, -90 gives 270, while 800 still gives 440.
  if (rotation >= 360) rotation -= 360;
  if (rotation < 0) rotation += 360;
  return rotation;
}

}  // namespace

std::string clsInspectionExport::pfNDFValue(float value, float origin) {
  const double v = static_cast<double>(value - origin);
  double out = 0;
  switch (Units) {
    case 0:
      // Zero decimals would round inches to whole numbers, so 3 is used instead. The setting
      // itself is changed, not just this call: Decimals() reads 3 from here on, which is also why
      // the method cannot be const.
      if (Decimals() == 0) SetDecimals(3);
      out = IndRound(v, Decimals());
      break;
    case 2: out = IndRound(v * 1000.0, 2); break;
    case 3: out = IndRound(static_cast<double>(gfConvUnits(static_cast<float>(v), 0, 3)), 2); break;
    // Any other unit number is written in mils too, matching the name pfNDFUnitsName gives it, but
    // without the rounding to 2 decimals.
    default: out = v * 1000.0; break;
  }
  // The arithmetic is done in double and narrowed only for the text, so the digits written are
  // those of a single-precision number.
  return platform::FormatSingle(static_cast<float>(out));
}

// Goes from the part to its board, from there to the product and then to the product's library. A
// part without a package name, without a board, or on a board outside a product gives nothing, so
// callers must test the result.
std::shared_ptr<qsb::GCPackage> clsInspectionExport::pfFindPackage(qsb::Part& part) {
  if (part.PackageRef().empty()) return nullptr;
  qsb::CircuitBoard* owner = part.CircuitBoard();
  qsb::Product* product = owner ? owner->Container() : nullptr;
  return product ? product->Packages().LookUp(part.PackageRef()) : nullptr;
}

// The package's own technology wins over a found one, so an entry in foundTechnology_ has an
// effect only while the package itself has none. A null package reads as none.
qsb::qviPackageTechnology clsInspectionExport::pfPackageTechnology(
    const std::shared_ptr<qsb::GCPackage>& package) const {
  if (!package) return qsb::qviPackageTechnology::qvPKGTNone;
  if (package->Technology() != qsb::qviPackageTechnology::qvPKGTNone) return package->Technology();
  // The map compares owners, not addresses, and holds the packages weakly: an entry does not keep
  // a package alive, and a new package that happens to reuse the memory of a deleted one does not
  // pick up its entry.
  const auto found = foundTechnology_.find(package);
  return found == foundTechnology_.end() ? qsb::qviPackageTechnology::qvPKGTNone : found->second;
}

// The package decides first and the part's text is only the fallback. How strictly the text is
// read depends on whether a package was found: with one, only the exact words SM and TH count and
// anything else gives an empty result; without one, the text is searched loosely and SM is the
// last resort.
std::string clsInspectionExport::pfNDFTechnology(qsb::Part& part) {
  const std::string text = part.Technology();
  if (auto package = pfFindPackage(part)) {
    switch (pfPackageTechnology(package)) {
      case qsb::qviPackageTechnology::qvPKGTSurfaceMount: return "SM";
      case qsb::qviPackageTechnology::qvPKGTThruHole: return "TH";
      default: break;
    }
    // Kept in this writer for the package files written after it; the library is not changed.
    if (text == "SM") foundTechnology_[package] = qsb::qviPackageTechnology::qvPKGTSurfaceMount;
    // For a package without a technology, the first part whose text says SM or TH decides for all
    // later parts that share it: the next call finds the stored entry in the switch above and
    // returns before looking at that part's own text.
    if (text == "TH") foundTechnology_[package] = qsb::qviPackageTechnology::qvPKGTThruHole;
    return text == "SM" || text == "TH" ? text : std::string();
  }
  if (text == "SM" || text == "TH") return text;
  // This test has to come before the one for "th", because a text such as "Surface, both sides"
  // contains both and must give SM.
  if (platform::ContainsNoCase(text, "surface")) return "SM";
  if (platform::ContainsNoCase(text, "th")) return "TH";
  // An empty or unknown text on a part without a package ends here as SM.
  return "SM";
}

// Gives the lower left corner and the size of the area that holds both the board outline and the
// pads. The limits start from the outline, fall back to the board's own limits, and are then
// widened by pads that reach past them.
void clsInspectionExport::GetCBMinMaxWidthHeight(qsb::CircuitBoard& board, float& minX, float& minY, float& width,
                                                 float& height) {
  float loX = 0, loY = 0, hiX = 0, hiY = 0;
  const auto& shape = board.pfOutlineShape();
  // A missing shape, a shape without a polygon and an open polygon all leave the four limits at 0,
  // which the next test takes as having no outline.
  if (auto polygon = shape ? shape->pfPolyGonIfAny() : nullptr; polygon && polygon->Closed()) {
    hiX = polygon->Max(qsb::qviAxes::qvXAxis), hiY = polygon->Max(qsb::qviAxes::qvYAxis);
    loX = polygon->Min(qsb::qviAxes::qvXAxis), loY = polygon->Min(qsb::qviAxes::qvYAxis);
  }
  // Only the X limits are tested, but all four are replaced together, so X and Y come from the
  // same source.
  if (hiX == 0 && loX == 0) hiX = board.MaxX(), hiY = board.MaxY(), loX = board.MinX(), loY = board.MinY();
  auto& parts = *board.Parts();
  if (parts.Count() > 0) {
    const float padLoX = parts.PadsExtent(qsb::qviMetric::qvMEMin, qsb::qviAxes::qvXAxis);
    const float padLoY = parts.PadsExtent(qsb::qviMetric::qvMEMin, qsb::qviAxes::qvYAxis);
    const float padHiX = parts.PadsExtent(qsb::qviMetric::qvMEMax, qsb::qviAxes::qvXAxis);
    const float padHiY = parts.PadsExtent(qsb::qviMetric::qvMEMax, qsb::qviAxes::qvYAxis);
    // Pads can only widen the area. With an outline from 0 to 10 and pads from -0.2 to 9.5, the
    // low limit becomes -0.2, the high one stays 10 and the width is 10.2.
    if (padLoX < loX) loX = padLoX;
    if (padLoY < loY) loY = padLoY;
    if (padHiX > hiX) hiX = padHiX;
    if (padHiY > hiY) hiY = padHiY;
  }
  minX = loX, minY = loY, width = hiX - loX, height = hiY - loY;
}

// Item number 0 marks lines that belong to no part or package. psPrintLine throws when its target
// is missing, so this must be called inside the try block of the file being written.
void clsInspectionExport::psPrintNDFHeader(int16_t target, int16_t fileNo, const std::string& title,
                                           const std::string& description, const std::string& extra) {
  psPrintLine(target, "# " + title, fileNo, 0);
  psPrintLine(target, "# " + description, fileNo, 0);
  if (!extra.empty()) psPrintLine(target, "# " + extra, fileNo, 0);
  psPrintLine(target, "# Date Created: " + Now(), fileNo, 0);
  psPrintLine(target, "# Written by Quorvex", fileNo, 0);
  psPrintLine(target, "", fileNo, 0);
}

size_t clsInspectionExport::WrittenWidth(const std::string& name) const {
  const size_t written = FormatNDFName(name).size();
  // The limit is applied after the substitutions, because these can change the length of a name:
  // with a limit of 8, a name of 12 characters once substituted counts as 8. A limit of 0 or less
  // means no limit.
  return MaxNameLength > 0 ? std::min(written, static_cast<size_t>(MaxNameLength)) : written;
}

size_t clsInspectionExport::BoardNameWidth(qsb::CircuitBoard& board) const {
  // Measured without handing out short names: a file's renamed block lists the names shortened
  // before its lines, and names of the other side are not this file's.
  size_t width = 17;
  // The loop does not ask for the side, which is what keeps the columns of both sides' files
  // equal. The raw name counts as well as the written one, so with a limit of 8 a raw name of 20
  // characters still makes the column 20 wide.
  for (const auto& part : *board.Parts()) width = std::max({width, part->Name().size(), WrittenWidth(part->Name())});
  return width;
}

// Writes the header, the board size, the shortened names and then one line for each part of the
// side that passes the filters. Positions are measured from the lower left corner found by
// GetCBMinMaxWidthHeight, and side 2 is mirrored in X. The smallest positions written are left
// behind for MinValue. A null board counts as success and writes nothing.
bool clsInspectionExport::PrintNDFBoardFile(qsb::CircuitBoard* board, const std::string& boardID, int32_t side,
                                            int16_t fileNo, int16_t to, int16_t includePart, const std::string& bom,
                                            bool dummyPartOnSide) {
  lastError_.clear();
  if (!board) return true;
  try {
    // Starts above any expected position so that the first part written replaces it. When no part
    // is written, MinValue keeps returning 1000000.
    minX_ = minY_ = 1000000;
    const int16_t L = static_cast<int16_t>(BoardNameWidth(*board));
    // With L at 17 the columns start at 1, 20, 30, 40 and 46. The name column is L + 2 wide, which
    // leaves room for the "@" in front of the name and a blank after it.
    const std::vector<int16_t> columns{1, static_cast<int16_t>(L + 3), static_cast<int16_t>(L + 13),
                                       static_cast<int16_t>(L + 23), static_cast<int16_t>(L + 29)};
    const std::string name = FormatNDFName(NDF_CBName(*board) + (side == 1 ? "_Primary" : "_Secondary"));
    psPrintNDFHeader(to, fileNo, "BOARD.NDF", "Component Placement", "Board Name: " + name);
    psPrintLine(to, ".BOARD_ID: " + boardID, fileNo, 0);
    psPrintLine(to, ".UNIT: " + pfNDFUnitsName(), fileNo, 0);
    psPrintLine(to, "", fileNo, 0);
    float loX = 0, loY = 0, width = 0, height = 0;
    GetCBMinMaxWidthHeight(*board, loX, loY, width, height);
    // The thickness belongs to the panel of boards, which is reached through the product; a board
    // without a product is written with 0.
    const float thickness = board->Container() ? board->Container()->CircuitBoards().Thickness() : 0;
    psPrintLine(to,
                ".DIMENSIONS: " + pfNDFValue(width, 0) + "  " + pfNDFValue(height, 0) + "  " +
                    pfNDFValue(thickness, 0),
                fileNo, 0);
    psPrintLine(to, "", fileNo, 0);
    psPrintShortenedPackages(to, fileNo);
    psPrintLine(to, "", fileNo, 0);
    psPrintShortenedParts(to, fileNo);
    psPrintLine(to, pfFormatColumns("# REF|X|Y|ROT|FOOTPRINT", "|", columns, "BOARD.NDF", Passed::kLeftOut), fileNo, 0);
    // Placement data can bring parts that have no pins. The filter below keeps those for this one
    // source and drops them for the others.
    const bool pickAndPlace = board->CADSource(qsb::qviCADSourceProperty::qvCSPType) == "Pick&Place";
    bool any = false;
    for (const auto& part : *board->Parts()) {
      if (static_cast<int32_t>(part->Side()) != side) continue;
      if (part->PinCount() < 1 && !pickAndPlace) continue;
      // Mode 0 takes every part, 1 only the visible ones, 2 those installed for the given bill of
      // materials. Any other mode skips all parts, which can then lead to the dummy part.
      if (includePart == 1 ? !part->Visible() : includePart == 2 ? part->NotInstalled(bom) : includePart != 0)
        continue;
      const float cx = part->Centroid(qsb::qviAxes::qvXAxis), cy = part->Centroid(qsb::qviAxes::qvYAxis);
      const float y = cy - loY;
      // The second side is seen from behind, so X is measured from the right edge. With loX 1,
      // width 10 and a centre at 3, side 1 gives 2 and side 2 gives 11 - 3 = 8.
      const float x = side == 1 ? cx - loX : (width + loX) - cx;
      const float rotation = IndRotation(part->Rotation());
      // Mirroring reverses the sense of rotation: 90 on side 2 is written as 270. Zero is kept
      // apart so that it stays 0 and does not become 360.
      const double shown = side == 2 && rotation != 0 ? 360.0 - rotation : rotation;
      // These are the mirrored and shifted positions in board units, taken before pfNDFValue
      // converts them.
      minX_ = std::min(minX_, x), minY_ = std::min(minY_, y);
      psPrintLine(to,
                  pfFormatColumns("@" + FormatNDFPartName(part->Name()) + "|" + pfNDFValue(x, 0) + "|" +
                                      pfNDFValue(y, 0) + "|" + platform::FormatDouble(IndRound(shown, 1)) + "|" +
                                      FormatNDFPackageName(part->PackageRef()),
                                  "|", columns, "BOARD.NDF", Passed::kAfterOneBlank),
                  fileNo, part->ID());
      any = true;
    }
    // Serves a side that would otherwise have no line at all, and only when the caller asks for
    // it. The dummy borrows the package of the board's first part, whichever side that part is on,
    // so that its footprint is a name the board uses.
    if (!any && dummyPartOnSide) {
      // Without any part there is no package to borrow. The exception is caught below, so the
      // caller gets false and a text in LastError().
      if (board->Parts()->Count() == 0) throw std::runtime_error("no part for the dummy part");
      psPrintLine(to,
                  pfFormatColumns("@" + FormatNDFName("DUMMY_PART") + "|" + pfNDFValue(loX, 0) + "|" +
                                      pfNDFValue(loY, 0) + "|0|" +
                                      FormatNDFPackageName(board->Parts()->Item(1)->PackageRef()),
                                  "|", columns, "BOARD.NDF", Passed::kAfterOneBlank),
                  fileNo, 0);
    }
    return true;
  } catch (const std::exception& e) {
    lastError_ = std::string("Error printing board.ndf file! ") + e.what();
    return false;
  }
}

// Writes one line per board of the panel, giving the top side's ID, corner and rotation followed
// by those of the bottom side. The same two IDs are used for all boards of the panel.
bool clsInspectionExport::PrintNDFPanel(qsb::CircuitBoards& panel, float panelWidth, float panelHeight,
                                        const std::string& topBoardID, const std::string& bottomBoardID,
                                        int16_t fileNo, int16_t to) {
  lastError_.clear();
  try {
    psPrintLine(to, "# Panel.ndf", fileNo, 0);
    psPrintLine(to, "# Panel Name: " + FormatNDFName(panel.Name()), fileNo, 0);
    psPrintLine(to, "# Date: " + Now(), fileNo, 0);
    psPrintLine(to, "# Written by Quorvex", fileNo, 0);
    psPrintLine(to, "#", fileNo, 0);
    psPrintLine(to, "#", fileNo, 0);
    psPrintLine(to, ".UNIT: " + pfNDFUnitsName(), fileNo, 0);
    psPrintLine(to, ".ROTATION: " + std::to_string(Rotation), fileNo, 0);
    psPrintLine(to, "#", fileNo, 0);
    psPrintLine(to,
                ".DIMENSIONS:   " + pfNDFValue(panelWidth, 0) + "  " + pfNDFValue(panelHeight, 0) + "  " +
                    pfNDFValue(panel.Thickness(), 0),
                fileNo, 0);
    psPrintLine(to, "#", fileNo, 0);
    for (int32_t i = 1; i <= panel.Count(); ++i) {
      auto board = panel.Item(i);
      float loX = 0, loY = 0, width = 0, height = 0;
      GetCBMinMaxWidthHeight(*board, loX, loY, width, height);
      // The datum must be taken off before the corners below are worked out, since both sides'
      // positions are built from loX and loY.
      loX -= Datum(1), loY -= Datum(2);
      psPrintLine(to, "#BOARD " + std::to_string(board->Instance()), fileNo, 0);
      // The fraction of the angle is cut off, and only 90, 180 and 270 get a corner of their own
      // below; every other angle keeps the one set for an unrotated board.
      const int32_t rotation = static_cast<int32_t>(board->Rotation());
      float x2 = loX + width, y2 = loY;
      if (rotation == 180) x2 = loX - width;
      if (rotation == 90) x2 = loX, y2 = loY + height;
      if (rotation == 270) x2 = loX, y2 = loY - height;
      // For an unrotated board x2 - width is loX again, so both sides are written with the same
      // corner. The bottom side turns the other way: 90 on top is written as 270, and 0 stays 0.
      psPrintLine(to,
                  "@" + FormatNDFName(topBoardID) + " TOP TRUE " + pfNDFValue(loX, 0) + " " + pfNDFValue(loY, 0) +
                      " " + std::to_string(rotation) + " " + FormatNDFName(bottomBoardID) + "  " +
                      pfNDFValue(x2 - width, 0) + " " + pfNDFValue(y2, 0) + " " +
                      std::to_string(rotation != 0 ? 360 - rotation : 0) + " ",
                  fileNo, 0);
    }
    return true;
  } catch (const std::exception& e) {
    lastError_ = std::string("Error printing panel.ndf file! ") + e.what();
    return false;
  }
}

// Lists the parts of one side with their test flag, package and technology. Run it before the land
// pattern and pad geometry files: its calls of pfNDFTechnology fill foundTechnology_, and a
// package without its own technology is missing from both if no entry was stored for it. Unlike
// the board file it has no exception for parts without pins and no filter by mode.
bool clsInspectionExport::PrintNDFComponentFile(qsb::CircuitBoard* board, int32_t side, int16_t fileNo, int16_t to,
                                                bool dummyPartOnSide) {
  lastError_.clear();
  if (!board) return true;
  try {
    const int16_t L = static_cast<int16_t>(BoardNameWidth(*board));
    // With L at 17 the columns start at 1, 20, 30, 60 and 70, so package names get 30 places.
    const std::vector<int16_t> columns{1, static_cast<int16_t>(L + 3), static_cast<int16_t>(L + 13),
                                       static_cast<int16_t>(L + 43), static_cast<int16_t>(L + 53)};
    psPrintNDFHeader(to, fileNo, "COMPONEN.NDF", "Component Package Identification", "");
    psPrintLine(to, "", fileNo, 0);
    psPrintShortenedPackages(to, fileNo);
    psPrintLine(to, "", fileNo, 0);
    psPrintShortenedParts(to, fileNo);
    psPrintLine(to, pfFormatColumns("# Ref Designator|Test|Package Id|SM/TH|Subtype", "|", columns, "COMPONEN.NDF",
                                    Passed::kLeftOut),
                fileNo, 0);
    bool any = false;
    for (const auto& part : *board->Parts()) {
      if (static_cast<int32_t>(part->Side()) != side || part->PinCount() < 1) continue;
      const std::string technology = pfNDFTechnology(*part);
      // An empty technology keeps its column: the subtype stays in its own.
      psPrintLine(to,
                  pfFormatColumns("@" + FormatNDFPartName(part->Name()) + "|" +
                                      (part->Visible() && !part->NoTest() ? "TRUE" : "FALSE") + "|" +
                                      FormatNDFPackageName(part->PackageRef()) + "|" + technology + "|0",
                                  "|", columns, "COMPONEN.NDF", Passed::kAfterOneBlank),
                  fileNo, part->ID());
      any = true;
    }
    // The dummy is written as not to be tested, with the package and technology of the board's
    // first part. Asking for that technology can store an entry for the package, just as a real
    // part's line does.
    if (!any && dummyPartOnSide) {
      if (board->Parts()->Count() == 0) throw std::runtime_error("no part for the dummy part");
      auto first = board->Parts()->Item(1);
      psPrintLine(to,
                  pfFormatColumns("@" + FormatNDFName("DUMMY_PART") + "|FALSE|" +
                                      FormatNDFPackageName(first->PackageRef()) + "|" + pfNDFTechnology(*first) + "|0",
                                  "|", columns, "COMPONEN.NDF", Passed::kAfterOneBlank),
                  fileNo, 0);
    }
    return true;
  } catch (const std::exception& e) {
    lastError_ = std::string("Error printing componen.ndf file! ") + e.what();
    return false;
  }
}

// Writes one line per pin for the parts of one side. Only the heading is set in columns; the data
// lines are joined with single blanks, so pin 2 of R1 named A reads @R1 2 "A".
bool clsInspectionExport::PrintNDFPinsFile(qsb::CircuitBoard* board, int32_t side, int16_t fileNo, int16_t to) {
  lastError_.clear();
  if (!board) return true;
  try {
    const int16_t L = static_cast<int16_t>(BoardNameWidth(*board));
    psPrintNDFHeader(to, fileNo, "PINS.NDF", "Pin Reference File", "");
    psPrintLine(to,
                pfFormatColumns("# REF|Pin|Pin Name", "|", {1, static_cast<int16_t>(L + 3), static_cast<int16_t>(L + 13)},
                                "PINS.NDF", Passed::kLeftOut),
                fileNo, 0);
    for (const auto& part : *board->Parts()) {
      if (static_cast<int32_t>(part->Side()) != side) continue;
      const std::string name = FormatNDFPartName(part->Name());
      // The number is the pin's position in the part, counted from 1; the pin's own name follows
      // in quotes, so it may contain blanks or be empty.
      for (int32_t i = 1; i <= part->PinCount(); ++i)
        psPrintLine(to, "@" + name + " " + std::to_string(i) + " \"" + part->PinName(i) + "\"", fileNo, part->ID());
    }
    return true;
  } catch (const std::exception& e) {
    lastError_ = std::string("Error printing pins.ndf file! ") + e.what();
    return false;
  }
}

}  // namespace qx

namespace qx {

// Takes packages of any technology, including those without one, so it does not depend on an
// earlier component file run.
bool clsInspectionExport::PrintNDFPackageFile(qsb::GCPackages* packages, qsb::CircuitBoard* board,
                                              const std::string& panelName, int16_t fileNo, int16_t to) {
  return PrintNDFPackageKind(0, packages, board, panelName, fileNo, to);
}

// Takes thru-hole packages only, counting those whose technology was found by a component file
// run. A null library makes it fail.
bool clsInspectionExport::PrintNDFPadGeometryFile(qsb::GCPackages* packages, qsb::CircuitBoard* board,
                                                  const std::string& panelName, int16_t fileNo, int16_t to) {
  return PrintNDFPackageKind(1, packages, board, panelName, fileNo, to);
}

// Takes surface mount packages only. A null library counts as success with nothing written, unlike
// in the other two package files.
bool clsInspectionExport::PrintNDFLandPatternFile(qsb::GCPackages* packages, qsb::CircuitBoard* board,
                                                  const std::string& panelName, int16_t fileNo, int16_t to) {
  return PrintNDFPackageKind(2, packages, board, panelName, fileNo, to);
}

// Passes over the library twice: first to measure the package and pin names, which fixes the
// columns, then to write one line per pin. The three files differ in their tables, their columns,
// the technology they accept and the fields of a line, all chosen by kind.
bool clsInspectionExport::PrintNDFPackageKind(int kind, qsb::GCPackages* packages, qsb::CircuitBoard* board,
                                              const std::string& panelName, int16_t fileNo, int16_t to) {
  // This table, the two after it and the headings further down are indexed by kind, so their
  // entries must stay in the same order.
  static const char* const kTitles[] = {"PACKAGE.NDF", "PADGEOM.NDF", "LANDPAT.NDF"};
  static const char* const kDescriptions[] = {"Package Definitions", "Land Pattern Definitions for Thru-Hole Parts",
                                              "Land Pattern Definitions for Surface Mount Parts"};
  static const char* const kErrors[] = {"Error printing file", "Error printing padgeom.ndf file!",
                                        "Error printing landpat.ndf file!"};
  lastError_.clear();
  if (kind == 2 && !packages) return true;
  try {
    if (!packages || !board) throw std::runtime_error("no package library");
    // P from every package of the library, listed or not (no longer than the short-name limit),
    // widened to the written name so that a long name never drops a field.
    size_t P = 0, N = 0;
    // Holds the raw package names as the parts give them. They are compared with the raw library
    // names below, before any substitution or shortening.
    std::set<std::string> used;
    for (const auto& part : *board->Parts()) used.insert(part->PackageRef());
    for (const auto& package : *packages) {
      size_t named = package->Name().size();
      if (MaxNameLength > 0) named = std::min(named, static_cast<size_t>(MaxNameLength));
      P = std::max({P, named, WrittenWidth(package->Name())});
      for (int32_t j = 1; j <= package->PinCount(); ++j) N = std::max(N, package->PinName(j).size());
    }
    if (N == 0) N = 3;  // a library without pin names
    // The offsets are size_t, and a braced list does not accept them as int16_t without a cast.
    const auto at = [&](size_t offset) { return static_cast<int16_t>(offset); };
    // Each list needs as many starts as the heading and the data line of its kind have pieces: 11,
    // 10 and 7. With P at 8 and N at 3, the package file's columns start at 1, 11, 18, 28, 38, 43,
    // 53, 63, 69, 79 and 89.
    std::vector<int16_t> columns;
    if (kind == 0)
      columns = {1, at(P + 3), at(P + 10), at(P + 20), at(P + 30), at(P + N + 32), at(P + N + 42), at(P + N + 52),
                 at(P + N + 58), at(P + N + 68), at(P + N + 78)};
    else if (kind == 1)
      columns = {1, at(P + 3), at(P + N + 5), at(P + N + 15), at(P + N + 25), at(P + N + 35), at(P + N + 45),
                 at(P + N + 55), at(P + N + 65), at(P + N + 75)};
    else
      columns = {1, at(P + 3), at(P + N + 5), at(P + N + 15), at(P + N + 25), at(P + N + 31), at(P + N + 41)};
    psPrintNDFHeader(to, fileNo, kTitles[kind], kDescriptions[kind], "Panel Name: " + panelName);
    psPrintLine(to, "", fileNo, 0);
    psPrintLine(to, ".UNIT: " + pfNDFUnitsName(), fileNo, 0);
    psPrintLine(to, "", fileNo, 0);
    psPrintShortenedPackages(to, fileNo);
    if (kind == 0) psPrintLine(to, "", fileNo, 0);
    static const char* const kHeadings[] = {"#Package_ID|Pitch|Material|Pkg.|Pin|X|Y|Shape|Dx|Dy|Orientation",
                                            "#FOOTPR|PIN|HOLE X|HOLE Y|HOLE-DIAM|SHAPE|PAD X|PAD Y|DX|DY",
                                            "# Footprint|Pin|X|Y|Shape|DX|DY"};
    psPrintLine(to, pfFormatColumns(kHeadings[kind], "|", columns, kTitles[kind], Passed::kLeftOut), fileNo, 0);
    int32_t position = 0;
    using qsb::qviPadMetric;
    const auto top = qsb::qviSides::qvTop;
    for (const auto& package : *packages) {
      // Counted before the filters, so a skipped package still uses up its number and the item
      // number stays the position in the library.
      ++position;
      if (package->PinCount() < 1 || !used.count(package->Name())) continue;
      // Includes technologies stored by an earlier component file run. A package that still has
      // none is left out of both the pad geometry and the land pattern file.
      const auto technology = pfPackageTechnology(package);
      if (kind == 1 && technology != qsb::qviPackageTechnology::qvPKGTThruHole) continue;
      if (kind == 2 && technology != qsb::qviPackageTechnology::qvPKGTSurfaceMount) continue;
      // Formatted after the filters and once per package, so a package that is not listed does not
      // ask for a short name here and all pins of one package carry the same name.
      const std::string name = "@" + FormatNDFPackageName(package->Name());
      for (int32_t j = 1; j <= package->PinCount(); ++j) {
        const std::string x = pfNDFValue(package->FootPrint(j, qviPadMetric::qvPMXCenter, top), 0);
        const std::string y = pfNDFValue(package->FootPrint(j, qviPadMetric::qvPMYCenter, top), 0);
        const std::string w = pfNDFValue(package->FootPrint(j, qviPadMetric::qvPMWidth, top), 0);
        const std::string h = pfNDFValue(package->FootPrint(j, qviPadMetric::qvPMHeight, top), 0);
        // Only circles are told apart; every other pad shape is written as R, with its width and
        // height giving the size.
        const std::string shape = package->FootPrintShape(j, top) == qsb::qviShapesTypes::qvSTCircle ? "C" : "R";
        // The pieces must follow the order of the heading for the same kind. The pad geometry line
        // gives one centre twice, once for the hole and once for the pad. The package line ends
        // with the pad rotation, which is an angle and so bypasses the unit conversion of
        // pfNDFValue.
        std::string line;
        if (kind == 0)
          line = name + "|" + pfNDFValue(package->Pitch(), 0) + "|PLASTIC|CHIP|" + package->PinName(j) + "|" + x + "|" +
                 y + "|" + shape + "|" + w + "|" + h + "|" +
                 platform::FormatSingle(package->FootPrint(j, qviPadMetric::qvPMRotation, top));
        else if (kind == 1)
          line = name + "|" + package->PinName(j) + "|" + x + "|" + y + "|" +
                 pfNDFValue(package->FootPrint(j, qviPadMetric::qvPMDrill, qsb::qviSides::qvAny), 0) + "|" + shape +
                 "|" + x + "|" + y + "|" + w + "|" + h;
        else
          line = name + "|" + package->PinName(j) + "|" + x + "|" + y + "|" + shape + "|" + w + "|" + h;
        psPrintLine(to, pfFormatColumns(line, "|", columns, kTitles[kind], Passed::kAfterOneBlank), fileNo, position);
      }
      psPrintLine(to, "#", fileNo, 0);
    }
    return true;
  } catch (const std::exception& e) {
    lastError_ = std::string(kErrors[kind]) + " " + e.what();
    return false;
  }
}

}  // namespace qx
