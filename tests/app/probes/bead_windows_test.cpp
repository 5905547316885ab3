// The bead definition, paste stencil and bead defaults windows without widgets, driven by scripted
// answers: resets, the bead type and mask width menus, the registration error, loading and saving
// designs, OK, Cancel and the close box; the settings boxes on Enter, focus loss and Cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/base/dft_spacing_table.h"
#include "app/base/program_settings.h"
#include "app/probes/bead_def_form.h"
#include "app/probes/bead_settings_forms.h"
#include "platform/core/text_file.h"
#include "platform/ui/settings.h"
#include "tests/app/probes/bead_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using platform::PromptKind;

class BeadWindowsTest : public BeadDesignTest {
 protected:
  void SetUp() override {
    BeadDesignTest::SetUp();
    dir = folder_.Path();
    platform::Services().settings = std::make_shared<platform::FileSettingsStore>(dir + "/config");
    setenv("QUORVEX_DATA_DIR", (dir + "/userdata").c_str(), 1);
    form.showDesignCaption = [this](const std::string& caption) { captions.push_back(caption); };
    form.SetBeadsEdit(*edit);
  }
  void TearDown() override {
    unsetenv("QUORVEX_DATA_DIR");
    BeadDesignTest::TearDown();
  }
  std::string SavedDesign() const {
    std::ifstream in(dir + "/design.bdf", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  quorvex::test::TempFolder folder_{"quorvex_bead_windows"};
  std::string dir;
  frmBeadDef form;
  std::vector<std::string> captions;
};

TEST_F(BeadWindowsTest, ResetItemsAskAndInstallTheBuiltInTables) {
  edit->AddBeadDef(1);
  messages->QueueAnswer(MsgBoxResult::No);
  form.ResetMenu_Click("RBD3M");
  EXPECT_EQ(edit->TraceBeadDefs.size(), 10u);
  EXPECT_EQ(GetTarnwickSetting("DefaultBeadFile", ""), "");
  messages->QueueAnswer(MsgBoxResult::Yes);
  form.ResetMenu_Click("RBD3M");
  EXPECT_EQ(messages->Last().text,
            "This will reset the Trace bead definition table, optimized for 3 mil reg error. Continue?");
  EXPECT_EQ(edit->TraceBeadDefs.size(), 8u);
  EXPECT_EQ(GetTarnwickSetting("DefaultBeadFile", ""), "Default2");
  EXPECT_EQ(form.RegErrorLabel(), "Solder Mask Registration Error: 0.003");
  EXPECT_EQ(form.DescriptionText(), "Max 3 Mil SM Reg Error");
  messages->QueueAnswer(MsgBoxResult::Yes);
  form.ResetMenu_Click("RBVD");
  EXPECT_EQ(edit->ViaBeadDefs.size(), 1u);
  messages->QueueAnswer(MsgBoxResult::Yes);
  form.ResetMenu_Click("RBD2M");
  EXPECT_EQ(GetTarnwickSetting("DefaultBeadFile", ""), "Default1");
  EXPECT_EQ(captions, (std::vector<std::string>{clsBeadEdit::kDesign1, "Max 3 Mil SM Reg Error",
                                                "Max 3 Mil SM Reg Error", clsBeadEdit::kDesign1}));
  // A reset is no edit: Cancel closes without asking and keeps the reset tables.
  EXPECT_FALSE(clsBeadEdit::BeadDefsChanged());
  const size_t shown = messages->Shown().size();
  form.cmdCancel_Click();
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(messages->Shown().size(), shown);
  EXPECT_EQ(edit->ViaBeadDefs.size(), 1u);
}

TEST_F(BeadWindowsTest, BeadTypeAndMaskWidthMenus) {
  // Through the grid: the pop-up, then the width asked.
  messages->QueuePopup({"Mask Defined"});
  messages->QueueText("0.006");
  EXPECT_TRUE(form.EditCell(0, 2, 2));
  EXPECT_EQ(messages->Last().title, "Set Bead Type");
  EXPECT_EQ(messages->Last().defaultText, "Trace");
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[2].BeadWidth, 0.006f);
  EXPECT_TRUE(clsBeadEdit::BeadDefsChanged());
  form.mnuBeadType_Click(0, 2);
  EXPECT_EQ(edit->TraceBeadDefs[2].BeadWidth, 0.0f);
  // An empty answer (Cancel) is no valid value; nothing changes.
  messages->QueueText("");
  form.mnuBeadType_Click(1, 2);
  EXPECT_EQ(messages->Last().text, "'' is not a valid value!");
  EXPECT_EQ(edit->TraceBeadDefs[2].BeadWidth, 0.0f);
  messages->QueueText("0.03");
  form.mnuBeadType_Click(1, 2);
  EXPECT_EQ(messages->Last().text, "Enter a value from 0 to 0.02!");

  messages->QueuePopup({"Bead Width + SM Reg Err"});
  EXPECT_TRUE(form.EditCell(0, 3, 6));
  EXPECT_EQ(edit->TraceBeadDefs[3].SMSize, -1.0f);
  messages->QueueText("0.012");
  form.mnuSMWidth_Click(2, 3);
  EXPECT_EQ(messages->Last().defaultText, "");  // the rule's text is no number
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[3].SMSize, 0.012f);
  messages->QueueText("0");
  form.mnuSMWidth_Click(2, 3);
  EXPECT_EQ(messages->Last().defaultText, "0.012");
  EXPECT_EQ(edit->BeadDefCellText(0, 3, 6), "BW + 2 * SM Reg Err");
  // Not on another tab; the paste side and spring columns are never edited.
  form.SelectTab(1);
  form.mnuSMWidth_Click(1, 3);
  EXPECT_EQ(edit->TraceBeadDefs[3].SMSize, 0.0f);
  EXPECT_FALSE(form.EditCell(0, 0, 7));
  // Typed cells pass the range test first.
  messages->QueueText("12");
  EXPECT_FALSE(form.EditCell(0, 0, 4));
  EXPECT_EQ(messages->Last().text, "Enter a value from 1 to 10!");
  messages->QueueText("abc");
  EXPECT_FALSE(form.EditCell(1, 0, 0));
  EXPECT_EQ(messages->Last().text, "'abc' is not a valid value!");
  messages->QueueText("0.5");
  EXPECT_TRUE(form.EditCell(1, 0, 4));  // "PM Diam" of a via has no range
  EXPECT_FLOAT_EQ(edit->ViaBeadDefs[0].PMSize, 0.5f);
}

TEST_F(BeadWindowsTest, RegistrationErrorDescriptionAndTabs) {
  messages->QueueText("0.0041");
  form.mnuEditRegError_Click();
  EXPECT_EQ(messages->Last().defaultText, "0.002");
  EXPECT_FLOAT_EQ(gfDFTSpacing(kDftMaskRegistration), 0.0041f);
  EXPECT_EQ(form.RegErrorLabel(), "Solder Mask Registration Error: 0.0041");
  EXPECT_TRUE(clsBeadEdit::BeadDefsChanged());
  messages->QueueText("0.01");
  form.mnuEditRegError_Click();
  EXPECT_FLOAT_EQ(gfDFTSpacing(kDftMaskRegistration), 0.0041f);

  clsBeadEdit::BeadDefsChanged() = false;
  form.txtDescription_LostFocus(edit->Description());
  EXPECT_TRUE(clsBeadEdit::BeadDefsChanged());

  // Add and Delete act on the selected tab's table.
  form.SelectTab(1);
  edit->ViaBeadDefs.assign(4, BeadDefRow{});
  edit->ViaBeadDefs[3].MinWidth = 3;
  EXPECT_EQ(form.tbBeads_ButtonClick("Add"), 4);
  form.tbBeads_ButtonClick("Delete");
  EXPECT_EQ(messages->Last().text, "No Rows Selected!");
  messages->QueueAnswer(MsgBoxResult::Yes);
  form.tbBeads_ButtonClick("Delete", {"1", "2"});
  ASSERT_EQ(edit->ViaBeadDefs.size(), 3u);
  EXPECT_EQ(edit->ViaBeadDefs[1].MinWidth, 3.0f);
  EXPECT_EQ(edit->TraceBeadDefs.size(), 10u);
}

TEST_F(BeadWindowsTest, OkSavesToTheRememberedFileAndCancelRestores) {
  // No change: OK closes.
  form.cmdOK_Click();
  EXPECT_TRUE(form.Closed());
  // A remembered file is written over without a dialog.
  std::ofstream(dir + "/design.bdf") << "old";
  SaveTarnwickSetting("DefaultBeadFile", dir + "/design.bdf");
  form.SetBeadsEdit(*edit);
  form.AfterColUpdate(0, 5, 0, "0.0065");
  form.cmdOK_Click();
  EXPECT_TRUE(form.Closed());
  EXPECT_FALSE(clsBeadEdit::BeadDefsChanged());
  EXPECT_NE(SavedDesign().find("<Def>0.0029|0.00325|0|6.67|0.02|0.003|0.0065|0|</Def>"), std::string::npos);

  // A built-in design remembered: the dialog starts in the user's templates folder; cancelling it
  // keeps the window open.
  SaveTarnwickSetting("DefaultBeadFile", "Default1");
  form.SetBeadsEdit(*edit);
  form.AfterColUpdate(0, 5, 0, "0.007");
  messages->QueueCancel();
  form.cmdOK_Click();
  EXPECT_FALSE(form.Closed());
  EXPECT_EQ(messages->Last().kind, PromptKind::SaveFile);
  EXPECT_EQ(messages->Last().initialDir, dir + "/userdata/Templates");

  // Cancel: No stays; Yes brings back the tables as they were when the window opened, also
  // undoing a reset made after an edit.
  messages->QueueAnswer(MsgBoxResult::Yes);
  form.ResetMenu_Click("RBD3M");
  messages->QueueAnswer(MsgBoxResult::No);
  form.cmdCancel_Click();
  EXPECT_FALSE(form.Closed());
  messages->QueueAnswer(MsgBoxResult::Yes);
  form.cmdCancel_Click();
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(messages->Last().text, "This will discard changes to the bead definition tables! Continue?");
  EXPECT_EQ(edit->TraceBeadDefs.size(), 10u);
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[0].FixedHeight, 0.0065f);
  EXPECT_FALSE(clsBeadEdit::BeadDefsChanged());
}

TEST_F(BeadWindowsTest, TheCloseBoxKeepsTheWindowOpenUntilSavedOrDeclined) {
  form.AfterColUpdate(0, 5, 1, "0.0066");
  // Cancel keeps it open; Yes with a save that cannot be made keeps it open and says why.
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(form.QueryUnload());
  // A file where a folder should be: the save cannot make its file.
  std::ofstream(dir + "/afile") << "x";
  SaveTarnwickSetting("DefaultBeadFile", "Default1");
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueText(dir + "/afile/x.bdf");
  EXPECT_FALSE(form.QueryUnload());
  EXPECT_TRUE(clsBeadEdit::BeadDefsChanged());
  EXPECT_EQ(messages->Last().text.rfind("Error opening file: ", 0), 0u) << messages->Last().text;
  EXPECT_EQ(messages->Last().text.find("afile"), std::string::npos) << messages->Last().text;
  // No: the edits stay in the design, the window closes.
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_TRUE(form.QueryUnload());
  EXPECT_FALSE(clsBeadEdit::BeadDefsChanged());
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[1].FixedHeight, 0.0066f);
}

// A save that fails while writing (a folder stands where the file goes) is reported, and the close
// box still closes: the edits stay in the design.
TEST_F(BeadWindowsTest, TheCloseBoxClosesAfterASaveThatFailedWhileWriting) {
  form.AfterColUpdate(0, 5, 1, "0.0066");
  std::filesystem::create_directories(dir + "/taken.bdf/inside");
  SaveTarnwickSetting("DefaultBeadFile", "Default1");
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueText(dir + "/taken.bdf");
  EXPECT_TRUE(form.QueryUnload());
  EXPECT_EQ(messages->Last().text.rfind("Error saving file: ", 0), 0u) << messages->Last().text;
  EXPECT_TRUE(clsBeadEdit::BeadDefsChanged());
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[1].FixedHeight, 0.0066f);
}

// Any error on the way gives 0 and says so: here the file is written, and remembering it fails
// (the settings folder is a file).
TEST_F(BeadWindowsTest, ASaveWhoseFileCannotBeRememberedGivesZero) {
  form.AfterColUpdate(0, 5, 1, "0.0066");
  const std::string target = dir + "/design.bdf";
  std::ofstream(target) << "old";
  std::ofstream(dir + "/notafolder") << "x";
  platform::Services().settings = std::make_shared<platform::FileSettingsStore>(dir + "/notafolder");
  EXPECT_EQ(form.SaveBeadDefFile(target), 0);
  EXPECT_EQ(messages->Last().text.rfind("Error saving file: ", 0), 0u) << messages->Last().text;
  EXPECT_NE(SavedDesign().find("<Def>0.0029|0.00325|0|6.67|0.02|0.003|0.006|0|</Def>"), std::string::npos);
}

TEST_F(BeadWindowsTest, LoadingAsksAboutUnsavedEditsAndReportsBrokenFiles) {
  const std::string good = dir + "/good.bdf";
  {
    platform::FileTextWriter out(good);
    clsBeadEdit other;
    other.InitBeadsDef(2);
    other.SaveBeadDefinitionFile(out);
    out.Commit();
  }
  edit->InitBeadsDef(1);
  form.AfterColUpdate(0, 5, 1, "0.0066");
  // The File menu asks; Cancel loads nothing.
  messages->QueueAnswer(MsgBoxResult::Cancel);
  form.mnuFile_Click(0);
  EXPECT_EQ(messages->Last().text, "The bead definition tables have changed!, Save Changes?");
  EXPECT_EQ(edit->TraceBeadDefs.size(), 10u);
  // Yes with a save that fails while writing (a folder where the file goes): the open still
  // comes; its dialog cancelled, the edits stay.
  std::filesystem::create_directories(dir + "/taken.bdf/inside");
  SaveTarnwickSetting("DefaultBeadFile", "Default1");
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueText(dir + "/taken.bdf");
  messages->QueueCancel();
  form.mnuFile_Click(0);
  EXPECT_EQ(messages->Last().kind, PromptKind::OpenFile);
  EXPECT_EQ(messages->Last().title, "Open Beads Definition File");
  EXPECT_TRUE(clsBeadEdit::BeadDefsChanged());
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[1].FixedHeight, 0.0066f);
  // The toolbar's Load opens at once, unsaved edits or not, and replaces them.
  const size_t shown = messages->Shown().size();
  messages->QueueText(good);
  form.tbBeads_ButtonClick("Load");
  EXPECT_EQ(messages->Shown().size(), shown + 1);  // the open dialog only
  EXPECT_EQ(edit->TraceBeadDefs.size(), 8u);
  EXPECT_FALSE(clsBeadEdit::BeadDefsChanged());
  EXPECT_EQ(GetTarnwickSetting("DefaultBeadFile", ""), good);
  EXPECT_EQ(captions.back(), "Bead Design File: good, Max 3 Mil SM Reg Error");
  // Without changes the File menu opens at once.
  messages->QueueText(good);
  form.mnuFile_Click(0);
  EXPECT_EQ(messages->Shown().size(), shown + 2);
  // A broken file: named with its line, nothing read.
  const std::string broken = dir + "/broken.bdf";
  std::ofstream(broken) << "<BeadEdit>\n<BeadDefs>\n  <Def>0.1|x|0|3|</Def>\n";
  messages->QueueText(broken);
  form.mnuFile_Click(0);
  EXPECT_EQ(messages->Last().text,
            broken + " is not a Bead Definition file!\r\n" + broken + ", line 3: 'x' is not a number");
  EXPECT_EQ(edit->TraceBeadDefs.size(), 8u);
  EXPECT_EQ(GetTarnwickSetting("DefaultBeadFile", ""), good);
  // A file that cannot be opened, or one that ends before its closing root line: the message alone.
  const std::string cut = dir + "/cut.bdf";
  std::ofstream(cut) << "<BeadEdit>\n<BeadDefs>\n  <Def>0.1|0.2|0|3</Def>\n";
  for (const std::string& path : {dir + "/missing.bdf", cut}) {
    messages->QueueText(path);
    form.mnuFile_Click(0);
    EXPECT_EQ(messages->Last().kind, PromptKind::MsgBox) << path;
    EXPECT_EQ(messages->Last().text, path + " is not a Bead Definition file!");
    EXPECT_EQ(edit->TraceBeadDefs.size(), 8u) << path;
  }
  EXPECT_EQ(GetTarnwickSetting("DefaultBeadFile", ""), good);
}

TEST_F(BeadWindowsTest, StencilSettingsBoxes) {
  frmStencilSettings stencil;
  int refreshed = 0;
  stencil.refreshMainWindow = [&] { ++refreshed; };
  stencil.SetBeadsEdit(edit.get());
  EXPECT_EQ(stencil.BoxText(0), "5000");
  EXPECT_EQ(stencil.BoxText(1), "0.5");
  EXPECT_EQ(stencil.StencilTech().ListCount(), 4);
  platform::GridRowBuffer rows(10, 2);
  stencil.UnboundReadData(rows, "", false);
  ASSERT_EQ(rows.RowsFilled(), 7);
  EXPECT_FLOAT_EQ(static_cast<float>(rows.Value(6, 0).number), 0.95f);
  EXPECT_FLOAT_EQ(static_cast<float>(rows.Value(6, 1).number), 0.9f);
  EXPECT_FALSE(stencil.AllowRowResize());
  // Enter with a ratio out of range: the message, and the stored ratio shown again.
  stencil.BoxText(1) = "0.02";
  EXPECT_FALSE(stencil.txtBeadSettings_Validate(1));
  EXPECT_EQ(messages->Last().text, "Enter a value from 0.05 to 1!");
  EXPECT_EQ(stencil.BoxText(1), "0.5");
  stencil.BoxText(0) = "1234.5678";
  EXPECT_TRUE(stencil.txtBeadSettings_Validate(0));
  EXPECT_FLOAT_EQ(clsBeadEdit::SolderYieldStrength(), 5000.0f);  // written when the window closes
  stencil.BoxText(1) = "0.6";
  // The close box refuses while a box is invalid.
  stencil.BoxText(0) = "50";
  EXPECT_FALSE(stencil.QueryUnload());
  EXPECT_EQ(stencil.BoxText(0), "1234.568");
  EXPECT_TRUE(stencil.cmdOK_Click());
  EXPECT_FLOAT_EQ(edit->PasteMetalRatio, 0.6f);
  EXPECT_FLOAT_EQ(clsBeadEdit::SolderYieldStrength(), 1234.568f);
  EXPECT_EQ(refreshed, 1);
  // Cancel pressed first: no message for an invalid box, nothing written.
  stencil.SetBeadsEdit(edit.get());
  stencil.BoxText(0) = "5";
  stencil.BoxText(1) = "0.7";
  const size_t shown = messages->Shown().size();
  stencil.cmdCancel_MouseDown();
  EXPECT_TRUE(stencil.txtBeadSettings_Validate(0));
  stencil.cmdCancel_Click();
  EXPECT_EQ(messages->Shown().size(), shown);
  EXPECT_FLOAT_EQ(edit->PasteMetalRatio, 0.6f);
  EXPECT_FLOAT_EQ(clsBeadEdit::SolderYieldStrength(), 1234.568f);
}

TEST_F(BeadWindowsTest, DefaultsBoxesApplyAtOnce) {
  frmBeadDefaults defaults;
  int mainRefreshed = 0, defsRefreshed = 0;
  defaults.refreshMainWindow = [&] { ++mainRefreshed; };
  defaults.refreshDefinitionWindow = [&] { ++defsRefreshed; };
  defaults.SetBeadsEdit(edit.get());
  EXPECT_EQ(defaults.BoxText(2), "0.002");
  EXPECT_EQ(defaults.BoxText(3), "0.005");
  defaults.BoxText(1) = "1.5";
  defaults.ApplyBox(1);
  EXPECT_EQ(messages->Last().text, "Enter a value from 0.05 to 1!");
  EXPECT_EQ(defaults.BoxText(1), "0.5");
  defaults.BoxText(1) = "0.45";
  defaults.ApplyBox(1);
  EXPECT_FLOAT_EQ(edit->PasteMetalRatio, 0.45f);
  EXPECT_EQ(mainRefreshed, 1);
  defaults.BoxText(2) = "0.0025";
  defaults.ApplyBox(2);
  EXPECT_FLOAT_EQ(edit->SolderMaskAllowance(0), 0.0025f);
  EXPECT_FLOAT_EQ(edit->SolderMaskAllowance(1), 0.0025f);
  defaults.BoxText(2) = "0.2";
  defaults.ApplyBox(2);
  EXPECT_EQ(defaults.BoxText(2), "0.2");
  EXPECT_FLOAT_EQ(edit->SolderMaskAllowance(1), 0.0025f);
  defaults.BoxText(3) = "0.004";
  defaults.ApplyBox(3);
  EXPECT_FLOAT_EQ(edit->MaskThickness(6, 1), 0.004f);
  EXPECT_FLOAT_EQ(edit->MaskThickness(6, 2), 0.005f);
  defaults.BoxText(4) = "1";
  defaults.ApplyBox(4);
  EXPECT_EQ(defaults.BoxText(4), "0.001");
  defaults.BoxText(0) = "6000";
  defaults.ApplyBox(0);
  EXPECT_FLOAT_EQ(clsBeadEdit::SolderYieldStrength(), 6000.0f);
  EXPECT_EQ(defsRefreshed, 1);
  // Escape in any box resets box 0.
  defaults.BoxText(0) = "123";
  defaults.BoxText(3) = "0.009";
  defaults.EscapeKey();
  EXPECT_EQ(defaults.BoxText(0), "6000");
  EXPECT_EQ(defaults.BoxText(3), "0.009");
  // Millimetres: lengths typed in mm, ratios plain.
  Program().tables.gDisplayUnits = 3;
  defaults.RefreshDisplay();
  EXPECT_EQ(defaults.BoxText(3), "0.1016");
  defaults.BoxText(3) = "0.127";
  defaults.ApplyBox(3);
  EXPECT_NEAR(edit->MaskThickness(6, 1), 0.005f, 1e-6f);
  defaults.BoxText(1) = "0.45";
  defaults.ApplyBox(1);
  EXPECT_FLOAT_EQ(edit->PasteMetalRatio, 0.45f);
}

}  // namespace
}  // namespace qx::test
