// The check rows of a bead definition: one row per property with the design and actual values,
// the difference in percent and a colour and tooltip that flag design-rule problems; shown in a
// list view or written into the design-for-test bead report.
#include "app/base/dft_spacing_table.h"
#include "app/base/program_state.h"
#include "app/base/report_columns.h"
#include "app/base/report_rows.h"
#include "app/base/units.h"
#include "app/model/bead.h"
#include "app/model/transfer_ratio.h"
#include "app/probes/spring_force.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/ui/list_view.h"

namespace qx {
namespace {

float BeadRowLength(float inches) { return gfConvInchesToDisplayUnits(inches, 4); }
std::string BeadRowText(float value) { return platform::FormatSingle(value); }
// A ratio has no unit, so it goes through the fixed unit 0 and not the display unit that lengths
// use.
std::string BeadRowRatio(float ratio) { return platform::FormatSingle(gfConvInchesToUnits(ratio, 0, 4)); }
// The design value against the actual one (the base), in percent with one decimal.
std::string BeadRowPercent(float design, float actual) {
  return platform::FormatSingle(gfCalcPercentChange(actual, design, 1));
}

}  // namespace

// The key picks the property; the fields are caption, design value, actual or required value, and
// percent. An unknown key changes no field. Colour and tooltip are written only where a property
// has something to flag, so the caller must set both to their defaults before each call.
void clsBead::FillBeadDefRow(const std::string& key, std::vector<std::string>& row, int32_t& color,
                             std::string& toolTip, int32_t status, const clsTransferRatio& table, float metalRatio,
                             float registrationError) const {
  (void)metalRatio;
  // Only a short row is grown: the report passes five fields and keeps its fifth for the tooltip.
  if (row.size() < 4) row.resize(4);
  // True for trace and mask beads, which have actual values to compare with; bead vias and bead
  // pads show diameters and "NA" instead.
  const bool k = BeadType == 1 || BeadType == 2;
  const auto length = [](float inches) { return BeadRowText(BeadRowLength(inches)); };
  if (key == "Width") {
    row[0] = k ? "Bead Width" : "Bead Diameter";
    row[1] = length(Width);
  } else if (key == "Length") {
    row[0] = "Bead Length";
    row[1] = k ? length(Length) : "NA";
  } else if (key == "SM") {
    row[0] = "Solder Mask Thickness";
    row[1] = length(SMThickness);
  } else if (key == "PM") {
    row[0] = "Paste Stencil Thickness";
    row[1] = length(PMThickness);
  } else if (key == "D") {
    row[0] = k ? "Paste Stencil Side (D)" : "Paste Stencil Diameter";
    const float d0 = BeadRowLength(pmSide_[0]), d1 = BeadRowLength(pmSide_[1]);
    row[1] = BeadRowText(d0);
    if (k) {
      row[2] = BeadRowText(d1);
      row[3] = BeadRowPercent(d0, d1);
      // The flag was worked out in inches with a tolerance of 0.0005, while the percentage
      // compares the displayed values. A side of 0.0200 against 0.0203 therefore shows a
      // difference and still stays blue.
      color = status & 32 ? kCheckRed : kCheckBlue;
      if (status & 32) toolTip = "The calculated size for D does not equal the actual size";
    }
  } else if (key == "PAR") {
    row[0] = "Print Area Ratio";
    row[1] = BeadRowRatio(PrintAreaRatio(pmSide_[0]));
    if (k) row[2] = BeadRowRatio(PrintAreaRatio(pmSide_[1]));
  } else if (key == "TR") {
    row[0] = "Transfer Ratio";
    if (k) {
      row[1] = BeadRowRatio(table.TransferRatio(PrintAreaRatio(pmSide_[0])));
      row[2] = BeadRowRatio(table.TransferRatio(PrintAreaRatio(pmSide_[1])));
    } else {
      row[1] = "NA";
      toolTip = "No Experimental Data For Bead Via Transfer Ratio";
    }
  } else if (key == "Height") {
    row[0] = "Bead Height";
    if (k) {
      const float design = BeadRowLength(beadHeight_[0]), actual = BeadRowLength(beadHeight_[1]);
      row[1] = BeadRowText(design);
      row[2] = BeadRowText(actual);
      row[3] = BeadRowPercent(design, actual);
      // Red holds unless the actual height lies within 5 percent of the design. For a design of
      // 0.0030 the band is 0.00285 to 0.00315, so 0.0032 gets the "exceeds" text. This test is
      // relative and separate from the fixed tolerance behind status bit 1.
      color = kCheckRed;
      if (design * 1.05f < actual) {
        toolTip = "Calculated bead height exceeds the design height";
      } else if (design * 0.95f > actual) {
        toolTip = "Calculated bead height is less than the design height";
      } else {
        color = kCheckBlue;
        toolTip.clear();
      }
    } else {
      row[1] = "NA";
      toolTip = "No Experimental Data For Bead Via Height Calculation";
    }
  } else if (key == "SMWidth") {
    row[0] = k ? "Solder Mask Width" : "Solder Mask Diameter";
    const float w0 = BeadRowLength(smWidth_[0]), w1 = BeadRowLength(smWidth_[1]);
    row[1] = BeadRowText(w0);
    if (k) {
      row[2] = ">= " + BeadRowText(w1);
      row[3] = BeadRowPercent(w0, w1);
      // Bit 4 depends on the type: for a trace bead the opening must reach 95 percent of the trace
      // width plus twice the registration, for a mask bead it must match the bead width within
      // 0.0005. The value shown after ">=" takes no part in the test.
      const bool bad = Status() & 4;
      color = bad ? kCheckRed : kCheckBlue;
      if (bad) toolTip = "SM width should be >= the trace width + registration error";
    }
  } else if (key == "SMLength") {
    row[0] = "Solder Mask Length";
    if (k) {
      const float l0 = BeadRowLength(smLength_[0]), l1 = BeadRowLength(smLength_[1]);
      row[1] = BeadRowText(l0);
      row[2] = BeadRowText(l1);
      row[3] = BeadRowPercent(l0, l1);
    } else {
      row[1] = "NA";
    }
  } else if (key == "MR") {
    row[0] = "Registration Error";
    row[1] = length(registrationError);
  } else if (key == "TW") {
    if (k) {
      row[0] = "Trace Width";
    } else if (BeadType == 3) {
      row[0] = "Via Diameter";
    } else if (BeadType == 4) {
      row[0] = "Pad Diameter";
    } else {
      // A type outside 1 to 4 has no caption here, so its row stays blank.
      return;
    }
    const float trace = BeadRowLength(TraceWidth);
    row[1] = BeadRowText(trace);
    if (BeadType == 2) {
      // The same sum that Status tests for bit 8 of a mask bead: width 0.004 and registration
      // 0.002 need a trace of 0.008. Other types show the trace width with nothing to compare.
      const float needed = BeadRowLength(2 * gfDFTSpacing(kDftMaskRegistration) + Width);
      row[2] = ">= " + BeadRowText(needed);
      row[3] = BeadRowPercent(trace, needed);
      const bool bad = Status() & 8;
      color = bad ? kCheckRed : kCheckBlue;
      if (bad) toolTip = "Trace is too narrow for bead width + registration error";
    } else if (!k) {
      color = kCheckBlack;
    }
  }
}

// The rows already in the list decide what is shown, through their keys. Text, colour and tooltip
// are rewritten for each row, so nothing from a bead listed earlier remains; a row with an unknown
// key is blanked, caption included.
void clsBead::ListDFTBeadDef(platform::ListView& lsvBead, const clsTransferRatio& table, float metalRatio,
                             float registrationError) const {
  const int32_t status = Status();
  std::vector<std::string> keys;
  // The keys are copied first so that the items are not being iterated while their rows are
  // changed.
  for (const auto& item : lsvBead.Items()) keys.push_back(item.key);
  for (const std::string& key : keys) {
    std::vector<std::string> row(4);
    int32_t color = kCheckBlack;
    std::string toolTip;
    FillBeadDefRow(key, row, color, toolTip, status, table, metalRatio, registrationError);
    for (size_t c = 0; c < 4; ++c) lsvBead.SetText(key, c, row[c]);
    lsvBead.SetColor(key, color);
    lsvBead.SetToolTip(key, toolTip);
  }
}

std::string clsBead::JoinReportRow(const std::vector<std::string>& row, const std::string& delim,
                                   const std::vector<int16_t>& cols) {
  // Field by field: at the stops in the column format, quoted in the comma format, so a status
  // such as "Bead Width, SM Size" stays one field.
  return gfReportRowKeepingFields(row, delim, cols);
}

// Writes a block of caption and value pairs, a blank line, the underlined headings, one line per
// key and a closing blank line. The pairs use their own two column stops, since the stops in cols
// belong to the check rows.
void clsBead::PrintDFTBeadDef(platform::TextWriter& fn, const std::string& delim,
                              const std::vector<std::string>& headings, const std::vector<int16_t>& cols,
                              const std::vector<std::string>& itemKeys, const clsTransferRatio& table,
                              float metalRatio, float registrationError) const {
  const std::vector<int16_t> pairCols = {1, 15};
  const auto pair = [&](const char* caption, const std::string& value) {
    fn.WriteLine(JoinReportRow({caption, value}, delim, pairCols));
  };
  pair("Key", Key);
  pair("Type", TypeDesc());
  pair("Bead Width", BeadRowText(gfConvInchesToDisplayUnits(Width, 3)));
  pair("Bead Length", BeadRowText(gfConvInchesToDisplayUnits(Length, 3)));
  pair("Bead Count", std::to_string(BeadCount(3)));
  pair("Errors", StatusDesc());
  fn.WriteLine("");
  const std::string headingLine = JoinReportRow(headings, delim, cols);
  fn.WriteLine(headingLine);
  fn.WriteLine(gfGetUnderline(headingLine));
  const int32_t status = Status();
  for (const std::string& key : itemKeys) {
    if (key.empty()) continue;
    std::vector<std::string> row(5);
    int32_t color = kCheckBlack;
    std::string toolTip;
    FillBeadDefRow(key, row, color, toolTip, status, table, metalRatio, registrationError);
    // Text has no colour, so the tooltip is what tells the reader of the report why a value was
    // flagged.
    row[4] = toolTip;
    fn.WriteLine(JoinReportRow(row, delim, cols));
  }
  fn.WriteLine("");
}

}  // namespace qx

namespace qx {

// One line per bead, built from the design sizes only. The field order has to agree with the
// captions of the header above it, so a field added or moved here needs the same change there.
// Without a table the transfer ratio is printed as 0.
void clsBead::PrintBeadDef(platform::TextWriter& fn, const std::string& delim, const std::vector<int16_t>& /*cols*/,
                           const clsTransferRatio* table, float /*metalRatio*/) const {
  const auto length = [](float inches) { return BeadRowText(BeadRowLength(inches)); };
  const float printAreaRatio = PrintAreaRatio(pmSide_[0]);
  const std::vector<std::string> row = {
      TypeDesc(),
      SizeDesc(),
      std::to_string(BeadCount(3)),
      StatusDesc(),
      length(TraceWidth),
      BeadForceText(),
      length(SMThickness),
      length(PMThickness),
      length(pmSide_[0]),
      BeadRowRatio(printAreaRatio),
      BeadRowRatio(table ? table->TransferRatio(printAreaRatio) : 0.0f),
      length(beadHeight_[0])};
  // The column format joins the fields with "|" (the stops shape only the header); the tab and
  // comma formats go field by field, so a status holding "," stays one field under its caption.
  if (!gfReportFormatText(delim).columns) {
    fn.WriteLine(gfReportRow(row, delim, {}));
    return;
  }
  std::string line;
  // The delimiter goes before each field but the first, so the line does not end with one.
  for (size_t i = 0; i < row.size(); ++i) line += (i > 0 ? delim : std::string()) + row[i];
  fn.WriteLine(line);
}

// One decimal, with halves going to the even digit: 2.25 becomes 22.5, then 22, and reads 2.2,
// while 2.75 reads 2.8. The product is taken in double so that scaling adds no rounding of its
// own.
std::string clsBead::BeadForceText() const {
  const float force = gfGetBeadYieldForce(Width, Length, Program().beadSolderYieldStrength);
  return platform::FormatSingle(static_cast<float>(platform::RoundHalfEven(static_cast<double>(force) * 10.0) / 10.0));
}

// Fills column 1 alone with design values. Unlike ListDFTBeadDef it leaves captions, and rows with
// an unknown key, as they are.
void clsBead::ListBeadDef(platform::ListView& lsvBead, const clsTransferRatio* table, float /*metalRatio*/) const {
  const auto length = [](float inches) { return BeadRowText(BeadRowLength(inches)); };
  const float printAreaRatio = PrintAreaRatio(pmSide_[0]);
  std::vector<std::string> keys;
  for (const auto& item : lsvBead.Items()) keys.push_back(item.key);
  for (const std::string& key : keys) {
    std::string value;
    if (key == "SM") value = length(SMThickness);
    else if (key == "PM") value = length(PMThickness);
    else if (key == "D") value = length(pmSide_[0]);
    else if (key == "PAR") value = BeadRowRatio(printAreaRatio);
    else if (key == "TR") value = BeadRowRatio(table ? table->TransferRatio(printAreaRatio) : 0.0f);
    else if (key == "SMWidth") value = length(smWidth_[0]);
    else if (key == "SMLength") value = length(smLength_[0]);
    else if (key == "Height") {
      // The colour test works on the stored inches, not on the displayed text: for a width of
      // 0.006 a height of 0.0035 is blue and 0.0045 is red.
      value = length(beadHeight_[0]);
      // Blue while the height is about half the bead's width (a round cap), red otherwise.
      const bool round = beadHeight_[0] >= Width / 2 - 0.001f && beadHeight_[0] <= Width / 2 + 0.001f;
      lsvBead.SetColor(key, round ? kBeadDefListBlue : kBeadDefListRed);
    } else {
      continue;
    }
    lsvBead.SetText(key, 1, value);
  }
}

}  // namespace qx
