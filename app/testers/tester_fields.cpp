/*
 * Builds the text fields of the tester files from the board model, under options that are read
 * anew on each call. Values, tolerances and limits come from the device's measured value first,
 * then for some fields from the part's own text, and last from the defaults of the device class;
 * "**" stands for a tolerance or limit that is still missing. Flags passed back tell the caller
 * that a default was used, which pfGetNoTestFlag can turn into a no-test mark. Part numbers run
 * from PartNumberOf through the filter to pfFormatPN, and pfFormatPNAndComment joins them with the
 * comment. The board and the options are held by reference, so both must outlive the object.
 */
#include "app/testers/tester_fields.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/base/eng_values.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/model/tester_setup.h"
#include "app/testers/board_xy_writer.h"
#include "app/testers/device_defaults.h"
#include "app/testers/tester_part_value.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/parts.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

void TfReplaceAll(std::string& text, char from, char to) { std::replace(text.begin(), text.end(), from, to); }

// Signs, percent marks and blanks fall away, so "+5%" becomes "5" and the result is a magnitude.
std::string TfDigitsAndPoint(const std::string& text) {
  std::string kept;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '.') kept += c;
  return kept;
}

// Picks the measured value that stands for the whole part. Values count from 1: an inductor uses
// its first, other devices their last, so with two values "IND" takes 1 and another type takes 2.
// The result is null without a device or values, and allowZero is then false. For a resistor a
// zero counts as a real value.
std::shared_ptr<qsb::CircuitValue> TfMainValue(qsb::Part& part, bool& allowZero) {
  allowZero = false;
  const auto& device = part.Device();
  if (!device || device->ValueCount() < 1) return nullptr;
  const int32_t n = device->ValueCount();
  auto value = device->MeasuredValue(platform::EqualsNoCase(device->DeviceType(), "IND") || n == 1 ? 1 : n);
  allowZero = platform::EqualsNoCase(device->DeviceType(), "RES") || (value && value->AllowZeroValue());
  return value;
}

// Whether the net is a power (fixed) or ground net by the probe model's class check, which also
// knows these nets by their names; a net the probe model does not hold counts as one too, so
// that its name is never replaced by a guess.
bool TfPowerOrGroundNet(const qsb::CircuitBoard& board, const qsb::Net& net) {
  auto my = gfGetMyCB(&board);
  auto nets = my ? my->colNets() : nullptr;
  // The probe model finds a net by its ID written as text. The temporary string lives until the
  // end of the statement, so the view stays valid during the call.
  auto probeNet = nets ? nets->Item(std::string_view(std::to_string(net.ID()))) : nullptr;
  if (!probeNet || !probeNet->mhrNet) return true;
  return probeNet->InClass(static_cast<int32_t>(qsb::qviGCNetClass::qvNCGround)) ||
         probeNet->InClass(static_cast<int32_t>(qsb::qviGCNetClass::qvNCFixed));
}

// The search starts again from the front after each erase, so a word formed by the joined ends is
// removed too. The word must not be empty, since erasing nothing would bring the loop no nearer to
// its end.
void TfRemoveNoCase(std::string& text, const std::string& word) {
  for (size_t at; (at = platform::FindNoCase(text, word)) != std::string::npos;) text.erase(at, word.size());
}

}  // namespace

std::string gfTesterNumberText(float value) { return platform::FormatSingle(value); }

std::string TesterFields::pfFormatName(const std::string& input) const {
  std::string name = input;
  TfReplaceAll(name, '"', '_');  // a double quote would end the quoted name
  // With this option the name needs no quoting afterwards: "NET 1.A" becomes "NET_1_A". Without it
  // the characters stay and pfQuoteIfSpecial decides about quotes.
  if (o_.ReplaceIllegals) {
    for (char& c : name)
      if (std::string_view(" .*\\/~-#,[]").find(c) != std::string_view::npos) c = '_';
    return name;
  }
  return qsb::pfQuoteIfSpecial(name);
}

// The name comes from the net's first probe if substitution applies, else from the net ID or the
// net's own name. Replacements and quoting follow, whichever source was used. A null testPoints
// simply rules out the probe name.
std::string TesterFields::pfGetNetName(const qsb::Net& net, const qsb::Fixture* testPoints) const {
  std::string name;
  bool named = false;
  if (o_.SubstituteProbeName && testPoints) {
    std::vector<int32_t> probes;
    if (testPoints->NetProbes(net.ID(), qsb::qviSides::qvAny, probes) > 0 && !probes.empty()) {
      // Only "All Except Power And Ground" (1) keeps the names of ground and fixed nets.
      const bool take = o_.NetSubstituteOptions != 1 || !TfPowerOrGroundNet(cb_, net);
      if (take) {
        name = testPoints->TPName(probes.front());
        named = true;
      }
    }
  }
  if (!named) {
    // An unconnected net with two or more pins is named by its ID, so net 57 becomes "TPM57". One
    // with a single pin keeps its own name.
    if (net.NoConnect() && o_.SeparateNC && net.PinCount() >= 2)
      name = "TPM" + std::to_string(net.ID());
    else
      name = net.Name();
  }
  // Both replacements come before pfFormatName, so that its quoting decision is made on the final
  // characters. They also work when ReplaceIllegals is off.
  if (o_.ReplacePeriod) TfReplaceAll(name, '.', '_');
  if (o_.ReplaceComma) TfReplaceAll(name, ',', '_');
  name = pfFormatName(name);
  return name.empty() ? "NC" : name;
}

// Pin indexes count from 1. An unknown part, or a pin the part does not hold, gives the pin name
// back unchanged. The cast is there because the parts are reached through a board that is not
// const.
std::string TesterFields::pfGetPinIndexText(const std::string& partName, const std::string& pinName) const {
  auto part = const_cast<qsb::CircuitBoard&>(cb_).Parts()->LookUp(partName);
  if (part) {
    const int32_t index = part->LookUpPin(pinName);
    if (index > 0) return std::to_string(index);
  }
  return pinName;
}

// Any pin format but 1 passes the name through. In format 1 a known pin function decides first,
// then the letters of the class, and last the pin index. For a "FET", pin "2" becomes "G", "g"
// stays "g", and "7" goes on to the index text.
std::string TesterFields::pfGetPinName(const std::string& pinName, int32_t fn, const std::string& classWord,
                                       const std::string& partName) const {
  if (o_.PinFormat != 1) return pinName;
  if (fn != 0)
    return qsb::pfBoardFilePinText(pinName, fn, true, platform::EqualsNoCase(classWord, "Capacitor"),
                                   pfGetPinIndexText(partName, pinName));
  // Without a function the class word names the pins, as the file's pin map gives them: a pin
  // numbered 1, 2, 3 takes its letter, a pin already named by a letter of the class keeps it.
  struct ClassPins {
    const char* word;
    const char* letters[3];
  };
  static const ClassPins kClasses[] = {
      {"Diode", {"A", "C", "3"}},
      {"Zener", {"A", "C", "3"}},
      {"Transistor", {"E", "B", "C"}},
      {"FET", {"S", "G", "D"}},
  };
  for (const ClassPins& c : kClasses) {
    if (!platform::EqualsNoCase(classWord, c.word)) continue;
    for (int i = 0; i < 3; ++i)
      if (pinName == std::to_string(i + 1)) return c.letters[i];
    // The test against '9' skips the "3" in the diode lists, which is a number and not a letter.
    // Pin "3" has already been answered by the loop above.
    for (const char* letter : c.letters)
      if (letter[0] > '9' && platform::EqualsNoCase(pinName, letter)) return pinName;
    break;
  }
  return pfGetPinIndexText(partName, pinName);
}

std::string TesterFields::pfGetPadAccessWord(int32_t code) {
  static const char* const kWords[] = {"",          "NO_ACCESS",  "NO_PROBE", "PREFERRED",
                                       "MANDATORY", "UNRELIABLE", "CRITICAL", "EXTRA"};
  // The range check keeps the code inside the array; 0 and codes outside the table give an empty
  // text.
  return code >= 1 && code <= 7 ? kWords[code] : "";
}

std::string TesterFields::pfGetPartValue(qsb::Part& part, const std::string& classWord,
                                         bool& isDefault) const {
  isDefault = false;
  bool allowZero = false;
  double v = 0;
  std::string text;
  if (auto main = TfMainValue(part, allowZero)) {
    v = main->Value();
    text = qsb::pfCleanNumberText(v);
  }
  // A zero here means either no measured value or a measured zero. In both cases the part's value
  // text takes over, replacing the text set above.
  if (v == 0) {
    text = part.Value();
    v = gfConvEngFormatToSng(text);
    // A part code in the value text is no value: its digits make no resistance.
    if (v == 0 && !gfTesterValueTextReadable(text)) text.clear();
  }
  const auto entry = gfDeviceDefaultEntry(classWord);
  // w follows the number behind the text, while v keeps what the part itself supplied and so
  // decides whether a default is needed.
  double w = v;
  // A device that allows zero, such as a resistor, keeps its zero and gets no default.
  if (v == 0 && !allowZero && o_.UseDefaults && entry) {
    text = gfTesterNumberText(entry->Value);
    w = entry->Value;
    isDefault = true;
  }
  // A Min or Max of 0 means no limit on that side. With a Min of 10, a w of 4.7 gives "10". The
  // isDefault flag is not touched by this.
  if (o_.ForceMaxMinValues && entry) {
    if (w < entry->Min && entry->Min != 0)
      text = qsb::pfCleanNumberText(entry->Min);
    else if (w > entry->Max && entry->Max != 0)
      text = qsb::pfCleanNumberText(entry->Max);
  }
  return qsb::pfCleanValueText(text);
}

void TesterFields::psGetPlusMinusTol(qsb::Part& part, const std::string& classWord, std::string& plus,
                                     std::string& minus, bool& defaultsUsed) const {
  plus.clear();
  minus.clear();
  defaultsUsed = false;
  double p = 0, m = 0;
  bool allowZero = false;
  if (auto main = TfMainValue(part, allowZero)) {
    // The plus tolerance decides whether the device has one at all. A minus of 0 beside it means
    // the same as plus, so 5 and 0 give "5" and "5".
    if (main->pTol() != 0) {
      plus = TfDigitsAndPoint(gfTesterNumberText(main->pTol()));
      p = main->pTol();
      if (main->nTol() != 0) {
        minus = TfDigitsAndPoint(gfTesterNumberText(main->nTol()));
        m = main->nTol();
      } else {
        minus = plus;
        m = p;
      }
    }
  }
  if (plus.empty() && !part.Tolerance().empty()) {
    // "plus,minus": the first two pieces; a single piece is both.
    const std::string tol = part.Tolerance();
    const size_t comma = tol.find(',');
    // For "10,5,x" the commas are at 2 and 4, so minus is the one character "5". Without a second
    // comma the count is very large and substr stops at the end of the text.
    const size_t second = comma == std::string::npos ? std::string::npos : tol.find(',', comma + 1);
    plus = TfDigitsAndPoint(comma == std::string::npos ? tol : tol.substr(0, comma));
    minus = TfDigitsAndPoint(comma == std::string::npos ? tol : tol.substr(comma + 1, second - comma - 1));
    p = platform::LeadingNumber(plus);
    m = platform::LeadingNumber(minus);
  }
  // The number is tested and not the text, so a written "0" also gives way to the default. Both
  // sides are replaced together, even if a minus was found.
  if (p == 0 && o_.UseDefaults) {
    if (const auto entry = gfDeviceDefaultEntry(classWord)) {
      minus = TfDigitsAndPoint(gfTesterNumberText(entry->nTol));
      plus = TfDigitsAndPoint(gfTesterNumberText(entry->pTol));
      p = entry->pTol;
      m = entry->nTol;
      defaultsUsed = true;
    }
  }
  if (plus.empty()) {
    plus = minus = "**";
    return;
  }
  if (minus.empty()) minus = "**";
  // The comparison uses p and m, which must therefore have been kept in step with the texts above.
  // Plus is held to 1 to 100 and minus to 1 to 90, so a minus of 95 is written "90".
  if (o_.ForceMaxMinValues) {
    if (p < 1) plus = "1";
    if (p > 100) plus = "100";
    if (m < 1) minus = "1";
    if (m > 90) minus = "90";
  }
}

// A diode value counts only above 0 and below 10: 0.7 passes, 10 does not. Other part types pass
// with any value.
bool TesterFields::pfValueUsable(const std::string& partType, double value) {
  return !(platform::EqualsNoCase(partType, "DIODE") && (value <= 0 || value >= 10));
}

void TesterFields::psGetHiValLoVal(qsb::Part& part, const std::string& classWord, std::string& high,
                                   std::string& low, bool& defaultsUsed) const {
  high.clear();
  low.clear();
  defaultsUsed = false;
  // Tolerances are percentages: 100 with 5 and 10 gives high 105 and low 90. An nTol of 0 leaves
  // low at the value itself, unlike psGetPlusMinusTol, which reads it as equal to plus.
  auto limits = [&](double v, double pTol, double nTol) {
    high = qsb::pfCleanNumberText(v + v * pTol * 0.01);
    low = qsb::pfCleanNumberText(v - v * nTol * 0.01);
  };
  bool allowZero = false;
  if (auto main = TfMainValue(part, allowZero))
    if (main->Value() != 0 && pfValueUsable(part.PartType(), main->Value()))
      limits(main->Value(), main->pTol(), main->nTol());
  // An empty high shows that no usable measured value was found, since limits sets both texts at
  // once.
  if (high.empty()) {
    const auto entry = o_.UseDefaults ? gfDeviceDefaultEntry(classWord) : std::nullopt;
    if (entry) {
      limits(entry->Value, entry->pTol, entry->nTol);
      defaultsUsed = true;
    } else {
      high = low = "**";
    }
  }
  if (low.empty()) low = "**";
}

std::string TesterFields::pfGetInductorDCRes(qsb::Part& part) { return qsb::pfInductorSecondValue(part); }

// An explicit no-test wins. A value that is not a default is marked only if its text holds "**",
// and a default only if NoTestOnDefault is on. The leading blank lets the mark be appended
// directly.
std::string TesterFields::pfGetNoTestFlag(bool noTest, const std::string& valueText, bool isDefault) const {
  if (noTest) return " NT";
  if (!isDefault) return valueText.find("**") != std::string::npos ? " NT" : "";
  return o_.NoTestOnDefault ? " NT" : "";
}

// Source 1 prefers the first enterprise ID and falls back to the part name if that is empty. The
// result may still be empty, which pfFormatPN answers with the BOM text.
std::string TesterFields::PartNumberOf(qsb::Part& part) const {
  const auto& device = part.Device();
  if (!device) return part.BOM();
  std::string pn = device->PartName();
  if (o_.PartNumberSouce == 1 && !device->EnterprisePartID(1).empty()) pn = device->EnterprisePartID(1);
  return pn;
}

// Mode 0 keeps the number, mode 1 strips generic words by class, and any other mode gives an empty
// text, so that pfFormatPN writes no field.
std::string TesterFields::pfFilterPartNumber(int32_t mode, const std::string& classWord,
                                             const std::string& pn) {
  if (mode == 0) return pn;
  if (mode != 1) return {};
  std::string text = pn;
  if (platform::EqualsNoCase(classWord, "Capacitor")) TfRemoveNoCase(text, "GenCap-");
  if (platform::EqualsNoCase(classWord, "Resistor")) TfRemoveNoCase(text, "GenRes-");
  if (platform::EqualsNoCase(classWord, "Diode")) {
    // The longer form goes first. The other way round, "GenDiode-X1" would leave "-X1".
    TfRemoveNoCase(text, "GenDiode-");
    TfRemoveNoCase(text, "GenDiode");
  }
  if (platform::EqualsNoCase(classWord, "Inductor")) TfRemoveNoCase(text, "Inductor");
  return text;
}

std::string TesterFields::pfFormatPN(qsb::Part& part, const std::string& classWord) const {
  std::string pn = PartNumberOf(part);
  if (pn.empty()) pn = part.BOM();
  pn = pfFilterPartNumber(o_.PartNumberFilter, classWord, pn);
  // The cut comes before the blanks are removed, so 24 characters with two blanks end as 22.
  if (pn.size() > 24) pn.resize(24);
  pn.erase(std::remove(pn.begin(), pn.end(), ' '), pn.end());
  // The quote is replaced because the number is written between double quotes and one inside would
  // end it early.
  TfReplaceAll(pn, '/', ',');
  TfReplaceAll(pn, '"', '\'');
  return pn.empty() ? std::string() : " PN\"" + pn + "\"";
}

std::string TesterFields::pfFormatComment(qsb::Part& part, const qsb::PartTest* test) const {
  std::string text;
  if (o_.IncludePNComments) text = PartNumberOf(part);
  if (test && !test->FailureMessage().empty()) text += (text.empty() ? "" : " ") + test->FailureMessage();
  // The page is added only if the text does not hold it already, case ignored.
  if (o_.IncludePage && !part.Page().empty() && platform::FindNoCase(text, part.Page()) == std::string::npos)
    text += (text.empty() ? "P" : " P") + part.Page();
  // Coordinates are relative to originX and originY, so a caller with a different origin must set
  // those first.
  if (o_.IncludePartLocation) {
    text += " " + gfFormatXYNumber(part.XCenter() - originX, o_.BoardXYUnits) + " " +
            gfFormatXYNumber(part.YCenter() - originY, o_.BoardXYUnits) +
            (part.Side() == qsb::qviSides::qvTop ? " Top" : " Bottom");
  }
  if (text.empty()) return {};
  // The limit of 40 applies before the outer quotes, so the result has at most 42 characters. The
  // location stands last and is cut first.
  if (text.size() > 40) text.resize(40);
  TfReplaceAll(text, '"', '\'');  // a double quote would end the comment
  return "\"" + text + "\"";
}

// Gives, for example, ' PN"ABC" NP "text"'. NP marks a part that is not visible, unless noNP
// suppresses it, and an empty comment leaves no trailing blank.
std::string TesterFields::pfFormatPNAndComment(qsb::Part& part, const std::string& classWord,
                                               const qsb::PartTest* test, bool noNP) const {
  std::string f = pfFormatPN(part, classWord);
  if (!noNP && !part.Visible()) f += " NP";
  const std::string c = pfFormatComment(part, test);
  if (c.empty()) return f;
  return f + " " + c;
}

}  // namespace qx
