/*
 * Lists the pads of one net, or of a net on each of two boards, as rows of text for a grid, the
 * board views and a printed report. BuildPadsOnNetArray fills the rows and heading texts under the
 * current pad filter; the grid then pulls rows by bookmark, a selected row is turned back into a
 * location for the views, and the report prints the same rows. A field can hold both boards'
 * values, the first board's before a carriage return and the second's after it, and builder,
 * selection and report all depend on that form.
 */
#include "app/model/net_display.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

#include "app/base/today.h"
#include "app/model/dft_pads.h"
#include "app/model/my_circuit_board.h"
#include "app/base/captions.h"
#include "app/base/code_names.h"
#include "app/base/file_helpers.h"
#include "app/base/fixture_lookups.h"
#include "app/base/general_report.h"
#include "app/base/grid_helpers.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/report_columns.h"
#include "app/base/units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/rendering/arrow_marks.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/reached_defaults.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/combo_box.h"

namespace qx {

namespace {

constexpr char kCR = '\r';
// The position of each field in a row. ReportHeadings and ReportColumns go by the same positions,
// so a field added or moved here has to be added or moved there too.
enum Field { kBoard, kName, kType, kAccess, kSize, kSide, kX, kY, kProbe, kAlt, kFieldCount };

// Lengths are kept as text in display units; GetNetPadLocation later parses the coordinates from
// this text and converts them back to inches.
std::string Length(float inches) { return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 4)); }

// With an empty first part the result begins with the carriage return, which marks a value that
// belongs to the second board alone.
std::string Joined(const std::string& first, const std::string& second) { return first + kCR + second; }

// Empty without a fixture or without a test point at the spot, otherwise number and name, such as
// "12, P12". The comma in it means that CommaField quotes this field in a comma-delimited report.
std::string ProbeText(const qsb::Fixture* set, float x, float y, int32_t side) {
  if (!set) return {};
  const int32_t index = set->FindTestPoint(x, y, static_cast<qsb::qviSides>(side));
  if (index <= 0) return {};
  return platform::FormatInt(set->TPNumber(index)) + ", " + set->TPName(index);
}

// The part of a field that stands on line 1 (before a carriage return) or line 2.
std::string LinePart(const std::string& field, bool second) {
  const size_t cr = field.find(kCR);
  if (cr == std::string::npos) return second ? std::string() : field;
  return second ? field.substr(cr + 1) : field.substr(0, cr);
}

// A comma-delimited field: quoted when it holds a comma, a quote or a line break.
std::string CommaField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    // A quote inside the text is doubled, so that a reader of the file does not take it for the
    // end of the field.
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string DefaultDate() { return gfTodayIsoDate(); }

// Runs one step of the report; a step that fails is passed over and the report goes on.
template <class Step>
void CarryOn(Step&& step) {
  try {
    step();
  } catch (...) {
  }
}

// Passes text on to a report file; a line that cannot be written is passed over, so the lines
// after it are still written.
class CarryOnWriter final : public platform::TextWriter {
 public:
  // Keeps a reference, so the file has to outlive its use through this object. Catching each write
  // here matters for PrintPads: an exception leaving its loop would drop all the rows that follow.
  explicit CarryOnWriter(platform::TextWriter& file) : file_(file) {}
  void Write(std::string_view text) override {
    CarryOn([&] { file_.Write(text); });
  }

 private:
  platform::TextWriter& file_;
};

}  // namespace

const std::vector<std::string>& clsNetDisplay::ReportHeadings() {
  // The row's field order; the ICT access status has a heading of its own.
  static const std::vector<std::string> headings{"CB",   "Name", "Type", "ICT Access", "Size",
                                                 "Side", "X",    "Y",    "Probe",      "Alt"};
  return headings;
}

const std::vector<int16_t>& clsNetDisplay::ReportColumns() {
  // The column layout keeps the nine columns at their places and puts the status after "Alt".
  static const std::vector<int16_t> columns{1, 5, 15, 95, 25, 35, 45, 55, 65, 80};
  return columns;
}

clsNetDisplay::clsNetDisplay() { Clear(); }

// Leaves one row of empty fields instead of no rows, so the grid and the report still have a blank
// row to show when no pad is listed.
void clsNetDisplay::Clear() { rows_.assign(1, std::vector<std::string>(kFieldCount)); }

// A row outside the list gives a shared empty vector. A reference to a real row holds until the
// rows are cleared or built again.
const std::vector<std::string>& clsNetDisplay::RowFields(int32_t row) const {
  static const std::vector<std::string> none;
  return row >= 0 && row < RowCount() ? rows_[static_cast<size_t>(row)] : none;
}

std::string clsNetDisplay::PadOnNet(int32_t row) const {
  const std::vector<std::string>& fields = RowFields(row);
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += '|';
    text += fields[i];
  }
  return text;
}

int32_t clsNetDisplay::LastGridRow(int32_t index) const {
  // There are five slots, 0 to 4. Slot 4 holds the row TabToPads went to last.
  if (index < 0 || index > 4) platform::Raise(platform::err::kSubscriptOutOfRange, "clsNetDisplay");
  return lastGridRow_[index];
}

void clsNetDisplay::SetLastGridRow(int32_t index, int32_t row) {
  if (index < 0 || index > 4) platform::Raise(platform::err::kSubscriptOutOfRange, "clsNetDisplay");
  lastGridRow_[index] = row;
}

std::function<void(int32_t, int32_t, clsMyCircuitBoard*, int32_t)>& clsNetDisplay::ShowPadRules() {
  // One function-local object serves all callers, so a handler set once is used by every
  // clsNetDisplay.
  static std::function<void(int32_t, int32_t, clsMyCircuitBoard*, int32_t)> show;
  return show;
}

// The status text is worked out before the filter is applied, because the caller shows it in the
// row whatever the filter is. Filter -1 passes every pad, -2 the probeable ones, and other values
// are compared with the pad type code. Without a DFT pads object, probeable stays false, so -2
// passes nothing and the status is empty.
bool clsNetDisplay::pfPadPassesFilter(qsb::Layer& layer, int32_t pad, std::string& status) const {
  bool probeable = false;
  status.clear();
  if (clsDFTPads* dft = gDFTPads()) {
    bool undersized = false, masked = false, maskedPreferred = false, singlePinPart = false;
    int32_t padStatus = 0, partID = 0;
    probeable = dft->PadIsProbeable(layer, pad, undersized, masked, maskedPreferred, padStatus, false, false,
                                    partID, singlePinPart);
    status = clsDFTPads::PadStatusDesc(padStatus);
  }
  if (filter_ == -1) return true;
  if (filter_ == -2) return probeable;
  return static_cast<int32_t>(layer.QVPadType(pad)) == filter_;
}

// Shape 1 is described by its width, other shapes by the smaller dimension: a pad 0.06 wide and
// 0.04 high gives 0.06 for shape 1 and 0.04 otherwise.
std::string clsNetDisplay::pfGetPadSizeText(float width, float height, int32_t shape) {
  return Length(shape == 1 ? width : std::min(width, height));
}

// Works side by side, top then bottom. The first pass lists the first board's pads that pass the
// filter and joins to each the second board's pad at the same location; the second pass adds the
// second board's pads that were not joined. Either net may be null, and the rows then come from
// the other one.
void clsNetDisplay::BuildPadsOnNetArray(qsb::Net* lNet1, qsb::Net* lNet2) {
  Clear();
  // Clear does not touch this slot. With -1 the next TabToPads starts at row 0 of the new list.
  lastGridRow_[4] = -1;
  if (!lNet1 && !lNet2) return;
  unitsLabel_ = gfGetUnitsLabel(Program().tables.gDisplayUnits, true);
  // The first net gives the heading texts; the second gives them when it stands alone.
  qsb::Net* header = lNet1 ? lNet1 : lNet2;
  netName_ = header->Name(0);
  boardCaption_ = gfGetCircuitBoardCaption(header->CircuitBoard(), false);
  qsb::CircuitBoard* board1 = lNet1 ? lNet1->CircuitBoard() : nullptr;
  qsb::CircuitBoard* board2 = lNet2 ? lNet2->CircuitBoard() : nullptr;
  std::shared_ptr<qsb::Fixture> mainSet, altSet;
  // Both fixtures belong to the first board, so rows of pads found on the second board alone have
  // no Probe or Alt text.
  if (lNet1 && board1) {
    mainSet = gfGetFixture(board1, "MFK|");
    altSet = gfGetFixture(board1, "ALTF|");
  }
  std::vector<std::vector<std::string>> rows;
  // Becomes "1" and "2" joined as soon as a side layer of the second board is found. It is
  // declared outside the side loop, so the joined form then stays for the rest of the list.
  std::string boardField = "1";
  for (int32_t side = 1; side <= 2; ++side) {
    const std::string sideWord = side == 1 ? "Top" : "Bottom";
    std::shared_ptr<qsb::Layer> layer1 = board1 ? gfGetSideLayer(board1, side) : nullptr;
    std::shared_ptr<qsb::Layer> layer2 = board2 ? gfGetSideLayer(board2, side) : nullptr;
    std::vector<int32_t> pads2;
    int32_t count2 = 0;
    std::vector<int32_t> matched;
    if (layer2) {
      count2 = layer2->PadsOnNet(lNet2->ID(), pads2);
      boardField = Joined("1", "2");
    }
    if (layer1) {
      std::vector<int32_t> pads1;
      const int32_t count1 = layer1->PadsOnNet(lNet1->ID(), pads1);
      for (int32_t k = 0; k < count1; ++k) {
        const int32_t pad = pads1[static_cast<size_t>(k)];
        std::string status;
        if (!pfPadPassesFilter(*layer1, pad, status)) continue;
        const float x = layer1->PadX(pad), y = layer1->PadY(pad);
        std::vector<std::string> row(kFieldCount);
        row[kBoard] = boardField;
        row[kName] = layer1->PadName(pad);
        row[kType] = gfGetPadTypeName(static_cast<int32_t>(layer1->QVPadType(pad)));
        row[kAccess] = status;
        row[kSize] = pfGetPadSizeText(layer1->PadWidth(pad), layer1->PadHeight(pad),
                                      static_cast<int32_t>(layer1->PadShape(pad)));
        row[kSide] = sideWord;
        row[kX] = Length(x);
        row[kY] = Length(y);
        row[kProbe] = ProbeText(mainSet.get(), x, y, side);
        row[kAlt] = ProbeText(altSet.get(), x, y, side);
        if (layer2) {
          const int32_t other = layer2->FindPad(x, y);
          if (other > 0) {
            std::string otherStatus;
            // The joined pad takes the status stored in its layer and does not go through
            // pfPadPassesFilter; the first board's pad decides whether the row is listed.
            if (gDFTPads()) otherStatus = clsDFTPads::PadStatusDesc(layer2->PadStatus(other));
            row[kName] = Joined(row[kName], layer2->PadName(other));
            row[kAccess] = Joined(row[kAccess], otherStatus);
            row[kType] = Joined(row[kType], gfGetPadTypeName(static_cast<int32_t>(layer2->QVPadType(other))));
            row[kX] = Joined(row[kX], Length(layer2->PadX(other)));
            row[kY] = Joined(row[kY], Length(layer2->PadY(other)));
            row[kSize] =
                Joined(row[kSize], pfGetPadSizeText(layer2->PadWidth(other), layer2->PadHeight(other),
                                                    static_cast<int32_t>(layer2->PadShape(other))));
            row[kSide] = Joined(sideWord, sideWord);
            matched.push_back(other);
          }
        }
        rows.push_back(std::move(row));
      }
    }
    if (layer2) {
      for (int32_t k = 0; k < count2; ++k) {
        const int32_t pad = pads2[static_cast<size_t>(k)];
        // A pad already shown on the second line of a first-pass row would otherwise be listed
        // twice. A pad whose partner was filtered out is not in matched, so it can still get a row
        // of its own.
        if (std::find(matched.begin(), matched.end(), pad) != matched.end()) continue;
        std::string status;
        if (!pfPadPassesFilter(*layer2, pad, status)) continue;
        std::vector<std::string> row(kFieldCount);
        row[kBoard] = boardField;
        row[kName] = Joined("", layer2->PadName(pad));
        row[kType] = Joined("", gfGetPadTypeName(static_cast<int32_t>(layer2->QVPadType(pad))));
        row[kAccess] = Joined("", status);
        row[kSize] = Joined("", pfGetPadSizeText(layer2->PadWidth(pad), layer2->PadHeight(pad),
                                                 static_cast<int32_t>(layer2->PadShape(pad))));
        row[kSide] = Joined("", sideWord);
        row[kX] = Joined("", Length(layer2->PadX(pad)));
        row[kY] = Joined("", Length(layer2->PadY(pad)));
        rows.push_back(std::move(row));
      }
    }
  }
  // With nothing listed, the blank row left by Clear stays.
  if (!rows.empty()) rows_ = std::move(rows);
}

// The item data are the codes pfPadPassesFilter understands: -1, -2 and the pad types 1 to 10.
void clsNetDisplay::FillPadTypeCombo(platform::ComboBox& cmbBox) const {
  cmbBox.Clear();
  cmbBox.AddItem("All Pads", -1);
  cmbBox.AddItem("ICT Access Pads", -2);
  for (int32_t kind = 1; kind <= 10; ++kind) cmbBox.AddItem(gfGetPadTypeName(kind), kind);
  cmbBox.SetListIndex(0);
}

void clsNetDisplay::PadTypeComboClick(const platform::ComboBox& cmbBox) {
  const int32_t index = cmbBox.ListIndex();
  // Without a selection the earlier filter stays in force. The rows are not rebuilt here, yet the
  // report heading prints filterText_ as it stands, so BuildPadsOnNetArray has to run again for
  // rows and heading to agree.
  if (index < 0) return;
  filter_ = cmbBox.ItemData(index);
  filterText_ = cmbBox.List(index);
}

// The bookmark is the row number as text, and reading starts at the row after it, or before it
// when reading backwards. With 10 rows, bookmark "7" and 3 rows wanted forwards, rows 8 and 9 are
// delivered and 2 is reported as filled. An empty bookmark starts at the first row, or at the last
// when reading backwards.
void clsNetDisplay::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                    bool readPriorRows) {
  int32_t filled = 0;
  try {
    const int32_t step = readPriorRows ? -1 : 1;
    int32_t r = 0;
    if (startBookmark.empty()) {
      r = readPriorRows ? RowCount() - 1 : 0;
    } else {
      int32_t start = 0;
      if (!platform::TryParseInt32(startBookmark, start)) {
        buffer.SetRowsFilled(0);
        return;
      }
      r = start + step;
    }
    const int32_t columns = std::min(buffer.ColumnCount(), static_cast<int32_t>(kFieldCount));
    for (; filled < buffer.RowsWanted() && r >= 0 && r < RowCount(); ++filled, r += step) {
      const std::vector<std::string>& fields = rows_[static_cast<size_t>(r)];
      for (int32_t c = 0; c < columns; ++c)
        buffer.SetValue(filled, c, platform::GridCell::Text(fields[static_cast<size_t>(c)]));
      buffer.SetBookmark(filled, platform::FormatInt(r));
    }
  } catch (...) {
  }
  // filled is raised after a row has its values and bookmark, so when an exception breaks the loop
  // the grid is told of the complete rows alone.
  buffer.SetRowsFilled(filled);
}

// When the answer is false the output arguments are left as they were. ViewPort is set to true for
// a pad of the second board but is not reset for others, so the caller has to start it at false.
bool clsNetDisplay::GetNetPadLocation(platform::DataGrid* dbgPads, float& X, float& Y, int32_t& Side,
                                      bool& ViewPort) const {
  if (!dbgPads) return false;
  const int32_t row = gfGetGridRow(dbgPads);
  if (row < 0 || row >= RowCount()) return false;
  const std::vector<std::string>& fields = rows_[static_cast<size_t>(row)];
  if (fields.size() <= 6) return false;
  bool viewPort = ViewPort;
  const auto value = [&](const std::string& field, bool setViewPort) {
    const size_t cr = field.find(kCR);
    if (cr == std::string::npos) return field;
    // A leading carriage return means that the first board has no pad in this row, so the second
    // board's value is read. X alone sets the flag, which is enough because X and Y are joined in
    // the same way.
    if (cr == 0) {
      if (setViewPort) viewPort = true;
      return field.substr(1);
    }
    return field.substr(0, cr);
  };
  const std::string x = value(fields[kX], true);
  const std::string y = value(fields[kY], false);
  X = gfConvDisplayUnitsToInches(platform::LeadingSingle(x), 0);
  Y = gfConvDisplayUnitsToInches(platform::LeadingSingle(y), 0);
  // A search within the text is needed because the field may hold the word twice or after a
  // carriage return. Text without "Top" counts as the bottom, 2.
  Side = platform::ContainsNoCase(fields[kSide], "Top") ? 1 : 2;
  ViewPort = viewPort;
  return true;
}

bool clsNetDisplay::NetPadsSelectChange(platform::DataGrid& dbgPads, qsb::Quorvex* view1, qsb::Quorvex* view2,
                                        bool view2Visible, clsMyCircuitBoard* MyCB) {
  gsSelectGridRow(dbgPads, gfGetGridRow(&dbgPads));
  float x = 0, y = 0;
  int32_t side = 0;
  bool viewPort = false;
  if (!GetNetPadLocation(&dbgPads, x, y, side, viewPort) || side == 0) return false;
  if (MyCB && MyCB->CB) {
    if (auto layer = gfGetSideLayer(MyCB->CB.get(), side)) {
      const int32_t pad = layer->FindPad(x, y);
      // The pad is looked up again by location on MyCB, and the rules are shown when one is found
      // there.
      if (pad > 0) {
        if (auto& show = ShowPadRules())
          show(pad, layer->PadNetID(pad), MyCB, side);
        else
          platform::NoteReachedDefault("clsNetDisplay::ShowPadRules");
      }
    }
  }
  qsb::ArrowArguments arrow;
  arrow.X = x;
  arrow.Y = y;
  arrow.Side = static_cast<qsb::qviSides>(side);
  arrow.Color = 0x00FF00;  // green
  arrow.FromDirection = qsb::qviArrowDirection::qvFromLeft;
  arrow.ArrowType = qsb::qviArrowType::qvATPointerCrossTip;
  arrow.ArrowWidth = 1;
  // Both views get the arrow, but one of them is turned to the pad's side and location: the second
  // when the row belongs to the second board alone and that view is visible, the first otherwise.
  for (qsb::Quorvex* view : {view1, view2})
    if (view) view->SetArrow(1, arrow, true);
  qsb::Quorvex* shown = viewPort && view2Visible && view2 ? view2 : view1;
  if (shown) shown->SetSide(static_cast<qsb::qviSides>(side), x, y);
  return true;
}

bool clsNetDisplay::TabToPads(platform::DataGrid& dbgPads, qsb::Quorvex* view1, qsb::Quorvex* view2,
                              bool view2Visible, clsMyCircuitBoard* MyCB) {
  int32_t row = lastGridRow_[4] + 1;
  // Past the last row it starts over: with 3 rows, repeated calls after a build go to rows 0, 1, 2
  // and 0 again. The test below zero covers a value stored through SetLastGridRow.
  if (row > RowCount() - 1 || row < 0) row = 0;
  lastGridRow_[4] = row;
  gsSetGridRow(row, dbgPads);
  return NetPadsSelectChange(dbgPads, view1, view2, view2Visible, MyCB);
}

std::string clsNetDisplay::pfFormatReportLine(const std::vector<std::string>& parts, const std::string& Delim,
                                              const std::vector<int16_t>& columns) const {
  const bool comma = Delim == ",";
  // Any delimiter but tab and comma, an empty one included, selects the column layout.
  if (Delim != "\t" && !comma) {
    // Placed from the leftmost column on, whatever the field order.
    std::vector<size_t> order(std::min(parts.size(), columns.size()));
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // With ReportColumns the fields come out in the order 0, 1, 2, 4, 5, 6, 7, 8, 9, 3, since the
    // access status stands at column 95.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return columns[a] < columns[b]; });
    std::vector<std::string> texts;
    std::vector<int16_t> at;
    for (size_t i : order) {
      texts.push_back(parts[i]);
      at.push_back(columns[i]);
    }
    return gfBuildColumnLine(texts, at);
  }
  std::string line;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) line += Delim;
    line += comma ? CommaField(parts[i]) : parts[i];
  }
  return line;
}

// A row in which some field holds a carriage return takes two lines and a blank one after them,
// whatever the delimiter; other rows take one line.
void clsNetDisplay::PrintPads(platform::TextWriter& file, const std::string& Delim,
                              const std::vector<int16_t>& columns, const std::string& Heading) const {
  if (!Heading.empty()) {
    file.WriteLine(Heading);
    file.WriteLine(gfGetUnderline(Heading));
  }
  for (const std::vector<std::string>& fields : rows_) {
    std::vector<std::string> line1, line2;
    bool twoLines = false;
    for (const std::string& field : fields) {
      twoLines = twoLines || field.find(kCR) != std::string::npos;
      line1.push_back(LinePart(field, false));
      line2.push_back(LinePart(field, true));
    }
    file.WriteLine(pfFormatReportLine(line1, Delim, columns));
    if (twoLines) {
      file.WriteLine(pfFormatReportLine(line2, Delim, columns));
      file.WriteLine("");
    }
  }
}

// The report goes through a temporary file whose text is read back and given to the viewer. False
// means that the file could not be opened; once it is open the answer is true, even if single
// steps failed.
bool clsNetDisplay::PrintNetPadsReport(const std::string& Delim) {
  std::unique_ptr<platform::FileTextWriter> file;
  const std::string path = gfOpenTempReportFile(file);
  if (path.empty() || !file) {
    if (!path.empty()) std::filesystem::remove(path);
    return false;
  }
  std::string extension = "txt";
  std::string format = "Format: Column Delimitted";
  if (Delim == "\t") {
    extension = "prn";
    format = "Format: Tab Delimitted";
  } else if (Delim == ",") {
    extension = "csv";
    format = "Format: Comma Delimitted";
  }
  // Every line and every viewer setting is a step of its own: one that fails leaves the rest
  // of the report as it is.
  CarryOnWriter out(*file);
  // The text is passed as a function so that an exception while it is put together, for instance
  // from ReportDate, is caught as well and costs that one line.
  const auto line = [&](const std::function<std::string()>& text) { CarryOn([&] { out.WriteLine(text()); }); };
  line([&] { return "Quorvex " + netName_ + " Net Pads Report, " + (ReportDate ? ReportDate() : DefaultDate()); });
  line([&] { return "Circuit Board: " + boardCaption_; });
  line([&] { return "Units: " + unitsLabel_; });
  line([&] { return "Listed Pads: " + filterText_; });
  line([] { return std::string(); });
  line([&] { return format; });
  line([] { return std::string(); });
  CarryOn([&] { PrintPads(out, Delim, ReportColumns(), pfFormatReportLine(ReportHeadings(), Delim, ReportColumns())); });
  CarryOn([&] { file->Commit(); });
  // The writer is released before the file is read and removed. From here on out refers to a
  // writer that no longer exists and must not be used.
  file.reset();
  std::string text;
  CarryOn([&] {
    std::ifstream in(path, std::ios::binary);
    // If reading fails the text stays as far as it got, possibly empty, and the viewer is still
    // filled with it.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  std::error_code ec;
  // The error code form keeps a failed removal from throwing, so the viewer steps still run.
  std::filesystem::remove(path, ec);
  GeneralReportWindow& viewer = frmGeneralPrint();
  CarryOn([&] { viewer.NewReport(); });
  CarryOn([&] { viewer.ShowReport(text); });
  CarryOn([&] { viewer.SetCaption("Net Pads Report"); });
  CarryOn([&] { viewer.SetFileExtension(extension); });
  CarryOn([&] { viewer.SetReportTitle(netName_ + "_Pads"); });
  CarryOn([&] { viewer.SetSaveFilePrompt("Save Net Pads Report"); });
  return true;
}

}  // namespace qx
