/*
 * Writes a board's parts as text for two testers: an RTI 6500 file with fixed columns, and a
 * YesTech file whose columns widen with the data. Both printers walk the parts in board order,
 * build a line field by field and pass it to Emit with the part's ID. The YesTech header values
 * live in the options: psLoadYesTechHeader fills them, psSetYesTechHeader changes and stores them,
 * and psPrintYesTech derives the scale factor from the output units. The part filter
 * pfIsPartIncluded is shared with the PLX writer, while the RTI file applies a test of its own.
 */
#include "app/testers/vision_programs.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "boardlib/devices/device.h"
#include "boardlib/enums/boards.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {
namespace {

// The field starting at the 1-based column; a line that has passed the column gets the field
// after one blank, so that no field is lost. A line that ends just before the column gets the
// field there directly in a file of fixed columns (`fixedColumns`: the RTI 6500 file, whose
// fields are cut to their columns first, so a 9-character reference is followed by the part name
// at column 10), after one blank in a file
// whose columns follow the data (YesTech: a reader takes its fields apart at blanks, and two
// fields run together would read as one). Empty fields add nothing.
void VisPlaceAt(std::string& line, const std::string& field, int32_t column, bool fixedColumns = false) {
  if (field.empty()) return;
  const size_t at = static_cast<size_t>(std::max(column, 1)) - 1;
  if (!line.empty() && (line.size() > at || (line.size() == at && !fixedColumns))) {
    line += ' ';
  } else {
    // `at` is never below the line's length here. In a fixed-column file the two can be equal,
    // which adds no blank.
    line.append(at - line.size(), ' ');
  }
  line += field;
}

// Keeps a name one field for a reader that splits at blanks: "CAP 10" becomes "CAP_10".
std::string VisBlanksToUnderscores(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

// The value rounded to the decimals, "0" for zero (never "-0"), always with ".".
std::string VisRoundedText(double value, int decimals) {
  // Halves round away from zero, so 410.5 without decimals gives "411".
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  if (rounded == 0) return "0";
  return platform::FormatDouble(rounded);
}

std::string VisWholeDegrees(float degrees) { return VisRoundedText(degrees, 0); }

// The number at the start of a value text ("10K" 10, "0R" 0, "" 0).
double VisLeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
  return i > start ? platform::TextToDouble(text.substr(start, i - start)) : 0.0;
}

// Inches to the units code (codes outside 1 to 4 count as inches), in the model's single
// precision so that a stored 0.4105 in gives 410.5 mils and not 410.49999.
double VisInchesTo(float inches, int32_t units) {
  switch (units) {
    case 1: return inches * 2.54f;
    case 2: return inches * 1000.0f;
    case 3: return inches * 25.4f;
    case 4: return inches * 25400.0f;
    default: return inches;
  }
}

// One header value: its name in the file, the name it is stored under, and the value used when
// nothing is stored.
struct VisHeaderSetting {
  const char* key;
  const char* setting;  // "" for values that are not stored
  const char* fallback;
};

// The order is part of the contract: the position here is also the index into
// options.YesTechHeader, so entries cannot be moved without changing the kYesTech indexes too. The
// two entries without a setting are derived, the recipe name from the board and the scale factor
// from the units.
constexpr VisHeaderSetting kVisHeader[10] = {
    {"Version", "YESTechHeaderVersion", "1"},
    {"RecipeName", "", ""},
    {"ScaleFactor", "", ""},
    {"InvertXPos", "YESTechHeaderInvertXPos", "0"},
    {"InvertYPos", "YESTechHeaderInvertYPos", "0"},
    {"BoardRotation", "YESTechHeaderBoardRotation", "0"},
    {"PNLib", "YESTechHeaderPNLib", ""},
    {"IsSharedPNLib", "YESTechHeaderIsSharedPNLib", "0"},
    {"PkgLib", "YESTechHeaderPkgLib", "C:\\AOI_Data\\StdPkg\\StdPkg_Post.pkg"},
    {"PkgNameMap", "YESTechHeaderPkgNameMap", ""},
};

}  // namespace

// Only mils (2), millimetres (3) and micrometres (4) are kept; 1 and unknown codes become 0,
// inches.
int32_t gfVisionUnitsCode(int32_t stored) { return stored == 2 || stored == 3 || stored == 4 ? stored : 0; }

const char* clsVisionPrograms::YesTechHeaderKey(int32_t key) {
  return key >= 0 && key < 10 ? kVisHeader[key].key : "";
}

// Tests side, pin count and version, but not visibility, which psPrintYesTech checks itself. A
// part without a board is treated as not coming from Pick&Place data.
bool clsVisionPrograms::pfIsPartIncluded(qsb::Part& part, int32_t side) const {
  if (static_cast<int32_t>(part.Side()) != side) return false;
  const qsb::CircuitBoard* board = part.CircuitBoard();
  const bool pickAndPlace = board && board->CADSource(qsb::qviCADSourceProperty::qvCSPType) == "Pick&Place";
  // On Pick&Place boards the pin count is not looked at, so parts without pins pass. Elsewhere a
  // part needs two pins, or one pin and either the type CONN or the IncludeSinglePin option.
  if (!pickAndPlace && part.PinCount() < 2) {
    if (part.PinCount() < 1) return false;
    if (part.PartType() != "CONN" && !options.IncludeSinglePin) return false;
  }
  return !part.NotInstalled(options.VersionName);
}

std::string clsVisionPrograms::pfFormatMils(float inches) {
  return VisRoundedText(VisInchesTo(inches, 2), 0);
}

// 0.4105 in gives "410.5" in mils, "10.427" in millimetres and "10427" in micrometres.
std::string clsVisionPrograms::pfFormatYesTechValue(float inches) const {
  if (inches == 0) return "0";
  const int32_t units = options.OutputUnits;
  const int decimals = units == 2 ? 1 : units == 3 ? 3 : units == 4 || units == 1 ? 0 : 4;
  return VisRoundedText(VisInchesTo(inches, units), decimals);
}

// The device's part name, or the BOM text for a part without a device. The no-pop text goes only
// on parts that are not visible, and only when the option is on.
std::string clsVisionPrograms::PartNameWithNoPop(qsb::Part& part, bool blanksToUnderscores) const {
  std::string name = part.Device() ? part.Device()->PartName() : part.BOM();
  if (blanksToUnderscores) name = VisBlanksToUnderscores(name);
  if (!part.Visible() && options.AddTextToPN && !options.NoPopText.empty()) name += options.NoPopText;
  return name;
}

std::string clsVisionPrograms::pfGetYesTechPN(qsb::Part& part) const { return PartNameWithNoPop(part, true); }

void clsVisionPrograms::psPrintRTI6500(qsb::CircuitBoard* board, bool preview) {
  warnings.clear();
  if (preview && clearPreview) clearPreview();
  if (!board) {
    Note("No Circuit Board Loaded");
    return;
  }
  auto head = [this](const std::string& label, const std::string& value) {
    std::string line = label;
    VisPlaceAt(line, value, 14, true);
    Emit(line, 0);
  };
  Emit(".6500_CAD_EXCHANGE", 0);
  head("Version", "2");
  head("BoardName", board->Name());
  // Positions below are whole mils from pfFormatMils, and 25.4 is the number of micrometres in a
  // mil, so unit and scale have to change together.
  head("Scale", "25.4");
  head("InvertXPos", "0");
  head("InvertYPos", "0");
  head("BoardRtn", std::to_string(board->Rotation()));
  Emit(".DATA_START", 0);
  Emit("Ref.ID   PartName               X       Y       Width  Height  Rot'n   Cam#  Template", 0);
  // The fixed columns under the heading: each field keeps to its own, up to the next one; a longer
  // field is cut there, so that every later field stays on its column, and named in the warnings.
  static const int32_t kColumns[] = {1, 10, 33, 41, 49, 56, 64, 72, 78};
  static const char* const kTitles[] = {"Ref.ID", "PartName", "X", "Y", "Width", "Height", "Rot'n", "Cam#",
                                        "Template"};
  for (const auto& part : *board->Parts()) {
    // This file has its own test: the side and at least one pin. The version and the single-pin
    // option play no part.
    if (static_cast<int32_t>(part->Side()) != options.BoardSide || part->PinCount() < 1) continue;
    if (!part->Visible() && !options.PrintAll) continue;
    // The part name is cut to 21 characters at this point, under its column width of 33 - 10 = 23,
    // so two blanks stay before X and the width check below does not report it.
    const std::string fields[] = {part->Name(),
                                  PartNameWithNoPop(*part, false).substr(0, 21),
                                  pfFormatMils(part->XCenter()),
                                  pfFormatMils(part->YCenter()),
                                  "0",
                                  "0",
                                  VisWholeDegrees(part->Rotation()),
                                  "1",
                                  "----"};
    std::string line;
    for (size_t i = 0; i < std::size(fields); ++i) {
      std::string field = fields[i];
      // The last field has no next column to run into and is never cut.
      if (i + 1 < std::size(fields)) {
        // Ref.ID has 10 - 1 = 9 characters: "CONNECTOR_12" is written as "CONNECTOR", with the
        // warning "CONNECTOR_12: Ref.ID cut to CONNECTOR".
        const size_t width = static_cast<size_t>(kColumns[i + 1] - kColumns[i]);
        if (field.size() > width) {
          field.resize(width);
          warnings.push_back(part->Name() + ": " + kTitles[i] + " cut to " + field);
        }
      }
      VisPlaceAt(line, field, kColumns[i], true);
    }
    Emit(line, part->ID());
  }
  Emit(".DATA_END", 0);
}

// Gives the 1-based starts of the six fields after the reference. Parts of the side are measured
// even if they are filtered out later. With the minimum widths 16, 16 and 8 the columns are 18,
// 36, 45, 54, 62 and 72.
std::array<int32_t, 6> clsVisionPrograms::psGetYesTechColumns(qsb::CircuitBoard& board, int32_t side) const {
  size_t r = 16, p = 16, k = 8;
  for (const auto& part : *board.Parts()) {
    if (static_cast<int32_t>(part->Side()) != side) continue;
    r = std::max(r, part->Name().size());
    p = std::max(p, pfGetYesTechPN(*part).size());
    k = std::max(k, part->PackageRef().size());
  }
  std::array<int32_t, 6> c{};
  c[0] = static_cast<int32_t>(r) + 2;
  c[1] = static_cast<int32_t>(r + p) + 4;
  c[2] = c[1] + 9;
  c[3] = c[2] + 9;
  c[4] = c[3] + 8;
  c[5] = c[4] + static_cast<int32_t>(k) + 2;
  return c;
}

// Without a settings store the fallbacks apply. The recipe name is replaced by the board's name on
// each load, and the scale factor is left alone.
void clsVisionPrograms::psLoadYesTechHeader(const qsb::CircuitBoard* board) {
  auto store = platform::Services().settings;
  for (int32_t key = 0; key < 10; ++key) {
    const VisHeaderSetting& entry = kVisHeader[key];
    if (*entry.setting)
      options.YesTechHeader[key] =
          store ? store->GetSetting("Quorvex", "Settings", entry.setting, entry.fallback) : entry.fallback;
  }
  options.YesTechHeader[kYesTechRecipeName] = board ? board->Name() : std::string();
}

// The scale factor is refused because psPrintYesTech derives it, and an empty value leaves the
// present one in place. A recipe name changes the options only, as it has no setting to be stored
// under.
void clsVisionPrograms::psSetYesTechHeader(int32_t key, const std::string& value) {
  if (key < 0 || key >= 10 || key == kYesTechScaleFactor || value.empty()) return;
  options.YesTechHeader[key] = value;
  auto store = platform::Services().settings;
  if (store && *kVisHeader[key].setting)
    store->SaveSetting("Quorvex", "Settings", kVisHeader[key].setting, value);
}

void clsVisionPrograms::psPrintYesTech(qsb::CircuitBoard* board, bool preview) {
  warnings.clear();
  if (preview && clearPreview) clearPreview();
  const int32_t side = options.BoardSide == 2 ? 2 : 1;
  if (!board) {
    Note("No Circuit Board Loaded");
    return;
  }
  const std::array<int32_t, 6> columns = psGetYesTechColumns(*board, side);
  // The factor is micrometres per output unit, so position times factor gives micrometres: 410.5
  // mils x 25.4 = 10426.7. Other unit codes keep the factor already in the options.
  switch (options.OutputUnits) {
    case 0: options.YesTechHeader[kYesTechScaleFactor] = "25400"; break;
    case 2: options.YesTechHeader[kYesTechScaleFactor] = "25.4"; break;
    case 3: options.YesTechHeader[kYesTechScaleFactor] = "1000"; break;
    case 4: options.YesTechHeader[kYesTechScaleFactor] = "1"; break;
    default: break;
  }
  Emit(".YESTECH_CAD", 0);
  Emit("[Header]", 0);
  const std::pair<const char*, std::string> header[] = {
      {"Version", options.YesTechHeader[kYesTechVersion]},
      {"RecipeName", options.YesTechHeader[kYesTechRecipeName]},
      {"ScaleFactor", options.YesTechHeader[kYesTechScaleFactor]},
      {"InvertXPos", options.YesTechHeader[kYesTechInvertXPos]},
      {"InvertYPos", options.YesTechHeader[kYesTechInvertYPos]},
      {"BoardRotation", options.YesTechHeader[kYesTechBoardRotation]},
      {"RotationOffset", "0"},
      {"PNLib", options.YesTechHeader[kYesTechPNLib]},
      {"IsSharedPNLib", options.YesTechHeader[kYesTechIsSharedPNLib]},
      {"PkgLib", options.YesTechHeader[kYesTechPkgLib]},
      {"PkgNameMap", options.YesTechHeader[kYesTechPkgNameMap]},
      {"IsTopSide", side == 1 ? "1" : "0"},
  };
  for (const auto& [key, value] : header) {
    std::string line = std::string(key) + "=";
    // Values line up with the P/N column of the part list; an empty value leaves the bare "key=".
    VisPlaceAt(line, value, columns[0]);
    Emit(line, 0);
  }
  Emit("", 0);
  Emit("[PartList]", 0);
  std::string heading = "Ref.ID";
  const char* titles[6] = {"P/N", "XPos", "YPos", "Rtn", "Pkg", "Extension"};
  for (int i = 0; i < 6; ++i) VisPlaceAt(heading, titles[i], columns[i]);
  Emit(heading, 0);
  for (const auto& part : *board->Parts()) {
    if (!pfIsPartIncluded(*part, side)) continue;
    if (!part->Visible() && !options.PrintAll) continue;
    std::string extension = part->Description();
    // The description wins; otherwise the text is built from type, value and package, such as
    // "RES, 10K, 0603". A value that does not start with a nonzero number, such as "0R", is left
    // out. As the last field on the line it may contain blanks.
    if (extension.empty()) {
      extension = part->PartType();
      if (VisLeadingNumber(part->Value()) != 0) extension += ", " + part->Value();
      if (!part->PackageRef().empty()) extension += ", " + part->PackageRef();
    }
    // The dashes hold the place of an empty package: VisPlaceAt adds nothing for an empty field,
    // and a reader splitting at blanks would take the extension for the package.
    const std::string package =
        part->PackageRef().empty() ? "----" : VisBlanksToUnderscores(part->PackageRef());
    std::string line = VisBlanksToUnderscores(part->Name());
    VisPlaceAt(line, pfGetYesTechPN(*part), columns[0]);
    VisPlaceAt(line, pfFormatYesTechValue(part->XCenter()), columns[1]);
    VisPlaceAt(line, pfFormatYesTechValue(part->YCenter()), columns[2]);
    VisPlaceAt(line, VisWholeDegrees(part->Rotation()), columns[3]);
    VisPlaceAt(line, package, columns[4]);
    VisPlaceAt(line, extension, columns[5]);
    Emit(line, part->ID());
  }
  Emit("[PartListEnd]", 0);
}

}  // namespace qx
