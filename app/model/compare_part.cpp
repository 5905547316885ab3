// The program's part record and its compare findings.
#include "app/model/compare_part.h"

#include <algorithm>

#include "app/base/code_names.h"
#include "app/base/report_columns.h"
#include "app/base/report_rows.h"
#include "app/base/units.h"
#include "app/model/change_order.h"
#include "app/model/compare_records.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"

namespace qx {

// Holds what the program knows of one model part: its compare partners and change codes, the
// user's change order, and its pin access counts. The compare sets partners and codes,
// RequiresAction judges them, and ChangeOrderDesc turns that and the change order into text. The
// pin methods reach nets through both the model part and the per-board object, so without either
// they find no nets. Partners are weak links, so a partner whose record is gone reads as none.
clsPart::clsPart() = default;
// Defaulted here and not in the header because the header only forward-declares clsChangeOrder,
// and unique_ptr needs the full type to delete it.
clsPart::~clsPart() = default;

std::string clsPart::Name() const { return part_ ? part_->Name() : std::string(); }

// Reading through this creates the object, so ChangeOrderDesc and ActionComplete test the pointer
// directly to leave an untouched part without one.
clsChangeOrder& clsPart::ChangeOrder() {
  if (!changeOrder_) changeOrder_ = std::make_unique<clsChangeOrder>();
  return *changeOrder_;
}

// Codes 4 and 9 ask for nothing by themselves: a part with both partners and only code 4 gives
// false.
bool clsPart::RequiresAction() const {
  if (!MatchPart() || !MatchName()) return true;
  for (int32_t code : {1, 2, 6, 7})
    if (HasChangeCode(code)) return true;
  return false;
}

std::string clsPart::ChangeOrderDesc() const {
  if (!RequiresAction()) return "NA";
  if (!changeOrder_) return "None";
  return changeOrder_->Description();
}

bool clsPart::ActionComplete() const { return changeOrder_ && changeOrder_->ActionComplete(); }

// Slot 0 of codes_ holds a permanent 0, so code 0 is found at once and never added. From {0, 1},
// index 0 with code 4 gives {0, 1, 4}, and index 1 with code 2 then gives {0, 2, 4}. A code
// already held changes nothing, even when it was meant to replace another.
void clsPart::SetPartMatch(int32_t index, int32_t code) {
  if (std::find(codes_.begin(), codes_.end(), code) != codes_.end()) return;
  if (index == 0)
    codes_.push_back(code);
  else if (index >= 1 && static_cast<size_t>(index) < codes_.size())
    codes_[static_cast<size_t>(index)] = code;
}

bool clsPart::HasChangeCode(int32_t code) const {
  // Skipping the first element is valid because codes_ never has fewer than one, which
  // ClearCompare must keep to.
  return code != 0 && std::find(codes_.begin() + 1, codes_.end(), code) != codes_.end();
}

void clsPart::ClearPinAliases() {
  if (!part_) return;
  for (int32_t i = 1; i <= part_->PinCount(); ++i) part_->SetPinAlias(i, "");
}

// The change order and the access counts are kept, so the user's actions outlive a new compare
// run. The pin aliases are cleared on the model part itself, so whoever else uses that part sees
// them go.
void clsPart::ClearCompare() {
  PinsAffected.clear();
  matchPart_.reset();
  matchName_.reset();
  matchLocation_.reset();
  listPart_.reset();
  FootPrintMatch = false;
  ClearPinAliases();
  DifX = DifY = 0;
  codes_.assign(1, 0);
}

void clsPart::AddPinAffected(const std::string& pinName, const clsNet* net, int32_t checkCode) {
  std::string entry = pinName;
  if (checkCode == 9) {
    entry += ": " + (net ? net->Name : std::string("None"));
  } else if (checkCode == 6) {
    const std::string labels = gfNetProbeList(net, 0);
    entry += ": " + (labels.empty() ? std::string("None") : labels);
  }
  // Appends to whatever the text holds, so a count left there by another list must be emptied
  // first.
  PinsAffected += (PinsAffected.empty() ? "" : ", ") + entry;
}

void clsPart::ClearReferences() {
  part_.reset();
  myCB_ = nullptr;
  matchPart_.reset();
  matchName_.reset();
  matchLocation_.reset();
  listPart_.reset();
}

int32_t clsPart::CountMissingAccess(bool probes, bool bIncludeNC, int32_t side, bool& counted,
                                    AccessCounts& cache) {
  // One pass fills both totals, so changing bIncludeNC costs no recount, but the cache holds a
  // single side and changing sides counts again. The result is kept even when no part or board was
  // set, so the flag must be reset after setting them.
  if (!counted || cache.side != side) {
    counted = false;
    cache = AccessCounts{};
    cache.side = side;
    try {
      if (part_ && myCB_ && myCB_->CB) {
        for (int32_t i = 1; i <= part_->PinCount(); ++i) {
          const int32_t netID = part_->PinNetID(i);
          // A pin without a net counts in neither total. If 3 pins lack access and 1 of them is on
          // a no-connect net, all is 3 and connected is 2.
          if (netID <= 0) continue;
          auto modelNet = myCB_->CB->Nets()->LookUpID(netID);
          if (!modelNet) continue;
          bool access = false;
          if (probes) {
            // For pads, a net the program has no record of leaves access false and so counts as
            // missing.
            access = modelNet->IsProbed(static_cast<qsb::qviSides>(side)) != 0;
          } else if (auto net = myCB_->GetNetFromNetID(netID)) {
            access = net->ICTAccessPadsCount(side) != 0;
          }
          if (access) continue;
          ++cache.all;
          if (!modelNet->NoConnect()) ++cache.connected;
        }
      }
    } catch (...) {
      // The flag is still false here, so a failed count returns 0 without being remembered.
      cache = AccessCounts{};
      return 0;  // counted again next time
    }
    counted = true;
  }
  return bIncludeNC ? cache.all : cache.connected;
}

int32_t clsPart::PinsMissingProbeAccess(bool bIncludeNC, int32_t side) {
  return CountMissingAccess(true, bIncludeNC, side, HasCountedProbeAccess, probeCounts_);
}

int32_t clsPart::PinsMissingICTAccess(bool bIncludeNC, int32_t side) {
  return CountMissingAccess(false, bIncludeNC, side, HasCountedICTPadAccess, ictCounts_);
}

// A non-null result also proves that the part, the board and the model net exist, which PrintPins
// relies on. The plain pointer keeps nothing alive, so use it at once and do not store it.
clsNet* clsPart::PinNet(int32_t pin) const {
  if (!part_ || !myCB_ || !myCB_->CB) return nullptr;
  const int32_t netID = part_->PinNetID(pin);
  if (netID <= 0 || !myCB_->CB->Nets()->LookUpID(netID)) return nullptr;
  return myCB_->GetNetFromNetID(netID).get();
}

std::string clsPart::GetPinList(const std::string& separator, int32_t side, bool bProbes) {
  std::string list;
  if (!part_) return list;
  for (int32_t pin = 1; pin <= part_->PinCount(); ++pin) {
    if (pin > 1) list += separator;
    list += part_->PinName(pin);
    // With "," as the separator the list can read "1:GND(2),2,3:VCC(0)"; pin 2 is on no net and
    // shows its name alone.
    if (clsNet* net = PinNet(pin)) {
      const int32_t count = bProbes ? net->ProbeCount(side) : net->ICTAccessPadsCount(side);
      list += ":" + net->Name + "(" + platform::FormatInt(count) + ")";
    }
  }
  return list;
}

void clsPart::PrintPins(platform::TextWriter& file, const std::string& separator,
                        const std::vector<int16_t>& columns, const std::string& heading, int32_t maxNetPins) {
  // The heading is written even when there is no part to list.
  if (!heading.empty()) {
    file.WriteLine(heading);
    file.WriteLine(gfGetUnderline(heading));
  }
  if (!part_) return;
  constexpr int32_t kAnySide = 4;
  for (int32_t pin = 1; pin <= part_->PinCount(); ++pin) {
    std::vector<std::string> fields{platform::FormatInt(pin), part_->PinName(pin),
                                    platform::FormatSingle(gfConvInchesToDisplayUnits(part_->PinX(pin), 4)),
                                    platform::FormatSingle(gfConvInchesToDisplayUnits(part_->PinY(pin), 4)),
                                    gfGetSideName(static_cast<int32_t>(part_->PinSide(pin)))};
    if (clsNet* net = PinNet(pin)) {
      // Needs no null checks: PinNet has just found this net through the same board and ID.
      auto modelNet = myCB_->CB->Nets()->LookUpID(part_->PinNetID(pin));
      fields.push_back(net->Name);
      fields.push_back(platform::FormatInt(modelNet->IsProbed(static_cast<qsb::qviSides>(kAnySide))));
      fields.push_back(platform::FormatInt(net->ICTAccessPadsCount(kAnySide)));
      fields.push_back(gfGetScanPinTypeName(static_cast<int32_t>(part_->PinBoundaryScanType(pin))));
      fields.push_back(net->PinList(maxNetPins));
    }
    // The fields stay apart to the end: a "|" or "," in a net name shifts no column.
    file.WriteLine(gfReportRowKeepingFields(fields, separator, columns));
  }
}

}  // namespace qx
