// The DFT settings file, the character substitution list and the current-settings list.
#include <filesystem>
#include <limits>

#include "app/analysis/dft_settings_file.h"
#include "app/analysis/dft_subsystem.h"
#include "app/base/program_settings.h"
#include "app/shell/settings_list.h"
#include "app/base/subsystem_registry.h"
#include "app/model/bead_edit.h"
#include "platform/core/text_file.h"
#include "platform/ui/list_view.h"
#include "platform/ui/recording_list_window.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// In a Pad row the first field is the pad type, the second the include flag, the third the minimum
// size of side 2, the fourth the access level and the sixth the minimum size of side 1. The tests
// below rely on this order when they write rows by hand.
constexpr char kGoldenDft[] =
    "  <QuorvexDFTSettings>\r\n"
    "      <Item>MinPadSize|0.02</Item>\r\n"
    "      <Item>Spacing|0.05</Item>\r\n"
    "  </QuorvexDFTSettings>\r\n"
    "  <ICTAccessPads>\r\n"
    "      <Pad>1|True|0.022|2|0.022|0.03|0.022</Pad>\r\n"
    "      <Pad>2|True|0.022|2|0.022|0.022|0.022</Pad>\r\n"
    "      <Pad>3|True|0.022|2|0|0.022|0</Pad>\r\n"
    "      <Pad>4|False|0.022|2|0.022|0.022|0.022</Pad>\r\n"
    "      <Pad>5|False|0.022|2|0|0.022|0</Pad>\r\n"
    "      <Pad>6|False|0.022|2|0|0.022|0</Pad>\r\n"
    "      <Pad>7|True|0.022|2|0.022|0.022|0.022</Pad>\r\n"
    "      <Pad>8|True|0.004|2|0|0.004|0</Pad>\r\n"
    "      <Pad>9|True|0.01|2|0|0.01|0</Pad>\r\n"
    "      <Pad>10|True|0.01|1|0|0.01|0</Pad>\r\n"
    "  </ICTAccessPads>\r\n";

// The data behind the golden text. Just two pad values are set here, and they show as 0.03 in the
// sixth field of row 1 and as access 1 in row 10. The other pad fields come from the defaults of
// DftSettingsData, so changing a default changes the golden text too.
DftSettingsData KnownDft() {
  DftSettingsData d;
  d.rules = {{"MinPadSize", 0.02f}, {"Spacing", 0.05f}};
  d.pads.SetMinSize(1, 1, 0.03f);
  d.pads.SetAccess(10, 1);
  return d;
}

class DftSettingsTest : public ShellTest {};

TEST_F(DftSettingsTest, WritesTheGoldenFileAndReadsItBackByPosition) {
  platform::MemoryTextWriter out;
  gsWriteDFTSettings(out, KnownDft());
  EXPECT_EQ(out.Text(), kGoldenDft);

  // Other names in the file: the values still go by position; the names stay ours.
  std::string renamed = kGoldenDft;
  // The 10 is the length of "MinPadSize", so the bar and the value behind the name stay as they
  // were.
  renamed.replace(renamed.find("MinPadSize"), 10, "Other");
  const std::string path = WriteFile("a.dft", renamed);
  DftSettingsData d;
  // Starting values that differ from the file's 0.02 and 0.05 show which rules were overwritten.
  // The file has two items for three rules, so the third must keep its 3.
  d.rules = {{"First", 1}, {"Second", 2}, {"Third", 3}};
  EXPECT_EQ(gfLoadDFTSettingsFile(path, d), 0);
  EXPECT_EQ(d.rules[0].name, "First");
  EXPECT_FLOAT_EQ(d.rules[0].value, 0.02f);
  EXPECT_FLOAT_EQ(d.rules[1].value, 0.05f);
  EXPECT_FLOAT_EQ(d.rules[2].value, 3);  // never shortened
  EXPECT_EQ(d.pads.Access(10), 1);
  // The load stores the path under "DFTSettings" by itself, although it leaves currentPath empty.
  EXPECT_EQ(GetTarnwickSetting("DFTSettings", ""), path);
  EXPECT_EQ(d.currentPath, "");  // the load alone makes nothing current
}

// Every rule value and every access pad rule at the limits of its type: written, read, written,
// read again, the same file and the same values.
TEST_F(DftSettingsTest, ValuesAtTheirLimitsReadBackAsTheyWereWritten) {
  // For a float, min() is the smallest positive normal value, not the most negative one; the cases
  // reach the negative end with -kMax.
  const float kMax = std::numeric_limits<float>::max(), kTiny = std::numeric_limits<float>::min();
  struct Case {
    float size;
    int32_t access;
    bool include;
  } cases[] = {{kMax, 32767, true}, {-kMax, -32768, false}, {kTiny, 0, true}, {-kTiny, 1, false}};  // access: 16 bits
  for (const Case& c : cases) {
    DftSettingsData d;
    // The second rule takes the opposite sign, so each case writes its size both ways. The name of
    // 200 characters checks that a long item still reads back.
    d.rules = {{"Largest", c.size}, {"Smallest", -c.size}, {std::string(200, 'R'), c.size}};
    for (int32_t t = 1; t <= 10; ++t) {
      d.pads.SetInclude(t, c.include);
      d.pads.SetAccess(t, c.access);
      // The comma operator makes both calls the body of the loop. The side comes first in these
      // calls and the pad type second.
      for (int32_t side : {1, 2}) d.pads.SetMinSize(side, t, c.size), d.pads.SetMinRelief(side, t, -c.size);
    }
    platform::MemoryTextWriter out;
    gsWriteDFTSettings(out, d);
    DftSettingsData back;
    // Reading goes by position and keeps the names a list already has, so the same list is given
    // to each reading; with other names the written texts could not match.
    back.rules = d.rules;
    ASSERT_EQ(gfLoadDFTSettingsFile(WriteFile("limits.dft", out.Text()), back), 0);
    // The reliefs of the pad types that have none are reset by the reading; all else is as written.
    platform::MemoryTextWriter again;
    gsWriteDFTSettings(again, back);
    DftSettingsData third;
    third.rules = d.rules;
    ASSERT_EQ(gfLoadDFTSettingsFile(WriteFile("again.dft", again.Text()), third), 0);
    platform::MemoryTextWriter last;
    gsWriteDFTSettings(last, third);
    // The second and third texts are compared, not the first, because the first reading may
    // already have reset some reliefs.
    EXPECT_EQ(last.Text(), again.Text()) << c.access;
    for (size_t r = 0; r < back.rules.size(); ++r) EXPECT_EQ(third.rules[r].value, back.rules[r].value) << r;
    // Access is compared with the case itself, so a value cut short in the first round shows here,
    // while the sizes are compared between the two readings.
    EXPECT_EQ(third.pads.Access(7), c.access);
    EXPECT_EQ(third.pads.MinSize(1, 7), back.pads.MinSize(1, 7));
  }
}

// A hand-edited file with fractional access levels: each is read as a 16-bit whole number,
// rounded half to even; one that rounds beyond 16 bits ends the section at its line.
TEST_F(DftSettingsTest, AFractionalAccessRoundsToTheNearestLevel) {
  // The rows stop after the access field, which is enough for a row to be read. A decimal comma
  // counts as a point, so 0,6 becomes 1. Ties go to the even number: 2.5 gives 2 and 1.5 gives 2.
  const std::string file =
      "  <ICTAccessPads>\r\n"
      "      <Pad>1|True|0.022|2.6</Pad>\r\n"
      "      <Pad>2|True|0.022|2.5</Pad>\r\n"
      "      <Pad>3|True|0.022|1.5</Pad>\r\n"
      "      <Pad>7|True|0.022|0,6</Pad>\r\n"
      "      <Pad>8|True|0.022|32767.5</Pad>\r\n"
      "      <Pad>9|True|0.022|1</Pad>\r\n"
      "  </ICTAccessPads>\r\n";
  DftSettingsData d;
  // The load still returns 0 although the row for type 8 ends the section early, so the return
  // value does not tell that rows were left out.
  ASSERT_EQ(gfLoadDFTSettingsFile(WriteFile("hand.dft", file), d), 0);
  EXPECT_EQ(d.pads.Access(1), 3);
  EXPECT_EQ(d.pads.Access(2), 2);
  EXPECT_EQ(d.pads.Access(3), 2);
  EXPECT_EQ(d.pads.Access(7), 1);
  // The 2 expected for types 8 and 9 is their default. Row 9 holds a valid 1, so finding 2 there
  // shows that the row was never reached.
  EXPECT_EQ(d.pads.Access(8), 2) << "32768 is beyond 16 bits: the line is not read";
  EXPECT_EQ(d.pads.Access(9), 2) << "nor any line after it";
}

// A hand-edited file with fractional pad types: each is read as a whole number the same way,
// rounded half to even; one that rounds beyond 10 ends the section at its line.
TEST_F(DftSettingsTest, AFractionalPadTypeRoundsToTheNearestType) {
  const std::string file =
      "  <ICTAccessPads>\r\n"
      "      <Pad>2.6|True|0.03|1</Pad>\r\n"
      "      <Pad>4.5|True|0.04|1</Pad>\r\n"
      "      <Pad>9|True|0.02|1</Pad>\r\n"
      "      <Pad>10.6|True|0.05|1</Pad>\r\n"
      "      <Pad>1|True|0.06|1</Pad>\r\n"
      "  </ICTAccessPads>\r\n";
  DftSettingsData d;
  ASSERT_EQ(gfLoadDFTSettingsFile(WriteFile("types.dft", file), d), 0);
  EXPECT_EQ(d.pads.Access(3), 1);
  // The row typed 2.6 lands on type 3, and its third field becomes the minimum size of side 2.
  EXPECT_FLOAT_EQ(d.pads.MinSize(2, 3), 0.03f);
  EXPECT_EQ(d.pads.Access(4), 1) << "4.5 rounds to the even 4";
  EXPECT_FLOAT_EQ(d.pads.MinSize(2, 4), 0.04f);
  EXPECT_EQ(d.pads.Access(9), 1) << "the lines after a fractional type are read";
  EXPECT_EQ(d.pads.Access(1), 2) << "10.6 rounds to 11, no pad type: the section ends there";
  // Type 10 must still have its default: a type of 10.6 is refused, not pulled back to the last
  // valid type.
  EXPECT_FLOAT_EQ(d.pads.MinSize(2, 10), DftSettingsData().pads.MinSize(2, 10));
}

TEST_F(DftSettingsTest, AccessPadsBeforeTheRuleListOrMissing) {
  // The golden text is cut where the access pads begin, so the two halves can be joined in the
  // other order: the reader must not depend on which section comes first.
  const std::string pads(std::string(kGoldenDft).substr(std::string(kGoldenDft).find("  <ICTAccessPads>")));
  const std::string rules(
      std::string(kGoldenDft).substr(0, std::string(kGoldenDft).find("  <ICTAccessPads>")));
  DftSettingsData d;
  gfLoadDFTSettingsFile(WriteFile("first.dft", pads + rules), d);
  EXPECT_FLOAT_EQ(d.pads.MinSize(1, 1), 0.03f);
  ASSERT_EQ(d.rules.size(), 2u);
  EXPECT_FLOAT_EQ(d.rules[1].value, 0.05f);

  // A file without an access pad section leaves the pads as they were, so the 0.5 set here
  // survives while the rules are read.
  DftSettingsData kept;
  kept.pads.SetMinSize(1, 2, 0.5f);
  gfLoadDFTSettingsFile(WriteFile("nopads.dft", rules), kept);
  EXPECT_FLOAT_EQ(kept.pads.MinSize(1, 2), 0.5f);
  gfLoadDFTSettingsFile((dir / "missing.dft").string(), kept);  // unreadable: nothing changes
  EXPECT_EQ(kept.rules.size(), 2u);
}

TEST_F(DftSettingsTest, SavePromptsAndTheStandardFileGoesToTheUserFolder) {
  // The install folder is placed inside the test's own folder, so that the file offered further
  // down counts as an installed one.
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", (dir / "install").string());
  CommonDialog dialog;
  DftSettingsData d = KnownDft();
  // Nothing changed: nothing asked.
  EXPECT_EQ(gfSaveDFTSettings(dialog, true, d), 0);
  EXPECT_TRUE(messages->Shown().empty());
  d.changed = true;
  messages->QueueAnswer(MsgBoxResult::Cancel);
  // The result is 2 when the user cancels and 0 when the caller may go on, which includes the
  // answer No. The second argument asks for the question about changes first; with false the file
  // dialog comes straight away, even for unchanged data.
  EXPECT_EQ(gfSaveDFTSettings(dialog, true, d), 2);
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(gfSaveDFTSettings(dialog, true, d), 0);
  // No discards nothing: the flag stays set, so the next save with the question asks again.
  EXPECT_TRUE(d.changed);
  // Yes, and the dialog offers the installed standard file: written under the user's folder.
  const std::string shipped = WriteFile("install/Templates/StandardDFTSettings.dft", "shipped");
  // Two replies are needed, one for the question and one for the file dialog that follows it.
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueText(shipped);
  EXPECT_EQ(gfSaveDFTSettings(dialog, true, d), 0);
  const auto& dialogPrompt = messages->Shown().back();
  EXPECT_EQ(dialogPrompt.text, "StandardDFTSettings.dft");
  EXPECT_EQ(ReadFile(shipped), "shipped");
  // The part of the path below the install folder is kept:
  // install/Templates/StandardDFTSettings.dft becomes userdata/Templates/StandardDFTSettings.dft,
  // and the installed file keeps its text.
  const std::string mine = (dir / "userdata" / "Templates" / "StandardDFTSettings.dft").string();
  EXPECT_EQ(ReadFile(mine), kGoldenDft);
  EXPECT_EQ(d.currentPath, mine);
  EXPECT_FALSE(d.changed);
  EXPECT_EQ(GetTarnwickSetting("DFTSettings", ""), mine);
  // A cancelled dialog is a Cancel.
  messages->QueueCancel();
  EXPECT_EQ(gfSaveDFTSettings(dialog, false, d), 2);
}

TEST_F(DftSettingsTest, AFailedSaveKeepsTheOldFileAndTheFlag) {
  CommonDialog dialog;
  DftSettingsData d = KnownDft();
  d.changed = true;
  const std::string blocked = WriteFile("blocked/x.dft", "old");
  // Without write permission on the folder no file can be created, renamed or replaced in it,
  // though the permissions of x.dft itself are untouched. The failure expected below therefore
  // rests on the save needing the folder, not just the old file.
  std::filesystem::permissions(dir / "blocked",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  messages->QueueText(blocked);
  const int result = gfSaveDFTSettings(dialog, false, d);
  // The permissions come back before any check or skip can leave the test, so the folder can be
  // read and removed afterwards.
  std::filesystem::permissions(dir / "blocked", std::filesystem::perms::owner_all);
  // Permission bits do not hold root back, so the save would succeed there and the checks below
  // would not apply.
  if (getuid() == 0) GTEST_SKIP() << "root writes anywhere";
  EXPECT_EQ(result, 2);
  EXPECT_TRUE(d.changed);
  EXPECT_EQ(ReadFile(blocked), "old");
}

TEST_F(DftSettingsTest, OpenNeedsTheRootWord) {
  CommonDialog dialog;
  DftSettingsData d;
  messages->QueueText(WriteFile("other.dft", "<Something/>\r\n"));
  EXPECT_FALSE(gfOpenDFTSettings(dialog, d));
  const std::string good = WriteFile("good.dft", kGoldenDft);
  messages->QueueText(good);
  // Unlike the plain load, a successful open also makes the file the current one.
  EXPECT_TRUE(gfOpenDFTSettings(dialog, d));
  EXPECT_EQ(d.currentPath, good);
  EXPECT_FLOAT_EQ(d.pads.MinSize(1, 1), 0.03f);
}

TEST_F(DftSettingsTest, SubsystemLoadsAtStartAndAsksAtClose) {
  const std::string good = WriteFile("good.dft", kGoldenDft);
  SaveTarnwickSetting("DFTSettings", good);
  auto& dft = *ProgramSubsystems().Find<DftSubsystem>();
  // Cleared first, so that the empty path checked after the load is the work of this load and not
  // left from earlier.
  dft.DftSettings().currentPath.clear();
  dft.LoadSettings();
  // The file is in force, but only an open or a save makes it the current DFT settings file.
  EXPECT_EQ(dft.DftSettings().currentPath, "");
  // The factory rules first, then the file's values by position; the limits follow the file.
  const auto& rules = dft.DftSettings().rules;
  ASSERT_EQ(rules.size(), 15u);
  // The name is the factory one although the file calls its first item MinPadSize: its 0.02 goes
  // in by position. The file has two items, so the third rule and those after it keep their
  // factory values.
  EXPECT_EQ(rules[0].name, "Max Bead Probe Tip Diam");
  EXPECT_FLOAT_EQ(rules[0].value, 0.02f);
  EXPECT_FLOAT_EQ(rules[1].value, 0.05f);
  EXPECT_FLOAT_EQ(rules[2].value, 0.02f);
  EXPECT_FLOAT_EQ(clsBeadEdit::BeadTipClearance(), 0.015f);  // the bead rules read the loaded table
  dft.DftSettings().changed = true;
  messages->QueueAnswer(MsgBoxResult::Cancel);
  // Cancel at the question about unsaved changes makes QueryClose return false, which holds up the
  // close.
  EXPECT_FALSE(dft.QueryClose());
  SaveTarnwickSetting("DFTSettings", (dir / "gone.dft").string());
  dft.LoadSettings();
  EXPECT_EQ(dft.DftSettings().currentPath, "");
}

TEST_F(DftSettingsTest, CharacterSubstitutionsRoundTrip) {
  // Entry 0 is an empty placeholder. The writer leaves it out, as the text checked below begins
  // with the entry for the space, and the reader puts an empty one back.
  std::vector<CharSub> list(1);
  for (const char* c : {" ", "<", ">", "&", "|"}) list.push_back({c, std::string("_") + c});
  // A substitute of a single space must come back as a space, so the reader may not trim the text
  // between the tags.
  list.push_back({"a", " "});
  platform::MemoryTextWriter out;
  gsWriteCharSubs(out, "NDFCharSubs", list);
  EXPECT_EQ(out.Text().substr(0, 67),
            "<NDFCharSubs>\r\n  <CharSub>\r\n    <Char> </Char>\r\n    <Sub>_ </Sub>\r\n");
  // The entry added behind the closing tag must not be read: the reader stops at the end of its
  // own section.
  platform::MemoryTextReader in(out.Text() + "<CharSub>\r\n<Char>after the end</Char>\r\n");
  // Old entries show that reading replaces the list instead of adding to it; the result has 7
  // entries, the empty one and the 6 written.
  std::vector<CharSub> back{{"x", "y"}, {"x", "y"}};
  gsReadCharSubs(in, "NDFCharSubs", back);
  ASSERT_EQ(back.size(), list.size());
  EXPECT_EQ(back[0].character, "");
  for (size_t i = 1; i < list.size(); ++i) {
    EXPECT_EQ(back[i].character, list[i].character) << i;
    EXPECT_EQ(back[i].substitute, list[i].substitute) << i;
  }
}

TEST_F(DftSettingsTest, CurrentSettingsListRowsAndColours) {
  platform::ListView list;
  platform::RecordingListWindow window(list);
  gsInitSettingsList(list);
  ASSERT_EQ(list.Count(), 11u);
  ASSERT_EQ(list.Columns().size(), 3u);
  EXPECT_EQ(list.Columns()[2].caption, "Path");
  EXPECT_EQ(list.At(3).key, "Fixture");
  EXPECT_EQ(list.At(3).text, "Fixture Kit");
  for (size_t r = 0; r < list.Count(); ++r) EXPECT_EQ(list.At(r).color, kSettingsListBlue);

  // The flag beside each path marks unsaved changes and picks the colour, red when set and blue
  // when not. The placement template names a file that does not exist, which the Macro row shows
  // as "New" with an empty path.
  SettingsInForce s;
  s.project = {"/p/board.qxp", true};
  s.testerName = "3070";
  s.settings = {"/s/Mine.tws", false};
  s.dftSettings = {"/d/rules.v2.dft", true};
  s.placementTemplate = {(dir / "none.twt").string(), true};
  s.fixtureKit = "K1";
  gsShowCurrentSettings(list, s);
  // The return type is spelled out so that the row is returned by reference and not copied. An
  // unknown key throws, which fails the test instead of comparing against a wrong row.
  auto row = [&](const std::string& key) -> const platform::ListItem& {
    for (size_t r = 0; r < list.Count(); ++r)
      if (list.At(r).key == key) return list.At(r);
    throw std::logic_error(key);
  };
  EXPECT_EQ(row("Project").Column(1), "board");
  EXPECT_EQ(row("Project").color, kSettingsListRed);
  EXPECT_EQ(row("Tester").Column(1), "3070");
  EXPECT_EQ(row("Tester").Column(2), "Default Settings");
  EXPECT_EQ(row("Settings").Column(1), "Mine");
  EXPECT_EQ(row("Settings").color, kSettingsListBlue);
  // Just the last extension is dropped, so rules.v2.dft is shown as rules.v2.
  EXPECT_EQ(row("DFT").Column(1), "rules.v2");
  EXPECT_EQ(row("DFT").color, kSettingsListRed);
  EXPECT_EQ(row("Macro").Column(1), "New");
  EXPECT_EQ(row("Macro").Column(2), "");
  EXPECT_EQ(row("Fixture").Column(1), "K1");
  // From the program's own state, and on a list without rows (each step passed over).
  gsShowCurrentSettings(list);
  // The Project row was red a moment ago, so this also shows that a refresh takes the colour back
  // to blue.
  EXPECT_EQ(row("Project").color, kSettingsListBlue);
  platform::ListView empty;
  gsShowCurrentSettings(empty, s);
  // Showing the settings fills rows that exist and adds none; the rows come from
  // gsInitSettingsList, which has to run first.
  EXPECT_EQ(empty.Count(), 0u);
}

}  // namespace
}  // namespace qx::test
