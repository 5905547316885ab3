// The bead design's net status and counts: nets probed, nets the panel's switches include, nets
// by beads, probes, access and surface traces, beads with or without a probe, the bead panel's
// count rows and the beads grid.
#include <cmath>

#include "app/base/code_names.h"
#include "app/base/fixture_lookups.h"
#include "app/base/net_inclusion.h"
#include "app/base/unbound_data_grid.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/locale_number.h"
#include "platform/core/text_compare.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/list_view.h"

namespace qx {
namespace {

// IDs that are negative or not below this limit never enter NetProbed. IncrementNetCount applies
// the same bound in another way: it books such an ID under net 0.
constexpr int32_t kCountNetIDLimit = 8388607;
// Tested against a net's top and bottom trace lengths separately, never against their sum.
constexpr float kSurfaceTraceLimit = 0.01f;

// Pad types 8 to 10 are the ones counted as beads, both in the side count and in the probed count.
bool CountedBeadPad(qsb::Layer& layer, int32_t pad) {
  const auto type = static_cast<int32_t>(layer.QVPadType(pad));
  return type >= 8 && type <= 10;
}

// Reads a per-net map without adding to it, as operator[] would. A net with no entry reads as zero
// or false, so the maps need hold no more than the nets that have something to report.
template <typename Map>
auto NetValue(const Map& map, int32_t id) -> typename Map::mapped_type {
  const auto found = map.find(id);
  return found == map.end() ? typename Map::mapped_type{} : found->second;
}

// A share in per cent with one decimal (halves to even), written with the locale's decimal character.
std::string CountPercentText(double part, double whole) {
  // 1 of 3 gives 333.33, rounded to 333, so 33.3; 1 of 16 gives 62.5, which goes to the even 62,
  // so 6.2. The whole must not be zero, which the callers test first.
  return platform::LocaleNumberText(platform::FormatDouble(platform::RoundHalfEven(part / whole * 1000.0) / 10.0));
}

std::string BeadGridLength(float inches) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 3));
}

}  // namespace

// Returns four fields whatever the tag holds, because the caller reads indexes 0 to 3 unchecked.
// "Top" gives "Top" and three empty fields; an empty tag gives four empty ones.
std::vector<std::string> clsBeadEdit::pfSplitRowTag(const std::string& tag) {
  std::vector<std::string> fields;
  size_t at = 0;
  for (;;) {
    const size_t bar = tag.find('|', at);
    fields.push_back(tag.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    // The text after the last bar has been stored by now, so a tag that ends in a bar still yields
    // its empty last field.
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  // Both calls belong to the if. "All|All|No" keeps its three fields and gains an empty fourth,
  // which the net filter takes as no length condition.
  if (fields.size() != 4) fields.resize(3), fields.emplace_back();
  return fields;
}

// One value for the whole program, not one per design. The reference lets callers set it, and a
// change shows in the counts at the next refresh.
bool& clsBeadEdit::IncludeNoConnectNetsSwitch() {
  static bool on = false;
  return on;
}

// Shared by all designs in the same way as the no-connect switch, and also off at the start.
bool& clsBeadEdit::IncludeScannedNetsSwitch() {
  static bool on = false;
  return on;
}

// Both rules must hold: a no-connect net that also has coverage needs both switches on. Partial
// coverage counts as scanned here. Placement mode 0 and the net list filter both use this test, so
// a change moves both.
bool clsBeadEdit::pfNetIncludedBySwitches(const qsb::Net& net) const {
  return (!net.NoConnect() || IncludeNoConnectNetsSwitch()) &&
         (net.Coverage() == qsb::qviCoverage::qvCNone || IncludeScannedNetsSwitch());
}

// Gives the base for the percentages of the net rows. Those rows count through
// pfNetIncludedBySwitches, whose rule differs, so a row's count is not bounded by this number.
int32_t clsBeadEdit::CountIncludedNets() const {
  if (!cb_) return 0;
  // Not the placement's admission: a partly scanned net counts only through the no-connect rule,
  // and a no-connect net with coverage counts when either switch's rule holds.
  int32_t n = 0;
  for (const auto& net : *cb_->Nets()) {
    if (!net) continue;
    const bool noConnect = net->NoConnect();
    const qsb::qviCoverage coverage = net->Coverage();
    if ((!noConnect && coverage == qsb::qviCoverage::qvCNone) || (noConnect && IncludeNoConnectNetsSwitch()) ||
        (coverage == qsb::qviCoverage::qvCComplete && IncludeScannedNetsSwitch()))
      ++n;
  }
  return n;
}

// Brings NetProbed up to date with the board. The probe filters read that map and not the nets
// themselves, so this has to run after probes change and before the nets are counted.
void clsBeadEdit::LoadNetProbedArray() {
  if (!cb_) return;
  for (const auto& net : *cb_->Nets()) {
    if (!net) continue;
    const int32_t id = net->ID();
    if (id < 0 || id >= kCountNetIDLimit) continue;
    if (net->IsProbed(qsb::qviSides::qvAny) >= 1)
      NetProbed[id] = true;
    else
      NetProbed.erase(id);
  }
}

// All conditions must hold together. An unknown bead filter word matches no net, while an unknown
// word in the probe, access or length filter sets no condition.
bool clsBeadEdit::pfNetMatchesListFilter(const qsb::Net* net, const std::string& beadFilter,
                                         const std::string& probeFilter, const std::string& accessFilter,
                                         const std::string& lengthCompare) const {
  if (!net) return false;
  const int32_t id = net->ID();
  // Beads on both sides count together, so a net with a bead on the bottom alone is still "With".
  const int32_t beads = NetValue(NetBeadCount[0], id) + NetValue(NetBeadCount[1], id);
  if (beadFilter == "With") {
    if (beads <= 0) return false;
  } else if (beadFilter == "Without") {
    if (beads != 0) return false;
  } else if (beadFilter != "All") {
    return false;
  }
  const bool probed = NetValue(NetProbed, id);
  if (probeFilter == "With" && !probed) return false;
  if (probeFilter == "Without" && probed) return false;
  // "Yes" asks for nets marked as lacking access on both sides, the same rule NetLacksAccess uses
  // for a side other than 1 or 2. "No" does not ask for the opposite; it leaves access out of the
  // test.
  if (accessFilter == "Yes" && !(NetValue(NetLimitedAccess[0], id) && NetValue(NetLimitedAccess[1], id)))
    return false;
  // The panel's switches narrow every row, even one whose filters are all "All".
  if (!pfNetIncludedBySwitches(*net)) return false;
  const float top = NetValue(NetTraceLength[0], id), bottom = NetValue(NetTraceLength[1], id);
  // A net falls under "<" when neither side has a longer trace; one long side is enough for ">=".
  // With 0.05 on top and nothing on the bottom it is a ">=" net. A net without recorded lengths
  // reads as 0 and falls under "<".
  if (lengthCompare == "<") return top <= kSurfaceTraceLimit && bottom <= kSurfaceTraceLimit;
  if (lengthCompare == ">=") return !(top < kSurfaceTraceLimit && bottom < kSurfaceTraceLimit);
  return true;
}

// Counts the matching nets and, when a grid is given, lists them in it. Without a board it returns
// before the grid is cleared, so the grid keeps its old rows.
int32_t clsBeadEdit::CountNetsWithBeads(const std::string& beadFilter, const std::string& probeFilter,
                                        const std::string& accessFilter, const std::string& lengthCompare,
                                        clsDataGrid* grid) {
  if (!cb_) return 0;
  if (grid) grid->Clear();
  int32_t n = 0;
  for (const auto& net : *cb_->Nets()) {
    // The filter also turns down null entries, so net can be used freely below.
    if (!pfNetMatchesListFilter(net.get(), beadFilter, probeFilter, accessFilter, lengthCompare)) continue;
    ++n;
    if (!grid) continue;
    const int32_t id = net->ID();
    // The bars separate the columns: name, top length, bottom length, beads on both sides. Lengths
    // go in as stored, without the display unit conversion of the beads grid.
    grid->AddRow(net->Name(0) + "|" + platform::FormatSingle(NetValue(NetTraceLength[0], id)) + "|" +
                 platform::FormatSingle(NetValue(NetTraceLength[1], id)) + "|" +
                 std::to_string(NetValue(NetBeadCount[0], id) + NetValue(NetBeadCount[1], id)));
  }
  if (grid) grid->Refresh();
  return n;
}

// A bead is probed when the "MFK|" fixture has a test point at the pad's position on the same
// surface. Without that fixture the result is 0 even when unprobed beads are asked for.
int32_t clsBeadEdit::CountProbedBeads(int32_t side, bool selectBeads, bool countUnprobed) {
  if (!cb_) return 0;
  const auto set = gfGetFixture(cb_.get(), "MFK|");
  if (!set) return 0;
  int32_t n = 0;
  for (int32_t s = 1; s <= 2; ++s) {
    // Both sides is 4 here, while InitBeadSepArrays and MaskSeparationCount take 3 for it. A side
    // of 3 counts nothing.
    if (side != s && side != 4) continue;
    qsb::Layer* layer = (s == 1 ? TopTraceLayer : BottomTraceLayer).get();
    if (!layer) return 0;  // a side to be scanned without its trace layer: the count fails
    const auto surface = s == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom;
    for (int32_t pad = 1; pad <= layer->PadsCount(); ++pad) {
      if (!CountedBeadPad(*layer, pad)) continue;
      const float x = layer->PadX(pad), y = layer->PadY(pad);
      const bool probed = set->FindTestPoint(x, y, surface) > 0;
      // Equal flags mean the bead is of the other kind: with countUnprobed false an unprobed bead
      // is skipped, with it true a probed one.
      if (probed == countUnprobed) continue;
      ++n;
      if (selectBeads) SelectBeadAtXY(s, x, y, static_cast<int32_t>(layer->QVPadType(pad)));
    }
  }
  return n;
}

// Takes the lowest free number, so a gap is used again: with K1 and K3 on the board, prefix K
// gives K2. Without a board the first number is returned.
std::string clsBeadEdit::pfGetFreeKeepoutKey(qsb::CircuitBoard* board, const std::string& prefix) {
  for (int64_t n = 1;; ++n) {
    const std::string key = prefix + std::to_string(n);
    if (!board || !board->KeepOuts().Contains(key)) return key;
  }
}

std::shared_ptr<qsb::KeepOut> clsBeadEdit::AddBeadKeepout(qsb::CircuitBoard* board, int32_t side, float xs,
                                                         float ys, float xe, float ye, const std::string& keyRoot,
                                                         int32_t shape) {
  if (!board) return nullptr;
  const std::string key = pfGetFreeKeepoutKey(board, keyRoot);
  auto keepOut = std::make_shared<qsb::KeepOut>();
  keepOut->SetSide(static_cast<qsb::qviSides>(side));
  keepOut->SetKeepOutType(qsb::qviKeepoutType::qvKOBeads);
  keepOut->SetColor(255);
  keepOut->SetVisible(true);
  keepOut->SetKey(key);
  // The key search looks in this collection, so the keepout must be listed before another key is
  // asked for, or both would get the same one.
  board->KeepOuts().Add(keepOut, key);
  qsb::GCPolyGon& outline = keepOut->Outline();
  using Element = qsb::qviPolyGonElementType;
  outline.VertexAdd(1, Element::qvPGDStartAt, xs, ys);
  if (shape == 2) {
    // Shape 2 takes the two points as opposite corners. From (0,0) to (2,1) the outline runs
    // (0,0), (0,1), (2,1), (2,0), and the fifth element ends it. Another shape value gives a
    // single line between the points.
    outline.VertexAdd(2, Element::qvPGDLINETO, xs, ye);
    outline.VertexAdd(3, Element::qvPGDLINETO, xe, ye);
    outline.VertexAdd(4, Element::qvPGDLINETO, xe, ys);
    outline.VertexAdd(5, Element::qvPGDENDLINE, 0, 0);
  } else {
    outline.VertexAdd(2, Element::qvPGDLINETO, xe, ye);
  }
  keepOut->SetSelected(true);
  return keepOut;
}

void clsBeadEdit::InitBeadsOnNetsListView(platform::ListView& listView) const {
  listView.Clear();
  const float w = static_cast<float>(listView.Width());
  listView.SetColumns({{"List Beads On Nets", static_cast<int32_t>(w * 0.6f), "BeadOnNetsList"},
                       {"Count", static_cast<int32_t>(w * 0.14f), "Count"},
                       {"%", static_cast<int32_t>(w * 0.14f), "Percent"}});
  // A tag holds the arguments for CountNetsWithBeads: bead filter, probe filter, access filter and
  // an optional length comparison. The refresh recognises these rows by "Nets" in the key, so a
  // new row needs that word to be counted.
  const struct {
    const char *key, *text;
    int32_t color;
    const char* tag;
  } rows[] = {{"AllNets", "All Nets", platform::kDefaultTextColor, "All|All|No"},
              {"NetsWBeads", "Nets W/ Beads", kBeadNetColor, "With|All|No"},
              {"NetsWOBeads", "Nets W/O Beads", kBeadAlertColor, "Without|All|No"},
              {"NetsWOBeadsProbes", "Nets W/O Beads And Probes", kBeadAlertColor, "Without|Without|No"},
              {"NoDFTNetsWBeads", "No DFT Access Nets W/ Beads", kBeadNetColor, "With|All|Yes"},
              {"NoDFTNetsWOBeads", "No DFT Access Nets W/O Beads", kBeadAlertColor, "Without|All|Yes"},
              {"UnprobedNets", "Unprobed Nets", platform::kDefaultTextColor, "All|Without|No"},
              {"NetsWTraces", "Nets W/ Surface Traces", platform::kDefaultTextColor, "All|All|No|>="},
              {"NetsWOTraces", "Nets W/O Surface Traces", platform::kDefaultTextColor, "All|All|No|<"}};
  for (const auto& r : rows) {
    platform::ListItem item;
    item.key = r.key;
    item.text = r.text;
    // The count starts at "0" and the percentage empty; the refresh writes them as columns 1 and
    // 2, column 0 being the row text.
    item.subItems = {"0", ""};
    item.tag = r.tag;
    item.color = r.color;
    listView.Add(std::move(item));
  }
}

void clsBeadEdit::InitBeadsCountListView(platform::ListView& listView) const {
  listView.Clear();
  const float w = static_cast<float>(listView.Width());
  listView.SetColumns({{"Beads List", static_cast<int32_t>(w * 0.6f), "BeadsList"},
                       {"Count", static_cast<int32_t>(w * 0.14f), "Count"},
                       {"%", static_cast<int32_t>(w * 0.14f), "Percent"}});
  // The refresh finds these rows by key and ignores their tags. BeadsOnSide_UnboundReadData
  // compares ListedBeadsKey with the same key texts, so a renamed key must change in all three
  // places.
  const struct {
    const char *key, *text, *tag;
  } rows[] = {{"TopBeads", "All Top Beads", "Top"},
              {"BottomBeads", "All Bottom Beads", "Bottom"},
              {"TopPlacedBeads", "Last Top Placed Beads", "PlacedTop"},
              {"BottomPlacedBeads", "Last Bottom Placed Beads", "PlacedBottom"},
              {"TopQXBeads", "Top Quorvex Defined Beads", "PlacedBottom"},
              {"BottomQXBeads", "Bottom Quorvex Defined Beads", "PlacedBottom"},
              {"TopCADBeads", "Top CAD Defined Beads", "PlacedBottom"},
              {"BottomCADBeads", "Bottom CAD Defined Beads", "PlacedBottom"}};
  for (const auto& r : rows) {
    platform::ListItem item;
    item.key = r.key;
    item.text = r.text;
    item.subItems = {"0", ""};
    item.tag = r.tag;
    listView.Add(std::move(item));
  }
}

// Serves both list views, since it goes by the keys of the rows it finds. A row whose key it does
// not know keeps its text.
void clsBeadEdit::RefreshBeadCountsListView(platform::ListView& lsvBeadCounts) {
  if (!cb_) return;
  const int32_t nets = cb_->Nets()->Count();
  const int32_t included = CountIncludedNets();
  // Entry 0 of a bead list is a placeholder, so a list of size 1 holds no beads.
  const auto listSize = [](const std::vector<BeadListEntry>& list) {
    return std::to_string(list.empty() ? 0 : list.size() - 1);
  };
  for (size_t row = 0; row < lsvBeadCounts.Count(); ++row) {
    const platform::ListItem item = lsvBeadCounts.At(row);
    const std::string& key = item.key;
    std::string count;
    if (key == "TopBeads") count = std::to_string(TopBeadsCount);
    else if (key == "BottomBeads") count = std::to_string(BottomBeadsCount);
    else if (key == "TopPlacedBeads") count = listSize(PlacedBeads[0]);
    else if (key == "BottomPlacedBeads") count = listSize(PlacedBeads[1]);
    else if (key == "TopQXBeads") count = listSize(QXDefinedBeads[0]);
    else if (key == "BottomQXBeads") count = listSize(QXDefinedBeads[1]);
    else if (key == "TopCADBeads") count = listSize(CADBeads[0]);
    else if (key == "BottomCADBeads") count = listSize(CADBeads[1]);
    // An empty text means the key was none of the bead rows. A bead row without beads has "0" and
    // still ends here.
    if (!count.empty()) {
      lsvBeadCounts.SetText(key, 1, count);
      continue;
    }
    if (key == "AllNets") {
      lsvBeadCounts.SetText(key, 0,
                            "All Nets, " + gfNetsInclusionSummary(IncludeNoConnectNetsSwitch(),
                                                                  IncludeScannedNetsSwitch(), true, *cb_));
      lsvBeadCounts.SetText(key, 1, std::to_string(included));
      // This row is a share of all nets on the board, the other rows a share of the included nets.
      // With 200 nets, 150 included and 30 matching, this row shows 75 and the matching row 20.
      if (nets > 0) lsvBeadCounts.SetText(key, 2, CountPercentText(included, nets));
      continue;
    }
    if (key.find("Nets") == std::string::npos) continue;
    const auto f = pfSplitRowTag(item.tag);
    const int32_t n = CountNetsWithBeads(f[0], f[1], f[2], f[3]);
    lsvBeadCounts.SetText(key, 1, std::to_string(n));
    lsvBeadCounts.SetText(key, 2, included < 1 ? "0" : CountPercentText(n, included));
  }
}

// Counts the pads on the trace layer itself, not the entries of the bead lists. A side other than
// 1 means the bottom.
int32_t clsBeadEdit::CountBeadsOnSide(int32_t side) const {
  if (!cb_) return 0;
  qsb::Layer* layer = (side == 1 ? TopTraceLayer : BottomTraceLayer).get();
  if (!layer) return 0;
  int32_t n = 0;
  for (int32_t pad = 1; pad <= layer->PadsCount(); ++pad) n += CountedBeadPad(*layer, pad);
  return n;
}

// Hands the grid one block of rows per call. Bookmarks are row numbers from 0, while the beads
// start at entry 1 of the list, so row r shows entry r + 1.
void clsBeadEdit::BeadsOnSide_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                              bool readPriorRows) {
  // Set first, so that an early return leaves the grid with no rows and not with stale ones.
  rowBuf.SetRowsFilled(0);
  const size_t s = ListedBeadsSide == 1 ? 0 : 1;
  qsb::Layer* layer = (s == 0 ? TopTraceLayer : BottomTraceLayer).get();
  const std::string side = s == 0 ? "Top" : "Bottom";
  // The list is copied again on each read, so the grid follows changes in the design. The key must
  // name the side in ListedBeadsSide; when no key matches, ListedBeads stays as it was.
  if (ListedBeadsKey == side + "Beads") ListedBeads = SideBeads[s];
  else if (ListedBeadsKey == side + "PlacedBeads") ListedBeads = PlacedBeads[s];
  else if (ListedBeadsKey == side + "QXBeads") ListedBeads = QXDefinedBeads[s];
  else if (ListedBeadsKey == side + "CADBeads") ListedBeads = CADBeads[s];
  if (!layer) return;
  const int32_t n = ListedBeads.empty() ? 0 : static_cast<int32_t>(ListedBeads.size()) - 1;
  const int32_t step = readPriorRows ? -1 : 1;
  // Backwards without a bookmark starts at the last bead, as the grid protocol has it.
  int32_t r = readPriorRows ? n - 1 : 0;
  if (!startLocation.empty()) {
    int32_t mark = 0;
    if (!platform::TryParseInt32(startLocation, mark)) return;
    // The bookmarked row is not sent again: from "4" reading goes on at 5, or at 3 when going
    // backwards.
    r = mark + step;
  }
  int32_t filled = 0;
  // Backward reads fill the buffer in descending row order. The range test on r also covers a
  // bookmark beyond the end of a list that has become shorter.
  for (; filled < rowBuf.RowsWanted() && r >= 0 && r < n; ++filled, r += step) {
    const BeadListEntry& entry = ListedBeads[static_cast<size_t>(r + 1)];
    const int32_t pad = entry.PadIndex;
    const float w = layer->PadWidth(pad), h = layer->PadHeight(pad);
    const auto net = cb_ ? cb_->Nets()->LookUpID(layer->PadNetID(pad)) : nullptr;
    // The smaller dimension comes first in the size text, so a bead reads the same whichever way
    // its pad lies.
    const std::string cells[] = {layer->PadName(pad),
                                 gfGetPadTypeName(static_cast<int32_t>(layer->QVPadType(pad))),
                                 BeadGridLength(std::min(w, h)) + "X" + BeadGridLength(std::max(w, h)),
                                 BeadGridLength(layer->PadX(pad)),
                                 BeadGridLength(layer->PadY(pad)),
                                 qsb::gfGetSideText(layer->Surface()),
                                 net ? net->Name(0) : std::string(),
                                 entry.Text};
    for (int32_t c = 0; c < rowBuf.ColumnCount() && c < 8; ++c)
      rowBuf.SetValue(filled, c, platform::GridCell::Text(cells[c]));
    rowBuf.SetBookmark(filled, std::to_string(r));
  }
  rowBuf.SetRowsFilled(filled);
}

// curRow counts from 1 and indexes the list directly, unlike the bookmarks. When the row, board or
// layer is not there, x, y and side keep the caller's values.
void clsBeadEdit::BeadsOnSideGridSelectChange(int32_t curRow, float& x, float& y, int32_t& side) const {
  if (!cb_ || curRow < 1 || static_cast<size_t>(curRow) >= ListedBeads.size()) return;
  qsb::Layer* layer = (ListedBeadsSide == 1 ? TopTraceLayer : BottomTraceLayer).get();
  if (!layer) return;
  const int32_t pad = ListedBeads[static_cast<size_t>(curRow)].PadIndex;
  side = ListedBeadsSide;
  x = layer->PadX(pad);
  y = layer->PadY(pad);
}

}  // namespace qx
