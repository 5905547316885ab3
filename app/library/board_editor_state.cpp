/*
 * Copies a circuit board's parts, nets, probes and drill tables into row arrays, and serves grid
 * text, searches, selections and edits from those copies. SetMyCB binds a board and fills the
 * arrays; later edits change the rows and flag them, and deleted rows move to separate lists. A
 * few calls reach the board itself: resizing parts, naming unnamed drills and colouring tools.
 * Methods share zero-based row numbers, and a table emptied or loaded empty keeps one blank row,
 * so separate counts hold the real totals. NetProbesArray refers to probe rows by number and must
 * be rebuilt whenever they shift.
 */
#include "app/library/board_editor_state.h"

#include <algorithm>
#include <limits>
#include <cctype>
#include <set>

#include "app/base/captions.h"
#include "app/base/code_names.h"
#include "app/base/eng_values.h"
#include "app/base/fixture_lookups.h"
#include "app/base/input_prompts.h"
#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/probe_types.h"
#include "app/base/units.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plate_tools.h"
#include "app/library/value_texts.h"
#include "app/model/board_drills.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "boardlib/devices/device.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/value_conversions.h"
#include "boardlib/util/wildcard_match.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

bool BoardEdLike(const std::string& text, const std::string& pattern) {
  return qsb::gfMatchesPattern(text, pattern);
}

// Every occurrence of `find` (any case) replaced by `with`.
std::string BoardEdReplaceAll(const std::string& text, const std::string& find, const std::string& with) {
  // With an empty `find`, `from` would not advance past a match and the loop could not end.
  if (find.empty()) return text;
  std::string out;
  size_t from = 0;
  // The search goes on in the original text behind each match, so inserted text is never searched
  // again. "R 1 A" with " " replaced by "_" gives "R_", then "R_1_", and the tail "A" is added
  // after the loop.
  for (size_t at = platform::FindNoCase(text, find); at != std::string::npos;
       at = platform::FindNoCase(text, find, from)) {
    out += text.substr(from, at - from) + with;
    from = at + find.size();
  }
  return out + text.substr(from);
}

std::string BoardEdNumber(float value) { return platform::FormatSingle(value); }

bool BoardEdValidRow(int32_t row, size_t size) { return row >= 0 && static_cast<size_t>(row) < size; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Loading

void BoardEditorState::SetMyCB(clsMyCircuitBoard* myCB) {
  // A null board leaves the one bound before, with its rows and edits, in place.
  if (!myCB) return;
  // Both pointers are set before the fills, because each fill below returns at once while cb_ is
  // null.
  myCB_ = myCB;
  cb_ = myCB->CB;
  // Rows waiting for deletion belong to the board shown before and must not be carried over to
  // this one.
  DeletedParts.clear();
  DeletedNets.clear();
  DeletedProbes.clear();
  FillPartsArray();
  FillNetsArray();
  FillProbesArray(gfGetFixture(cb_.get(), kMainFixtureKey).get());
  // Must come after FillProbesArray, since it records the positions of the rows built there.
  FillNetProbesArray();
  FillDrillArray();
  VersionChangesOnly = false;
  SetVersionColumns();
  FillVersionsArray();
  CurrentDrill.reset();
  DataChanged = false;
  NoPadNetsDone = false;
  saveEnabled_ = false;
}

std::string BoardEditorState::Caption() const {
  return "Circuit Board Editor - " + gfGetCircuitBoardCaption(cb_.get(), false);
}

void BoardEditorState::FillPartsArray() {
  if (!cb_) return;
  auto parts = cb_->Parts();
  const int32_t n = parts ? parts->Count() : 0;
  // The board's collection counts from 1 and the rows from 0, so part i fills row i - 1. With no
  // parts one default row remains for the grid, while PartsCount becomes 0.
  PartsArray.assign(static_cast<size_t>(std::max(n, 1)), CBEditPart{});
  for (int32_t i = 1; i <= n; ++i) {
    auto part = parts->Item(i);
    CBEditPart& row = PartsArray[static_cast<size_t>(i - 1)];
    // Name can be edited; OrigName keeps the loaded name, and PartsTableBlank relies on it.
    row.Name = row.OrigName = part->Name();
    row.ID = part->ID();
    row.PartType = part->PartType();
    row.Value = part->Value();
    row.PackageHeight = part->PackageHeight();
    row.Tolerance = part->Tolerance();
    const auto& device = part->Device();
    if (device) {
      // The part's own tolerance wins. The device's first measured value fills in only when the
      // part has none, and ValueCount is checked first so that value 1 exists.
      if (row.Tolerance.empty() && device->ValueCount() > 0)
        row.Tolerance = gfGetToleranceText(device->DeviceType(), device->MeasuredValue(1).get());
      row.DeviceName = device->PartName();
      row.EnterprisePartID = device->EnterprisePartID(1);
    }
    row.Rating = part->Rating();
    row.Description = part->Description();
    row.PackageRef = part->PackageRef();
    row.PinCount = part->PinCount();
    row.Side = static_cast<int32_t>(part->Side());
    row.Rotation = part->Rotation();
    // One zero dimension is enough: a part 0.1 wide and 0 high counts as having no size.
    row.NoSize = part->Width() == 0 || part->Height() == 0;
    row.XCenter = part->XCenter();
    row.YCenter = part->YCenter();
    // Both coordinates must be exactly 0; a centre at 0 and 0.001 is not at zero.
    row.AtZero = row.XCenter == 0 && row.YCenter == 0;
    row.Hidden = !part->Visible();
  }
  PartsCount = n;
}

void BoardEditorState::FillNetsArray() {
  NoPadNetsDone = false;
  if (!cb_) return;
  auto nets = cb_->Nets();
  const int32_t n = nets ? nets->Count() : 0;
  NetsArray.clear();
  NetsArray.reserve(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) {
    auto net = nets->Item(i);
    const bool noConnect = net->NoConnect();
    // netView 0 takes every net, 1 takes just the no-connect nets, and any other value just the
    // connected ones. Because of this filter a row number does not tell the net's position on the
    // board; the ID does.
    if ((netView == 1 && !noConnect) || (netView != 0 && netView != 1 && noConnect)) continue;
    CBEditNet row;
    row.Name = row.OrigName = net->Name(0);
    row.ID = net->ID();
    row.Class = static_cast<int32_t>(net->Class());
    row.NoConnect = noConnect;
    row.MinProbeCount = gfGetNetMinProbeCount(net.get());
    row.PinCount = net->PinCount();
    NetsArray.push_back(std::move(row));
  }
  // Counted before the blank row is added, so an empty view has NetsCount 0 with one row in the
  // array. DeleteNetRows depends on that difference.
  NetsCount = static_cast<int32_t>(NetsArray.size());
  if (NetsArray.empty()) NetsArray.resize(1);
}

void BoardEditorState::FillProbesArray(qsb::Fixture* set) {
  if (!cb_) return;
  // The blank table is set up first, so a missing fixture or one without test points leaves one
  // default row and a count of 0.
  ProbesArray.assign(1, CBEditProbe{});
  ProbesCount = 0;
  if (!set || set->TPCount() == 0) return;
  auto top = gfGetSideLayer(cb_.get(), 1);
  auto bottom = gfGetSideLayer(cb_.get(), 2);
  const int32_t n = set->TPCount();
  ProbesCount = n;
  ProbesArray.assign(static_cast<size_t>(n), CBEditProbe{});
  auto nets = cb_->Nets();
  for (int32_t i = 1; i <= n; ++i) {
    CBEditProbe& row = ProbesArray[static_cast<size_t>(i - 1)];
    row.TPID = set->TPID(i);
    row.Name = set->TPName(i);
    row.Number = set->TPNumber(i);
    row.Side = static_cast<int32_t>(set->TPSide(i));
    row.X = set->TPX(i);
    row.Y = set->TPY(i);
    row.Family = set->TPFamily(i);
    // Side 1 looks up its pad on the top layer; every other side value uses the bottom layer.
    auto& layer = row.Side == 1 ? top : bottom;
    if (layer) {
      // The pad is found by the probe's position, not by a stored link. With no pad there, PadType
      // and PadSize keep their defaults.
      const int32_t pad = layer->FindPad(row.X, row.Y);
      if (pad >= 1) {
        row.PadType = layer->PadType(pad);
        // The smaller dimension is what the probe filter compares with its limits: a pad of 0.06
        // by 0.02 has size 0.02.
        row.PadSize = std::min(layer->PadWidth(pad), layer->PadHeight(pad));
      }
    }
    row.NetID = set->TPNetID(i);
    row.NetName = gfGetNetNameByID(nets.get(), row.NetID);
  }
}

void BoardEditorState::FillNetProbesArray() {
  if (!cb_) return;
  NetProbesArray.clear();
  // Indexing creates the entry, so net 0 is present even when no probe lacks a net.
  NetProbesArray[0];
  for (size_t r = 0; r < ProbesArray.size(); ++r) {
    // Rows are added in rising order, so the first row of an entry is the topmost probe of its
    // net. The duplicate selections spare that one when they have to leave a probe out.
    CBEditNetProbes& entry = NetProbesArray[ProbesArray[r].NetID];
    entry.ProbeRows.push_back(static_cast<int32_t>(r));
    ++entry.Count;
  }
}

void BoardEditorState::FillDrillArray() {
  if (!cb_) return;
  auto drills = cb_->DrillCollection();
  const int32_t n = drills ? drills->Count() : 0;
  DrillArray.assign(static_cast<size_t>(std::max(n, 1)), CBEditDrill{});
  for (int32_t i = 1; i <= n; ++i) {
    auto drill = drills->Item(i);
    // The name is written to the board's own drill object, not just to the row, so the row below
    // then reads the same text.
    if (drill->Name().empty()) drill->SetName(gfGetDrillTypeName(*drill));
    CBEditDrill& row = DrillArray[static_cast<size_t>(i - 1)];
    row.Name = drill->Name();
    // FillToolsArray finds the drill again by this key, not by its position.
    row.Key = drill->Key();
    row.HoleType = static_cast<int32_t>(drill->HoleType());
    row.FromLayer = drill->FromLayer();
    row.ToLayer = drill->ToLayer();
    row.DrillCount = drill->DrillCount();
  }
}

void BoardEditorState::RowMadeCurrent(int32_t tab, int32_t row) {
  // TableRows also counts the blank row, so the lookups below still have to cope with a row that
  // stands for nothing on the board.
  if (!cb_ || row < 0 || row >= TableRows(tab)) return;
  const auto r = static_cast<size_t>(row);
  // Each callback is optional and is tested before use. The object is looked up by ID, because
  // deletions and the net view make row numbers differ from board positions; an ID that is not
  // found makes no call.
  if (tab == kParts && calls.setCurrentPart) {
    if (auto part = cb_->Parts()->LookUpID(PartsArray[r].ID)) calls.setCurrentPart(part);
  } else if (tab == kNets && calls.setCurrentNet) {
    if (auto net = cb_->Nets()->LookUpID(NetsArray[r].ID)) calls.setCurrentNet(net);
  } else if (tab == kProbes && calls.setCurrentTP && ProbesArray[r].TPID != 0) {
    auto set = gfGetFixture(cb_.get(), kMainFixtureKey);
    // Test points are searched by the ID as text; an index of 0 means there is no such point or no
    // fixture.
    const int32_t index = set ? set->TPIndex(std::to_string(ProbesArray[r].TPID), qsb::qviListTestPoints::qvLTPByID) : 0;
    if (index > 0) calls.setCurrentTP(set.get(), index);
  }
}

void BoardEditorState::ResetToolColors() {
  // Every tool takes the drill's own screen colour, which undoes any highlight left by
  // SetToolColor.
  if (!CurrentDrill) return;
  const int32_t color = CurrentDrill->Color(qsb::qviSetColor::qvSCScreen);
  for (int32_t k = 1; k <= CurrentDrill->ToolCount(); ++k) CurrentDrill->SetToolColor(k, color);
}

void BoardEditorState::SetToolColor(int32_t tool) {
  // Changes the board's drill object directly and lasts until ResetToolColors runs; without a
  // current drill it does nothing.
  if (CurrentDrill) CurrentDrill->SetToolColor(tool, 255);
}

void BoardEditorState::FillToolsArray(int32_t drillRow) {
  // The old drill gets its colours back before it is released; after the reset below,
  // ResetToolColors would have nothing to work on.
  ResetToolColors();
  CurrentDrill.reset();
  if (!cb_ || !BoardEdValidRow(drillRow, DrillArray.size())) return;
  CBEditDrill& row = DrillArray[static_cast<size_t>(drillRow)];
  auto drills = cb_->DrillCollection();
  // The string_view argument makes this a lookup by key instead of by number. A row without a key,
  // such as the blank one, has no current drill.
  CurrentDrill = drills && !row.Key.empty() ? drills->Item(std::string_view(row.Key)) : nullptr;
  if (!CurrentDrill) return;
  // A row reads its tools from the board once: a list of two or more was read before. A row
  // with edits not saved yet keeps them also when its table has a single tool.
  if (row.Tools.size() > 1 || row.Changed) return;
  const int32_t n = CurrentDrill->ToolCount();
  // A drill without tools gets one default row, and EditToolCell refuses any row whose ToolID is
  // 0.
  row.Tools.assign(static_cast<size_t>(std::max(n, 1)), CBEditTool{});
  for (int32_t k = 1; k <= n; ++k) {
    CBEditTool& tool = row.Tools[static_cast<size_t>(k - 1)];
    // The ID is the tool's position in the drill counted from 1, so tool row 0 has ID 1.
    tool.ToolID = k;
    tool.Diameter = CurrentDrill->ToolDiam(k);
    tool.Plated = CurrentDrill->ToolPlated(k);
    tool.Count = CurrentDrill->ToolIDCount(k);
  }
}

// ---------------------------------------------------------------------------------------------
// Grid rows

const std::vector<std::string>& BoardEditorState::Captions(int32_t tab) {
  // The outer index is the tab number. The column order here is a contract: RowCells and ToolCells
  // return their texts in it, and CellEditable and the edit methods refer to columns by these
  // positions.
  static const std::vector<std::vector<std::string>> captions = {
      {"Name", "Type", "Value", "Desc", "Height", "Side", "Device", "Package", "Rot"},
      {"Name", "Class", "Connected", "Min Prb Cnt"},
      {"Number", "Name", "X", "Y", "Side", "Series", "Net", "Pad"},
      {"Name", "Type", "From Layer", "To Layer", "Count"},
      {"Tool ID", "Diameter", "Plated", "Count"},
  };
  // The result is a reference, so an unknown tab needs an empty list that outlives the call.
  static const std::vector<std::string> none;
  return tab >= 0 && tab < static_cast<int32_t>(captions.size()) ? captions[static_cast<size_t>(tab)] : none;
}

const std::vector<int32_t>& BoardEditorState::ColumnTwips(int32_t tab) {
  // One width for each caption above, in the same order; a column added there needs a width here.
  // A twip is 1/1440 inch, so 2880 would be two inches.
  static const std::vector<std::vector<int32_t>> widths = {
      {1715, 1630, 1545, 1842, 1545, 1334, 2011, 2011, 1418},
      {3048, 1566, 1842, 2307},
      {1715, 1715, 1566, 1439, 1439, 1842, 3048, 2180},
      {2074, 1842, 1842, 1842, 1715},
      {2180, 1842, 1842, 2011},
  };
  static const std::vector<int32_t> none;
  return tab >= 0 && tab < static_cast<int32_t>(widths.size()) ? widths[static_cast<size_t>(tab)] : none;
}

int32_t BoardEditorState::TableRows(int32_t tab) const {
  // These are grid rows, not items: an empty parts table gives 1 here for its blank row, while
  // Total gives 0.
  switch (tab) {
    case kParts: return static_cast<int32_t>(PartsArray.size());
    case kNets: return static_cast<int32_t>(NetsArray.size());
    case kProbes: return static_cast<int32_t>(ProbesArray.size());
    case kDrill: return static_cast<int32_t>(DrillArray.size());
    // The version rows are read from the board: none while no board is bound.
    case kVersions: return cb_ ? static_cast<int32_t>(VersionRows.size()) : 0;
    default: return 0;
  }
}

std::vector<std::string> BoardEditorState::RowCells(int32_t tab, int32_t row) const {
  // A row outside the table gives an empty list instead of blank cells, which also covers an
  // unknown tab, as it has no rows.
  if (!BoardEdValidRow(row, static_cast<size_t>(TableRows(tab)))) return {};
  const auto r = static_cast<size_t>(row);
  switch (tab) {
    case kParts: {
      const CBEditPart& p = PartsArray[r];
      return {p.Name,
              p.PartType,
              p.Value,
              p.Description,
              BoardEdNumber(gfConvInchesToDisplayUnits(p.PackageHeight, 0)),
              gfSideName(p.Side),
              p.DeviceName,
              p.PackageRef,
              BoardEdNumber(p.Rotation)};
    }
    case kNets: {
      const CBEditNet& n = NetsArray[r];
      // The column is headed "Connected", so the stored NoConnect flag is turned round: NoConnect
      // true shows as no.
      return {n.Name, gfGetNetClassName(n.Class, true), gfGetYesNo(!n.NoConnect), std::to_string(n.MinProbeCount)};
    }
    case kProbes: {
      const CBEditProbe& p = ProbesArray[r];
      return {std::to_string(p.Number),
              p.Name,
              BoardEdNumber(gfConvInchesToDisplayUnits(p.X, 4)),
              BoardEdNumber(gfConvInchesToDisplayUnits(p.Y, 4)),
              gfSideName(p.Side),
              gfGetProbeTypeName(p.Family),
              p.NetName,
              p.PadType};
    }
    case kDrill: {
      const CBEditDrill& d = DrillArray[r];
      return {d.Name, gfHoleTypeName(d.HoleType), d.FromLayer, d.ToLayer, std::to_string(d.DrillCount)};
    }
    case kVersions: return VersionCells(row);
    default: return {};
  }
}

std::vector<std::string> BoardEditorState::ToolCells(int32_t drillRow, int32_t tool) const {
  if (!BoardEdValidRow(drillRow, DrillArray.size())) return {};
  // The list is filled by FillToolsArray, so a drill row that was never made current has no cells
  // yet.
  const auto& tools = DrillArray[static_cast<size_t>(drillRow)].Tools;
  if (!BoardEdValidRow(tool, tools.size())) return {};
  const CBEditTool& t = tools[static_cast<size_t>(tool)];
  return {std::to_string(t.ToolID), BoardEdNumber(gfConvInchesToDisplayUnits(t.Diameter, 4)), gfGetYesNo(t.Plated),
          std::to_string(t.Count)};
}

int32_t BoardEditorState::Total(int32_t tab) const {
  switch (tab) {
    // The kept counts are used because the array size would count the blank row of an empty table
    // as an item.
    case kParts: return PartsCount;
    case kNets: return NetsCount;
    case kProbes: return ProbesCount;
    case kDrill: return static_cast<int32_t>(DrillArray.size());
    case kVersions: return static_cast<int32_t>(VersionRows.size());
    default: return 0;
  }
}

int32_t BoardEditorState::FindRow(int32_t tab, int32_t after, const std::string& text, bool wholeWord) const {
  const int32_t rows = TableRows(tab);
  // The test for no rows also protects the modulo in the loop below from dividing by zero.
  if (text.empty() || rows == 0) return -1;
  // The cast is needed because isalnum is undefined for a negative char, which letters outside
  // ASCII can give.
  auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  auto holds = [&](const std::string& cell) {
    // A match inside a longer word does not end the search of the cell. For the whole word "R1" in
    // "R10 R1", the match at 0 fails on the following "0", and the one at 4 succeeds.
    for (size_t at = platform::FindNoCase(cell, text); at != std::string::npos;
         at = platform::FindNoCase(cell, text, at + 1)) {
      if (!wholeWord) return true;
      const size_t end = at + text.size();
      if ((at == 0 || !wordChar(cell[at - 1])) && (end >= cell.size() || !wordChar(cell[end]))) return true;
    }
    return false;
  };
  for (int32_t k = 1; k <= rows; ++k) {
    // The search begins below `after` and wraps, testing that row itself last: with 5 rows and
    // after 3 the order is 4, 0, 1, 2, 3. A negative `after` begins at row 0.
    const int32_t row = ((after < 0 ? -1 : after) + k) % rows;
    for (const std::string& cell : RowCells(tab, row))
      if (holds(cell)) return row;
  }
  return -1;
}

std::string BoardEditorState::SelectedText(int32_t tab, int32_t selected) const {
  const char* noun = tab == kParts ? " Parts " : tab == kNets ? " Nets " : tab == kProbes ? " Probes " : "";
  return "Selected " + std::to_string(selected) + noun;
}

std::string BoardEditorState::TotalText(int32_t tab) const { return "Total: " + std::to_string(Total(tab)); }

// ---------------------------------------------------------------------------------------------
// Cell edits

bool BoardEditorState::CellEditable(int32_t tab, int32_t column) {
  switch (tab) {
    // Type, value, description and device are shown only (the menu commands set type and
    // device); the side is set by its menu.
    case kParts: return column == 0 || column == 4 || column == 7 || column == 8;
    // Number, name, X and Y can be typed; side, series, net and pad are for display.
    case kProbes: return column >= 0 && column <= 3;
    case kVersions: return column >= 1;  // the version marks; the part column is its name
    default: return false;  // nets by their menus; drill tables through their tools
  }
}

bool BoardEditorState::ToolCellEditable(int32_t column) { return column == 1 || column == 2; }

void BoardEditorState::MarkPart(CBEditPart& row) {
  // The row flag is what SelectChangedParts reads, and MarkChanged covers the editor as a whole,
  // so code that edits a part should call this instead of setting the flag alone.
  row.Changed = true;
  MarkChanged();
}

bool BoardEditorState::EditCell(int32_t tab, int32_t row, int32_t column, const std::string& text) {
  // Every refusal returns false before any row is changed, so the grid can go back to the old
  // text; a true result means the row was changed and marked.
  if (!CellEditable(tab, column) || !BoardEdValidRow(row, static_cast<size_t>(TableRows(tab)))) return false;
  if (tab == kVersions) return EditVersionCell(row, column, text);
  const auto r = static_cast<size_t>(row);
  if (tab == kParts) {
    CBEditPart& p = PartsArray[r];
    switch (column) {
      case 0:
        if (text.empty()) return false;
        p.Name = text;
        break;
      case 4: {
        // Checked before the conversion below, so a text outside 0 to 10 changes neither this part
        // nor the others of its package.
        if (!gfCheckSngInRange(text, 0, 10, true, false)) return false;
        const float height = gfConvDisplayUnitsToInches(platform::TextToSingle(text), 0);
        // A part without a package name changes alone; otherwise the empty name would tie all such
        // parts together.
        p.PackageHeight = height;
        // Every other part of the package takes the same height and is marked, whether or not
        // its height differed.
        if (!p.PackageRef.empty())
          for (CBEditPart& other : PartsArray)
            if (&other != &p && platform::EqualsNoCase(other.PackageRef, p.PackageRef)) {
              other.PackageHeight = height;
              MarkPart(other);
            }
        break;
      }
      case 7: p.PackageRef = text; break;
      case 8: {
        double angle = 0;
        // Both ends are accepted, and 360 is stored as 360, not folded to 0.
        if (!platform::TryParseDouble(text, angle) || angle < 0 || angle > 360) return false;
        p.Rotation = static_cast<float>(angle);
        break;
      }
      default: return false;
    }
    MarkPart(p);
    return true;
  }
  // Only probes are left here: CellEditable lets no other tab past except parts and versions,
  // which have both returned.
  CBEditProbe& p = ProbesArray[r];
  switch (column) {
    case 0: {
      // A whole number by the locale's rules (a fraction rounded); one past 32 bits is refused.
      int32_t number = 0;
      if (!qsb::gfStrIsLong(text, number)) {
        platform::MsgBox("Invalid Number");
        return false;
      }
      p.Number = number;
      break;
    }
    case 1: p.Name = text; break;
    // Columns 2 and 3 share the check from -100 to 100 and differ only in the coordinate they
    // store.
    case 2:
    case 3: {
      if (!gfCheckSngInRange(text, -100, 100, true, false)) return false;
      (column == 2 ? p.X : p.Y) = gfConvDisplayUnitsToInches(platform::TextToSingle(text), 0);
      break;
    }
    default: return false;
  }
  // Probes have no counterpart to MarkPart, so both marks are set by hand.
  p.Changed = true;
  MarkChanged();
  return true;
}

bool BoardEditorState::EditToolCell(int32_t drillRow, int32_t tool, int32_t column, const std::string& text) {
  if (!ToolCellEditable(column) || !BoardEdValidRow(drillRow, DrillArray.size())) return false;
  CBEditDrill& d = DrillArray[static_cast<size_t>(drillRow)];
  // The tool rows must have been loaded by FillToolsArray. A ToolID of 0 is the placeholder of a
  // drill without tools and cannot be edited.
  if (!BoardEdValidRow(tool, d.Tools.size()) || d.Tools[static_cast<size_t>(tool)].ToolID == 0) return false;
  CBEditTool& t = d.Tools[static_cast<size_t>(tool)];
  if (column == 1) {
    // A Single only: a number past the float range is refused, never stored as infinite.
    if (!gfIsSng(text)) {
      platform::MsgBox("Invalid Number");
      return false;
    }
    t.Diameter = gfConvDisplayUnitsToInches(gfConvToSng(text), 0);
  } else if (platform::EqualsNoCase(text, "YES") || platform::EqualsNoCase(text, "NO")) {
    // YES and NO are taken in any case; no other word reaches this line.
    t.Plated = platform::EqualsNoCase(text, "YES");
  } else {
    // Refused, the cell shows the old flag again; the row still counts as edited.
    platform::MsgBox("Invalid Value");
    d.Changed = true;
    MarkChanged();
    return false;
  }
  // The flag sits on the drill row, not on the tool. It also stops FillToolsArray from reading the
  // tools again and overwriting the edit when the drill has a single tool.
  d.Changed = true;
  MarkChanged();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Rename helpers

int32_t BoardEditorState::RenamePartsWithSpaces(const std::string& replace, bool countOnly) {
  // With countOnly the rows are counted and left alone, and a real run on the same rows returns
  // the same number. It counts names, not spaces: "R 1 A" adds 1.
  int32_t count = 0;
  for (CBEditPart& row : PartsArray) {
    if (row.Name.find(' ') == std::string::npos) continue;
    ++count;
    if (countOnly) continue;
    // All spaces of the name are replaced; an empty `replace` closes the gaps, so "R 1" becomes
    // "R1".
    row.Name = BoardEdReplaceAll(row.Name, " ", replace);
    MarkPart(row);
  }
  return count;
}

int32_t BoardEditorState::RenameNetsWithSpaces(const std::string& replace, bool countOnly) {
  int32_t count = 0;
  // Just the nets in the current view are covered; those that netView kept out of NetsArray keep
  // their names.
  for (CBEditNet& row : NetsArray) {
    if (row.Name.find(' ') == std::string::npos) continue;
    ++count;
    if (countOnly) continue;
    row.Name = BoardEdReplaceAll(row.Name, " ", replace);
    row.Changed = true;
    MarkChanged();
  }
  return count;
}

int32_t BoardEditorState::RenamePackagesTruncateAtChar(const std::string& search, bool countOnly) {
  int32_t count = 0;
  // An empty search text names no place to cut, so nothing is counted or changed.
  if (search.empty()) return 0;
  for (CBEditPart& row : PartsArray) {
    const size_t at = platform::FindNoCase(row.PackageRef, search);
    if (at == std::string::npos) continue;
    ++count;
    if (countOnly) continue;
    // Cuts at the first match and drops the match too: "SOT23-5" with "-" becomes "SOT23". A match
    // at the very start leaves an empty package name.
    row.PackageRef = row.PackageRef.substr(0, at);
    MarkPart(row);
  }
  return count;
}

int32_t BoardEditorState::RenamePackagesRemoveString(const std::string& search, bool countOnly) {
  int32_t count = 0;
  if (search.empty()) return 0;
  for (CBEditPart& row : PartsArray) {
    if (!platform::ContainsNoCase(row.PackageRef, search)) continue;
    ++count;
    if (countOnly) continue;
    // Every match goes, whatever its case: removing "cap_" from "CAP_0805_CAP" gives "0805_CAP",
    // as the last part has no underscore after it.
    row.PackageRef = BoardEdReplaceAll(row.PackageRef, search, "");
    MarkPart(row);
  }
  return count;
}

// ---------------------------------------------------------------------------------------------
// Row selection helpers

std::vector<int32_t> BoardEditorState::SelectRowRange(const std::vector<int32_t>& rows) {
  // Without this test minmax_element would return end iterators, and reading through them is
  // undefined.
  if (rows.empty()) return {};
  const auto [low, high] = std::minmax_element(rows.begin(), rows.end());
  std::vector<int32_t> range;
  range.reserve(static_cast<size_t>(*high - *low + 1));
  // Gaps are filled in, whatever order the rows came in: 7, 3 and 5 give 3, 4, 5, 6, 7.
  for (int32_t r = *low; r <= *high; ++r) range.push_back(r);
  return range;
}

// PinCount is the number read from the board when the table was filled; no cell edit changes it.
std::vector<int32_t> BoardEditorState::SelectPartsWithNoPins() const {
  return RowsWhere(PartsArray, [](const CBEditPart& p) { return p.PinCount == 0; });
}
std::vector<int32_t> BoardEditorState::SelectPartsWithPinCount(int32_t count) const {
  return RowsWhere(PartsArray, [count](const CBEditPart& p) { return p.PinCount == count; });
}
// The side must be equal, so a part on both sides (3) is found neither for side 1 nor for side 2.
std::vector<int32_t> BoardEditorState::SelectPartsOnSide(int32_t side) const {
  return RowsWhere(PartsArray, [side](const CBEditPart& p) { return p.Side == side; });
}
// Reads the flag stored when the row was filled or resized, not the centre as it now stands in the
// row.
std::vector<int32_t> BoardEditorState::SelectPartsAtZero() const {
  return RowsWhere(PartsArray, [](const CBEditPart& p) { return p.AtZero; });
}
std::vector<int32_t> BoardEditorState::SelectPartsWithNoSize() const {
  return RowsWhere(PartsArray, [](const CBEditPart& p) { return p.NoSize; });
}
std::vector<int32_t> BoardEditorState::SelectHiddenParts() const {
  return RowsWhere(PartsArray, [](const CBEditPart& p) { return p.Hidden; });
}
// Finds the rows that MarkPart has flagged, including parts that only took over a new height from
// another part of their package.
std::vector<int32_t> BoardEditorState::SelectChangedParts() const {
  return RowsWhere(PartsArray, [](const CBEditPart& p) { return p.Changed; });
}
std::vector<int32_t> BoardEditorState::SelectAllParts() const {
  return RowsWhere(PartsArray, [](const CBEditPart&) { return true; });
}
// Compares with the name as edited in the table, which may differ from the name on the board.
std::vector<int32_t> BoardEditorState::SelectPartsLike(const std::string& pattern) const {
  return RowsWhere(PartsArray, [&](const CBEditPart& p) { return BoardEdLike(p.Name, pattern); });
}
std::vector<int32_t> BoardEditorState::SelectPartTypesLike(const std::string& pattern) const {
  return RowsWhere(PartsArray, [&](const CBEditPart& p) { return BoardEdLike(p.PartType, pattern); });
}
std::vector<int32_t> BoardEditorState::SelectPartsByRule(const std::string& pattern, int32_t side, int32_t count,
                                                         int32_t comparison) const {
  return RowsWhere(PartsArray, [&](const CBEditPart& p) {
    // Each condition can be switched off: an empty pattern, side 4, or a comparison other than 1
    // to 3. With side 1, count 8 and comparison 2, the parts on side 1 with 9 or more pins are
    // selected.
    if (!pattern.empty() && !BoardEdLike(p.Name, pattern)) return false;
    if (side != 4 && p.Side != side) return false;
    switch (comparison) {
      case 1: return p.PinCount == count;
      case 2: return p.PinCount > count;
      case 3: return p.PinCount < count;
      default: return true;
    }
  });
}
std::vector<int32_t> BoardEditorState::SelectNoConnectNets() const {
  return RowsWhere(NetsArray, [](const CBEditNet& n) { return n.NoConnect; });
}
std::vector<int32_t> BoardEditorState::SelectNoConnectNetsWithPads() const {
  // A no-connect net without a per-net object has no pads the program knows of: not selected.
  return RowsWhere(NetsArray, [this](const CBEditNet& n) {
    if (!n.NoConnect || !myCB_) return false;
    // Pad knowledge comes from the per-net object, found by net ID because the net may have been
    // renamed in the row.
    auto net = myCB_->GetNetFromNetID(n.ID);
    return net && net->MultiplePadsOnNet();
  });
}
std::vector<int32_t> BoardEditorState::SelectNetsLike(const std::string& pattern) const {
  return RowsWhere(NetsArray, [&](const CBEditNet& n) { return BoardEdLike(n.Name, pattern); });
}
std::vector<int32_t> BoardEditorState::SelectProbesOnNetsLike(const std::string& pattern) const {
  return RowsWhere(ProbesArray, [&](const CBEditProbe& p) { return BoardEdLike(p.NetName, pattern); });
}
// AddProbesToSelectedParts sets this flag on the rows it creates; rows loaded from the fixture are
// default rows filled without it.
std::vector<int32_t> BoardEditorState::SelectNewProbes() const {
  return RowsWhere(ProbesArray, [](const CBEditProbe& p) { return p.New; });
}

std::vector<int32_t> BoardEditorState::SelectDuplicateProbesOnNets(const std::string& pattern, int32_t mode) const {
  // The set puts rows gathered net by net into rising order for the returned list.
  std::set<int32_t> selected;
  for (const auto& [netID, entry] : NetProbesArray) {
    if (netID < 1 || entry.Count < 2) continue;
    std::vector<int32_t> marked;
    for (int32_t row : entry.ProbeRows) {
      // The stored row numbers are checked against the table as it is now before they are used as
      // an index.
      if (!BoardEdValidRow(row, ProbesArray.size())) continue;
      const CBEditProbe& p = ProbesArray[static_cast<size_t>(row)];
      bool mark = false;
      // Mode 0 marks every probe of the net; 1 and 2 test the pad type for and against the
      // pattern, 4 and 5 the name. Any other mode marks none.
      switch (mode) {
        case 0: mark = true; break;
        case 1: mark = BoardEdLike(p.PadType, pattern); break;
        case 2: mark = !BoardEdLike(p.PadType, pattern); break;
        case 4: mark = BoardEdLike(p.Name, pattern); break;
        case 5: mark = !BoardEdLike(p.Name, pattern); break;
        default: break;
      }
      // For a net with rows 2, 5 and 8, mode 0 marks all three and then spares row 2. If a pattern
      // marks just 5 and 8, both stay marked, as row 2 already remains.
      if (mark) marked.push_back(row);
    }
    // One probe of the net stays unselected.
    if (!marked.empty() && marked.size() == entry.ProbeRows.size()) marked.erase(marked.begin());
    selected.insert(marked.begin(), marked.end());
  }
  return {selected.begin(), selected.end()};
}

// ---------------------------------------------------------------------------------------------
// Row edit helpers

void BoardEditorState::SetNetsClass(const std::vector<int32_t>& rows, int32_t netClass) {
  // This and the next two setters change the row copies, not the board. Rows outside the table are
  // skipped, and MarkChanged runs only when at least one row was in range.
  for (int32_t r : rows)
    if (BoardEdValidRow(r, NetsArray.size())) {
      NetsArray[static_cast<size_t>(r)].Class = netClass;
      NetsArray[static_cast<size_t>(r)].Changed = true;
      MarkChanged();
    }
}

void BoardEditorState::SetNetsNoConnect(const std::vector<int32_t>& rows, bool flag) {
  for (int32_t r : rows)
    if (BoardEdValidRow(r, NetsArray.size())) {
      // True means not connected. A row whose flag no longer fits netView stays in the table until
      // FillNetsArray runs again.
      NetsArray[static_cast<size_t>(r)].NoConnect = flag;
      NetsArray[static_cast<size_t>(r)].Changed = true;
      MarkChanged();
    }
}

void BoardEditorState::SetNetsProbeCount(const std::vector<int32_t>& rows, int32_t count) {
  for (int32_t r : rows)
    if (BoardEdValidRow(r, NetsArray.size())) {
      NetsArray[static_cast<size_t>(r)].MinProbeCount = count;
      NetsArray[static_cast<size_t>(r)].Changed = true;
      MarkChanged();
    }
}

void BoardEditorState::ClearSelectedPartsDevice(const std::vector<int32_t>& rows) {
  // Clearing is setting an empty device name, so the rows are marked as for any other device
  // change.
  SetSelectedPartsDevice(rows, {});
}

void BoardEditorState::SetSelectedPartsDevice(const std::vector<int32_t>& rows, const std::string& device) {
  for (int32_t r : rows)
    if (BoardEdValidRow(r, PartsArray.size())) {
      PartsArray[static_cast<size_t>(r)].DeviceName = device;
      MarkPart(PartsArray[static_cast<size_t>(r)]);
    }
}

void BoardEditorState::SetSelectedPartsSide(const std::vector<int32_t>& rows, int32_t side) {
  for (int32_t r : rows) {
    if (!BoardEdValidRow(r, PartsArray.size())) continue;
    CBEditPart& p = PartsArray[static_cast<size_t>(r)];
    // Side 0 asks for a flip: 3 - 1 gives 2 and 3 - 2 gives 1. A part on both sides keeps its
    // side, yet its row is marked like the others.
    if (side != 0)
      p.Side = side;
    else if (p.Side == 1 || p.Side == 2)
      p.Side = 3 - p.Side;
    MarkPart(p);
  }
}

void BoardEditorState::MoveSelectedParts(const std::vector<int32_t>& rows, float dx, float dy) {
  for (int32_t r : rows) {
    if (!BoardEdValidRow(r, PartsArray.size())) continue;
    CBEditPart& p = PartsArray[static_cast<size_t>(r)];
    // The offsets are added to the row's present centre, so repeated calls add up; the part on the
    // board does not move here.
    p.XCenter += dx;
    p.YCenter += dy;
    MarkPart(p);
  }
}

void BoardEditorState::SwitchSelectedPartsPinSides(const std::vector<int32_t>& rows) {
  for (int32_t r : rows)
    if (BoardEdValidRow(r, PartsArray.size())) {
      // Sets a request on the row and is no toggle: a second call does not cancel the first. The
      // row's Side is left as it is.
      PartsArray[static_cast<size_t>(r)].SwitchPinSides = true;
      MarkPart(PartsArray[static_cast<size_t>(r)]);
    }
}

// Numbers the probes in sequence from `start`, or with addOffset adds `start` to each probe's own
// number. For rows 4 and 2 with start 100, row 2 gets 100 and row 4 gets 101; with addOffset,
// numbers 7 and 9 become 107 and 109. It returns false, with nothing changed, when a number does
// not fit in 32 bits, and true for an empty list.
bool BoardEditorState::NumberSelectedProbes(std::vector<int32_t> rows, int32_t start, bool addOffset) {
  if (rows.empty()) return true;
  // Sorted so that the numbers run down the table whatever the order of selection.
  std::sort(rows.begin(), rows.end());
  // Invalid rows go before the counting, so they use up no number and leave no gap in the
  // sequence.
  rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int32_t r) { return !BoardEdValidRow(r, ProbesArray.size()); }),
             rows.end());
  // Every new number is worked out first: one that does not fit leaves all rows as they were.
  std::vector<int32_t> numbers;
  // Counted in 64 bits, so going past 2147483647 shows up as a value out of range instead of
  // overflowing.
  int64_t next = start;
  for (int32_t r : rows) {
    const int64_t number = addOffset ? int64_t{ProbesArray[static_cast<size_t>(r)].Number} + start : next++;
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return false;
    numbers.push_back(static_cast<int32_t>(number));
  }
  for (size_t k = 0; k < rows.size(); ++k) {
    CBEditProbe& p = ProbesArray[static_cast<size_t>(rows[k])];
    p.Number = numbers[k];
    p.Changed = true;
    MarkChanged();
  }
  return true;
}

void BoardEditorState::ResizeSelectedParts(const std::vector<int32_t>& rows) {
  // Unlike the helpers above, this one changes the parts on the board at once and then copies the
  // outcome back into the rows.
  if (!cb_) return;
  auto parts = cb_->Parts();
  bool resized = false;
  for (int32_t r : rows) {
    if (!BoardEdValidRow(r, PartsArray.size())) continue;
    CBEditPart& row = PartsArray[static_cast<size_t>(r)];
    // By ID: a name edited in the table is not on the board yet.
    auto part = parts ? parts->LookUpID(row.ID) : nullptr;
    if (!part) continue;
    // A part that cannot be resized is passed over with its row unchanged, and the remaining parts
    // are still handled.
    try {
      part->Resize(0, 0, 0);
    } catch (...) {
      continue;
    }
    // The row follows the board: a later save of the row must not move the part back.
    row.XCenter = part->XCenter();
    row.YCenter = part->YCenter();
    row.Rotation = part->Rotation();
    row.NoSize = part->Width() == 0 || part->Height() == 0;
    row.AtZero = row.XCenter == 0 && row.YCenter == 0;
    resized = true;
  }
  // The change is already on the board, so the project is marked as changed and the rows are not;
  // if no part was resized, neither is.
  if (resized) CurrentSession().SetProjectChanged(true);
}

int32_t BoardEditorState::pfMaxProbeNumber() const {
  // Starting from 0 means that an empty table, or one with only negative numbers, gives 0, and the
  // next new probe gets 1.
  int32_t best = 0;
  for (const CBEditProbe& p : ProbesArray) best = std::max(best, p.Number);
  return best;
}

void BoardEditorState::AddProbesToSelectedParts(const std::vector<int32_t>& rows) {
  // The highest number is looked up once and then counted up: with 41 as the highest, three parts
  // give probes 42, 43 and 44.
  int32_t number = pfMaxProbeNumber();
  // The blank row of an empty table is replaced by the first new row.
  const bool blank = ProbesTableBlank();
  bool first = true;
  for (int32_t r : rows) {
    if (!BoardEdValidRow(r, PartsArray.size())) continue;
    const CBEditPart& part = PartsArray[static_cast<size_t>(r)];
    CBEditProbe probe;
    // New tells this row from the blank one, since neither has a TPID; DeleteProbeRows also uses
    // it to drop the row without recording a deletion.
    probe.New = true;
    probe.Number = ++number;
    probe.Side = part.Side;
    probe.Family = 1;
    // The probe goes to the part's centre as it stands in the row, including moves not saved yet.
    probe.X = part.XCenter;
    probe.Y = part.YCenter;
    if (blank && first)
      ProbesArray[0] = probe;
    else
      ProbesArray.push_back(probe);
    first = false;
  }
  MarkChanged();
}

// ---------------------------------------------------------------------------------------------
// Deleting rows

namespace {

// Moves the given rows from `table` to the end of `deleted`, keeping the order on both sides. From
// A, B, C, D with rows 3, 1 and 1, the table keeps A and C, and `deleted` gains B and D. Rows
// outside the table are ignored.
template <typename Row>
void BoardEdMoveRows(std::vector<Row>& table, std::vector<int32_t> rows, std::vector<Row>& deleted,
                     const std::function<void(Row&)>& onMove) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // The row numbers refer to the table before any deletion, so they are flagged first; erasing one
  // at a time would shift the ones that follow.
  std::vector<bool> drop(table.size(), false);
  for (int32_t r : rows)
    if (BoardEdValidRow(r, table.size())) drop[static_cast<size_t>(r)] = true;
  std::vector<Row> kept;
  kept.reserve(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    if (drop[i]) {
      // Called before the move, so whatever it writes into the row travels along to the deleted
      // list.
      onMove(table[i]);
      deleted.push_back(std::move(table[i]));
    } else {
      kept.push_back(std::move(table[i]));
    }
  }
  table = std::move(kept);
  // Puts back the blank row that the other methods expect in an empty table; callers must
  // therefore not take the array size as the item count.
  if (table.empty()) table.resize(1);
}

}  // namespace

bool BoardEditorState::PartsTableBlank() const {
  // OrigName is tested and not Name, because a name typed into the blank row does not make it a
  // part.
  return PartsArray.size() == 1 && PartsArray[0].ID == 0 && PartsArray[0].OrigName.empty();
}

bool BoardEditorState::ProbesTableBlank() const {
  // A probe added in the editor also has no TPID, so New must be tested too, or a table holding
  // just that probe would count as empty.
  return ProbesArray.size() == 1 && ProbesArray[0].TPID == 0 && !ProbesArray[0].New;
}

void BoardEditorState::DeletePartRows(std::vector<int32_t> rows, bool pads, bool vias) {
  // The blank row stands for no part and must not end up in DeletedParts.
  if (PartsTableBlank()) return;
  const size_t before = DeletedParts.size();
  BoardEdMoveRows<CBEditPart>(PartsArray, std::move(rows), DeletedParts, [&](CBEditPart& p) {
    // The choice is stored with each deleted part, so separate deletions can differ in whether
    // pads and vias go too.
    p.DeletePads = pads;
    p.DeleteVias = vias;
  });
  // After the last part is deleted the array holds the blank row again, and the count has to be 0,
  // not 1.
  PartsCount = PartsTableBlank() ? 0 : static_cast<int32_t>(PartsArray.size());
  if (DeletedParts.size() != before) MarkChanged();
}

void BoardEditorState::DeleteNetRows(std::vector<int32_t> rows) {
  // A count of 0 means that the single row is the blank one, so there is no net to delete.
  if (NetsCount == 0) return;
  const size_t before = DeletedNets.size();
  BoardEdMoveRows<CBEditNet>(NetsArray, std::move(rows), DeletedNets, [](CBEditNet&) {});
  // Only the rows moved in this call are subtracted: with 10 nets and 3 valid rows, 7 remain,
  // whatever was deleted earlier.
  NetsCount -= static_cast<int32_t>(DeletedNets.size() - before);
  if (DeletedNets.size() != before) MarkChanged();
}

void BoardEditorState::DeleteProbeRows(std::vector<int32_t> rows) {
  const size_t before = DeletedProbes.size();
  // Collected apart from DeletedProbes, because not every removed row belongs in that list.
  std::vector<CBEditProbe> moved;
  BoardEdMoveRows<CBEditProbe>(ProbesArray, std::move(rows), moved, [](CBEditProbe&) {});
  // Rows added in the editor have no test point: they simply go.
  for (auto& p : moved)
    if (!p.New && p.TPID != 0) DeletedProbes.push_back(std::move(p));
  // Kept from going negative: removing the blank row of an empty table would otherwise give -1.
  ProbesCount = std::max(0, ProbesCount - static_cast<int32_t>(moved.size()));
  // The remaining probes have moved up, so the row numbers stored for each net are out of date
  // until this runs.
  FillNetProbesArray();
  // Removing only new probes leaves DeletedProbes as long as it was but is still a change, hence
  // the test on `moved`.
  if (!moved.empty() || DeletedProbes.size() != before) MarkChanged();
}

}  // namespace qx
