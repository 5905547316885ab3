// The print window's title box, legend box and probe part-number groups.
#include <memory>

#include "app/base/main_window_services.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/rule_tables.h"
#include "app/base/units.h"
#include "app/fixture/drill_defs.h"
#include "app/fixture/plate_tools.h"
#include "app/fixture/plates.h"
#include "app/reports/print_form.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"

namespace qx {
namespace {

// Makes a new FontSpec on each call, so no two caption cells share one. An empty name keeps the
// default face of FontSpec.
std::shared_ptr<platform::FontSpec> CaptionFontOf(const std::string& name, float size, bool bold) {
  auto font = std::make_shared<platform::FontSpec>();
  if (!name.empty()) font->name = name;
  font->size = size;
  font->bold = bold;
  return font;
}

// A family outside the table gives colour 0 instead of an index past its end.
int32_t ProbeTypeColorOf(int32_t family) {
  const auto& table = ProbeTypeTable();
  return family >= 0 && family < static_cast<int32_t>(table.size()) ? table[static_cast<size_t>(family)].Color
                                                                    : 0;
}

}  // namespace

// Builds the grid of box 1, the title box, and must run before UpdateCaptionBox writes into its
// cells. Rows 1 to 4 get their texts there; row 5 holds the program title and is written only
// here.
void frmPrint::InitializeCaptionBox() {
  if (!control_) return;
  const std::string& face = fontName;
  control_->SetCaptionBox(1);
  control_->SetCaptionRows(0);
  control_->SetCaptionRows(5);
  struct RowLayout {
    int16_t columns;
    float widths[2];
    float height;
    float size;
    bool bold;
  };
  // The columns of each row add up to 2.5, for instance 0.75 + 1.75, so the box keeps straight
  // sides. The unused second width of a one-column row is 0 and is not read.
  static const RowLayout rows[] = {{1, {2.5f, 0}, 0.3f, 10, true},
                                   {1, {2.5f, 0}, 0.25f, 8, false},
                                   {2, {0.75f, 1.75f}, 0.25f, 8, false},
                                   {2, {1.75f, 0.75f}, 0.25f, 8, false},
                                   {1, {2.5f, 0}, 0.15f, 6, true}};
  // Rows and columns of the control count from 1, the arrays from 0.
  for (int16_t r = 1; r <= 5; ++r) {
    const RowLayout& row = rows[r - 1];
    control_->SetCaptionRowColumns(r, row.columns);
    control_->SetCaptionRowHeight(r, row.height);
    for (int16_t c = 1; c <= row.columns; ++c) {
      control_->SetCaptionColumnWidth(r, c, row.widths[c - 1]);
      control_->SetCaptionFont(r, c, CaptionFontOf(face, row.size, row.bold));
    }
  }
  control_->SetCaptionText(5, 1, kProgramTitle, qsb::qviAlignment::qvAlignCenter);
}

// The text calls carry no box number: they act on the box chosen last, so box 1 is selected first.
// The same holds wherever SetCaptionBox precedes other caption calls.
void frmPrint::UpdateCaptionBox() {
  if (!control_) return;
  control_->SetCaptionBox(1);
  control_->SetCaptionText(1, 1, mainTitle, qsb::qviAlignment::qvAlignCenter);
  control_->SetCaptionText(2, 1, company);
  control_->SetCaptionText(3, 1, scaleText);
  control_->SetCaptionText(3, 2, sideView);
  control_->SetCaptionText(4, 1, author);
  control_->SetCaptionText(4, 2, date, qsb::qviAlignment::qvAlignCenter);
}

// Clears the side text before the title box is rewritten, so a text just read by
// RestorePrintSettings does not stay. SetLegendBox selects box 2, which is why the title box is
// filled after it.
void frmPrint::UpdatePlotCaptions() {
  sideView.clear();
  SetLegendBox();
  UpdateCaptionBox();
  if (!control_) return;
  control_->SetCaptionBox(1);
  control_->SetCaptionVisible(true);
}

// The choice is remembered even without a control. Texts are refreshed only when the box is
// switched on, as a hidden box needs none.
void frmPrint::SetIncludeTitleBox(bool on) {
  includeTitleBox = on;
  if (!control_) return;
  if (on) UpdateCaptionBox();
  control_->SetCaptionBox(1);
  control_->SetCaptionVisible(on);
  Redraw();
}

// A legend longer than the box holds shows its first entries and a last row that says how many
// more there are, so that it never prints empty.
void frmPrint::SetLegendBox() {
  if (!control_) return;
  const std::string& face = fontName;
  control_->SetCaptionBox(2);
  control_->SetCaptionRows(0);
  // A single entry with blank text is the builders' way of saying there is nothing to list. The
  // box then stays at zero rows.
  if (legendEntries.empty() || (legendEntries.size() == 1 && legendEntries[0].Text.empty())) return;
  const int32_t count = static_cast<int32_t>(legendEntries.size());
  // The title takes one row, and a cut list gives up another for the "more" line. If
  // kMaxLegendRows were 10, 9 entries would fit whole, while 10 entries would show 8 and then "...
  // and 2 more".
  const bool cut = count + 1 > kMaxLegendRows;
  const int32_t shown = cut ? kMaxLegendRows - 2 : count;
  const int16_t rowCount = static_cast<int16_t>(cut ? kMaxLegendRows : count + 1);
  control_->SetCaptionRows(rowCount);
  for (int16_t r = 1; r <= rowCount; ++r) {
    control_->SetCaptionRowColumns(r, 1);
    control_->SetCaptionColumnWidth(r, 1, 3.0f);
    control_->SetCaptionRowHeight(r, 0.25f);
    control_->SetCaptionFont(r, 1, CaptionFontOf(face, r == 1 ? 10 : 8, r == 1));
  }
  // Indexed by legendType. Slot 0 is null because the probes title depends on the side and is
  // chosen below; a type outside 0 to 3 leaves the title empty.
  static const char* titles[] = {nullptr, "Router Tools Legend", "Notes", "ICT Access Pads Legend"};
  std::string title;
  if (legendType == 0)
    title = side == 1 ? "Probes Legend - Top" : "Probes Legend - Bottom";
  else if (legendType >= 1 && legendType <= 3)
    title = titles[legendType];
  control_->SetCaptionText(1, 1, title, qsb::qviAlignment::qvAlignCenter);
  for (int32_t k = 0; k < shown; ++k) {
    const LegendEntry& e = legendEntries[static_cast<size_t>(k)];
    // Row 1 is the title, so entry 0 goes to row 2.
    const auto row = static_cast<int16_t>(k + 2);
    // Only the probes legend counts its entries: a group of 12 reads "name, (12)".
    const std::string text = legendType == 0 ? e.Text + ", (" + std::to_string(e.Count) + ")" : e.Text;
    control_->SetCaptionText(row, 1, text);
    control_->SetCaptionColor(row, 1, e.Color);
    control_->CaptionShapeAdd(row, 1, static_cast<qsb::qviDrawingShapes>(e.Shape), e.Color);
  }
  if (cut) control_->SetCaptionText(rowCount, 1, "... and " + std::to_string(count - shown) + " more");
}

void frmPrint::SetShowLegend(bool on) {
  if (on) SetLegendBox();
}

void frmPrint::SetIncludeLegend(bool on) {
  includeLegend = on;
  RunLegendMenu();
}

void frmPrint::SetLegendType(int32_t type) {
  legendType = type;
  RunLegendMenu();
}

// Rebuilds the entries for the current type, then fills and shows the legend box. Type 3 has no
// branch here: its entries stay as SetPadsAccessPlotView left them.
void frmPrint::RunLegendMenu() {
  if (!control_) return;
  if (includeLegend) {
    if (legendType == 0) {
      if (mainFixture_) {
        // The view may have been turned since the groups were built. Filling them anew checks
        // every group again, so it is done only when the side differs.
        if (view_ && static_cast<int32_t>(view_->Side()) != side)
          FillProbePartNumbers(static_cast<int32_t>(view_->Side()));
        UpdatePartNumberLegend();
      }
    } else if (legendType == 1) {
      BuildRouterToolsLegend(legendEntries, gfCurrentPlate().get());
    } else if (legendType == 2) {
      BuildNotesLegend(legendEntries, view_ ? &view_->System() : nullptr);
    }
    SetLegendBox();
    // While the legend shows, probes are drawn by tip type, as the legend shapes are derived from
    // it; switching the legend off brings back the style chosen in the window.
    control_->SetProbeTipPrintStyle(qsb::qviProbeTipPrintStyle::qvPTTipType);
    control_->SetCaptionBox(2);
    control_->SetCaptionVisible(true);
  } else {
    control_->SetProbeTipPrintStyle(static_cast<qsb::qviProbeTipPrintStyle>(probeTipStyle));
    control_->SetCaptionBox(2);
    control_->SetCaptionVisible(false);
  }
  Redraw();
}

// Takes the control from the view again, because Unload leaves control_ null. The flag and type
// are set directly instead of through RunLegendMenu, so the probe tip style stays as it is and
// nothing is redrawn here.
void frmPrint::SetPadsAccessPlotView() {
  if (view_) control_ = &view_->PrintControl();
  BuildPadAccessLegend(legendEntries);
  legendType = 3;
  SetLegendBox();
  includeLegend = true;
  if (!control_) return;
  control_->SetCaptionBox(2);
  control_->SetCaptionVisible(true);
}

// Groups the probes of one side by part number, in order of first appearance. Numbers A, B, A give
// A with count 2 and B with count 1. Colour and shape come from the first probe of a group; probes
// without a number are left out.
void frmPrint::BuildProbePartNumberLegend(std::vector<LegendEntry>& entries, const qsb::Fixture& set,
                                          int32_t forSide) {
  entries.clear();
  for (int32_t i = 1; i <= set.TPCount(); ++i) {
    const std::string number = set.TPPartNumber(i);
    if (number.empty() || static_cast<int32_t>(set.TPSide(i)) != forSide) continue;
    bool found = false;
    for (LegendEntry& e : entries)
      if (e.Text == number) {
        ++e.Count;
        found = true;
        break;
      }
    if (found) continue;
    const int32_t tip = set.TPTipType(i);
    // The shape number is the tip type plus 20, so tip 3 gives 23; tip 0 gives 12.
    entries.push_back(LegendEntry{number, ProbeTypeColorOf(set.TPFamily(i)), tip != 0 ? tip + 20 : 12, 1});
  }
}

// Lists only the drill definitions the plate uses. Without a plate, or with no match, one blank
// entry remains, which SetLegendBox treats as nothing to show.
void frmPrint::BuildRouterToolsLegend(std::vector<LegendEntry>& entries, qsb::Plate* plate) {
  entries.assign(1, LegendEntry{});
  if (!plate) return;
  entries.clear();
  for (const DrillDef& def : gDrillDefs().defs) {
    // A definition of nonzero type is looked up among the plate's cutout tools, one of type 0
    // among its hole sizes.
    const bool used = def.Type != 0 ? gfPlateHasCutoutToolDiam(plate, def.Diameter)
                                    : gfPlateHasHoleSize(plate, def.Diameter);
    if (!used) continue;
    entries.push_back(LegendEntry{"ID: " + std::to_string(def.ID) + ", " + def.Description + ": " +
                                      platform::FormatSingle(gfConvInchesToDisplayUnits(def.Diameter, 3)) +
                                      " Diam",
                                  0, 0, 0});
  }
  if (entries.empty()) entries.assign(1, LegendEntry{});
}

// The blank entry gives way only when the system has notes; null notes are skipped, so the list
// can also end up empty, which SetLegendBox accepts as well.
void frmPrint::BuildNotesLegend(std::vector<LegendEntry>& entries, qsb::System* system) {
  entries.assign(1, LegendEntry{});
  if (!system) return;
  auto& notes = system->Notes();
  if (notes.Count() > 0) entries.clear();
  for (int32_t i = 1; i <= notes.Count(); ++i)
    if (auto note = notes.Item(i)) entries.push_back(LegendEntry{note->Text(), 0, 0, 0});
}

// The position in texts is also the index passed to gfGetDFTPadColor, so reordering the texts
// would pair them with other colours.
void frmPrint::BuildPadAccessLegend(std::vector<LegendEntry>& entries) {
  static const char* texts[] = {"Accessible Pads", "Masked, Accessible Pads", "NO Access Pads",
                                "Part Separation"};
  entries.clear();
  for (int32_t i = 0; i < 4; ++i)
    entries.push_back(LegendEntry{texts[i], gfGetDFTPadColor(static_cast<size_t>(i)),
                                  static_cast<int32_t>(qsb::qviDrawingShapes::qvDSCircle), 0});
}

// Rebuilds the groups and checks them all. partNumberChecked runs parallel to partNumbers and must
// keep its length. The callback comes last so that it sees both lists complete. Without a main
// fixture, side keeps its value too.
void frmPrint::FillProbePartNumbers(int32_t forSide) {
  if (!mainFixture_) return;
  side = forSide;  // the side of the groups built now
  BuildProbePartNumberLegend(partNumbers, *mainFixture_, forSide);
  partNumberChecked.assign(partNumbers.size(), true);
  if (partNumbersFilled) partNumbersFilled();
}

std::vector<LegendEntry> frmPrint::CheckedPartNumbers() const {
  std::vector<LegendEntry> checked;
  for (size_t i = 0; i < partNumbers.size(); ++i)
    if (i < partNumberChecked.size() && partNumberChecked[i]) checked.push_back(partNumbers[i]);
  return checked;
}

// Sets visibility and colour on the fixture itself, for probes of both sides. With selectedOnly,
// each probe is hidden first and shown again if its number is listed; otherwise all are shown. A
// probe without a match keeps its colour.
void frmPrint::ApplyPartNumberColors(const std::vector<LegendEntry>& entries, bool selectedOnly) {
  if (!mainFixture_) return;
  qsb::Fixture& set = *mainFixture_;
  for (int32_t i = 1; i <= set.TPCount(); ++i) {
    set.SetTPVisible(i, !selectedOnly);
    const std::string number = set.TPPartNumber(i);
    for (const LegendEntry& e : entries)
      if (e.Text == number) {
        if (selectedOnly) set.SetTPVisible(i, true);
        set.SetTPColor(i, e.Color);
        break;
      }
  }
}

// The checked groups are fetched a second time for colouring: the blank entry in legendEntries
// would match each probe that has no part number and recolour it.
void frmPrint::UpdatePartNumberLegend() {
  legendEntries = CheckedPartNumbers();
  if (legendEntries.empty()) legendEntries.assign(1, LegendEntry{});
  ApplyPartNumberColors(CheckedPartNumbers(), printSelected);
}

// The check is kept even while another legend is showing. A redraw is needed only when selected
// probes alone are printed, since only then does a check change which probes are visible.
void frmPrint::SetPartNumberChecked(int32_t index, bool checked) {
  if (index < 0 || index >= static_cast<int32_t>(partNumberChecked.size())) return;
  partNumberChecked[static_cast<size_t>(index)] = checked;
  if (legendType != 0) return;
  UpdatePartNumberLegend();
  SetLegendBox();
  if (printSelected) Redraw();
}

// The new colour reaches the probes whatever the legend type, while the box is rewritten only if
// it lists probes.
void frmPrint::SetPartNumberColor(int32_t index, int32_t color) {
  if (index < 0 || index >= static_cast<int32_t>(partNumbers.size())) return;
  partNumbers[static_cast<size_t>(index)].Color = color;
  UpdatePartNumberLegend();
  if (legendType == 0) SetLegendBox();
  Redraw();
}

void frmPrint::SetPrintSelected(bool selected) {
  printSelected = selected;
  UpdatePartNumberLegend();
  if (legendType == 0) SetLegendBox();
  Redraw();
}

// Gives each probe the colour of its type again. Null is accepted because the closing code passes
// the main fixture without checking that there is one.
void frmPrint::ResetProbeColors(qsb::Fixture* set) {
  if (!set) return;
  for (int32_t i = 1; i <= set->TPCount(); ++i) set->SetTPColor(i, ProbeTypeColorOf(set->TPFamily(i)));
}

}  // namespace qx
