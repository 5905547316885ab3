// The compare report list's texts and its pad and bead entries.
#include "app/analysis/compare_report_list.h"

#include "app/analysis/compare_catalogue.h"
#include "app/base/code_names.h"
#include "app/base/eng_values.h"
#include "app/base/list_view_helpers.h"
#include "app/base/program_state.h"
#include "app/base/report_lines.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/base/units.h"
#include "app/model/compare_layer.h"
#include "app/model/compare_records.h"
#include "app/model/dft_pads.h"
#include "app/model/my_circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

// Every occurrence of the phrase (any case) replaced.
std::string ReplaceNoCase(const std::string& text, const std::string& phrase, const std::string& with) {
  // The search runs on upper-cased copies while the output is cut from the original text. ASCII
  // folding changes bytes one for one, so a position found in the copy is valid in the original,
  // and text outside the matches keeps its case. The phrase must not be empty, because the loop
  // advances by its length.
  std::string upperText = text, upperPhrase = phrase;
  for (char& c : upperText) c = platform::AsciiToUpper(c);
  for (char& c : upperPhrase) c = platform::AsciiToUpper(c);
  std::string out;
  size_t from = 0;
  for (size_t at = upperText.find(upperPhrase); at != std::string::npos;
       at = upperText.find(upperPhrase, from)) {
    out.append(text, from, at - from).append(with);
    // Continuing after the match in the source means inserted text is never searched again. This
    // matters for "moved on board 2", whose replacement contains the phrase itself.
    from = at + phrase.size();
  }
  return out.append(text, from, std::string::npos);
}

// Takes a limit in inches and gives it in display units, followed by a space and the units' label.
std::string LimitText(float inches) {
  const int32_t units = Program().tables.gDisplayUnits;
  return gfConvDecimalToLocale(platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 3))) + " " +
         gfGetUnitsLabel(units, false);
}

// Callers pass the layer of the previous kind as `kept`. With sides 1, 0, 2 the first two kinds
// use the top layer and the third the bottom one. The result is null when the board lacks that
// layer, or when the first kind names neither side.
std::shared_ptr<clsLayer> LayerOfSide(clsMyCircuitBoard& record, int32_t side,
                                      std::shared_ptr<clsLayer> kept) {
  if (side == 1) return record.TopCompareLayer;
  if (side == 2) return record.BottomCompareLayer;
  return kept;  // any other side keeps the layer of the kind before
}

// A pad (family 3) or bead (family 4) kind's item; its tool tip is the kind's report description.
platform::ListItem ReportItem(const PadReportKind& kind, int32_t count, int32_t family) {
  platform::ListItem item;
  // The key ties the row to its kind; gsListMergeBeads later finds the row by it.
  item.key = kind.ListKey;
  item.text = kind.Caption;
  item.subItems = {std::to_string(count)};
  item.tag = "CRLK|";
  item.toolTip = gfBuildCompareReportDesc(family, kind.Caption, gfLoadResText(kind.DescriptionId));
  return item;
}

}  // namespace

std::string gfGetNetConnectText(int32_t selection) {
  switch (selection) {
    case 6: return "Includes Connected and NoConnect Nets.";
    case 0: return "Includes Connected Nets Only.";
    case 3: return "Includes No Connect Nets Only.";
    default: return "";
  }
}

int32_t gfCompareNetConnectSelection() {
  const SettingsData* data = ProgramSettingsData();
  // Without settings data the choice is 6, worded as both connected and no-connect nets.
  return data ? data->netConnectMatch : 6;
}

std::string gfGetIncludedPadTypesText() {
  std::string names;
  const clsDFTPads* rules = gDFTPads();
  for (int32_t type = 1; type <= 10; ++type)
    if (rules && rules->Include(type)) names += (names.empty() ? "" : ", ") + gfGetPadTypeName(type);
  // With no rules, or no type included, the text ends after the colon.
  return "Types Included: " + names;
}

std::string gfBuildCompareReportDesc(int32_t family, const std::string& caption,
                                     const std::string& description) {
  switch (family) {
    case kFamilyProbes: {
      if (platform::ContainsNoCase(description, "moved on board 2")) {
        float limit = gMinPadShift();
        // A shift limit of zero is worded as 0.003 inches; the stored limit is not changed.
        if (limit == 0) limit = 0.003f;
        return ReplaceNoCase(description, "moved on board 2",
                             "moved on board 2 by at least " + LimitText(limit));
      }
      if (platform::ContainsNoCase(description, "undersized"))
        return ReplaceNoCase(description, "undersized", "smaller than " + LimitText(gMinPadSize()));
      return description;
    }
    case kFamilyNets: return description + "  " + gfGetNetConnectText(gfCompareNetConnectSelection());
    // Pad texts are built from the caption, so the description passed in is not used; bead texts
    // take the default branch and keep theirs.
    case kFamilyPads: return caption + ", " + gfGetIncludedPadTypesText();
    case kFamilyNetList:
    case kFamilyTooling: return caption;
    default: return description;
  }
}

void gsInitCompareReportColumns(platform::ListView& list) {
  list.SetColumns({{"Report", 100, "Report"}, {"Cnt", 100, "Count"}});
  gsSizeListViewColumns2(list);
}

void gsListPadReportKinds(platform::ListView& list, bool clear, clsMyCircuitBoard& record1,
                          const std::vector<PadReportKind>& kinds, float dX, float dY) {
  if (clear) list.Clear();
  std::shared_ptr<clsLayer> layer;
  for (const PadReportKind& kind : kinds) {
    layer = LayerOfSide(record1, kind.Side, layer);
    // A kind without a layer gets no row, so a row's position need not equal the kind's index.
    if (!layer) continue;
    layer->psFilterLayerPads(kind.LayerTest, dX, dY);
    // The count is read right after the filter has run, because kinds of one side share the same
    // layer object.
    list.Add(ReportItem(kind, layer->ReportCount, kFamilyPads));
  }
}

void gsListBeadReportKinds(platform::ListView& list, bool clear, clsMyCircuitBoard& record1,
                           const std::vector<PadReportKind>& kinds) {
  if (clear) list.Clear();
  std::shared_ptr<clsLayer> layer;
  for (const PadReportKind& kind : kinds) {
    layer = LayerOfSide(record1, kind.Side, layer);
    if (!layer) continue;
    layer->psFilterLayerRecords(kind.LayerTest);
    list.Add(ReportItem(kind, layer->ReportCount, kFamilyBeads));
  }
}

void gsListPadReportKindsEmpty(platform::ListView& list, const std::vector<PadReportKind>& kinds,
                               bool clear) {
  if (clear) list.Clear();
  // Needs no board record: each kind gets a row with count 0, whatever its side.
  for (const PadReportKind& kind : kinds) list.Add(ReportItem(kind, 0, kFamilyPads));
}

void gsListBeadReportKindsEmpty(platform::ListView& list, const std::vector<PadReportKind>& kinds,
                                bool clear) {
  if (clear) list.Clear();
  for (const PadReportKind& kind : kinds) list.Add(ReportItem(kind, 0, kFamilyBeads));
}

void gsListMergeBeads(platform::ListView& list, clsMyCircuitBoard& record1,
                      const std::vector<PadReportKind>& kinds) {
  // Each kind's own item: a kind without its side's layer has none, so positions may differ.
  std::shared_ptr<clsLayer> layer;
  for (const PadReportKind& kind : kinds) {
    // The layer is resolved before the row check, so a kind missing from the list still hands its
    // layer on to a following kind with no side of its own.
    layer = LayerOfSide(record1, kind.Side, layer);
    if (!layer || !list.Find(kind.ListKey)) continue;
    layer->psFilterLayerRecords(kind.LayerTest);
    // Column 1 is the count that ReportItem stored as the first sub-item; the row's caption, tag
    // and tool tip stay as they were.
    list.SetText(kind.ListKey, 1, std::to_string(layer->ReportCount));
  }
}

}  // namespace qx
