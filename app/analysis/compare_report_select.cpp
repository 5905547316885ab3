// The compare report list's builders and the report chosen in it.
#include "app/analysis/compare_report_select.h"

#include <stdexcept>

#include "app/analysis/compare_lists.h"
#include "app/analysis/compare_report_list.h"
#include "app/analysis/compare_report_rows.h"
#include "app/analysis/compare_state.h"
#include "app/base/report_lines.h"
#include "app/model/compare_layer.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "boardlib/nets/net.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

// The count is left out on purpose: callers either fill subItems before adding the item or set the
// count by key afterwards. descriptionId is a text resource number, and its text goes into the
// tool tip together with the family and caption.
platform::ListItem ReportSelectItem(const std::string& key, const std::string& caption, int32_t family,
                                    int16_t descriptionId) {
  platform::ListItem item;
  item.key = key;
  item.text = caption;
  item.tag = "CRLK|";
  item.toolTip = gfBuildCompareReportDesc(family, caption, gfLoadResText(descriptionId));
  return item;
}

// The test on the member is made at compile time, so ReportSelectNames also compiles for a kind
// type that has no DescriptionId; such a kind gets 0.
template <typename Kind>
int16_t ReportSelectDescription(const Kind& kind) {
  if constexpr (requires { kind.DescriptionId; })
    return kind.DescriptionId;
  else
    return 0;
}

void ReportSelectAddNamed(platform::ListView& list, const std::string& key, const std::string& caption,
                          int32_t family, int16_t descriptionId, const std::string& count) {
  platform::ListItem item = ReportSelectItem(key, caption, family, descriptionId);
  // The count is the only sub-item. The net builders first add "0" here and then overwrite it
  // through SetText with column 1.
  item.subItems = {count};
  list.Add(std::move(item));
}

// Copies the pointers into a plain vector, the form the net list builders take, and shares
// ownership of the nets. A null record or one without a net collection gives an empty vector, so
// callers need no check of their own.
NetVector ReportSelectNets(clsMyCircuitBoard* record) {
  NetVector nets;
  if (record && record->colNets())
    for (const auto& n : *record->colNets()) nets.push_back(n);
  return nets;
}

// The report kinds of the section of a family, as list keys with caption and description.
template <typename Kind>
void ReportSelectNames(platform::ListView& list, const std::vector<Kind>& kinds, int32_t family,
                       const std::string& count) {
  // All kinds of the section get the same count text, since nothing is compared here. The list is
  // only appended to.
  for (const Kind& kind : kinds)
    ReportSelectAddNamed(list, kind.ListKey, kind.Caption, family, ReportSelectDescription(kind), count);
}

// The compared boards are held weakly, so the result is null when no board is set or the board has
// gone. Callers must test it and keep the returned pointer for as long as they use anything taken
// from the record.
std::shared_ptr<clsMyCircuitBoard> ReportSelectRecord(bool second) {
  auto board = (second ? gCompareState().CompareCB2 : gCompareState().CompareCB1).lock();
  return board ? gfGetMyCB(board.get()) : nullptr;
}

// Starts at 1, so the second group of the catalogue is current until a setter or a chosen list
// item changes it. The reference lets those functions write the same static value.
int32_t& ReportSelectGroupIndex() {
  static int32_t index = 1;  // "Standard Reports"
  return index;
}

int32_t& ReportSelectTypeIndex() {
  static int32_t index = 0;
  return index;
}

// The stored index is checked here at use, not when it is set: with three groups, 0 to 2 pass
// while -1 and 3 throw std::out_of_range. The result refers into the catalogue's vector, so
// callers that need it longer copy it into the selection.
const CompareReportGroup& ReportSelectGroup() {
  auto& groups = CompareReportGroups();
  // Must come before the range check, because with an empty catalogue even the starting index 1
  // would be out of range.
  if (groups.empty()) gsInitCompareReportGroups();
  const int32_t index = ReportSelectGroupIndex();
  if (index < 0 || index >= static_cast<int32_t>(groups.size()))
    throw std::out_of_range("No compare report group " + std::to_string(index));
  return groups[static_cast<size_t>(index)];
}

// Reads the type code and name from the shared selection, so callers update that first. Each hook
// may be unset and is tested separately, which lets the lists work without a panel.
void ReportSelectShowView() {
  const CompareReportSelection& sel = gCompareReport();
  auto& view = CompareReportView();
  if (view.SetInitialView) view.SetInitialView(sel.TypeCode, sel.Type.Name);
  if (view.SetDesignViewLabels) view.SetDesignViewLabels(4);
  if (view.SetDesignView) view.SetDesignView();
}

// Appends to the list and passes false for clearing, because gsListCompareReport puts several
// sections into one list; the caller clears it once. nonZeroOnly reaches only the probe and part
// builders, so the other families keep their empty reports.
void ReportSelectListSection(platform::ListView& list, const CompareReportSection& section,
                             bool nonZeroOnly) {
  auto record1 = ReportSelectRecord(false), record2 = ReportSelectRecord(true);
  // Counts need both records. With either one absent the section still lists its report names, so
  // the catalogue stays visible before a compare.
  if (!record1 || !record2) {
    gsListSectionReportNames(list, section);
    return;
  }
  // Read once, so that the part, net and net list kinds of this section are counted under the same
  // net selection.
  const int32_t mode = gfCompareNetConnectSelection();
  switch (section.SectionFamily) {
    case kFamilyProbes:
      gsListProbeReportCounts(list, false, record1->CompareProbes().get(), record2->CompareProbes().get(),
                              section.ProbeKinds, nonZeroOnly);
      break;
    case kFamilyParts:
      gsListPartReportCounts(list, false, record1->Parts(), record2->Parts(), section.PartKinds, mode,
                             nonZeroOnly);
      break;
    case kFamilyNets: {
      // The builder receives pointers to these two vectors, so they must stay in scope until the
      // call returns.
      const NetVector nets1 = ReportSelectNets(record1.get()), nets2 = ReportSelectNets(record2.get());
      gsListNetReportCounts(list, false, &nets1, &nets2, section.NetKinds, mode);
      break;
    }
    case kFamilyNetList: {
      const NetVector nets1 = ReportSelectNets(record1.get()), nets2 = ReportSelectNets(record2.get());
      gsListNetListReportCounts(list, false, &nets1, &nets2, section.NetListKinds, mode);
      break;
    }
    // Pads and beads are listed from the first record alone, which agrees with
    // gsSelectCompareListItem, where their layer also comes from record1.
    case kFamilyPads: gsListPadReportKinds(list, false, *record1, section.PadKinds, 0, 0); break;
    case kFamilyBeads: gsListBeadReportKinds(list, false, *record1, section.BeadKinds); break;
    case kFamilyTooling: gsListToolingReportCounts(list, section.ToolingKinds, false); break;
    default: break;
  }
}

// Accepts one to six decimal digits and nothing else, so "-1", "+1" and " 1" are refused while
// "007" gives 7. The length limit keeps the largest value at 999999, which std::stoi can convert
// without overflow.
int32_t ReportSelectIndex(const std::string& text) {
  if (text.empty() || text.size() > 6) throw std::invalid_argument("Bad compare report key");
  for (char c : text)
    if (c < '0' || c > '9') throw std::invalid_argument("Bad compare report key");
  return std::stoi(text);
}

// Only the upper bound is tested, because ReportSelectIndex never yields a negative number. A
// caller with another source of indices would have to refuse negatives before the cast to size_t.
template <typename Kind>
const Kind& ReportSelectKind(const std::vector<Kind>& kinds, int32_t index) {
  if (index >= static_cast<int32_t>(kinds.size())) throw std::invalid_argument("Bad compare report key");
  return kinds[static_cast<size_t>(index)];
}

}  // namespace

// Created on first use with its hooks empty, so code that calls a hook must test it first.
CompareReportViewHooks& CompareReportView() {
  static CompareReportViewHooks hooks;
  return hooks;
}

// One selection for the whole program. It holds shared pointers to parts, nets and a layer, and
// these stay alive until another choice replaces them.
CompareReportSelection& gCompareReport() {
  static CompareReportSelection selection;
  return selection;
}

// Stores the index unchecked; a bad one shows up as an exception from the next call that goes
// through ReportSelectGroup.
void gsSetCurrentCompareGroup(int32_t groupIndex) { ReportSelectGroupIndex() = groupIndex; }

const CompareReportGroup& gfCurrentCompareGroup() { return ReportSelectGroup(); }

// The order of the tests decides the colour: 5 rows with 1 open and 4 completed are red, 5 with 0
// open and 4 completed are blue, and 5 without actions are black. No rows gives blue whatever the
// action counts are. The item is addressed by key, so callers add it to the list first.
void gsSetReportItemCount(platform::ListView& list, const std::string& key, int32_t count, int32_t open,
                          int32_t completed) {
  list.SetText(key, 1, std::to_string(count));
  int32_t color = kReportCountBlack;
  if (count <= 0)
    color = kReportCountBlue;
  else if (open > 0)
    color = kReportCountRed;
  else if (completed > 0)
    color = kReportCountBlue;
  list.SetColor(key, color);
}

// Adds to the counters without resetting them, so callers start both at 0. A probe that requires
// no action counts in neither: of one open, one complete and one without action, open and
// completed each become 1.
void gsCountProbeActions(const platform::KeyedCollection<clsProbe>& probes, int32_t& open,
                         int32_t& completed) {
  for (const auto& probe : probes)
    if (probe && probe->RequiresAction()) ++(probe->ActionComplete() ? completed : open);
}

// Follows the same rule as gsCountProbeActions, so probe and part items take their colours alike;
// a change to one belongs in both.
void gsCountPartActions(const std::vector<std::shared_ptr<clsPart>>& parts, int32_t& open,
                        int32_t& completed) {
  for (const auto& part : parts)
    if (part && part->RequiresAction()) ++(part->ActionComplete() ? completed : open);
}

// The nets are passed by value, so putting them in board order here leaves the caller's pointers
// as they were. From then on net1 is taken as the first board's net and net2 as the second's, and
// either may be null.
void gsAddNetPairPinRows(std::vector<NetListRow>& rows, std::shared_ptr<clsNet> net1,
                         std::shared_ptr<clsNet> net2) {
  gsOrderCompareNetPair(net1, net2);
  // The net owns the pairing: through the parts matched on the other board and their pin aliases.
  std::vector<PinCompareRow> pairs;
  if (net1) {
    const std::string otherPins = net2 && net2->mhrNet ? net2->mhrNet->PinsList() : std::string();
    // Held in a local pointer so that the raw pointer passed to the call stays valid. It is used
    // only when there is no partner net to give its own record.
    auto record2 = ReportSelectRecord(true);
    net1->psBuildPinCompareRows(pairs, 0, 1, otherPins, net2 ? net2->pfMyCB() : record2.get());
  } else if (net2) {
    auto record1 = ReportSelectRecord(false);
    // The two index arguments are swapped against the call above because the second board's net
    // now drives the pairing, while the rows must still carry board 1 in Column[0] and board 2 in
    // Column[1].
    net2->psBuildPinCompareRows(pairs, 1, 0, "", record1.get());
  }
  for (const PinCompareRow& pair : pairs) {
    const PinCompareColumn &a = pair.Column[0], &b = pair.Column[1];
    // A pair with no part and no pin name on both sides would be a blank row and would raise the
    // count. A pair filled on one side only is kept, since it shows a pin without a counterpart.
    if (a.PartName.empty() && a.PinName.empty() && b.PartName.empty() && b.PinName.empty()) continue;
    // Values go in by position, in the member order of NetListRow: part names of both boards, then
    // pin names, then scan types. Swapping two of the strings would still compile, so a change to
    // the struct must be matched here.
    rows.push_back({net1, net2, a.PartName, b.PartName, a.PinName, b.PinName, a.ScanType, b.ScanType});
  }
}

// Empties rows before filling them. A net whose MatchingNet has gone or was never set contributes
// its own pins with the other side empty, and null nets are skipped.
int32_t gfBuildNetListRows(std::vector<NetListRow>& rows, const std::vector<std::shared_ptr<clsNet>>& nets) {
  rows.clear();
  for (const auto& net : nets)
    if (net) gsAddNetPairPinRows(rows, net, net->MatchingNet.lock());
  return static_cast<int32_t>(rows.size());
}

// Picks rows by the same rules as gsSelectCompareListItem, so the number beside a kind is the
// number of rows it shows when chosen; a change to either selection must be made in both.
void gsListProbeReportCounts(platform::ListView& list, bool clear, const ProbeCollection* probes1,
                             const ProbeCollection* probes2, const std::vector<ProbeReportKind>& kinds,
                             bool nonZeroOnly) {
  if (clear) list.Clear();
  for (const ProbeReportKind& kind : kinds) {
    ProbeCollection rows;
    int32_t open = 0, completed = 0;
    // Pair lists do not have their actions counted, so their items are black when they have rows
    // and blue when they have none. The other kinds filter the first board's probes, and a null
    // probes1 leaves the count at 0.
    if (kind.PairList) {
      gsBuildCompareProbeList(probes1, probes2, kind.PairMode, rows);
    } else if (probes1) {
      gsFilterCompareProbes(*probes1, rows, kind);
      gsCountProbeActions(rows, open, completed);
    }
    // Tested before the item is added, so a dropped kind never appears in the list.
    if (nonZeroOnly && rows.Count() == 0) continue;
    list.Add(ReportSelectItem(kind.ListKey, kind.Caption, kFamilyProbes, kind.DescriptionId));
    gsSetReportItemCount(list, kind.ListKey, rows.Count(), open, completed);
  }
}

// The list is really built for each kind in order to count it. The builder also writes list state
// into the parts, so after the loop they carry the state of the last kind; choosing an item builds
// its own list again.
void gsListPartReportCounts(platform::ListView& list, bool clear, const PartCollection& parts1,
                            const PartCollection& parts2, const std::vector<PartReportKind>& kinds,
                            int32_t mode, bool nonZeroOnly) {
  if (clear) list.Clear();
  for (const PartReportKind& kind : kinds) {
    std::vector<std::shared_ptr<clsPart>> rows;
    gsBuildComparePartList(parts1, parts2, kind, mode, rows);
    if (nonZeroOnly && rows.empty()) continue;
    int32_t open = 0, completed = 0;
    gsCountPartActions(rows, open, completed);
    list.Add(ReportSelectItem(kind.ListKey, kind.Caption, kFamilyParts, kind.DescriptionId));
    gsSetReportItemCount(list, kind.ListKey, static_cast<int32_t>(rows.size()), open, completed);
  }
}

// No colour is set and empty kinds are kept, unlike the probe and part lists.
void gsListNetReportCounts(platform::ListView& list, bool clear, const NetVector* nets1,
                           const NetVector* nets2, const std::vector<NetReportKind>& kinds, int32_t mode) {
  if (clear) list.Clear();
  for (const NetReportKind& kind : kinds) {
    ReportSelectAddNamed(list, kind.ListKey, kind.Caption, kFamilyNets, kind.DescriptionId, "0");
    // The item already shows "0", so a missing net vector leaves a complete entry rather than a
    // gap.
    if (!nets1 || !nets2) continue;
    NetVector rows;
    gsBuildCompareNetList(*nets1, *nets2, kind, mode, rows);
    list.SetText(kind.ListKey, 1, std::to_string(rows.size()));
  }
}

// Counts pin rows, not nets: one net pair with three matched pins counts 3 here but 1 in the net
// report.
void gsListNetListReportCounts(platform::ListView& list, bool clear, const NetVector* nets1,
                               const NetVector* nets2, const std::vector<NetReportKind>& kinds,
                               int32_t mode) {
  if (clear) list.Clear();
  for (const NetReportKind& kind : kinds) {
    ReportSelectAddNamed(list, kind.ListKey, kind.Caption, kFamilyNetList, kind.DescriptionId, "0");
    if (!nets1 || !nets2) continue;
    NetVector nets;
    gsBuildCompareNetList(*nets1, *nets2, kind, mode, nets);
    // Counted on rows of its own: the current net-list rows are the shown kind's.
    std::vector<NetListRow> rows;
    const int32_t count = gfBuildNetListRows(rows, nets);
    list.SetText(kind.ListKey, 1, std::to_string(count));
  }
}

void gsListToolingReportCounts(platform::ListView& list, const std::vector<ToolingReportKind>& kinds,
                               bool clear) {
  if (clear) list.Clear();
  // Entry 0 of the collision list is an empty placeholder, so four entries mean three hits. The
  // test for an empty list matters because size() is unsigned and 0 - 1 would wrap to a huge
  // number. Kinds with another ToolingTest show a blank count.
  const auto& hits = gCompareState().RodCollisions;
  for (const ToolingReportKind& kind : kinds) {
    const std::string count =
        kind.ToolingTest == 1 ? std::to_string(hits.empty() ? 0 : hits.size() - 1) : std::string();
    ReportSelectAddNamed(list, kind.ListKey, kind.Caption, kFamilyTooling, 0, count);
  }
}

// Works from the catalogue alone and reads no compared record. A family without a case adds
// nothing.
void gsListSectionReportNames(platform::ListView& list, const CompareReportSection& section) {
  switch (section.SectionFamily) {
    case kFamilyProbes: ReportSelectNames(list, section.ProbeKinds, kFamilyProbes, ""); break;
    case kFamilyParts: ReportSelectNames(list, section.PartKinds, kFamilyParts, ""); break;
    case kFamilyNets: ReportSelectNames(list, section.NetKinds, kFamilyNets, "0"); break;
    case kFamilyNetList: ReportSelectNames(list, section.NetListKinds, kFamilyNetList, "0"); break;
    case kFamilyPads: gsListPadReportKindsEmpty(list, section.PadKinds, false); break;
    case kFamilyBeads: gsListBeadReportKindsEmpty(list, section.BeadKinds, false); break;
    case kFamilyTooling: ReportSelectNames(list, section.ToolingKinds, kFamilyTooling, ""); break;
    default: break;
  }
}

void gsListCompareReport(platform::ListView& list, int32_t typeFilter) {
  const CompareReportGroup& group = ReportSelectGroup();
  CompareReportSelection& sel = gCompareReport();
  // The group is copied, so the selection does not depend on the catalogue's storage afterwards.
  sel.Group = group;
  // The first section becomes current even when typeFilter keeps it out of the list. A group
  // without sections leaves the earlier type and its code in place.
  if (!group.Sections.empty()) {
    ReportSelectTypeIndex() = 0;
    sel.Type = group.Sections.front();
    sel.TypeCode = sel.Type.SectionFamily;
  }
  list.Clear();
  for (const CompareReportSection& section : group.Sections)
    if (typeFilter == 0 || section.HardwareSoftwareClass == typeFilter)
      ReportSelectListSection(list, section, false);
  // Comes last because the hooks read the selection set above.
  ReportSelectShowView();
}

// Works on the section copied into the selection, so a section must have been made current before
// there is anything to list.
void gsListCurrentCompareReport(platform::ListView& list, bool nonZeroOnly) {
  list.Clear();
  ReportSelectListSection(list, gCompareReport().Type, nonZeroOnly);
}

void gsSelectCompareReport(int32_t typeIndex, platform::ListView& list) {
  const CompareReportGroup& group = ReportSelectGroup();
  // Checked before the selection is touched, so a bad index throws and leaves the current report
  // as it was.
  if (typeIndex < 0 || typeIndex >= static_cast<int32_t>(group.Sections.size()))
    throw std::out_of_range("No compare report type " + std::to_string(typeIndex));
  CompareReportSelection& sel = gCompareReport();
  sel.Group = group;
  ReportSelectTypeIndex() = typeIndex;
  sel.Type = group.Sections[static_cast<size_t>(typeIndex)];
  sel.TypeCode = sel.Type.SectionFamily;
  gsListCurrentCompareReport(list, false);
  ReportSelectShowView();
}

// A key has the form group|section|kind: "1|0|3" means the fourth kind of the first section in the
// second group. The kind is chosen first and its rows are picked afterwards, and these only when
// both records exist; without them the panel is still told the report's name, with 0 rows.
void gsSelectCompareListItem(const platform::ListItem& item) {
  auto record1 = ReportSelectRecord(false), record2 = ReportSelectRecord(true);
  const std::string& key = item.key;
  const size_t bar1 = key.find('|');
  // A missing first bar is passed on as npos, since npos + 1 would wrap to 0 and restart the
  // search at the beginning. The next test then refuses keys with fewer or more than two bars.
  const size_t bar2 = bar1 == std::string::npos ? bar1 : key.find('|', bar1 + 1);
  if (bar2 == std::string::npos || key.find('|', bar2 + 1) != std::string::npos)
    throw std::invalid_argument("Bad compare report key");
  const int32_t g = ReportSelectIndex(key.substr(0, bar1));
  // For "1|0|3" bar1 is 1 and bar2 is 3, so one character is taken from position 2. Two adjacent
  // bars give an empty text, which ReportSelectIndex refuses.
  const int32_t t = ReportSelectIndex(key.substr(bar1 + 1, bar2 - bar1 - 1));
  const int32_t r = ReportSelectIndex(key.substr(bar2 + 1));
  auto& groups = CompareReportGroups();
  // The group is tested first, and only then is groups[g] read for the section test. The kind
  // index has to wait until the family tells which list of kinds it belongs to.
  if (g >= static_cast<int32_t>(groups.size()) || t >= static_cast<int32_t>(groups[g].Sections.size()))
    throw std::invalid_argument("Bad compare report key");
  CompareReportSelection& sel = gCompareReport();
  ReportSelectGroupIndex() = g;
  ReportSelectTypeIndex() = t;
  sel.Group = groups[static_cast<size_t>(g)];
  sel.Type = sel.Group.Sections[static_cast<size_t>(t)];
  sel.TypeCode = sel.Type.SectionFamily;

  std::string name, description;
  // Points into the selection's own copy of the kind, so it is still valid at the end of the
  // function. Each case sets it and the default throws, so it is never null when the panel hook
  // uses it.
  const ReportColumnLayout* columns = nullptr;
  switch (sel.TypeCode) {
    case kFamilyProbes:
      // The comma runs the copy first and takes the address of the copied columns second.
      // ReportSelectKind throws when the index is beyond the section's kinds.
      sel.Probe = ReportSelectKind(sel.Type.ProbeKinds, r), columns = &sel.Probe.Columns;
      name = sel.Probe.Caption, description = gfLoadResText(sel.Probe.DescriptionId);
      sel.ActionList = sel.Probe.ActionList;
      break;
    case kFamilyParts:
      sel.Part = ReportSelectKind(sel.Type.PartKinds, r), columns = &sel.Part.Columns;
      name = sel.Part.Caption, description = gfLoadResText(sel.Part.DescriptionId);
      sel.ActionList = sel.Part.ActionList;
      break;
    case kFamilyNets:
      sel.Net = ReportSelectKind(sel.Type.NetKinds, r), columns = &sel.Net.Columns;
      name = sel.Net.Caption, description = gfLoadResText(sel.Net.DescriptionId);
      sel.ActionList = sel.Net.ActionList;
      break;
    case kFamilyNetList:
      sel.NetList = ReportSelectKind(sel.Type.NetListKinds, r), columns = &sel.NetList.Columns;
      name = sel.NetList.Caption, description = gfLoadResText(sel.NetList.DescriptionId);
      break;
    case kFamilyPads:
      sel.Pad = ReportSelectKind(sel.Type.PadKinds, r), columns = &sel.Pad.Columns;
      name = sel.Pad.Caption, description = "Pads Report";
      break;
    case kFamilyBeads:
      sel.Bead = ReportSelectKind(sel.Type.BeadKinds, r), columns = &sel.Bead.Columns;
      name = sel.Bead.Caption, description = "Beads Report";
      break;
    case kFamilyTooling:
      sel.Tooling = ReportSelectKind(sel.Type.ToolingKinds, r), columns = &sel.Tooling.Columns;
      name = sel.Tooling.Caption;
      break;
    default: throw std::invalid_argument("Bad compare report key");
  }

  int32_t rows = 0;
  // Without both records the rows count stays 0 and the selection's row collections are not
  // touched.
  if (record1 && record2) {
    const int32_t mode = gfCompareNetConnectSelection();
    switch (sel.TypeCode) {
      case kFamilyProbes:
        sel.Probes.Clear();
        if (sel.Probe.PairList)
          gsBuildCompareProbeList(record1->CompareProbes().get(), record2->CompareProbes().get(),
                                  sel.Probe.PairMode, sel.Probes);
        else if (record1->CompareProbes())
          gsFilterCompareProbes(*record1->CompareProbes(), sel.Probes, sel.Probe);
        rows = sel.Probes.Count();
        break;
      case kFamilyParts:
        sel.Parts.clear();
        gsBuildComparePartList(record1->Parts(), record2->Parts(), sel.Part, mode, sel.Parts);
        rows = static_cast<int32_t>(sel.Parts.size());
        break;
      case kFamilyNets:
      case kFamilyNetList: {
        sel.Nets.clear();
        // The two net vectors are temporaries that live until the call ends. Net and NetList have
        // the same type, so the choice between them passes a reference, not a copy.
        gsBuildCompareNetList(ReportSelectNets(record1.get()), ReportSelectNets(record2.get()),
                              sel.TypeCode == kFamilyNets ? sel.Net : sel.NetList, mode, sel.Nets);
        // A net list goes one step further: the chosen nets are expanded into pin rows, and those
        // are counted instead of the nets.
        rows = sel.TypeCode == kFamilyNets ? static_cast<int32_t>(sel.Nets.size())
                                           : gfBuildNetListRows(sel.NetListRows, sel.Nets);
        break;
      }
      case kFamilyPads:
      case kFamilyBeads: {
        const PadReportKind& kind = sel.TypeCode == kFamilyPads ? sel.Pad : sel.Bead;
        // Side 1 takes the top layer and 2 the bottom one of the first board; any other value
        // leaves no layer and so no rows.
        sel.Layer = kind.Side == 1   ? record1->TopCompareLayer
                    : kind.Side == 2 ? record1->BottomCompareLayer
                                     : nullptr;
        if (sel.Layer) {
          if (sel.TypeCode == kFamilyPads)
            sel.Layer->psFilterLayerPads(kind.LayerTest, 0, 0);
          else
            sel.Layer->psFilterLayerRecords(kind.LayerTest);
          // The filter keeps its result in the layer object, so ReportCount must be read after it
          // has run.
          rows = sel.Layer->ReportCount;
        }
        break;
      }
      case kFamilyTooling:
        if (sel.Tooling.ToolingTest == 1) {
          sel.RodHits = gCompareState().RodCollisions;
          rows = sel.RodHits.empty() ? 0 : static_cast<int32_t>(sel.RodHits.size()) - 1;
        }
        break;
      default: break;
    }
  }
  if (CompareReportView().SetReportView)
    CompareReportView().SetReportView(sel.TypeCode, name, rows, columns->ColumnShown,
                                      columns->GridColumnWidth, description);
}

// Runs the whole choice again from the kind's key, so rows, count and panel are renewed by the
// same path as a click in the list.
void gsRefreshCompareReportView() {
  const CompareReportSelection& sel = gCompareReport();
  std::string key;
  switch (sel.TypeCode) {
    case kFamilyProbes: key = sel.Probe.ListKey; break;
    case kFamilyParts: key = sel.Part.ListKey; break;
    case kFamilyNets: key = sel.Net.ListKey; break;
    case kFamilyPads: key = sel.Pad.ListKey; break;
    case kFamilyBeads: key = sel.Bead.ListKey; break;
    case kFamilyNetList: key = sel.NetList.ListKey; break;
    case kFamilyTooling: key = sel.Tooling.ListKey; break;
    default: break;
  }
  // Returns quietly when no kind has been chosen or a compared board is gone, so it can be called
  // at any time.
  if (key.empty() || !ReportSelectRecord(false) || !ReportSelectRecord(true)) return;
  platform::ListItem item;
  item.key = key;
  gsSelectCompareListItem(item);
}

}  // namespace qx
