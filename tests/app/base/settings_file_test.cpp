#include "app/base/settings_file.h"

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <map>
#include <string>

#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/saved_file.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

// The file's own mechanisms: the probe parameters' owner stands aside, so that its section is
// kept as read like any section without an owner.
class SettingsFileTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The sections of other owners are kept as read here.
    auto& owners = SettingsSectionOwners();
    for (const char* tag :
         {"ProbeParameters", "TransferBlocks", "TestJetDefs", "TestPartTypeAs", "DefaultValues",
          "HoldDownDefs"}) {
      if (auto it = owners.find(tag); it != owners.end()) {
        detachedOwners[tag] = it->second;
        owners.erase(it);
      }
    }
  }
  void TearDown() override {
    for (const auto& [tag, owner] : detachedOwners) SettingsSectionOwners()[tag] = owner;
    ShellTest::TearDown();
  }
  std::map<std::string, SettingsSectionOwner> detachedOwners;
};

SettingsData KnownSettings() {
  SettingsData d;
  d.maxShortSep = 0.25f;
  d.netLists["PowerNets"] = {"VCC", "", "+5V"};
  d.netLists["NoProbeNets"] = {"A|B"};
  d.pinMaps[0] = {4, 8};
  d.pinMaps[3] = {1, 2, 3};
  d.netConnectMatch = 6;
  d.matchFilters = {{"RefDes", true, {{"U", "IC", "", "|x"}}}, {"Net", false, {{"", "", "N", ""}}}};
  gsCompleteMatchFilters(d.matchFilters);  // the program's table: five filters, each with a rule
  d.plateVariables = {{"Thickness", 1.5f}, {"Gap", 0}};
  d.guidePins = {{"Standard_189", {0.189f, 1, 2, 3}}};
  d.probeClearances = {{"100", 0.05f}};
  d.routeSettings = {{"", 12}};
  d.keptSections["ProbeParameters"] = {"<ProbeParameters>", "<Rule>1</Rule>", "</ProbeParameters>"};
  d.keptSections["TransferBlocks"] = {"<TransferBlocks>", "<Block>A</Block>", "</TransferBlocks>"};
  return d;
}

constexpr char kGolden[] =
    "<TarnwickSettings>\r\n"
    "    <Version>10.7</Version>\r\n"
    "    <MaxShortSep>0.25</MaxShortSep>\r\n"
    "  <ProbeParameters>\r\n"
    "    <Rule>1</Rule>\r\n"
    "  </ProbeParameters>\r\n"
    "    <PowerNets>\r\n"
    "        <Name>VCC</Name>\r\n"
    "        <Name>+5V</Name>\r\n"
    "    </PowerNets>\r\n"
    "    <GroundNets>\r\n    </GroundNets>\r\n"
    "    <ClockNets>\r\n    </ClockNets>\r\n"
    "    <SignalNets>\r\n    </SignalNets>\r\n"
    "    <BSCANTapNets>\r\n    </BSCANTapNets>\r\n"
    "    <CriticalNets>\r\n    </CriticalNets>\r\n"
    "    <TrueNCNets>\r\n    </TrueNCNets>\r\n"
    "    <NoProbeNets>\r\n"
    "        <Name>A&pipe;B</Name>\r\n"
    "    </NoProbeNets>\r\n"
    "    <NoAccessNets>\r\n    </NoAccessNets>\r\n"
    "    <NoManualNets>\r\n    </NoManualNets>\r\n"
    "    <CriticalProbeNets>\r\n    </CriticalProbeNets>\r\n"
    "    <DualStageNets>\r\n    </DualStageNets>\r\n"
    "  <PinMaps>\r\n"
    "      <Diode>1|4</Diode>\r\n"
    "      <Diode>2|8</Diode>\r\n"
    "      <Transistor>1|1</Transistor>\r\n"
    "      <Transistor>2|2</Transistor>\r\n"
    "      <Transistor>3|3</Transistor>\r\n"
    "  </PinMaps>\r\n"
    // The set-part-type rules own their section and always write it (the built-in four here).
    "    <SetPartTypes>\r\n"
    "      <SetPartType>\r\n"
    "        <PartLike>U#*</PartLike>\r\n"
    "        <PinCount>0</PinCount>\r\n"
    "        <SetTo>LOGIC</SetTo>\r\n"
    "        <Hide>False</Hide>\r\n"
    "      </SetPartType>\r\n"
    "      <SetPartType>\r\n"
    "        <PartLike>R#*</PartLike>\r\n"
    "        <PinCount>3</PinCount>\r\n"
    "        <SetTo>VRES</SetTo>\r\n"
    "        <Hide>False</Hide>\r\n"
    "      </SetPartType>\r\n"
    "      <SetPartType>\r\n"
    "        <PartLike>R#*</PartLike>\r\n"
    "        <PinCount>2</PinCount>\r\n"
    "        <SetTo>RES</SetTo>\r\n"
    "        <Hide>False</Hide>\r\n"
    "      </SetPartType>\r\n"
    "      <SetPartType>\r\n"
    "        <PartLike>C#*</PartLike>\r\n"
    "        <PinCount>2</PinCount>\r\n"
    "        <SetTo>CAP</SetTo>\r\n"
    "        <Hide>False</Hide>\r\n"
    "      </SetPartType>\r\n"
    "    </SetPartTypes>\r\n"
    " <TransferBlocks>\r\n"
    "   <Block>A</Block>\r\n"
    " </TransferBlocks>\r\n"
    "  <MatchFilters>\r\n"
    "    <NetConnectMatch>6</NetConnectMatch>\r\n"
    "    <MatchFilter>\r\n"
    "      <Enabled>True</Enabled>\r\n"
    "      <Field>RefDes</Field>\r\n"
    "      <MatchDef>U|IC||&pipe;x</MatchDef>\r\n"
    "    </MatchFilter>\r\n"
    "    <MatchFilter>\r\n"
    "      <Enabled>False</Enabled>\r\n"
    "      <Field>Net</Field>\r\n"
    "      <MatchDef>||N|</MatchDef>\r\n"
    "    </MatchFilter>\r\n"
    "    <MatchFilter>\r\n"
    "      <Enabled>False</Enabled>\r\n"
    "      <Field>Part Number</Field>\r\n"
    "      <MatchDef>|||</MatchDef>\r\n"
    "    </MatchFilter>\r\n"
    "    <MatchFilter>\r\n"
    "      <Enabled>False</Enabled>\r\n"
    "      <Field>Package</Field>\r\n"
    "      <MatchDef>|||</MatchDef>\r\n"
    "    </MatchFilter>\r\n"
    "    <MatchFilter>\r\n"
    "      <Enabled>False</Enabled>\r\n"
    "      <Field>Device</Field>\r\n"
    "      <MatchDef>|||</MatchDef>\r\n"
    "    </MatchFilter>\r\n"
    "  </MatchFilters>\r\n"
    "    <PlateVariables>\r\n"
    "        <Item>Thickness|1.5</Item>\r\n"
    "        <Item>Gap|0</Item>\r\n"
    "    </PlateVariables>\r\n"
    "    <GuidePins>\r\n"
    "        <Item>Standard_189|0.189|1|2|3</Item>\r\n"
    "    </GuidePins>\r\n"
    "    <ProbeClearance>\r\n"
    "        <Item>100|0.05</Item>\r\n"
    "    </ProbeClearance>\r\n"
    "    <RouteSettings>\r\n"
    "        <Item>|12</Item>\r\n"
    "    </RouteSettings>\r\n"
    "</TarnwickSettings>\r\n";

SettingsData ReadBack(const std::string& text, SettingsData d = {}) {
  platform::MemoryTextReader reader(text);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(std::string(platform::TrimBlanks(line)));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (platform::ContainsNoCase(lines[i], "<TarnwickSettings>")) gsReadSettingsSections(lines, i, d);
  }
  return d;
}

void ExpectSameSettings(const SettingsData& a, const SettingsData& b) {
  platform::MemoryTextWriter wa, wb;
  gsWriteSettings(wa, a);
  gsWriteSettings(wb, b);
  EXPECT_EQ(wa.Text(), wb.Text());
}

TEST_F(SettingsFileTest, WritesTheGoldenFileAndReadsItBack) {
  platform::MemoryTextWriter out;
  gsWriteSettings(out, KnownSettings());
  EXPECT_EQ(out.Text(), kGolden);

  SettingsData back = ReadBack(kGolden);
  EXPECT_EQ(back.netLists["PowerNets"], (std::vector<std::string>{"VCC", "+5V"}));
  EXPECT_EQ(back.netLists["NoProbeNets"], std::vector<std::string>{"A|B"});
  EXPECT_EQ(back.matchFilters[0].defs[0].suffix, "|x");
  EXPECT_FLOAT_EQ(back.guidePins[0].values[0], 0.189f);
  ExpectSameSettings(back, KnownSettings());
}

// Every number of the file at the limits of its type, with long and empty names: written, read,
// written again, the same text; read again, the same settings.
TEST_F(SettingsFileTest, ValuesAtTheirLimitsReadBackAsTheyWereWritten) {
  const float kMax = std::numeric_limits<float>::max(), kTiny = std::numeric_limits<float>::min();
  struct Case {
    float value;
    int32_t whole;
    std::string name;
  } cases[] = {{kMax, 2147483647, std::string(300, 'n')}, {-kMax, -2147483647 - 1, "a|b"}, {kTiny, 0, "x"},
               {-kTiny, 1, "Two words"}};
  for (const Case& c : cases) {
    SettingsData d = KnownSettings();
    d.maxShortSep = c.value;
    d.netConnectMatch = c.whole;
    d.plateVariables = {{c.name, c.value}, {"Other", -c.value}};
    d.guidePins = {{c.name, {c.value, -c.value, c.value, -c.value}}};
    d.probeClearances = {{c.name, c.value}};
    d.routeSettings = {{"", c.value}, {"", -c.value}};
    platform::MemoryTextWriter out;
    gsWriteSettings(out, d);
    const SettingsData back = ReadBack(out.Text(), KnownSettings());
    platform::MemoryTextWriter again;
    gsWriteSettings(again, back);
    EXPECT_EQ(again.Text(), out.Text()) << c.name;
    const SettingsData third = ReadBack(again.Text(), KnownSettings());
    ExpectSameSettings(third, back);
    EXPECT_EQ(third.netConnectMatch, c.whole);
    EXPECT_EQ(third.maxShortSep, back.maxShortSep);
    ASSERT_EQ(third.guidePins.size(), 1u);
    EXPECT_EQ(third.guidePins[0].name, c.name);
  }
}

TEST_F(SettingsFileTest, SectionsInAnyOrderAndAMissingRootEndAreRead) {
  const std::string text =
      "<TarnwickSettings>\r\n<PinMaps>\r\n<Diode>1|8</Diode>\r\n<Diode>2|4</Diode>\r\n</PinMaps>\r\n"
      "<PlateVariables>\r\n<Item>Gap|2,5</Item>\r\n</PlateVariables>\r\n<MaxShortSep>0,5</MaxShortSep>\r\n"
      "<PowerNets>\r\n<Name>VDD</Name>\r\n</PowerNets>\r\n";
  SettingsData d = KnownSettings();
  d.changed = true;
  d = ReadBack(text, d);
  EXPECT_FALSE(d.changed);
  EXPECT_EQ(d.pinMaps[0], (std::vector<int32_t>{8, 4}));     // swapped
  EXPECT_EQ(d.pinMaps[3], (std::vector<int32_t>{1, 2, 3}));  // untouched
  ASSERT_EQ(d.plateVariables.size(), 2u);
  EXPECT_EQ(d.plateVariables[0].name, "Gap");
  EXPECT_FLOAT_EQ(d.plateVariables[0].value, 2.5f);  // "," read as the decimal point
  EXPECT_FLOAT_EQ(d.plateVariables[1].value, 0);     // longer list keeps its tail
  EXPECT_FLOAT_EQ(d.maxShortSep, 0.5f);
  EXPECT_EQ(d.netLists["PowerNets"], std::vector<std::string>{"VDD"});
  EXPECT_EQ(d.keptSections.at("ProbeParameters").size(), 3u);  // sections the file lacks stay

  // The TestJet section is found by its name anywhere in the line.
  d = ReadBack("<TarnwickSettings>\r\n<TestJetDefs Kind=\"A\">\r\n<Def>1</Def>\r\n</TestJetDefs>\r\n");
  ASSERT_EQ(d.keptSections.count("TestJetDefs"), 1u);
  EXPECT_EQ(d.keptSections.at("TestJetDefs").size(), 3u);
}

// A pin map takes exactly the positions read; a bad line ends its section's reader there, the
// rest of that section is passed over and later sections are still read.
TEST_F(SettingsFileTest, PinMapsFollowTheirPositionsAndABadLineEndsItsSection) {
  struct Case {
    const char* body;
    std::vector<int32_t> diode;
  } cases[] = {
      {"<Diode>3|8</Diode>", {4, 8, 8}},  // grows
      {"<Diode>1|9</Diode>", {9}},        // a lower position shrinks
      {"<Diode>1|9</Diode>\r\n<Diode>2|5</Diode>", {9, 5}},
      {"<Diode>99999999|1</Diode>\r\n<Diode>1|5</Diode>", {4, 8}},  // beyond a part's pins
      {"<Diode>0|1</Diode>", {4, 8}},
      {"<Diode>x|1</Diode>\r\n<Diode>2|5</Diode>", {4, 8}},  // the rest is passed over
      {"<Diode>2|5</Diode>\r\n<Diode>2</Diode>\r\n<Diode>3|1</Diode>", {4, 5}},
  };
  for (const Case& c : cases) {
    SettingsData d = ReadBack(std::string("<TarnwickSettings>\r\n<PinMaps>\r\n") + c.body +
                                  "\r\n</PinMaps>\r\n<MaxShortSep>2</MaxShortSep>\r\n",
                              KnownSettings());
    EXPECT_EQ(d.pinMaps[0], c.diode) << c.body;
    EXPECT_EQ(d.pinMaps[3], (std::vector<int32_t>{1, 2, 3})) << c.body;
    EXPECT_FLOAT_EQ(d.maxShortSep, 2) << c.body;
  }
}

TEST_F(SettingsFileTest, ABadLineEndsItsListsAndFiltersSection) {
  SettingsData d = ReadBack(
      "<TarnwickSettings>\r\n<GuidePins>\r\n<Item>G1|1|2</Item>\r\n<Item>New|5|6|7|8|9</Item>\r\n</"
      "GuidePins>\r\n"
      "<ProbeClearance>\r\n<Item>nobar</Item>\r\n<Item>B|3</Item>\r\n</ProbeClearance>\r\n"
      "<PlateVariables>\r\n<Item>P|x</Item>\r\n<Item>Q|4</Item>\r\n</PlateVariables>\r\n"
      "<MatchFilters>\r\n<Enabled>True</Enabled>\r\n<MatchFilter>\r\n<Field>X&pipe;Y</Field>\r\n</"
      "MatchFilters>\r\n"
      "<MaxShortSep>2</MaxShortSep>\r\n",
      KnownSettings());
  ASSERT_EQ(d.guidePins.size(), 2u);
  EXPECT_EQ(d.guidePins[0].name, "G1");
  EXPECT_FLOAT_EQ(d.guidePins[0].values[1], 2);
  EXPECT_FLOAT_EQ(d.guidePins[0].values[2], 2);  // fewer parts leave the rest
  EXPECT_FLOAT_EQ(d.guidePins[1].values[3], 8);
  ASSERT_EQ(d.probeClearances.size(), 1u);  // the item after the one without "|" is not read
  EXPECT_EQ(d.probeClearances[0].name, "100");
  EXPECT_FLOAT_EQ(d.probeClearances[0].value, 0.05f);
  ASSERT_EQ(d.plateVariables.size(), 2u);
  EXPECT_EQ(d.plateVariables[0].name, "Thickness");
  EXPECT_EQ(d.plateVariables[1].name, "Gap");
  // The filters are reset to one empty filter; an element before the first filter ends the reader.
  ASSERT_EQ(d.matchFilters.size(), 1u);
  EXPECT_EQ(d.matchFilters[0].field, "");
  EXPECT_FALSE(d.matchFilters[0].enabled);
  EXPECT_TRUE(d.matchFilters[0].defs.empty());
  EXPECT_FLOAT_EQ(d.maxShortSep, 2);  // later sections are still read

  // A filter without rules is written with no "MatchDef".
  d.matchFilters = {{"RefDes", true, {}}};
  platform::MemoryTextWriter out;
  gsWriteSettings(out, d);
  EXPECT_NE(out.Text().find("<Field>RefDes</Field>\r\n    </MatchFilter>"), std::string::npos);
  const SettingsData back = ReadBack(out.Text());
  ASSERT_EQ(back.matchFilters.size(), 1u);
  EXPECT_TRUE(back.matchFilters[0].defs.empty());
}

// Free texts of the "|"-joined values come back as they were, whatever they hold.
TEST_F(SettingsFileTest, FreeTextsHoldingBarsAndEntitiesReadBackWhole) {
  for (const std::string t : {"a&pipe;b", "x|y", "&amp;|", "R&D"}) {
    SettingsData d = KnownSettings();
    d.matchFilters = {{t, true, {{t, "r" + t, t + "p", "s"}}}};
    d.guidePins = {{t, {1, 2, 3, 4}}};
    d.plateVariables = {{t, 1}};
    d.probeClearances = {{t, 2}};
    platform::MemoryTextWriter out;
    gsWriteSettings(out, d);
    const SettingsData back = ReadBack(out.Text());
    ASSERT_EQ(back.matchFilters.size(), 1u) << t;
    EXPECT_EQ(back.matchFilters[0].field, t);
    ASSERT_EQ(back.matchFilters[0].defs.size(), 1u) << t;
    EXPECT_EQ(back.matchFilters[0].defs[0].find, t);
    EXPECT_EQ(back.matchFilters[0].defs[0].replacement, "r" + t);
    EXPECT_EQ(back.matchFilters[0].defs[0].prefix, t + "p");
    EXPECT_EQ(back.matchFilters[0].defs[0].suffix, "s");
    ASSERT_FALSE(back.guidePins.empty()) << t;
    EXPECT_EQ(back.guidePins[0].name, t);
    EXPECT_FLOAT_EQ(back.guidePins[0].values[3], 4);
    ASSERT_FALSE(back.plateVariables.empty()) << t;
    EXPECT_EQ(back.plateVariables[0].name, t);
    ASSERT_FALSE(back.probeClearances.empty()) << t;
    EXPECT_EQ(back.probeClearances[0].name, t);
  }
}

// A number too big for its field fails only the reader of its section: Settings > Open still
// reads the later sections, shows nothing and makes the file current.
TEST_F(SettingsFileTest, AFailingSectionReaderLeavesTheRestOfTheOpen) {
  CommonDialog dialog;
  SettingsData d = KnownSettings();
  const std::string path = WriteFile(
      "big.tws",
      "<TarnwickSettings>\r\n<MatchFilters>\r\n<NetConnectMatch>1E+12</NetConnectMatch>\r\n<MatchFilter>\r\n"
      "<Field>RefDes</Field>\r\n</MatchFilters>\r\n<PlateVariables>\r\n<Item>Thickness|7</Item>\r\n"
      "</PlateVariables>\r\n</TarnwickSettings>\r\n");
  messages->QueueText(path);
  ASSERT_TRUE(gsOpenSettingsFile(dialog, d));
  for (const auto& shown : messages->Shown())
    EXPECT_NE(shown.kind, platform::PromptKind::MsgBox) << shown.text;  // only the Open dialog
  ASSERT_FALSE(d.plateVariables.empty());
  EXPECT_FLOAT_EQ(d.plateVariables[0].value, 7);
  EXPECT_EQ(d.netConnectMatch, 6);
  EXPECT_EQ(d.currentPath, path);
  EXPECT_EQ(GetTarnwickSetting("DefaultSettingsFile", ""), path);
  EXPECT_FALSE(d.changed);
}

// Another owner's failing reader ends the walk there: what was read stays, the flag too.
TEST_F(SettingsFileTest, AFailingOwnerReaderEndsTheWalk) {
  SettingsSectionOwners()["TestPartTypeAs"] = {
      nullptr, [](const std::vector<std::string>&, size_t&) { platform::Raise(platform::err::kOverflow); }};
  SettingsData d = KnownSettings();
  d.changed = true;
  d = ReadBack(
      "<TarnwickSettings>\r\n<MaxShortSep>3</MaxShortSep>\r\n<TestPartTypeAs>\r\n</TestPartTypeAs>\r\n"
      "<PlateVariables>\r\n<Item>Thickness|7</Item>\r\n</PlateVariables>\r\n</TarnwickSettings>\r\n",
      d);
  SettingsSectionOwners().erase("TestPartTypeAs");
  EXPECT_FLOAT_EQ(d.maxShortSep, 3);
  EXPECT_FLOAT_EQ(d.plateVariables[0].value, 1.5f);
  EXPECT_TRUE(d.changed);
}

// The drill definitions are read from a settings file that holds them, and never written to one.
TEST_F(SettingsFileTest, DrillDefsAreReadButNotWritten) {
  CommonDialog dialog;
  SettingsData d = KnownSettings();
  std::string text = kGolden;
  text.insert(text.rfind("</TarnwickSettings>"), "  <DrillDefs>\r\n  </DrillDefs>\r\n");
  messages->QueueText(WriteFile("drills.tws", text));
  ASSERT_TRUE(gsOpenSettingsFile(dialog, d));
  const std::string saved = (dir / "saved.tws").string();
  ASSERT_TRUE(gsSaveSettingsFile(saved, d));
  EXPECT_EQ(ReadFile(saved).find("DrillDefs"), std::string::npos);
}

// A number beyond the float range is a bad value to every list of the file: its section's reader
// ends there, the entries keep what they had, and the leading-number field reads 0, never infinity.
TEST_F(SettingsFileTest, NumbersBeyondTheFloatRangeAreBadValues) {
  const SettingsData known = KnownSettings();
  SettingsData d = ReadBack(
      "<TarnwickSettings>\r\n<GuidePins>\r\n<Item>G1|1e39|2|-1E+39|3,5e38</Item>\r\n</GuidePins>\r\n"
      "<ProbeClearance>\r\n<Item>A|1e39</Item>\r\n<Item>B|3</Item>\r\n</ProbeClearance>\r\n"
      "<MaxShortSep>1e39</MaxShortSep>\r\n",
      known);
  ASSERT_FALSE(d.guidePins.empty());
  ASSERT_FALSE(known.guidePins.empty());
  EXPECT_EQ(d.guidePins[0].name, "G1");
  EXPECT_EQ(d.guidePins[0].values, known.guidePins[0].values);
  ASSERT_EQ(d.probeClearances.size(), 1u);
  EXPECT_EQ(d.probeClearances[0].name, known.probeClearances[0].name);
  EXPECT_EQ(d.probeClearances[0].value, known.probeClearances[0].value);
  EXPECT_EQ(d.maxShortSep, 0.0f);
}

TEST_F(SettingsFileTest, SavePromptAnswersAndRedirectsTheStandardFile) {
  CommonDialog dialog;
  SettingsData d = KnownSettings();
  EXPECT_EQ(gfPromptSaveSettings(dialog, d), kAnswerNo);  // unchanged: not asked
  EXPECT_TRUE(messages->Shown().empty());

  d.changed = true;
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  messages->QueueCancel();  // no current file, the Save dialog cancelled
  EXPECT_EQ(gfPromptSaveSettings(dialog, d), kAnswerCancel);
  EXPECT_TRUE(d.changed);

  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(gfPromptSaveSettings(dialog, d), kAnswerNo);
  EXPECT_EQ(messages->Last().text, "Save changes to the current Settings file?");
  EXPECT_EQ(messages->Last().title, "Load Settings");

  const std::string standard = gfGetInstallFolder() + "/Settings/StandardSettings.tws";
  const bool hadStandard = std::filesystem::exists(standard);
  const std::string before = hadStandard ? ReadFile(standard) : "";
  d.currentPath = standard;
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(gfPromptSaveSettings(dialog, d), kAnswerYes);
  const std::string mine = (dir / "userdata").string();
  EXPECT_EQ(d.currentPath.rfind(mine, 0), 0u) << d.currentPath;
  EXPECT_EQ(gfGetTitleFromPath(d.currentPath), "MySettings.tws");
  EXPECT_EQ(GetTarnwickSetting("DefaultSettingsFile", ""), d.currentPath);
  EXPECT_EQ(ReadFile(d.currentPath), kGolden);
  EXPECT_FALSE(d.changed);
  EXPECT_EQ(std::filesystem::exists(standard), hadStandard);
  if (hadStandard) {
    EXPECT_EQ(ReadFile(standard), before);
  }
}

TEST_F(SettingsFileTest, FailedSaveKeepsTheOldFileAndTheFlag) {
  SettingsData d = KnownSettings();
  d.changed = true;
  const std::string blocked = WriteFile("blocked/old.tws", "old");
  std::filesystem::permissions(dir / "blocked",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool canStillWrite = ::access((dir / "blocked").c_str(), W_OK) == 0;  // running as root
  if (!canStillWrite) {
    EXPECT_FALSE(gsSaveSettingsFile(blocked, d));
    EXPECT_TRUE(d.changed);
    EXPECT_EQ(ReadFile(blocked), "old");
    EXPECT_NE(messages->Last().text.find("The previous file is kept"), std::string::npos);
  }
  std::filesystem::permissions(dir / "blocked", std::filesystem::perms::owner_all);
  EXPECT_FALSE(gsSaveSettingsFile((dir / "missing" / "x.tws").string(), d));  // its folder is not made
  EXPECT_TRUE(d.changed);
  // The save question does not count a failed save as saved: the close it asks for is cancelled.
  CommonDialog dialog;
  d.currentPath = (dir / "missing" / "x.tws").string();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(gfPromptSaveSettings(dialog, d), kAnswerCancel);
  EXPECT_TRUE(d.changed);
}

TEST_F(SettingsFileTest, OpenChecksTheRootWordAndLoads) {
  CommonDialog dialog;
  SettingsData d;
  const std::string other = WriteFile("other.tws", "<Something/>\r\n");
  messages->QueueText(other);
  EXPECT_FALSE(gsOpenSettingsFile(dialog, d));
  EXPECT_EQ(messages->Last().text, other + " is not a Quorvex Ruvavudez File!");

  const std::string good = WriteFile("good.tws", kGolden);
  messages->QueueText(good);
  EXPECT_TRUE(gsOpenSettingsFile(dialog, d));
  EXPECT_EQ(d.currentPath, good);
  EXPECT_EQ(GetTarnwickSetting("DefaultSettingsFile", ""), good);
  ExpectSameSettings(d, KnownSettings());

  SettingsData none;
  gsLoadXMLSettingsFile(
      WriteFile("first.tws", "</TARNWICKSETTINGS>\r\n<TarnwickSettings>\r\n<MaxShortSep>3</MaxShortSep>\r\n"),
      none);
  EXPECT_FLOAT_EQ(none.maxShortSep, 0);
  gsLoadXMLSettingsFile((dir / "missing.tws").string(), none);
  EXPECT_EQ(messages->Last().text, "Error loading XML file " + (dir / "missing.tws").string() + "!");
  EXPECT_EQ(messages->Last().title, "Load XML");
}

TEST_F(SettingsFileTest, NetClassFileRoundTrip) {
  SettingsData d;
  d.netLists["PowerNets"] = {"VCC", "A|B"};
  d.netLists["TrueNCNets"] = {"NC1"};
  d.netLists["NoProbeNets"] = {"not in this file"};
  const std::string path = (dir / "classes.tnc").string();
  ASSERT_TRUE(gsSaveNetClassFile(path, d));
  const std::string text = ReadFile(path);
  EXPECT_EQ(text.rfind("<NetClassIdentifiers>\r\n    <PowerNets>\r\n        <Name>VCC</Name>\r\n        "
                       "<Name>A&pipe;B</Name>\r\n",
                       0),
            0u);
  EXPECT_EQ(text.substr(text.size() - 43), "    </TrueNCNets>\r\n</NetClassIdentifiers>\r\n");
  SettingsData back;
  back.netLists["GroundNets"] = {"old"};
  ASSERT_TRUE(gfLoadNetClassFile(path, back));
  EXPECT_EQ(back.netLists["PowerNets"], (std::vector<std::string>{"VCC", "A|B"}));
  EXPECT_EQ(back.netLists["TrueNCNets"], std::vector<std::string>{"NC1"});
  EXPECT_EQ(back.netLists["GroundNets"], std::vector<std::string>{""});  // an empty section resets its list
  EXPECT_EQ(back.netLists.count("NoProbeNets"), 0u);
  EXPECT_FALSE(gfLoadNetClassFile((dir / "missing.tnc").string(), back));
  EXPECT_EQ(messages->Last().title, "Load XML");
}

}  // namespace
}  // namespace qx::test
