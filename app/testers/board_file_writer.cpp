/*
 * Builds the text of a board description for the tester in a ReportOutput, one line at a time,
 * with link data beside each line. PrintBoardReport writes the header first and then the body:
 * versions, node options, pin map, part sections, connections, unconnected pins and devices. The
 * part sections share the PartDone set of the tables, so a part taken by one section is refused by
 * those after it, and what is left goes to the undefined parts. Pad names generated during the
 * connector section stay in the pad tables and are used again by the connections. Most body steps
 * run guarded, so a failing step costs its own remaining lines and not the rest of the report.
 */
#include "app/testers/board_file_writer.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/base/program_strings.h"
#include "app/base/today.h"
#include "app/model/tester_setup.h"
#include "app/model/tester_options.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/family.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/parts.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/enums/tests.h"
#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/exports/export_texts.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// The layout picks the columns and flags EntryText writes, not the parts of a section. CAPACITOR
// and RESISTOR share kBfResCap and differ only by their device class word. kBfConnector also
// starts the pad pass at the end of psPrintSection.
enum BfLayout : int32_t {
  kBfResCap,
  kBfDiode,
  kBfZener,
  kBfInductor,
  kBfTransistor,
  kBfFET,
  kBfFuse,
  kBfJumper,
  kBfPot,
  kBfSwitch,
  kBfConnector,
  kBfPinLibrary,
};

constexpr int32_t kBfTestJet = static_cast<int32_t>(qsb::qviPartTestType::qvPTTTestJet);
constexpr int32_t kBfVTep = static_cast<int32_t>(qsb::qviPartTestType::qvPTTVTep);
constexpr int32_t kBfLibrary = static_cast<int32_t>(qsb::qviPartTestType::qvPTTLibrary);

// Runs one step of the body; a failure ends that step only.
template <typename Step>
void BfTolerant(Step step) {
  // Lines printed before the throw stay in the output, so a step may leave a partial block. Only
  // exceptions derived from std::exception stop here; others pass on to the caller.
  try {
    step();
  } catch (const std::exception&) {
  }
}

std::string BfOnOff(bool on) { return on ? "ON" : "OFF"; }

// The value placed so that it ends at the column (1-based); directly after a long label.
std::string BfRightAtColumn(const std::string& line, const std::string& value, size_t column) {
  // The comparison guards the unsigned subtraction, which would wrap for a long line. "  Drive
  // High" has 12 characters and "5;" has 2, so column 24 gets 10 spaces between them; with 24 or
  // more characters in use no space is added.
  const size_t used = line.size() + value.size();
  return line + std::string(used < column ? column - used : 0, ' ') + value;
}

// Strips spaces only, so tabs stay; blank text gives an empty string. Headings such as " FUSE" are
// printed with their leading space and need this before they are compared with the section titles.
std::string BfTrim(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

}  // namespace

// The titles are read from consecutive resource IDs on the first call and kept until the program
// ends, so the returned reference stays valid and later calls load nothing.
const std::vector<std::string>& gfBoardSectionTitles() {
  static const std::vector<std::string> titles = [] {
    std::vector<std::string> t;
    for (int32_t i = 0; i < kBoardSectionCount; ++i) t.push_back(gfGetResString(kBoardSectionsFirstID + i));
    return t;
  }();
  return titles;
}

const std::vector<std::string>& gfBoardXYSectionTitles() {
  static const std::vector<std::string> titles = [] {
    std::vector<std::string> t;
    for (int32_t i = 0; i < kBoardXYSectionCount; ++i) t.push_back(gfGetResString(kBoardXYSectionsFirstID + i));
    return t;
  }();
  return titles;
}

// Each entry starts with its 1-based position as item data. PrintLine replaces that with the line
// index once the heading is printed, so a section that is never written keeps its position number.
std::vector<ReportSection> gfNewSectionList(const std::vector<std::string>& titles) {
  std::vector<ReportSection> list;
  for (size_t i = 0; i < titles.size(); ++i) list.push_back({titles[i], static_cast<int32_t>(i + 1)});
  return list;
}

// The field formatter is bound to the board of the tables, so the tables must hold a board before
// a writer is constructed.
BoardFileWriter::BoardFileWriter(TesterTables& tables, const TestProgrammerOptions& options,
                                 const BoardFileSettings& settings, ReportOutput& out)
    : t_(tables), o_(options), s_(settings), out_(out), fields_(*tables.CB(), options) {
  fields_.originX = settings.originX;
  fields_.originY = settings.originY;
}

// Adds exactly one entry to lines and one to itemData, which keeps the two lists parallel; text
// added to lines by another way would shift all later links. A positive kind stores an item and
// links the line to it, a negative kind marks a section heading, and zero is plain text.
void BoardFileWriter::PrintLine(const std::string& text, int32_t kind, const std::string& objectName, float x,
                                float y, int32_t side) {
  const int32_t index = static_cast<int32_t>(out_.lines.size());
  out_.lines.push_back(text);
  int32_t data = 0;
  if (kind > 0) {
    out_.items.push_back({kind, objectName, x, y, side});
    data = static_cast<int32_t>(out_.items.size()) - 1;
  } else if (kind < 0 && out_.sections) {
    // Heading and section list are linked both ways: the list entry gets the line index, and the
    // line gets the negative 1-based position. A heading that matches the third title (p = 2)
    // stores -3. Starting at 1 keeps the first section apart from the 0 of plain lines, which is
    // also what an unmatched heading keeps.
    const std::string heading = BfTrim(text);
    auto& list = *out_.sections;
    for (size_t p = 0; p < list.size(); ++p)
      if (platform::EqualsNoCase(list[p].title, heading)) {
        list[p].itemData = index;
        data = -static_cast<int32_t>(p + 1);
        break;
      }
  }
  out_.itemData.push_back(data);
}

void BoardFileWriter::PrintBoardReport() {
  if (!t_.CB()) return;
  psPrintBoardHeader();
  psPrintBoardBody();
}

void BoardFileWriter::psPrintBoardHeader() {
  const std::string dashes = "!" + std::string(52, '-');
  PrintLine(dashes);
  std::string date = s_.dateText;
  if (date.empty()) date = gfTodayIsoDate();
  PrintLine(std::string(s_.isI5000 ? "!CORVANE I5000" : "!CORVANE 3070") +
            " BOARD CONFIGURATION FORMAT       " + date);
  PrintLine("!");
  PrintLine("!Board");
  PrintLine(std::string("!Part Defaults Option: ") + (o_.UseDefaults ? "ON" : "OFF"));
  PrintLine(dashes);
  PrintLine("");
  if (s_.headerFromFile)
    psPrintHeaderFile();
  else
    psPrintGlobalOptions();
}

void BoardFileWriter::psPrintHeaderFile() {
  if (s_.headerFile.empty()) return;
  std::error_code error;
  // The overload with an error code does not throw for a missing file. The size is asked for
  // first, so the error is already set when the right side reads it. A missing, empty or
  // unreadable file adds nothing, not even the closing blank line.
  if (std::filesystem::file_size(s_.headerFile, error) == 0 || error) return;
  // Binary mode leaves line ends untranslated, so the carriage returns are removed by the code
  // below in the same way on every platform.
  std::ifstream in(s_.headerFile, std::ios::binary);
  if (!in) return;
  // Each piece between line feeds is one line, its trailing carriage returns removed (the piece
  // after the last line feed too); the file is read in blocks, never held whole.
  std::string segment;
  auto piece = [&] {
    while (!segment.empty() && segment.back() == '\r') segment.pop_back();
    PrintLine(segment);
    segment.clear();
  };
  char block[1 << 16];
  // The last read usually falls short and fails, yet its bytes still count, hence the gcount test.
  // A file of 70000 bytes gives a full block of 65536 and then a failed read with 4464 bytes,
  // which are used before the loop breaks.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    const std::streamsize got = in.gcount();
    for (std::streamsize i = 0; i < got; ++i) {
      if (block[i] == '\n')
        piece();
      else
        segment += block[i];
    }
    if (!in) break;
  }
  // Text after the last line feed has not been printed yet. For "A\r\nB\n" the loop prints "A" and
  // "B", this call prints an empty line, and the blank separator follows.
  piece();
  PrintLine("");
}

void BoardFileWriter::psPrintGlobalOptions() {
  using platform::FormatSingle;
  // These values come from the shared tester setup, not from the options or settings given to the
  // constructor, so a change there shows in the next report.
  const TesterOptionValues& v = gfGetTesterSetupValues();
  PrintLine("GLOBAL OPTIONS");
  PrintLine(" Fixture Type    " + v.FixtureType + ";");
  PrintLine(" Fixture Size    " + v.FixtureSizeText + ";");
  PrintLine(" Top Probes Allowed  " + BfOnOff(v.TopProbesAllowed) + ";");
  PrintLine(" Heavy Probe Force      " + FormatSingle(v.HeavyProbeForce) + ";");
  PrintLine(" Light Probe Force      " + FormatSingle(v.LightProbeForce) + ";");
  PrintLine(" Mechanical Density Threshold    " + FormatSingle(v.MechanicalDensityThreshold) + ";");
  PrintLine(" Vacuum Density Threshold    " + FormatSingle(v.VacuumDensityThreshold) + ";");
  PrintLine(" Test Strategy " + v.TestStrategy + ";");
  PrintLine(" WireWrapping " + v.WireWrapping + ";");
  PrintLine(" Metric Units " + BfOnOff(v.MetricUnits) + ";");
  PrintLine(" Common Lead Resistance      " + FormatSingle(v.CommonLeadResistance) + ";");
  PrintLine(" Common Lead Inductance       " + FormatSingle(v.CommonLeadInductance) + ";");
  PrintLine(" Capacitance Compensation " + BfOnOff(v.CapacitanceCompensation) + ";");
  PrintLine(" IPG Digital Resistance Threshold       " + FormatSingle(v.IPGDigitalResistanceThreshold) + ";");
  PrintLine(" Preconditioning Levels    " + platform::FormatInt(v.PreconditioningLevels) + ";");
  PrintLine(" Boundary Scan Overdrive  " + BfOnOff(v.BoundaryScanOverdrive) + ";");
  PrintLine("");
  PrintLine("FAMILY OPTIONS");
  // Families belong to the product that contains the board. A board without a product leaves the
  // FAMILY OPTIONS heading with no entries.
  if (qsb::Product* product = t_.CB()->Container()) {
    for (const auto& family : product->Families()) {
      if (!family) continue;
      PrintLine(" " + family->Name());
      // An empty open input default is written "X"; the family keeps its own text.
      const std::string open = family->OpenInputLogic().empty() ? "X" : family->OpenInputLogic();
      PrintLine(BfRightAtColumn("  Drive High", FormatSingle(family->DriveHi()) + ";", 24));
      PrintLine(BfRightAtColumn("  Drive Low", FormatSingle(family->DriveLo()) + ";", 24));
      PrintLine(BfRightAtColumn("  Receive High", FormatSingle(family->ReceiveHi()) + ";", 24));
      PrintLine(BfRightAtColumn("  Receive Low", FormatSingle(family->ReceiveLo()) + ";", 24));
      PrintLine(BfRightAtColumn("  Edge Speed", FormatSingle(family->EdgeSpeed()) + ";", 24));
      // This label is longer, so its field ends at column 27 instead of 24: 20 characters of label
      // and "X;" leave 5 spaces between them.
      PrintLine(BfRightAtColumn("  Open Input Default", open + ";", 27));
      PrintLine(BfRightAtColumn("  Load", family->Load() + ";", 24));
    }
  }
  PrintLine("");
}

void BoardFileWriter::psPrintBoardBody() {
  TesterProgress none;
  // Without a progress object a default one takes the calls, so the steps below need no test of
  // their own.
  const TesterProgress& bar = progress ? *progress : none;
  bar.Show(100, "Compiling Board Report");
  // The access words must be set before any pad is judged, because pfViaIsListed and
  // pfSameViaAccess read them. The result of the part scan is the base of all field columns, so it
  // has to be known before the first section is written.
  t_.psSetAccessTexts(o_);
  t_.MaxPartNameLen = t_.pfScanParts();
  BfTolerant([&] { psPrintVersions(); });
  BfTolerant([&] { psPrintFixedNodeOptions(); });
  PrintLine("");
  psPrintPinMap();
  const int32_t l = t_.MaxPartNameLen;
  // All columns move with the scanned name length. A length of 10 puts the value at 16, the plus
  // tolerance at 24, the minus tolerance at 30 and the type letter at 36.
  valueColumn_ = l + 6;
  plusTolColumn_ = l + 14;
  minusTolColumn_ = l + 20;
  typeColumn_ = l + 26;
  // The heading is the printed text and the key into the section list, while the word is compared
  // with the device class of a part. A pin limit of 0 means no limit.
  struct Section {
    int32_t progress;
    const char* heading;
    const char* word;
    int32_t pinLimit;
    int32_t layout;
  };
  // The table order is the order in the file. Pin limits can leave parts over: an 8-pin part of
  // class Resistor fails the limit of 2 and, unless it is listed as a jumper, is left for
  // psPrintUndefined.
  static const Section kSections[] = {
      {5, "CAPACITOR", "Capacitor", 2, kBfResCap},
      {10, "RESISTOR", "Resistor", 2, kBfResCap},
      {15, "CONNECTOR", "Connector", 0, kBfConnector},
      {20, "DIODE", "Diode", 3, kBfDiode},
      {25, "FET", "FET", 3, kBfFET},
      {30, " FUSE", "FUSE", 0, kBfFuse},
      {35, "INDUCTOR", "Inductor", 2, kBfInductor},
      {40, "JUMPER", "JUMPER", 0, kBfJumper},
      {45, " POTENTIOMETER", "POTENTIOMETER", 0, kBfPot},
      {50, "SWITCH", "Switch", 0, kBfSwitch},
      {55, "TRANSISTOR", "Transistor", 3, kBfTransistor},
      {60, "ZENER", "Zener", 2, kBfZener},
      {0, "PIN LIBRARY", "Pin Library", 0, kBfPinLibrary},
  };
  for (const Section& section : kSections) {
    if (section.progress > 0) bar.Value(section.progress);
    BfTolerant([&] { psPrintSection(section.heading, section.word, section.pinLimit, section.layout); });
  }
  // Has to follow all sections, since it takes the parts that none of them entered in PartDone.
  BfTolerant([&] { psPrintUndefined(); });
  bar.Value(65);
  PrintLine("");
  // SeparateNC decides this line and two later steps together: when it is on, unconnected nets are
  // written as ordinary nets among the connections and the NC list is left out; when it is off, it
  // is the other way round.
  PrintLine(o_.SeparateNC ? "UNCONNECTED PIN TPM;" : "UNCONNECTED PIN NC;");
  PrintLine("");
  PrintLine(" CONNECTIONS", -1);
  bar.Value(75);
  bar.Value(80);
  BfTolerant([&] { psPrintConnections(); });
  bar.Value(90);
  if (!o_.SeparateNC) BfTolerant([&] { psPrintNoConnectPins(); });
  bar.Value(95);
  if (o_.IncludeDevices) BfTolerant([&] { psPrintDevices(); });
  PrintLine("");
  PrintLine("END");
  bar.Hide();
}

// Gives the first test of the type, or null when the part has none. The part keeps ownership, so
// the pointer must not outlive it.
qsb::PartTest* BoardFileWriter::pfGetPartTestOfType(qsb::Part& part, int32_t testType) {
  for (const auto& test : part.Tests())
    if (test && static_cast<int32_t>(test->TestType()) == testType) return test.get();
  return nullptr;
}

void BoardFileWriter::psPrintVersions() {
  // Versions are numbered from 1, separated by commas and closed by a semicolon. The same count
  // bounds WriteVersionEntries, so with zero versions there is neither a heading here nor any NP
  // line later.
  if (s_.versionCount <= 0) return;
  PrintLine("VERSIONS");
  for (int32_t i = 1; i <= s_.versionCount; ++i)
    PrintLine(t_.CB()->Version(i) + (i < s_.versionCount ? "," : ";"));
  PrintLine("");
}

void BoardFileWriter::psPrintFixedNodeOptions() {
  PrintLine("FIXED NODE OPTIONS");
  // Only one ground net gets a Ground line. The flag is set after the line is printed, so if
  // formatting the first ground net's name fails, the next ground net takes its place. Supply
  // lines are written for further ground nets all the same.
  bool ground = false;
  // Each line is its own step: a net that fails leaves the other nets' lines, and its own
  // supply line after a failed class line, in the file.
  for (const auto& net : *t_.CB()->Nets()) {
    if (!net) continue;
    BfTolerant([&] {
      if (net->Class() == qsb::qviGCNetClass::qvNCGround) {
        if (!ground) PrintLine("  " + fields_.pfFormatName(net->Name()) + " Ground;");
        ground = true;
      } else if (net->Class() == qsb::qviGCNetClass::qvNCFixed) {
        const std::string name = platform::AsciiUpper(fields_.pfFormatName(net->Name()));
        if (!net->FamilyRef().empty())
          PrintLine("  " + name + " Family  " + net->FamilyRef() + " is " +
                    (net->Level().empty() ? "X" : net->Level()) + ";");
        else
          PrintLine("  " + name + " Family ALL is X;");
      }
    });
    BfTolerant([&] {
      if (const auto& power = net->Power()) {
        // A supply without a number is written as supply 1; the net keeps its own number.
        const int32_t id = power->ID() == 0 ? 1 : power->ID();
        PrintLine("  " + fields_.pfFormatName(power->Name()) + " Supply " + platform::FormatInt(id) + " At " +
                  platform::FormatSingle(power->Voltage()) + " Volts, " +
                  platform::FormatSingle(power->CurrentLimit()) + " Amps;");
      }
    });
  }
}

void BoardFileWriter::psPrintPinMap() {
  static const char* const kLines[] = {" PIN_MAP", "  DIODE", "   1 A;", "   2 C;", "  TRANSISTOR",
                                       "   1 E;",  "   2 B;", "   3 C;", "  FET",   "   1 S;",
                                       "   2 G;",  "   3 D;", " END"};
  for (const char* line : kLines) PrintLine(line);
}

std::string BoardFileWriter::ClassOf(const qsb::Part& part) const { return t_.DeviceClassOf(part.ID()); }

std::string BoardFileWriter::At(std::string line, const std::string& field, int32_t column) const {
  return qsb::pfPlaceAtColumn(std::move(line), field, column);
}

bool BoardFileWriter::pfPartInSection(qsb::Part& part, const std::string& word, int32_t pinLimit) {
  // Parts already written and parts without pins belong to no section.
  if (t_.PartDone.count(part.ID()) || part.PinCount() == 0) return false;
  if (part.PinCount() == 1 && o_.List1PinTPs == 1) return false;
  if (pinLimit >= 1 && part.PinCount() > pinLimit) return false;
  // A one-pin part can only be a connector, whatever its device class, and tooling parts are kept
  // out even there.
  if (part.PinCount() == 1)
    return platform::EqualsNoCase(word, "Connector") && !t_.IsToolingPart(&part) &&
           part.FixtureType() != qsb::qviPartFixtureType::qvPFTTooling;
  const bool jumper = platform::AsciiUpper(word) == "JUMPER";
  // A resistor that counts as a jumper returns the jumper flag instead of falling through to its
  // class. That makes the answer true for JUMPER and false for RESISTOR, so the part cannot land
  // in the resistor section, which is written earlier.
  if (platform::EqualsNoCase(part.PartType(), "RES")) {
    if (!part.Visible() && o_.ListNPResAsJumper) return jumper;
    if (part.Visible() && o_.ListLoValResAsJumper && part.Device() && part.Device()->ValueCount() >= 1) {
      auto v = part.Device()->MeasuredValue(1);
      // The small margin lets a value equal to the threshold pass despite rounding: with a
      // threshold of 10, values up to about 10.0001 count as jumpers. A value of zero is left to
      // the next test, which accepts it only when the value is marked as allowed to be zero.
      if (v && v->Value() != 0 && v->Value() <= static_cast<float>(o_.ResistorThreshold + 0.0001f))
        return jumper;
      if (v && v->Value() == 0 && v->AllowZeroValue()) return jumper;
    }
  }
  return platform::EqualsNoCase(ClassOf(part), word);
}

bool BoardFileWriter::IsToolingOrDatum(const qsb::Part& part) const {
  return part.FixtureType() == qsb::qviPartFixtureType::qvPFTDatum ||
         part.FixtureType() == qsb::qviPartFixtureType::qvPFTTooling || t_.IsToolingPart(&part);
}

bool BoardFileWriter::pfListDeviceInBoardXY(qsb::Part& part) const {
  // The control library's export lists the same parts; one-pin parts may go with their nets here.
  if (part.PinCount() == 1 && o_.List1PinTPs == 1) return false;
  return qsb::pfIsBoardFileDevice(part, IsToolingOrDatum(part));
}

// Returns the complete line for a part and hands back in `base` the same line without flags and
// comment, which WriteVersionEntries needs for its NP lines. An unknown layout returns empty text
// and leaves `base` alone.
std::string BoardFileWriter::EntryText(qsb::Part& part, int32_t layout, std::string& base) {
  const std::string n = fields_.pfFormatName(part.Name());
  const std::string cls = ClassOf(part);
  const std::string type = part.PartType();
  auto pc = [&](const qsb::PartTest* test, bool noNP) {
    return fields_.pfFormatPNAndComment(part, cls, test, noNP);
  };
  bool isDefault = false, tolDefault = false;
  std::string value, plus, minus;
  switch (layout) {
    case kBfResCap:
    case kBfInductor:
    case kBfZener: {
      value = fields_.pfGetPartValue(part, cls, isDefault);
      fields_.psGetPlusMinusTol(part, cls, plus, minus, tolDefault);
      // Fields are placed from left to right, the innermost call first, because each call extends
      // the line built so far.
      base = At(At(At("  " + n, value, valueColumn_), plus, plusTolColumn_), minus, minusTolColumn_);
      if (layout == kBfResCap)
        base =
            At(base, platform::EqualsNoCase(type, "VRES") || platform::EqualsNoCase(type, "VCAP") ? "V" : "F",
               typeColumn_);
      if (layout == kBfInductor)
        base =
            At(base, fields_.pfGetInductorDCRes(part) + (platform::EqualsNoCase(type, "VIND") ? " V" : " F"),
               typeColumn_);
      if (layout == kBfZener) return base + pc(nullptr, false) + ";";
      return base + fields_.pfGetNoTestFlag(part.NoTest(), value, isDefault) + pc(nullptr, false) + ";";
    }
    case kBfDiode: {
      // Here plus and minus carry the high and the low value, not tolerances, which is why they go
      // to the value column and the one after it.
      fields_.psGetHiValLoVal(part, cls, plus, minus, tolDefault);
      base = At(At("  " + n, plus, valueColumn_), minus, plusTolColumn_);
      return base + fields_.pfGetNoTestFlag(part.NoTest(), plus, tolDefault) + pc(nullptr, false) + ";";
    }
    case kBfTransistor:
    case kBfFET: {
      fields_.psGetPlusMinusTol(part, cls, plus, minus, tolDefault);
      // The letter is n unless the type is exactly PNP for a transistor or PFET for a FET,
      // ignoring case.
      std::string letter = "n";
      if (layout == kBfTransistor && platform::EqualsNoCase(type, "PNP")) letter = "p";
      if (layout == kBfFET && platform::EqualsNoCase(type, "PFET")) letter = "p";
      base = At(At(At("  " + n, plus, plusTolColumn_), minus, minusTolColumn_), letter, typeColumn_);
      if (layout == kBfFET)
        return base + fields_.pfGetNoTestFlag(part.NoTest(), "", false) + pc(nullptr, false) + ";";
      return base + fields_.pfGetNoTestFlag(part.NoTest(), plus, tolDefault) + pc(nullptr, false) + ";";
    }
    case kBfFuse:
    case kBfPot: {
      value = fields_.pfGetPartValue(part, cls, isDefault);
      // The name is laid out without its indent, and the two spaces are put in front afterwards.
      // All fields of fuses and potentiometers therefore stand two columns further right than
      // those of resistors; jumpers are built the same way.
      base = At(n, value, valueColumn_);
      if (layout == kBfPot) {
        fields_.psGetPlusMinusTol(part, cls, plus, minus, tolDefault);
        base = At(At(base, plus, plusTolColumn_), minus, minusTolColumn_);
      }
      base = "  " + base;
      return base + fields_.pfGetNoTestFlag(part.NoTest(), value, isDefault) + pc(nullptr, false) + ";";
    }
    case kBfJumper: {
      // A hidden part is open. A visible resistor stays closed without a look at its value, since
      // its low value is what brought it into this section. For other parts a first value above
      // 1000 means open, so exactly 1000 is still closed.
      std::string state = "CLOSED";
      if (!part.Visible()) {
        state = "OPEN";
      } else if (!platform::EqualsNoCase(type, "RES") && part.Device() && part.Device()->ValueCount() >= 1) {
        auto v = part.Device()->MeasuredValue(1);
        if (v && v->Value() > 1000) state = "OPEN";
      }
      base = "  " + At(n, state, valueColumn_);
      return base + fields_.pfGetNoTestFlag(part.NoTest(), state, false) + pc(nullptr, !part.Visible()) + ";";
    }
    case kBfSwitch:
      base =
          "  " + n + (part.Device() ? fields_.pfGetNoTestFlag(part.NoTest(), "", false) : std::string(" NT"));
      return base + pc(nullptr, false) + ";";
    case kBfConnector: {
      base = "  " + n;
      // A test jet test is preferred and a VTep test is used only when there is none. The test
      // found decides between TJ and NT and is also passed on to the comment formatting.
      const qsb::PartTest* test = pfGetPartTestOfType(part, kBfTestJet);
      if (!test) test = pfGetPartTestOfType(part, kBfVTep);
      return base + (test ? "  TJ" : "  NT") + pc(test, false) + ";";
    }
    case kBfPinLibrary: {
      base = "  " + n;
      std::string entry = base + fields_.pfGetNoTestFlag(part.NoTest(), "", false);
      const qsb::PartTest* library = pfGetPartTestOfType(part, kBfLibrary);
      if (library && library->BackTrace()) entry += " BT";
      qsb::PartTest* test = pfGetPartTestOfType(part, kBfTestJet);
      if (!test) test = pfGetPartTestOfType(part, kBfVTep);
      if (test) {
        entry += "  TJ";
        // The jet data is read only after pfHasTestJet confirms it, since the test may also be the
        // VTep one chosen above.
        if (test->pfHasTestJet() && test->TestJet().Method() == qsb::qviTestJetMethod::qvTJAutoSelection)
          entry += " LIB AUTO";
      }
      const std::string p = pc(test, false);
      if (!p.empty())
        entry += " " + p;
      else if (entry.find(" NT") == std::string::npos)
        entry += "  NT";
      return entry + ";";
    }
    default: return {};
  }
}

// Adds one line for each version in which the part is not installed. With versions A and B and a
// part missing in B, the normal entry is followed by a single line that repeats the base text and
// ends in "NP      VERSION B;".
void BoardFileWriter::WriteVersionEntries(qsb::Part& part, const std::string& base,
                                          const std::string& /*indent*/) {
  for (int32_t i = 1; i <= s_.versionCount; ++i) {
    const std::string version = t_.CB()->Version(i);
    if (part.NotInstalled(version)) PrintLine(base + " NP      VERSION " + version + ";", 1, part.Name());
  }
}

void BoardFileWriter::psPrintSection(const char* heading, const std::string& word, int32_t pinLimit,
                                     int32_t layout) {
  // The heading waits for the first matching part, so a section without parts leaves no trace in
  // the text.
  bool headed = false;
  for (const auto& part : *t_.CB()->Parts()) {
    if (!part || !pfPartInSection(*part, word, pinLimit)) continue;
    if (!headed) {
      PrintLine("");
      PrintLine(heading, -1);
      headed = true;
    }
    std::string base;
    PrintLine(EntryText(*part, layout, base), 1, part->Name());
    // The part is marked only after its line is printed. If its entry throws, the section ends
    // there, and this part and the unmarked ones after it can still be picked up by
    // psPrintUndefined.
    t_.PartDone.insert(part->ID());
    WriteVersionEntries(*part, base, "");
  }
  if (layout == kBfConnector) {
    // The section works on its own copy of the access words (the TPParts and BDParts words it
    // sets); the names it generates stay with the pads.
    std::vector<std::string> access[2];
    for (int32_t side : {1, 2})
      for (const TesterPad& pad : t_.Pads(side)) access[side - 1].push_back(pad.AccessText);
    // The bottom side runs first, so its nameless pads get the lower generated numbers. The shared
    // flag keeps the heading from being printed twice.
    psPrintConnectorPads(2, headed);
    psPrintConnectorPads(1, headed);
    for (int32_t side : {1, 2}) {
      std::vector<TesterPad>& table = t_.Pads(side);
      for (size_t i = 0; i < table.size() && i < access[side - 1].size(); ++i)
        table[i].AccessText = access[side - 1][i];
    }
  }
}

void BoardFileWriter::psPrintConnectorPads(int32_t side, bool& headed) {
  // Unlike the part sections, the heading is printed before any pad is checked, so CONNECTOR
  // appears even when neither parts nor pads follow.
  if (!headed) {
    PrintLine("");
    PrintLine("CONNECTOR", -1);
    headed = true;
  }
  std::vector<TesterPad>& table = t_.Pads(side);
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].Skip) continue;
    std::string name;
    // This call may store a name and an access word in the pad, so it also has an effect on pads
    // that the next tests leave out.
    if (!pfPadAsDevice(side, static_cast<int32_t>(i), name)) continue;
    const TesterPad& pad = table[i];
    if (pad.OnePinPart || pad.HiddenPartPad) continue;
    // A top via whose bottom end has the same type and access word is written once, from the
    // bottom side. An opposite index of 0 counts as no opposite pad.
    if (side == 1 && pad.PadType == 2 && pad.OppositePad > 0 &&
        static_cast<size_t>(pad.OppositePad) < t_.BottomPads.size() &&
        pfSameViaAccess(pad, t_.BottomPads[static_cast<size_t>(pad.OppositePad)]) == 3)
      continue;
    PrintLine("  " + fields_.pfFormatName(name) + "  NT;");
  }
}

void BoardFileWriter::psPrintUndefined() {
  bool headed = false;
  for (const auto& part : *t_.CB()->Parts()) {
    if (!part || t_.PartDone.count(part->ID()) || !pfListDeviceInBoardXY(*part)) continue;
    if (!headed) {
      PrintLine("");
      PrintLine("UNDEFINED", -1);
      headed = true;
    }
    const std::string base = "  " + fields_.pfFormatName(part->Name());
    std::string entry = At(base, "NT", valueColumn_);
    const std::string p = fields_.pfFormatPNAndComment(*part, ClassOf(*part), nullptr, false);
    if (!p.empty()) entry += " " + p;
    PrintLine(entry + ";", 1, part->Name());
    t_.PartDone.insert(part->ID());
    WriteVersionEntries(*part, base, "");
  }
}

// Applies the via filter chosen in the options; pads of fixture type 1 are refused in every mode.
// Words are searched as parts of the access text, so "MANDATORY" passes modes 3 and 4. An empty
// text passes mode 3 but not mode 4, and an unknown mode lists the via.
bool BoardFileWriter::pfViaIsListed(const TesterPad& pad) const {
  if (pad.FixtureType == 1) return false;
  const std::string a = platform::AsciiUpper(pad.AccessText);
  auto has = [&](const char* w) { return a.find(w) != std::string::npos; };
  switch (o_.ListICTAccessViasOnly) {
    case 0: return true;
    case 1: return pad.DFTAccess;
    case 2: return pad.Probed;
    case 3: return a.empty() || has("MAND") || has("PREF") || has("ACCESSIBLE") || has("CRIT");
    case 4: return has("MAND") || has("PREF") || has("CRIT");
    default: return true;
  }
}

// The result is 3 for the same type and access word and 1 for any difference; callers test for 3
// alone.
int32_t BoardFileWriter::pfSameViaAccess(const TesterPad& top, const TesterPad& opposite) {
  if (top.PadType != opposite.PadType) return 1;
  return platform::EqualsNoCase(top.AccessText, opposite.AccessText) ? 3 : 1;
}

// Decides whether a pad is listed as a device of its own and gives its name. A generated name is
// stored in the pad, so a later call for the same pad returns the same name and does not advance
// the counter. Pads without a net and skipped pads are refused before anything is changed.
bool BoardFileWriter::pfPadAsDevice(int32_t side, int32_t padIndex, std::string& name) {
  std::vector<TesterPad>& table = t_.Pads(side);
  if (padIndex < 0 || static_cast<size_t>(padIndex) >= table.size()) return false;
  TesterPad& pad = table[static_cast<size_t>(padIndex)];
  if (pad.NetID == 0 || pad.Skip) return false;
  bool listed = false;
  auto nameOrTP = [&] {
    if (pad.NodeName.empty()) pad.NodeName = "TP" + std::to_string(++t_.TPNameCount);
  };
  if (pad.OnePinPart) {
    listed = o_.List1PinTPs == 0 && pad.FixtureType != 1;
    // An option value of 0 keeps the pad's own access word; any other value replaces it.
    if (listed && o_.Access("TPParts") != 0)
      pad.AccessText = TesterFields::pfGetPadAccessWord(o_.Access("TPParts"));
  } else {
    switch (pad.PadType) {
      case 1:
        // A pad flagged HiddenPartPin is listed even when the option for such pads is off. For
        // types 2 and 7 the flag overrides the option as well, but the via filter still applies.
        listed = o_.ListPadsAsOther || pad.HiddenPartPin;
        if (listed) nameOrTP();
        break;
      case 2:
      case 7:
        listed = (o_.ListViasAsOther || pad.HiddenPartPin) && pfViaIsListed(pad);
        if (listed) nameOrTP();
        break;
      case 8:
        listed = o_.ListBeadsAsOther;
        if (listed && pad.NodeName.empty()) pad.NodeName = "BD" + std::to_string(++t_.BeadPadCount);
        if (listed && o_.Access("BDParts") != 0)
          pad.AccessText = TesterFields::pfGetPadAccessWord(o_.Access("BDParts"));
        break;
      case 9:
        listed = o_.ListBeadsAsOther;
        if (listed && pad.NodeName.empty()) pad.NodeName = "BDV" + std::to_string(++t_.BeadViaCount);
        break;
      default: break;
    }
  }
  name = pad.NodeName;
  // A one-pin part gets no generated name, so one with an empty node name is refused here although
  // it passed the option tests.
  return listed && !name.empty();
}

int32_t BoardFileWriter::pfGetSideCode(const std::string& sideText) {
  const std::string u = platform::AsciiUpper(sideText);
  if (u.find("TOP") != std::string::npos) return 1;
  // BOTH has to be tested before BOT, because it contains those three letters and would otherwise
  // be read as the bottom side.
  if (u.find("BOTH") != std::string::npos) return 3;
  if (u.find("BOT") != std::string::npos || u.find("BTM") != std::string::npos) return 2;
  // A leading digit counts only when no second digit follows: "2" and "2 x" give 2, while "12"
  // gives 0, as does empty or unknown text.
  if (!u.empty() && u[0] >= '1' && u[0] <= '3' && (u.size() == 1 || u[1] < '0' || u[1] > '9'))
    return u[0] - '0';
  return 0;
}

bool BoardFileWriter::pfIsNoConnectNet(int32_t netID) const {
  // An ID the tables do not know is no net of the board.
  if (netID < 1 || netID > t_.NetCount) return true;
  // A net not flagged by NetSinglePadsOf is a real net. A flagged one counts as unconnected unless
  // the option asks for probed ones as nets and this net has a test point.
  if (!t_.NetSinglePadsOf(netID)) return false;
  return !(o_.ListProbedNCAsNet != 0 && t_.NetHasTestPointOf(netID));
}

bool BoardFileWriter::pfPartInConnections(const qsb::Part* part) const {
  if (!part || (part->PinCount() == 1 && o_.List1PinTPs == 1)) return false;
  return qsb::pfIsBoardFileConnectable(*part, IsToolingOrDatum(*part));
}

// Returns true when the pin was already written for this part, and records it otherwise. Case and
// semicolons are ignored, so "r1.1;" and "R1.1" are the same pin.
bool BoardFileWriter::pfMarkPartPinWritten(const qsb::Part& part, const std::string& nodeName) {
  std::string name = nodeName;
  name.erase(std::remove(name.begin(), name.end(), ';'), name.end());
  return !written_[&part].insert(platform::AsciiUpper(name)).second;
}

void BoardFileWriter::psPrintConnections() {
  // The record is keyed by part address, so it must start empty for each run or pins of an earlier
  // report would be suppressed.
  written_.clear();
  qsb::CircuitBoard& cb = *t_.CB();
  auto fixtures = cb.Fixtures();
  const qsb::Fixture* testPoints = fixtures ? fixtures->Current().get() : nullptr;
  struct Pending {
    std::string node;
    std::shared_ptr<qsb::Part> part;
    float x, y;
    int32_t side;
  };
  std::vector<Pending> pending;
  std::shared_ptr<qsb::Net> net;
  bool headed = false;
  int32_t current = 0;
  // The net name is printed only when its first pad or pin is about to be written, so a net with
  // nothing to list leaves no bare heading.
  auto header = [&] {
    if (headed || !net) return;
    PrintLine("  " + fields_.pfGetNetName(*net, testPoints), 2, net->Name());
    headed = true;
  };
  // The last line written for the current net; the block's closing ";" goes there, also when its
  // last pending pin was written before for its part or the net wrote pads only.
  int32_t lastLine = -1;
  // Works on the stored line by index, since the line list grows and a reference into it could
  // become invalid. A line that already ends in a semicolon gets no second one.
  auto close = [&] {
    if (lastLine >= 0 && (out_.lines[static_cast<size_t>(lastLine)].empty() ||
                          out_.lines[static_cast<size_t>(lastLine)].back() != ';'))
      out_.lines[static_cast<size_t>(lastLine)] += ";";
    lastLine = -1;
  };
  // Writes the collected part pins of the current net, leaving out repeated ones, and then closes
  // the block. Pads are printed as soon as a net starts, so they stand before the part pins.
  auto flush = [&] {
    for (const Pending& p : pending) {
      if (!pfPartInConnections(p.part.get()) || pfMarkPartPinWritten(*p.part, p.node)) continue;
      header();
      PrintLine("    " + p.node, 4, p.part->Name(), p.x, p.y, p.side);
      lastLine = static_cast<int32_t>(out_.lines.size()) - 1;
    }
    pending.clear();
    close();
  };
  std::vector<int32_t> pads;
  for (const TesterPin& pin : t_.PinList) {
    if (pin.NetID < 1 || pin.NetName.empty() || (pfIsNoConnectNet(pin.NetID) && !o_.SeparateNC)) continue;
    if (pin.NetID != current) {
      // Must run before the net and the heading flag change, because the pending pins belong to
      // the previous net. A block ends whenever the net ID changes, so the pin list has to hold
      // the pins of a net together.
      flush();
      current = pin.NetID;
      net = cb.Nets()->LookUpID(pin.NetID);
      headed = false;
      if (net) {
        for (int32_t side : {2, 1}) {
          t_.pfGetNetPads(pin.NetID, side, pads);
          for (int32_t index : pads) {
            TesterPad& pad = t_.Pads(side)[static_cast<size_t>(index)];
            if (pad.OnePinPart || pad.HiddenPartPad) continue;
            std::string name;
            if (!pfPadAsDevice(side, index, name)) continue;
            if (side == 1 && pad.PadType == 2 && pad.OppositePad > 0 &&
                static_cast<size_t>(pad.OppositePad) < t_.BottomPads.size() &&
                pfSameViaAccess(pad, t_.BottomPads[static_cast<size_t>(pad.OppositePad)]) == 3)
              continue;
            header();
            PrintLine("    " + fields_.pfFormatName(name) + ".1", 3, {}, pad.X, pad.Y, side);
            lastLine = static_cast<int32_t>(out_.lines.size()) - 1;
          }
        }
      }
    }
    auto part = cb.Parts()->LookUp(pin.PartName);
    if (!pfPartInConnections(part.get())) continue;
    const std::string pinText =
        fields_.pfGetPinName(pin.PinName, pin.PinFunction, t_.DeviceClassOf(pin.PartID), part->Name());
    // One pin can yield several node names; each becomes a line of its own with the same position
    // and side, and empty names are dropped.
    for (const std::string& node :
         qsb::pfNodeNames(fields_.pfFormatName(pin.PartName), pinText, pin.PinCircuit))
      if (!node.empty()) pending.push_back({node, part, pin.X, pin.Y, pfGetSideCode(pin.PinSide)});
  }
  // No change of net follows the last one, so its pins are written and its block is closed here.
  flush();
}

void BoardFileWriter::psPrintNoConnectPins() {
  struct NcRecord {
    std::string node;
    float x, y;
    int32_t side;
  };
  // The records are collected first so that the heading can be left out when there are none and
  // the semicolon can go on the last one.
  std::vector<NcRecord> records;
  for (const TesterPin& pin : t_.PinList) {
    if (!pfIsNoConnectNet(pin.NetID)) continue;
    const std::string pinText =
        fields_.pfGetPinName(pin.PinName, pin.PinFunction, t_.DeviceClassOf(pin.PartID), pin.PartName);
    for (const std::string& node : qsb::pfNodeNames(pin.PartName, pinText, pin.PinCircuit))
      if (!node.empty()) records.push_back({node, pin.X, pin.Y, pfGetSideCode(pin.PinSide)});
  }
  if (records.empty()) return;
  PrintLine("  NC", -1);
  for (size_t i = 0; i < records.size(); ++i)
    PrintLine("  " + records[i].node + (i + 1 == records.size() ? ";" : ""), 3, {}, records[i].x,
              records[i].y, records[i].side);
}

void BoardFileWriter::psPrintDevices() {
  qsb::CircuitBoard& cb = *t_.CB();
  auto fixtures = cb.Fixtures();
  const qsb::Fixture* testPoints = fixtures ? fixtures->Current().get() : nullptr;
  PrintLine("");
  PrintLine("DEVICES", -1);
  PrintLine("");
  for (const auto& part : *cb.Parts()) {
    // PartDone is not asked here: the device list repeats parts that the sections have already
    // written.
    if (!part || !pfListDeviceInBoardXY(*part)) continue;
    PrintLine("  " + part->Name(), 1, part->Name());
    const int32_t count = part->PinCount();
    // The ";" goes on the last pin line that is written.
    int32_t last = count;
    while (last > 0 && part->PinName(last).empty()) --last;
    for (int32_t t = 1; t <= count; ++t) {
      const std::string pinName = part->PinName(t);
      if (pinName.empty()) continue;
      const int32_t netID = part->PinNetID(t);
      std::string text;
      auto net = cb.Nets()->LookUpID(netID);
      // A pin gets its net name only when the net exists and either counts as connected or
      // SeparateNC is on; otherwise it is written as NC.
      if ((!pfIsNoConnectNet(netID) || o_.SeparateNC) && net) {
        int32_t fn = 0;
        if (const auto& device = part->Device()) {
          // Part and device may number their pins differently. The same number is used when the
          // names agree there, and otherwise the pin is looked up by name; if that finds nothing,
          // the function stays 0.
          int32_t d = t <= device->PinCount() && platform::EqualsNoCase(device->PinName(t), pinName)
                          ? t
                          : device->LookUpPin(pinName);
          if (d > 0) fn = static_cast<int32_t>(device->PinFunction(d));
        }
        text = fields_.pfGetPinName(pinName, fn, ClassOf(*part), part->Name()) + "." +
               fields_.pfGetNetName(*net, testPoints);
      } else {
        text = pinName + ".NC";
      }
      if (t == last) text += ";";
      PrintLine("  " + text, 4, part->Name(), part->PinX(t), part->PinY(t),
                static_cast<int32_t>(part->PinSide(t)));
    }
  }
}

}  // namespace qx
