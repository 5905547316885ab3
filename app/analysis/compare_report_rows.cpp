// The rows of a compare report for the grid, the report text and the find.
#include "app/analysis/compare_report_rows.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/analysis/compare_lists.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/net_matching.h"
#include "app/base/captions.h"
#include "app/base/code_names.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/report_lines.h"
#include "app/base/string_helpers.h"
#include "app/base/units.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/analysis/dft_analysis.h"
#include "app/model/dft_pads.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "boardlib/devices/device.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/ui/data_grid.h"

namespace qx {

namespace {

// Pad texts of a probe row are cut to 37 characters with no mark, so the cut length is also the
// longest text the cell can hold.
constexpr size_t kRowsPadCut = 37;
// This counts the finished text, dots included: a list of 41 or more characters keeps its first 38
// and gets "..", which makes 40 again.
constexpr size_t kRowsPinsLimit = 40;

// Rounds to three decimals without converting units, so 0.12345 becomes 0.123. Lengths that must
// follow the display unit go through RowsDisplay3 instead.
std::string RowsRound3(float value) { return platform::FormatSingle(std::round(value * 1000.0f) / 1000.0f); }

std::string RowsDisplay3(float inches) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 3));
}

// Strips blanks only; tabs and line breaks stay. The check for a text of nothing but blanks has to
// come first, because the substr below needs a valid start.
std::string RowsTrim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// No list, a negative column or a column past the end of the list all count as hidden. Text and
// find mode therefore deliver nothing through gfDeliverCompareColumn when args.shown is null.
bool RowsColumnShown(const CompareRowArgs& args, int32_t column) {
  return args.shown && column >= 0 && static_cast<size_t>(column) < args.shown->size() &&
         (*args.shown)[static_cast<size_t>(column)];
}

// A column without a width counts as 0 wide, so the next shown column gets the same start
// position.
int32_t RowsWidth(const CompareRowArgs& args, int32_t column) {
  if (!args.widths || column < 0 || static_cast<size_t>(column) >= args.widths->size()) return 0;
  return (*args.widths)[static_cast<size_t>(column)];
}

// Clears the text output only. args.found is left as it is, and since a find returns that flag, a
// true left over from an earlier row would end the next row at its first shown column. A caller
// that reuses args for a find has to clear it between rows.
void RowsResetLines(CompareRowArgs& args) {
  args.line1.clear(), args.line2.clear();
  args.position = 1;
}

// The lock lasts only for this call, so the raw pointer is good only while something else owns the
// board. Null when that compare board is not set or is gone.
qsb::CircuitBoard* RowsBoard(bool second) {
  auto board = (second ? gCompareState().CompareCB2 : gCompareState().CompareCB1).lock();
  return board.get();
}

qsb::CircuitBoard* RowsPartBoard(const clsPart& part) {
  return part.QXPart() ? part.QXPart()->CircuitBoard() : nullptr;
}

qsb::CircuitBoard* RowsNetBoard(const clsNet& net) {
  return net.mhrNet ? net.mhrNet->CircuitBoard() : nullptr;
}

// At most one name gets a suffix. The subset mark is tested first on net 1, then on net 2, and
// wins over the class name; class 2 without a subset mark adds nothing, and a class outside 1 to 3
// leaves both names alone.
void RowsNetSuffixes(const clsNet* net1, const clsNet* net2, std::string& text1, std::string& text2) {
  const int32_t k = gfClassifyNetPair(net1, net2);
  if (k < 1 || k > 3) return;
  if (net1 && net1->PinListMatch == 2)
    text1 += " (Subset)";
  else if (net2 && net2->PinListMatch == 2)
    text2 += " (Subset)";
  else if (k != 2)
    text2 += " (" + gfNetListTypeName(k, true) + ")";
}

}  // namespace

int32_t CompareProbeListMode() { return Program().tables.gnProbeListView; }

std::string gfJoinWithCR(const std::string& text1, const std::string& text2) {
  if (text2.empty()) return text1;
  return text1 + "\r" + text2;
}

std::string gfAddCompareTextAtColumn(const std::string& line, const std::string& text, int32_t column) {
  return gfAddTextAtColumnKept(line, text, column);
}

// An empty separator switches off the delimiter test, so only quotes and line breaks can then
// cause quoting. For example a"b comes back as "a""b".
std::string gfQuoteDelimitedField(const std::string& text, const std::string& separator) {
  const bool quote = (!separator.empty() && text.find(separator) != std::string::npos) ||
                     text.find_first_of("\"\r\n") != std::string::npos;
  if (!quote) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The single outlet for the formatters that build their cells column by column: they compute a
// column's two texts without caring about the mode, and this decides where they go. Grid and text
// mode return false so that the formatter runs through its remaining columns; only a find can
// return true and cut the row short.
bool gfDeliverCompareColumn(CompareRowArgs& args, int32_t column, const std::string& text1,
                            const std::string& text2) {
  switch (args.mode) {
    case kCompareRowGrid:
      // The shown flags are not consulted for the grid: hidden columns are filled too. A column
      // the buffer does not have is skipped, so a formatter may offer more columns than the grid
      // holds.
      if (args.buffer && args.buffer->ColumnCount() > column)
        args.buffer->SetValue(args.row, column, platform::GridCell::Text(gfJoinWithCR(text1, text2)));
      return false;
    case kCompareRowText:
      if (!RowsColumnShown(args, column)) return false;
      // In delimited text args.position is no column but a flag: 1 means that nothing has been
      // written yet, 2 that a separator is due before the next field. An empty field still takes
      // its separator, which keeps both lines at the same number of fields.
      if (args.separator != "|") {
        const std::string f1 = gfQuoteDelimitedField(text1, args.separator);
        const std::string f2 = gfQuoteDelimitedField(text2, args.separator);
        // Every shown column keeps its place, so the first one never takes a separator.
        const bool first = args.position == 1;
        args.line1 += (first ? "" : args.separator) + f1;
        args.line2 += (first ? "" : args.separator) + f2;
        args.position = 2;
      } else {
        // Both lines use the same start column, so the texts of the two boards stay below each
        // other. With widths 10 and 20 the first text starts at 1, the second at 11, and a third
        // would start at 31. The position advances by the width even when the text is empty or
        // longer than its column.
        args.line1 = gfAddCompareTextAtColumn(args.line1, text1, args.position);
        args.line2 = gfAddCompareTextAtColumn(args.line2, text2, args.position);
        args.position += RowsWidth(args, column);
      }
      return false;
    case kCompareRowFind:
      // Hidden columns are not searched, so a find cannot stop at a row for a text the user does
      // not see.
      if (!RowsColumnShown(args, column)) return false;
      if (gfTextContains(args.findText, text1, args.wholeWord) ||
          gfTextContains(args.findText, text2, args.wholeWord))
        args.found = true;
      return args.found;
    default: return false;
  }
}

// Both texts are overwritten, each from the pad this one probe holds for that board. A size of 0
// stands for no pad and reads "None"; otherwise the text is the rounded size, a comma and the
// description, such as "0.035, " and the pad's text.
void gsProbePadSizeTexts(const clsProbe& probe, std::string& text1, std::string& text2) {
  for (int32_t n = 1; n <= 2; ++n) {
    std::string& text = n == 1 ? text1 : text2;
    text = probe.PadSize(n) != 0 ? RowsRound3(probe.PadSize(n)) + ", " + probe.PadDesc(n) : "None";
  }
}

// The finding is stored on probe 1 but shown in the board-2 text. Type 3 replaces the label of
// probe 2, while 7 and 6 append to it: "TP5" becomes "TP5 (Shifted)", and an empty label gives
// "(Shifted)" without a leading blank. Without probe 1 there is no finding, and the plain labels
// stay.
void gsProbePairPadTexts(const clsProbe* probe1, const clsProbe* probe2, std::string& text1,
                         std::string& text2) {
  text1 = gfProbeLabel(probe1, CompareProbeListMode());
  text2 = gfProbeLabel(probe2, CompareProbeListMode());
  if (!probe1) return;
  switch (probe1->PadMatchType()) {
    case 3: text2 = "No Pad"; break;
    case 7: text2 = text2.empty() ? "(Shifted)" : text2 + " (Shifted)"; break;
    case 6: text2 = text2.empty() ? "(Masked)" : text2 + " (Masked)"; break;
    default: break;
  }
}

// The text of a missing net is not touched, so callers pass in empty strings or whatever should
// stand in its place.
void gsNetPairProbeLists(const clsNet* net1, const clsNet* net2, int32_t list, std::string& text1,
                         std::string& text2) {
  if (net1) text1 = gfNetProbeList(net1, list);
  if (net2) text2 = gfNetProbeList(net2, list);
}

void gfNetPairNames(const clsNet* net1, const clsNet* net2, std::string& text1, std::string& text2) {
  if (net1) text1 = net1->Name;
  if (net2) text2 = net2->Name;
  RowsNetSuffixes(net1, net2, text1, text2);
}

void gsAnnotateNetPairNames(const clsNet* net1, const clsNet* net2, std::string& text1, std::string& text2) {
  text1 = net1 ? net1->Name : "Missing";
  text2 = net2 ? net2->Name : "Missing";
  RowsNetSuffixes(net1, net2, text1, text2);
}

std::string gfProbeRowKind(bool alternate) { return alternate ? "Alternate" : "Probe"; }

// One part decides for the pair: part 1 is checked against board 1 when both exist, otherwise part
// 2 against board 2. A part found only on board 2 arrives as part 1, does not match board 1 and is
// moved to the second place, leaving the first one null. A part 1 without a board model also fails
// the match and is swapped.
void gsOrderComparePartPair(std::shared_ptr<clsPart>& part1, std::shared_ptr<clsPart>& part2) {
  qsb::CircuitBoard* board1 = RowsBoard(false);
  qsb::CircuitBoard* board2 = RowsBoard(true);
  if (!part1 || !board1) {
    if (part2 && board2 && RowsPartBoard(*part2) != board2) std::swap(part1, part2);
  } else if (RowsPartBoard(*part1) != board1) {
    std::swap(part1, part2);
  }
}

// A lone net is moved only when it is known to lie on the other board, so one without a board link
// stays where it is. That is stricter than the part version. For a full pair net 1 is checked
// against board 1, or net 2 against board 2 when board 1 is not there, and a mismatch swaps them.
void gsOrderCompareNetPair(std::shared_ptr<clsNet>& net1, std::shared_ptr<clsNet>& net2) {
  qsb::CircuitBoard* board1 = RowsBoard(false);
  qsb::CircuitBoard* board2 = RowsBoard(true);
  if (!net1 && !net2) return;
  if (net1 && !net2) {
    if (board2 && RowsNetBoard(*net1) == board2) std::swap(net1, net2);
  } else if (!net1) {
    if (board1 && RowsNetBoard(*net2) == board1) std::swap(net1, net2);
  } else if (!board1) {
    if (board2 && RowsNetBoard(*net2) != board2) std::swap(net1, net2);
  } else if (RowsNetBoard(*net1) != board1) {
    std::swap(net1, net2);
  }
}

void gsFormatProbeRow(const clsProbe& p, CompareRowArgs& args) {
  RowsResetLines(args);
  const auto m = p.MatchProbe();
  const bool second = p.WhichCB == 2;
  auto onBoard = [&](const std::string& text) {
    return second ? std::pair<std::string, std::string>{"", text}
                  : std::pair<std::string, std::string>{text, ""};
  };
  for (int32_t column = 1; column <= 10; ++column) {
    std::string t1, t2;
    switch (column) {
      case 1: t1 = "1", t2 = "2"; break;
      case 2:
        if (m)
          gsProbePairPadTexts(&p, m.get(), t1, t2);
        else if (!second)
          gsProbePairPadTexts(&p, nullptr, t1, t2);
        else
          gsProbePairPadTexts(nullptr, &p, t1, t2);
        break;
      case 3:
        if (m)
          t1 = gfGetProbeTypeName(p.Family), t2 = gfGetProbeTypeName(m->Family);
        else
          std::tie(t1, t2) = onBoard(gfGetProbeTypeName(p.Family));
        break;
      // The side goes on the line of the probe's own board even when there is a match, so the
      // other line stays empty.
      case 4: std::tie(t1, t2) = onBoard(gfGetSideName(p.Side)); break;
      case 5:
      case 6: {
        // Both positions come from this probe's own record, pad 1 and pad 2, not from the matching
        // probe. A probe without a match shows pad 1 only.
        auto at = [&](int32_t n) { return RowsDisplay3(column == 5 ? p.PadX(n) : p.PadY(n)); };
        if (m)
          t1 = at(1), t2 = at(2);
        else
          std::tie(t1, t2) = onBoard(at(1));
        break;
      }
      case 7:
        if (m)
          gfNetPairNames(p.Net(1).get(), m->Net(1).get(), t1, t2);
        else
          gfNetPairNames(p.Net(1).get(), p.Net(2).get(), t1, t2);
        break;
      case 8: {
        std::string a, b;
        gsProbePadSizeTexts(p, a, b);
        if (second) std::swap(a, b);
        t1 = RowsTrim(a), t2 = RowsTrim(b);
        // The same cut in the grid, in every text and for the find.
        if (t1.size() > kRowsPadCut) t1.resize(kRowsPadCut);
        if (t2.size() > kRowsPadCut) t2.resize(kRowsPadCut);
        break;
      }
      case 9: t1 = p.HasDrilledAlternates() ? "Yes" : "No"; break;
      case 10: {
        std::string pins;
        if (m) {
          t1 = "None";
        } else {
          auto net = p.Net(1);
          if (net) pins = net->PinList(0);
          if (pins.size() > kRowsPinsLimit)
            pins = pins.substr(0, kRowsPinsLimit - 2) + "..";
          std::tie(t1, t2) = onBoard(pins);
        }
        break;
      }
    }
    if (gfDeliverCompareColumn(args, column, t1, t2)) return;
  }
}

// Starts from either part of a pair, fetches the counterpart and puts both in board order before
// any column is built, so the same pair gives the same two lines from both ends. A null part does
// not fail: both names then read "Missing".
void gsFormatPartRow(const std::shared_ptr<clsPart>& part, CompareRowArgs& args) {
  RowsResetLines(args);
  std::shared_ptr<clsPart> p1 = part, p2 = part ? part->ListPart() : nullptr;
  gsOrderComparePartPair(p1, p2);
  for (int32_t column = 1; column <= 10; ++column) {
    std::string t[2];
    for (int32_t side = 0; side < 2; ++side) {
      const clsPart* p = side == 0 ? p1.get() : p2.get();
      qsb::Part* model = p ? p->QXPart().get() : nullptr;
      std::string& text = t[side];
      switch (column) {
        case 1: text = side == 0 ? "1" : "2"; break;
        case 2: text = p ? p->Name() : "Missing"; break;
        case 3:
          if (model) text = model->PackageRef();
          break;
        case 4:
          if (model && model->Device()) text = model->Device()->PartName();
          break;
        case 5:
          // This column depends on the mode. Written text gets the part's pin count, while the
          // grid and the find use the affected pins, so a find matches what the grid shows and not
          // what the text holds.
          if (args.mode == kCompareRowText)
            text = model ? std::to_string(model->PinCount()) : "";
          else if (p)
            text = p->PinsAffected;
          break;
        case 6:
          if (side == 1 && p1 && p) text = RowsRound3(p1->DifX) + ", " + RowsRound3(p1->DifY);
          break;
        case 7:
          if (model) text = gfGetSideName(static_cast<int32_t>(model->Side()));
          break;
        case 8:
          if (model) text = model->Value();
          break;
        case 9:
          if (model) {
            text = RowsRound3(model->Centroid(qsb::qviAxes::qvXAxis)) + ", " +
                   RowsRound3(model->Centroid(qsb::qviAxes::qvYAxis));
          }
          break;
        case 10:
          if (model) text = RowsRound3(model->Rotation());
          break;
      }
    }
    if (gfDeliverCompareColumn(args, column, t[0], t[1])) return;
  }
}

// Works from either net of a pair, as the part row does. The link to the matching net is weak, so
// a partner that no longer exists is treated like none and reads "Missing". Columns 3 and 4 are
// the same lookup with list 0 and list 1.
void gsFormatNetRow(const std::shared_ptr<clsNet>& net, CompareRowArgs& args) {
  RowsResetLines(args);
  std::shared_ptr<clsNet> n1 = net, n2 = net ? net->MatchingNet.lock() : nullptr;
  gsOrderCompareNetPair(n1, n2);
  for (int32_t column = 1; column <= 4; ++column) {
    std::string t1, t2;
    switch (column) {
      case 1: t1 = "1", t2 = "2"; break;
      case 2: gsAnnotateNetPairNames(n1.get(), n2.get(), t1, t2); break;
      case 3: gsNetPairProbeLists(n1.get(), n2.get(), 0, t1, t2); break;
      case 4: gsNetPairProbeLists(n1.get(), n2.get(), 1, t1, t2); break;
    }
    if (gfDeliverCompareColumn(args, column, t1, t2)) return;
  }
}

void gsFormatNetListRow(const NetListRow& row, CompareRowArgs& args) {
  // The row goes onto the lines it is given; only the running column starts afresh.
  args.position = 1;
  // Entry 0 is a filler so that a column number can be used directly as the index.
  const std::string texts[5][2] = {{"", ""},
                                   {"1", "2"},
                                   {row.Net1 ? row.Net1->Name : "", row.Net2 ? row.Net2->Name : ""},
                                   {row.Part1, row.Part2},
                                   {row.Pin1, row.Pin2}};
  // Written text carries all four columns whatever the kind hides; the grid and the find follow
  // the shown flags.
  static const std::vector<bool> kAllShown(5, true);
  const std::vector<bool>* shown = args.shown;
  // args only borrows the all-shown list, which has five entries because entry 0 is counted too.
  // The caller's pointer is put back after the loop, so the loop must leave with break and not
  // with return.
  if (args.mode == kCompareRowText) args.shown = &kAllShown;
  for (int32_t column = 1; column <= 4; ++column)
    if (gfDeliverCompareColumn(args, column, texts[column][0], texts[column][1])) break;
  args.shown = shown;
}

std::vector<std::pair<std::string, std::string>> gfComparePinRowTexts(const ComparePinRow& row, bool withXY) {
  // A board's position is written only when it is not (0, 0): a pin without a place has none.
  const bool at1 = !row.Pin1.empty() && (row.X1 != 0 || row.Y1 != 0);
  const bool at2 = !row.Pin2.empty() && (row.X2 != 0 || row.Y2 != 0);
  std::vector<std::pair<std::string, std::string>> texts{
      {"1", "2"},
      {row.Pin1, row.Pin2},
      {row.Net1 ? row.Net1->Name : "", row.Net2 ? row.Net2->Name : ""},
      {gfNetProbeCountText(row.Net1.get()), gfNetProbeCountText(row.Net2.get())},
  };
  if (withXY) {
    texts.emplace_back(at1 ? RowsDisplay3(row.X1) : "", at2 ? RowsDisplay3(row.X2) : "");
    texts.emplace_back(at1 ? RowsDisplay3(row.Y1) : "", at2 ? RowsDisplay3(row.Y2) : "");
  }
  return texts;
}

void gsFormatComparePinRow(const ComparePinRow& row, CompareRowArgs& args, bool withXY) {
  RowsResetLines(args);
  // The texts carry no column number, so their order is the column order: text 0 is column 1. With
  // XY there are six of them, without it four.
  const auto texts = gfComparePinRowTexts(row, withXY);
  for (size_t i = 0; i < texts.size(); ++i)
    if (gfDeliverCompareColumn(args, static_cast<int32_t>(i) + 1, texts[i].first, texts[i].second)) return;
}

void gsFormatNetProbeRow(const NetProbeRow& row, CompareRowArgs& args) {
  RowsResetLines(args);
  const int32_t mode = CompareProbeListMode();
  if (gfDeliverCompareColumn(args, 1, gfProbeLabel(row.Probe1.get(), mode),
                             gfProbeLabel(row.Probe2.get(), mode)))
    return;
  gfDeliverCompareColumn(args, 2, gfProbeRowKind(row.Kind == 1), "");
}

std::vector<std::pair<std::string, std::string>> gfProbePairRowTexts(const NetProbeRow& row) {
  const clsProbe* a = row.Probe1.get();
  const clsProbe* b = row.Probe2.get();
  std::pair<std::string, std::string> labels, sides, pads, status;
  gsProbePairPadTexts(a, b, labels.first, labels.second);
  if (a) {
    sides.first = gfGetSideName(a->Side);
    gsProbePadSizeTexts(*a, pads.first, pads.second);
    status = {clsDFTPads::PadStatusDesc(a->PadStatus(1)), clsDFTPads::PadStatusDesc(a->PadStatus(2))};
  } else if (b) {
    sides.second = gfGetSideName(b->Side);
    // A board-2 probe's record is built from its own board: its own pad is the record's first.
    pads.second = RowsRound3(b->PadSize(1)) + ", " + b->PadDesc(1);
  }
  return {{"1", "2"},
          labels,
          {a ? gfGetProbeTypeName(a->Family) : "", b ? gfGetProbeTypeName(b->Family) : ""},
          sides,
          pads,
          status};
}

// Only the grid goes through gfDeliverCompareColumn; text and find are left to clsLayer. The
// static empty lists stand in for null pointers, so the references below always have something to
// refer to.
void gsFormatLayerEntryRow(const clsLayer::EntryTexts& texts, CompareRowArgs& args) {
  RowsResetLines(args);
  static const std::vector<bool> kNoneShown;
  static const std::vector<int16_t> kNoWidths;
  const std::vector<bool>& shown = args.shown ? *args.shown : kNoneShown;
  switch (args.mode) {
    case kCompareRowGrid:
      for (int32_t column = 1; column <= static_cast<int32_t>(texts.size()); ++column) {
        // The entry's texts count from 0 and the grid columns from 1. The result can be ignored
        // because grid mode never returns true.
        const auto& [t1, t2] = texts[static_cast<size_t>(column - 1)];
        gfDeliverCompareColumn(args, column, t1, t2);
      }
      break;
    case kCompareRowText: {
      // The layer writes its rows (the net after the shown columns); delimited fields are quoted
      // first so a delimiter inside a text cannot split it.
      clsLayer::EntryTexts fields = texts;
      // Quoting works on a copy, as the caller's texts are const and aligned text must stay
      // unquoted.
      if (args.separator != "|")
        for (auto& [t1, t2] : fields)
          t1 = gfQuoteDelimitedField(t1, args.separator), t2 = gfQuoteDelimitedField(t2, args.separator);
      clsLayer::gsEntryLines(fields, shown, args.widths ? *args.widths : kNoWidths, args.separator, args.line1,
                             args.line2);
      break;
    }
    // The result is assigned, so a true from an earlier row does not survive here, unlike in the
    // column-by-column formatters.
    case kCompareRowFind: args.found = clsLayer::gfEntryHasText(texts, shown, args.findText, args.wholeWord); break;
    default: break;
  }
}

void gsFormatTextRow(const std::string& rowText, CompareRowArgs& args) {
  RowsResetLines(args);
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t bar = rowText.find('|', from);
    fields.push_back(rowText.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  // Both counts include column 0, hence the minus 1. A buffer takes precedence over the shown
  // list, and with neither the row delivers nothing.
  int32_t columns = args.buffer ? args.buffer->ColumnCount() - 1 : 0;
  if (!args.buffer && args.shown) columns = static_cast<int32_t>(args.shown->size()) - 1;
  for (int32_t n = 1; n <= columns; ++n) {
    const std::string field = static_cast<size_t>(n) < fields.size() ? fields[static_cast<size_t>(n)] : "";
    if (gfDeliverCompareColumn(args, n, field, "")) return;
  }
}

void gsWriteCompareReportHeader(std::vector<std::string>& lines, const std::string& title,
                                const std::string& dateTime) {
  lines.push_back("Quorvex Compare " + title + " " + dateTime + ", Version " +
                  std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor) + "." +
                  std::to_string(kProgramVersionRevision));
  lines.emplace_back();
  for (int32_t n = 1; n <= 2; ++n) {
    qsb::CircuitBoard* board = RowsBoard(n == 2);
    if (!board) continue;
    if (n == 2) lines.emplace_back();
    lines.push_back("Board " + std::to_string(n) + ": " + gfGetCircuitBoardCaption(board, false));
    auto row = [&](const std::string& label, int32_t count) {
      // The counts line up at column 16. The longest label, "  Alternates: ", has 14 characters,
      // so it still fits in front; a label of 16 or more would push its number out of line.
      lines.push_back(gfAddCompareTextAtColumn(label, std::to_string(count), 16));
    };
    // Parts with exactly one pin are left out of the count: 120 parts of which 20 have a single
    // pin are reported as 100.
    int32_t parts = board->Parts()->Count();
    for (const auto& part : *board->Parts())
      if (part && part->PinCount() == 1) --parts;
    row("  Nets: ", board->Nets()->Count());
    row("  Parts: ", parts);
    // The main test-point set ("MFK|", else the board's own main set), never made here and never
    // the drilled alternates: 0 for a board without one.
    auto sets = board->Fixtures();
    auto main = gfFindMainTestPointSet(board, gfGetMyCB(board).get());
    row("  Probes: ", main ? main->TPCount() : 0);
    // Unlike the probes, which show 0 without a set, the alternates get a line only when the board
    // has that set.
    if (auto alternates = sets->Item(std::string_view("ALTF|")))
      row("  Alternates: ", alternates->TPCount());
  }
  lines.emplace_back();
}

// Runs the captions through the same delivery as the rows, so headings and cells share their
// columns, separators and quoting. Caption 0 belongs to column 0, which means shown and widths
// must count from column 0 too. A report without rows gets no header at all.
void gsWriteReportColumnHeader(std::vector<std::string>& lines, const std::vector<std::string>& captions,
                               const std::vector<bool>& shown, const std::vector<int16_t>& widths,
                               int32_t rowCount, const std::string& separator) {
  if (rowCount <= 0) return;
  CompareRowArgs args;
  args.mode = kCompareRowText;
  args.shown = &shown;
  args.widths = &widths;
  args.separator = separator;
  for (size_t c = 0; c < captions.size(); ++c)
    gfDeliverCompareColumn(args, static_cast<int32_t>(c), captions[c], "");
  lines.emplace_back();
  lines.push_back(args.line1);
  // In aligned text the position has run to one past the last shown column, so widths 10 and 20
  // give 31 dashes. In delimited text it is only a flag and says nothing about length, so a single
  // dash is written.
  lines.push_back(separator == "|" ? std::string(static_cast<size_t>(std::max(1, args.position)), '-') : "-");
}

}  // namespace qx
