// Device entries of the 3070 board file: parts, part types, part tests, devices and their values,
// versions, override lines.
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/enums/tests.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/device_values.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/core/value_texts.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::cv3070 {

namespace {

using platform::ContainsNoCase;
using platform::StartsWithNoCase;
using qsb::qviPartTestType;

// Any n outside 1 to size, 0 included, gives the shared empty text, so callers may ask for
// optional words of a short line without checking its length first. kEmpty is static because a
// reference to it is returned.
const std::string& W(const std::vector<std::string>& words, size_t n) {  // word n, counted from 1
  static const std::string kEmpty;
  return n >= 1 && n <= words.size() ? words[n - 1] : kEmpty;
}

// Main values go through the 3070 value texts; tolerances and limits go through NumberOf, which
// does not use that table.
float ValueOf(const std::string& text) { return ConvEngFormatToSng(text, kValueTexts3070); }
float NumberOf(const std::string& text) { return pfConvValueToLocaleSng(text); }

struct Options {
  bool noTest = false;
  std::string partNumber, failureMessage;
};

// Reads every word from number first to the end, in any order. With first = 2, the words X NT PN
// 123 "bad" give noTest, part number 123 and failure message bad. A word that matches no option
// becomes the failure message, and a later one replaces it.
void psGetStandardOptions(size_t first, const std::vector<std::string>& words, Options& o) {
  for (size_t i = first; i <= words.size(); ++i) {
    const std::string& w = W(words, i);
    if (w == "NT") {
      o.noTest = true;
    } else if (StartsWithNoCase(w, "PN") && w.size() == 2) {
      // The number is consumed by the ++i so that the next round does not take it for a failure
      // message. A PN that ends the line leaves the part number empty.
      if (i < words.size()) o.partNumber = W(words, ++i);
    } else if (StartsWithNoCase(w, "PN")) {
      // Attached form: PN123 gives 123. The word after it is only looked at here, so the loop
      // still visits it as an option of its own.
      o.partNumber = gfDRTrimQuotes(w.substr(2));
      if (i < words.size()) o.failureMessage = gfDRTrimQuotes(W(words, i + 1));
    } else {
      o.failureMessage = gfDRTrimQuotes(w);
    }
  }
}

// "F" or "V" in either case: the fixed or variable mark of an inductor line.
bool IsFixedOrVariableMark(const std::string& word) {
  return word == "F" || word == "f" || word == "V" || word == "v";
}

// PartNumberDevice writes nothing to a new device unless set is true. With hasValue false it
// writes the tolerances and the value type but leaves the value itself alone. DiscreteDevice looks
// at neither flag and passes the numbers on as they are.
struct Values {
  bool set = false, hasValue = true;
  float value = 0, plus = 0, minus = 0;
  qsb::qviValueType type = qsb::qviValueType::qvVTNone;
};

// Three steps: the device of the given part number, then one that matches part type, value type,
// value and tolerances, then a new device without a part number. A device found by part number is
// returned as it stands, so the values of this line do not change it.
std::shared_ptr<qsb::Device> DiscreteDevice(qsb::Part& part, const Options& o, const Values& v) {
  qsb::Devices* devices = ImportContext().gDevices;
  if (!devices) return nullptr;
  const auto t = static_cast<int32_t>(v.type);
  std::shared_ptr<qsb::Device> device;
  if (!o.partNumber.empty()) {
    device = gfGetDevice(devices, o.partNumber);
    if (!device)
      device = gfAddDiscreteDevice(*devices, o.partNumber, part.PartType(), t, v.value, v.plus, v.minus);
  }
  // Reached without a part number, and also when adding a device under the part number returned
  // nothing.
  if (!device) {
    device = gfDRFindMatchingDevice(*devices, part.PartType(), t, v.value, v.plus, v.minus);
    if (!device) device = gfAddDiscreteDevice(*devices, "", part.PartType(), t, v.value, v.plus, v.minus);
  }
  return device;
}

// Unlike DiscreteDevice this never searches by value: without a part number there is no device,
// and the caller leaves the part's device alone. An existing device comes back unchanged; only a
// new one receives the part type and the measured values.
std::shared_ptr<qsb::Device> PartNumberDevice(qsb::Part& part, const Options& o, const Values& v) {
  qsb::Devices* devices = ImportContext().gDevices;
  if (!devices || o.partNumber.empty()) return nullptr;
  if (auto device = devices->Item(o.partNumber)) return device;
  auto device = devices->Add(o.partNumber, o.partNumber);
  if (!device) return nullptr;
  device->SetPartName(o.partNumber);
  device->SetDeviceType(part.PartType());
  if (v.set) {
    if (auto mv = device->MeasuredValue(1)) {
      // Transistor lines carry two limits and no nominal value, so their value is not overwritten
      // with the 0 that Values starts with.
      if (v.hasValue) mv->SetValue(v.value);
      mv->SetpTol(v.plus);
      mv->SetnTol(v.minus);
      mv->SetValueType(v.type);
    }
  }
  return device;
}

// Pin library lines have no value columns, so options are looked for in all words. The switches
// become part settings and tests; the part type is not touched here.
void PinLibrary(const std::vector<std::string>& words, qsb::Part& part) {
  bool noTest = false, backTrace = false, connect = false;
  std::string partNumber;
  for (size_t i = 1; i <= words.size(); ++i) {
    const std::string& w = W(words, i);
    if (w == "NT")
      noTest = true;
    else if (w == "BT")
      backTrace = true;
    else if (w == "CC")
      connect = true;
    else if (StartsWithNoCase(w, "PN") && w.size() == 2) {
      if (i < words.size()) partNumber = W(words, ++i);
    } else if (StartsWithNoCase(w, "PN")) {
      partNumber = gfDRTrimQuotes(w.substr(2));
    }
  }
  // Only a number with a slash is treated as a path: lib/u74.v2 becomes u74, because the title
  // also ends at its first dot. A number without a slash keeps its dots.
  if (partNumber.find('/') != std::string::npos) partNumber = pfGetTitleFromPath(partNumber);
  part.SetNoTest(noTest);
  if (auto test = pfGetOrAddPartTest(&part, qviPartTestType::qvPTTLibrary)) {
    test->SetFailureMessage({});
    test->SetBackTrace(backTrace);
  }
  // The connect test can stand beside the library test because PartTestKey ends in the test type,
  // which gives the two different keys.
  if (connect) pfGetOrAddPartTest(&part, qviPartTestType::qvPTTConnect);
  qsb::Devices* devices = ImportContext().gDevices;
  if (!partNumber.empty() && devices) {
    auto device = devices->Item(partNumber);
    if (!device) device = devices->Add(partNumber, partNumber);
    if (device) part.SetDevice(device);
  }
}

// The switch only collects: part type, values, test type, whether the device may be matched by
// value, and where the options start. The common tail then applies all of it to the part. A new
// kind needs its options index set to the first word after its fixed columns.
void ReadKind(DeviceKind kind, const std::vector<std::string>& w, qsb::Part& part) {
  using VT = qsb::qviValueType;
  if (kind == DeviceKind::PinLibrary) {
    PinLibrary(w, part);
    return;
  }
  Values v;
  // Index, counted from 1, of the first option word. Word 1 is the designator, so 2 means the kind
  // has no fixed columns.
  size_t options = 2;
  bool discrete = false;
  qviPartTestType testType = qviPartTestType::qvPTTInCircuit;
  bool hasTest = true;
  std::string type;
  // The usual column order: for the line R1 10k 5 2, word 2 gives the value, word 3 the plus
  // tolerance 5 and word 4 the minus tolerance 2.
  auto valued = [&](VT t) {
    v.set = true;
    v.value = ValueOf(W(w, 2));
    v.plus = NumberOf(W(w, 3));
    v.minus = NumberOf(W(w, 4));
    v.type = t;
  };
  switch (kind) {
    case DeviceKind::Resistor:
      // A missing word 5 reads as empty, contains no V and so gives the fixed type.
      type = W(w, 5).find('V') != std::string::npos ? "VRES" : "RES";
      valued(VT::qvVTOhm), options = 6, discrete = true;
      break;
    case DeviceKind::Capacitor: {
      type = W(w, 5).find('V') != std::string::npos ? "VCAP" : "CAP";
      // PC in word 6 replaces both the part type, even VCAP, and the in-circuit test, and moves
      // the first option from word 6 to word 8.
      const bool pc = ContainsNoCase(W(w, 6), "PC");
      if (pc) type = "PCAP", testType = qviPartTestType::qvPTTPolarityCheck;
      valued(VT::qvVTFarad), options = pc ? 8 : 6, discrete = true;
      break;
    }
    case DeviceKind::Inductor: {
      // Word 5 holds the fixed or variable mark, or the series resistance with the mark after
      // it as word 6 (the form the board file writer gives: "L2 10u ** ** 1 V"). When word 5 is
      // the mark itself, word 6 is an option like any other.
      const bool markAfterResistance =
          !IsFixedOrVariableMark(W(w, 5)) && (W(w, 6) == "V" || W(w, 6) == "F");
      // For L2 10u ** ** 1 V, word 5 is 1 and word 6 is V, so the part is a VIND and options start
      // at word 7. For L2 10u 5 5 F NT the mark is word 5, the part is an IND and NT is read as an
      // option from word 6.
      const bool variable = W(w, 5).find('V') != std::string::npos ||
                            (markAfterResistance && W(w, 6) == "V");
      type = variable ? "VIND" : "IND";
      valued(VT::qvVTHenry), options = markAfterResistance ? 7 : 6, discrete = true;
      break;
    }
    case DeviceKind::Diode:
      type = "DIODE";
      // Words 2 and 3 are the two limits. The value stays 0, and DiscreteDevice matches with that
      // 0.
      v.set = true, v.plus = NumberOf(W(w, 2)), v.minus = NumberOf(W(w, 3)), v.type = VT::qvVTVolt;
      options = 4, discrete = true;
      break;
    case DeviceKind::Fet:
      type = StartsWithNoCase(W(w, 4), "p") ? "PFET" : "NFET";
      v.set = true, v.plus = NumberOf(W(w, 2)), v.minus = NumberOf(W(w, 3)), v.type = VT::qvVTOhm;
      // The line gives only the two limits, so the value is their midpoint: 100 and 20 give 20 +
      // 80 / 2 = 60.
      v.value = v.minus + (v.plus - v.minus) / 2;
      options = 5, discrete = true;
      break;
    // discrete stays false here, so a device is assigned only when the line has a part number. The
    // same holds for the kinds below.
    case DeviceKind::Zener: type = "ZENER", valued(VT::qvVTVolt), options = 5; break;
    case DeviceKind::Potentiometer: type = "VRES", valued(VT::qvVTOhm), options = 5; break;
    case DeviceKind::Transistor:
      type = StartsWithNoCase(W(w, 4), "p") ? "PNP" : "NPN";
      v.set = true, v.hasValue = false, v.plus = NumberOf(W(w, 2)), v.minus = NumberOf(W(w, 3));
      options = 5;
      break;
    case DeviceKind::Fuse:
      type = "FUSE", v.set = true, v.value = ValueOf(W(w, 2)), v.type = VT::qvVTAmp, options = 3;
      break;
    // A switch gets no test, so a failure message on its line is not stored. Words 2 and 3 are
    // skipped.
    case DeviceKind::Switch: type = "SWITCH", hasTest = false, options = 4; break;
    case DeviceKind::Jumper: type = "JUMPER", options = 3; break;
    case DeviceKind::Connector: {
      type = "CONN";
      // Word 2 decides: TJ asks for a TestJet test, NT marks the part as not tested, and in both
      // cases options start at word 3. Anything else is itself the first option, and no test is
      // made.
      const bool tj = StartsWithNoCase(W(w, 2), "TJ");
      hasTest = tj, testType = qviPartTestType::qvPTTTestJet;
      options = tj || StartsWithNoCase(W(w, 2), "NT") ? 3 : 2;
      break;
    }
    default: return;
  }
  // Must come before the device is chosen, since DiscreteDevice and PartNumberDevice both read the
  // part type back from the part.
  part.SetPartType(type);
  Options o;
  // The options of such a line start behind word 2, so psGetStandardOptions will not see this NT
  // and it is recorded here.
  if (kind == DeviceKind::Connector && StartsWithNoCase(W(w, 2), "NT")) o.noTest = true;
  psGetStandardOptions(options, w, o);
  part.SetNoTest(o.noTest);
  if (hasTest) {
    std::shared_ptr<qsb::PartTest> test;
    if (kind == DeviceKind::Connector) {
      test = pfGetPartTest(part, PartTestKey(qviPartTestType::qvPTTTestJet));
      if (!test)
        test = pfAddTestToPart(part, qviPartTestType::qvPTTTestJet, "", qsb::qviTestJetMethod::qvTJNone);
    } else {
      test = pfGetOrAddPartTest(&part, testType);
    }
    if (test) test->SetFailureMessage(o.failureMessage);
  }
  auto device = discrete ? DiscreteDevice(part, o, v) : PartNumberDevice(part, o, v);
  if (device) part.SetDevice(device);
}

// Where "Override" stands as a word of its own (letter case ignored); npos when it does not.
size_t OverrideWord(const std::string& line) {
  // 8 is the length of Override. Each hit must have a blank or a line end on both sides; otherwise
  // the search goes on one character later, so a longer word in front does not hide a real one.
  for (size_t at = platform::FindNoCase(line, "Override"); at != std::string::npos;
       at = platform::FindNoCase(line, "Override", at + 1)) {
    const bool startOk = at == 0 || line[at - 1] == ' ';
    const bool endOk = at + 8 >= line.size() || line[at + 8] == ' ';
    if (startOk && endOk) return at;
  }
  return std::string::npos;
}

// Splits at single blanks, so two blanks in a row produce an empty piece. Remote Sensing ON gives
// ON; a line with fewer than three pieces gives an empty text.
std::string ThirdPiece(const std::string& line) {
  size_t start = 0;
  for (int piece = 1; piece < 3; ++piece) {
    const size_t blank = line.find(' ', start);
    if (blank == std::string::npos) return {};
    start = blank + 1;
  }
  const size_t blank = line.find(' ', start);
  return std::string(
      platform::TrimBlanks(line.substr(start, blank == std::string::npos ? blank : blank - start)));
}

}  // namespace

// A part holds its tests under tester prefix plus type number. Adding and looking up both build
// the key here, so a test is found again only while gsvTesterKey stays the same.
std::string PartTestKey(qsb::qviPartTestType type) {
  std::string key = ImportContext().gsvTesterKey;
  if (key.empty()) key = "KZ3070|";
  return key + platform::FormatInt(static_cast<int32_t>(type));
}

std::shared_ptr<qsb::PartTest> pfGetPartTest(qsb::Part& part, const std::string& key) {
  return part.Tests().Item(key);
}

// A null part is allowed and gives null. pfParseOverrideLine relies on this when an override line
// comes before any part.
std::shared_ptr<qsb::PartTest> pfGetOrAddPartTest(qsb::Part* part, qsb::qviPartTestType type) {
  if (!part) return nullptr;
  if (auto test = pfGetPartTest(*part, PartTestKey(type))) return test;
  return pfAddTestToPart(*part, type, "", qsb::qviTestJetMethod::qvTJNone);
}

// Makes a new test without looking for an existing one under the same key, so callers look first.
// preAmp and method are used only for the TestJet type.
std::shared_ptr<qsb::PartTest> pfAddTestToPart(qsb::Part& part, qsb::qviPartTestType type,
                                               const std::string& preAmp, qsb::qviTestJetMethod method) {
  auto test = std::make_shared<qsb::PartTest>();
  const std::string key = PartTestKey(type);
  test->SetTestType(type);
  test->SetKey(key);
  test->SetTestPlan("3070 Board File");
  if (type == qsb::qviPartTestType::qvPTTTestJet) {
    psAddTestJetSize(part, *test);
    test->TestJet().SetMethod(method);
    test->TestJet().SetPreAmp(preAmp);
  }
  part.Tests().Add(test, key);
  return test;
}

// A width of 0 or less counts as no known outline, and the test keeps the size it has.
void psAddTestJetSize(qsb::Part& part, qsb::PartTest& test) {
  if (part.Width() <= 0) return;
  test.TestJet().SetWidth(part.Width());
  test.TestJet().SetHeight(part.Height());
  test.TestJet().SetXCenter(part.XCenter());
  test.TestJet().SetYCenter(part.YCenter());
}

// Takes what follows the last slash or backslash and cuts it at the first dot, not the last:
// a\b/u1.x.y gives u1.
std::string pfGetTitleFromPath(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = title.find('.');
  return dot == std::string::npos ? title : title.substr(0, dot);
}

// Splits at blanks, with quoted text as one word without its quotes, even when empty. A quote also
// ends the word before it: PN"12 3" gives PN and 12 3, which is the form with a separate PN in
// psGetStandardOptions. Returns the word count.
int32_t pfGetDeviceParams(const std::string& line, std::vector<std::string>& words, bool apostrophes) {
  words.clear();
  std::string word;
  bool inWord = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if (ch == '"' || (apostrophes && ch == '\'')) {
      if (inWord) words.push_back(word);
      const size_t end = line.find(ch, i + 1);
      // A quote that is never closed takes the rest of the line as its word. Only the same
      // character closes it, so an apostrophe may stand between double quotes.
      words.push_back(line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
      word.clear();
      inWord = false;
      if (end == std::string::npos) break;
      // Stands on the closing quote; the ++i of the loop steps past it.
      i = end;
    } else if (ch == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += ch;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return static_cast<int32_t>(words.size());
}

// A quoted designator with a colon or percent sign gives an empty name, which makes
// ParseDeviceLine drop the line. Without quotes those characters are kept.
std::string pfGetPartName(const std::string& designator) {
  if (designator.find('"') != std::string::npos) {
    if (designator.find_first_of(":%") != std::string::npos) return {};
    return gfDRTrimQuotes(designator);
  }
  return std::string(platform::TrimBlanks(designator));
}

// Returns true when the line is used up as an override line, even if it changed nothing, and false
// when the caller should read it as a device line. A line with the word Override in it always
// gives true, because each return is either true or marked.
bool pfParseOverrideLine(const std::string& original, qsb::Part* part) {
  std::string line = original;
  bool marked = false;
  const size_t at = OverrideWord(line);
  if (at != std::string::npos) {
    marked = true;
    // Skips the 8 letters and the blank: Override Remote Sensing ON leaves Remote Sensing ON,
    // whose third piece is then ON. When Override ends a longer line, nothing is left.
    if (line.size() > 8)
      line = at + 9 <= line.size() ? std::string(platform::TrimBlanks(line.substr(at + 9))) : "";
  }
  // The in-circuit test is fetched only at the moment a setting is stored, so lines that store
  // nothing add no test to the part.
  auto test = [&]() { return pfGetOrAddPartTest(part, qviPartTestType::qvPTTInCircuit); };
  auto onOff = [&](auto setter) {
    const std::string third = ThirdPiece(line);
    if (third != "ON" && third != "OFF") return;
    if (auto t = test()) setter(*t, third == "ON");
  };
  if (ContainsNoCase(line, "Tolerance Multiplier")) {
    if (auto t = test()) t->SetToleranceMultiplier(gfDRSingle(pfLeadingNumber(ThirdPiece(line))));
    return true;
  }
  if (ContainsNoCase(line, "Remote Sensing")) {
    onOff([](qsb::PartTest& t, bool on) { t.SetRemoteSensing(on); });
    return true;
  }
  // These two are recognised and used up without storing anything, so that they do not end
  // override mode.
  if (ContainsNoCase(line, "Threshold") || ContainsNoCase(line, "Diode Current")) return true;
  if (ContainsNoCase(line, "Adjust")) {
    if (ContainsNoCase(line, "Accurate")) {
      if (auto t = test()) t->SetAdjustOption(qsb::qviAdjustOption::qvAOAccurate);
    } else if (ContainsNoCase(line, "Fast")) {
      if (auto t = test()) t->SetAdjustOption(qsb::qviAdjustOption::qvAOFast);
    }
    return true;
  }
  // Without the word Override this text does not count as an override line and is handed back to
  // be read as a device.
  if (ContainsNoCase(line, "Zener Current")) return marked;
  if (ContainsNoCase(line, "Upstream Disable")) {
    onOff([](qsb::PartTest& t, bool on) { t.SetUpstreamDisable(on); });
    return true;
  }
  if (ContainsNoCase(line, "Upstream Condition")) {
    onOff([](qsb::PartTest& t, bool on) { t.SetUpstreamCondition(on); });
    return true;
  }
  return marked;
}

// lastPart carries the most recent part from call to call, since override lines follow their
// device line and do not name the part. Override mode lasts until a line is not recognised; that
// same line is then read as a device line.
void ParseDeviceLine(const std::string& line, qsb::Parts& parts, std::shared_ptr<qsb::Part>& lastPart,
                     DeviceKind kind) {
  DRImportContext& c = ImportContext();
  // "Override" counts as a word of its own: a failure message that holds it is no override line.
  if (OverrideWord(line) != std::string::npos) c.overrideMode3070 = true;
  if (c.overrideMode3070) {
    if (pfParseOverrideLine(line, lastPart.get())) return;
    c.overrideMode3070 = false;
  }
  const size_t blank = line.find(' ');
  if (blank == std::string::npos) return;
  const std::string name = pfGetPartName(line.substr(0, blank));
  if (name.empty()) return;
  lastPart = GetOrAddPart(name, parts);
  if (!lastPart) return;
  qsb::Part& part = *lastPart;
  // Taken before ReadKind, which may put another device on the part; the version step below needs
  // the earlier one.
  const std::shared_ptr<qsb::Device> previous = part.Device();
  std::vector<std::string> words;
  pfGetDeviceParams(line, words, false);
  ReadKind(kind, words, part);
  const size_t at = platform::FindNoCase(line, "VERSION");
  if (at == std::string::npos) return;
  // Skips the 7 letters and one blank: VERSION A gives A. A line that ends in VERSION gives an
  // empty version name.
  const std::string version =
      at + 8 <= line.size() ? std::string(platform::TrimBlanks(line.substr(at + 8))) : std::string();
  // "NP" as a word of its own: a PNP transistor's version entry stays installed.
  for (const std::string& w : words)
    if (w == "NP") part.SetNotInstalled(version, true);
  // A version entry for a part that already had a device must not replace it: the new device's
  // part name is stored under the version and the earlier device is put back. With no earlier
  // device the new one stays on the part.
  if (part.Device() && part.Device() != previous) {
    part.SetVersionDevice(version, part.Device()->PartName());
    if (previous) part.SetDevice(previous);
  }
}

}  // namespace qdr::cv3070
