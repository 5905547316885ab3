// The plot file import settings: first start, a bold font read back, a stored colour that is no
// number, swatch and font prompts with OK and Cancel.
#include <gtest/gtest.h>

#include <memory>

#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/model/plot_import_form.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

class PlotImportFormTest : public ::testing::Test {
 protected:
  // The services are reset first, because the settings store and the scripted messages are put in
  // place afterwards. A failed ASSERT here makes gtest skip the test body, so no test runs with
  // settings outside a temp folder.
  void SetUp() override {
    platform::ResetServices();
    ResetProgramState();
    ASSERT_FALSE(folder.Path().empty());
    platform::Services().settings =
        std::make_shared<platform::FileSettingsStore>((folder.Path() / "config").string());
    messages = platform::UseScriptedMessages();
  }
  // TearDown runs before the fixture's members are destroyed, so the services are reset while the
  // temp folder object still exists.
  void TearDown() override { platform::ResetServices(); }
  quorvex::test::TempFolder folder{"quorvex_plot_import"};
  std::shared_ptr<platform::ScriptedMessages> messages;
};

TEST_F(PlotImportFormTest, FirstStartGivesBlackPensAndArialNarrow) {
  frmPlotImport form;
  // Values other than the defaults go in first, so the zeros and the cleared bold flag below must
  // come from Load.
  form.penColors.fill(7);
  form.fontBold = true;
  form.Load();
  for (int32_t c : form.penColors) EXPECT_EQ(c, 0);
  EXPECT_EQ(form.fontName, "Arial Narrow");
  EXPECT_FALSE(form.fontBold);
}

TEST_F(PlotImportFormTest, ChosenColourAndBoldFontAreWrittenOnUnloadAndReadBack) {
  frmPlotImport form;
  form.Load();
  // The answer is queued before the click that uses it. 0x00FF80 is 65408, the decimal text found
  // later under PenColor3, which has the same index as the click.
  messages->QueueColor(0x00FF80);
  EXPECT_TRUE(form.PenColorClick(3));
  messages->QueueCancel();
  EXPECT_FALSE(form.PenColorClick(4));  // Cancel keeps the colour
  platform::FontSpec chosen;
  chosen.name = "Courier New";
  chosen.size = 14;
  chosen.bold = true;
  chosen.italic = true;
  messages->QueueFont(chosen, 255);
  EXPECT_TRUE(form.SetFontClick());
  // Only the name and bold are kept: the next prompt opens at size 8, not bold, not italic.
  const platform::FontSpec preset = form.FontPreset();
  EXPECT_EQ(preset.name, "Courier New");
  EXPECT_EQ(preset.size, 8.0f);
  EXPECT_FALSE(preset.bold);
  EXPECT_FALSE(preset.italic);
  form.Unload();
  EXPECT_EQ(GetTarnwickSetting("PlotFileFontBold", ""), "True");
  EXPECT_EQ(GetTarnwickSetting("PlotFileFontName", ""), "Courier New");
  EXPECT_EQ(GetTarnwickSetting("PenColor3", ""), std::to_string(0x00FF80));
  EXPECT_EQ(GetTarnwickSetting("PenColor4", ""), "0");

  // A new form shares no members with the first, so what it holds after Load was read from the
  // settings.
  frmPlotImport again;
  again.Load();
  EXPECT_TRUE(again.fontBold);
  EXPECT_EQ(again.fontName, "Courier New");
  EXPECT_EQ(again.penColors[3], 0x00FF80);
  messages->QueueCancel();
  EXPECT_FALSE(again.SetFontClick());  // Cancel changes nothing
  EXPECT_TRUE(again.fontBold);
  EXPECT_EQ(again.fontName, "Courier New");
}

TEST_F(PlotImportFormTest, StoredColourThatIsNoNumberReadsAsBlack) {
  // Spaces around a number are accepted, but the whole text must be a number from 0 to 16777215
  // (0xFFFFFF). One more, 16777216, gives 0, and so does a value too large for 64 bits.
  struct Case {
    const char* stored;
    int32_t colour;
  } cases[] = {{"255", 255}, {" 65280 ", 65280}, {"red", 0}, {"12abc", 0}, {"", 0},
               {"-5", 0},    {"16777216", 0},    {"99999999999999999999", 0}, {"16777215", 0xFFFFFF}};
  for (const Case& c : cases) {
    EXPECT_EQ(gfPenColorFromText(c.stored), c.colour) << c.stored;
  }
  SaveTarnwickSetting("PenColor0", "blue");
  SaveTarnwickSetting("PenColor7", "4210752");
  SaveTarnwickSetting("PlotFileFontBold", "maybe");
  frmPlotImport form;
  form.Load();
  EXPECT_EQ(form.penColors[0], 0);
  EXPECT_EQ(form.penColors[7], 4210752);
  EXPECT_FALSE(form.fontBold);
  // Unload stores the colour the form holds, so the text "blue" is replaced by "0".
  form.Unload();  // writes a number back
  EXPECT_EQ(GetTarnwickSetting("PenColor0", ""), "0");
}

}  // namespace
}  // namespace qx::test
