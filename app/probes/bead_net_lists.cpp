// The bead panel's net lists: the filtered nets with their trace lengths, the beads of one net,
// the net bead report, the reaction to a checked count row and the recount of the beads.
#include <algorithm>
#include <ctime>

#include "app/base/today.h"
#include "app/base/general_report.h"
#include "app/base/unbound_data_grid.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/bead_report_column.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/ui/list_view.h"

namespace qx {
namespace {

// Reads without inserting, which keeps it usable from const methods on the per-side maps. A net
// missing from one side's map counts as zero there: 1.5 on the top and no entry for the bottom sum
// to 1.5.
template <typename Map>
auto ListNetValue(const Map& map, int32_t id) -> typename Map::mapped_type {
  const auto found = map.find(id);
  return found == map.end() ? typename Map::mapped_type{} : found->second;
}

// The pad types 8 to 10 are the ones listed as beads. GetPadBeadType also gives types 1 and 7 a
// bead type, so the two tests are not interchangeable.
bool ListedBeadPad(qsb::Layer& layer, int32_t pad) {
  const auto type = static_cast<int32_t>(layer.QVPadType(pad));
  return type >= 8 && type <= 10;
}

std::string BeadReportLocalDate() { return gfTodayIsoDate(); }

}  // namespace

// The index counts from 0. An index outside the rows gives an empty string, the same text as the
// blank row that BuildBeadsOnNetArray leaves when there is nothing to list.
std::string clsBeadEdit::BeadOnNet(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= BeadsOnNetRows.size()) return {};
  return BeadsOnNetRows[static_cast<size_t>(index)];
}

// Rebuilds ListedNets and the grid in one pass, so both hold the same nets. The four filter texts
// go unchanged to pfNetMatchesListFilter, as they do in PrintNetBeadReport; keep the two calls
// alike, or the printed nets differ from the listed ones.
void clsBeadEdit::RefreshNetTraceLenDataGrid(clsDataGrid& netTraceLength, const std::string& withBeads,
                                             const std::string& withProbes, const std::string& limitedAccess,
                                             const std::string& compareLength) {
  if (!cb_) return;
  ListedNets.clear();
  netTraceLength.Clear();
  for (const auto& net : *cb_->Nets()) {
    if (!net) continue;
    if (!pfNetMatchesListFilter(net.get(), withBeads, withProbes, limitedAccess, compareLength)) {
      // A net that fails the filter loses its colour here, so highlights from an earlier filter do
      // not stay on the board.
      net->SetColor(0);
      continue;
    }
    const int32_t id = net->ID();
    // Slot 0 holds side 1 and slot 1 side 2. The sides are added in inches first and converted
    // once, for the grid text.
    const float length = ListNetValue(NetTraceLength[0], id) + ListNetValue(NetTraceLength[1], id);
    const int32_t beads = ListNetValue(NetBeadCount[0], id) + ListNetValue(NetBeadCount[1], id);
    netTraceLength.AddRow(net->Name(0) + "|" + platform::FormatSingle(gfConvInchesToDisplayUnits(length, 3)) + "|" +
                          std::to_string(beads));
    // With "With" the listed nets take the bead colour; with "Without" for beads or probes they
    // take the alert colour. Under other filters a listed net keeps the colour it already had.
    if (withBeads == "With")
      net->SetColor(kBeadNetColor);
    else if (withBeads == "Without" || withProbes == "Without")
      net->SetColor(kBeadAlertColor);
    ListedNets[id] = true;
  }
  netTraceLength.Refresh();
}

// Prints the rows the grid would show for the same filter, but leaves ListedNets and the net
// colours alone, so a report can be made without changing the display.
void clsBeadEdit::PrintNetBeadReport(platform::TextWriter& out, const std::string& withBeads,
                                     const std::string& withProbes, const std::string& limitedAccess,
                                     const std::string& compareLength) const {
  if (!cb_) return;
  std::string header = "  Net Name";
  // The columns 36 and 52 are used again for every net line below; change them in both places.
  header = gfBeadTextAtColumn(header, "Trace Length", 36);
  header = gfBeadTextAtColumn(header, "Bead Count", 52);
  out.WriteLine(header);
  out.WriteLine(std::string(header.size(), '-'));
  for (const auto& net : *cb_->Nets()) {
    if (!net || !pfNetMatchesListFilter(net.get(), withBeads, withProbes, limitedAccess, compareLength)) continue;
    const int32_t id = net->ID();
    std::string line = "  " + net->Name(0);
    line = gfBeadTextAtColumn(line,
                              platform::FormatSingle(gfConvInchesToDisplayUnits(
                                  ListNetValue(NetTraceLength[0], id) + ListNetValue(NetTraceLength[1], id), 3)),
                              36);
    line = gfBeadTextAtColumn(
        line, std::to_string(ListNetValue(NetBeadCount[0], id) + ListNetValue(NetBeadCount[1], id)), 52);
    out.WriteLine(line);
  }
}

// Fills the rows that BeadOnNet serves, as name|type|x|y|side. With a board present the list ends
// up with at least one row: a null net, or a net without beads, leaves a single blank one.
void clsBeadEdit::BuildBeadsOnNetArray(const qsb::Net* net) {
  if (!cb_) return;
  BeadsOnNetRows.clear();
  if (!net) {
    BeadsOnNetRows.emplace_back();
    return;
  }
  for (int32_t s = 0; s < 2; ++s) {
    qsb::Layer* layer = (s == 0 ? TopTraceLayer : BottomTraceLayer).get();
    if (!layer) continue;
    // Pads are numbered from 1 to PadsCount inclusive.
    for (int32_t pad = 1; pad <= layer->PadsCount(); ++pad) {
      if (layer->PadNetID(pad) != net->ID() || !ListedBeadPad(*layer, pad)) continue;
      BeadsOnNetRows.push_back(layer->PadName(pad) + "|" + layer->PadType(pad) + "|" +
                               platform::FormatSingle(layer->PadX(pad)) + "|" +
                               platform::FormatSingle(layer->PadY(pad)) + "|" + (s == 0 ? "Top" : "Bottom"));
    }
  }
  if (BeadsOnNetRows.empty()) BeadsOnNetRows.emplace_back();
}

// Applies the same pad test as BuildBeadsOnNetArray, but its rows have four fields and start with
// the pad type, not the pad name. Code that splits rows by position must know which of the two it
// reads.
void clsBeadEdit::RefreshBeadsOnNetDataGrid(clsDataGrid& beadsGrid, const qsb::Net* net) const {
  beadsGrid.Clear();
  if (!net) return;
  for (int32_t s = 0; s < 2; ++s) {
    qsb::Layer* layer = (s == 0 ? TopTraceLayer : BottomTraceLayer).get();
    if (!layer) continue;
    for (int32_t pad = 1; pad <= layer->PadsCount(); ++pad) {
      if (layer->PadNetID(pad) != net->ID() || !ListedBeadPad(*layer, pad)) continue;
      beadsGrid.AddRow(layer->PadType(pad) + "|" + platform::FormatSingle(layer->PadX(pad)) + "|" +
                       platform::FormatSingle(layer->PadY(pad)) + "|" + (s == 0 ? "Top" : "Bottom"));
    }
    beadsGrid.Refresh();
  }
}

// Takes a side but ignores it: the loaded flag is dropped and the arrays are loaded again for the
// board as a whole.
void clsBeadEdit::ResetNetPadsLoaded(int32_t /*side*/) {
  const auto my = gfGetMyCB(cb_.get());
  if (!my) return;
  my->SetPadsLoaded(false);
  my->LoadProbesArrays();
}

// Both per-net maps and the last bead number are reset before either layer is counted, so the
// second count must not clear what the first one left.
void clsBeadEdit::UpdateBeadCounts() {
  for (auto& side : NetBeadCount) side.clear();
  LastBeadNumber = 0;
  TopBeadsCount = pfCountLayerBeads(TopTraceLayer.get(), 1);
  BottomBeadsCount = pfCountLayerBeads(BottomTraceLayer.get(), 2);
}

// Returns what is now shown: 0 for nothing, 1 for a list of beads, 2 for a list of nets. Whatever
// the row, the earlier listing and the net colours are dropped first, so unchecking a row leaves
// the board without them.
int32_t clsBeadEdit::BeadsOnNetsItemCheck(const platform::ListItem* item, clsDataGrid& netTraceLengths,
                                          clsDataGrid* beadsOnNet) {
  if (!cb_) return 0;
  ListedNets.clear();
  cb_->Nets()->ResetNetColors();
  int32_t shown = 0;
  if (!item || !item->checked) {
    netTraceLengths.Clear();
  } else {
    ListedBeadsKey = item->key;
    ListedBeadsCaption = item->text;
    const std::string& key = item->key;
    // These keys name bead rows; every other key is taken as a net filter row whose tag holds the
    // filter. "BottomCADBeads", for example, gives side 2 and CADBeads[1], while plain "TopBeads"
    // falls through to SideBeads[0].
    const bool topRow = key == "TopBeads" || key == "TopQXBeads" || key == "TopCADBeads" || key == "TopPlacedBeads";
    const bool bottomRow = key == "BottomBeads" || key == "BottomQXBeads" || key == "BottomCADBeads" ||
                           key == "BottomPlacedBeads";
    if (topRow || bottomRow) {
      ListedBeadsSide = topRow ? 1 : 2;
      shown = 1;
      // The grid's first read loads the listed beads; they are selected now.
      const auto& lists = key.find("Placed") != std::string::npos ? PlacedBeads
                          : key.find("QX") != std::string::npos   ? QXDefinedBeads
                          : key.find("CAD") != std::string::npos  ? CADBeads
                                                                  : SideBeads;
      ListedBeads = lists[topRow ? 0 : 1];
      ClearSelectedBeads();
      qsb::Layer* layer = (topRow ? TopTraceLayer : BottomTraceLayer).get();
      // The loop starts at 1, so slot 0 of the list is not read as a bead. Without a layer the
      // list is still set but nothing is selected, and a pad whose type is no longer 8 to 10 is
      // passed over.
      for (size_t k = 1; layer && k < ListedBeads.size(); ++k) {
        const int32_t pad = ListedBeads[k].PadIndex;
        if (ListedBeadPad(*layer, pad))
          SelectBeadAtXY(ListedBeadsSide, layer->PadX(pad), layer->PadY(pad),
                         static_cast<int32_t>(layer->QVPadType(pad)));
      }
    } else {
      const auto f = pfSplitRowTag(item->tag);
      shown = 2;
      RefreshNetTraceLenDataGrid(netTraceLengths, f[0], f[1], f[2], f[3]);
    }
  }
  // The nets on show have changed, so the beads of the net chosen before are replaced by the blank
  // row before the grids are refreshed.
  BuildBeadsOnNetArray(nullptr);
  netTraceLengths.Refresh();
  if (beadsOnNet) beadsOnNet->Refresh();
  return shown;
}

// Fails only when there is no board. If no row qualifies, the report still opens, with just its
// heading.
bool clsBeadEdit::PrintSelectedNetsItem(const platform::ListView& lsvBeadCounts, bool printAll) {
  if (!cb_) return false;
  platform::MemoryTextWriter out;
  // A ReportDate callback, when set, supplies the date in place of today's.
  out.WriteLine("Quorvex Beads Report, " + (ReportDate ? ReportDate() : BeadReportLocalDate()));
  out.WriteLine("");
  for (const auto& item : lsvBeadCounts.Items()) {
    if (!(item.checked || printAll) || item.tag.empty()) continue;
    if (std::count(item.tag.begin(), item.tag.end(), '|') < 2) continue;  // a bead-count row
    // The comparison is with the whole tag, so a tag that differs in one part, such as
    // "All|All|No|<", is still printed.
    if (item.tag == "All|All|No" || item.tag == "All|Without|No" || item.tag == "All|All|No|>=") continue;
    // A tag with two bars has three parts, yet f[3] is read below, so pfSplitRowTag has to give at
    // least four entries.
    const auto f = pfSplitRowTag(item.tag);
    out.WriteLine(item.text + " (" + item.Column(1) + ")");
    out.WriteLine("");
    PrintNetBeadReport(out, f[0], f[1], f[2], f[3]);
    out.WriteLine("");
  }
  GeneralReportWindow& report = frmGeneralPrint();
  report.NewReport();
  report.ShowReport(out.Text());
  return true;
}

}  // namespace qx
