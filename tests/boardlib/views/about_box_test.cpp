/*
 * Checks the path from numbered texts to what the user sees in the about box. gsLoadResStrings
 * replaces captions and tips by the texts their numbers stand for, and Form_Load adds the
 * library's version data. The system info button looks up a program through the machine settings
 * and either starts it or shows a message. Settings, desktop, messages and the box presenter are
 * shared by the whole process, so a test installs its own before the action it watches.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boardlib/util/name_tables.h"
#include "boardlib/views/about_box.h"
#include "boardlib/views/res_form.h"
#include "platform/services.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/recording_surface.h"
#include "platform/ui/settings.h"
#include "tests/boardlib/views/view_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb::test {
namespace {

// An absent optional means the control has no such property at all, which is different from an
// empty text: an absent caption must stay absent, an empty tag merely names no text.
ResFormControl Control(std::string type, std::optional<std::string> caption, std::optional<std::string> tag,
                       std::optional<std::string> tip = std::nullopt) {
  ResFormControl c;
  c.TypeName = std::move(type);
  c.Caption = std::move(caption);
  c.Tag = std::move(tag);
  c.ToolTipText = std::move(tip);
  return c;
}

TEST(LoadResStrings, RelabelsEachKindOfControlAndSkipsWhatCannotBeAssigned) {
  ResForm form;
  form.Caption = "Mine";
  // A valid text number on the form itself. The form's caption still has to stay "Mine", because
  // only the controls are relabelled.
  form.Tag = "1014";
  form.Controls = {
      Control("Label", "a", "1014"),                         // 0: the text of its tag
      Control("Label", "b", ""),                             // 1: empty tag keeps the caption
      Control("Label", "c", "12abc"),                        // 2: a label needs a whole number
      Control("Label", "d", "1067"),                         // 3: the legal warning
      Control("CommandButton", "OK", "1069"),                // 4: no text 1069: kept
      Control("CommandButton", "e", "1012abc", "1013 tip"),  // 5: leading numbers
      Control("Menu", "1005", std::nullopt),                 // 6: a menu's caption is its number
      Control("Menu", "&File", std::nullopt),                // 7: not a number: kept
      Control("Frame", std::nullopt, "1003"),                // 8: no caption to set
      Control("CheckBox", "f", "-5", "0"),                   // 9: nothing above 0
  };
  ResFormControl tabs = Control("TabStrip", std::nullopt, std::nullopt);
  // The item fields are caption, text, tag and tip, in that order. The tag supplies the caption
  // and the tip holds its own number, so 1000 and 1001 are looked up separately.
  tabs.Items = {{"t1", std::nullopt, "1000", "1001"}, {"t2", std::nullopt, "x", "y"}};
  ResFormControl bar = Control("Toolbar", std::nullopt, std::nullopt);
  // Toolbar buttons carry only a tip here, and a tip that isn't a number, such as "tip", is kept.
  bar.Items = {{std::nullopt, std::nullopt, std::nullopt, "1002"},
               {std::nullopt, std::nullopt, std::nullopt, "tip"}};
  ResFormControl list = Control("ListView", std::nullopt, std::nullopt);
  list.Items = {{std::nullopt, "h1", "1300", std::nullopt}, {std::nullopt, "h2", "99999", std::nullopt}};
  // The order of these three calls fixes the indexes used below: tab strip 10, toolbar 11, list
  // 12.
  form.Controls.push_back(tabs);
  form.Controls.push_back(bar);
  form.Controls.push_back(list);

  gsLoadResStrings(form);

  // The form is changed in place, so the checks read the same controls that were passed in.
  const auto& c = form.Controls;
  EXPECT_EQ(form.Caption, "Mine");
  EXPECT_EQ(*c[0].Caption, "Reference Not Found");
  EXPECT_EQ(*c[1].Caption, "b");
  EXPECT_EQ(*c[2].Caption, "c");
  EXPECT_EQ(*c[3].Caption, gfGetResString(1067));
  EXPECT_NE(c[3].Caption->find("copyright"), std::string::npos);
  EXPECT_EQ(*c[4].Caption, "OK");
  // Unlike a label, a button takes the number at the start of its tag: "1012abc" finds text 1012,
  // and the tip "1013 tip" finds 1013. The label tagged "12abc" kept its caption.
  EXPECT_EQ(*c[5].Caption, "Duplicate Reference");
  EXPECT_EQ(*c[5].ToolTipText, "Invalid Keyword");
  EXPECT_EQ(*c[6].Caption, "Circuit Board File Not Found");
  EXPECT_EQ(*c[7].Caption, "&File");
  EXPECT_FALSE(c[8].Caption.has_value());
  EXPECT_EQ(*c[9].Caption, "f");
  EXPECT_EQ(*c[9].ToolTipText, "0");
  EXPECT_EQ(*c[10].Items[0].Caption, "File is NOT a valid Quorvex XML file!");
  EXPECT_EQ(*c[10].Items[0].ToolTipText, "File is NOT a valid GenCAM file!");
  EXPECT_EQ(*c[10].Items[1].Caption, "t2");
  EXPECT_EQ(*c[10].Items[1].ToolTipText, "y");
  EXPECT_EQ(*c[11].Items[0].ToolTipText, "Invalid Object!");
  EXPECT_EQ(*c[11].Items[1].ToolTipText, "tip");
  EXPECT_EQ(*c[12].Items[0].Text, "Current Part");  // the text before the colour
  EXPECT_EQ(*c[12].Items[1].Text, "h2");            // beyond 16 bits
}

class AboutBoxTest : public ViewTest {};

TEST_F(AboutBoxTest, LoadShowsTheLibraryAndTheSystemInfoButtonSaysItIsUnavailable) {
  frmAbout box;
  // Constructing the box doesn't load it: the label still has its design-time caption, and the
  // version data arrives with Form_Load.
  EXPECT_EQ(box.CaptionOf("lblVersion"), "Version");
  box.Form_Load();
  const LibraryVersionInfo& v = LibraryVersion();
  EXPECT_EQ(box.Caption(), v.Title);
  EXPECT_EQ(box.CaptionOf("lblTitle"), v.Title);
  EXPECT_EQ(box.CaptionOf("lblDescription"), v.FileDescription);
  EXPECT_EQ(box.CaptionOf("lblLegalNotice"), v.LegalCopyright);
  EXPECT_EQ(box.CaptionOf("lblVersion"), "Version " + std::to_string(v.Major) + "." +
                                             std::to_string(v.Minor) + "." + std::to_string(v.Revision));
  EXPECT_EQ(box.CaptionOf("lblDisclaimer"), gfGetResString(1067));
  EXPECT_EQ(box.CaptionOf("cmdOK"), "OK");  // no texts 1068 to 1073
  EXPECT_EQ(box.CaptionOf("cmdSysInfo"), "&System Info...");

  // Has to be installed before the click, so that the message is recorded for the checks instead
  // of waiting for a user.
  auto messages = platform::UseScriptedMessages();
  box.cmdSysInfo_Click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "System Information Is Unavailable At This Time");
  // The message leaves the box open; the OK button is what unloads it.
  EXPECT_TRUE(box.Loaded());
  box.cmdOK_Click();
  EXPECT_FALSE(box.Loaded());
}

TEST_F(AboutBoxTest, TheViewShowsTheBoxOnAnyButOtherThanTheLeftClickOfTheSideIndicator) {
  int shown = 0;
  std::string caption;
  // Stands in for showing the box to a user. The caption is copied during the call, so nothing
  // refers to the box once the presenter returns.
  SetAboutBoxPresenter([&](frmAbout& box) {
    ++shown;
    caption = box.Caption();
  });
  int sideClicks = 0;
  view->Events().ClickedOnSideIndicator = [&](qviSides) { ++sideClicks; };
  view->ShowAboutBox();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(caption, LibraryVersion().Title);
  view->SetControlSurface(std::make_shared<platform::RecordingSurface>(466, 522, 96.0));
  view->Resize(6996, 7836);
  // One unit in from the left edge of the vertical scroll bar and one below its lower end, which
  // is where the side indicator sits. Read after Resize, so that the point belongs to the layout
  // for the new size.
  const float x = view->VScroll1.Left + 1, y = view->VScroll1.Top + view->VScroll1.Height + 1;
  view->ControlMouseDown(2, 0, x, y);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(sideClicks, 0);
  // The left button on the same point raises the side event and must not open the box, so the
  // count stays at 2.
  view->ControlMouseDown(1, 0, x, y);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(sideClicks, 1);
  // The presenter holds references to local variables of this test, so it must not stay installed
  // after they are gone.
  SetAboutBoxPresenter(nullptr);
}

TEST(GetKeyValue, ReadsMachineValuesOfTheSettingsStore) {
  quorvex::test::TempFolder scratch("qx_about_keys");
  const std::string folder = (scratch.Path() / "about_keys").string();
  auto settings = std::make_shared<platform::FileSettingsStore>(folder);
  // The store is shared by the process; the saved one is put back on the last line so that later
  // tests don't read from this scratch folder.
  auto saved = platform::Services().settings;
  platform::Services().settings = settings;
  // The store takes one full key, while GetKeyValue gets root and subkey apart and has to join
  // them with a backslash to find the same entry.
  settings->SetMachineValue("HKLM\\SOFTWARE\\Tools", "PATH", "/opt/tool");
  settings->SetMachineValue("HKLM\\SOFTWARE\\Tools", "Count", "256");
  settings->SetMachineValue("HKLM\\SOFTWARE\\Tools", "Empty", "");
  std::string value = "before";
  EXPECT_TRUE(GetKeyValue("HKLM", "SOFTWARE\\Tools", "PATH", value));
  EXPECT_EQ(value, "/opt/tool");
  EXPECT_TRUE(GetKeyValue("HKLM", "SOFTWARE\\Tools", "Count", value));
  EXPECT_EQ(value, "256");
  // An entry that exists but is empty succeeds with "". Only the return value tells it apart from
  // a missing one.
  EXPECT_TRUE(GetKeyValue("HKLM", "SOFTWARE\\Tools", "Empty", value));
  EXPECT_EQ(value, "");
  value = "before";
  // A failed look-up also clears the output, so a caller can't keep a default in the variable and
  // rely on it surviving.
  EXPECT_FALSE(GetKeyValue("HKLM", "SOFTWARE\\Tools", "Missing", value));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(GetKeyValue("HKLM", "SOFTWARE\\Other", "PATH", value));
  platform::Services().settings = saved;
}

// The "System Info..." button starts the program the machine settings name, the first value
// before the second; only when neither gives a program file does the user see the message.
TEST(StartSysInfo, StartsTheProgramTheMachineSettingsNameElseSaysItIsUnavailable) {
  quorvex::test::TempFolder scratch("qx_about_sysinfo");
  const std::string tool = (scratch.Path() / "msinfo").string();
  const std::string folder = (scratch.Path() / "shared").string();
  std::filesystem::create_directories(scratch.Path());
  // Where a backslash is an ordinary character in file names, the second path is a single file
  // directly in the scratch folder, so no "shared" folder has to be created.
  for (const std::string& file : {tool, folder + "\\MSINFO32.EXE"}) std::ofstream(file) << "x";
  const std::string first = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
  const std::string second = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location";
  const struct {
    const char* name;
    std::string path, location;  // the two machine values; "" leaves one out
    std::string started;         // the program started, "" when the message is shown
  } cases[] = {
      {"the first value", tool, folder, tool},
      {"the second value's folder", "", folder, folder + "\\MSINFO32.EXE"},
      {"a folder without the program", "", tool, ""},
      {"a first value naming no file", (scratch.Path() / "none").string(), folder, ""},
      {"neither value", "", "", ""},
  };
  auto saved = platform::Services().settings;
  int n = 0;
  for (const auto& c : cases) {
    // A new folder for each case, because the store keeps its values in files and those of an
    // earlier case would otherwise be found again.
    auto settings = std::make_shared<platform::FileSettingsStore>(
        (scratch.Path() / ("keys" + std::to_string(++n))).string());
    platform::Services().settings = settings;
    if (!c.path.empty()) settings->SetMachineValue(first, "PATH", c.path);
    if (!c.location.empty()) settings->SetMachineValue(second, "MSINFO", c.location);
    // A new desktop for each case, so its list of started programs holds only what this click
    // started.
    auto desktop = std::make_shared<platform::Desktop>();
    platform::SetDesktop(desktop);
    auto messages = platform::UseScriptedMessages();
    frmAbout box;
    box.Form_Load();
    box.cmdSysInfo_Click();
    if (c.started.empty()) {
      ASSERT_EQ(messages->Shown().size(), 1u) << c.name;
      EXPECT_EQ(messages->Last().text, "System Information Is Unavailable At This Time") << c.name;
    } else {
      EXPECT_TRUE(messages->Shown().empty()) << c.name;
      // Compares the whole list: exactly one program, given by its path alone.
      EXPECT_EQ(desktop->StartedPrograms(), std::vector<std::string>{c.started}) << c.name;
    }
  }
  platform::SetDesktop(nullptr);
  platform::Services().settings = saved;
}

}  // namespace
}  // namespace qsb::test
