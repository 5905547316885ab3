// Windows asked about by name, window places kept in the settings (scratch configuration
// folder), and the face chosen for the probe labels.
#include <gtest/gtest.h>

#include <clocale>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/base/probe_fonts.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/board_switches.h"
#include "app/views/drill_def_helpers.h"
#include "app/views/form_windows.h"
#include "app/views/view_fonts.h"
#include "app/views/view_helper_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "tests/common/temp_folder.h"
#include "tests/common/comma_locale.h"

namespace qx::test {
namespace {

// Runs the window, font and drill helpers against process-wide state, with a real settings file
// behind them. SetUp resets the library, the services and the program state, then puts a store on
// a scratch folder into the fresh services. The tests and the functions under test work on that
// same store, so a test can plant a raw string for a load to read, or read back the exact text
// that a save wrote. The tests of opened models go one step further and let the session's
// ModelChanged signal trigger the load. TearDown resets the program and library state again.
class FormWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // scratch folder.
    ASSERT_FALSE(folder.Path().empty());
    settings = std::make_shared<platform::FileSettingsStore>((folder.Path() / "config").string());
    platform::Services().settings = settings;
  }
  void TearDown() override {
    ResetProgramState();
    qsb::ResetLibraryState();
  }
  quorvex::test::TempFolder folder{"quorvex_form_windows"};
  std::shared_ptr<platform::FileSettingsStore> settings;
};

TEST_F(FormWindowsTest, VisibilityAnswersFromTheWindowsLayer) {
  EXPECT_FALSE(gfIsFormVisible("frmPlates"));  // headless: no window is open
  int unloads = 0;
  std::vector<std::string> unloaded;
  // The callbacks answer, in this order, whether a window is visible, unload them all, and unload
  // one by name. The last two hold references to the locals above and are valid only while this
  // body runs.
  gsSetFormQueries({[](const std::string& name) { return name == "frmPlates"; }, [&] { ++unloads; },
                    [&](const std::string& name) { unloaded.push_back(name); }});
  EXPECT_TRUE(gfIsFormVisible("frmPlates"));
  // The callback compares exactly, so this also shows that the name reaches it without any change
  // of letter case.
  EXPECT_FALSE(gfIsFormVisible("FRMPLATES"));
  gsUnloadAllForms();
  EXPECT_EQ(unloads, 1);
  // Unloading by name goes through the third callback alone: the count of full unloads stays at 1.
  gsUnloadForm("frmPlates");
  EXPECT_EQ(unloaded, std::vector<std::string>{"frmPlates"});
  EXPECT_EQ(unloads, 1);
}

TEST_F(FormWindowsTest, PlacesAreStoredWithAPointAndBroughtBackOnScreen) {
  const FormRect defaults{200, 200, 4800, 3900};
  const FormRect screen{0, 0, 28800, 16200};
  FormRect place;
  // With nothing stored the load still succeeds and hands out the defaults.
  ASSERT_TRUE(gfLoadFormPosition("frmMagGlass", defaults, screen, place));
  EXPECT_EQ(place.left, 200);
  EXPECT_EQ(place.height, 3900);

  // The four parts are stored as left, top, width and height. Only a value with a fraction gets a
  // decimal point.
  gsSaveFormPosition("frmMagGlass", {1500.5, 300, 6000, 4000});
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "frmMagGlass", ""), "1500.5|300|6000|4000");
  ASSERT_TRUE(gfLoadFormPosition("frmMagGlass", defaults, screen, place));
  EXPECT_DOUBLE_EQ(place.left, 1500.5);

  struct Case {
    const char* stored;
    // The expected return value of the load; want is compared only when this is true.
    bool moves;
    FormRect want;
  };
  // The size is limited first, then the position. In the second row left may be at most 28800 -
  // 6000 = 22800, and top rises from -5000 to 0. In the third row 40000 by 20000 is cut to the
  // screen's 28800 by 16200, which leaves 0, 0 as the only place that fits.
  const Case cases[] = {
      {"1500,5|300|6000|4000", true, {1500.5, 300, 6000, 4000}},  // a comma read as the point
      {"90000|-5000|6000|4000", true, {22800, 0, 6000, 4000}},    // off the screen: brought back
      {"100|100|40000|20000", true, {0, 0, 28800, 16200}},        // larger than the screen
      {"100|100|0|4000", false, {}},                              // no width: stays where it is
      {"100|100", true, {100, 100, 4800, 3900}},                  // missing parts keep their defaults
      {"x|y|z|w", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    settings->SaveSetting("Quorvex", "Settings", "frmMagGlass", c.stored);
    // Starting from -1 shows that a successful load writes each of the four fields.
    FormRect got{-1, -1, -1, -1};
    ASSERT_EQ(gfLoadFormPosition("frmMagGlass", defaults, screen, got), c.moves);
    if (!c.moves) continue;
    EXPECT_DOUBLE_EQ(got.left, c.want.left);
    EXPECT_DOUBLE_EQ(got.top, c.want.top);
    EXPECT_DOUBLE_EQ(got.width, c.want.width);
    EXPECT_DOUBLE_EQ(got.height, c.want.height);
  }
}

TEST_F(FormWindowsTest, ProbeLabelFacesAndFontSettings) {
  using V = std::vector<std::string>;
  // Arial wins even from the end of the list; without it MS Sans Serif is taken ahead of names
  // listed earlier.
  EXPECT_EQ(gfPickFontNameFrom(V{"MS Sans Serif", "Courier", "Arial"}), "Arial");
  EXPECT_EQ(gfPickFontNameFrom(V{"Courier", "MS Sans Serif", "Tahoma"}), "MS Sans Serif");
  // Letter case counts, but a longer name will do: "arial" is passed over and "Arial Narrow" is
  // taken. With no match the first name in the list is used, and an empty list still gives
  // "Arial".
  EXPECT_EQ(gfPickFontNameFrom(V{"Courier", "arial", "Arial Narrow"}), "Arial Narrow");
  EXPECT_EQ(gfPickFontNameFrom(V{"Courier", "arial"}), "Courier");
  EXPECT_EQ(gfPickFontNameFrom(V{}), "Arial");

  platform::FontSpec font;
  // Name and size are blanked so that the values checked below must come from the load.
  font.name.clear();
  font.size = 0;
  gsLoadFontSetting(kProbesScreenFont, font, false);
  EXPECT_EQ(font.name, "Arial");
  EXPECT_EQ(font.size, 6.0f);
  EXPECT_FALSE(font.bold);
  EXPECT_FALSE(font.italic);

  // The size is written in the user's locale's decimal form and read back the same.
  font.size = 8.25f;
  font.bold = true;
  platform::FontSpec back;
  {
    // The braces end this object's life before the second save. The separator in the services is a
    // plain field and has to be set back by hand.
    const quorvex::test::CommaLocale comma;
    platform::Services().decimalSeparator = ',';
    gsSaveFontSetting(kProbesPrinterFont, font);
    EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "ProbesPrinterFontSize", ""), "8,25");
    gsLoadFontSetting(kProbesPrinterFont, back, true);
    platform::Services().decimalSeparator = '.';
  }
  // 8.25 and 9.5 are exact in binary, so plain equality is enough here.
  EXPECT_EQ(back.size, 8.25f);
  gsSaveFontSetting(kProbesPrinterFont, font);
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "ProbesPrinterFontSize", ""), "8.25");
  EXPECT_TRUE(back.bold);
  // The separator is a point again, yet a size stored with a comma is still read as 9.5.
  settings->SaveSetting("Quorvex", "Settings", "ProbesPrinterFontSize", "9,5");
  gsLoadFontSetting(kProbesPrinterFont, back, true);
  EXPECT_EQ(back.size, 9.5f);
}

TEST_F(FormWindowsTest, TheProbeScreenFontReachesEveryTestPointSet) {
  auto system = qsb::System::Create();
  auto board = system->Products().Add("P", "P1|")->CircuitBoards().Add("B");
  auto main = board->Fixtures()->Add("MFK|", "MFK|");
  auto alternates = board->Fixtures()->Add("ALTF|", "ALTF|");
  // This set hangs under a second product, so the font must be carried beyond the first product's
  // boards.
  auto second = system->Products().Add("Q", "Q1|")->CircuitBoards().Add("C")->Fixtures()->Add("MFK|", "MFK|");
  settings->SaveSetting("Quorvex", "Settings", "ProbesScreenFontSize", "11");
  settings->SaveSetting("Quorvex", "Settings", "ProbesScreenFontBold", "True");
  gsApplyProbesScreenFont(*system);
  for (const auto& set : {main, alternates, second}) {
    ASSERT_TRUE(set->Font());
    EXPECT_EQ(set->Font()->size, 11.0f);
    EXPECT_TRUE(set->Font()->bold);
    // Every set of every board shares the one font object.
    EXPECT_EQ(set->Font().get(), main->Font().get());
  }
  // Without a stored size the labels are 8 points.
  settings->SaveSetting("Quorvex", "Settings", "ProbesScreenFontSize", "");
  gsApplyProbesScreenFont(*system);
  EXPECT_EQ(main->Font()->size, 8.0f);
}

TEST_F(FormWindowsTest, AnOpenedModelTakesTheProbeFontAndTheInstanceLabels) {
  ProgramSubsystems();  // joins the session
  Session& session = CurrentSession();
  auto board = session.System().Products().Add("P", "P1|")->CircuitBoards().Add("B");
  auto main = board->Fixtures()->Add("MFK|", "MFK|");
  settings->SaveSetting("Quorvex", "Settings", "ProbesScreenFontSize", "12");
  // Set before the signal, because the labels are expected as a result of it.
  ViewHelpers().gShowCBInstances = true;
  // Nothing here applies the font directly; it arrives through what ProgramSubsystems joined to
  // the session.
  session.ModelChanged.Emit();
  ASSERT_TRUE(main->Font());
  EXPECT_EQ(main->Font()->size, 12.0f);
  EXPECT_TRUE(board->TextObjects()->Item(kInstanceLabelKey));
}

// A stored value that cannot be read ends the font's load: the labels keep 8 points and the values
// stored after it are not read.
TEST_F(FormWindowsTest, AnUnreadableStoredProbeFontValueEndsTheLoad) {
  ProgramSubsystems();
  Session& session = CurrentSession();
  auto main = session.System().Products().Add("P", "P1|")->CircuitBoards().Add("B")->Fixtures()->Add("MFK|", "MFK|");
  struct Case {
    const char *size, *bold, *italic;
    float wantSize;
    bool wantBold, wantItalic;
  };
  // Values are read in the order size, bold, italic. With "12", "maybe", "True" the size 12 is
  // kept, bold stays false and italic is never reached. An empty size is no failure: it gives 8
  // points and the load goes on to bold.
  const Case cases[] = {{"abc", "True", "True", 8, false, false}, {"0", "True", "True", 8, false, false},
                        {"-3", "True", "True", 8, false, false},  {"1e9", "True", "True", 8, false, false},
                        {"12", "maybe", "True", 12, false, false}, {"12", "True", "True", 12, true, true},
                        {"", "True", "", 8, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " " + c.bold + " " + c.italic);
    settings->SaveSetting("Quorvex", "Settings", "ProbesScreenFontSize", c.size);
    settings->SaveSetting("Quorvex", "Settings", "ProbesScreenFontBold", c.bold);
    settings->SaveSetting("Quorvex", "Settings", "ProbesScreenFontItalic", c.italic);
    // The same set serves each row, so a row must also clear what the one before left: the last
    // expects italic false right after a row that made it true.
    session.ModelChanged.Emit();
    ASSERT_TRUE(main->Font());
    EXPECT_EQ(main->Font()->size, c.wantSize);
    EXPECT_EQ(main->Font()->bold, c.wantBold);
    EXPECT_EQ(main->Font()->italic, c.wantItalic);
  }
}

TEST_F(FormWindowsTest, LoadedDrillDefinitionsAndTheirLookUps) {
  gsInitDrillDefs();
  const auto& defs = gDrillDefs().defs;
  // Standard and the three end mills.
  ASSERT_EQ(defs.size(), 4u);
  EXPECT_EQ(defs[0].Description, "Standard");
  EXPECT_FLOAT_EQ(defs[0].Diameter, 0.0689f);
  EXPECT_FLOAT_EQ(defs[0].BreakThru, 0.1f) << "inches past the plate: 30 would drive the drill 30 inches down";
  // IDs count from 1 while positions count from 0, so the definition at index 3 has ID 4.
  EXPECT_EQ(defs[0].ID, 1);
  EXPECT_EQ(defs[1].Description, ".125 End Mill");
  EXPECT_EQ(defs[3].ID, 4);
  EXPECT_EQ(defs[3].Type, 1);

  // An empty or unknown name gives index 0, which is also the place of "Standard"; the result
  // alone does not tell a miss from a hit.
  EXPECT_EQ(gfGetDrillDefIndex(""), 0);
  EXPECT_EQ(gfGetDrillDefIndex(".0625 End Mill"), 2);
  EXPECT_EQ(gfGetDrillDefIndex(".0625 end mill"), 0);  // letter case counts

  auto def = [](const char* description, float diameter, int16_t type, int32_t id) {
    DrillDef d;
    d.Description = description;
    d.Diameter = diameter;
    d.Type = type;
    d.ID = id;
    return d;
  };
  // Router comes first with the same diameter but another type, so a search by diameter alone
  // would return 7 where 8 is expected.
  std::vector<DrillDef> list = {def("Router", 0.125f, 1, 7), def("A", 0.125f, 0, 8), def("B", 0.125f, 0, 9)};
  // 0.1254 - 0.125 = 0.0004 is within the tolerance, while 0.128 further down is 0.003 away and
  // finds nothing.
  EXPECT_EQ(gfFindDrillDefID(&list, 0.1254f, 0), 8);  // under half a thousandth larger; first of two
  EXPECT_EQ(gfFindDrillDefID(&list, 0.125f, 1), 7);
  EXPECT_EQ(gfFindDrillDefID(&list, 0.128f, 0), 0);
  // A null list, an empty list and a failed search alike return 0, so 0 must not be used as the ID
  // of a definition.
  EXPECT_EQ(gfFindDrillDefID(nullptr, 0.125f, 0), 0);
  std::vector<DrillDef> empty;
  EXPECT_EQ(gfFindDrillDefID(&empty, 0.125f, 0), 0);
}

}  // namespace
}  // namespace qx::test
