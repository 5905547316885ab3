// The bead design object: creation, limits, built-in tables, look-ups, design-wide values, the
// transfer ratio tables and the bead records made from a definition.
#include "app/model/bead_edit.h"

#include <cmath>

#include "app/base/dft_spacing_table.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "app/probes/macro_template.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/spring_force.h"
#include "app/base/file_helpers.h"
#include "app/base/settings_file.h"
#include "app/base/install_folder.h"
#include "platform/ui/messages.h"
#include "platform/core/text_compare.h"
#include "boardlib/layers/layer.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/combo_box.h"

namespace qx {
namespace {

constexpr double kMilsPerInch = 1000.0;

// Inches from mils, divided in double and rounded to float once, so 2.9 mil is the float of
// 0.0029 itself: a trace read as 0.0029 then falls into the row starting there.
float MilsToInches(double mils) { return static_cast<float>(mils / kMilsPerInch); }

// A trace row from mils: nominal, min, max, bead width, length, ratio, height.
BeadDefRow TraceRowMils(double nominal, double minW, double maxW, double beadW, double len, double ratio,
                        double height) {
  // Seven fields are filled and the rest keep their defaults. The aspect ratio is a plain number,
  // so it alone is not divided.
  BeadDefRow r;
  r.NominalWidth = MilsToInches(nominal);
  r.MinWidth = MilsToInches(minW);
  r.MaxWidth = MilsToInches(maxW);
  r.BeadWidth = MilsToInches(beadW);
  r.BeadLen = MilsToInches(len);
  r.AspectRatio = static_cast<float>(ratio);
  r.FixedHeight = MilsToInches(height);
  return r;
}

// A range includes its lower end but not its upper one, so rows that meet do not both match: with
// the ranges 2.9 to 3.25 and 3.25 to 3.75 mil, a width of exactly 3.25 mil gets the second. If
// ranges overlap, the first row in the table wins; -1 means that no row covers the value.
int32_t FindBeadRowFor(const BeadDefTable& table, float value) {
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].MinWidth <= value && value < table[i].MaxWidth) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

// The order matters: InitBeadsDef(1) sets the registration error that solderMaskAllowance_ is
// filled from a few lines later. The three InitBeadsDef calls fill the trace, via and pad tables
// in turn.
clsBeadEdit::clsBeadEdit() {
  psResetBoardArrays();
  InitBeadsDef(1);
  InitBeadsDef(5);
  InitBeadsDef(6);
  // Three pairs, for paste mask, solder mask and trace layers; MaskThickness works out the index
  // into them.
  maskThickness_ = {0.005f, 0.005f, 0.001f, 0.001f, 0.001f, 0.001f};
  solderMaskAllowance_.fill(gfDFTSpacing(kDftMaskRegistration));
  PasteMetalRatio = 0.5f;
  Program().beadSolderYieldStrength = 5000.0f;
  InitTransferRatios();
  LoadAnalysisMacro({});
  InitBeadSepArrays(3);
}

// An empty path means the remembered file, or the standard template when none is remembered. A
// path given by the caller must first pass the file type test; failing it shows a message and
// leaves the macro and its file name unchanged.
bool clsBeadEdit::LoadAnalysisMacro(const std::string& path) {
  std::string file = path;
  if (file.empty()) {
    file = GetTarnwickSetting("BeadAnalysisFile", gfGetInstallFolder() + "/Templates/StandardBeadsAnalysis.twt");
  } else if (!gfIsTarnwickFile(file)) {
    platform::MsgBox(file + " is not a Ruvavudez Macro File!", platform::MsgBoxStyle::OK,
                     "Load Quorvex Ruvavudez Macro File");
    return false;
  }
  bool replaced = false;
  // The file is read again only when its name differs, ignoring case, or when no macro is held
  // yet.
  if (!platform::EqualsNoCase(file, AnalysisMacroFile) || !AnalysisMacro) {
    std::vector<std::string> lines;
    if (gfFileExistsNotEmpty(file) && gfReadFileLines(file, lines) == 0) {
      auto series = AnalysisMacro;
      std::string description, password;
      gsParseMacroTemplate(series, lines, true, description, password);
      AnalysisMacro = series;
    } else if (!gfFileExistsNotEmpty(file)) {
      // A missing or empty template: the current macro's series, as they stand in the program
      // (edits not yet saved included), stand in under the macro's file path.
      if (auto current = gfMacroSelectionSeries()) AnalysisMacro = current;
      file = Placement().macroFilePath;
      replaced = true;
    }
  }
  // The creation's load (no path) writes nothing unless the stored template had to be replaced.
  if ((!path.empty() || replaced) && !file.empty()) SaveTarnwickSetting("BeadAnalysisFile", file);
  AnalysisMacroFile = file;
  return !AnalysisMacroFile.empty();
}


// Takes 1 to 999; other values are ignored without a message and the old limit stays.
void clsBeadEdit::SetMaxBeadsPerNet(int32_t value) {
  if (value > 0 && value < 1000) maxBeadsPerNet_ = value;
}

void clsBeadEdit::SetMaxBeadsPerSegment(int32_t value) {
  if (value > 0 && value < 1000) maxBeadsPerSegment_ = value;
}

int32_t clsBeadEdit::BeadsCount(int32_t side) const {
  return side == 1 ? TopBeadsCount : side == 2 ? BottomBeadsCount : 0;
}

// A part with one pin or none qualifies; a null part does not.
bool clsBeadEdit::pfPartIsTP(const qsb::Part* part) { return part && part->PinCount() <= 1; }

// One flag for the whole program, not one per design. Callers read it and assign through the
// reference, so the window and its saves share it.
bool& clsBeadEdit::BeadDefsChanged() {
  static bool changed = false;
  return changed;
}

// The name serves as both description and caption. The registration error goes into the program's
// spacing table, so choosing a built-in design reaches beyond this object.
void clsBeadEdit::SetDesign(int32_t index, const char* name, float registrationError) {
  description_ = name;
  caption_ = name;
  beadDesignIndex_ = index;
  gsSetDFTSpacing(kDftMaskRegistration, registrationError);
}

// Index 0, 1 or 2 replaces the trace table, 5 the via table and 6 the pad table; any other index
// changes no table. The yield strength goes back to 5000 on each call, whatever the index. Only 1
// and 2 also set the name and the registration error.
void clsBeadEdit::InitBeadsDef(int32_t index) {
  Program().beadSolderYieldStrength = 5000.0f;
  switch (index) {
    case 0: {
      // Each row holds minimum, maximum, bead width and aspect ratio, in mils but for the ratio.
      // The first covers 3 to 3.5 mil with bead width 0, meaning the bead takes the trace's width.
      // The bead length stays 0, so it is later worked out as width times ratio.
      const double rows[5][4] = {{3, 3.5, 0, 5}, {3.5, 4.5, 0, 5}, {4.5, 5.5, 0, 4}, {5.5, 6.5, 0, 3.33},
                                {6.5, 50, 6, 3}};
      TraceBeadDefs.clear();
      for (const auto& r : rows) TraceBeadDefs.push_back(TraceRowMils(0, r[0], r[1], r[2], 0, r[3], 0));
      break;
    }
    case 1:
      // The ranges join without a gap from 2.9 to 100 mil. Rows with bead width 0 follow the
      // trace, while the last gives traces from 10.5 mil up a fixed 6 mil bead.
      TraceBeadDefs = {TraceRowMils(3, 2.9, 3.25, 0, 20, 6.67, 6),   TraceRowMils(3.5, 3.25, 3.75, 0, 20, 5.71, 6.4),
                       TraceRowMils(4, 3.75, 4.5, 0, 20, 5, 5.7),    TraceRowMils(5, 4.5, 5.5, 0, 20, 4, 5.6),
                       TraceRowMils(6, 5.5, 6.5, 0, 20, 3.33, 5.7), TraceRowMils(7, 6.5, 7.5, 0, 20, 2.86, 5),
                       TraceRowMils(8, 7.5, 8.5, 0, 20, 2.5, 5),     TraceRowMils(9, 8.5, 9.5, 0, 20, 2.22, 5),
                       TraceRowMils(10, 9.5, 10.5, 0, 20, 2, 5),      TraceRowMils(0, 10.5, 100, 6, 20, 3.33, 5)};
      SetDesign(1, kDesign1, 0.002f);
      break;
    case 2:
      // This table starts at 3.95 mil, so a 3.5 mil trace finds no row here, although variant 1
      // has one for it.
      TraceBeadDefs = {TraceRowMils(4, 3.95, 4.5, 0, 20, 5, 5.8),    TraceRowMils(5, 4.5, 5.5, 0, 20, 4, 5.6),
                       TraceRowMils(6, 5.5, 6.5, 0, 20, 3.333, 5.7), TraceRowMils(7, 6.5, 7.5, 0, 20, 2.86, 5),
                       TraceRowMils(8, 7.5, 8.5, 0, 20, 2.5, 5),     TraceRowMils(9, 8.5, 9.5, 0, 20, 2.22, 5),
                       TraceRowMils(10, 9.5, 10.5, 0, 20, 2, 5),      TraceRowMils(0, 10.5, 100, 6, 20, 3.33, 5)};
      SetDesign(2, kDesign2, 0.003f);
      break;
    case 5: {
      // The table becomes this single row: diameters from 11 mil up to, but not including, 13 mil.
      // FindViaBeadDef gives -1 for others.
      BeadDefRow r;
      r.MinWidth = MilsToInches(11);
      r.MaxWidth = MilsToInches(13);
      r.SMSize = MilsToInches(12);
      r.DrillLimit = MilsToInches(5);
      r.PMSize = MilsToInches(17);
      ViaBeadDefs = {r};
      break;
    }
    case 6: {
      // The same sizes as the via row, but no drill limit is set.
      BeadDefRow r;
      r.MinWidth = MilsToInches(11);
      r.MaxWidth = MilsToInches(13);
      r.SMSize = MilsToInches(12);
      r.PMSize = MilsToInches(17);
      PadBeadDefs = {r};
      break;
    }
    default:
      break;
  }
}

int32_t clsBeadEdit::FindTraceBeadDef(float width) const { return FindBeadRowFor(TraceBeadDefs, width); }
int32_t clsBeadEdit::FindViaBeadDef(float diameter) const { return FindBeadRowFor(ViaBeadDefs, diameter); }
int32_t clsBeadEdit::FindPadBeadDef(float diameter) const { return FindBeadRowFor(PadBeadDefs, diameter); }

// Any index but 0 and 1 means the pad table. The reference is to the live table, so changes
// through it are changes to the design.
BeadDefTable& clsBeadEdit::DefTable(int32_t index) {
  return index == 0 ? TraceBeadDefs : index == 1 ? ViaBeadDefs : PadBeadDefs;
}

// A trace defined row is judged by its narrowest trace. The length comes from the aspect ratio,
// not from BeadLen: 3.25 mil at 5.71 gives about 18.56 mil. An index outside the table throws.
std::string clsBeadEdit::MaxSpringDesc(int32_t beadPointer) const {
  const BeadDefRow& row = TraceBeadDefs.at(static_cast<size_t>(beadPointer));
  const float width = row.BeadWidth != 0 ? row.BeadWidth : row.MinWidth;
  const float length = width * row.AspectRatio;
  const float force = gfGetBeadYieldForce(width, length, Program().beadSolderYieldStrength);
  // Rounds to one decimal with halves going to the even digit: 12.25 becomes 122.5, then 122, and
  // is shown as 12.2.
  const double shown = platform::RoundHalfEven(static_cast<double>(force) * 10.0) / 10.0;
  return platform::FormatSingle(static_cast<float>(shown)) + " oz";
}

// Sides 1 and 4 use the first value of a layer's pair and any other side the second: solder mask
// on side 2 is index 2 + 1 = 3. An unknown layer type gives 0.
float clsBeadEdit::MaskThickness(int32_t layerType, int32_t side) const {
  const size_t bottom = side == 1 || side == 4 ? 0 : 1;
  switch (layerType) {
    case kPasteMaskLayer: return maskThickness_[bottom];
    case kSolderMaskLayer: return maskThickness_[2 + bottom];
    case kTraceLayer: return maskThickness_[4 + bottom];
    default: return 0;
  }
}

// Uses the same index as MaskThickness, so the two must change together. An unknown layer type
// stores nothing.
void clsBeadEdit::SetMaskThickness(int32_t layerType, int32_t side, float value) {
  const size_t bottom = side == 1 || side == 4 ? 0 : 1;
  switch (layerType) {
    case kPasteMaskLayer: maskThickness_[bottom] = value; break;
    case kSolderMaskLayer: maskThickness_[2 + bottom] = value; break;
    case kTraceLayer: maskThickness_[4 + bottom] = value; break;
    default: break;
  }
}

float clsBeadEdit::SolderMaskAllowance(int32_t index) const {
  if (index < 0 || index > 1) platform::Raise(platform::err::kSubscriptOutOfRange, "SolderMaskAllowance");
  return solderMaskAllowance_[static_cast<size_t>(index)];
}

// A negative index raises an error, but one above 1 is ignored, whereas the getter raises for
// both.
void clsBeadEdit::SetSolderMaskAllowance(int32_t index, float value) {
  if (index < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "SolderMaskAllowance");
  if (index > 1) return;
  solderMaskAllowance_[static_cast<size_t>(index)] = value;
}

// Kept in the program state, so all designs share one value, and InitBeadsDef puts it back to
// 5000.
float clsBeadEdit::SolderYieldStrength() { return Program().beadSolderYieldStrength; }
void clsBeadEdit::SetSolderYieldStrength(float value) { Program().beadSolderYieldStrength = value; }

// Builds four new tables with the keys "1" to "4" and makes the first the one in use. Tables held
// elsewhere stay alive but are no longer in the list.
void clsBeadEdit::InitTransferRatios() {
  static const char* const kKinds[4][2] = {{"Chemically Etched", "Polished"},
                                           {"Laser Etched", "Polished"},
                                           {"Chemically Etched", "Unpolished"},
                                           {"Laser Etched", "Unpolished"}};
  transferRatios_.clear();
  for (int i = 0; i < 4; ++i) {
    auto table = std::make_shared<clsTransferRatio>();
    table->Technology = kKinds[i][0];
    table->Finishing = kKinds[i][1];
    table->Key = std::to_string(i + 1);
    transferRatios_.push_back(table);
  }
  TransferRatio = transferRatios_.front();
}

// Fills an empty list first, which also sets TransferRatio back to the first table.
const std::vector<std::shared_ptr<clsTransferRatio>>& clsBeadEdit::TransferRatios() {
  if (transferRatios_.empty()) InitTransferRatios();
  return transferRatios_;
}

void clsBeadEdit::LoadTransferRatioCombo(platform::ComboBox& cmb) {
  cmb.Clear();
  for (const auto& table : TransferRatios()) {
    // The table's numeric key becomes the item's data; a key that is not a number would leave it
    // at 0.
    int32_t key = 0;
    platform::TryParseInt32(table->Key, key);
    cmb.AddItem(table->Technology + ", " + table->Finishing, key);
  }
  if (cmb.ListCount() > 0) cmb.SetListIndex(0);
}

// Builds a bead from the row and returns the paste side worked out for it. Each thickness comes
// from the top layer; if that is missing or has thickness 0, the design's own value is used.
float clsBeadEdit::CalculatePMSide(int32_t bdIndex) {
  if (bdIndex < 0 || static_cast<size_t>(bdIndex) >= TraceBeadDefs.size())
    platform::Raise(platform::err::kSubscriptOutOfRange, "CalculatePMSide");
  float pmThickness = TopPasteLayer ? TopPasteLayer->Thickness() : 0.0f;
  if (pmThickness == 0) pmThickness = MaskThickness(kPasteMaskLayer, 1);
  float smThickness = TopSolderMaskLayer ? TopSolderMaskLayer->Thickness() : 0.0f;
  if (smThickness == 0) smThickness = MaskThickness(kSolderMaskLayer, 1);
  const BeadDefRow& row = TraceBeadDefs[static_cast<size_t>(bdIndex)];
  int32_t type = 2;
  float width = row.BeadWidth;
  float traceWidth = 0;
  if (row.BeadWidth == 0) {
    type = 1;
    // The middle of the range stands for the trace: 3.75 to 4.5 mil gives 4.125 mil. Passed on as
    // the size key, it lies inside this row, so MakeBead finds the same solder mask rule unless an
    // earlier row also covers it.
    width = row.MinWidth + (row.MaxWidth - row.MinWidth) / 2;
    traceWidth = width;
  }
  // A stored length wins over the ratio. With a length of 0, a 4.125 mil bead at ratio 5 would be
  // 20.625 mil long.
  const float length = row.BeadLen != 0 ? row.BeadLen : width * row.AspectRatio;
  const auto bead = MakeBead(type, width, length, pmThickness, smThickness, traceWidth, 0, 0, 0, row.FixedHeight);
  return bead->PMSide(1);
}

// Types 1 and 2 are trace and mask defined beads, 3 is a via and 4 a pad. In the paired values,
// index 1 holds what the definition asks for and index 0 what the bead gets. The size key finds
// the row for types 1, 3 and 4; smWidth counts only for types 1 and 3. The bead is returned even
// when no row matches.
std::shared_ptr<clsBead> clsBeadEdit::MakeBead(int32_t beadType, float width, float length, float pmThickness,
                                               float smThickness, float sizeKey, float /*unused*/, float pmSide,
                                               float smWidth, float beadHeight) {
  auto bead = std::make_shared<clsBead>();
  bead->Length = length;
  bead->Width = width;
  bead->TraceWidth = sizeKey;
  bead->PMThickness = pmThickness;
  bead->SMThickness = smThickness;
  bead->BeadType = beadType;
  const clsTransferRatio* table = TransferRatio.get();
  if (beadType == 1) {
    bead->SetSMLength(0, length);
    bead->SetSMLength(1, length);
    const int32_t row = FindTraceBeadDef(sizeKey);
    const float rule = row >= 0 ? TraceBeadDefs[static_cast<size_t>(row)].SMSize : 0.0f;
    const float allowance = solderMaskAllowance_[1];
    // For a 0.004 bead and an allowance of 0.002, rule 0 gives 0.008 and rule -1 gives 0.006;
    // another value is the width itself. A trace without a row counts as rule 0.
    bead->SetSMWidth(1, rule == -1 ? width + allowance : rule == 0 ? width + 2 * allowance : rule);
    bead->SetSMWidth(0, smWidth > 0 ? smWidth : bead->SMWidth(1));
  } else if (beadType == 2) {
    for (int32_t s = 0; s < 2; ++s) {
      bead->SetSMLength(s, length);
      bead->SetSMWidth(s, width);
    }
  } else if (beadType == 3) {
    const int32_t row = FindViaBeadDef(sizeKey);
    // Without a row the solder mask sizes stay as the new bead had them.
    if (row >= 0) {
      const BeadDefRow& r = ViaBeadDefs[static_cast<size_t>(row)];
      bead->SetSMLength(1, r.SMSize);
      bead->SetSMWidth(1, r.SMSize);
      bead->SetPMSide(table, PasteMetalRatio, 1, r.PMSize);
      if (smWidth > 0) bead->SetSMWidth(0, smWidth);
    }
  } else if (beadType == 4) {
    const int32_t row = FindPadBeadDef(sizeKey);
    if (row >= 0) {
      const BeadDefRow& r = PadBeadDefs[static_cast<size_t>(row)];
      bead->SetSMLength(1, r.SMSize);
      bead->SetSMWidth(1, r.SMSize);
      bead->SetSMLength(0, bead->SMLength(1));
      bead->SetSMWidth(0, bead->SMWidth(1));
    }
  }
  if (pmSide > 0) bead->SetPMSide(table, PasteMetalRatio, 0, pmSide);
  if (beadHeight > 0) {
    // The height comes after the solder mask sizes and thicknesses are set on the bead. Index 0
    // takes over the resulting paste side only if the caller gave none, so an explicit pmSide is
    // not overwritten.
    bead->SetBeadHeight(table, PasteMetalRatio, 1, beadHeight);
    if (pmSide == 0) bead->SetPMSide(table, PasteMetalRatio, 0, bead->PMSide(1));
  }
  return bead;
}

// Sets both index positions from the bead's present length and width, replacing what was there. A
// trace defined bead gets the allowance on both sides, so 0.004 with 0.002 becomes 0.008; a mask
// defined one keeps its own width. The row's SMSize is not consulted, and vias and pads are left
// untouched.
void clsBeadEdit::ApplySMRule(clsBead& bead) const {
  if (bead.BeadType != 1 && bead.BeadType != 2) return;
  const float width = bead.BeadType == 1 ? bead.Width + 2 * solderMaskAllowance_[1] : bead.Width;
  for (int32_t s = 0; s < 2; ++s) {
    bead.SetSMLength(s, bead.Length);
    bead.SetSMWidth(s, width);
  }
}

}  // namespace qx
