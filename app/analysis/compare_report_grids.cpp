// The compare grids' row readers and row selections.
#include <algorithm>

#include "app/analysis/compare_report_grids.h"

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_marks.h"
#include "app/analysis/compare_report_find.h"
#include "app/analysis/compare_report_rows.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_state.h"
#include "app/base/main_window_services.h"
#include "app/base/units.h"
#include "app/model/compare_layer.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_arrows.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// Only plain digits are accepted, so signs and spaces fail. Nine digits reach at most 999999999,
// which fits an int32_t, so std::stoi cannot overflow. On failure index keeps its value.
bool GridsParseIndex(const std::string& text, int32_t& index) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  index = std::stoi(text);
  return true;
}

// The whole text has to be one number, with trailing spaces allowed: "12.5 " gives 12.5 and
// "12.5mm" is refused. std::stof throws for empty or out-of-range text, which also ends as false,
// and value is written on success alone.
bool GridsParseSingle(const std::string& text, float& value) {
  try {
    size_t used = 0;
    const float v = std::stof(text, &used);
    while (used < text.size() && text[used] == ' ') ++used;
    if (used != text.size()) return false;
    value = v;
    return true;
  } catch (...) {
    return false;
  }
}

// Empty fields are kept so that field positions still line up with the captions: "3||X" gives "3",
// "" and "X". Text without a bar gives one field, even when it is empty.
std::vector<std::string> GridsSplitBar(const std::string& text) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t bar = text.find('|', from);
    fields.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) return fields;
    from = bar + 1;
  }
}

std::shared_ptr<qsb::Net> GridsModelNet(const std::shared_ptr<clsNet>& net) { return net ? net->mhrNet : nullptr; }

// A point on the side not shown counts as out of view wherever it lies, unless its side is qvAny.
// Taking the smaller and larger edge makes the test work when the scale's width or height is
// negative.
bool GridsPointInView(const qsb::Quorvex& view, float x, float y, qsb::qviSides side) {
  if (side != view.Side() && side != qsb::qviSides::qvAny) return false;
  const float left = view.ViewScaleLeft(), top = view.ViewScaleTop();
  const float right = left + view.ViewScaleWidth(), bottom = top + view.ViewScaleHeight();
  return x >= std::min(left, right) && x <= std::max(left, right) && y >= std::min(top, bottom) &&
         y <= std::max(top, bottom);
}

void GridsSetArrow(qsb::Quorvex& view, float x, float y, qsb::qviSides side) {
  // The look the user gave the board views' arrow.
  const MainWindowServices::ArrowLook look = MainWindow().ViewArrowLook();
  qsb::ArrowArguments args;
  args.X = x, args.Y = y, args.Side = side;
  args.Color = look.color;
  args.FromDirection = qsb::qviArrowDirection::qvFromLeft;
  args.ArrowType = static_cast<qsb::qviArrowType>(look.type);
  args.ArrowWidth = static_cast<int16_t>(look.width);
  view.SetArrow(1, args, true);
}

// Board view 1 turned to the side and centred on the point; the main views' arrow at it on both
// sides, so a view showing the other side points at it too; the nets of the entry (model nets of
// board 1 and board 2) shown as a pair. A pad makes its board-1 net current (redrawn); a bead
// selects its net pair in the net panels.
void GridsShowLayerEntry(clsLayer& layer, float x, float y, const std::shared_ptr<qsb::Net>& model1,
                         const std::shared_ptr<qsb::Net>& model2, bool bead, bool lockedSecond) {
  const auto side = static_cast<qsb::qviSides>(layer.Side());
  MainWindowServices& window = MainWindow();
  if (qsb::Quorvex* view = window.BoardView(1)) view->SetSide(side, x, y);
  window.SetViewArrow(x, y, static_cast<int32_t>(qsb::qviSides::qvBoth), true);
  // The second view follows only when the caller says the views are locked; otherwise it keeps its
  // own position.
  if (lockedSecond)
    if (qsb::Quorvex* second = window.BoardView(2)) second->SetSide(side, x, y);
  // Goes from a model net to the program's record of it through the compared board. The boards are
  // held weakly, so a closed board, a missing record or a missing net list ends in null instead of
  // a stale pointer.
  auto netOf = [](const std::shared_ptr<qsb::Net>& model, bool secondBoard) -> std::shared_ptr<clsNet> {
    if (!model) return nullptr;
    auto board = (secondBoard ? gCompareState().CompareCB2 : gCompareState().CompareCB1).lock();
    auto record = board ? gfGetMyCB(board.get()) : nullptr;
    return record && record->colNets() ? record->colNets()->GetMyNetFromNet(model.get()) : nullptr;
  };
  auto net1 = netOf(model1, false), net2 = netOf(model2, true);
  // The pair is shown before the bead branch, so pads and beads both update the shown rows; what
  // follows differs in how the net is made current.
  gsShowNetCompare(net1, net2);
  if (bead) {
    MainWindow().SelectNetsToSet(net1.get(), net2.get());
    return;
  }
  auto& calls = CompareSelection();
  if (calls.SetCurrentNet) calls.SetCurrentNet(model1, nullptr, true);
}

}  // namespace

// Serves one page of a grid request. The start bookmark names a row the grid already has, so
// reading begins one step beyond it. With 10 rows, start "4" and 3 rows wanted, the buffer gets 5,
// 6, 7 going forward and 3, 2, 1 going back. The bookmarks written here are the ones the grid
// sends back as the next start.
void gsReadCompareRows(int32_t count, const std::function<void(int32_t index, int32_t row)>& format,
                       platform::GridRowBuffer& buffer, const std::string& start, bool readPrior) {
  const int32_t step = readPrior ? -1 : 1;
  int32_t index = 0;
  if (start.empty()) {
    index = readPrior ? count - 1 : 0;  // backwards from the last row, as a grid counting its rows asks
  } else if (!GridsParseIndex(start, index)) {
    // A bookmark that is not a plain index yields no rows, because there is no position to go on
    // from.
    buffer.SetRowsFilled(0);
    return;
  } else {
    index += step;
  }
  int32_t row = 0;
  try {
    // Running off either end simply stops the page: with 10 rows, start "9" going forward begins
    // at index 10 and fills nothing, which tells the grid it has reached the end.
    for (; row < buffer.RowsWanted() && index >= 0 && index < count; ++row, index += step) {
      format(index, row);
      // The bookmark is written after the cells, and row advances after both. If either throws,
      // row still equals the number of finished rows.
      buffer.SetBookmark(row, std::to_string(index));
    }
  } catch (...) {
    // The rows written so far are whole; the count says how many, so the grid shows no stale row.
  }
  buffer.SetRowsFilled(row);
}

namespace {

// Rows [0, count) written by a row formatter, each given the buffer and its row.
void GridsFormatRows(int32_t count, platform::GridRowBuffer& buffer, const std::string& start, bool prior,
                     const std::function<void(size_t index, CompareRowArgs& args)>& format) {
  // One argument set is reused for the whole page; the buffer is fixed and the row number is
  // renewed before each call of the formatter.
  CompareRowArgs args;
  args.buffer = &buffer;
  gsReadCompareRows(
      count,
      [&](int32_t index, int32_t row) {
        args.row = row;
        format(static_cast<size_t>(index), args);
      },
      buffer, start, prior);
}

int32_t GridsCount(size_t size) { return static_cast<int32_t>(size); }

}  // namespace

void CompareGridSource::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                        bool readPriorRows) {
  // The selection is read at the time of the request, so the grid shows whatever report is chosen
  // then. Each case below supplies just a row count and a formatter, and the shared paging does
  // the rest.
  CompareReportSelection& sel = gCompareReport();
  auto read = [&](int32_t count, const std::function<void(size_t, CompareRowArgs&)>& format) {
    GridsFormatRows(count, buffer, startBookmark, readPriorRows, format);
  };
  switch (family_) {
    case kFamilyProbes:
      read(sel.Probes.Count(), [&](size_t i, CompareRowArgs& args) {
        // The probe collection counts from 1 and the grid rows from 0, so row 0 reads item 1.
        gsFormatProbeRow(*sel.Probes.Item(static_cast<int32_t>(i) + 1), args);
      });
      break;
    case kFamilyParts:
      read(GridsCount(sel.Parts.size()), [&](size_t i, CompareRowArgs& args) { gsFormatPartRow(sel.Parts[i], args); });
      break;
    case kFamilyNets:
      read(GridsCount(sel.Nets.size()), [&](size_t i, CompareRowArgs& args) { gsFormatNetRow(sel.Nets[i], args); });
      break;
    case kFamilyPads:
    case kFamilyBeads: {
      clsLayer* layer = sel.Layer.get();
      if (!layer) break;  // no layer chosen: the buffer stays as it came
      const bool beads = family_ == kFamilyBeads;
      // Pads and beads share the layer's ReportCount and row formatter, and differ in which entry
      // texts are fetched.
      read(layer->ReportCount, [&](size_t i, CompareRowArgs& args) {
        const auto index = static_cast<int32_t>(i);
        gsFormatLayerEntryRow(beads ? layer->BeadEntryTexts(index) : layer->PadEntryTexts(index, 0, 0), args);
      });
      break;
    }
    case kFamilyNetList:
      read(GridsCount(sel.NetListRows.size()),
           [&](size_t i, CompareRowArgs& args) { gsFormatNetListRow(sel.NetListRows[i], args); });
      break;
    case kCompareTextGrid: {
      // Element 0 of the text rows is not shown as a row: five elements give four grid rows, and
      // grid row 0 reads element 1. The empty test keeps the count from becoming -1.
      // gfGetGridRowXY applies the same shift.
      const auto& rows = CompareReportTextRows();
      read(rows.empty() ? 0 : GridsCount(rows.size()) - 1,
           [&](size_t i, CompareRowArgs& args) { gsFormatTextRow(rows[i + 1], args); });
      break;
    }
    default: buffer.SetRowsFilled(0); break;
  }
}

void CompareNetProbeGridSource::UnboundReadData(platform::GridRowBuffer& buffer,
                                                const std::string& startBookmark, bool readPriorRows) {
  const CompareShownPairs& shown = gCompareShown();
  // Set 1 reads the alternates, any other set the probes; gsShowNetCompare fills both lists for
  // the pair shown.
  const auto& rows = set_ == 1 ? shown.AlternateRows : shown.ProbeRows;
  // One blank row after the pairs' rows.
  gsReadShownPairRows(static_cast<int32_t>(rows.size()) + 1, buffer, startBookmark, readPriorRows, [&](int32_t i) {
    // The index one past the last pair is the extra row. It returns no cells, which
    // gsReadShownPairRows turns into blank columns.
    if (static_cast<size_t>(i) >= rows.size()) return std::vector<std::string>();
    std::vector<std::string> cells;
    // Each pair of texts becomes one cell holding board 1's text and board 2's text, so a pair
    // takes one grid row.
    for (const auto& [t1, t2] : gfProbePairRowTexts(rows[static_cast<size_t>(i)]))
      cells.push_back(gfJoinWithCR(t1, t2));
    return cells;
  });
}

void gsReadShownPairRows(int32_t count, platform::GridRowBuffer& buffer, const std::string& start, bool prior,
                         const std::function<std::vector<std::string>(int32_t index)>& fields) {
  // Column 0 stays blank and text c - 1 goes to column c. Three texts in a grid of five columns
  // fill columns 1 to 3 and leave column 4 blank; texts beyond the last column are dropped.
  // Writing every column keeps old cell contents from showing through.
  gsReadCompareRows(
      count,
      [&](int32_t index, int32_t row) {
        const std::vector<std::string> texts = fields(index);
        buffer.SetValue(row, 0, platform::GridCell::Text(""));
        for (int32_t c = 1; c < buffer.ColumnCount(); ++c)
          buffer.SetValue(row, c,
                          platform::GridCell::Text(static_cast<size_t>(c - 1) < texts.size()
                                                       ? texts[static_cast<size_t>(c - 1)]
                                                       : std::string()));
      },
      buffer, start, prior);
}

namespace {

// The boundary-scan type of a part's pin on the net's board, as the grids show it ("" for none).
std::string GridsNetPinScan(const clsNet* net, const std::string& partName, const std::string& pinName) {
  // The pin is looked up on the net's own board, so the same part name can give different results
  // for the two boards. Any missing link in the chain leads to an empty text.
  if (!net || !net->mhrNet || !net->mhrNet->CircuitBoard() || partName.empty()) return "";
  auto part = net->mhrNet->CircuitBoard()->Parts()->LookUp(partName);
  // A missing part counts as pin 0, the same as a pin name the part lacks, so the return line
  // needs one test for both.
  const int32_t pin = part ? part->LookUpPin(pinName) : 0;
  return pin > 0 ? gfGetScanPinTypeName(static_cast<int32_t>(part->PinBoundaryScanType(pin))) : std::string();
}

// The ICT access pads of a pin's net on both sides ("" without a net).
std::string GridsNetICTPads(clsNet* net) { return net ? std::to_string(net->ICTAccessPadsCount(3)) : ""; }

}  // namespace

void ComparePinGridSource::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                           bool readPriorRows) {
  const auto& rows = gCompareShown().PinRows;
  gsReadShownPairRows(static_cast<int32_t>(rows.size()), buffer, startBookmark, readPriorRows, [&](int32_t i) {
    const ComparePinRow& r = rows[static_cast<size_t>(i)];
    // CB, Pin, Net and Probes as the pin rows' texts have them.
    std::vector<std::string> cells;
    // The order of the cells is the grid's column order, starting at column 1. The pad counts and
    // scan types are appended after the pin row's own texts, so a text added in between would
    // shift them.
    for (const auto& [a, b] : gfComparePinRowTexts(r, false)) cells.push_back(gfJoinWithCR(a, b));
    cells.push_back(gfJoinWithCR(GridsNetICTPads(r.Net1.get()), GridsNetICTPads(r.Net2.get())));
    // The scan type by name, for each board that has the pin.
    cells.push_back(gfJoinWithCR(r.Pin1.empty() ? "" : gfGetScanPinTypeName(static_cast<int32_t>(r.ScanType1)),
                                 r.Pin2.empty() ? "" : gfGetScanPinTypeName(static_cast<int32_t>(r.ScanType2))));
    return cells;
  });
}

// The text grid and gfGetGridRowXY both go through this one list, which is the RodHits of the
// chosen report.
std::vector<std::string>& CompareReportTextRows() { return gCompareReport().RodHits; }

// Reads a position out of a text row by its column captions. With captions "Net", "X", "Y" and the
// row "GND|1.5|2", found becomes 1, x 1.5 and y 2. In any other outcome the three outputs keep
// their values, so the caller has to set them beforehand.
void gfGetGridRowXY(const std::vector<std::string>& captions, int32_t row, int32_t& found, float& x,
                    float& y) {
  const auto& rows = CompareReportTextRows();
  // Grid row 0 is element 1, so the bound is tested on row + 1.
  if (row < 0 || static_cast<size_t>(row) + 1 >= rows.size()) return;
  const std::vector<std::string> fields = GridsSplitBar(rows[static_cast<size_t>(row) + 1]);
  std::string xText, yText;
  bool haveX = false, haveY = false;
  for (size_t c = 0; c < captions.size(); ++c) {
    // A row with fewer fields than captions gives empty text for the rest, which GridsParseSingle
    // then refuses.
    const std::string field = c < fields.size() ? fields[c] : "";
    if (captions[c] == "X" || captions[c] == "x") xText = field, haveX = true;
    if (captions[c] == "Y" || captions[c] == "y") yText = field, haveY = true;
  }
  float vx = 0, vy = 0;
  // Both numbers are parsed into locals first, so a good X with a bad Y does not change x alone.
  if (haveX && haveY && GridsParseSingle(xText, vx) && GridsParseSingle(yText, vy)) {
    found = 1;
    x = vx, y = vy;
  }
}

CompareSelectionCalls& CompareSelection() {
  // The defaults go to the main window and can be replaced through the returned reference. The net
  // call takes the first net, or the second when the first is null, and ignores the flag. The part
  // call starts out empty, which is why callers test each function before using it.
  static CompareSelectionCalls calls{
      [](std::shared_ptr<qsb::Net> net1, std::shared_ptr<qsb::Net> net2, bool) {
        MainWindow().SetCurrentNet(net1 ? net1.get() : net2.get(), false, nullptr);
      },
      nullptr,
      [](qsb::Fixture* set, int32_t index) { MainWindow().SetCurrentTP(set, index, true); },
  };
  return calls;
}

void gsShowProbePadArrow(const clsProbe& probe, int32_t board) {
  const float x = probe.PadX(board), y = probe.PadY(board);
  const auto side = static_cast<qsb::qviSides>(probe.Side);
  MainWindowServices& window = MainWindow();
  // Both board views get the arrow, as far as they exist.
  for (int32_t v = 1; v <= 2; ++v)
    if (qsb::Quorvex* view = window.BoardView(v)) GridsSetArrow(*view, x, y, side);
  // View 1 is moved just when the pad lies outside it or on its other side, so stepping through
  // pads already in sight does not make the picture jump.
  if (qsb::Quorvex* view = window.BoardView(1))
    if (!GridsPointInView(*view, x, y, side)) view->SetSide(side, x, y);
}

void gsShowNetRowNet(const std::vector<NetProbeRow>& rows, int32_t row) {
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
  const NetProbeRow& r = rows[static_cast<size_t>(row)];
  // Board 1's probe is preferred and board 2's stands in when there is none. In both cases the
  // arrow goes to the pad in position 1 of that record.
  const clsProbe* probe = r.Probe1 ? r.Probe1.get() : r.Probe2.get();
  if (probe) gsShowProbePadArrow(*probe, 1);
}

void gsSelectComparePadRow(int32_t row) {
  clsLayer* layer = gCompareReport().Layer.get();
  // The layer can be null when none is chosen, and the row may come from a grid with more rows
  // than the report now has; both are ignored.
  if (!layer || row < 0 || row >= layer->ReportCount) return;
  try {
    float x = 0, y = 0;
    // The location is asked for first, so an entry without one leaves the views, the arrow and the
    // shown nets as they are.
    if (!layer->GetPadLocation(row, x, y)) return;
    std::shared_ptr<qsb::Net> net1, net2;
    layer->GetPadNets(row, net1, net2);
    GridsShowLayerEntry(*layer, x, y, net1, net2, false, false);
  } catch (...) {
  }
}

void gsSelectCompareBeadRow(int32_t row) {
  clsLayer* layer = gCompareReport().Layer.get();
  if (!layer || row < 0 || row >= layer->ReportCount) return;
  try {
    float x = 0, y = 0;
    if (!layer->GetBeadLocation(row, x, y)) return;
    std::shared_ptr<qsb::Net> net1, net2;
    layer->GetBeadNets(row, net1, net2);
    // Passing true for the bead sends the pair to the net panels. The second view comes along only
    // if a revision panel exists and reports its views as locked.
    GridsShowLayerEntry(*layer, x, y, net1, net2, true, RevisionPanel() && RevisionPanel()->ViewsLocked());
  } catch (...) {
  }
}

CompareShownPairs& gCompareShown() {
  // A single shared instance: the show functions below fill it, and the pin, net pin and probe
  // grid sources read from it on their next request.
  static CompareShownPairs shown;
  return shown;
}

void gsClearCompareArrays() {
  CompareShownPairs& shown = gCompareShown();
  shown.NetPinRows.clear();
  shown.PinRows.clear();
  shown.ProbeRows.clear();
  shown.AlternateRows.clear();
  // Two null parts blank the detail table on both sides.
  gsFillPartCompareDetails(nullptr, nullptr);
  // The text lists are reset to one empty element and not to none, in keeping with element 0 not
  // being a row: size 1 means zero grid rows.
  gCompareState().RodCollisions.assign(1, std::string());
  CompareReportTextRows().assign(1, std::string());
}

// With the label "Net", the names "GND" and "VCC" give "Net 1: GND, 2: VCC". A single name, from
// whichever board, gives "Net: GND", and two empty names give an empty caption.
std::string gfCompareCaption(std::string name1, std::string name2, const std::string& label) {
  // In design panel 4 an empty name is replaced before the cases below, so that panel gets the
  // two-name form every time, for example "Net 1: GND, 2: None".
  if (MainWindow().DesignPanel() == 4) {
    if (name1.empty()) name1 = "None";
    if (name2.empty()) name2 = "None";
  }
  if (!name1.empty() && !name2.empty()) return label + " 1: " + name1 + ", 2: " + name2;
  if (!name1.empty()) return label + ": " + name1;
  if (!name2.empty()) return label + ": " + name2;
  return "";
}

bool gfIsCurrentNetPair(const clsNet* net1, const clsNet* net2) {
  // Two null nets are not a current pair, even while nothing is shown. Otherwise the objects
  // themselves are compared, not their names.
  if (!net1 && !net2) return false;
  const CompareShownPairs& shown = gCompareShown();
  return shown.Net1.get() == net1 && shown.Net2.get() == net2;
}

bool gfIsCurrentPartPair(const clsPart* part1, const clsPart* part2) {
  // The same rule as for nets: an empty pair does not count as current.
  if (!part1 && !part2) return false;
  const CompareShownPairs& shown = gCompareShown();
  return shown.Part1.get() == part1 && shown.Part2.get() == part2;
}

void gsShowNetCompare(std::shared_ptr<clsNet> net1, std::shared_ptr<clsNet> net2) {
  try {
    // The nets arrive by value, so the ordering changes these copies and not the caller's
    // pointers. It must precede the comparison below, or the same pair given the other way round
    // would be built again.
    gsOrderCompareNetPair(net1, net2);
    CompareShownPairs& shown = gCompareShown();
    // Selecting the pair already shown costs nothing and leaves NetBuilds unchanged. An empty pair
    // passes on, so that it can clear what was shown.
    if (shown.Net1 == net1 && shown.Net2 == net2 && (net1 || net2)) return;
    shown.Net1 = net1, shown.Net2 = net2;
    shown.ProbeRows.clear(), shown.AlternateRows.clear();
    // The last argument picks the list: 0 the probes, 1 the alternates, the same numbers
    // AddCompareProbe is given when the records are built.
    gsLoadNetProbeRows(net1.get(), net2.get(), shown.ProbeRows, 0);
    gsLoadNetProbeRows(net1.get(), net2.get(), shown.AlternateRows, 1);
    // The pins of the pair shown, not of a net's match: a probe row may pair a net with another.
    shown.NetPinRows.clear();
    gsAddNetPairPinRows(shown.NetPinRows, net1, net2);
    shown.NetCaption = gfCompareCaption(net1 ? net1->Name : "", net2 ? net2->Name : "", "Net");
    // A board-1 net without a partner tells in the probes design view (1) how many probes it has.
    if (net1 && !net2 && net1->mhrNet && MainWindow().DesignPanel() == 1)
      shown.NetCaption += ", Probes: " + std::to_string(net1->mhrNet->IsProbed(qsb::qviSides::qvAny));
    // Counted after rows and caption are done, so a change in the number means a new pair has been
    // completely built.
    ++shown.NetBuilds;
  } catch (...) {
  }
}

void gsShowPartCompare(std::shared_ptr<clsPart> part1, std::shared_ptr<clsPart> part2) {
  CompareShownPairs& shown = gCompareShown();
  // As with nets, the pair already shown is not rebuilt, while an empty pair goes through and
  // clears the pin rows and the caption.
  if (shown.Part1 == part1 && shown.Part2 == part2 && (part1 || part2)) return;
  shown.Part1 = part1, shown.Part2 = part2;
  shown.PinRows.clear();
  gsBuildComparePinRows(part1.get(), part2.get(), shown.PinRows);
  shown.PartCaption = gfCompareCaption(part1 ? part1->Name() : "", part2 ? part2->Name() : "", "Part");
  ++shown.PartBuilds;
}

void gsSelectCompareProbeRow(int32_t row) {
  CompareReportSelection& sel = gCompareReport();
  std::shared_ptr<clsProbe> probe;
  try {
    // The collection counts from 1. The lookup stands in its own try block so that a row it
    // refuses ends as a null probe, and the function returns before any state is changed.
    probe = sel.Probes.Item(row + 1);
  } catch (...) {
  }
  if (!probe) return;
  // The row's probe is the one the compare's actions and notes go to; the report's probes are
  // the ones its highlight colours.
  CompareState& state = gCompareState();
  state.GridListsProbes = true;
  state.CurrentProbe = probe;
  state.CurrentPart.reset();
  // The highlight list is rebuilt from the report on each selection, leaving out empty entries.
  state.ListedProbes.clear();
  for (const auto& listed : sel.Probes)
    if (listed) state.ListedProbes.push_back(listed);
  auto& calls = CompareSelection();
  auto net1 = probe->Net(1), net2 = probe->Net(2);
  // Without a net under the probe on board 2, the pair shown is the board-1 net and its own match.
  // With one, the net actually touched is shown, even if it is not the match, so a probe landing
  // on a wrong net becomes visible.
  if (!net2) {
    if (calls.SetCurrentNet) calls.SetCurrentNet(GridsModelNet(net1), nullptr, false);
    gsShowNetCompare(net1, net1 ? net1->MatchingNet.lock() : nullptr);
  } else {
    if (calls.SetCurrentNet) calls.SetCurrentNet(GridsModelNet(net1), GridsModelNet(net2), false);
    gsShowNetCompare(net1, net2);
  }
  // The test point is identified by fixture and position, so Index has to refer to the order the
  // fixture was in when the record was built.
  if (calls.SetCurrentTP) calls.SetCurrentTP(probe->Fixture.get(), probe->Index);
}

void gsSelectComparePartRow(int32_t row) {
  CompareReportSelection& sel = gCompareReport();
  if (row < 0 || static_cast<size_t>(row) >= sel.Parts.size()) return;
  try {
    std::shared_ptr<clsPart> part1 = sel.Parts[static_cast<size_t>(row)];
    std::shared_ptr<clsPart> part2 = part1 ? part1->ListPart() : nullptr;
    gsShowPartCompare(part1, part2);
    auto& calls = CompareSelection();
    if (calls.SetCurrentPart && part1)
      calls.SetCurrentPart(part1->QXPart(), true, part2 ? part2->QXPart() : nullptr);
    // After the ordering a part listed from board 2 alone stands in part2 and part1 is empty,
    // which the choice of CurrentPart below relies on.
    gsOrderComparePartPair(part1, part2);
    CompareShownPairs& shown = gCompareShown();
    shown.SelectedComparePart = part1;
    shown.SelectedComparePart2 = part2;
    // The record of the row (its board-1 part, else the board-2 part listed alone) is the one the
    // compare's actions and notes go to.
    CompareState& state = gCompareState();
    state.GridListsProbes = false;
    state.CurrentPart = part1 ? part1 : part2;
    // Probe and part exclude each other as the current record, so the probe and the list of
    // highlighted probes are dropped along with the flag.
    state.CurrentProbe.reset();
    state.ListedProbes.clear();
  } catch (...) {
  }
}

void gsSelectCompareNetRow(int32_t row, std::shared_ptr<clsNet>& net1, std::shared_ptr<clsNet>& net2) {
  CompareReportSelection& sel = gCompareReport();
  // On a row outside the report the two output nets keep the caller's values.
  if (row < 0 || static_cast<size_t>(row) >= sel.Nets.size()) return;
  try {
    net1 = sel.Nets[static_cast<size_t>(row)];
    net2 = net1 ? net1->MatchingNet.lock() : nullptr;
    // The entry may be a board-2 net without a match. Ordering can then leave net1 empty, so the
    // calls below take whichever net is there as the first argument.
    gsOrderCompareNetPair(net1, net2);
    auto& calls = CompareSelection();
    if (calls.SetCurrentNet) {
      if (net1 && net2)
        calls.SetCurrentNet(GridsModelNet(net1), GridsModelNet(net2), false);
      else
        calls.SetCurrentNet(GridsModelNet(net1 ? net1 : net2), nullptr, false);
    }
    gsShowNetCompare(net1, net2);
  } catch (...) {
  }
}

void gsSelectNetAndMatch(int32_t row, std::shared_ptr<clsNet>& net1, std::shared_ptr<clsNet>& net2) {
  const CompareShownPairs& shown = gCompareShown();
  if (row < 0 || static_cast<size_t>(row) >= shown.PinRows.size()) return;
  net1 = shown.PinRows[static_cast<size_t>(row)].Net1;
  net2 = shown.PinRows[static_cast<size_t>(row)].Net2;
  // A pin may have a net on one board only; the gap is filled with that net's match, in either
  // direction. If both are empty, both stay so.
  if (net1 && !net2) net2 = net1->MatchingNet.lock();
  if (net2 && !net1) net1 = net2->MatchingNet.lock();
  gsOrderCompareNetPair(net1, net2);
  gsShowNetCompare(net1, net2);
  // Unlike gsSelectCompareNetRow, this hands the pair to the main window's net panels instead of
  // making a net current.
  MainWindow().SelectNetsToSet(net1.get(), net2.get());
}

void gsSelectCompareTextRow(int32_t row, std::shared_ptr<clsNet>& net1, std::shared_ptr<clsNet>& net2,
                            std::shared_ptr<clsPart>& part1, std::shared_ptr<clsPart>& part2,
                            std::string& pin1, std::string& pin2) {
  const CompareReportSelection& sel = gCompareReport();
  if (row < 0 || static_cast<size_t>(row) >= sel.NetListRows.size()) return;
  // The rows name nets of two compared boards, so with either board gone nothing is selected and
  // the outputs stay untouched.
  if (gCompareState().CompareCB1.expired() || gCompareState().CompareCB2.expired()) return;
  try {
    const NetListRow& r = sel.NetListRows[static_cast<size_t>(row)];
    net1 = r.Net1, net2 = r.Net2;
    pin1 = r.Pin1, pin2 = r.Pin2;
    part1 = part2 = nullptr;
    // A part is found by exact name among the parts of its net's board. Without a net, a name or a
    // board record there is no part.
    auto partOf = [](const std::shared_ptr<clsNet>& net,
                     const std::string& name) -> std::shared_ptr<clsPart> {
      clsMyCircuitBoard* record = net && !name.empty() ? net->pfMyCB() : nullptr;
      if (!record) return nullptr;
      for (const auto& p : record->Parts())
        if (p && p->Name() == name) return p;
      return nullptr;
    };
    // The parts must be looked up before the nets are ordered: Part1 belongs to Net1 as the row
    // lists it, and after a swap the name would be searched on the wrong board.
    part1 = partOf(net1, r.Part1);
    part2 = partOf(net2, r.Part2);
    gsOrderCompareNetPair(net1, net2);
    auto& calls = CompareSelection();
    // A board-2 net on its own moves to the first argument and the second becomes null, so the
    // call does not get an empty first net beside a real second one.
    if (calls.SetCurrentNet)
      calls.SetCurrentNet(GridsModelNet(net1 ? net1 : net2), net1 ? GridsModelNet(net2) : nullptr, false);
    gsShowNetCompare(net1, net2);
    // Parts are put in board order separately from the nets, since a row may have a net on a board
    // but no part there.
    gsOrderComparePartPair(part1, part2);
    if (calls.SetCurrentPart) {
      if (part1 && part2)
        calls.SetCurrentPart(part1->QXPart(), true, part2->QXPart());
      else if (part1 || part2)
        calls.SetCurrentPart((part1 ? part1 : part2)->QXPart(), true, nullptr);
    }
    gsShowPartCompare(part1, part2);
  } catch (...) {
  }
}

void gsShowComparedProducts(qsb::Quorvex& view, qsb::Product* product1, qsb::Product* product2,
                            int32_t mode) {
  // Both products are made visible in this view whatever the mode. A mode other than 0, 1 or 2
  // does nothing more.
  for (qsb::Product* product : {product1, product2})
    if (product && product->InView()) product->InView()->SetVisible(view.Key(), true);
  constexpr int32_t kCompareBlue = 0xFF0000, kCompareRed = 0x0000FF;  // red in the low byte
  if (mode == 1 || mode == 2) {
    if (product1) gsSetCompareColor(*product1, kCompareBlue);
    // Mode 1 tells the boards apart as blue and red, while mode 2 paints both blue. Either way the
    // pen is set to overlay and the part highlight is turned off.
    if (product2) gsSetCompareColor(*product2, mode == 1 ? kCompareRed : kCompareBlue);
    view.SetPen(qsb::qviPen::qvPOverlay);
    view.SetPartHighlight(qsb::qviPartHighlight::qvPHNone);
  } else if (mode == 0) {
    // Mode 0 undoes the two others: the compare colours go, and pen and highlight return to normal
    // and filled outline.
    if (product1) gsClearCompareColors(*product1);
    if (product2) gsClearCompareColors(*product2);
    view.SetPen(qsb::qviPen::qvPNormal);
    view.SetPartHighlight(qsb::qviPartHighlight::qvPHFillOutline);
  }
}

void gsSyncCompareLayerView(const qsb::CircuitBoard* board, const qsb::Layer* layer) {
  if (!layer) return;
  auto board1 = gCompareState().CompareCB1.lock(), board2 = gCompareState().CompareCB2.lock();
  qsb::CircuitBoard* other = nullptr;
  // Any board that is not compared board 1, a null one included, is treated as board 2, so the
  // range then goes to board 1.
  if (board && board == board1.get())
    other = board2.get();
  else
    other = board1.get();
  if (!other || !other->Layers()) return;
  // Layers correspond by surface and type, not by name or position. The first one that fits takes
  // over the top and bottom of the view range and ends the search; with none, nothing changes.
  for (const auto& candidate : *other->Layers())
    if (candidate && candidate->Surface() == layer->Surface() &&
        candidate->LayerType() == layer->LayerType()) {
      candidate->SetViewTop(layer->ViewTop());
      candidate->SetViewBottom(layer->ViewBottom());
      return;
    }
}

namespace {

std::shared_ptr<clsPart> GridsPartOnNet(const std::shared_ptr<clsNet>& net, const std::string& name) {
  // The net leads to its board's record, so a part of the same name on the other board cannot be
  // returned.
  clsMyCircuitBoard* record = net && !name.empty() ? net->pfMyCB() : nullptr;
  if (!record) return nullptr;
  for (const auto& p : record->Parts())
    if (p && p->Name() == name) return p;
  return nullptr;
}

}  // namespace

void gsShowComparePartPair(int32_t row, std::shared_ptr<clsPart>& part1, std::shared_ptr<clsPart>& part2,
                           std::string& pin1, std::string& pin2) {
  const CompareShownPairs& shown = gCompareShown();
  if (row < 0 || static_cast<size_t>(row) >= shown.NetPinRows.size()) return;
  try {
    // The row is copied, so it stays valid even if NetPinRows is rebuilt.
    const NetListRow r = shown.NetPinRows[static_cast<size_t>(row)];
    part1 = GridsPartOnNet(r.Net1, r.Part1);
    part2 = GridsPartOnNet(r.Net2, r.Part2);
    pin1 = r.Pin1, pin2 = r.Pin2;
    gsOrderComparePartPair(part1, part2);
    // The board-1 part leads when there is one, and the pin name below is chosen to go with it. If
    // the leading part has no model part, the function ends here with the parts and pins already
    // returned but no view moved.
    const std::shared_ptr<clsPart>& lead = part1 ? part1 : part2;
    if (!lead || !lead->QXPart()) return;
    auto& calls = CompareSelection();
    if (calls.SetCurrentPart)
      calls.SetCurrentPart(part1 ? part1->QXPart() : nullptr, false, part2 ? part2->QXPart() : nullptr);
    qsb::Part& model = *lead->QXPart();
    const int32_t pin = model.LookUpPin(part1 ? pin1 : pin2);
    // A pin the part does not have still gives a place to go to: the centre of the part.
    const float x = pin > 0 ? model.PinX(pin) : model.XCenter();
    const float y = pin > 0 ? model.PinY(pin) : model.YCenter();
    MainWindowServices& window = MainWindow();
    qsb::Quorvex* view = window.BoardView(1);
    // A board-2 part alone goes to board view 2 while that view is shown, else to board view 1.
    if (!part1 && window.SecondViewVisible())
      if (qsb::Quorvex* second = window.BoardView(2)) view = second;
    // The view takes the side of the leading part, so a part on the bottom turns the view over.
    if (view) view->SetSide(model.Side(), x, y);
    gsShowPartCompare(part1, part2);
  } catch (...) {
  }
}

void CompareNetPinGridSource::UnboundReadData(platform::GridRowBuffer& buffer,
                                              const std::string& startBookmark, bool readPriorRows) {
  const auto& rows = gCompareShown().NetPinRows;
  // Each cell as the compare rows join it: board 1's text above board 2's, so that the pins of a
  // net on board 2 alone keep their place on the second line.
  gsReadShownPairRows(static_cast<int32_t>(rows.size()), buffer, startBookmark, readPriorRows, [&](int32_t i) {
    const NetListRow& r = rows[static_cast<size_t>(i)];
    // Four cells for columns 1 to 4: board number, part, pin and scan type. The scan type is
    // looked up on each net's own board, and a row lacking a net or part on one board gets an
    // empty text there.
    return std::vector<std::string>{
        gfJoinWithCR("1", "2"), gfJoinWithCR(r.Part1, r.Part2), gfJoinWithCR(r.Pin1, r.Pin2),
        gfJoinWithCR(GridsNetPinScan(r.Net1.get(), r.Part1, r.Pin1), GridsNetPinScan(r.Net2.get(), r.Part2, r.Pin2))};
  });
}

}  // namespace qx
