// The compare report as text and its way into the general report window.
#include "app/analysis/compare_report_text.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/base/today.h"
#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_lists.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_list.h"
#include "app/analysis/compare_report_rows.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/net_matching.h"
#include "app/base/busy_pointer.h"
#include "app/base/file_helpers.h"
#include "app/base/general_report.h"
#include "app/base/report_lines.h"
#include "app/base/units.h"
#include "app/model/compare_layer.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

// The current date and time of the title line, "YYYY-MM-DD HH:MM:SS".
std::string TextCurrentDate() { return gfNowIsoDateTime(); }

std::string TextDisplay3(float inches) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 3));
}

// An absent record or net collection gives an empty vector, so a section's net reports come out
// with 0 records instead of failing.
std::vector<std::shared_ptr<clsNet>> TextNets(clsMyCircuitBoard* record) {
  std::vector<std::shared_ptr<clsNet>> nets;
  if (record && record->colNets())
    for (const auto& n : *record->colNets()) nets.push_back(n);
  return nets;
}

// Null when the board is unset or has gone. The report functions need both records and write
// nothing when one is missing.
std::shared_ptr<clsMyCircuitBoard> TextRecord(bool second) {
  auto board = (second ? gCompareState().CompareCB2 : gCompareState().CompareCB1).lock();
  return board ? gfGetMyCB(board.get()) : nullptr;
}

// Keeps pointers to the layout's vectors, so columns must outlive the result. Text rows use
// ColumnWidth, while the panel is given GridColumnWidth.
CompareRowArgs TextArgs(const CompareReportText& out, const ReportColumnLayout& columns) {
  CompareRowArgs args;
  args.mode = kCompareRowText;
  args.shown = &columns.ColumnShown;
  args.widths = &columns.ColumnWidth;
  args.separator = out.separator;
  return args;
}

void TextColumnHeader(CompareReportText& out, const ReportColumnLayout& columns, int32_t count) {
  gsWriteReportColumnHeader(out.lines, columns.ColumnTitle, columns.ColumnShown, columns.ColumnWidth, count,
                            out.separator);
}

// The pin listings' own columns: CB, Pin, Net, Probes, PinX, PinY.
const std::vector<int16_t>& TextPinWidths() {
  // Entry 0 is an unused slot, as the columns count from 1. The widths must agree with the
  // positions in TextPinHeader: starting at 24, 3 leads to Pin at 27, 6 to Net at 33, 32 to Probes
  // at 65, 8 to PinX at 73 and 10 to PinY at 83. The vector is static because the row arguments
  // keep a pointer to it.
  static const std::vector<int16_t> widths{0, 3, 6, 32, 8, 10, 10};
  return widths;
}

void TextPinRowLines(const CompareReportText& out, const ComparePinRow& row, bool withXY, std::string& line1,
                     std::string& line2) {
  // Seven flags for the unused slot 0 and six columns. The arguments only point to this local
  // vector, which is fine while they stay inside this function.
  std::vector<bool> shown(7, true);
  shown[0] = false;
  CompareRowArgs args;
  args.mode = kCompareRowText;
  args.shown = &shown;
  args.widths = &TextPinWidths();
  args.separator = out.separator;
  gsFormatComparePinRow(row, args, withXY);
  line1 = args.line1, line2 = args.line2;
  // The separator "|" stands for the aligned layout, so both lines move to column 24, under the CB
  // title. With a tab or comma the fields stay unpadded.
  if (out.separator == "|") {
    line1 = gfAddCompareTextAtColumn("", line1, 24);
    line2 = gfAddCompareTextAtColumn("", line2, 24);
  }
}

// In the separated form lead is left out and only the titles are written; with "," and withXY the
// result is "CB,Pin,Net,Probes,PinX,PinY". The aligned form puts lead in front of the first title
// at column 24.
std::string TextPinHeader(const CompareReportText& out, const std::string& lead, bool withXY) {
  std::vector<std::pair<std::string, int32_t>> titles{{"CB", 24}, {"Pin", 27}, {"Net", 33}, {"Probes", 65}};
  if (withXY) titles.insert(titles.end(), {{"PinX", 73}, {"PinY", 83}});
  std::string line;
  if (out.separator != "|") {
    // The separator goes in front of each title except the first, so the line has no stray one at
    // either end.
    for (const auto& [title, column] : titles) line += (line.empty() ? "" : out.separator) + title;
    return line;
  }
  line = "   " + lead;
  for (const auto& [title, column] : titles) line = gfAddCompareTextAtColumn(line, title, column);
  return line;
}

// Writes one listing. A listing that fails part-way (a record the model cannot describe) ends
// there, quietly: the lines written so far stay and the report goes on with the next listing.
template <typename Write>
void TextListing(Write&& write) {
  // Holds back only exceptions derived from std::exception. The probe, net and net list reports
  // use it, while the part and pad reports let a failure through to their caller.
  try {
    write();
  } catch (const std::exception&) {
  }
}

// The heading both net listings share: the titled form with the search parameters and the
// record count, else one line naming the listing and its count; then the description and the
// column header.
void NetListingHeading(CompareReportText& out, const std::string& title, const NetReportKind& kind,
                       int32_t netConnect, bool withTitle, int32_t n) {
  // The title text is used only in the titled form. Both forms give the count n handed in, which
  // is nets for one listing and pin rows for the other.
  if (withTitle) {
    out.Title(title + kind.Caption);
    gsWriteSearchParameters(out, "Nets Select: " + gfNetListTypeName(kind.NetCompareTest, false),
                            "Include Nets: " + gfNetConnectName(netConnect), "", "");
    out.Add("");
    out.Add("Record Count: " + std::to_string(n));
  } else {
    out.Add("");
    out.Add("Nets Report: " + kind.Caption + " (" + std::to_string(n) + ")");
  }
  out.Add(gfLoadResText(kind.DescriptionId));
  TextColumnHeader(out, kind.Columns, n);
}

// The list state the part list builder writes into the parts of both boards (the partner a list
// chose, the pins it reports, whether a pair is listed) and the pins panel's shown pair, put back
// as it was when the object goes, so that a report's own part lists leave the parts the compare
// grid shows untouched.
class KeptPartListState {
 public:
  // Must be created before the first part list is built, since it records the state found at that
  // moment. Parts of both boards are saved, as the builder writes to either side, and the shared
  // pointers keep them alive until the state is put back.
  KeptPartListState(clsMyCircuitBoard& record1, clsMyCircuitBoard& record2)
      : shown1_(gCompareShown().Part1), shown2_(gCompareShown().Part2) {
    for (auto* record : {&record1, &record2})
      for (const auto& p : record->Parts())
        if (p) kept_.push_back({p, p->ListPart(), p->PinsAffected, p->AddedToCollection});
  }
  // Also runs when an exception leaves the scope, so a part report that fails halfway still puts
  // the grid's state back.
  ~KeptPartListState() {
    for (const Kept& k : kept_) {
      k.part->SetListPart(k.listPart);
      k.part->PinsAffected = k.pinsAffected;
      k.part->AddedToCollection = k.added;
    }
    gCompareShown().Part1 = shown1_;
    gCompareShown().Part2 = shown2_;
  }
  // A copy would write the saved state back a second time, at a later moment, over whatever had
  // been set in between.
  KeptPartListState(const KeptPartListState&) = delete;
  KeptPartListState& operator=(const KeptPartListState&) = delete;

 private:
  struct Kept {
    std::shared_ptr<clsPart> part, listPart;
    std::string pinsAffected;
    bool added;
  };
  std::vector<Kept> kept_;
  std::shared_ptr<clsPart> shown1_, shown2_;
};

}  // namespace

// Empty until it is set. gsWriteCompareReportFile calls it last, when the report window already
// has its text and captions.
std::function<void()>& CompareReportWindowHook() {
  static std::function<void()> hook;
  return hook;
}

// When set, its text replaces the clock's date and time in the title, which gives the same report
// text on each run.
std::function<std::string()>& CompareReportDateHook() {
  static std::function<std::string()> hook;
  return hook;
}

// The hook is looked at for each title, so setting it takes effect from the next report on.
void CompareReportText::Title(const std::string& title) {
  const auto& date = CompareReportDateHook();
  gsWriteCompareReportHeader(lines, title, date ? date() : TextCurrentDate());
}

// Callers pass "" for the lines they do not need, and those are dropped. Two texts give five
// lines: a blank, the heading, two indented texts and a blank.
void gsWriteSearchParameters(CompareReportText& out, const std::string& text1, const std::string& text2,
                             const std::string& text3, const std::string& text4) {
  out.Add("");
  out.Add("Search Parameters");
  for (const std::string* text : {&text1, &text2, &text3, &text4})
    if (!text->empty()) out.Add(" " + *text);
  out.Add("");
}

// A null net writes no line, so an unmatched net gets one line instead of two. A net without its
// mhrNet still gets its line, with an empty pin list.
void gsWritePinsAffected(CompareReportText& out, const clsNet* net1, const clsNet* net2) {
  if (net1) out.Add("   Pins Affected 1: " + (net1->mhrNet ? net1->mhrNet->PinsList() : std::string()));
  if (net2) out.Add("   Pins Affected 2: " + (net2->mhrNet ? net2->mhrNet->PinsList() : std::string()));
}

void gsWriteProbesReport(CompareReportText& out, const platform::KeyedCollection<clsProbe>& probes,
                         const ProbeReportKind& kind, int32_t netConnect, bool withTitle) {
  TextListing([&] {
    // Taken from the whole collection, so a null entry is included in the count although the loop
    // below skips it.
    const int32_t n = probes.Count();
    if (withTitle) {
      out.Title("Probes Report: " + kind.Caption);
      gsWriteSearchParameters(out, "Probes Select: " + gfPadCheckName(kind.PadTest, false),
                              "Nets Match: " + gfNetListTypeName(kind.NetMatchTest, false),
                              "Include Nets: " + gfNetConnectName(netConnect), "");
      out.Add("");
      out.Add("Record Count: " + std::to_string(n));
    } else {
      out.Add("Probes Report: " + kind.Caption + " (" + std::to_string(n) + ")");
    }
    out.Add(gfLoadResText(kind.DescriptionId));
    TextColumnHeader(out, kind.Columns, n);
    // One set of arguments serves all rows: the formatter leaves its two lines in it, and they are
    // written out before the next probe is formatted.
    CompareRowArgs args = TextArgs(out, kind.Columns);
    for (const auto& probe : probes) {
      if (!probe) continue;
      gsFormatProbeRow(*probe, args);
      out.Add(args.line1);
      out.Add(args.line2);
      out.Add("");
    }
    out.Add("");
  });
}

void gsWriteNetsReport(CompareReportText& out, const std::vector<std::shared_ptr<clsNet>>& nets,
                       const NetReportKind& kind, int32_t netConnect, bool withTitle, bool withPins) {
  TextListing([&] {
    const int32_t n = static_cast<int32_t>(nets.size());
    NetListingHeading(out, "Nets Report: ", kind, netConnect, withTitle, n);
    CompareRowArgs args = TextArgs(out, kind.Columns);
    for (const auto& net : nets) {
      gsFormatNetRow(net, args);
      out.Add(args.line1);
      out.Add(args.line2);
      // The locked partner is a temporary that lives until the end of this statement, so its raw
      // pointer is valid during the call. A net without a partner passes null and gets only its
      // own pin line.
      if (withPins && net) gsWritePinsAffected(out, net.get(), net->MatchingNet.lock().get());
      out.Add("");
    }
  });
}

void gsWriteNetListReport(CompareReportText& out, const std::vector<NetListRow>& rows,
                          const NetReportKind& kind, int32_t netConnect, bool withTitle) {
  TextListing([&] {
    const int32_t n = static_cast<int32_t>(rows.size());
    NetListingHeading(out, "Nets List Report: ", kind, netConnect, withTitle, n);
    CompareRowArgs args = TextArgs(out, kind.Columns);
    for (const NetListRow& row : rows) {
      // Cleared before each row, so that text from the row before cannot remain in either line.
      args.line1.clear(), args.line2.clear();
      gsFormatNetListRow(row, args);
      out.Add(args.line1);
      out.Add(args.line2);
      out.Add("");
    }
  });
}

// Lists only the pins that pass the check. The row of pin k is rows[k - 1], since pins count from
// 1 and the vector from 0. The pins tested are those of the part that stands first after ordering,
// so without such a part nothing is written.
void gsWritePinsAffectedList(CompareReportText& out, const std::shared_ptr<clsPart>& part,
                             const std::shared_ptr<clsPart>& partner, int32_t check, int32_t netConnect) {
  // Copies, so that ordering the pair by board leaves the caller's pointers alone.
  std::shared_ptr<clsPart> p = part, q = partner;
  gsOrderComparePartPair(p, q);
  std::vector<ComparePinRow> rows;
  gsBuildComparePinRows(p.get(), q.get(), rows);
  // Points into rows, which therefore must not grow or shrink once pins have been collected.
  std::vector<const ComparePinRow*> passed;
  if (p && p->QXPart()) {
    const int32_t pins = p->QXPart()->PinCount();
    // Bounded by the rows as well as by the pin count: with 8 pins and 6 rows only pins 1 to 6 are
    // tested.
    for (int32_t k = 1; k <= pins && static_cast<size_t>(k) <= rows.size(); ++k)
      if (gfIsPinAffected(*p, k, check, netConnect, check == 9 ? 8 : 0, false, false))
        passed.push_back(&rows[static_cast<size_t>(k - 1)]);
  }
  // Without a passing pin the heading is left out too, so the part shows just its own two lines.
  if (passed.empty()) return;
  out.Add(TextPinHeader(out, "Pins Affected (" + std::to_string(passed.size()) + "):", false));
  for (const ComparePinRow* row : passed) {
    std::string line1, line2;
    TextPinRowLines(out, *row, false, line1, line2);
    out.Add(line1);
    out.Add(line2);
    out.Add("");
  }
}

// Lists all pin rows without a check, including the coordinates, which the affected-pins list
// leaves out.
void gsWritePartPinsList(CompareReportText& out, const std::shared_ptr<clsPart>& part,
                         const std::shared_ptr<clsPart>& partner) {
  std::shared_ptr<clsPart> p = part, q = partner;
  gsOrderComparePartPair(p, q);
  std::vector<ComparePinRow> rows;
  gsBuildComparePinRows(p.get(), q.get(), rows);
  // The number in the heading comes from the first board's part, or from the second's when there
  // is no first. It stays blank when that part has no QXPart.
  const clsPart* counted = p ? p.get() : q.get();
  const std::string count =
      counted && counted->QXPart() ? std::to_string(counted->QXPart()->PinCount()) : std::string();
  out.Add(TextPinHeader(out, "Pins (" + count + "):", true));
  for (const ComparePinRow& row : rows) {
    std::string line1, line2;
    TextPinRowLines(out, row, true, line1, line2);
    // A board's line is written only when the part exists there, so an unmatched part gives one
    // line per pin instead of two.
    if (p) out.Add(line1);
    if (q) out.Add(line2);
  }
}

// Relies on the partner that the part list builder stored in each part, so it must run before
// another list is built over the same parts. The compare test decides whether affected pins, all
// pins or no pins follow a part.
void gsWriteComparePartsReport(CompareReportText& out, const std::vector<std::shared_ptr<clsPart>>& parts,
                               const PartReportKind& kind, int32_t netConnect, bool fullHeader) {
  const int32_t change = kind.PartCompareTest;
  const bool pinsAffected = change == 6 || change == 7 || change == 9;
  // The two pin listings exclude each other. Test 5 or match class 6 lists all pins, but with test
  // 6, 7 or 9 the affected pins take precedence.
  const bool partPins = !pinsAffected && (change == 5 || kind.MatchClass == 6);
  const int32_t n = static_cast<int32_t>(parts.size());
  if (fullHeader) {
    out.Title("Parts Report: " + kind.Caption);
    std::string search = "Parts Search: " + gfChangeCheckName(change);
    // The size limit is added only for test 7, converted from inches to the display units.
    if (change == 7) search += ", Pad Sizes <= " + TextDisplay3(gMinPadSize());
    gsWriteSearchParameters(out, "Parts Select: " + gfMatchCheckName(kind.MatchClass, false), search, "", "");
    out.Add("");
    out.Add("Record Count: " + std::to_string(n));
  } else {
    out.Add("Parts Report: " + kind.Caption + " (" + std::to_string(n) + ")");
  }
  out.Add(kind.DescriptionId ? gfLoadResText(kind.DescriptionId) : std::string());
  // One header is enough when the rows follow each other. With affected pins it is repeated before
  // each part instead, because the pin listing brings its own columns in between.
  if (!pinsAffected) TextColumnHeader(out, kind.Columns, n);
  CompareRowArgs args = TextArgs(out, kind.Columns);
  for (const auto& part : parts) {
    if (pinsAffected) TextColumnHeader(out, kind.Columns, n);
    gsFormatPartRow(part, args);
    out.Add(args.line1);
    out.Add(args.line2);
    if (pinsAffected) {
      // Test 6 passes 6 as the net selection whatever the caller chose; the other tests use the
      // caller's selection. A null part passes a null partner.
      gsWritePinsAffectedList(out, part, part ? part->ListPart() : nullptr, change,
                              change == 6 ? 6 : netConnect);
    } else {
      if (partPins) gsWritePartPinsList(out, part, part ? part->ListPart() : nullptr);
      out.Add("");
    }
  }
  out.Add("");
}

// The layer must already be filtered for this kind, because both ReportCount and the entries read
// by index are the result of the last filter. A null layer writes nothing, not even the heading.
void gsWriteComparePadsReport(CompareReportText& out, clsLayer* layer, const PadReportKind& kind,
                              bool fullHeader, bool beads) {
  if (!layer) return;
  const int32_t n = layer->ReportCount;
  const std::string heading = beads ? "Beads Report: " : "Pads Report: ";
  if (fullHeader) {
    out.Title(heading + kind.Caption);
    if (!beads) out.Add("Pad " + gfGetIncludedPadTypesText());
    out.Add("Record Count: " + std::to_string(n));
  } else {
    out.Add(heading + kind.Caption + " (" + std::to_string(n) + ")");
  }
  TextColumnHeader(out, kind.Columns, n);
  CompareRowArgs args = TextArgs(out, kind.Columns);
  for (int32_t i = 0; i < n; ++i) {
    // Beads and pads keep separate entry texts but share the row formatter, so the two lines per
    // entry have the same form.
    gsFormatLayerEntryRow(beads ? layer->BeadEntryTexts(i) : layer->PadEntryTexts(i, 0, 0), args);
    out.Add(args.line1);
    out.Add(args.line2);
    out.Add("");
  }
  out.Add("");
}

// Builds its rows into local collections, so the rows of the report chosen in the list are not
// replaced. The kinds are written without titles, one after another.
void gsWriteCompareGroupReport(CompareReportText& out, const CompareReportSection& section, bool withTitle) {
  auto record1 = TextRecord(false), record2 = TextRecord(true);
  // Returns before the title, so without both records no heading stands alone in the text.
  if (!record1 || !record2) return;
  if (withTitle) out.Title(section.Name);
  const int32_t mode = gfCompareNetConnectSelection();
  switch (section.SectionFamily) {
    case kFamilyProbes:
      for (const auto& kind : section.ProbeKinds) {
        platform::KeyedCollection<clsProbe> probes;
        if (kind.PairList)
          gsBuildCompareProbeList(record1->CompareProbes().get(), record2->CompareProbes().get(),
                                  kind.PairMode, probes);
        else if (record1->CompareProbes())
          gsFilterCompareProbes(*record1->CompareProbes(), probes, kind);
        gsWriteProbesReport(out, probes, kind, mode, false);
      }
      break;
    case kFamilyParts: {
      // Declared before the loop so that it covers all the builds; its destructor puts the parts
      // back when this case ends.
      const KeptPartListState kept(*record1, *record2);
      for (const auto& kind : section.PartKinds) {
        std::vector<std::shared_ptr<clsPart>> parts;
        // Each list is written out before the next is built, because the next build changes the
        // partners stored in the parts.
        gsBuildComparePartList(record1->Parts(), record2->Parts(), kind, mode, parts);
        gsWriteComparePartsReport(out, parts, kind, mode, false);
      }
      break;
    }
    case kFamilyNets:
    case kFamilyNetList: {
      // Collected once for all kinds of the section, as the kinds differ only in what they pick
      // from these nets.
      const auto nets1 = TextNets(record1.get()), nets2 = TextNets(record2.get());
      for (const auto& kind :
           section.SectionFamily == kFamilyNets ? section.NetKinds : section.NetListKinds) {
        std::vector<std::shared_ptr<clsNet>> nets;
        gsBuildCompareNetList(nets1, nets2, kind, mode, nets);
        if (section.SectionFamily == kFamilyNets) {
          gsWriteNetsReport(out, nets, kind, mode, false, true);
        } else {
          std::vector<NetListRow> rows;
          gfBuildNetListRows(rows, nets);
          gsWriteNetListReport(out, rows, kind, mode, false);
        }
      }
      break;
    }
    case kFamilyPads:
    case kFamilyBeads: {
      const bool beads = section.SectionFamily == kFamilyBeads;
      // Declared outside the loop, so a kind whose Side is neither 1 nor 2 goes on with the layer
      // of the kind before it. Until a layer has been found, kinds are skipped.
      std::shared_ptr<clsLayer> layer;
      for (const auto& kind : beads ? section.BeadKinds : section.PadKinds) {
        if (kind.Side == 1) layer = record1->TopCompareLayer;
        if (kind.Side == 2) layer = record1->BottomCompareLayer;
        if (!layer) continue;
        // Filtered right before writing: several kinds may use the same layer, and each filter run
        // replaces the result of the one before.
        if (beads)
          layer->psFilterLayerRecords(kind.LayerTest);
        else
          layer->psFilterLayerPads(kind.LayerTest, 0, 0);
        gsWriteComparePadsReport(out, layer.get(), kind, false, beads);
      }
      break;
    }
    // A family without a case, such as tooling, adds nothing after the title.
    default: break;
  }
}

// The title is written first and once for the group, so the sections are asked for none of their
// own.
void gsWriteCompleteCompareReport(CompareReportText& out, const CompareReportGroup& group) {
  out.Title(group.Caption);
  if (group.Sections.empty()) {
    out.Add("No Records Selected");
    return;
  }
  for (const auto& section : group.Sections) {
    // A failure that leaves a section ends the report: the lines already written stay, one closing
    // line is added and the later sections are not tried. Failures inside probe and net listings
    // are mostly caught earlier, by TextListing.
    try {
      gsWriteCompareGroupReport(out, section, false);
    } catch (...) {
      out.Add("No Records Selected");
      return;
    }
  }
}

// Scope 1 writes the whole current group, 2 the current section and 3 the report chosen last; any
// other value gives an empty text. Scopes 1 and 2 pick their rows afresh, while 3 uses the rows
// already held in the selection, so it shows what the grid was given.
std::string gfBuildCompareReportText(int32_t scope, const std::string& separator) {
  CompareReportText out;
  out.separator = separator;
  CompareReportSelection& sel = gCompareReport();
  const int32_t mode = gfCompareNetConnectSelection();
  switch (scope) {
    case 1: gsWriteCompleteCompareReport(out, gfCurrentCompareGroup()); break;
    case 2: gsWriteCompareGroupReport(out, sel.Type, true); break;
    case 3:
      switch (sel.TypeCode) {
        case kFamilyProbes: gsWriteProbesReport(out, sel.Probes, sel.Probe, mode, true); break;
        // The pins listed under each part are tested under the net selection the list was built
        // with, as the group report does.
        case kFamilyParts: gsWriteComparePartsReport(out, sel.Parts, sel.Part, mode, true); break;
        case kFamilyNets: gsWriteNetsReport(out, sel.Nets, sel.Net, mode, true, true); break;
        case kFamilyPads: gsWriteComparePadsReport(out, sel.Layer.get(), sel.Pad, true, false); break;
        case kFamilyBeads: gsWriteComparePadsReport(out, sel.Layer.get(), sel.Bead, true, true); break;
        case kFamilyNetList: gsWriteNetListReport(out, sel.NetListRows, sel.NetList, mode, true); break;
        // Tooling has no text form here, so scope 3 gives an empty text for it.
        default: break;
      }
      break;
    default: break;
  }
  std::string text;
  // Each line gets its own line end, the last one included: the lines A and B become "A\r\nB\r\n".
  for (const auto& line : out.lines) text += line + "\r\n";
  return text;
}

// The text goes to a temporary file, is read back, and only then is shown, so the window displays
// what was really written. False with an empty error means that no pair is compared; false with a
// message means that the file failed. error may be null when the caller wants no message.
bool gsWriteCompareReportFile(int32_t scope, const std::string& separator, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // Cleared first, so that a message left from an earlier call cannot be taken for one of this
  // call.
  if (error) error->clear();
  if (!TextRecord(false) || !TextRecord(true))
    return false;  // nothing compared: no message, the caller beeps
  const BusyPointerScope wait;  // until the report's window shows
  std::unique_ptr<platform::FileTextWriter> file;
  const std::string path = gfOpenTempReportFile(file);
  std::error_code ec;
  // The writer is released before the file is removed, since Windows may refuse to delete a file
  // that is still open. The error code form of remove does not throw, so a file that cannot be
  // deleted does not hide the message returned here.
  if (path.empty() || !file) {
    file.reset();
    if (!path.empty()) std::filesystem::remove(path, ec);
    return fail("Error opening file: the compare report file could not be made.");
  }
  std::string text;
  try {
    // Built inside the try block, so a failure while picking rows is reported in the same way as a
    // failed write, and the temporary file is removed in both cases.
    text = gfBuildCompareReportText(scope, separator);
    file->Write(text);
    file->Commit();
  } catch (const std::exception& e) {
    file.reset();
    std::filesystem::remove(path, ec);
    return fail(std::string("Error writing the compare report: ") + e.what());
  }
  // The writer must let go of the file before it is opened again for reading.
  file.reset();
  std::string shown;
  {
    // Binary mode keeps the "\r\n" line ends as written, where text mode on Windows would turn
    // them into "\n". The enclosing block closes the stream before the file is removed.
    std::ifstream in(path, std::ios::binary);
    shown.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::filesystem::remove(path, ec);
  GeneralReportWindow& viewer = frmGeneralPrint();
  viewer.NewReport();
  viewer.ShowReport(shown);
  viewer.SetCaption("Compare Report");
  viewer.SetReportTitle("Compare Report");
  // The separator decides the file type offered for saving: a tab gives prn, a comma csv, and
  // anything else, such as "|", rpt.
  viewer.SetFileExtension(separator == "\t" ? "prn" : separator == "," ? "csv" : "rpt");
  viewer.SetSaveFilePrompt("Save Compare Report");
  // Called after the window has its text, title and file type, so the hook can show it as it
  // stands. The busy pointer is still on during the call, as its scope ends with this function.
  if (CompareReportWindowHook()) CompareReportWindowHook()();
  return true;
}

}  // namespace qx
