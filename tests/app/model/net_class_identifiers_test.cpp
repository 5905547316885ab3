// Net classes from the identifier lists: the pattern language, the order of the lists, tap nets
// from boundary-scan pins, a real board, and the identifier file.
#include <gtest/gtest.h>

#include <regex>

#include "app/model/mod_nets.h"
#include "app/model/net_class_identifiers.h"
#include "app/model/net_class_window.h"
#include "app/base/settings_file.h"
#include "tests/app/model/net_class_fixture.h"

namespace qx::test {
namespace {

using qsb::qviGCNetClass;

// Each row pairs a net name with one pattern and the expected answer. A pattern has to cover the
// whole name, so "VCC*" rejects "XVCC" and "+5" rejects "+5V". Signs such as "$" and "+" stand for
// themselves: "N$12" fits "N$##" because each "#" takes one digit. An unclosed "[" makes the
// pattern match nothing, not even the same text "GND[1".
TEST(NetClassPatterns, LanguageTable) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {{"vcc_3v3", "VCC*", true},    {"VCC_3V3", "vcc*", true},
               {"Vcc12", "vcc*", true},  // case never matters
               {"vcc_3v3", "VCC?3V3", true}, {"vcc_3v3", "VCC#", false},
               {"VCC1", "VCC#", true},  // ? one, # one digit
               {"3V3", "#V#", true},         {"3VA", "#V#", false},
               {"VCC", "VCC*", true},  // * also none
               {"XVCC", "VCC*", false},      {"VCC", "*", true},
               {"B7", "[A-C]#", true},  // whole name
               {"D7", "[A-C]#", false},      {"b7", "[a-c]#", true},
               {"D7", "[!A-C]#", true},  // sets, ranges, [!..]
               {"A7", "[!A-C]#", false},     {"X", "[XYZ]", true},
               {"W", "[XYZ]", false},        {"GND[1", "GND[1", false},
               {"GND1", "GND[1", false},     {"GND", "", false},  // "[" never closed; empty
               {"+5V", "+5*", true},         {"+5V", "+5", false},
               {"N$12", "N$##", true}};
  // The pattern goes in as a list of one, so a row's result depends on that pattern alone.
  for (const auto& c : cases)
    EXPECT_EQ(gfNameMatchesList(c.name, {c.pattern}), c.matches) << c.name << " against " << c.pattern;
  // An empty pattern matches no name, which is how the tests below switch a list off. It doesn't
  // end the search either: in the next check "G*" is still reached after "" and "X".
  EXPECT_FALSE(gfNameMatchesList("GND", {""}));
  EXPECT_TRUE(gfNameMatchesList("GND", {"", "X", "G*"}));
}

// Two nets are named to fall under two lists. VCC_CLK fits both power patterns and the clock
// pattern and must end as a clock; SIGCRIT fits "SIG*" and the critical list and must end
// critical. The KEEP nets fit a signal pattern but already have a class, which Signal must leave
// alone.
TEST_F(NetClassTest, ListRulesClockBeforePowerSignalOverriddenOthersKept) {
  // The reference matters: the assignments change the very lists that the class functions read,
  // since those functions get only a board.
  NetNameLists& l = gNetNameLists();
  l.gasvPowerNets = {"VCC*", "*CLK*"};
  l.gasvGroundNets = {"GND"};
  l.gasvClockNets = {"*CLK*"};
  l.gasvSignalNets = {"SIG*", "KEEP*"};
  l.gasvBScanTapNets = {""};
  l.gasvCriticalNets = {"SIGCRIT"};
  l.gasvTrueNCNets = {""};
  auto b = AddBoard("A", {"VCC_CLK", "vcc_3v3", "SIGCRIT", "SIG1", "KEEP_FIXED", "KEEP_UNUSED", "gnd"});
  b->Nets()->LookUp("KEEP_FIXED")->SetClass(qviGCNetClass::qvNCGround);
  b->Nets()->LookUp("KEEP_UNUSED")->SetClass(qviGCNetClass::qvNCUnused);
  // Cleared after the setup, so that the later check sees only what the classification itself does
  // to the flag.
  Program().flags.gbDataChanged = false;

  // The return value counts class changes, not nets: VCC_CLK, vcc_3v3, gnd and SIG1 change once,
  // SIGCRIT changes to Signal and then to Critical, and the two KEEP nets don't change, which
  // gives 6.
  EXPECT_EQ(gfSetAllNetClassesByName(*b), 6);  // a net overridden after Signal counts twice
  EXPECT_EQ(ClassOf(b, "VCC_CLK"), qviGCNetClass::qvNCClk);
  EXPECT_EQ(ClassOf(b, "vcc_3v3"), qviGCNetClass::qvNCFixed);
  EXPECT_EQ(ClassOf(b, "SIGCRIT"), qviGCNetClass::qvNCCritical);
  EXPECT_EQ(ClassOf(b, "SIG1"), qviGCNetClass::qvNCSignal);
  EXPECT_EQ(ClassOf(b, "KEEP_FIXED"), qviGCNetClass::qvNCGround);
  EXPECT_EQ(ClassOf(b, "KEEP_UNUSED"), qviGCNetClass::qvNCUnused);
  EXPECT_EQ(ClassOf(b, "gnd"), qviGCNetClass::qvNCGround);
  EXPECT_TRUE(Program().flags.gbDataChanged);

  // Codes 5 (unused) and 0 (none) have no name list, so setting a class from them changes nothing,
  // and counting for 5 gives 0.
  EXPECT_EQ(pfSetClassFromIdentifiers(b.get(), 5), 0);
  EXPECT_EQ(pfSetClassFromIdentifiers(b.get(), 0), 0);
  EXPECT_EQ(pfCountIdentifiedNets(b.get(), 2), 1);
  EXPECT_EQ(pfCountIdentifiedNets(b.get(), 3), 2);  // whatever their class: VCC_CLK is a clock
  EXPECT_EQ(pfCountIdentifiedNets(b.get(), 5), 0);
  Program().flags.gbDataChanged = false;
  EXPECT_EQ(pfClearNetClass(b.get(), 8), 0);
  EXPECT_TRUE(Program().flags.gbDataChanged);  // even when none changed
  // Clearing goes by the class a net has, not by its name: both gnd and KEEP_FIXED, which was set
  // to Ground by hand, are cleared.
  EXPECT_EQ(pfClearNetClass(b.get(), 4), 2);
  EXPECT_EQ(ClassOf(b, "gnd"), qviGCNetClass::qvNCNone);
}

// U1 gets four pins, one for each net in order, so pin 1 is on TCK and pin 4 on RSTN. R1 puts real
// tap pin types on DATA and RSTN; because it has just two pins, those nets must stay without a
// class.
TEST_F(NetClassTest, TapNetsFromBoundaryScanPinsOfPartsOfThreePinsOrMore) {
  auto b = AddBoard("A", {"TCK", "TDO", "DATA", "RSTN"});
  auto u1 = b->Parts()->LookUp("U1");
  u1->SetPinBoundaryScanType(1, qsb::qviBoundaryScanType::qvBSTTCK);
  u1->SetPinBoundaryScanType(2, qsb::qviBoundaryScanType::qvBSTTDO);
  u1->SetPinBoundaryScanType(3, qsb::qviBoundaryScanType::qvBSTInOut);    // not a tap pin
  u1->SetPinBoundaryScanType(4, qsb::qviBoundaryScanType::qvBSTLinkage);  // not a tap pin
  b->Nets()->LookUp("TDO")->SetClass(qviGCNetClass::qvNCFixed);
  auto r1 = b->Parts()->Add("R1", qsb::qviSides::qvTop, 0, 0, 0, 0);  // two pins: never examined
  r1->PinAdd1("1", 0, 1, qsb::qviSides::qvTop, b->Nets()->LookUp("DATA")->ID(), {}, {});
  r1->PinAdd1("2", 1, 1, qsb::qviSides::qvTop, b->Nets()->LookUp("RSTN")->ID(), {}, {});
  r1->SetPinBoundaryScanType(1, qsb::qviBoundaryScanType::qvBSTTMS);
  r1->SetPinBoundaryScanType(2, qsb::qviBoundaryScanType::qvBSTRST);

  EXPECT_EQ(pfSetBSCANTapFromParts(b.get()), 2);
  EXPECT_EQ(ClassOf(b, "TCK"), qviGCNetClass::qvNCTapPort);
  EXPECT_EQ(ClassOf(b, "TDO"), qviGCNetClass::qvNCTapPort);  // overrides any class
  EXPECT_EQ(ClassOf(b, "DATA"), qviGCNetClass::qvNCNone);
  EXPECT_EQ(ClassOf(b, "RSTN"), qviGCNetClass::qvNCNone);
  // The result counts nets whose class changes, so a second run over the same board gives 0.
  EXPECT_EQ(pfSetBSCANTapFromParts(b.get()), 0);  // already tap nets
}

// The expected classes are worked out separately with std::regex and compared net by net, so an
// error in the pattern matcher can't hide in the expectation.
TEST_F(NetClassTest, VideoBoardPowerGroundAndClockPatternsSelectWhatTheRegexSelects) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  auto b = ReadVideo();
  ASSERT_TRUE(b);
  ASSERT_GT(b->Nets()->Count(), 500);
  NetNameLists& l = gNetNameLists();
  l.gasvPowerNets = {"+5*"};
  l.gasvGroundNets = {"GND"};
  l.gasvClockNets = {"*CLK*"};
  // One empty pattern in each of the other four lists leaves just power, ground and clock able to
  // select a net.
  for (auto* list : {&l.gasvSignalNets, &l.gasvBScanTapNets, &l.gasvCriticalNets, &l.gasvTrueNCNets})
    list->assign(1, "");
  // Needed before counting: a net that already had its class would not add to the number of
  // changes.
  gsClearAllNetClasses(*b);

  // regex_match tests the whole name, like the patterns do. The plus sign is escaped because it is
  // an operator in a regex but plain text in "+5*".
  const std::regex clock(".*clk.*", std::regex::icase), power("\\+5.*", std::regex::icase),
      ground("gnd", std::regex::icase);
  int32_t clocks = 0, fixed = 0, grounds = 0;
  // The else-if chain puts a net in one group at most, clock first, then power, then ground. This
  // copies the precedence of the lists and lets the three counts be added up as the expected
  // number of changes.
  for (const auto& net : *b->Nets()) {
    const std::string& n = net->Name(0);
    if (std::regex_match(n, clock))
      ++clocks;
    else if (std::regex_match(n, power))
      ++fixed;
    else if (std::regex_match(n, ground))
      ++grounds;
  }
  // These minimums keep the comparison from passing on a board where the patterns select nothing.
  ASSERT_GT(clocks, 5);
  ASSERT_GE(fixed, 2);
  ASSERT_EQ(grounds, 1);
  EXPECT_EQ(gfSetAllNetClassesByName(*b), clocks + fixed + grounds);
  for (const auto& net : *b->Nets()) {
    const std::string& n = net->Name(0);
    const qviGCNetClass expected = std::regex_match(n, clock)    ? qviGCNetClass::qvNCClk
                                   : std::regex_match(n, power)  ? qviGCNetClass::qvNCFixed
                                   : std::regex_match(n, ground) ? qviGCNetClass::qvNCGround
                                                                 : qviGCNetClass::qvNCNone;
    EXPECT_EQ(net->Class(), expected) << n;
  }
  // This count looks at names and ignores classes, so it equals the number of fixed nets only
  // while no net here fits both "+5*" and "*CLK*".
  EXPECT_EQ(pfCountIdentifiedNets(b.get(), 3), fixed);

  // Clearing the fixed class, then the reset of ground nets through the window.
  EXPECT_EQ(pfClearNetClass(b.get(), 3), fixed);
  EXPECT_EQ(gfCountNetsOfClass(b.get(), 3), 0);
  // The window is given no board, so the product has to be made current before the reset can reach
  // its nets.
  MakeCurrent();
  frmNetClass w;
  // The answer is queued before the click that asks for it. No leaves the one ground net in its
  // class; Yes, queued next, clears it and leaves the clocks alone.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  w.mnuReset_Click(1);
  EXPECT_EQ(gfCountNetsOfClass(b.get(), 4), 1);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  w.mnuReset_Click(1);
  EXPECT_EQ(messages->Last().text, "This will reclassify all Ground nets!  Continue?");
  EXPECT_EQ(gfCountNetsOfClass(b.get(), 4), 0);
  EXPECT_EQ(gfCountNetsOfClass(b.get(), 2), clocks);
}

// Expected file text. Markup characters and line breaks inside a pattern are written as entities,
// so a pattern stays on one line and "</CriticalNets>" can't be taken for the end of its section.
// A list without patterns still gets its opening and closing tags.
constexpr char kTncGolden[] =
    "<NetClassIdentifiers>\r\n"
    "    <PowerNets>\r\n"
    "        <Name>+5*</Name>\r\n"
    "        <Name>VCC&lt;A&gt;</Name>\r\n"
    "    </PowerNets>\r\n"
    "    <GroundNets>\r\n"
    "        <Name>GND</Name>\r\n"
    "    </GroundNets>\r\n"
    "    <ClockNets>\r\n"
    "        <Name>A&amp;B&#13;&#10;C</Name>\r\n"
    "    </ClockNets>\r\n"
    "    <SignalNets>\r\n"
    "    </SignalNets>\r\n"
    "    <BSCANTapNets>\r\n"
    "        <Name>*TCK</Name>\r\n"
    "    </BSCANTapNets>\r\n"
    "    <CriticalNets>\r\n"
    "        <Name>&lt;/CriticalNets&gt;</Name>\r\n"
    "    </CriticalNets>\r\n"
    "    <TrueNCNets>\r\n"
    "        <Name>NC_a|b</Name>\r\n"
    "    </TrueNCNets>\r\n"
    "</NetClassIdentifiers>\r\n";

TEST_F(NetClassTest, IdentifierFileGoldenAndReadBack) {
  NetNameLists& l = gNetNameLists();
  l.gasvPowerNets = {"+5*", "", "VCC<A>"};
  l.gasvGroundNets = {"GND"};
  l.gasvClockNets = {"A&B\r\nC"};
  l.gasvSignalNets = {""};
  l.gasvBScanTapNets = {"*TCK"};
  l.gasvCriticalNets = {"</CriticalNets>"};
  l.gasvTrueNCNets = {"NC_a|b"};
  const NetNameLists saved = l;
  const std::string path = (dir / "classes.tnc").string();
  ASSERT_TRUE(gfSaveNetClassIdentifiers(path));
  std::string golden = kTncGolden;
  // The constant holds the bar as a plain character, while the file has it as an entity, so the
  // six characters "NC_a|b" are exchanged before comparing.
  golden.replace(golden.find("NC_a|b"), 6, "NC_a&pipe;b");
  EXPECT_EQ(ReadFile(path), golden);

  // Every list is overwritten first, so the values found after loading can only have come from the
  // file.
  for (int32_t code : kNetClassListCodes) gfNetClassList(l, code)->assign(1, "other");
  ASSERT_TRUE(gfLoadNetClassIdentifiers(path));
  EXPECT_EQ(l.gasvPowerNets, (std::vector<std::string>{"+5*", "VCC<A>"}));  // empty patterns are not written
  EXPECT_EQ(l.gasvClockNets, saved.gasvClockNets);
  // A section that is present but empty replaces the list with one empty pattern; "other" doesn't
  // survive.
  EXPECT_EQ(l.gasvSignalNets, std::vector<std::string>{""});
  EXPECT_EQ(l.gasvCriticalNets, saved.gasvCriticalNets);
  EXPECT_EQ(l.gasvTrueNCNets, saved.gasvTrueNCNets);

  // Characters written as they stand by older files read as they stand.
  const std::string old = WriteFile("old.tnc",
                                    "<NetClassIdentifiers>\r\n<ClockNets>\r\n<Name>A&B</Name>\r\n</"
                                    "ClockNets>\r\n</NetClassIdentifiers>\r\n");
  ASSERT_TRUE(gfLoadNetClassIdentifiers(old));
  EXPECT_EQ(l.gasvClockNets, std::vector<std::string>{"A&B"});
}

// Sections absent from a file leave their lists as they were, unlike sections that are present and
// empty.
TEST_F(NetClassTest, IdentifierFileWithOnlyGroundNetsAndFilesThatAreNotRead) {
  NetNameLists& l = gNetNameLists();
  const NetNameLists before = l;
  const std::string ground = WriteFile("ground.tnc",
                                       "<NetClassIdentifiers>\n  <GroundNets>\n    <Name>AGND</Name>\n    "
                                       "<Name>DGND</Name>\n  </GroundNets>\n</NetClassIdentifiers>\n");
  ASSERT_TRUE(gfLoadNetClassIdentifiers(ground));
  EXPECT_EQ(l.gasvGroundNets, (std::vector<std::string>{"AGND", "DGND"}));
  EXPECT_EQ(l.gasvPowerNets, before.gasvPowerNets);
  EXPECT_EQ(l.gasvClockNets, before.gasvClockNets);
  EXPECT_EQ(l.gasvTrueNCNets, before.gasvTrueNCNets);

  // No root among the first 10 lines: ignored without a word.
  std::string late;
  // Ten blank lines push the root element to the eleventh line, just past the part that is
  // searched for it.
  for (int i = 0; i < 10; ++i) late += "\r\n";
  const std::string lateRoot = WriteFile(
      "late.tnc", late + "<NetClassIdentifiers>\r\n<GroundNets>\r\n<Name>X</Name>\r\n</GroundNets>\r\n");
  // Earlier messages are dropped so that the empty check speaks for this load alone.
  messages->ClearShown();
  EXPECT_FALSE(gfLoadNetClassIdentifiers(lateRoot));
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(l.gasvGroundNets, (std::vector<std::string>{"AGND", "DGND"}));

  // A file that cannot be read: reported, the lists unchanged.
  for (const std::string& missing : {(dir / "missing.tnc").string(), dir.string()}) {
    // Runs for a path that doesn't exist and for a folder; both give the same message, and the
    // ground list keeps the names loaded before.
    EXPECT_FALSE(gfLoadNetClassIdentifiers(missing));
    EXPECT_EQ(messages->Last().text, "Error loading XML file " + missing + "!");
    EXPECT_EQ(messages->Last().title, "Load XML");
    EXPECT_EQ(l.gasvGroundNets, (std::vector<std::string>{"AGND", "DGND"}));
  }

  // A folder where the file should be written: reported.
  std::filesystem::create_directories(dir / "folder.tnc");
  EXPECT_FALSE(gfSaveNetClassIdentifiers((dir / "folder.tnc").string()));
  EXPECT_NE(messages->Last().text.find("Could not save"), std::string::npos);
}

TEST_F(NetClassTest, IdentifierFileFromTheWindowMarksTheSettingsChanged) {
  const std::string path = WriteFile(
      "w.tnc", "<NetClassIdentifiers>\n<PowerNets>\n<Name>P1</Name>\n</PowerNets>\n</NetClassIdentifiers>\n");
  frmNetClass w;
  w.Form_Load();
  // Moving to the Ground tab first gives the later check its meaning: loading has to bring the
  // window back to Power.
  w.TabStrip1_Click("Ground");
  messages->QueueText(path);
  w.mnuFile_Click(0);
  EXPECT_EQ(messages->Last().title, "Load Net Class Identifier File");
  EXPECT_EQ(w.SelectedTabKey(), "Power");
  EXPECT_EQ(w.ListItems(), std::vector<std::string>{"P1"});
  // The loaded list must arrive in the visible list, in the window's working copy and in the
  // settings data, which is also marked as changed.
  EXPECT_EQ(w.WorkingCopy(0), std::vector<std::string>{"P1"});
  EXPECT_TRUE(SettingsFile().changed);
  EXPECT_EQ(SettingsFile().netLists["PowerNets"], std::vector<std::string>{"P1"});

  const std::string out = (dir / "out.tnc").string();
  messages->QueueText(out);
  w.mnuFile_Click(1);
  EXPECT_EQ(messages->Last().title, "Save Net Class Identifier File");
  EXPECT_NE(ReadFile(out).find("<Name>P1</Name>"), std::string::npos);
}

}  // namespace
}  // namespace qx::test
