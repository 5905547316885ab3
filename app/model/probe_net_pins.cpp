// A net's pin list: the model net's "part.pin" text resolved on the board, the pin match against
// a net of another board, and the pins as text.
#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/base/report_lines.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {
std::string UpperPinName(std::string text) {
  for (char& c : text) c = platform::AsciiToUpper(c);
  return text;
}
}  // namespace

// Entry i stands for piece i of the model net's text. A piece whose part isn't found, or whose
// lookup throws, keeps a blank entry instead of being left out. PinsMatch needs this: it fails on
// a blank entry and compares the number of entries with the other net's.
void clsNet::LoadPinListArray() {
  // The cached text belongs to the entries it was built from.
  mtvPinListCache_ = {};
  std::string text;
  try {
    if (mhrNet) text = mhrNet->PinsList();
  } catch (...) {
  }
  if (text.empty()) {
    // One blank entry is the unloaded state. A net without pins therefore goes on reading as not
    // loaded, and the methods below try the load again.
    matPinList_.assign(1, PinListEntry{});
    return;
  }
  const std::vector<std::string> pieces = gfSplitPinText(text, ',');
  matPinList_.assign(pieces.size(), PinListEntry{});
  auto parts = movCB_ ? movCB_->Parts() : nullptr;
  for (size_t i = 0; i < pieces.size(); ++i) {
    try {
      const std::string& piece = pieces[i];
      // Cuts at the last dot, so that a part name may contain dots itself: "A.B.3" is pin "3" of
      // part "A.B".
      const size_t dot = piece.rfind('.');
      const std::string reference = dot == std::string::npos ? piece : piece.substr(0, dot);
      const bool hasPin = dot != std::string::npos;
      auto part = parts ? parts->LookUp(reference) : nullptr;
      if (!part) continue;
      PinListEntry& entry = matPinList_[i];
      // Without a board object Part stays null although the pin is still looked up, and the
      // readers below pass over such an entry or, in PinsMatch, fail on it.
      if (movMyCB_) entry.Part = movMyCB_->Parts().Item(platform::FormatInt(part->ID()));
      if (hasPin) {
        entry.PinName = piece.substr(dot + 1);
        entry.PinIndex = part->LookUpPin(entry.PinName);
        entry.ScanType =
            entry.PinIndex > 0 ? static_cast<int32_t>(part->PinBoundaryScanType(entry.PinIndex)) : 0;
      }
    } catch (...) {
    }
  }
}

// Looks at the first entry only. If its part can't be found, the list counts as not loaded however
// many later entries are filled.
bool clsNet::PinListLoaded() const { return !matPinList_.empty() && matPinList_.front().Part != nullptr; }

// True loads again even if the list is already there. False drops the entries together with the
// text built from them, so that PinList can't return old pins.
void clsNet::SetPinListLoaded(bool IsLoaded) {
  if (IsLoaded) {
    LoadPinListArray();
  } else {
    matPinList_.assign(1, PinListEntry{});
    mtvPinListCache_ = {};
  }
}

// Each pin here must be found in the other list, through the matched part and the pin's name or
// alias. The result is then 1 for lists of equal length, 2 if the other is longer, and 0 otherwise
// or on any exception. With parts matched to the same names, "R1.1" against "R1.1,C3.1" gives 2.
int16_t clsNet::PinsMatch(clsMyCircuitBoard* /*MyCB2*/, const std::string& PinList) {
  try {
    if (PinList.empty()) return 0;
    if (!PinListLoaded()) LoadPinListArray();
    // The other net's items as "part", a separator and the upper-case pin, looked up per pin.
    const std::vector<std::string> items = gfSplitPinText(PinList, ',');
    // The separator keeps part and pin apart: without it part "U1" with pin "12" and part "U11"
    // with pin "2" would both be "U112".
    std::unordered_set<std::string> other;
    other.reserve(items.size() * 2);
    for (const std::string& item : items) {
      const size_t dot = item.rfind('.');
      if (dot == std::string::npos) continue;  // an item without "." matches nothing
      other.insert(item.substr(0, dot) + '\x01' + UpperPinName(item.substr(dot + 1)));
    }
    for (const PinListEntry& entry : matPinList_) {
      if (!entry.Part) return 0;
      const std::string pin = UpperPinName(entry.PinName);
      std::string alias;
      if (const auto& part = entry.Part->QXPart(); part && entry.PinIndex > 0)
        alias = UpperPinName(part->PinAlias(entry.PinIndex));
      auto matched = entry.Part->MatchPart();
      if (!matched) matched = entry.Part->MatchName();
      if (!matched || !matched->QXPart()) return 0;
      const std::string prefix = matched->QXPart()->Name() + '\x01';
      if (!other.count(prefix + pin) && (alias.empty() || !other.count(prefix + alias))) return 0;
    }
    const size_t mine = matPinList_.size(), theirs = items.size();
    return mine == theirs ? 1 : theirs > mine ? 2 : 0;
  } catch (...) {
    return 0;
  }
}

std::string clsNet::GetPinList(const std::string& Delim) {
  if (!PinListLoaded()) LoadPinListArray();
  std::string text;
  bool first = true;
  for (const PinListEntry& entry : matPinList_) {
    if (!entry.Part) continue;
    if (!first) text += Delim + " ";
    first = false;
    text += entry.Part->Name() + "-" + entry.PinName;
    if (entry.ScanType != 0) text += "(" + gfGetScanPinTypeName(entry.ScanType) + ")";
  }
  return text;
}

void clsNet::PrintPinList(platform::TextWriter& fn, int32_t LeftColumn, const std::string& Delim) {
  if (!PinListLoaded()) LoadPinListArray();
  std::string line;
  // Limits the column to 1 to 200 before it is narrowed to 16 bits.
  const auto column = static_cast<int16_t>(std::max(1, std::min(LeftColumn, 200)));
  for (const PinListEntry& entry : matPinList_) {
    if (!entry.Part) continue;
    const std::string item = entry.Part->Name() + "-" + entry.PinName;
    if (line.empty())
      line = gfAddTextAtColumn("", item, column);
    else
      line += Delim + " " + item;
    // Length is tested after an item is added, so a line may run past 80 characters but an item
    // isn't split. The next item starts a new line at the same column, with no delimiter at the
    // break.
    if (line.size() > 80) {
      fn.WriteLine(line);
      line.clear();
    }
  }
  if (!line.empty()) fn.WriteLine(line);
}

// The text is kept for the last MaxPins asked. The limit counts entries, including those without a
// part: with four entries, the second blank, a limit of 3 gives two names. Zero or less means no
// limit. An empty text isn't taken as cached and is built again.
std::string clsNet::PinList(int32_t MaxPins) {
  if (mtvPinListCache_.text.empty() || mtvPinListCache_.maxPins != MaxPins) {
    if (!PinListLoaded()) LoadPinListArray();  // drops the cache
    std::string text;
    for (size_t i = 0; i < matPinList_.size(); ++i) {
      if (MaxPins > 0 && static_cast<int64_t>(i) >= MaxPins) break;
      const PinListEntry& entry = matPinList_[i];
      if (!entry.Part) continue;
      if (!text.empty()) text += " ";
      text += entry.Part->Name() + "-" + entry.PinName;
    }
    // Stored only now because a load above resets the cache.
    mtvPinListCache_.text = std::move(text);
    mtvPinListCache_.maxPins = MaxPins;
  }
  return mtvPinListCache_.text;
}

}  // namespace qx
