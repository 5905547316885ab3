/*
 * Sorts a board's nets into five boundary-scan categories and serves them to a list of counts, a
 * grid and a text report. FillNetPinsArray has to run before FillNetScanArrays, because the latter
 * copies the pin text into the entries it builds. An entry is one string of three fields parted by
 * bars, and the helpers at the top write that form and take it apart. Ticking a row copies its
 * category into the shown list, from which the grid, NetName and the highlighting work. The board
 * is held weakly, so methods that read it through board_ first check that it still exists.
 */
#include "app/testers/bs_nets.h"

#include "app/base/calc_percent.h"
#include "app/base/net_part_tests.h"
#include "app/base/report_columns.h"
#include "app/base/report_rows.h"
#include "app/probes/grid_rows.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

struct BsNetsCategory {
  const char* key;
  const char* text;
  int32_t color;
};

// The position here is the category index of lists_ and counts_ and the row of the list view, so
// reordering these rows means changing the indexes in FillNetScanArrays too. The last two rows
// divide the third between them.
const BsNetsCategory kBsNetsCategories[clsBSNets::kCategoryCount] = {
    {"Connected", "Interconnect (Testable) BScan Nets", 65280},
    {"Partial", "Nets With BScan Pins", 16744703},
    {"WOScanPins", "Nets Without BScan Pins", 255},
    {"ProbedWOScanPins", "Probed Nets W/O BScan Pins", 65280},
    {"UnProbedWOScanPins", "Un-Probed Nets W/O BScan Pins", 255},
};

// Null marks a type that stays out of the net's text, such as linkage or a TAP pin;
// FillNetPinsArray skips the pin on it.
const char* BsNetsPinTypeWord(qsb::qviBoundaryScanType type) {
  switch (type) {
    case qsb::qviBoundaryScanType::qvBSTIn: return "In";
    case qsb::qviBoundaryScanType::qvBSTInOut: return "InOut";
    case qsb::qviBoundaryScanType::qvBSTOut: return "Out";
    case qsb::qviBoundaryScanType::qvBSTBuffer: return "Buffer";
    default: return nullptr;
  }
}

// An entry's text fields keep a "|" of their own as the unit separator, so that the fields stay
// apart; splitting the entry gives the "|" back.
constexpr char kBsNetsKeptBar = '\x1F';

// A net named A|B is stored with the separator byte between A and B, so the finished entry still
// has just two bars.
std::string BsNetsField(std::string text) {
  for (char& c : text)
    if (c == '|') c = kBsNetsKeptBar;
  return text;
}

// Gives at least one field, since an empty entry yields one empty string; BsNetsEntryName relies
// on that for front(). Kept bars are restored in the cut pieces, because a bar restored in the
// entry itself would be taken for a field break.
std::vector<std::string> BsNetsFields(const std::string& entry) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t bar = entry.find('|', start);
    fields.push_back(entry.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    for (char& c : fields.back())
      if (c == kBsNetsKeptBar) c = '|';
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return fields;
}

std::string BsNetsEntryName(const std::string& entry) { return BsNetsFields(entry.substr(0, entry.find('|'))).front(); }

}  // namespace

// Leaves shownCategory_ as it is, so the next FillNetScanArrays shows the same category again;
// ClearShown is what forgets it.
void clsBSNets::Clear() {
  for (auto& list : lists_) list.clear();
  counts_.fill(0);
  netPins_.clear();
  shown_.clear();
  board_.reset();
}

void clsBSNets::ClearShown() {
  shown_.clear();
  shownCategory_ = -1;
}

// Walks the parts, not the nets, and appends each pin to the text of its net, so the pins of a net
// stand in the board's part order and then by pin number.
void clsBSNets::FillNetPinsArray(const std::shared_ptr<qsb::CircuitBoard>& board) {
  netPins_.clear();
  if (!board) return;
  auto nets = board->Nets();
  for (const auto& part : *board->Parts()) {
    if (!part || part->Tests().Count() == 0) continue;
    for (const auto& test : part->Tests()) {
      if (!test || test->TestType() != qsb::qviPartTestType::qvPTTBoundaryScan) continue;
      for (int32_t pin = 1; pin <= part->PinCount(); ++pin) {
        const int32_t id = part->PinNetID(pin);
        const char* word = BsNetsPinTypeWord(part->PinBoundaryScanType(pin));
        // Tested before netPins_[id] below, which would otherwise create an entry for an ID the
        // net list does not know.
        if (!word || !nets->LookUpID(id)) continue;
        std::string& text = netPins_[id];
        if (!text.empty()) text += ", ";
        text += part->Name() + "-" + part->PinName(pin) + " (" + word + ")";
      }
    }
  }
}

bool clsBSNets::pfIsCountedNet(qsb::Net& net) const { return includeNoConnect_ || !net.NoConnect(); }

// Each counted net goes into one of the categories 0 to 2, and a net of category 2 goes into 3 or
// 4 as well. With 10 nets, 4 complete, 3 partial and 3 others of which 1 is probed, the counts are
// 4, 3, 3, 1 and 2.
void clsBSNets::FillNetScanArrays(const std::shared_ptr<qsb::CircuitBoard>& board) {
  for (auto& list : lists_) list.clear();
  counts_.fill(0);
  if (board) {
    for (const auto& net : *board->Nets()) {
      if (!net || !pfIsCountedNet(*net)) continue;
      std::string entry;
      try {
        entry = BsNetsField(net->Name()) + "|" +
                gfGetBScanTypeName(static_cast<int32_t>(net->Coverage()), static_cast<int32_t>(net->Class())) + "|" +
                BsNetsField(NetPinsText(net->ID()));
      } catch (...) {
        entry.clear();  // counted with an empty entry
      }
      // Starting at 2 makes every coverage the switch does not name count as a net without scan
      // pins.
      int32_t category = 2;
      switch (net->Coverage()) {
        case qsb::qviCoverage::qvCComplete: category = 0; break;
        case qsb::qviCoverage::qvCPartial:
        case qsb::qviCoverage::qvCBiDir:
        case qsb::qviCoverage::qvCInOnly:
        case qsb::qviCoverage::qvCOutOnly: category = 1; break;
        default: break;
      }
      lists_[static_cast<size_t>(category)].push_back(entry);
      ++counts_[static_cast<size_t>(category)];
      if (category == 2) {
        const size_t split = net->IsProbed(qsb::qviSides::qvAny) > 0 ? 3 : 4;
        lists_[split].push_back(entry);
        ++counts_[split];
      }
    }
  }
  // Comes after the counting, so counts_ stays 0 for such a category; readers recognise the
  // placeholder by its empty text, not by the size of the list.
  for (auto& list : lists_)
    if (list.empty()) list.emplace_back();  // a category without nets keeps one empty entry
  // The grid goes on showing the category last chosen (nothing before a choice).
  if (shownCategory_ >= 0) shown_ = lists_[static_cast<size_t>(shownCategory_)];
}

// The reference points into lists_ or to the static empty list, so what it shows changes with the
// next fill or Clear.
const std::vector<std::string>& clsBSNets::CategoryEntries(int32_t category) const {
  static const std::vector<std::string> kNone;
  return category >= 0 && category < kCategoryCount ? lists_[static_cast<size_t>(category)] : kNone;
}

std::string clsBSNets::NetPinsText(int32_t netID) const {
  const auto it = netPins_.find(netID);
  return it == netPins_.end() ? std::string() : it->second;
}

int32_t clsBSNets::NetsCount(int32_t category) const {
  return category >= 0 && category < kCategoryCount ? counts_[static_cast<size_t>(category)] : 0;
}

// Counts on the board at each call, while counts_ dates from the last fill. After the no-connect
// switch changes, a refill is needed to keep the percentages in step.
int32_t clsBSNets::CountedNets() const {
  auto board = board_.lock();
  int32_t total = 0;
  if (board)
    for (const auto& net : *board->Nets())
      if (net && pfIsCountedNet(*net)) ++total;
  return total;
}

int32_t clsBSNets::pfGetCategoryColor(const std::string& key) const {
  if (!highlightNets_) return 0;
  for (const auto& c : kBsNetsCategories)
    if (key == c.key) return c.color;
  return 0;
}

void clsBSNets::InitBoundaryScanListView(platform::ListView& List) {
  List.Clear();
  List.SetColumns({{"Type"}, {"Count"}, {"%"}});
  for (const auto& c : kBsNetsCategories) {
    platform::ListItem item;
    item.key = c.key;
    item.text = c.text;
    List.Add(std::move(item));
  }
}

// Takes the row number as the category, so the rows must stand in the order
// InitBoundaryScanListView gave them. 5 nets of 20 show as 25 percent.
void clsBSNets::ListBSCounts(platform::ListView& List) const {
  if (!board_.lock()) return;
  const int32_t total = CountedNets();
  for (size_t row = 0; row < List.Count(); ++row) {
    const std::string key = List.At(row).key;
    const int32_t n = NetsCount(static_cast<int32_t>(row));
    List.SetText(key, 1, std::to_string(n));
    // 33.3, 100, 0: to one decimal, halves to even.
    List.SetText(key, 2, platform::FormatSingle(gfCalcPercent(n, total, 1)));
    List.SetColor(key, pfGetCategoryColor(key));
  }
}

// The index counts from 1, so 3 chooses category 2; one outside 1 to 5 empties the shown list.
// shown_ must be set before the highlighting, which reads it.
void clsBSNets::BoundaryScanItemCheck(const platform::ListItem& item, int32_t itemIndex) {
  shownCategory_ = itemIndex >= 1 && itemIndex <= kCategoryCount ? itemIndex - 1 : -1;
  shown_ = CategoryEntries(itemIndex - 1);
  psHighlightCategoryNets(item.key);
}

// Takes the colour off all nets first, so the highlight of the category chosen before disappears.
// With highlighting off it returns earlier and leaves the colours untouched.
void clsBSNets::psHighlightCategoryNets(const std::string& key) {
  auto board = board_.lock();
  if (!board || !highlightNets_) return;
  auto nets = board->Nets();
  for (const auto& net : *nets) net->SetColor(0);
  const int32_t color = pfGetCategoryColor(key);
  if (color <= 0) return;
  for (const std::string& entry : shown_) {
    if (entry.empty()) continue;
    if (auto net = nets->LookUp(BsNetsEntryName(entry))) net->SetColor(color);
  }
}

std::string clsBSNets::NetName(int32_t CurRow) const {
  if (CurRow < 0 || static_cast<size_t>(CurRow) >= shown_.size()) return {};
  return BsNetsEntryName(shown_[static_cast<size_t>(CurRow)]);
}

void clsBSNets::ScannedNets_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                            bool ReadPriorRows) const {
  try {
    int32_t rows = static_cast<int32_t>(shown_.size());
    // The placeholder of a category without nets is not a row; without this test the grid would
    // show one blank line.
    if (rows == 1 && shown_.front().empty()) rows = 0;
    // Read backwards from no start, the rows begin at the list's last row, as the grid finds its
    // row count so (from the buffer's last row it would count one row).
    gsServeGridRows(RowBuf, StartLocation, ReadPriorRows, rows,
                    [this](int32_t r, int32_t row, platform::GridRowBuffer& b) {
                      // An entry left empty by a failed read splits into a single field, so the
                      // columns beyond it get empty text.
                      const auto fields = BsNetsFields(shown_[static_cast<size_t>(r)]);
                      for (int32_t c = 0; c < 3 && c < b.ColumnCount(); ++c)
                        b.SetValue(row, c,
                                   platform::GridCell::Text(static_cast<size_t>(c) < fields.size()
                                                                ? fields[static_cast<size_t>(c)]
                                                                : ""));
                    });
  } catch (...) {
    RowBuf.SetRowsFilled(0);
  }
}

void clsBSNets::PrintNets(platform::TextWriter& out, const std::string& delimiter, const std::vector<int16_t>& columns,
                          int32_t category) {
  if (!board_.lock()) return;
  for (const std::string& entry : CategoryEntries(category)) {
    // Passes over the placeholder and the nets whose entry could not be built, so a report can
    // have fewer lines than NetsCount says.
    if (entry.empty()) continue;
    const auto fields = BsNetsFields(entry);
    out.WriteLine(gfReportRowKeepingFields(fields, delimiter, columns));
  }
}

}  // namespace qx
