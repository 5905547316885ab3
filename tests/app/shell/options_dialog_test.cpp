// The display options window's state: tabs and frames, swatch picks, the lists, Apply, OK and
// Cancel, the reset, the colour files and the zoom factor.
#include <filesystem>
#include <memory>

#include "app/fixture/fixture_hardware.h"
#include "app/shell/options_dialog.h"
#include "app/base/program_settings.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/app/shell/project_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class OptionsDialogTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2",
                              (dir / "install").string());
    std::filesystem::create_directories(dir / "install" / "Settings");
    Program().tables.probeTypes.assign(9, ProbeTypeInfo{});
    dialog.Load();
  }
  frmOptions options;
  OptionsDialog dialog{options};
};

TEST_F(OptionsDialogTest, TabsShowTheirFrames) {
  dialog.SetTab("Pads");
  for (int f = 0; f < 15; ++f) EXPECT_EQ(dialog.FrameVisible(f), f == 12 || f == 13) << f;
  dialog.SetTab("NoSuchTab");
  EXPECT_EQ(dialog.SelectedTab(), "Pads");
  EXPECT_TRUE(dialog.FrameVisible(12));
  dialog.SetTab("Markers");
  for (int f : {7, 8, 9, 10}) EXPECT_TRUE(dialog.FrameVisible(f));
  EXPECT_FALSE(dialog.FrameVisible(12));
}

TEST_F(OptionsDialogTest, SwatchPicksPerSide) {
  const LayerColorEntry power = options.layerColors[2];
  dialog.SetSide(2);
  messages->QueueColor(111);
  EXPECT_TRUE(dialog.PickSwatch(SwatchKind::Layer, 2));
  EXPECT_EQ(options.layerColors[2], (LayerColorEntry{power.top, 111}));
  EXPECT_EQ(dialog.SwatchColor(SwatchKind::Layer, 2), 111);
  messages->QueueColor(222);
  EXPECT_TRUE(dialog.PickSwatch(SwatchKind::Layer, 12));
  EXPECT_EQ(options.layerColors[12], (LayerColorEntry{222, 222}));
  dialog.SetSide(1);
  EXPECT_EQ(dialog.SwatchColor(SwatchKind::Layer, 2), power.top);
  // A cancelled dialog changes nothing.
  messages->QueueCancel();
  EXPECT_FALSE(dialog.PickSwatch(SwatchKind::Layer, 2));
  EXPECT_EQ(options.layerColors[2], (LayerColorEntry{power.top, 111}));
  // The other swatch kinds.
  messages->QueueColor(5);
  dialog.PickSwatch(SwatchKind::ICTAccess, 3);
  messages->QueueColor(6);
  dialog.PickSwatch(SwatchKind::Access, 7);
  messages->QueueColor(7);
  dialog.PickSwatch(SwatchKind::Probe, 0);
  messages->QueueColor(8);
  dialog.PickSwatch(SwatchKind::FlexProbe, 0);
  messages->QueueColor(9);
  dialog.PickSwatch(SwatchKind::Pointer, 1);
  EXPECT_EQ(options.ictAccessColors[3], 5);
  EXPECT_EQ(options.padAccessColors[7], 6);
  EXPECT_EQ(options.probeTypes[1].Color, 7);
  EXPECT_EQ(options.flexProbeColor, 8);
  EXPECT_EQ(options.pointers.Arrow2Color, 9);
}

TEST_F(OptionsDialogTest, PlateSwatchesAndTheGuidePin) {
  auto& plates = gFixtureColors().gPlateColors;
  plates.fill(1);
  messages->QueueColor(50);
  dialog.PickSwatch(SwatchKind::Plate, 5);
  for (size_t n = 6; n <= 10; ++n) EXPECT_EQ(plates[n], 50) << n;
  EXPECT_EQ(plates[5], 1);
  messages->QueueColor(60);
  dialog.PickSwatch(SwatchKind::Plate, 0);
  EXPECT_EQ(plates[1], 60);
  EXPECT_EQ(plates[2], 1);
  messages->QueueCancel();
  dialog.PickSwatch(SwatchKind::GuidePin, 0);
  EXPECT_EQ(GetTarnwickSetting("ToolingColor", "none"), "none");
  messages->QueueColor(70);
  dialog.PickSwatch(SwatchKind::GuidePin, 0);
  EXPECT_EQ(GetTarnwickSetting("ToolingColor", "none"), "70");
  EXPECT_EQ(gFixtureColors().gToolingColor, 70);
  // A plate swatch's dialog preselects the colour last picked in it (here taken as it stands);
  // the other swatches preselect nothing, not their own colour.
  ASSERT_TRUE(dialog.PickSwatch(SwatchKind::Plate, 1));
  EXPECT_EQ(plates[2], 70);
  options.highlightColors[4] = 4444;
  ASSERT_TRUE(dialog.PickSwatch(SwatchKind::Highlight, 4));
  EXPECT_EQ(options.highlightColors[4], 0);
}

TEST_F(OptionsDialogTest, ListsAndOptions) {
  dialog.ChooseBackColor(false);
  dialog.ChooseBackColor(false);
  EXPECT_EQ(options.BackColor, 0);
  EXPECT_FALSE(dialog.BackWhite());
  dialog.ChooseArrowType(1, 3);  // "Large Cross"
  EXPECT_EQ(options.pointers.Arrow2Type, 6);
  dialog.ChooseArrowWidth(0, 4);
  EXPECT_EQ(options.pointers.Arrow1Width, 5);
  EXPECT_EQ(OptionsDialog::ArrowTypeIndex(4), 2);
  EXPECT_EQ(OptionsDialog::ArrowTypeIndex(3), -1);
  EXPECT_EQ(OptionsDialog::ArrowWidthIndex(9), 0);
  dialog.ChoosePartHighlight(3);
  EXPECT_EQ(options.PartHighlight, 3);
  dialog.ChooseMarkerStyle(1, 2);
  EXPECT_EQ(MainView().MarkerStyle(qsb::qviWhichMarker::qvMarker2), static_cast<qsb::qviMarkerStyle>(2));
}

TEST_F(OptionsDialogTest, CancelAfterApplyRestoresTheStateAtOpen) {
  const LayerColorEntry conductor = options.layerColors[0];
  // Cancel without Apply applies nothing.
  options.layerColors[0] = {1, 1};
  dialog.Cancel();
  EXPECT_EQ(options.layerColors[0], (LayerColorEntry{1, 1}));
  dialog.Apply();
  EXPECT_TRUE(dialog.Applied());
  dialog.Cancel();
  EXPECT_EQ(options.layerColors[0], conductor);
}

// The part highlight at open is the main view's, not the stored one the load then reads: Cancel
// after Apply gives the view back the highlight it had.
TEST_F(OptionsDialogTest, CancelAfterApplyGivesTheViewItsPartHighlightAtOpen) {
  MainView().SetPartHighlight(qsb::qviPartHighlight::qvPHOutline);
  settings->SaveSetting("Quorvex", "Settings", "PartHighlight", "3");
  frmOptions fresh;
  OptionsDialog opened(fresh);
  opened.Load();
  EXPECT_EQ(fresh.PartHighlight, 3);
  opened.Apply();
  EXPECT_EQ(MainView().PartHighlight(), qsb::qviPartHighlight::qvPHFill);
  opened.Cancel();
  EXPECT_EQ(MainView().PartHighlight(), qsb::qviPartHighlight::qvPHOutline);
  EXPECT_EQ(fresh.PartHighlight, 1);
}

TEST_F(OptionsDialogTest, ResetStoresAndAppliesAndCancelStillRestoresTheOpenState) {
  options.layerColors[0] = {1, 1};
  dialog.Apply();
  options.TakeCopiesAtOpen();  // the state at open holds 1, 1
  messages->QueueAnswer(MsgBoxResult::No);
  dialog.ResetLayerColors();
  EXPECT_EQ(options.layerColors[0], (LayerColorEntry{1, 1}));
  messages->QueueAnswer(MsgBoxResult::Yes);
  dialog.ResetLayerColors();
  EXPECT_EQ(options.layerColors[0], (LayerColorEntry{16711680, 16711680}));
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "LayerColor0", ""), "16711680|16711680");
  dialog.Cancel();
  EXPECT_EQ(options.layerColors[0], (LayerColorEntry{1, 1}));
}

TEST_F(OptionsDialogTest, OKStoresTheSharedTablesIncludingTheICTAccessColours) {
  dialog.SetSwatchColor(SwatchKind::ICTAccess, 1, 1234);
  dialog.SetSwatchColor(SwatchKind::Access, 0, 4321);
  dialog.OK();
  EXPECT_EQ(Program().tables.rules.gDFTPadColors[1], 1234);
  EXPECT_EQ(Program().tables.rules.gPadAccessColors[0], 4321);
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "ICTAccessColor1", ""), "1234");
  // The pad access colours go where the start-up reads them, and nowhere else.
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "PadAccessColor0", ""), "4321");
  EXPECT_EQ(settings->GetSetting("Quorvex", "PadAccess", "Color0", ""), "");
}

TEST_F(OptionsDialogTest, ColorFilesThroughTheMenus) {
  options.layerColors[9] = {3, 4};
  const std::string path = (dir / "mine.qxc").string();
  messages->QueueText(path);
  dialog.SaveColorFile();
  EXPECT_EQ(messages->Last().title, "Save Color Options");
  options.layerColors[9] = {0, 0};
  messages->QueueText(path);
  dialog.OpenColorFile();
  EXPECT_EQ(options.layerColors[9], (LayerColorEntry{3, 4}));
}

// A colour file saved into the install folder's "Settings" (the dialog's own folder) lands in
// the user's data folder; File "Open" of the same name and the next load's site file read it
// from there.
TEST_F(OptionsDialogTest, AColorFileSavedUnderTheInstallFolderIsReadBack) {
  const std::filesystem::path installed = dir / "install" / "Settings" / "ColorOptions.qxc";
  WriteFile("install/Settings/ColorOptions.qxc", "<LayerColors>\r\n    <Color>9|1|2</Color>\r\n</LayerColors>\r\n");
  options.layerColors[9] = {3, 4};
  messages->QueueText(installed.string());
  dialog.SaveColorFile();
  options.layerColors[9] = {0, 0};
  messages->QueueText(installed.string());
  dialog.OpenColorFile();
  EXPECT_EQ(options.layerColors[9], (LayerColorEntry{3, 4}));
  frmOptions next;
  OptionsDialog(next).Load();
  EXPECT_EQ(next.layerColors[9], (LayerColorEntry{3, 3}));  // the site file's top; no per-user value yet
}

// A file dialog that fails: every other prompt is the scripted one.
class FailingFileDialog final : public platform::MessageService {
 public:
  explicit FailingFileDialog(std::shared_ptr<platform::ScriptedMessages> inner) : inner_(std::move(inner)) {}
  platform::MsgBoxResult MsgBox(std::string_view text, platform::MsgBoxStyle style, std::string_view title) override {
    return inner_->MsgBox(text, style, title);
  }
  std::string InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) override {
    return inner_->InputBox(prompt, title, defaultText);
  }
  platform::FileAnswer OpenFile(const platform::FilePrompt&) override { throw platform::Error(5, "", "no dialog"); }
  platform::FileAnswer SaveFile(const platform::FilePrompt&) override { throw platform::Error(5, "", "no dialog"); }
  platform::ColorAnswer ChooseColor(int32_t initialColor) override { return inner_->ChooseColor(initialColor); }
  platform::FontAnswer ChooseFont(const platform::FontSpec& font, int32_t color) override {
    return inner_->ChooseFont(font, color);
  }

 private:
  std::shared_ptr<platform::ScriptedMessages> inner_;
};

TEST_F(OptionsDialogTest, AFailingFileDialogIsTold) {
  platform::Services().messages = std::make_shared<FailingFileDialog>(messages);
  const auto before = options.layerColors;
  for (bool save : {false, true}) {
    messages->ClearShown();
    save ? dialog.SaveColorFile() : dialog.OpenColorFile();
    ASSERT_EQ(messages->Shown().size(), 1u) << save;
    EXPECT_EQ(messages->Last().text, "Error opening file: no dialog");
  }
  EXPECT_EQ(options.layerColors, before);
}

// The save dialog does not ask before replacing a file: the program's own question does, and No
// keeps the file.
TEST_F(OptionsDialogTest, SavingOverAColorFileAsksTheProgramsQuestion) {
  const std::string path = (dir / "mine.qxc").string();
  messages->QueueText(path);
  dialog.SaveColorFile();
  const std::string saved = ReadFile(path);
  ASSERT_FALSE(saved.empty());
  options.layerColors[9] = {5, 6};
  messages->ClearShown();
  messages->QueueText(path);
  messages->QueueAnswer(MsgBoxResult::No);
  dialog.SaveColorFile();
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_FALSE(messages->Shown()[0].asksBeforeReplacing);
  EXPECT_EQ(messages->Shown()[1].text, path + " already exists! Do you want to replace it?");
  EXPECT_EQ(messages->Shown()[1].title, "Write File");
  EXPECT_EQ(ReadFile(path), saved);
  messages->QueueText(path);
  messages->QueueAnswer(MsgBoxResult::Yes);
  dialog.SaveColorFile();
  EXPECT_NE(ReadFile(path), saved);
}

TEST_F(OptionsDialogTest, ZoomFactorAnswers) {
  MainView().SetZoomScale(10);
  struct Case {
    const char* answer;
    float zoom;  // 0: refused
  } cases[] = {{"0.5", 0}, {"51", 0}, {"2.125", 2.12f}, {"25%", 25}, {"2.135", 2.14f}, {"7.5", 7.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    MainView().SetZoomScale(10);
    messages->ClearShown();
    messages->QueueText(c.answer);
    if (c.zoom == 0) messages->QueueAnswer(MsgBoxResult::OK);
    const float passed = dialog.AskZoomFactor();
    EXPECT_NEAR(passed, c.zoom, 1e-5);
    if (c.zoom == 0) {
      EXPECT_EQ(messages->Last().text, "Enter a value from 1 to 50!");
      EXPECT_FLOAT_EQ(MainView().ZoomScale(), 10);
    }
  }
  EXPECT_EQ(dialog.ZoomMenuCaption().rfind("ViewPort Zoom Factor: ", 0), 0u);
}

}  // namespace
}  // namespace qx::test
