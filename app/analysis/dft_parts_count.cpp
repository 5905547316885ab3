// The parts of the design-for-test analysis: which parts take part, which lack access on a pin,
// and their rows in the 13 part categories.
#include <cmath>

#include "app/base/calc_percent.h"
#include "app/analysis/dft_analysis.h"
#include "platform/core/text_compare.h"
#include "app/analysis/dft_count_run.h"
#include "app/base/busy_pointer.h"
#include "app/base/main_window_services.h"
#include "app/model/compare_part.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "boardlib/devices/device.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// Positions in PartCoverageParts, which psInitPartLists fills in the order of kPartCategoryDefs.
// Both must change together: a category inserted in only one of them would send rows to the wrong
// list.
enum PartCategoryRow : size_t {
  kPartRowAccessible = 0,
  kPartRowNoAccess = 1,
  kPartRowAnalog = 2,
  kPartRowNoAccessAnalog = 3,
  kPartRowFirstType = 4,
  kPartRowLastType = 10,
  kPartRowOther = 11,
  kPartRowExcluded = 12,
};

struct PartCategoryDef {
  const char* key;
  const char* caption;
  int32_t color;
};

// The captions of rows 4 to 10 are also what pfDeviceTypeMatches is asked for, so rewording one
// here without its word list there sends its parts to Other.
constexpr PartCategoryDef kPartCategoryDefs[] = {
    {"AccessibleParts", "Accessible Parts", 65280},
    {"NoAccessParts", "No Access Parts", 255},
    {"AnalogParts", "Accessible Analog Parts", 65280},
    {"NoAccessAnalogParts", "No Access Analog Parts", 255},
    {"Capacitor", "Capacitor", 0},
    {"Diode", "Diode", 0},
    {"Inductor", "Inductor", 0},
    {"Jumper", "Jumper", 0},
    {"Resistor", "Resistor", 0},
    {"Transistor", "Transistor", 0},
    {"Zener", "Zener", 0},
    {"Other", "Other", 0},
    {"ExcludedParts", "Excluded Parts", 0},
};

// Count is the fill level, not Items.size(): the counting run sizes Items with blank slots
// beforehand, so with Count at 5 the row goes into slot 5 and Count becomes 6. Past the last slot
// the list grows.
void FilePartRow(PartCategoryList& category, const std::string& row) {
  const auto at = static_cast<size_t>(category.Count);
  if (at < category.Items.size())
    category.Items[at] = row;
  else
    category.Items.push_back(row);
  ++category.Count;
}

const PartCategoryList* FindPartCategory(const std::vector<PartCategoryList>& table, const std::string& key) {
  for (const PartCategoryList& c : table)
    if (c.Key == key) return &c;
  return nullptr;
}

}  // namespace

void clsDFTAnalysis::psInitPartLists() {
  PartCoverageParts.clear();
  for (const PartCategoryDef& d : kPartCategoryDefs) {
    PartCategoryList c;
    c.Key = d.key;
    c.Caption = d.caption;
    c.Color = d.color;
    PartCoverageParts.push_back(std::move(c));
  }
}

// Whole words are compared, case included: "CAP" is a Capacitor, "cap" is not. A caption without a
// word list matches nothing.
bool clsDFTAnalysis::pfDeviceTypeMatches(const std::string& DeviceType, const std::string& Caption) {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> kWords = {
      {"Capacitor", {"CAP", "VCAP", "PCAP", "TCAP", "FABCAP"}},
      {"Diode", {"DIODE", "LED"}},
      {"Inductor", {"IND"}},
      {"Resistor", {"RES", "VRES", "FABRES"}},
      {"Transistor", {"NPN", "PNP", "PJFET", "NJFET", "PFET", "NFET"}},
      {"Zener", {"ZENER"}},
      {"Other", {"OTHER"}},
  };
  for (const auto& [caption, words] : kWords)
    if (caption == Caption)
      for (const std::string& w : words)
        if (w == DeviceType) return true;
  return false;
}

bool clsDFTAnalysis::pfInProbeKeepout(float X, float Y, int32_t Side, qsb::CircuitBoard* Board) {
  return clsNet::pfPointInProbeKeepout(X, Y, Side, Board);
}

bool clsDFTAnalysis::pfPartIncluded(qsb::Part& Part) const {
  const int32_t pins = Part.PinCount();
  if (pins < 2) return false;
  const std::string type = Part.PartType();
  if (type == "LABEL" || type == "GRAPHIC" || type == "TESTPOINT") return false;
  if (AnalyzeArea_)
    for (int32_t i = 1; i <= pins; ++i) {
      // One pin beyond the area drops the whole part, while a pin exactly on the border is inside:
      // with X from 0 to 10, a pin at 10 stays and one at 10.5 excludes the part.
      const float x = Part.PinX(i), y = Part.PinY(i);
      if (x < AreaMinX_ || x > AreaMaxX_ || y < AreaMinY_ || y > AreaMaxY_) return false;
    }
  // A single pin outside the keepouts keeps the part; it is left out when all its pins lie inside
  // them.
  for (int32_t i = 1; i <= pins; ++i)
    if (!pfInProbeKeepout(Part.PinX(i), Part.PinY(i), static_cast<int32_t>(Part.PinSide(i)), CB_.get()))
      return true;
  return false;
}

// The caller must have checked QXPart(), which is dereferenced here. The fields follow the order
// of gfDFTPartsCaptions, so the two change together. Missing comes from the caller: 8 pins with 2
// missing puts 6 of 8 into the cover field.
std::string clsDFTAnalysis::pfPartRow(clsPart& Part, int32_t Missing) const {
  qsb::Part& part = *Part.QXPart();
  const auto side = static_cast<int32_t>(part.Side());
  const int32_t pins = part.PinCount();
  std::string device;
  if (part.Device()) device = part.Device()->PartName().substr(0, 30);
  const float accessible = pins > 0 ? gfCalcPercent(pins - Missing, pins, 1) : 0.0f;
  // Each text field escaped: a "|" in a name shifts no field.
  return NetRowNameField(Part.Name()) + "|" + (side == 1 ? "Top" : side == 2 ? "Bottom" : "Both") + "|" +
         NetRowNameField(device) + "|" + platform::FormatInt(pins) + "|" + platform::FormatInt(Missing) + "|" +
         platform::FormatSingle(accessible) + "|" +
         NetRowNameField(Part.GetPinList(" ", AnalysisSide_, PartRowAccessType_ == 1));
}

// Rebuilds the categories from nothing on each call. Without both the compare board and CB_ they
// stay empty. The return value is 0 either way, so callers read the result from PartCoverageParts
// and IncludedPartsCount.
int32_t clsDFTAnalysis::CountIncludedParts(bool ShowProgress, bool CountPads) {
  const BusyPointerScope busy;
  clsDFTPads* rules = gDFTPads();
  MaskedOptionScope masked(rules, IncludeMaskedICTAccessPads_);
  psInitPartLists();
  const bool includeNC = DftProgramSwitches().gbIncludeNoConnectNets;
  // Set before the first row is built, because pfPartRow reads it to choose pads or probes for the
  // pin list.
  PartRowAccessType_ = CountPads ? 0 : 1;
  auto my = MyCB_.lock();
  if (my && CB_) {
    const size_t n = my->Parts().Count();
    // A part files at most one row per category, so n slots hold the worst case and FilePartRow
    // need not grow a list during the run.
    for (PartCategoryList& c : PartCoverageParts) c.Items.assign(n + 1, std::string());
    IncludedPartsCount = 0;
    // Every part is counted afresh: access pads and probes may have changed since the last count.
    for (const auto& cp : my->Parts())
      if (cp) (CountPads ? cp->HasCountedICTPadAccess : cp->HasCountedProbeAccess) = false;
    const int32_t nets = CB_->Nets() ? CB_->Nets()->Count() : 0;
    // Parts per progress tick, about a hundredth of nets plus parts: 150 nets and 250 parts give
    // 4. Small boards round to 0, which switches the ticks off through the step > 0 test below.
    const auto step = static_cast<int32_t>(std::nearbyint((nets + static_cast<double>(n)) / 100.0));
    int32_t sinceStep = 0;
    for (int32_t pass = 1; pass <= 2; ++pass) {
      for (const auto& cp : my->Parts()) {
        if (!cp || !cp->QXPart()) continue;
        qsb::Part& part = *cp->QXPart();
        const auto side = static_cast<int32_t>(part.Side());
        // Pass 1 takes sides 1 and 3, pass 2 takes side 2, so rows come out grouped by side and no
        // part is filed twice.
        if (!(side == pass || (side == 3 && pass == 1))) continue;
        const int32_t pins = part.PinCount();
        if (!pfPartIncluded(part)) {
          // The 0 is a filler, since access is not counted for excluded parts. Parts with fewer
          // than two pins get no row at all.
          if (pins > 1) FilePartRow(PartCoverageParts[kPartRowExcluded], pfPartRow(*cp, 0));
          continue;
        }
        part.ResetColors();
        ++IncludedPartsCount;
        const int32_t missing = CountPads ? cp->PinsMissingICTAccess(includeNC, AnalysisSide_)
                                          : cp->PinsMissingProbeAccess(includeNC, AnalysisSide_);
        const std::string row = pfPartRow(*cp, missing);
        FilePartRow(PartCoverageParts[missing == 0 ? kPartRowAccessible : kPartRowNoAccess], row);
        // Analog is decided by pin count alone: a part with two or three pins goes into an analog
        // row and a type row besides its access row, whatever its device is.
        if (pins == 2 || pins == 3) {
          FilePartRow(PartCoverageParts[missing == 0 ? kPartRowAnalog : kPartRowNoAccessAnalog], row);
          // Other stands unless a type row matches; it also takes parts that have no device. The
          // first matching row wins, so a part lands in one type row.
          size_t typeRow = kPartRowOther;
          if (part.Device())
            for (size_t r = kPartRowFirstType; r <= kPartRowLastType; ++r)
              if (pfDeviceTypeMatches(part.Device()->DeviceType(), PartCoverageParts[r].Caption)) {
                typeRow = r;
                break;
              }
          FilePartRow(PartCoverageParts[typeRow], row);
          if (missing > 0) ++PartCoverageParts[typeRow].NoAccessCount;
        }
        if (ShowProgress && step > 0 && ++sinceStep == step) {
          MainWindow().IncrementProgress(1);
          sinceStep = 0;
        }
      }
    }
    // Cuts off the unused blank slots. An empty category keeps one blank row while its Count stays
    // 0, so readers must go by Count and not by the size of Items.
    for (PartCategoryList& c : PartCoverageParts)
      if (c.Count < 1)
        c.Items.assign(1, std::string());
      else
        c.Items.resize(static_cast<size_t>(c.Count));
  }
  return 0;
}

// Part keeps its old value when the row is out of range or its name is not found on the board.
void clsDFTAnalysis::PartsListGridSelectChange(int32_t CurRow, std::shared_ptr<qsb::Part>& Part) const {
  if (!CB_ || CurRow < 0 || static_cast<size_t>(CurRow) >= GridParts.size()) return;
  const std::string& row = GridParts[static_cast<size_t>(CurRow)];
  if (auto found = CB_->Parts()->LookUp(NetRowName(row))) Part = found;
}

// An unknown key leaves the four outputs as they were, so the caller has to give them starting
// values.
void clsDFTAnalysis::psGetPartList(const std::string& Key, std::vector<std::string>& Rows, std::string& Caption,
                                   int32_t& Count, int32_t& Color) const {
  const PartCategoryList* c = FindPartCategory(PartCoverageParts, Key);
  if (!c) return;
  Rows = c->Items;
  Caption = c->Caption;
  Count = c->Count;
  Color = c->Color;
}

std::string clsDFTAnalysis::PartKeyAnyCase(const std::string& Key) const {
  for (const PartCategoryList& c : PartCoverageParts)
    if (platform::EqualsNoCase(c.Key, Key)) return c.Key;
  return Key;
}

// The share is taken of the included parts, not of all parts on the board: 30 rows with 120
// included parts is 30 of 120. Both texts stay untouched for an unknown key or without a board.
void clsDFTAnalysis::psGetPartCategoryCount(const std::string& Key, std::string& CountText,
                                            std::string& PercentText) const {
  const PartCategoryList* c = FindPartCategory(PartCoverageParts, Key);
  if (!c || !CB_) return;
  CountText = platform::FormatInt(c->Count);
  PercentText = platform::FormatSingle(gfCalcPercent(c->Count, IncludedPartsCount, 1));
}

void clsDFTAnalysis::psResetPartColors() {
  if (!CB_ || !CB_->Parts()) return;
  for (const auto& part : *CB_->Parts())
    if (part && part->PinCount() > 1) part->ResetColors();
}

}  // namespace qx
