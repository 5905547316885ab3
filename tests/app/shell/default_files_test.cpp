// The default files and rule lists of the main window's load.
#include <filesystem>

#include "app/base/probe_types.h"
#include "app/base/program_settings.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/base/subsystem_registry.h"
#include "app/fixture/drill_defs.h"
#include "app/probes/default_tips.h"
#include "app/probes/part_separation.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_library_subsystem.h"
#include "app/probes/probes_file.h"
#include "app/probes/probes_file_load.h"
#include "app/probes/probes_panel.h"
#include "app/shell/default_files.h"
#include "app/shell/main_layout.h"
#include "app/views/test_head_overlays.h"
#include "platform/core/error.h"
#include "platform/ui/settings.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

class DefaultFilesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2",
                              (dir / "install").string());
    ProbeLib();
    // The standard files as the program writes them.
    const std::string probes = (dir / "made.twp").string();
    ASSERT_TRUE(gsSaveProbesFile(probes));
    std::filesystem::create_directories(dir / "install" / "Probes");
    std::filesystem::copy_file(probes, dir / "install" / "Probes" / "StandardProbes.twp");
    standardSettings =
        WriteFile("install/Settings/StandardSettings.tws",
                  "<TarnwickSettings>\r\n<MaxShortSep>0.5</MaxShortSep>\r\n</TarnwickSettings>\r\n");
    standardTips = WriteFile("install/Probes/DefaultTipAssignments.dta", "<TestHeads>\r\n</TestHeads>\r\n");
    ResetProgramState();
    Program().tables.probeTypes.assign(1, ProbeTypeInfo{});
    gsFillProbeTypeTable(Program().tables.probeTypes);
    ProgramSubsystems();
  }
  static SettingsSubsystem& Settings() { return *ProgramSubsystems().Find<SettingsSubsystem>(); }
  static SavedFile& Tips() { return ProgramSubsystems().Find<ProbeLibrarySubsystem>()->TipAssignments(); }
  std::string Install(const std::string& rest) const { return (dir / "install" / rest).string(); }
  std::string standardSettings, standardTips;
  // The placement panel's controls: its rule lists are the ones the load fills.
  static ProbesPanelControls& Lists() { return gProbesPanel().c; }
};

TEST_F(DefaultFilesTest, FirstRunLoadsTheThreeStandardFiles) {
  int hidden = 0;
  LoadAllSettings([&] { ++hidden; });
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(Settings().Data().currentPath, standardSettings);
  EXPECT_FLOAT_EQ(Settings().Data().maxShortSep, 0.5f);
  EXPECT_EQ(ProbeLib().ProbesFilePath, Install("Probes/StandardProbes.twp"));
  EXPECT_EQ(Tips().path, standardTips);  // a file of test heads only loads through the one loader
  EXPECT_EQ(gsCurrentDrillDefsFile(), "");
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(DefaultFilesTest, AProbesFilesSettingsRootIsReadAtStartUpAndByTheProbesFileCommand) {
  const std::string library = ReadFile((dir / "made.twp").string());
  auto settingsRoot = [](const std::string& sep) {
    return "<TarnwickSettings>\r\n<MaxShortSep>" + sep + "</MaxShortSep>\r\n</TarnwickSettings>\r\n";
  };
  const std::string combined = WriteFile("combined.twp", library + settingsRoot("0.25"));
  SaveTarnwickSetting("DefaultProbesFile", combined);
  LoadAllSettings();
  EXPECT_EQ(ProbeLib().ProbesFilePath, combined);
  EXPECT_FLOAT_EQ(Settings().Data().maxShortSep, 0.25f);  // over the settings file's 0.5
  EXPECT_EQ(Settings().Data().currentPath, standardSettings);
  // Opening a probes file through the command reads its settings root too, here before the library.
  const std::string other = WriteFile("other.twp", settingsRoot("0.125") + library);
  messages->QueueText(other);
  CommonDialog dialog;
  gsProbesFileMenuClick(0, dialog);
  EXPECT_EQ(ProbeLib().ProbesFilePath, other);
  EXPECT_EQ(GetTarnwickSetting("DefaultProbesFile", ""), other);
  EXPECT_FLOAT_EQ(Settings().Data().maxShortSep, 0.125f);
  ASSERT_EQ(messages->Shown().size(), 1u);  // the file dialog, no message
  EXPECT_EQ(messages->Last().title, "Select the Probes File");
}

// The tip assignments saved at shutdown over the installed file went to the user's copy: the
// settings load reads that copy, once, and the installed file does not come back over it.
TEST_F(DefaultFilesTest, TheUsersCopyOfTheTipAssignmentsIsTheOneReadAtStart) {
  const auto& tips = ProbeLib().tables.ProbePointDefs;
  ASSERT_GT(tips.size(), 3u);
  const std::string installed = tips[1].PartNumber, user = tips[2].PartNumber;
  ASSERT_NE(installed, user);
  auto& cell = ProbeLib().tables.ProbePadAssignments.at(2).at(5);
  cell.PartNumber = installed;
  ASSERT_TRUE(gsWriteDefaultTipAssignments((dir / "installed.dta").string()));
  std::filesystem::copy_file(dir / "installed.dta", Install("Probes/DefaultTipAssignments.dta"),
                             std::filesystem::copy_options::overwrite_existing);
  // The user changes the table and closes: it goes to the user's copy of the installed file.
  cell.PartNumber = user;
  Tips().path = Install("Probes/DefaultTipAssignments.dta");
  Tips().changed = true;
  ProgramSubsystems().Find<ProbeLibrarySubsystem>()->Closing();
  const std::string copy = (dir / "userdata" / "Probes" / "DefaultTipAssignments.dta").string();
  ASSERT_TRUE(std::filesystem::is_regular_file(copy));
  cell.PartNumber = tips[3].PartNumber;
  MainLayout layout;
  layout.LoadAllSettings();
  EXPECT_EQ(ProbeLib().tables.ProbePadAssignments.at(2).at(5).PartNumber, user);
  EXPECT_EQ(Tips().path, copy);
  EXPECT_TRUE(messages->Shown().empty());
}

// A default probes or tip assignment file that cannot be parsed is told by the loader and the
// load goes on; a probes file holding settings and no probe library loads its settings.
TEST_F(DefaultFilesTest, ADefaultFileThatFailsToParseIsToldAndTheLoadGoesOn) {
  const std::string library = ReadFile((dir / "made.twp").string());
  const size_t at = library.find("<TipDiam>");
  ASSERT_NE(at, std::string::npos);
  const std::string bad = WriteFile("bad.twp", library.substr(0, at) + "<TipDiam>wide</TipDiam>" +
                                                   library.substr(library.find("</TipDiam>", at) + 10));
  for (const char* setting : {"DefaultProbesFile", "DefaultTipAssignments"}) {
    SCOPED_TRACE(setting);
    ResetProgramState();
    Program().tables.probeTypes.assign(1, ProbeTypeInfo{});
    gsFillProbeTypeTable(Program().tables.probeTypes);
    messages->ClearShown();
    SaveTarnwickSetting("DefaultProbesFile", Install("Probes/StandardProbes.twp"));
    SaveTarnwickSetting("DefaultTipAssignments", standardTips);
    SaveTarnwickSetting(setting, bad);
    MainLayout layout;
    layout.LoadAllSettings();
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Last().text, "Error loading XML file " + bad + "!");
    EXPECT_EQ(messages->Last().title, "Load XML");
    // The steps after it ran: the drill definitions' name is emptied, the lists are filled.
    EXPECT_EQ(Settings().Data().currentPath, standardSettings);
    EXPECT_GT(Lists().cmbProbeSize.ListCount(), 0);
  }
  const std::string settingsOnly =
      WriteFile("settings-only.twp",
                "<TarnwickSettings>\r\n<MaxShortSep>0.75</MaxShortSep>\r\n</TarnwickSettings>\r\n");
  SaveTarnwickSetting("DefaultProbesFile", settingsOnly);
  SaveTarnwickSetting("DefaultTipAssignments", standardTips);
  messages->ClearShown();
  LoadAllSettings();
  EXPECT_EQ(ProbeLib().ProbesFilePath, settingsOnly);
  EXPECT_FLOAT_EQ(Settings().Data().maxShortSep, 0.75f);
  EXPECT_TRUE(messages->Shown().empty());
}

// "UseDefaultHeightTolerance" is read without regard to case, as the placement panel's box
// reads it: the part separation rule then uses the height keep-out table.
TEST_F(DefaultFilesTest, TheHeightKeepoutSwitchIsReadInAnyCase) {
  for (const char* stored : {"True", "true", "TRUE"}) {
    SaveTarnwickSetting("UseDefaultHeightTolerance", stored);
    LoadAllSettings();
    ASSERT_TRUE(HeightKeepoutTableHook()) << stored;
    EXPECT_NE(HeightKeepoutTableHook()(), nullptr) << stored;
  }
  SaveTarnwickSetting("UseDefaultHeightTolerance", "False");
  LoadAllSettings();
  EXPECT_EQ(HeightKeepoutTableHook()(), nullptr);
}

// A subsystem whose load fails does not keep the later ones from loading: the tip assignments
// are still read, so the close does not write a table over them that never came from them.
TEST_F(DefaultFilesTest, ASubsystemLoadThatFailsLeavesTheLaterOnesLoading) {
  auto saved = SettingsReadHook();
  SettingsReadHook() = [](const SettingsData&) { platform::Raise(platform::err::kTypeMismatch); };
  MainLayout layout;
  layout.LoadAllSettings();
  SettingsReadHook() = saved;
  EXPECT_EQ(ProbeLib().ProbesFilePath, Install("Probes/StandardProbes.twp"));
  EXPECT_EQ(Tips().path, standardTips);
  EXPECT_EQ(Lists().cmbNetClass.ListCount(), 8);
}

TEST_F(DefaultFilesTest, MissingOrWrongFilesAreForgottenSilently) {
  SaveTarnwickSetting("DefaultProbesFile", (dir / "deleted.twp").string());
  SaveTarnwickSetting("DefaultTipAssignments", WriteFile("empty.dta", ""));
  SaveTarnwickSetting("DefaultDrillDef", WriteFile("plain.txt", "no definitions here\r\n"));
  ProbeLib().ProbesFilePath = "old";
  Tips().path = "old";
  gsCurrentDrillDefsFile() = "old";
  LoadAllSettings();
  EXPECT_EQ(ProbeLib().ProbesFilePath, "");
  EXPECT_EQ(Tips().path, "");
  EXPECT_EQ(gsCurrentDrillDefsFile(), "");
  EXPECT_EQ(Settings().Data().currentPath, standardSettings);
  EXPECT_TRUE(messages->Shown().empty());
  // A drill definitions file is loaded.
  const std::string drills = WriteFile("drills.ddf", "<DrillDefs>\r\n</DrillDefs>\r\n");
  SaveTarnwickSetting("DefaultDrillDef", drills);
  LoadAllSettings();
  EXPECT_EQ(gsCurrentDrillDefsFile(), drills);
}

// The start-up's own tool list comes before the settings file: a "DrillDefs" section of that file
// is the list the user finds, with the tools it names current and shown in the status panels. A
// start-up without such a section begins again from the program's four tools, whatever list the
// state held before.
TEST_F(DefaultFilesTest, TheSettingsFilesDrillSectionIsTheListAfterStartUp) {
  WriteFile("install/Settings/StandardSettings.tws",
            "<TarnwickSettings>\r\n"
            "<MaxShortSep>0.5</MaxShortSep>\r\n"
            "  <DrillDefs>\r\n"
            "    <DrillDef>\r\n"
            "      <Description>Shop Drill</Description>\r\n"
            "      <Diameter>0.05</Diameter>\r\n"
            "      <ID>7</ID>\r\n"
            "      <Type>0</Type>\r\n"
            "      <BreakThru>0.2</BreakThru>\r\n"
            "    </DrillDef>\r\n"
            "    <DrillDef>\r\n"
            "      <Description>Shop Mill</Description>\r\n"
            "      <Diameter>0.09</Diameter>\r\n"
            "      <ID>8</ID>\r\n"
            "      <Type>1</Type>\r\n"
            "    </DrillDef>\r\n"
            "    <StandardDrill>Shop Drill</StandardDrill>\r\n"
            "    <StandardEndDrill>Shop Mill</StandardEndDrill>\r\n"
            "  </DrillDefs>\r\n"
            "</TarnwickSettings>\r\n");
  MainLayout layout;
  layout.LoadAllSettings();
  ASSERT_EQ(Settings().Data().currentPath, standardSettings);
  const DrillDefsState& s = gDrillDefs();
  std::vector<std::string> names;
  for (const DrillDef& d : s.defs) names.push_back(d.Description);
  EXPECT_EQ(names, (std::vector<std::string>{"Shop Drill", "Shop Mill"}));
  EXPECT_EQ(s.standardDrill, "Shop Drill");
  EXPECT_FLOAT_EQ(s.currentDrillDiameter, 0.05f);
  EXPECT_EQ(s.drillIndex, 0);
  EXPECT_EQ(s.standardEndDrill, "Shop Mill");
  EXPECT_EQ(s.routerIndex, 1);
  EXPECT_EQ(s.statusPanels.at("Drill"), "Drill 7: Shop Drill");
  EXPECT_EQ(s.statusPanels.at("Router"), "End Mill 8: Shop Mill");
  EXPECT_EQ(s.statusPanels.at("CounterSink"), "CS 7: Shop Drill");

  // No section: the list is the program's own again, not the one the state held.
  WriteFile("install/Settings/StandardSettings.tws",
            "<TarnwickSettings>\r\n<MaxShortSep>0.5</MaxShortSep>\r\n</TarnwickSettings>\r\n");
  ResetProgramState();
  Program().tables.probeTypes.assign(1, ProbeTypeInfo{});
  gsFillProbeTypeTable(Program().tables.probeTypes);
  ProgramSubsystems();
  DrillDef leftover;
  leftover.Description = "Leftover";
  leftover.Diameter = 0.3f;
  gDrillDefs().defs.assign(2, leftover);
  MainLayout again;
  again.LoadAllSettings();
  names.clear();
  for (const DrillDef& d : gDrillDefs().defs) names.push_back(d.Description);
  EXPECT_EQ(names, (std::vector<std::string>{"Standard", ".125 End Mill", ".0625 End Mill", ".0312 End Mill"}));
  EXPECT_EQ(gDrillDefs().statusPanels.at("Drill"), "Drill 1: Standard");
}

TEST_F(DefaultFilesTest, FileThatFailsToLoadDoesNotSkipTheRest) {
  // A section reader of the settings file fails: the walk over its sections ends there silently,
  // the file still becomes the current one, and the probes file, the tip assignments and the
  // lists after it still load.
  int reads = 0;
  // The program's own reader of the section comes back afterwards: later tests read with it.
  const SettingsSectionOwner programsOwn = SettingsSectionOwners()["DrillDefs"];
  SettingsSectionOwners()["DrillDefs"] = {{}, [&](const std::vector<std::string>&, size_t&) {
                                            ++reads;
                                            platform::Raise(platform::err::kTypeMismatch);
                                          }};
  WriteFile("install/Settings/StandardSettings.tws",
            "<TarnwickSettings>\r\n  <DrillDefs>\r\n  </DrillDefs>\r\n</TarnwickSettings>\r\n");
  LoadAllSettings();
  SettingsSectionOwners()["DrillDefs"] = programsOwn;
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(Settings().Data().currentPath, Install("Settings/StandardSettings.tws"));
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(ProbeLib().ProbesFilePath, Install("Probes/StandardProbes.twp"));
  EXPECT_EQ(Tips().path, standardTips);
  EXPECT_EQ(Lists().cmbProbeSize.ListCount(), static_cast<int32_t>(Program().tables.probeTypes.size()) - 1);
  EXPECT_EQ(Lists().cmbNetClass.ListCount(), 8);
}

TEST_F(DefaultFilesTest, RuleListsCarryTheirCodes) {
  // Lists left empty or elsewhere before the load: the load fills the panel's own.
  Lists().cmbPadShape.Clear();
  Lists().cmbNetClass.Clear();
  Lists().cmbRelief.SetListIndex(2);
  LoadAllSettings();
  struct Case {
    const platform::ComboBox& box;
    std::vector<std::pair<std::string, int32_t>> entries;
    int32_t selected;
  };
  const std::vector<Case> cases = {
      {Lists().cmbPlaceOnParts,
       {{"None", 0},
        {"Res", 1},
        {"Cap", 2},
        {"Diode", 3},
        {"Logic", 4},
        {"Connectors", 11},
        {"1 Pin", 5},
        {"Any", 6},
        {"Selected", 7},
        {"Non-Pop", 10}},
       -1},
      {Lists().cmbPadShape,
       {{"Any", 0},
        {"Circle", 1},
        {"Rectangle", 2},
        {"Oblong", 5},
        {"Diamond", 8},
        {"Hexagon", 9},
        {"Octagon", 10},
        {"PolyGon", 7}},
       0},
      {Lists().cmbPadAccess,
       {{"Any", 0}, {"Accessible", 1}, {"Preferred", 2}, {"Mandatory", 3}, {"Unreliable", 4}},
       0},
      {Lists().cmbPlaceOnWhat,
       {{"Pad", 0},
        {"Connected Nets", 1},
        {"Nets Like ..", 2},
        {"No Connect Nets", 3},
        {"Any Net", 4},
        {"Drill", 5},
        {"Circuit", 6}},
       0},
      {Lists().cmbRelief, {{"Ignore", 4}, {"At Least", 0}, {"Masked", 3}}, 0},
      {Lists().cmbDrill, {{"Ignore", 0}, {"Less Than", 1}}, 0},
      {Lists().cmbAnnulus, {{"Ignore", 0}, {"Minimum", 1}}, 0},
      {Lists().cmbNetClass,
       {{"Any", 0},
        {"Signal", 1},
        {"Clock", 2},
        {"Fixed", 3},
        {"Ground", 4},
        {"Unused", 5},
        {"BSCAN Tap", 6},
        {"Critical", 7}},
       0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.box.ListCount(), static_cast<int32_t>(c.entries.size())) << c.entries[1].first;
    for (size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(c.box.List(static_cast<int32_t>(i)), c.entries[i].first);
      EXPECT_EQ(c.box.ItemData(static_cast<int32_t>(i)), c.entries[i].second) << c.entries[i].first;
    }
    EXPECT_EQ(c.box.ListIndex(), c.selected) << c.entries[1].first;
  }
  // Filled again after the settings files, with no placement step to choose a size.
  EXPECT_GT(Lists().cmbProbeSize.ListCount(), 0);
  EXPECT_EQ(Lists().cmbProbeSize.ListIndex(), -1);
}

TEST_F(DefaultFilesTest, TheLayoutsLoadHidesThePanelsPageBoxes) {
  ProbesPanel& panel = gProbesPanel();
  for (int box = 0; box < 5; ++box) panel.SetPanelBoxVisible(box, true);
  MainLayout layout;
  layout.LoadAllSettings();
  for (int box = 0; box < 5; ++box) EXPECT_FALSE(panel.layout.picBox[static_cast<size_t>(box)].Visible) << box;
  EXPECT_EQ(Lists().cmbPadShape.List(3), "Oblong");  // the same load filled the panel's lists
  EXPECT_EQ(Settings().Data().currentPath, standardSettings);
}

TEST_F(DefaultFilesTest, ProbeColoursAreReadWithDefaults) {
  auto& t = Program().tables;
  t.probeTypes.assign(3, ProbeTypeInfo{});
  t.probeTypes[1].Color = 111;
  t.probeTypes[2].Color = 222;
  settings->SaveSetting("Quorvex", "Probes", "Color1", "4242");
  settings->SaveSetting("Quorvex", "Probes", "Color2", "damaged");
  gsLoadProbeColors();
  EXPECT_EQ(t.probeTypes[1].Color, 4242);
  EXPECT_EQ(t.probeTypes[2].Color, 222);
  EXPECT_EQ(t.FlexProbeColor, 65280);
  settings->SaveSetting("Quorvex", "Probes", "FlexProbeColor", "255");
  gsLoadProbeColors();
  EXPECT_EQ(t.FlexProbeColor, 255);
}

}  // namespace
}  // namespace qx::test
