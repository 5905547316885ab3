// The result grids of the design-for-test analysis: the rows of the probes, pad spacing, test
// pads, nets and parts grids served on request, the row texts, the search of the nets and test
// pads grids and where a selected row lies on the board.
#include <algorithm>

#include "app/analysis/dft_analysis.h"
#include "app/base/code_names.h"
#include "app/base/geometry_text.h"
#include "app/base/net_part_tests.h"
#include "app/base/probe_types.h"
#include "app/base/string_helpers.h"
#include "app/base/units.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/grid_rows.h"
#include "app/testers/bs_nets.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/ui/data_grid.h"

namespace qx {

namespace {

// Turns the result lists into grid rows, searches them, and tells where a selected row lies on the
// board. Each supplier hands gsServeGridRows a row count and a callback, and the callback builds
// the texts of a row on request from the fixture, layers and nets. Separation and test pad lists
// are kept per side with entries from element 1, and DftCombinedRow maps a grid row to an entry
// and its side. Probe, net and part lists are used from element 0. Selection and search go through
// the same mapping, so a change to the row order has to be made there.
constexpr size_t kDftRowFieldLimit = 50;

// Entries 1 to n of a per-side list (element 0 holds nothing).
template <typename T>
int32_t DftSideEntries(const std::vector<T>& list) {
  // A list of four elements has three entries; an empty list and one with only element 0 both have
  // none.
  return list.empty() ? 0 : static_cast<int32_t>(list.size()) - 1;
}

// Row `row` (from 0) of two per-side lists: with side 1 or 2 that side's entry row + 1; with
// another side the bottom entries first, then the top ones, and `side` becomes the row's side.
template <typename T>
const T* DftCombinedRow(const std::vector<T>& top, const std::vector<T>& bottom, int32_t& side, int32_t row) {
  if (row < 0) return nullptr;
  // With one side asked for, `side` is not changed. The pointer returned, here as below, points
  // into the list, so it holds only until that list is changed.
  if (side == 1 || side == 2) {
    const auto& list = side == 1 ? top : bottom;
    return row + 1 <= DftSideEntries(list) ? &list[static_cast<size_t>(row) + 1] : nullptr;
  }
  // With 2 bottom and 3 top entries, row 1 is bottom entry 2, row 2 is top entry 1 (2 + 1 - 2),
  // and row 5 is past the end.
  const int32_t nb = DftSideEntries(bottom);
  if (row + 1 <= nb) {
    side = 2;
    return &bottom[static_cast<size_t>(row) + 1];
  }
  if (row + 1 - nb <= DftSideEntries(top)) {
    side = 1;
    return &top[static_cast<size_t>(row + 1 - nb)];
  }
  // `side` keeps its incoming value here, so callers must test the pointer before relying on the
  // side.
  return nullptr;
}

std::string DftUnits(float inches, int16_t digits) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, digits));
}

// Gives an empty text when there is no board, no net list, no positive ID or no such net, so
// callers can use it without checks of their own.
std::string DftNetName(qsb::CircuitBoard* board, int32_t netID) {
  if (!board || !board->Nets() || netID <= 0) return {};
  auto net = board->Nets()->LookUpID(netID);
  return net ? net->Name(0) : std::string();
}

// Texts beyond the buffer's columns are dropped, and cells beyond the texts are not written.
void DftFillRowCells(platform::GridRowBuffer& buffer, int32_t row, const std::vector<std::string>& columns) {
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(columns.size()), buffer.ColumnCount());
  for (int32_t c = 0; c < n; ++c) buffer.SetValue(row, c, platform::GridCell::Text(columns[static_cast<size_t>(c)]));
}

// The fields of a stored bar-delimited list row, whole. The text fields (names, pin lists) are
// stored with their "|" escaped: the fields stay apart.
std::vector<std::string> DftStoredFields(const std::string& row) {
  // The result has at least one field, even for an empty row; ListRowColumns relies on that when
  // it takes the last one. "A|B|" gives three fields, the last of them empty.
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t bar = row.find('|', start);
    fields.push_back(NetRowName(row.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    // The loop must end before the next line: npos + 1 wraps to 0 and the split would start over.
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return fields;
}

// A one-element list holding nothing is empty.
int32_t DftTextRows(const std::vector<std::string>& rows) {
  return rows.size() == 1 && rows[0].empty() ? 0 : static_cast<int32_t>(rows.size());
}

// Every element of a list from 0.
template <typename T>
int32_t DftListRows(const std::vector<T>& list) {
  return static_cast<int32_t>(list.size());
}

}  // namespace

// ---- Row counts ----

int32_t clsDFTAnalysis::ProbeGridRowCount() const {
  // Without a fixture the stored test points can't be resolved, so there are no rows even if the
  // list is filled.
  if (!MainFixture_) return 0;
  return GridProbes.size() == 1 && GridProbes[0] == 0 ? 0 : static_cast<int32_t>(GridProbes.size());
}
int32_t clsDFTAnalysis::PadSeparationGridRowCount() const {
  // Bottom plus top, matching the order in which DftCombinedRow walks the two lists when it is
  // given side 4.
  return DftSideEntries(GridBottomSeparations) + DftSideEntries(GridTopSeparations);
}
int32_t clsDFTAnalysis::TestPadGridRowCount() const {
  return DftSideEntries(GridBottomPads) + DftSideEntries(GridTopPads);
}
// Counts an empty list as 0, whereas NetsList_UnboundReadData serves its single blank element as a
// row.
int32_t clsDFTAnalysis::NetsGridRowCount() const { return DftTextRows(GridNets); }
int32_t clsDFTAnalysis::PartsGridRowCount() const { return DftTextRows(GridParts); }

// ---- Row texts ----

std::vector<std::string> clsDFTAnalysis::ProbeGridColumns(int32_t TestPoint) const {
  std::vector<std::string> columns(9);
  // TestPoint is a position in the fixture, from 1, and not a grid row; the 0 of an empty list
  // fails this test and gives nine blank texts.
  if (!MainFixture_ || TestPoint < 1 || TestPoint > MainFixture_->TPCount()) return columns;
  const qsb::Fixture& set = *MainFixture_;
  const int32_t t = TestPoint;
  const auto side = static_cast<int32_t>(set.TPSide(t));
  columns[0] = platform::FormatInt(set.TPNumber(t));
  columns[1] = set.TPName(t);
  columns[2] = gfGetProbeTypeName(set.TPFamily(t));
  columns[3] = DftUnits(set.TPX(t), 3);
  columns[4] = DftUnits(set.TPY(t), 3);
  columns[5] = gfGetSideName(side);
  // The reference avoids copying the shared pointer, and a missing layer skips only the pad texts.
  // Any side other than 1 reads the bottom layer.
  if (const auto& layer = side == 1 ? TopLayer_ : BottomLayer_) {
    // The pad is found by the test point's position, so columns 6 and 8 stay blank where no pad
    // lies.
    const int32_t pad = layer->FindPad(set.TPX(t), set.TPY(t));
    if (pad > 0) {
      columns[6] = gfGetPadTypeName(static_cast<int32_t>(layer->QVPadType(pad))) + " (" +
                   pfFormatPadSize(*layer, pad) + ")";
      columns[8] = clsDFTPads::PadStatusDesc(layer->PadStatus(pad));
    }
  }
  // Taken from the test point, not from the pad, so the net shows even when no pad was found.
  columns[7] = DftNetName(CB_.get(), set.TPNetID(t));
  return columns;
}

std::vector<std::pair<std::string, std::string>> clsDFTAnalysis::PadSepGridColumns(int32_t Row) const {
  // The grid passes its own lists and current settings; PadSepRowColumns takes them as arguments
  // so that it can also format other lists.
  return PadSepRowColumns(GridTopSeparations, GridBottomSeparations, Row, PadSepType_, BeadMaskSpacingIndex);
}

std::vector<std::pair<std::string, std::string>> clsDFTAnalysis::PadSepRowColumns(
    const std::vector<PadSepRecord>& Top, const std::vector<PadSepRecord>& Bottom, int32_t Row, int32_t Kind,
    int32_t Rule) const {
  // Each column is a pair: first belongs to the pad itself, second to what it was measured
  // against. Column 5 uses only first and column 6 only second.
  std::vector<std::pair<std::string, std::string>> columns(8);
  // 4 asks for both sides; DftCombinedRow replaces it with 1 or 2 when the row exists.
  int32_t side = 4;
  const PadSepRecord* r = DftCombinedRow(Top, Bottom, side, Row);
  qsb::Layer* layer = side == 1 ? TopLayer_.get() : BottomLayer_.get();
  if (!r || !layer) return columns;
  const int32_t kind = Kind, rule = Rule;
  // Fills five texts in the order of columns 0 to 4, for the pad and, when there is one, for the
  // other pad.
  const auto padTexts = [layer](int32_t pad, std::vector<std::string>& t) {
    t = {layer->PadName(pad), pfFormatPadSize(*layer, pad),
         gfGetPadTypeName(static_cast<int32_t>(layer->QVPadType(pad))), DftUnits(layer->PadX(pad), 4),
         DftUnits(layer->PadY(pad), 4)};
  };
  std::vector<std::string> first, second;
  padTexts(r->Pad, first);
  for (size_t c = 0; c < 5; ++c) columns[c].first = first[c];
  columns[5].first = gfGetSideName(static_cast<int32_t>(layer->Surface()));
  columns[7].first = DftNetName(CB_.get(), layer->PadNetID(r->Pad));
  // Kind and rule decide what Other holds. For kind 0, or kind 2 with rule 0 or 2, it is a pad on
  // the same layer; for kind 1, or kind 2 with rule 3, it is a part ID. In the remaining cases,
  // such as kind 2 with rule 1, it is not looked up and the item is called "Corner".
  const bool otherPad = kind == 0 || (kind == 2 && (rule == 0 || rule == 2));
  const bool otherPart = kind == 1 || (kind == 2 && rule == 3);
  if (otherPad) {
    padTexts(r->Other, second);
    columns[0].second = second[0];
    // The other pad's size and net are given only for kind 0.
    if (kind == 0) columns[1].second = second[1];
    columns[2].second = second[2];
    columns[3].second = second[3];
    columns[4].second = second[4];
    if (kind == 0) columns[7].second = DftNetName(CB_.get(), layer->PadNetID(r->Other));
  } else if (otherPart) {
    // If the part can't be found, its name stays blank but the row still says "Part".
    auto part = CB_ && CB_->Parts() ? CB_->Parts()->LookUpID(r->Other) : nullptr;
    if (part) columns[0].second = part->Name();
    columns[2].second = "Part";
  } else {
    columns[2].second = "Corner";
  }
  // A distance of exactly -1 is a marker, not a length. The value is exact in a float, so == is
  // reliable; for kind 0 it would be formatted as a number.
  columns[6].second = kind != 0 && r->Distance == -1.0f ? std::string("Under Part") : DftUnits(r->Distance, 4);
  return columns;
}

std::array<std::string, 3> clsDFTAnalysis::psBuildPadSepLines(int32_t Row, const std::string& Delimiter) const {
  return PadSepLines(PadSepGridColumns(Row), Delimiter);
}

// Element 0 holds the first texts and element 1 the second ones, in grid order; element 2 is the
// single report line in an order of its own.
std::array<std::vector<std::string>, 3> clsDFTAnalysis::PadSepFields(
    const std::vector<std::pair<std::string, std::string>>& columns) {
  std::array<std::vector<std::string>, 3> fields;
  for (const auto& [first, second] : columns) {
    fields[0].push_back(first);
    fields[1].push_back(second);
  }
  // The report line: each item's name, size, type, X, Y and net, then the side and separation.
  const size_t order[] = {0, 1, 2, 3, 4, 7};
  // A missing column adds an empty text, so the report line keeps its 14 fields and later ones
  // don't shift.
  for (size_t c : order) fields[2].push_back(c < columns.size() ? columns[c].first : std::string());
  for (size_t c : order) fields[2].push_back(c < columns.size() ? columns[c].second : std::string());
  fields[2].push_back(columns.size() > 5 ? columns[5].first : std::string());
  fields[2].push_back(columns.size() > 6 ? columns[6].second : std::string());
  return fields;
}

std::array<std::string, 3> clsDFTAnalysis::PadSepLines(const std::vector<std::pair<std::string, std::string>>& columns,
                                                       const std::string& Delimiter) {
  const auto fields = PadSepFields(columns);
  std::array<std::string, 3> lines;
  // The delimiter goes before each field but the first, so 14 fields have 13 delimiters.
  for (size_t l = 0; l < 3; ++l)
    for (size_t i = 0; i < fields[l].size(); ++i) lines[l] += (i ? Delimiter : "") + fields[l][i];
  return lines;
}

std::vector<std::string> clsDFTAnalysis::TestPadGridColumns(int32_t Row) const {
  return TestPadRowColumns(GridTopPads, GridBottomPads, Row);
}

// Works on the lists it is given, so it can format rows other than those in the grid.
std::vector<std::string> clsDFTAnalysis::TestPadRowColumns(const std::vector<int32_t>& Top,
                                                           const std::vector<int32_t>& Bottom, int32_t Row) const {
  std::vector<std::string> columns(12);
  int32_t side = 4;
  const int32_t* pad = DftCombinedRow(Top, Bottom, side, Row);
  qsb::Layer* layer = side == 1 ? TopLayer_.get() : BottomLayer_.get();
  // A row past the end, an entry below 1 or a missing layer gives twelve blank texts.
  if (!pad || *pad < 1 || !layer) return columns;
  const int32_t p = *pad;
  columns[0] = DftNetName(CB_.get(), layer->PadNetID(p));
  columns[1] = layer->PadName(p);
  columns[2] = pfFormatPadSize(*layer, p);
  columns[3] = pfPadMaskDesc(layer->PadType(p));
  columns[4] = gfGetPadTypeName(static_cast<int32_t>(layer->QVPadType(p)));
  columns[5] = clsDFTPads::PadStatusDesc(layer->PadStatus(p));
  columns[6] = DftUnits(layer->PadX(p), 3);
  columns[7] = DftUnits(layer->PadY(p), 3);
  columns[8] = gfGetSideName(static_cast<int32_t>(layer->Surface()));
  columns[9] = gfGetAccessTypeName(static_cast<int32_t>(layer->PadAccess(p)));
  // "None" and 0 stay when the board object behind the weak MyCB_ is gone.
  std::string series = "None";
  int32_t number = 0;
  // `side` is now the row's own side, 1 or 2, and no longer the 4 it started with.
  if (auto my = MyCB_.lock()) number = my->PadProbeNumber(p, side, series);
  columns[10] = series;
  columns[11] = platform::FormatInt(number);
  return columns;
}

std::vector<std::string> clsDFTAnalysis::ListRowColumns(const std::string& Row, bool NetRow) {
  std::vector<std::string> fields = DftStoredFields(Row);
  // Only the last field is shortened, with three dots for a net row and two for a part row.
  CutLastReportField(fields.back(), NetRow ? "..." : "..");
  return fields;
}

void clsDFTAnalysis::CutLastReportField(std::string& field, const char* ellipsis) {
  // Exactly 50 characters stay whole; 51 become the first 50 plus the dots, 53 in all with "...".
  if (field.size() > kDftRowFieldLimit) field = field.substr(0, kDftRowFieldLimit) + ellipsis;
}

// ---- Row suppliers ----

// The probes, nets and parts grids offer every element of their list; an empty list is one
// element (0 or the empty text), shown as one blank row.
void clsDFTAnalysis::ProbeCoverage_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                                   bool ReadPriorRows) const {
  gsServeGridRows(RowBuf, StartLocation, ReadPriorRows, MainFixture_ ? DftListRows(GridProbes) : 0,
                  [this](int32_t r, int32_t row, platform::GridRowBuffer& b) {
                    // `r` is the position in GridProbes and `row` the line in the buffer; the
                    // element itself is the test point that ProbeGridColumns wants.
                    DftFillRowCells(b, row, ProbeGridColumns(GridProbes[static_cast<size_t>(r)]));
                  });
}

void clsDFTAnalysis::PadSeparation_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                                   bool ReadPriorRows) const {
  // Fetched once per request; the callback holds it by reference, so it has to live until
  // gsServeGridRows returns.
  const std::string newLine = gfGetNewLine();
  gsServeGridRows(RowBuf, StartLocation, ReadPriorRows, PadSeparationGridRowCount(),
                  [this, &newLine](int32_t r, int32_t row, platform::GridRowBuffer& b) {
                    // Both texts of a pair share one cell, one above the other, so each separation
                    // takes a single grid row.
                    std::vector<std::string> cells;
                    for (const auto& [first, second] : PadSepGridColumns(r))
                      cells.push_back(first + newLine + second);
                    DftFillRowCells(b, row, cells);
                  });
}

void clsDFTAnalysis::TestPads_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                              bool ReadPriorRows) const {
  gsServeGridRows(RowBuf, StartLocation, ReadPriorRows, TestPadGridRowCount(),
                  [this](int32_t r, int32_t row, platform::GridRowBuffer& b) {
                    DftFillRowCells(b, row, TestPadGridColumns(r));
                  });
}

void clsDFTAnalysis::NetsList_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                              bool ReadPriorRows) const {
  gsServeGridRows(RowBuf, StartLocation, ReadPriorRows, DftListRows(GridNets),
                  [this](int32_t r, int32_t row, platform::GridRowBuffer& b) {
                    DftFillRowCells(b, row, ListRowColumns(GridNets[static_cast<size_t>(r)], true));
                  });
}

void clsDFTAnalysis::Probes_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                            bool ReadPriorRows, const std::vector<int32_t>& ProbePointers) const {
  // The callback uses this raw pointer, so MainFixture_ must not be replaced while rows are being
  // served.
  const qsb::Fixture* set = MainFixture_.get();
  gsServeGridRows(RowBuf, StartLocation, ReadPriorRows, set ? DftListRows(ProbePointers) : 0,
                  [set, &ProbePointers](int32_t r, int32_t row, platform::GridRowBuffer& b) {
                    // The list is the caller's and is used from element 0; a test point outside
                    // the fixture gives four blank cells.
                    const int32_t t = ProbePointers[static_cast<size_t>(r)];
                    std::vector<std::string> columns(4);
                    if (t >= 1 && t <= set->TPCount())
                      columns = {platform::FormatInt(set->TPNumber(t)), set->TPName(t),
                                 gfGetProbeTypeName(set->TPFamily(t)),
                                 gfGetSideName(static_cast<int32_t>(set->TPSide(t)))};
                    DftFillRowCells(b, row, columns);
                  });
}

void clsDFTAnalysis::ScannedNets_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                                 bool ReadPriorRows) const {
  // The scanned nets object serves its own rows; without it the buffer is still answered, with no
  // rows filled.
  if (movBSNets)
    movBSNets->ScannedNets_UnboundReadData(RowBuf, StartLocation, ReadPriorRows);
  else
    RowBuf.SetRowsFilled(0);
}

void clsDFTAnalysis::PartsList_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                               bool ReadPriorRows) const {
  gsServeGridRows(RowBuf, StartLocation, ReadPriorRows, DftListRows(GridParts),
                  [this](int32_t r, int32_t row, platform::GridRowBuffer& b) {
                    DftFillRowCells(b, row, ListRowColumns(GridParts[static_cast<size_t>(r)], false));
                  });
}

// ---- Row mapping, search and selection ----

int32_t clsDFTAnalysis::pfTestPadRowPad(int32_t& Side, int32_t Row) const {
  // Side goes in as the side wanted, or as another value for both, and then comes back as the
  // row's side. A row past the end gives 0, which is no pad.
  const int32_t* pad = DftCombinedRow(GridTopPads, GridBottomPads, Side, Row);
  return pad ? *pad : 0;
}

// Works as pfTestPadRowPad does, but gives the first pad of the separation; the item it was
// measured against is not returned.
int32_t clsDFTAnalysis::pfPadSepRowPad(int32_t& Side, int32_t Row) const {
  const PadSepRecord* r = DftCombinedRow(GridTopSeparations, GridBottomSeparations, Side, Row);
  return r ? r->Pad : 0;
}

// StartAt counts from 0 but the result from 1, so a hit can be passed back to go on with the next
// row: a match in row 4 returns 5, and the next search starts at row 5. 0 means not found.
int32_t clsDFTAnalysis::SearchNetsListGrid(const std::string& FindStr, int32_t StartAt, bool WholeWord) const {
  // This count leaves out the blank element of an empty list, so that is not searched.
  const int32_t rows = NetsGridRowCount();
  for (int32_t a = std::max(StartAt, 0); a < rows; ++a)
    // The stored fields, not the grid's cut text: a pin past the cut is found, the dots are not.
    for (const std::string& field : DftStoredFields(GridNets[static_cast<size_t>(a)]))
      if (gfTextContains(FindStr, field, WholeWord)) return a + 1;
  return 0;
}

int32_t clsDFTAnalysis::SearchTestPadGrid(const std::string& FindStr, int32_t StartAt, bool WholeWord) const {
  const int32_t rows = TestPadGridRowCount();
  // `k` counts from 1 and is also the result: StartAt 5 begins with k = 6, which is grid row 5.
  for (int32_t k = std::max(StartAt, 0) + 1; k <= rows; ++k) {
    // Set anew for each row, because the look-up overwrites it: a 2 left from a bottom row would
    // limit the next look-up to the bottom list.
    int32_t side = 4;
    const int32_t pad = pfTestPadRowPad(side, k - 1);
    qsb::Layer* layer = side == 1 ? TopLayer_.get() : BottomLayer_.get();
    if (!layer) return 0;
    if (pad < 1) continue;
    // Formatted as in the grid, with the same three digits, so a coordinate is found as it is
    // shown. Mask, status, access and probe texts are not searched.
    const std::string texts[] = {layer->PadName(pad),
                                 pfFormatPadSize(*layer, pad),
                                 gfGetPadTypeName(static_cast<int32_t>(layer->QVPadType(pad))),
                                 DftUnits(layer->PadX(pad), 3),
                                 DftUnits(layer->PadY(pad), 3),
                                 gfGetSideName(static_cast<int32_t>(layer->Surface())),
                                 DftNetName(CB_.get(), layer->PadNetID(pad))};
    for (const std::string& t : texts)
      if (gfTextContains(FindStr, t, WholeWord)) return k;
  }
  return 0;
}

// The outputs are written only once the row has led to a valid test point; otherwise they keep the
// caller's values.
void clsDFTAnalysis::ProbeCoverageGridSelectChange(int32_t CurRow, float& X, float& Y, int32_t& Side,
                                                   std::shared_ptr<qsb::Net>& lNet) const {
  // ProbeGridRowCount is 0 for an empty list, so selecting its blank row does nothing.
  if (!MainFixture_ || CurRow < 0 || CurRow >= ProbeGridRowCount()) return;
  const int32_t t = GridProbes[static_cast<size_t>(CurRow)];
  if (t < 1 || t > MainFixture_->TPCount()) return;
  X = MainFixture_->TPX(t);
  Y = MainFixture_->TPY(t);
  Side = static_cast<int32_t>(MainFixture_->TPSide(t));
  if (CB_ && CB_->Nets()) lNet = CB_->Nets()->LookUpID(MainFixture_->TPNetID(t));
}

void clsDFTAnalysis::PadSpacingGridSelectChange(int32_t CurRow, float& X, float& Y, int32_t& Side,
                                                std::shared_ptr<qsb::Net>& lNet) const {
  // Starts from the analysis side, while the grid texts start from 4. With side 1, row 0 is top
  // entry 1 here; the texts agree as long as the bottom list has no entries.
  int32_t side = AnalysisSide_;
  const int32_t pad = pfPadSepRowPad(side, CurRow);
  qsb::Layer* layer = side == 1 ? TopLayer_.get() : BottomLayer_.get();
  if (pad < 1 || !layer) return;
  // The row's own side, which matters when both sides are analysed.
  Side = side;
  X = layer->PadX(pad);
  Y = layer->PadY(pad);
  if (CB_ && CB_->Nets()) lNet = CB_->Nets()->LookUpID(layer->PadNetID(pad));
}

// Follows PadSpacingGridSelectChange for the test pad lists, but needs a board from the start; the
// spacing grid still gives a place without one and only leaves out the net.
void clsDFTAnalysis::TestPadGridSelectChange(int32_t CurRow, float& X, float& Y, int32_t& Side,
                                             std::shared_ptr<qsb::Net>& lNet) const {
  if (!CB_) return;
  int32_t side = AnalysisSide_;
  const int32_t pad = pfTestPadRowPad(side, CurRow);
  qsb::Layer* layer = side == 1 ? TopLayer_.get() : BottomLayer_.get();
  // A row without a pad leaves all four outputs as they were.
  if (pad < 1 || !layer) return;
  Side = side;
  X = layer->PadX(pad);
  Y = layer->PadY(pad);
  if (CB_->Nets()) lNet = CB_->Nets()->LookUpID(layer->PadNetID(pad));
}

}  // namespace qx
