// The probes file: its tables' defaults, the file written and read back, old and damaged forms,
// and the load and save prompts.
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "app/probes/probe_tips.h"
#include "app/probes/probes_file.h"
#include "app/probes/probes_file_load.h"
#include "app/base/program_settings.h"
#include "app/base/saved_file.h"
#include "app/base/settings_file.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"
#include "tests/app/probes/probes_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using ProbesFileTest = ProbesTest;

std::string LibraryText() {
  platform::MemoryTextWriter out;
  gsWriteProbesFile(out, ProbeLib().tables);
  return out.Text();
}

// Reads a probes file text into the library through the loader (a file on disk).
bool Load(ProbesTest& t, const std::string& text, std::string* reason = nullptr) {
  const std::string path = t.WriteFileForTest("lib.twp", text);
  std::string why;
  const bool ok = gfReadProbesFileInto(path, why);
  if (reason) *reason = why;
  return ok;
}

std::string Cell(int f, int t) {
  return ProbeLib().tables.ProbePadAssignments[static_cast<size_t>(f)][static_cast<size_t>(t)].PartNumber;
}

TEST_F(ProbesFileTest, DefaultsOfTheTables) {
  ProbeLib();
  EXPECT_EQ(Cell(2, 2), "Tip2: Via");
  EXPECT_EQ(Cell(12, 8), "Tip12: Bead");
  EXPECT_EQ(Cell(3, 9), "");
  EXPECT_EQ(gfGetDefaultTipPartNumber(3, 9), "Tip3: ");
  const auto& cell = Tables().ProbePadAssignments[1][8];
  EXPECT_EQ(cell.TipType, 9);
  EXPECT_FLOAT_EQ(cell.TipDiam, 0.046f);
  ASSERT_EQ(Tables().SpringDefs.size(), 17u);
  EXPECT_EQ(Tables().SpringDefs[4].Name, "Standard");
  EXPECT_EQ(Tables().SpringDefs[4].Probe, 2);
  EXPECT_FLOAT_EQ(Tables().SpringDefs[4].Force, 5.6f);
  EXPECT_EQ(Tables().SpringDefs[16].Name, "");
  ASSERT_EQ(Tables().ProbePointDefs.size(), 12u);
  const ProbePointDef& tip = Tables().ProbePointDefs[0];
  EXPECT_EQ(tip.PartNumber, "Tip1: Test Pad");
  EXPECT_EQ(tip.Desc, "Crown Tip");
  EXPECT_EQ(tip.SpringName, "Standard");
  EXPECT_FLOAT_EQ(tip.Spring, 5.5f);
  EXPECT_EQ(tip.Vendor, "Custom");
  EXPECT_EQ(Tables().ProbePointDefs[11].PartNumber, "Tip3: SM Pin");
  EXPECT_FLOAT_EQ(gfGetDefaultSpringForce(2, "High"), 7.0f);
  EXPECT_FLOAT_EQ(gfGetDefaultSpringForce(5, "Low"), 0.0f);
  EXPECT_FLOAT_EQ(gfGetDefaultSpringForce(1, "low"), 0.0f);
}

TEST_F(ProbesFileTest, TheDefaultLibraryIsTheGoldenFile) {
  ProbeLib();
  const std::string text = LibraryText();
  EXPECT_EQ(text, Golden("default_library.twp", text));
  EXPECT_EQ(text.rfind("<TarnwickProbes>\r\n    <Version>10.7</Version>\r\n  <ProbePadAssignments>\r\n"
                       "    <ProbePadAssignment>\r\n      <Pointers>11</Pointers>\r\n",
                       0),
            0u);
  EXPECT_NE(text.find("      <Pointers>1210</Pointers>\r\n      <PartNumber></PartNumber>\r\n"),
            std::string::npos);
  EXPECT_NE(
      text.find(
          "    <ProbePointDef>\r\n      <PartNumber>Tip1: Test Pad</PartNumber>\r\n      "
          "<TipDiam>0.062</TipDiam>\r\n"
          "      <Desc>Crown Tip</Desc>\r\n      <ProbeSize>1</ProbeSize>\r\n      <THShape>3</THShape>\r\n"
          "      <SpringName>Standard</SpringName>\r\n      <Spring>5.5</Spring>\r\n"
          "      <LoSpringName></LoSpringName>\r\n      <LoSpring>0</LoSpring>\r\n      <Show>True</Show>\r\n"
          "      <Vendor>Custom</Vendor>\r\n      <Picture></Picture>\r\n    </ProbePointDef>\r\n"),
      std::string::npos);
  EXPECT_NE(text.find("  <Vendors>\r\n    <Vendor>Custom</Vendor>\r\n  </Vendors>\r\n</TarnwickProbes>\r\n"),
            std::string::npos);
}

TEST_F(ProbesFileTest, SaveAndReloadNeitherLoseNorGrow) {
  ProbeLib();
  const std::string first = LibraryText();
  ASSERT_TRUE(Load(*this, first));
  // The empty entry 0, then the twelve tips; the low springs take the standard ones.
  ASSERT_EQ(Tables().ProbePointDefs.size(), 13u);
  EXPECT_EQ(Tables().ProbePointDefs[0].PartNumber, "");
  EXPECT_EQ(Tables().ProbePointDefs[1].PartNumber, "Tip1: Test Pad");
  EXPECT_EQ(Tables().ProbePointDefs[1].LoSpringName, "Standard");
  for (int f = 1; f <= 12; ++f)
    for (int t = 1; t <= 10; ++t) {
      const std::string want =
          t == 6 && f <= 3
              ? gfGetDefaultTipPartNumber(static_cast<int16_t>(f), 2)
              : (t == 6 || t == 9 || t == 10 ? "" : gfGetDefaultTipPartNumber(static_cast<int16_t>(f), t));
      EXPECT_EQ(Cell(f, t), want) << f << "," << t;
    }
  const std::string second = LibraryText();
  ASSERT_TRUE(Load(*this, second));
  EXPECT_EQ(LibraryText(), second);  // the third write is the second: nothing grows
  EXPECT_EQ(Tables().ProbePointDefs.size(), 13u);
}

// Every field of a tip and a spring at the limits of its type, written, read, written, read
// again: the texts agree, and no value turns into one that the reader refuses.
TEST_F(ProbesFileTest, FieldsAtTheirLimitsReadBackAsTheyWereWritten) {
  ProbeLib();
  const float kMax = std::numeric_limits<float>::max(), kTiny = std::numeric_limits<float>::min();
  struct Case {
    float single;
    int16_t family;
    int32_t shape;
    std::string text;
  } cases[] = {{kMax, 32767, 2147483647, std::string(400, 'x')},
               {-kMax, -32768, -2147483647 - 1, "a"},
               {kTiny, 1, 0, "Two words"},
               {-kTiny, 0, 1, "9"}};
  for (const Case& c : cases) {
    ProbePointDef& tip = Tables().ProbePointDefs[0];
    tip.PartNumber = c.text, tip.Desc = c.text, tip.SpringName = c.text, tip.LoSpringName = c.text;
    tip.Vendor = c.text, tip.Picture = c.text;
    tip.TipDiam = tip.Spring = tip.LoSpring = c.single;
    tip.ProbeSize = c.family, tip.THShape = c.shape, tip.Show = c.family > 0;
    SpringDef& spring = Tables().SpringDefs[0];
    spring.Name = c.text, spring.Force = c.single, spring.Probe = c.family;
    Tables().Vendors.assign(1, c.text);
    // The first reading completes the assignments (the SM pin cells take the via tips); from
    // then on the file is stable.
    ASSERT_TRUE(Load(*this, LibraryText())) << c.text;
    const std::string again = LibraryText();
    ASSERT_TRUE(Load(*this, again)) << c.text;
    EXPECT_EQ(LibraryText(), again) << c.text;
    const ProbePointDef& back = Tables().ProbePointDefs[1];
    EXPECT_EQ(back.PartNumber, c.text);
    EXPECT_EQ(back.ProbeSize, c.family);
    EXPECT_EQ(back.THShape, c.shape);
    EXPECT_EQ(platform::FormatSingle(back.TipDiam), platform::FormatSingle(c.single));
    EXPECT_EQ(platform::FormatSingle(Tables().SpringDefs[0].Force), platform::FormatSingle(c.single));
    gsInitProbeLibraryTables();
  }
}

TEST_F(ProbesFileTest, OldAndOddFormsRead) {
  ProbeLib();
  Tables().SpringDefs[3].Name = "Mine";
  ASSERT_TRUE(
      Load(*this,
           "<tarnwickprobes>\r\n"
           "<Vendors>\r\n<VENDOR>Acme</VENDOR>\r\n<Vendor>Other</Vendor>\r\n</Vendors>\r\n"  // sections in
                                                                                             // any order
           "<PROBEPOINTDEFS>\r\n<ProbePointDef>\r\n<PartNumber>P100-3</PartNumber>\r\n"
           "<Desc>PartNumber holder</Desc>\r\n<TipDiam>0,0395</TipDiam>\r\n<ProbeSize>3</ProbeSize>\r\n"
           "<Spring>5,5</Spring>\r\n<SpringName>Standard</SpringName>\r\n<THShape>7</THShape>\r\n"
           "<Vendor></Vendor>\r\n</ProbePointDef>\r\n</PROBEPOINTDEFS>\r\n"
           "<ProbePadAssignments>\r\n"
           "<ProbePadAssignment>\r\n<Pointers>110</Pointers>\r\n<PartNumber>A</PartNumber>\r\n</"
           "ProbePadAssignment>\r\n"
           "<Pointers>45</Pointers>\r\n<PartNumber>Stray</PartNumber>\r\n"  // between blocks
           "<ProbePadAssignment>\r\n<Pointers>1010</Pointers>\r\n<PartNumber>B</PartNumber>\r\n</"
           "ProbePadAssignment>\r\n"
           "<ProbePadAssignment>\r\n<Pointers>101</Pointers>\r\n<PartNumber>P100-3</PartNumber>\r\n</"
           "ProbePadAssignment>\r\n"
           "<ProbePadAssignment>\r\n<Pointers>1210</Pointers>\r\n<PartNumber>D</PartNumber>\r\n</"
           "ProbePadAssignment>\r\n"
           "<ProbePadAssignment>\r\n<Pointers>1310</Pointers>\r\n<PartNumber>E</PartNumber>\r\n</"
           "ProbePadAssignment>\r\n"
           "<ProbePadAssignment>\r\n<Pointers>x</Pointers>\r\n<PartNumber>F</PartNumber>\r\n</"
           "ProbePadAssignment>\r\n"
           "</ProbePadAssignments>\r\n"
           "</tarnwickprobes>\r\n"));
  EXPECT_EQ(Cell(1, 10), "A");
  EXPECT_EQ(Cell(10, 10), "B");
  EXPECT_EQ(Cell(10, 1), "P100-3");
  EXPECT_EQ(Cell(12, 10), "D");
  EXPECT_EQ(Cell(12, 1), "Tip12: Test Pad");  // a block naming no cell stores nowhere
  EXPECT_EQ(Cell(4, 5), "Tip4: SM Pin");      // lines between blocks count for nothing
  const ProbePointDef& tip = Tables().ProbePointDefs[1];
  EXPECT_EQ(tip.PartNumber, "P100-3");
  EXPECT_EQ(tip.Desc, "PartNumber holder");  // a description holding the word stays one
  EXPECT_FLOAT_EQ(tip.TipDiam, 0.0395f);
  EXPECT_FLOAT_EQ(tip.Spring, 5.5f);
  EXPECT_FLOAT_EQ(tip.LoSpring, 5.5f);
  // The post-pass: the cell takes its tip's shape and diameter.
  EXPECT_EQ(Tables().ProbePadAssignments[10][1].TipType, 7);
  EXPECT_FLOAT_EQ(Tables().ProbePadAssignments[10][1].TipDiam, 0.0395f);
  EXPECT_EQ(Tables().Vendors, (std::vector<std::string>{"Acme", "Other"}));
  EXPECT_EQ(Tables().SpringDefs[3].Name, "Mine");  // a missing section keeps its table

  ASSERT_TRUE(
      Load(*this,
           "<TarnwickProbes>\r\n<SpringDefs>\r\n<SpringDef>\r\n<Name>S</Name>\r\n<Force>5,5</Force>\r\n"
           "<Probe>2</Probe>\r\n</SpringDef>\r\n</SpringDefs>\r\n</TarnwickProbes>\r\n"));
  ASSERT_EQ(Tables().SpringDefs.size(), 1u);
  EXPECT_FLOAT_EQ(Tables().SpringDefs[0].Force, 5.5f);
  EXPECT_EQ(Tables().SpringDefs[0].Probe, 2);
  // A spring's force is read by its leading number: beyond the float range it reads as 0, as
  // no number does.
  ASSERT_TRUE(
      Load(*this,
           "<TarnwickProbes>\r\n<SpringDefs>\r\n<SpringDef>\r\n<Name>S</Name>\r\n<Force>1e39</Force>\r\n"
           "</SpringDef>\r\n</SpringDefs>\r\n</TarnwickProbes>\r\n"));
  EXPECT_EQ(Tables().SpringDefs[0].Force, 0.0f);
}

TEST_F(ProbesFileTest, AFailedLoadLeavesEverythingAsItWas) {
  ProbeLib();
  const std::string before = LibraryText();
  ProbeLib().ProbesFilePath = "/old/probes.twp";
  SaveTarnwickSetting("DefaultProbesFile", "/old/probes.twp");
  const std::string bad =
      "<TarnwickProbes>\r\n<Vendors>\r\n<Vendor>New</Vendor>\r\n</"
      "Vendors>\r\n<ProbePointDefs>\r\n<ProbePointDef>\r\n"
      "<PartNumber>X</PartNumber>\r\n<ProbeSize>big</ProbeSize>\r\n</ProbePointDef>\r\n</"
      "ProbePointDefs>\r\n</TarnwickProbes>\r\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"a bad value mid-file", bad},
      {"no probes root", "<TarnwickSettings>\r\n</TarnwickSettings>\r\n"},
      {"a family beyond 16 bits",
       "<TarnwickProbes>\r\n<ProbePointDefs>\r\n<ProbePointDef>\r\n<ProbeSize>70000</ProbeSize>\r\n"},
      // Numbers beyond the float range are bad values too, never kept as infinity.
      {"a tip diameter beyond the float range",
       "<TarnwickProbes>\r\n<ProbePointDefs>\r\n<ProbePointDef>\r\n<TipDiam>1e39</TipDiam>\r\n"
       "</ProbePointDef>\r\n</ProbePointDefs>\r\n</TarnwickProbes>\r\n"},
      {"a spring force beyond the float range",
       "<TarnwickProbes>\r\n<ProbePointDefs>\r\n<ProbePointDef>\r\n<Spring>-1e39</Spring>\r\n"
       "</ProbePointDef>\r\n</ProbePointDefs>\r\n</TarnwickProbes>\r\n"},
      {"a low spring force beyond the float range",
       "<TarnwickProbes>\r\n<ProbePointDefs>\r\n<ProbePointDef>\r\n<LoSpring>1E+300</LoSpring>\r\n"
       "</ProbePointDef>\r\n</ProbePointDefs>\r\n</TarnwickProbes>\r\n"}};
  for (const Case& c : cases) {
    const std::string path = WriteFile("bad.twp", c.text);
    messages->ClearShown();
    messages->QueueText(path);
    CommonDialog dialog;
    EXPECT_FALSE(gsLoadProbesFile(dialog)) << c.what;
    EXPECT_EQ(LibraryText(), before) << c.what;
    EXPECT_EQ(ProbeLib().ProbesFilePath, "/old/probes.twp");
    EXPECT_EQ(GetTarnwickSetting("DefaultProbesFile", ""), "/old/probes.twp");
    ASSERT_FALSE(messages->Shown().empty());
    EXPECT_EQ(messages->Last().title, "Load XML") << c.what;
    EXPECT_NE(messages->Last().text.find("unchanged"), std::string::npos);
  }
  std::string reason;
  EXPECT_FALSE(gfReadProbesFileInto((dir / "missing.twp").string(), reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(LibraryText(), before);
}

TEST_F(ProbesFileTest, LoadAndSavePromptsWithScriptedAnswers) {
  ProbeLib();
  CommonDialog dialog;
  // Nothing changed: no question.
  EXPECT_EQ(gfPromptSaveProbes(dialog), kAnswerNo);
  EXPECT_TRUE(messages->Shown().empty());

  ProbeLib().ProbesChanged = true;
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_EQ(gfPromptSaveProbes(dialog), kAnswerCancel);
  EXPECT_EQ(messages->Last().text, "Save changes to the current probes file?");
  EXPECT_EQ(messages->Last().title, "Load Probes");
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(gfPromptSaveProbes(dialog), kAnswerNo);
  EXPECT_TRUE(ProbeLib().ProbesChanged);
  // Yes without a current file: the save dialog, cancelled.
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueCancel();
  EXPECT_EQ(gfPromptSaveProbes(dialog), kAnswerCancel);
  EXPECT_TRUE(ProbeLib().ProbesChanged);
  // Yes with a path from the dialog.
  const std::string saved = (dir / "mine.twp").string();
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueText(saved);
  EXPECT_EQ(gfPromptSaveProbes(dialog), kAnswerYes);
  EXPECT_FALSE(ProbeLib().ProbesChanged);
  EXPECT_EQ(ReadFile(saved), LibraryText());

  // A foreign file: refused with its message; nothing changes.
  const std::string foreign = WriteFile("notes.txt", "just text\r\n");
  messages->QueueText(foreign);
  EXPECT_FALSE(gsLoadProbesFile(dialog));
  EXPECT_EQ(messages->Last().text, foreign + " is not a Quorvex Ruvavudez File!");
  EXPECT_EQ(messages->Last().title, "Load Probes File");
  EXPECT_EQ(ProbeLib().ProbesFilePath, "");

  // No to the prompt, then a load: the flag stays set and the new file is current.
  ProbeLib().ProbesChanged = true;
  messages->QueueAnswer(MsgBoxResult::No);
  messages->QueueText(saved);
  EXPECT_TRUE(gsLoadProbesFile(dialog));
  EXPECT_TRUE(ProbeLib().ProbesChanged);
  EXPECT_EQ(ProbeLib().ProbesFilePath, saved);
  EXPECT_EQ(GetTarnwickSetting("DefaultProbesFile", ""), saved);
  // The next Yes writes the library to that file without a dialog.
  Tables().Vendors.push_back("Added");
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(gfPromptSaveProbes(dialog), kAnswerYes);
  EXPECT_NE(ReadFile(saved).find("<Vendor>Added</Vendor>"), std::string::npos);
  EXPECT_EQ(messages->PendingAnswers(), 0u);
}

// A file picked in the save dialog that exists is replaced only after the program's question;
// No is a cancelled dialog.
TEST_F(ProbesFileTest, SavingOverAPickedFileAsksFirst) {
  ProbeLib();
  CommonDialog dialog;
  const std::string picked = WriteFile("picked.twp", "previous\r\n");
  const std::string question = picked + " already exists! Do you want to replace it?";
  struct Case {
    const char* name;
    // Saves with the given answer to the replace question; true: the library was written.
    std::function<bool(MsgBoxResult)> save;
  };
  const std::vector<Case> cases = {
      {"the save prompt with no current file",
       [&](MsgBoxResult replace) {
         ProbeLib().ProbesChanged = true;
         messages->QueueAnswer(MsgBoxResult::Yes);
         messages->QueueText(picked);
         messages->QueueAnswer(replace);
         return gfPromptSaveProbes(dialog) == kAnswerYes;
       }},
      {"the probes-file command's save entry",
       [&](MsgBoxResult replace) {
         messages->QueueText(picked);
         messages->QueueAnswer(replace);
         gsProbesFileMenuClick(1, dialog);
         return GetTarnwickSetting("DefaultProbesFile", "") == picked;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("picked.twp", "previous\r\n");
    SaveTarnwickSetting("DefaultProbesFile", "");
    EXPECT_FALSE(c.save(MsgBoxResult::No));
    EXPECT_EQ(messages->Last().text, question);
    EXPECT_EQ(ReadFile(picked), "previous\r\n");
    EXPECT_EQ(ProbeLib().ProbesFilePath, "");
    EXPECT_EQ(GetTarnwickSetting("DefaultProbesFile", ""), "");

    EXPECT_TRUE(c.save(MsgBoxResult::Yes));
    EXPECT_EQ(ReadFile(picked), LibraryText());
    EXPECT_EQ(messages->PendingAnswers(), 0u);
  }
}

TEST_F(ProbesFileTest, AFailedSaveKeepsTheOldFileAndTheFlag) {
  ProbeLib();
  WriteFile("blocker", "a file where a folder should be");
  const std::string path = (dir / "blocker" / "lib.twp").string();
  ProbeLib().ProbesChanged = true;
  EXPECT_FALSE(gsSaveProbesFile(path));
  EXPECT_TRUE(ProbeLib().ProbesChanged);
  EXPECT_EQ(messages->Last().text.find("Could not save"), 0u);

  const std::string existing = WriteFile("old.twp", "previous");
  std::filesystem::permissions(dir, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  const bool saved = gsSaveProbesFile(existing);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  if (!saved) {  // (as root the folder stays writable)
    EXPECT_EQ(ReadFile(existing), "previous");
    EXPECT_TRUE(ProbeLib().ProbesChanged);
  }
}

TEST_F(ProbesFileTest, StartUpReadsTheDefaultFileAndTheSettingsLoaderHandsOnProbesRoots) {
  ProbeLib();
  Tables().Vendors = {"Start"};
  const std::string path = (dir / "start.twp").string();
  ASSERT_TRUE(gsSaveProbesFile(path));
  SaveTarnwickSetting("DefaultProbesFile", path);
  ResetProgramState();
  gsLoadDefaultProbesFile();
  EXPECT_EQ(ProbeLib().ProbesFilePath, path);
  EXPECT_EQ(Tables().Vendors, std::vector<std::string>{"Start"});

  SaveTarnwickSetting("DefaultProbesFile", (dir / "gone.twp").string());
  ResetProgramState();
  gsLoadDefaultProbesFile();
  EXPECT_EQ(ProbeLib().ProbesFilePath, "");
  EXPECT_EQ(Tables().Vendors, std::vector<std::string>{"Custom"});

  const std::string combined = WriteFile(
      "both.tws",
      "<TarnwickProbes>\r\n<Vendors>\r\n<Vendor>Both</Vendor>\r\n</Vendors>\r\n</TarnwickProbes>\r\n"
      "<TarnwickSettings>\r\n<MaxShortSep>0.5</MaxShortSep>\r\n</TarnwickSettings>\r\n");
  SettingsData data;
  gsLoadXMLSettingsFile(combined, data);
  EXPECT_EQ(Tables().Vendors, std::vector<std::string>{"Both"});
  EXPECT_FLOAT_EQ(data.maxShortSep, 0.5f);
}

}  // namespace
}  // namespace qx::test
