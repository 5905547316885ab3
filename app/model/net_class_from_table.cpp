/*
 * Applies the rows of a net class table to the nets of the given boards and reports what was set,
 * what conflicted and which nets carry several critical pins. A row finds its net by name, by a
 * part and pin written in the net column, or by the part and pin columns. Since a class is given
 * only to a net that is None or Unused, the first row to reach a net wins, and the two passes
 * decide who comes first. Both passes over the boards add to one run record, from which the
 * closing message is built.
 */
#include "app/model/net_class_from_table.h"

#include <unordered_map>

#include "app/model/net_class_table.h"
#include "app/base/program_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

using qsb::qviGCNetClass;

bool IsNoneOrUnused(qviGCNetClass c) {
  return c == qviGCNetClass::qvNCNone || c == qviGCNetClass::qvNCUnused;
}
bool IsFixedOrGround(qviGCNetClass c) {
  return c == qviGCNetClass::qvNCFixed || c == qviGCNetClass::qvNCGround;
}
constexpr int32_t kCritical = 7;

// The part and pin of a net text that names no net: split at "-", else "_", else "."; false
// when the text holds none of them.
bool SplitPartPin(const std::string& text, std::string& part, std::string& pin) {
  // The separators are tried in order over the whole text, so "U1_A-3" splits at "-" into "U1_A"
  // and "3". Text after a second separator of the same kind is dropped: "U1-3-7" gives pin "3".
  for (char sep : {'-', '_', '.'}) {
    const size_t at = text.find(sep);
    if (at == std::string::npos) continue;
    part = std::string(platform::TrimBlanks(std::string_view(text).substr(0, at)));
    const size_t next = text.find(sep, at + 1);
    pin = std::string(platform::TrimBlanks(std::string_view(text).substr(
        at + 1, next == std::string::npos ? std::string::npos : next - at - 1)));
    return true;
  }
  return false;
}

}  // namespace

std::string CriticalPinEntry::Text() const {
  std::string text = name + " ";
  // The comma goes before each pin but the first, giving for example "CLK U1-3, R2-1".
  for (size_t i = 0; i < pins.size(); ++i) text += (i ? ", " : "") + pins[i];
  return text;
}

bool pfSetClassByPartPin(qsb::CircuitBoard* board, const std::string& part, const std::string& pin,
                         std::shared_ptr<qsb::Net>& net, int32_t code, std::array<int32_t, 11>& counts,
                         bool& conflict, bool& critical) {
  // Both flags are reset before the lookups, so a part, pin or net that is not found returns false
  // with no flag set and `net` unchanged.
  conflict = false;
  critical = false;
  if (!board) return false;
  const auto p = board->Parts()->LookUp(part);
  if (!p) return false;
  const int32_t index = p->LookUpPin(pin);
  if (index < 1) return false;
  const auto found = board->Nets()->LookUpID(p->PinNetID(index));
  if (!found) return false;
  // The net is handed back before its class is checked, so the caller can name it in a conflict
  // even though no class was set.
  net = found;
  bool set = false;
  if (IsNoneOrUnused(found->Class())) {
    found->SetClass(static_cast<qviGCNetClass>(code));
    // A code outside the counter array is still set on the net but not counted.
    if (code >= 0 && code < static_cast<int32_t>(counts.size())) ++counts[static_cast<size_t>(code)];
    set = true;
  } else if (IsFixedOrGround(found->Class())) {
    if (code != kCritical) return false;
    conflict = true;
  }
  // This holds even if the class was not set. When two critical rows reach one net, the first sets
  // the class and the second returns false, yet both pins are noted and the net is found as a
  // duplicate.
  if (code == kCritical) critical = true;
  return set;
}

void psFormatCriticalToCriticalArray(const std::vector<CriticalPinEntry>& list, NetClassTableRun& run) {
  for (const CriticalPinEntry& entry : list) {
    // One critical pin on a net is normal. A net with two or more adds a single line and counts
    // once, however many pins it has.
    if (entry.pins.size() < 2) continue;
    run.duplicates.push_back(entry.Text());
    ++run.duplicateCount;
  }
}

std::string pfClassCountSummary(const std::array<int32_t, 11>& counts) {
  // Codes without a label, such as 1, are left out of the text even when counted. Three Clock rows
  // and one Ground row give "Clock: 3, Ground: 1".
  static const std::pair<int32_t, const char*> kLabels[] = {
      {2, "Clock: "}, {3, "Fixed: "}, {4, "Ground: "}, {6, "TAP: "}, {7, "Critical: "}, {8, "Int NC: "}};
  std::string text;
  for (const auto& [code, label] : kLabels) {
    if (counts[static_cast<size_t>(code)] <= 0) continue;
    if (!text.empty()) text += ", ";
    text += label + platform::FormatInt(counts[static_cast<size_t>(code)]);
  }
  return text;
}

int32_t pfSetClassesFromTable(qsb::CircuitBoard* board, NetClassTable& table, NetClassTableRun& run,
                              int32_t pass) {
  if (!board) return 0;
  int32_t applied = 0;
  // These entries last for one board and one pass, so critical pins on different boards are not
  // joined. In pass 1 the list stays empty, as Critical rows belong to pass 2.
  std::vector<CriticalPinEntry> criticalPins;
  std::unordered_map<const qsb::Net*, size_t> criticalIndex;  // entry of each net
  const auto nets = board->Nets();
  for (int32_t i = 1; i <= table.RowCountTable(); ++i) {
    int32_t code = pfNetClassFromWord(table.Cell(i, NetClassTable::kClass));
    const bool fixedOrGround = code == 3 || code == 4;
    // A row of the other pass gets code -1 and is skipped below before it is coloured. In pass 1
    // code 4 stays and 7 becomes -1; in pass 2 it is the other way round, so pass 2 keeps the
    // colours of pass 1.
    if (fixedOrGround != (pass == 1)) code = -1;
    table.SetCurrent(i, table.CurrentColumn());
    if (code <= 0) continue;

    bool set = false, conflict = false, critical = false;
    std::shared_ptr<qsb::Net> net;
    std::string pair;  // the part and pin that found the row's net
    const std::string netText = table.Cell(i, NetClassTable::kNet);
    const std::string partText = table.Cell(i, NetClassTable::kPart);
    const std::string pinText = table.Cell(i, NetClassTable::kPin);
    if (!netText.empty()) {
      // A real net name takes precedence: the text is split into part and pin only when no net has
      // that name, so a net called "A-1" is found as a net.
      net = nets->LookUp(netText);
      if (net) {
        if (IsNoneOrUnused(net->Class())) {
          net->SetClass(static_cast<qviGCNetClass>(code));
          ++run.classCounts[static_cast<size_t>(code)];
          set = true;
        } else if (IsFixedOrGround(net->Class()) && code == kCritical) {
          conflict = true;
        }
      } else {
        std::string part, pin;
        if (SplitPartPin(netText, part, pin)) {
          std::shared_ptr<qsb::Net> found;
          set = pfSetClassByPartPin(board, part, pin, found, code, run.classCounts, conflict, critical);
          if (found) {
            net = found;
            pair = part + "-" + pin;
          }
        }
      }
    }
    // The part and pin columns are tried when the net column was empty or set no class. A row that
    // has set its class does not get here, so it cannot set a second net.
    if (!set && !partText.empty() && !pinText.empty()) {
      std::shared_ptr<qsb::Net> found;
      set = pfSetClassByPartPin(board, partText, pinText, found, code, run.classCounts, conflict, critical);
      // If the pin leads to no net, the net found through the net column is kept.
      if (found) {
        net = found;
        pair = partText + "-" + pinText;
      }
    }
    if (critical && net) {
      if (pair.empty()) pair = partText + "-" + pinText;
      // The index offered is the place the new entry will take. If the net is already known,
      // emplace keeps the old index and the pair joins that entry.
      const auto [at, added] = criticalIndex.emplace(net.get(), criticalPins.size());
      if (added) criticalPins.push_back({net.get(), net->Name(0), {}});
      criticalPins[at->second].pins.push_back(pair);
    }
    if (set) {
      ++applied;
      table.SetRowColor(i, kTableRowSetColor);
    } else {
      if (conflict) {
        // A blank stands in for a missing net name, so the line keeps its four tab-separated
        // fields.
        run.conflicts.push_back((net ? net->Name(0) : std::string(" ")) + "\t" + partText + "\t" + pinText +
                                "\t" + table.Cell(i, NetClassTable::kClass));
        ++run.conflictCount;
      }
      table.SetRowColor(i, conflict ? kTableRowConflictColor : kTableRowBlackColor);
    }
  }
  psFormatCriticalToCriticalArray(criticalPins, run);
  return applied;
}

std::string gsSetNetClassesFromTable(const std::vector<std::shared_ptr<qsb::CircuitBoard>>& boards,
                                     NetClassTable& table, NetClassTableRun& run) {
  // Findings of an earlier run are dropped first, as the passes below only add to the record.
  run.Clear();
  // Pass 1 finishes on all boards before pass 2 starts. A Fixed row at position 20 therefore wins
  // over a Clock row at position 5 for the same net. A row that sets a class on two boards adds 2
  // to the total.
  for (int32_t pass = 1; pass <= 2; ++pass)
    for (const auto& board : boards) run.total += pfSetClassesFromTable(board.get(), table, run, pass);
  if (run.total > 0) Program().flags.gbDataChanged = true;

  std::string note;
  if (run.conflictCount > 0)
    note = "NOTE: " + platform::FormatInt(run.conflictCount) +
           " Critical Pins connected to Fixed or Ground were found (highlight in red)!";
  // With nothing set the class summary is left out, as it would be empty.
  const std::string result = run.total < 1 ? "Set the class on " + platform::FormatInt(run.total) + " nets."
                                           : "Set the class on " + platform::FormatInt(run.total) +
                                                 " nets - " + pfClassCountSummary(run.classCounts) + ".";
  if (run.duplicateCount > 0)
    note += platform::FormatInt(run.duplicateCount) + " duplicate Critical Pins To Critical Pins were found!";
  const std::string message = note.empty() ? result : result + " " + note;
  platform::MsgBox(message, platform::MsgBoxStyle::OK);
  return message;
}

}  // namespace qx
