// The PLX program files of the Corvane and Vitrox optical testers: the SJ component list and the
// SP paste-pad list of one board side, for the current board or every board of the panel.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>

#include "app/base/captions.h"
#include "app/base/input_prompts.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/model/board_drills.h"
#include "app/model/plate_lookups.h"
#include "app/testers/vision_programs.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

// The field ending at the 1-based column; a line that has reached that point gets the field
// after one blank, so that fields stay apart: the columns follow each board's longest names, so
// a reader takes the fields apart at blanks, and two fields run together would read as one.
// Empty fields add nothing.
void PlxPlaceRight(std::string& line, const std::string& field, int32_t column) {
  if (field.empty()) return;
  // The floor of 1 keeps a zero or negative column from wrapping in size_t. With column 0 each
  // field after the first simply follows one blank, which PlxHeader relies on.
  const size_t end = static_cast<size_t>(std::max(column, 1));
  // Equality counts as reached: a 9-character line and a 1-character field would end exactly at
  // column 10 but touch, so the blank goes in and the field ends at column 11.
  if (!line.empty() && line.size() + field.size() >= end) {
    line += ' ';
  } else if (line.size() + field.size() < end) {
    // "d" and "1500" for column 10 get 10 - 1 - 4 = 5 blanks, which puts the last digit at column
    // 10.
    line.append(end - line.size() - field.size(), ' ');
  }
  line += field;
}

// The field starting at the column; a passed column gives one blank.
void PlxPlaceLeft(std::string& line, const std::string& field, int32_t column) {
  if (field.empty()) return;
  const size_t at = static_cast<size_t>(std::max(column, 1)) - 1;
  if (!line.empty() && line.size() >= at) {
    line += ' ';
  } else {
    // The subtraction cannot wrap: here the line is either empty or shorter than `at`.
    line.append(at - line.size(), ' ');
  }
  line += field;
}

// The product is taken in float and widened only on return, so the constants have to stay float
// for the later rounding to work on the model's own precision. Code 1 gives centimetres; 0 and
// unlisted codes leave inches.
double PlxInchesTo(float inches, int32_t units) {
  switch (units) {
    case 1: return inches * 2.54f;
    case 2: return inches * 1000.0f;
    case 3: return inches * 25.4f;
    case 4: return inches * 25400.0f;
    default: return inches;
  }
}

// Halves round away from zero: 12.25 at one decimal becomes 122.5, then 123, then 12.3. The zero
// test also catches negative zero, so -0.04 at one decimal gives "0".
std::string PlxRounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  return rounded == 0 ? "0" : platform::FormatDouble(rounded);
}

// Skips blanks, takes one sign, then digits and points, and drops whatever follows: "0.004 in"
// gives 0.004, while "t 0.004" gives 0 because nothing numeric stands at the start.
double PlxLeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
  return i > start ? platform::TextToDouble(text.substr(start, i - start)) : 0.0;
}

// Both texts come by value because they are lowered in place. The unsigned char parameter matters:
// std::tolower is undefined for negative char values.
bool PlxContainsNoCase(std::string text, std::string part) {
  auto lower = [](std::string& t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  };
  lower(text), lower(part);
  return text.find(part) != std::string::npos;
}

// The highest number of the "BD<number>" pad names of the layer.
int64_t PlxHighestBeadNumber(qsb::Layer& layer) {
  int64_t highest = 0;
  for (int32_t i = 1; i <= layer.PadsCount(); ++i) {
    const std::string name = layer.PadName(i);
    // The length bound leaves 1 to 13 digits, which std::stoll takes without overflow. "BD10007"
    // counts as 10007; "BD", "bd7" and "BD7A" are passed over.
    if (name.size() < 3 || name.size() > 15 || name.compare(0, 2, "BD") != 0) continue;
    if (!std::all_of(name.begin() + 2, name.end(), [](unsigned char c) { return std::isdigit(c); })) continue;
    highest = std::max<int64_t>(highest, std::stoll(name.substr(2)));
  }
  return highest;
}

}  // namespace

// Decimals follow the unit: 4 for inches, 1 for mils, 3 for millimetres, none for the rest.
// `mirror` negates after conversion, so 1.5 in written in mils gives "1500" or "-1500", and zero
// has no sign either way.
std::string clsVisionPrograms::pfFormatPLXValue(float inches, bool mirror) const {
  if (inches == 0) return "0";
  const int32_t units = options.OutputUnits;
  const int decimals = units == 0 ? 4 : units == 2 ? 1 : units == 3 ? 3 : 0;
  const double value = PlxInchesTo(inches, units);
  return PlxRounded(mirror ? -value : value, decimals);
}

// The result is in micrometres whatever the output units: 0.01 in gives "0254". Four digits are a
// minimum, so 1 in gives "25400" uncut.
std::string clsVisionPrograms::pfFormatMicrons4(float inches) {
  if (inches == 0) return "0000";
  std::string text = PlxRounded(PlxInchesTo(inches, 4), 0);
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return text;
}

// The percentage of the pad's width times height that its shape covers. Rectangles and circles get
// set values; other shapes are measured.
std::string clsVisionPrograms::pfGetPasteFill(qsb::Layer& paste, int32_t pad) {
  const qsb::qviShapesTypes shape = paste.PadShape(pad);
  if (shape == qsb::qviShapesTypes::qvSTRectangle) return "f100";
  if (shape == qsb::qviShapesTypes::qvSTCircle) return "f79";
  const double area = paste.PadArea(pad);
  const double box = static_cast<double>(paste.PadWidth(pad)) * paste.PadHeight(pad);
  // An area above 99% of the box counts as full. Below that, 0.00006 on a pad of 0.01 by 0.01
  // gives f60. The second test keeps a pad without width or height out of the division.
  if (box * 0.99 > area && box > 0) return "f" + PlxRounded(area / box * 100.0, 0);
  return "f100";
}

// The layer's own thickness comes first, then the answer PlxSection stored for this layer. A
// result of 0 means there is neither and makes PlxSection ask.
float clsVisionPrograms::PasteLayerThickness(qsb::Layer& paste) const {
  if (paste.Thickness() != 0) return paste.Thickness();
  // A layer that is gone locks to null and cannot match, so a new layer at a reused address does
  // not inherit an old answer.
  for (const auto& [layer, thickness] : pasteThicknessAnswers_)
    if (layer.lock().get() == &paste) return thickness;
  return 0;
}

// The first "CutDown" region around the point decides, with the number at the start of its tag as
// the thickness in inches. Outside such regions the layer's thickness holds.
float clsVisionPrograms::pfGetPasteThickness(qsb::Layer& paste, float x, float y) const {
  if (auto regions = paste.Regions()) {
    for (const auto& region : *regions) {
      if (!region || !PlxContainsNoCase(region->Key(), "CutDown") || !region->PointInside(x, y, 0)) continue;
      const double tag = PlxLeadingNumber(region->Tag());
      if (tag > 0) return static_cast<float>(tag);
      // A region without a positive number ends the search as well: later regions around the same
      // point are not tried and the layer's thickness is used.
      break;
    }
  }
  return PasteLayerThickness(paste);
}

std::string clsVisionPrograms::pfGetPasteLine(qsb::Layer& paste, int32_t pad, const std::string& name,
                                              const int32_t* columns, bool mirrorX, bool mirrorY) const {
  const float x = paste.PadX(pad), y = paste.PadY(pad);
  // Height goes before width in both pad names, in micrometres, while the thickness follows the
  // output units. A rectangle 0.01 in high and 0.02 in wide with 0.005 in of paste, written in
  // mils, gives "pa_0254x0508f100x5" and "P0254x0508f100".
  const std::string h = pfFormatMicrons4(paste.PadHeight(pad)), w = pfFormatMicrons4(paste.PadWidth(pad));
  const std::string fill = pfGetPasteFill(paste, pad);
  std::string line = "d";
  PlxPlaceRight(line, pfFormatPLXValue(x, mirrorX), columns[0]);
  PlxPlaceRight(line, pfFormatPLXValue(y, mirrorY), columns[1]);
  PlxPlaceRight(line, name, columns[2]);
  PlxPlaceRight(line,
                "pa_" + h + "x" + w + fill + "x" + pfFormatPLXValue(pfGetPasteThickness(paste, x, y), false),
                columns[3]);
  PlxPlaceRight(line, PlxRounded(paste.PadRotation(pad), 0), columns[4]);
  PlxPlaceRight(line, "P" + h + "x" + w + fill, columns[5]);
  PlxPlaceRight(line, "sp-1", columns[6]);
  PlxPlaceRight(line, name, columns[7]);
  return line;
}

// Measures the surface-mount parts of both sides, whatever the report side or version, so the
// columns come out the same for the top and the bottom program of a board.
int32_t clsVisionPrograms::pfGetMaxSMNameLen(qsb::CircuitBoard& board) {
  size_t n = 0;
  for (const auto& part : *board.Parts())
    if (part->Technology() == "SM" && part->PinCount() > 1) n = std::max(n, part->Name().size());
  return static_cast<int32_t>(n);
}

int32_t clsVisionPrograms::pfGetMaxDevicePNLen(qsb::CircuitBoard& board) {
  size_t m = 0;
  for (const auto& part : *board.Parts())
    if (part->Device()) m = std::max(m, part->Device()->PartName().size());
  return static_cast<int32_t>(m);
}

// The point (1, 2) in inches gives "1 2" in a top SP and "-1 2" in a bottom SP, "-2 1" in a top SJ
// and "2 1" in a bottom SJ. Paste lines do not pass through here: PlxSection hands pfGetPasteLine
// the same SP mirroring, and the two must agree or fiducials and pads would lie in different
// frames.
void clsVisionPrograms::PlxPoint(std::string& line, float x, float y, const int32_t* columns) const {
  const bool bottom = options.BoardSide == 2;
  if (options.ReportType == 1) {  // SP: the board's frame, X mirrored on the bottom
    PlxPlaceRight(line, pfFormatPLXValue(x, bottom), columns[0]);
    PlxPlaceRight(line, pfFormatPLXValue(y, false), columns[1]);
  } else {  // SJ: a quarter turn, (-Y, X); the bottom negates the first field again
    PlxPlaceRight(line, pfFormatPLXValue(y, !bottom), columns[0]);
    PlxPlaceRight(line, pfFormatPLXValue(x, false), columns[1]);
  }
}

void clsVisionPrograms::PlxHeader(qsb::Product* product, bool preview, bool inPanel) {
  // Clearing belongs to the header, which a panel writes only with its first board, so the lines
  // of earlier boards stay in the preview.
  if (preview && clearPreview) clearPreview();
  Emit("# Created by Quorvex Ruvavudez Version " + std::to_string(kProgramVersionMajor) + "." +
           std::to_string(kProgramVersionMinor) + "." + std::to_string(kProgramVersionRevision),
       0);
  // A preset date text is printed as it stands; the clock is read only when there is none.
  std::string date = dateText;
  if (date.empty()) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    date = text;
  }
  Emit("# Date Created: " + date, 0);
  if (options.ReportType != 1) {
    const char* units = options.OutputUnits == 4   ? "Micrometer"
                        : options.OutputUnits == 3 ? "Millimeter"
                        : options.OutputUnits == 2 ? "Mils"
                        : options.OutputUnits == 0 ? "Inches"
                                                   : "";
    if (*units) Emit(std::string("# Units: ") + units, 0);
  }
  if (inPanel && product) {
    Emit("# Panel", 0);
    const int32_t cols[2] = {0, 0};
    for (const auto& board : product->CircuitBoards()) {
      std::string xy;
      PlxPoint(xy, board->XCenter(), board->YCenter(), cols);  // fields one blank apart
      // Neither number contains a blank, so the first one is the divider: "-2 1" is printed as
      // "(-2, 1)".
      const size_t blank = xy.find(' ');
      Emit("# " + gfGetCircuitBoardCaption(board.get(), false) + " (" + xy.substr(0, blank) + ", " +
               xy.substr(blank + 1) + ") Rot: " + std::to_string(board->Rotation()),
           0);
    }
  }
  Emit("", 0);
  Emit(options.BoardSide == 2 ? "# Bottom Layer" : "# Top Layer", 0);
  Emit("", 0);
  Emit("P 1", 0);
}

// FiducialCount is both the running total and the limit. It lives in the options, so it carries
// over from one board of a panel to the next until psPrintPLX resets it.
void clsVisionPrograms::PlxFiducials(qsb::Product* product, qsb::CircuitBoard& board,
                                     const int32_t* columns) {
  if (!options.FiducialAvailable) {
    Emit("# NO FIDUCIAL SET", 0);
    return;
  }
  // Once a board has written fiducials the following boards of the panel add none; a board that
  // yielded none leaves the try to the next.
  if (options.FiducialCount > 0) return;
  auto fiducial = [&](float x, float y) {
    std::string line = "f";
    PlxPoint(line, x, y, columns);
    Emit(line, 0);
    ++options.FiducialCount;
  };
  switch (options.FiducialSource) {
    case 0:
      Emit("# Fiducial: Tooling Holes", 0);
      if (auto drill = gfGetToolingDrill(&board))  // the last tooling table, as the window offers it
        for (int32_t i = 1; i <= drill->DrillCount() && options.FiducialCount < 3; ++i)
          fiducial(drill->DrillX(i), drill->DrillY(i));
      break;
    case 1: {
      auto plate = product ? gfGetProbePlate(product) : nullptr;
      // A datum of exactly (0, 0) counts as not set; one nonzero coordinate is enough to use it.
      if (!plate || (plate->XDatum() == 0 && plate->YDatum() == 0)) break;
      options.PlateDatumX = plate->XDatum(), options.PlateDatumY = plate->YDatum();
      Emit("# Fiducial: Plate Datum", 0);
      fiducial(options.PlateDatumX, options.PlateDatumY);
      break;
    }
    case 2: {
      Emit("# Fiducial: CB Panel Fiducials", 0);
      auto marks = product ? product->CircuitBoards().DrawingObjects().ObjectExists("Fiducials") : nullptr;
      if (!marks) break;
      for (int32_t i = 1; i <= marks->ElementCount() && options.FiducialCount < 3; ++i) {
        const int32_t side = static_cast<int32_t>(marks->ElementSide(i));
        // Marks with side 3 serve both the top and the bottom program; others must match the side
        // being written.
        if (side == options.BoardSide || side == 3) fiducial(marks->XStart(i), marks->YStart(i));
      }
      break;
    }
    default: break;
  }
}

// Writes one board: checks, optional header, fiducials, then part or paste lines. The SP checks
// for layer and thickness come before the first Emit, so a section that stops there has written
// nothing. `withHeader` and `withEnd` let the boards of a panel share one header and one end line.
void clsVisionPrograms::PlxSection(qsb::Product* product, qsb::CircuitBoard* board, bool preview,
                                   bool inPanel, bool withHeader, bool withEnd) {
  const bool sp = options.ReportType == 1;
  const bool bottom = options.BoardSide == 2;
  const char* sideText = bottom ? "Bottom" : "Top";
  std::shared_ptr<qsb::Layer> paste;
  if (sp) {
    paste = board ? gfFindLayer(board, bottom ? "BOTTOM" : "TOP",
                                static_cast<int32_t>(qsb::qviLayerTypes::qvLTPasteMask))
                  : nullptr;
    if (!paste) {
      platform::MsgBox(std::string("The CB does not have a ") + sideText + " Paste Mask layer");
      return;
    }
    if (PasteLayerThickness(*paste) == 0) {
      float thickness = 0;
      if (!gfInputValue(0.005f, thickness, std::string("Enter the ") + sideText + " Paste Mask thickness.",
                        0.0005f, 0.05f))
        return;
      // The answer is the writer's own: writing a program leaves the board's layer as it was.
      std::erase_if(pasteThicknessAnswers_, [](const auto& answer) { return answer.first.expired(); });
      // The pointer is weak, so the answer does not keep the layer alive. PasteLayerThickness
      // finds it for the lines below and on later runs of this writer, so a nonzero answer is not
      // asked for again.
      pasteThicknessAnswers_.emplace_back(paste, thickness);
    }
  }
  if (withHeader) PlxHeader(product, preview, inPanel);
  Emit("", 0);
  if (!board) {
    Note("No Circuit Board Loaded");
    return;
  }
  const int32_t n = pfGetMaxSMNameLen(*board);
  int32_t c[9];
  c[0] = 10, c[1] = 20, c[2] = c[1] + n + 5;
  if (sp) {
    // Each value is a right edge. With a longest name of 4 the edges are 10, 20, 29, 51, 55, 71,
    // 76 and 86. The last entry has no field in an SP line.
    c[3] = c[2] + 22, c[4] = c[3] + 4, c[5] = c[4] + 16, c[6] = c[5] + 5, c[7] = c[6] + n + 6, c[8] = 0;
  } else {
    // With a longest name of 4 and a longest device name of 10, the right edges are 10, 20, 29,
    // 35, 40, 55, 60 and 80; the last entry, 84, is where the package starts. Longer fields, such
    // as references with a panel prefix, are absorbed by the placing functions.
    c[3] = c[2] + 6, c[4] = c[3] + 5, c[5] = c[4] + pfGetMaxDevicePNLen(*board) + 5, c[6] = c[5] + 5,
    c[7] = c[6] + 20, c[8] = c[7] + 4;
  }
  Emit("#", 0);
  PlxFiducials(product, *board, c);
  // The instance number keeps equal references of different boards apart: R1 on instance 2 becomes
  // "2:R1".
  const std::string prefix = inPanel ? std::to_string(board->Instance()) + ":" : std::string();
  const int32_t side = bottom ? 2 : 1;
  for (const auto& part : *board->Parts()) {
    if (!pfIsPartIncluded(*part, side)) continue;
    const std::string ref = prefix + part->Name();
    if (!sp) {
      std::string line = "d";
      PlxPoint(line, part->Centroid(qsb::qviAxes::qvXAxis), part->Centroid(qsb::qviAxes::qvYAxis), c);
      PlxPlaceRight(line, ref, c[2]);
      PlxPlaceRight(line, "n0000", c[3]);
      PlxPlaceRight(line, platform::FormatSingle(part->Rotation()), c[4]);
      PlxPlaceRight(line, part->Device() ? part->Device()->PartName() : std::string(), c[5]);
      PlxPlaceRight(line, "M0-0", c[6]);
      PlxPlaceRight(line, ref, c[7]);
      PlxPlaceLeft(line, part->PackageRef().empty() ? "SHAPE" : part->PackageRef(), c[8]);
      Emit(line, part->ID());
      continue;
    }
    // Paste lines need a surface-mount part with at least two pins, even where pfIsPartIncluded
    // lets single pins through. pfGetMaxSMNameLen applies the same test, so the column width
    // covers the part names written here.
    if (part->Technology() != "SM" || part->PinCount() < 2) continue;
    for (int32_t pin = 1; pin <= part->PinCount(); ++pin) {
      // Pin and paste pad are matched by position alone; a pin without a paste pad at its location
      // gets no line.
      const int32_t pad = paste->FindPad(part->PinX(pin), part->PinY(pin));
      if (pad > 0)
        Emit(pfGetPasteLine(*paste, pad, ref + "-" + part->PinName(pin), c, bottom, false), part->ID());
    }
  }
  if (sp && options.IncludeBeads) {
    if (auto trace = gfFindLayer(board, bottom ? "BOTTOM" : "TOP",
                                 static_cast<int32_t>(qsb::qviLayerTypes::qvLTTrace))) {
      // New names follow the highest one the layer has, so a later run never repeats a name.
      int64_t next = std::max<int64_t>(10000, PlxHighestBeadNumber(*trace) + 1);
      for (int32_t i = 1; i <= trace->PadsCount(); ++i) {
        if (trace->QVPadType(i) != qsb::qviPadType::qvPTBead) continue;
        // The name is stored on the board's trace layer, so the next run finds it and keeps it.
        // Numbering happens before the paste lookup, so a bead without paste uses up a number too.
        // After BD10007 comes BD10008; with no such names the count starts at 10000.
        if (trace->PadName(i).empty()) trace->SetPadName(i, "BD" + std::to_string(next++));
        const int32_t pad = paste->FindPad(trace->PadX(i), trace->PadY(i));
        if (pad > 0) Emit(pfGetPasteLine(*paste, pad, trace->PadName(i) + "-1", c, bottom, false), 0);
      }
    }
  }
  Emit("", 0);
  if (withEnd) Emit(bottom ? "# End Bottom Layer" : "# End Top Layer", 0);
}

void clsVisionPrograms::psPrintPLX(qsb::Product* product, qsb::CircuitBoard* current, bool preview) {
  warnings.clear();
  if (!product) return;
  // Reset once per run and not per board, because PlxFiducials uses the count to write the
  // fiducials of a panel a single time.
  options.FiducialCount = 0;
  // Without the panel option, or with fewer than two boards, only `current` is written and
  // references get no instance prefix. Otherwise `current` is ignored and the product's boards are
  // written in their order.
  if (!options.InPanel || product->CircuitBoards().Count() < 2) {
    PlxSection(product, current, preview, false, true, true);
    return;
  }
  const int32_t count = product->CircuitBoards().Count();
  int32_t index = 0;
  for (const auto& board : product->CircuitBoards()) {
    ++index;
    PlxSection(product, board.get(), preview, true, index == 1, index == count);
  }
}

}  // namespace qx
