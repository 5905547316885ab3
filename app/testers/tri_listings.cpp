/*
 * Turns the parts of a bound board into fixed-column text lines for the TR-8001 tester. SetCB must
 * run first, because nail numbers and the power and ground pins come from the maps it fills.
 * pfDATPartType then routes each part: the test data listing takes the measurable codes through
 * PrintDATComponentData, a step helper, pfBuildStepRecord and PrintStep, while parts coded "U" go
 * to the ICN and ICP listings. The undefined listing asks the same value and circuit questions as
 * the step helpers, so the two sides must change together. Where a listing reports progress, the
 * `step` callback can end it early.
 */
#include "app/testers/tri_listings.h"

#include <array>
#include <utility>

#include "app/base/fixture_lookups.h"
#include "app/base/report_lines.h"
#include "app/base/today.h"
#include "app/model/device_circuit_nodes.h"
#include "app/model/mod_nets.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/net_name_lists.h"
#include "app/testers/flying_probe_program.h"
#include "app/testers/i1000_parts.h"
#include "app/testers/tester_part_value.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// Field defaults and columns of the step record (line 1: fields 0..12, line 2: 13..24).
constexpr std::array<const char*, 25> kTriStepDefaults = {"0", "0", "0", "0", "0",     "0",   "0", "0", "0",
                                                          "0", "0", "0", "0", "0.000", "0",   "0", "0", "0",
                                                          "0", "0", "0", "0", "0.0",   "0.0", "0"};
// These headings serve only as the field names in warnings; the printed header lines are written
// out separately in psPrintDATListing. Index i must mean the same field here, in the defaults and
// in the columns.
constexpr std::array<const char*, 25> kTriStepHeadings = {
    "Step", "Parts-N", "BOM-V", "Loc",  "HiN",    "LoN",   "G-P1", "G-P2", "G-P3",
    "G-P4", "G-P5",    "Skip",  "Type", "Meas-V", "EXP-V", "+Lm%", "-Lm%", "DLY",
    "TYPE", "AVGE",    "RPT",   "SMP",  "OFFSET", "DEV%",  "Ver"};
// The columns fall back from 96 to 30 at index 13 because the second line starts empty and counts
// its columns afresh.
constexpr std::array<int16_t, 25> kTriStepColumns = {4,  6,  39, 48, 53, 58, 66, 72, 78, 84, 90, 93, 96,
                                                     30, 39, 47, 53, 61, 67, 73, 79, 85, 90, 98, 103};

// The text at its column; a passed column leaves it out and names it.
std::string TriPlace(const std::string& line, const std::string& text, int16_t column, const char* what,
                     std::vector<std::string>* warnings) {
  // An empty field leaves its column blank and raises no warning, unlike a field that does not
  // fit.
  if (text.empty()) return line;
  // The text must start at or after the end of the line: for column 39 a line of 38 characters
  // still takes it, one of 39 does not. Leaving a field out keeps the later fields at their own
  // columns.
  if (static_cast<int64_t>(line.size()) > column - 1) {
    if (warnings) warnings->push_back(std::string(what) + " " + text);
    return line;
  }
  return gfAddTextAtColumn(line, text, column);
}

// A scaled capacitance or inductance to three decimals: 4.7uF stays 4.7uF (a whole number would
// make it 5uF), 1 uF held as a single just below 1e-6 still reads 1000nF.
std::string TriScaled(double value) {
  // Rounding to thousandths also removes the noise of a single widened to double: 4.7e-6 scaled to
  // 4.69999... gives 4700 after the multiplication and prints as 4.7.
  return platform::FormatDouble(platform::RoundHalfEven(value * 1000.0) / 1000.0);
}

// Answers 0 without a device or for a pin index below 1, so a failed pin lookup can be passed
// straight in.
int32_t TriPinFunction(qsb::Part& part, int32_t pin) {
  return part.Device() && pin > 0 ? static_cast<int32_t>(part.Device()->PinFunction(pin)) : 0;
}

// An index outside 1..PinCount gives net 0, which Nail turns into nail 0; the step is then marked
// as skipped instead of reading a pin that does not exist.
int32_t TriPinNet(qsb::Part& part, int32_t pin) {
  return pin > 0 && pin <= part.PinCount() ? part.PinNetID(pin) : 0;
}

// The measured value of a two-pin R, C or L part, read as every tester output reads it, in the
// code's unit; false when there is none (the part is then not stepped, and listed undefined).
bool TriTwoPinValue(qsb::Part& part, const std::string& code, qsb::CircuitValue& out) {
  // Only the first letter of the code selects the kind of value, and an empty code is read as R.
  return gfTesterTwoPinValue(part, code.empty() ? 'R' : code[0], out);
}

// The codes whose steps need a value of their own; D, Q, J and Z steps are printed without this
// demand.
bool TriValueCode(const std::string& code) { return code == "R" || code == "C" || code == "L"; }

// The external node names of a two-pin element's pins; both set for an element that gets a step.
std::pair<std::string, std::string> TriElementNodes(qsb::CircuitElement& element, qsb::Circuit& circuit) {
  // Pins are counted from 1, and the element must have two of them; callers check the count first.
  // An empty name means the pin reaches no external node.
  return {gfGetExtNodeName(element.Name(), element.Pins().Item(1)->Name(), circuit),
          gfGetExtNodeName(element.Name(), element.Pins().Item(2)->Name(), circuit)};
}

// An element of an R, C or L pack with nothing to measure (no value, or 0): a step expecting 0
// with 0 limits fails every board, so it gets none and the undefined listing names its part.
bool TriElementWithoutValue(const std::string& code, qsb::CircuitElement& element) {
  // A missing value and a value of 0 are treated alike, but only for R, C and L; a diode element
  // without a value still gets its step.
  const auto value = gfElementValueIfAny(element);
  return TriValueCode(code) && (!value || value->Value() == 0);
}

// True when a multi-pin R, C or L part would lose an element step for want of a value.
bool TriPartHasElementWithoutValue(qsb::Part& part, const std::string& code) {
  // Repeats the conditions under which ElementSteps drops an element. If one side changes alone, a
  // pack could lose a step without being listed as undefined.
  const auto& device = part.Device();
  // Parts of up to three pins are left out because PrintDATComponentData never sends them to
  // ElementSteps.
  if (!TriValueCode(code) || part.PinCount() <= 3 || !device || !device->Circuit()) return false;
  qsb::Circuit& circuit = *device->Circuit();
  for (const auto& element : circuit.Elements()) {
    if (!element || element->Pins().Count() != 2) continue;
    // An element with a pin that is not brought out gets no step in any case, so its missing value
    // is not worth reporting.
    const auto [node1, node2] = TriElementNodes(*element, circuit);
    if (!node1.empty() && !node2.empty() && TriElementWithoutValue(code, *element)) return true;
  }
  return false;
}

// A circuit that exists but holds no elements counts as no circuit.
bool TriCircuitHasElements(qsb::Part& part) {
  const auto& device = part.Device();
  return device && device->Circuit() && device->Circuit()->Elements().Count() > 0;
}

}  // namespace

// Maps the part type to a short listing code through a fixed table, for example "FUSE" to "J" and
// "VIND" to "L". It does not look at the internal circuit; pfDATPartType adds that check.
std::string pfDATTypeCode(qsb::Part& part) {
  static const struct {
    const char* type;
    const char* code;
  } kCodes[] = {{"CPCK", "C"}, {"CAP", "C"},    {"FABCAP", "C"}, {"TCAP", "C"}, {"PCAP", "C"},  {"RPCK", "R"},
                {"RES", "R"},  {"FABRES", "R"}, {"VRES", "R"},   {"CONN", "U"}, {"DIODE", "D"}, {"DPCK", "D"},
                {"LED", "D"},  {"LEDPCK", "D"}, {"ZENER", "Z"},  {"NPN", "Q"},  {"PNP", "Q"},   {"NFET", "Q"},
                {"PFET", "Q"}, {"NJFET", "Q"},  {"PJFET", "Q"},  {"XFMR", "L"}, {"IND", "L"},   {"VIND", "L"},
                {"JMP", "J"},  {"JUMPER", "J"}, {"FUSE", "J"}};
  // Returns null for a type outside the table. The same lookup tells gfTestedPartType which types
  // are acceptable and then translates its answer.
  auto codeOf = [](const std::string& type) -> const char* {
    for (const auto& row : kCodes)
      if (type == row.type) return row.code;
    return nullptr;
  };
  // A part of another type (OTHER from an import) takes the kind of its device or its name.
  const std::string type = gfTestedPartType(part, [&](const std::string& t) { return codeOf(t) != nullptr; });
  if (const char* code = codeOf(type)) return code;
  // Last resort when no type could be matched: two pins are listed as a resistor, any other count
  // as "U".
  return part.PinCount() == 2 ? "R" : "U";
}

// The comment is emptied first, so a caller reusing the string cannot show the text of an earlier
// part.
bool pfIsPackageDefined(qsb::Part& part, const std::string& code, std::string& comment) {
  comment.clear();
  // Without a device there is nothing to check, so the part keeps its code; two-pin parts are
  // measured directly and need no circuit.
  if (!part.Device() || part.PinCount() == 2) return true;
  // A three-pin Q part passes unchecked because its steps come from its own pins, while a
  // three-pin R, C, L or D part does need circuit elements.
  const bool checked = ((code == "R" || code == "C" || code == "L" || code == "D") && part.PinCount() >= 3) ||
                       (code == "Q" && part.PinCount() >= 4);
  if (!checked || TriCircuitHasElements(part)) return true;
  comment = "No Internal Circuit Defined";
  return false;
}

std::string pfDATPartType(qsb::Part& part) {
  const std::string code = pfDATTypeCode(part);
  std::string comment;
  // An eight-pin "RPCK" with an empty circuit changes from "R" to "U" here, which moves it from
  // the test data listing to the ICN and ICP listings.
  return pfIsPackageDefined(part, code, comment) ? code : "U";
}

// Picks the unit from the size of the value and takes the limits from its tolerances. The branches
// test from small to large or large to small, so their order matters.
void psGetValueText(const qsb::CircuitValue* value, std::string& text, std::string& upper,
                    std::string& lower) {
  // This "0" remains for a null value, for a value type without a case, and for a zero value of
  // type 4.
  text = upper = lower = "0";
  if (!value) return;
  const float v = value->Value();
  const double dv = static_cast<double>(v);
  switch (static_cast<int32_t>(value->ValueType())) {
    case 1:
      // 4700 prints as 4.7K and 2200000 as 2.2M; below 1000 there is no suffix.
      text = v >= 1000000.0f ? platform::FormatDouble(dv / 1000000.0) + "M"
             : v >= 1000.0f  ? platform::FormatSingle(v / 1000.0f) + "K"
                             : platform::FormatSingle(v);
      break;
    case 2:
      // The limits sit just above 1e-9 and 1e-6 so that a single holding the round number stays in
      // the smaller unit: 1e-9 prints as 1000pF, while 1e-7 prints as 100nF.
      text = v < 1.0000002e-09f   ? TriScaled(dv * 1e12) + "pF"
             : v < 1.0000001e-06f ? TriScaled(dv * 1e9) + "nF"
             : v < 0.001f         ? TriScaled(dv * 1e6) + "uF"
             : v < 1.0f           ? TriScaled(dv * 1000.0) + "mF"
                                  : platform::FormatSingle(v) + "F";
      break;
    case 3:
      // There is no unit below nH, so half a nanohenry prints as 0.5nH.
      text = v < 1.0000001e-06f ? TriScaled(dv * 1e9) + "nH"
             : v < 0.001f       ? TriScaled(dv * 1e6) + "uH"
             : v < 1.0f         ? TriScaled(dv * 1000.0) + "mH"
                                : platform::FormatSingle(v) + "H";
      break;
    case 4:
      if (v == 0) return;
      // Voltages keep two decimals: 5.126 becomes 513 hundredths and prints as 5.13V.
      text = platform::FormatSingle(static_cast<float>(platform::RoundHalfEven(dv * 100.0) / 100.0)) + "V";
      break;
    case 10:
    case 12:
      text = v >= 10 ? "4.0" : "1.0";
      // Emptied limits differ from "0": TriPlace skips empty text, so both limit columns stay
      // blank. The early return keeps the tolerances below from filling them again.
      upper.clear(), lower.clear();
      return;
    default: return;
  }
  upper = platform::FormatSingle(value->pTol());
  lower = platform::FormatSingle(value->nTol());
}

const std::vector<TRIReportKind>& gfTRIReportKinds() {
  // The undefined packages listing has no extension: its file is the base name and a dot.
  static const std::vector<TRIReportKind> kinds = {{"DAT", "dat"},    {"ICN", "icn"},  {"ICP", "icp"},
                                                   {"Format", "ASC"}, {"Pins", "ASC"}, {"Nails", "ASC"},
                                                   {"Parts", "ASC"},  {"Nets", "ASC"}, {"Undefined", ""}};
  return kinds;
}

bool gfIsTRIColumnReport(const std::string& caption) {
  return caption == "Format" || caption == "Pins" || caption == "Nails" || caption == "Parts" ||
         caption == "Nets";
}

const std::vector<std::string>& TRIListings::CodeList() {
  static const std::vector<std::string> codes = {"R", "L", "C", "J", "D", "Q", "Z", "CONN", "U"};
  return codes;
}

// Everything derived from the previous board is dropped before the null check, so binding null
// leaves no old nails behind. It also replaces nets given through SetPowerGroundNets, which must
// therefore be called after this.
void TRIListings::SetCB(const std::shared_ptr<qsb::CircuitBoard>& board) {
  board_ = board;
  nails_.clear();
  power_.clear(), ground_.clear();
  if (!board_) return;
  if (auto my = gfGetMyCB(board_.get())) {
    std::vector<NetListEntry> power, ground;
    gsGetNetsByClassOrName(my.get(), gNetNameLists().gasvPowerNets, power, 3, false);
    gsGetNetsByClassOrName(my.get(), gNetNameLists().gasvGroundNets, ground, 4, false);
    // Entries without a real net ID are dropped, since HighestPinOn compares IDs and not names.
    for (const NetListEntry& e : power)
      if (e.NetID > 0) power_.push_back({e.NetID, e.Name});
    for (const NetListEntry& e : ground)
      if (e.NetID > 0) ground_.push_back({e.NetID, e.Name});
  }
  if (!board_->Fixtures()) return;
  const auto set = gfFindMainFixture(*board_);
  // Without a main fixture the nail map stays empty: steps are still printed, but each is marked
  // as skipped, and the ICP listing has no lines.
  if (!set) return;
  for (int32_t i = 1; i <= set->TPCount(); ++i)
    if (set->TPNetID(i) != 0) nails_[set->TPNetID(i)] = set->TPNumber(i);
}

// Nail 0 stands for "not probed", and callers rely on it both to skip steps and to leave out ICP
// lines.
int32_t TRIListings::Nail(int32_t netID) const {
  if (netID == 0) return 0;
  const auto it = nails_.find(netID);
  return it == nails_.end() ? 0 : it->second;
}

std::string TRIListings::pfPartGridLocation(float x, float y) const {
  return gfI1000GridLocation(grid_, x, y);
}

std::string TRIListings::Time() const { return timeText.empty() ? gfNowSystemTime() : timeText; }

// Starts from the defaults, overwrites the fields known for this step and lays them out on two
// lines. G-P1 to G-P5, DLY and the fields from TYPE to Ver keep their defaults.
std::string TRIListings::pfBuildStepRecord(const std::string& name, const std::string& code,
                                           const qsb::CircuitValue* value, int32_t highNet, int32_t lowNet,
                                           int32_t step, float x, float y,
                                           std::vector<std::string>* warnings) const {
  std::array<std::string, 25> f;
  for (size_t i = 0; i < f.size(); ++i) f[i] = kTriStepDefaults[i];
  f[0] = std::to_string(step);
  f[1] = name;
  f[12] = code;
  f[3] = pfPartGridLocation(x, y);
  std::string text, upper, lower;
  // A transistor junction, or a diode without a usable value, expects a fixed 0.600V with limits
  // of 30; a diode with a nonzero value takes the text of that value.
  if (code == "Q" || (code == "D" && !(value && value->Value() != 0))) {
    text = "0.600V", upper = lower = "30.0";
  } else if (code == "J") {
    text = "4.000", upper = lower = "10.0";
  } else {
    psGetValueText(value, text, upper, lower);
    if (code == "C") f[13] = "0.00uF";
    if (code == "R") f[13] = "0.00K";
    if (code == "L") f[13] = "0.00H";
  }
  const int32_t high = Nail(highNet), low = Nail(lowNet);
  f[4] = std::to_string(high);
  f[5] = std::to_string(low);
  // A step with an unprobed side stays in the listing and keeps its number, but is flagged to be
  // skipped. The suffix lengthens the name by three characters, so a name over 30 can push out the
  // BOM-V field.
  if (high == 0 || low == 0) f[11] = "1", f[1] += "/np";
  // The same text is the part's value on the first line and the expected value on the second.
  f[2] = f[14] = text;
  f[15] = upper;
  f[16] = lower;
  std::string line1 = gfAddTextRightAtColumn("", f[0], kTriStepColumns[0]);
  for (size_t i = 1; i <= 12; ++i)
    line1 = TriPlace(line1, f[i], kTriStepColumns[i], kTriStepHeadings[i], warnings);
  std::string line2;
  for (size_t i = 13; i <= 24; ++i)
    line2 = TriPlace(line2, f[i], kTriStepColumns[i], kTriStepHeadings[i], warnings);
  return line1 + "|" + line2;
}

// Splits the record at its first bar and prints both halves under the same part ID, so either line
// leads back to the part.
void TRIListings::PrintStep(const std::string& record, int32_t partID, TRILines& out) const {
  if (record.empty()) return;
  const size_t bar = record.find('|');
  out.Print(record.substr(0, bar), partID);
  if (bar != std::string::npos) out.Print(record.substr(bar + 1), partID);
}

bool TRIListings::psPrintDATListing(const std::string& name, TRILines& out) {
  if (!board_) return false;
  out.Print("!File Name: " + name + "  Test Data Listing TR-8001 ATE");
  out.Print("!Board Name: " + board_->Name() + "  Time: " + Time());
  out.Print("");
  out.Print("!Step Parts-N BOM-V Loc HiN LoN G-P1 G-P2 G-P3 G-P4 G-P5 Skip Type");
  out.Print("! Meas-V EXP-V +Lm% -Lm% DLY TYPE AVGE RPT SMP OFFSET DEV% Ver");
  // One counter runs through all the codes, so step numbers continue from the last resistor to the
  // first inductor; a change in the code order renumbers the steps.
  int32_t counter = 0;
  for (const std::string& code : CodeList()) {
    if (code == "CONN" || code == "U") continue;
    if (!PrintDATComponentData(code, counter, out)) return false;
  }
  return true;
}

void TRIListings::TwoTerminalStep(qsb::Part& part, const std::string& code, int32_t& counter,
                                  TRILines& out) const {
  qsb::CircuitValue measured;
  // Used as it is for codes that need no value, and may be null; pfBuildStepRecord accepts that.
  const qsb::CircuitValue* value = part.Device() ? part.Device()->MeasuredValue(1).get() : nullptr;
  if (TriValueCode(code)) {
    // No value: no step (the undefined listing names the part).
    if (!TriTwoPinValue(part, code, measured)) return;
    value = &measured;
  }
  // Counted only once the value is known to exist, so a dropped part leaves no gap in the step
  // numbers.
  ++counter;
  int32_t high = part.PinNetID(1), low = part.PinNetID(2);
  if (code == "D" && TriPinFunction(part, 1) == static_cast<int32_t>(qsb::qviPinFunction::qvPFAnode))
    std::swap(high, low);
  PrintStep(pfBuildStepRecord(part.Name(), code, value, high, low, counter, part.XCenter(), part.YCenter(),
                              &out.warnings),
            part.ID(), out);
}

// Gives one transistor two steps, base to emitter and base to collector. An NPN part Q1 with base
// 1, collector 2 and emitter 3 yields Q1_1b_3e and Q1_1b_2c; for a PNP the first becomes Q1_3e_1b.
void TRIListings::TransistorSteps(qsb::Part& part, const std::string& kind, const std::string& b,
                                  const std::string& c, const std::string& e, int32_t& counter,
                                  TRILines& out) const {
  const bool npn = kind == "NPN" || kind == "NFET";
  // A device type other than these four gets no step and uses no number.
  if (!npn && kind != "PNP" && kind != "PFET") return;
  const int32_t base = TriPinNet(part, part.LookUpPin(b)), emitter = TriPinNet(part, part.LookUpPin(e)),
                collector = TriPinNet(part, part.LookUpPin(c));
  const std::string& p = part.Name();
  const float x = part.XCenter(), y = part.YCenter();
  ++counter;
  if (npn)
    PrintStep(pfBuildStepRecord(p + "_" + b + "b_" + e + "e", "Q", nullptr, base, emitter, counter, x, y,
                                &out.warnings),
              part.ID(), out);
  else
    PrintStep(pfBuildStepRecord(p + "_" + e + "e_" + b + "b", "Q", nullptr, emitter, base, counter, x, y,
                                &out.warnings),
              part.ID(), out);
  ++counter;
  PrintStep(pfBuildStepRecord(p + "_" + b + "b_" + c + "c", "Q", nullptr, base, collector, counter, x, y,
                              &out.warnings),
            part.ID(), out);
}

// Steps a pack element by element: two-pin elements are measured between the part pins they reach,
// three-pin ones are handed to TransistorSteps. Other pin counts are passed over.
void TRIListings::ElementSteps(qsb::Part& part, const std::string& code, int32_t& counter,
                               TRILines& out) const {
  const auto& device = part.Device();
  if (!device || !device->Circuit()) return;
  qsb::Circuit& circuit = *device->Circuit();
  for (const auto& element : circuit.Elements()) {
    if (!element) continue;
    if (element->Pins().Count() == 2) {
      const auto [node1, node2] = TriElementNodes(*element, circuit);
      if (node1.empty() || node2.empty()) continue;
      // Nothing to measure: no step (the undefined listing names the part).
      if (TriElementWithoutValue(code, *element)) continue;
      // Held in a local so that the value outlives the raw pointer handed to pfBuildStepRecord.
      const auto elementValue = gfElementValueIfAny(*element);
      ++counter;
      // The external node names are looked up as pin names of the part. The indices then name the
      // step: an element of RN1 between pins 1 and 8 becomes RN1_1_8.
      const int32_t m = part.LookUpPin(node1), o = part.LookUpPin(node2);
      int32_t high = TriPinNet(part, m), low = TriPinNet(part, o);
      if (element->ElementType() == "DIODE" &&
          TriPinFunction(part, m) == static_cast<int32_t>(qsb::qviPinFunction::qvPFAnode))
        std::swap(high, low);
      PrintStep(pfBuildStepRecord(part.Name() + "_" + std::to_string(m) + "_" + std::to_string(o), code,
                                  elementValue.get(), high, low, counter, part.XCenter(), part.YCenter(),
                                  &out.warnings),
                part.ID(), out);
    } else if (element->Pins().Count() == 3) {
      int32_t e = 0, b = 0, c = 0;
      const auto& find = gCA8DeviceCalls().elementTransistorPins;
      // The lookup is a hook that may not be set; without it, or when one of the three roles is
      // not found, the element is passed over.
      if (!find || !find(*element, e, b, c) || e <= 0 || b <= 0 || c <= 0) continue;
      const auto pinName = [&](int32_t index) {
        // Turns an index within the element into the name of the part's pin, which is the form
        // TransistorSteps looks up.
        return gfGetExtNodeName(element->Name(), element->Pins().Item(index)->Name(), circuit);
      };
      TransistorSteps(part, device->DeviceType(), pinName(b), pinName(c), pinName(e), counter, out);
    }
  }
}

// Goes through the whole part list for one code, so the listing is grouped by code and keeps board
// order within each group. A board without parts counts as finished, not stopped.
bool TRIListings::PrintDATComponentData(const std::string& code, int32_t& counter, TRILines& out) {
  if (!board_ || !board_->Parts()) return true;
  for (const auto& part : *board_->Parts()) {
    if (pfDATPartType(*part) != code) continue;
    const int32_t pins = part->PinCount();
    if (pins == 2) {
      TwoTerminalStep(*part, code, counter, out);
    } else if (pins == 3 || (code == "Q" && pins == 4)) {
      // Transistor steps move no progress: the bar counts two-terminal and element parts.
      // Pin names decided for each part by itself: the device's role pins, else 1, 2, 3.
      std::string b = "1", c = "2", e = "3";
      const auto& device = part->Device();
      int32_t emitter = 0, base = 0, collector = 0;
      const auto& find = gCA8DeviceCalls().deviceTransistorPins;
      // All three roles must be found before any name is replaced; a partial answer would mix role
      // pins with the default 1, 2, 3.
      if (device && find && find(device.get(), emitter, base, collector) && emitter > 0 && base > 0 &&
          collector > 0)
        b = part->PinName(base), c = part->PinName(collector), e = part->PinName(emitter);
      TransistorSteps(*part, device ? device->DeviceType() : std::string("NPN"), b, c, e, counter, out);
      continue;
    } else if (pins > 3) {
      ElementSteps(*part, code, counter, out);
    } else {
      // Parts with fewer than two pins have nothing to measure between and do not move the
      // progress.
      continue;
    }
    if (!Step()) return false;
  }
  return true;
}

// Searches from the last pin down, so the first match is the highest: with the supply on pins 4
// and 14 the answer is 14. It is 0 when no pin is on one of the nets.
int32_t TRIListings::HighestPinOn(qsb::Part& part, const std::vector<TRINetEntry>& nets) const {
  for (int32_t pin = part.PinCount(); pin >= 1; --pin) {
    const int32_t net = part.PinNetID(pin);
    if (net <= 0) continue;
    for (const TRINetEntry& entry : nets)
      if (entry.netID == net) return pin;
  }
  return 0;
}

// Prints one line per "U" part of two pins or more, including packs that became "U" for want of a
// circuit.
bool TRIListings::psPrintICNListing(TRILines& out) {
  if (!board_ || !board_->Parts()) return false;
  int32_t n = 0, firstPin = 1;
  static constexpr const char* kFixed[] = {"0", "30", "30", "0", "0", "0", "0"};
  static constexpr int16_t kFixedColumns[] = {42, 46, 50, 54, 58, 62, 66};
  for (const auto& part : *board_->Parts()) {
    if (part->PinCount() <= 1 || pfDATPartType(*part) != "U") continue;
    ++n;
    std::string line = gfAddTextRightAtColumn("", std::to_string(n), 4);
    // Cut to eight characters, the name ends at column 13 and cannot reach the location at column
    // 16.
    line = TriPlace(line, part->Name().substr(0, 8), 6, "ICN name", &out.warnings);
    line = TriPlace(line, pfPartGridLocation(part->XCenter(), part->YCenter()), 16, "ICN Loc", &out.warnings);
    line = TriPlace(line, std::to_string(part->PinCount()), 20, "ICN pins", &out.warnings);
    line = TriPlace(line, std::to_string(HighestPinOn(*part, power_)), 26, "ICN power pin", &out.warnings);
    line = TriPlace(line, std::to_string(HighestPinOn(*part, ground_)), 30, "ICN ground pin", &out.warnings);
    line = TriPlace(line, std::to_string(firstPin), 34, "ICN first pin", &out.warnings);
    for (size_t i = 0; i < 7; ++i) line = TriPlace(line, kFixed[i], kFixedColumns[i], "ICN", &out.warnings);
    out.Print(line, part->ID());
    // Advances by all pins, probed or not. Parts of 16 and 8 pins start at 1 and 17, and the next
    // one at 25.
    firstPin += part->PinCount();
    if (!Step()) return false;
  }
  return true;
}

bool TRIListings::psPrintICPListing(TRILines& out) {
  if (!board_ || !board_->Parts()) return false;
  int32_t k = 0;
  for (const auto& part : *board_->Parts()) {
    // Must stay the same filter, in the same part order, as in psPrintICNListing; otherwise the
    // pin numbers here no longer match the first pins given there.
    if (part->PinCount() <= 1 || pfDATPartType(*part) != "U") continue;
    for (int32_t pin = 1; pin <= part->PinCount(); ++pin) {
      // Counted before the nail is checked, so unprobed pins leave gaps in the printed numbers but
      // keep the numbering in step with the ICN listing.
      ++k;
      const int32_t nail = Nail(part->PinNetID(pin));
      if (nail > 0)
        out.Print(
            gfAddTextRightAtColumn("ICP /", std::to_string(k), 9) + " = " + std::to_string(nail) + "  0  0",
            part->ID());
    }
    if (!Step()) return false;
  }
  return true;
}

bool TRIListings::psPrintUndefinedPackages(const std::string& name, TRILines& out) {
  if (!board_ || !board_->Parts()) return false;
  out.Print("!File Name: " + name + "  Undefined Analog Packages");
  out.Print("!Board Name: " + board_->Name() + "  Time: " + Time());
  out.Print("");
  out.Print(
      gfAddTextAtColumn(gfAddTextAtColumn(gfAddTextAtColumn("Part", "Type", 32), "Pins", 38), "Comment", 44));
  out.Print(std::string(61, '-'));
  for (const auto& part : *board_->Parts()) {
    if (part->PinCount() < 2) continue;
    // Takes the plain type code, because pfDATPartType would already have turned an undefined pack
    // into "U" and hidden it from this listing.
    const std::string code = pfDATTypeCode(*part);
    if (code != "R" && code != "C" && code != "L" && code != "D") continue;
    std::string comment;
    if (part->PinCount() == 2) {
      qsb::CircuitValue value;
      // Uses the same value test as TwoTerminalStep, so a two-pin part is named here exactly when
      // that step was dropped. Two-pin diodes are passed over because they are stepped without a
      // value.
      if (!TriValueCode(code) || TriTwoPinValue(*part, code, value)) continue;
      comment = "No Value Defined";
    } else if (pfIsPackageDefined(*part, code, comment)) {
      // A pack whose circuit holds an R, C or L element without a value: that element has no step.
      if (!TriPartHasElementWithoutValue(*part, code)) continue;
      comment = "No Value Defined";
    }
    // The name is the start of the line, so one longer than 31 characters pushes out the type,
    // which is then reported in the warnings.
    std::string line = TriPlace(part->Name(), code, 32, "Undefined type", &out.warnings);
    line = TriPlace(line, std::to_string(part->PinCount()), 38, "Undefined pins", &out.warnings);
    line = TriPlace(line, comment, 44, "Undefined comment", &out.warnings);
    out.Print(line, part->ID());
    if (!Step()) return false;
  }
  return true;
}

}  // namespace qx
