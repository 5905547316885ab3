// The display colour options: defaults, the order site file < per-user settings, the ".qxc" file
// written and read back, damaged files and settings, and what an apply does to boards and views.
#include <filesystem>
#include <memory>
#include <string>

#include "app/shell/color_options.h"
#include "app/base/main_window_services.h"
#include "app/base/session.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/text_file.h"
#include "tests/app/shell/project_fixture.h"

namespace qx::test {
namespace {

using qsb::qviHighlightTypes;
using qsb::qviSetColor;

// The fixture gives each test its own options object and an isolated pair of sources: a site file
// under the temporary install folder and per-user values in the settings store. Both are read by
// Initialize, so a test writes its site file or settings first and calls Initialize afterwards;
// nothing here calls it for the test.
class ColorOptionsTest : public ProjectTest {
 protected:
  // The base set-up has to run first, because the lines after it use the inherited settings and
  // dir.
  void SetUp() override {
    ProjectTest::SetUp();
    // An install folder of the test's own: no site colour file unless a test writes one.
    settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2",
                              (dir / "install").string());
    std::filesystem::create_directories(dir / "install");
  }
  // The value goes in as raw text, so a test can also store malformed values such as "12|abc" or
  // "2x".
  void SaveOption(const std::string& key, const std::string& value) {
    settings->SaveSetting("Quorvex", "Settings", key, value);
  }
  void WriteSiteFile(const std::string& text) { WriteFile("install/Settings/ColorOptions.qxc", text); }
  // Feeds the parser from memory, so a case can use odd line endings, odd tag case or a cut-off
  // section without a file on disk.
  static void Read(frmOptions& o, const std::string& text) {
    platform::MemoryTextReader file(text);
    o.psReadColorOptions(file);
  }
  // Highlight defaults are compared with what the main view reports now, not with fixed numbers,
  // since the view supplies the colour where no setting does.
  static int32_t ViewColor(qviHighlightTypes t) {
    return MainView().HighlightColors(t, qviSetColor::qvSCScreen);
  }
  frmOptions options;
};

TEST_F(ColorOptionsTest, DefaultsWithoutSiteFileOrSettings) {
  options.Initialize();
  // Only entries 0 to 9 have defaults of their own to list; entries 10 to 27 all share 9408399,
  // which the loop fills in. Top and bottom start out equal for every entry.
  const int32_t expected[10] = {16711680, 9408399, 255, 65280, 9408399, 65535, 65535, 65535, 9408399, 0};
  ASSERT_EQ(options.layerColors.size(), 28u);
  for (int n = 0; n < 28; ++n) {
    const int32_t c = n < 10 ? expected[n] : 9408399;
    EXPECT_EQ(options.layerColors[static_cast<size_t>(n)], (LayerColorEntry{c, c})) << n;
  }
  EXPECT_EQ(options.BackColor, 16777215);
  EXPECT_EQ(options.PartHighlight, 4);
  for (int n = 0; n < 26; ++n)
    EXPECT_EQ(options.highlightColors[static_cast<size_t>(n)], ViewColor(static_cast<qviHighlightTypes>(n)));
  EXPECT_EQ(options.pointers, PointerSettings{});
}

TEST_F(ColorOptionsTest, PerUserSettingsWinOverTheSiteFile) {
  // Of these site values only some survive Initialize: the top colour 3 of layer 1 and Arrow1Color
  // 7. Layer 0 and Arrow2Width lose to the settings saved below, and highlight 4 and the back
  // colour end up with the values they would have without a site file.
  WriteSiteFile(
      "<LayerColors>\r\n    <Color>0|1|2</Color>\r\n    <Color>1|3|4</Color>\r\n</LayerColors>\r\n"
      "<HighLightColors>\r\n    <Color>4|77</Color>\r\n</HighLightColors>\r\n"
      "  <BackColor>0</BackColor>\r\n  <Arrow1Color>7</Arrow1Color>\r\n  <Arrow2Width>3</Arrow2Width>\r\n");
  SaveOption("LayerColor0", "5");
  SaveOption("Arrow2Width", "4");
  options.Initialize();
  EXPECT_EQ(options.layerColors[0], (LayerColorEntry{5, 5}));  // per-user, one number: both sides
  EXPECT_EQ(options.layerColors[1], (LayerColorEntry{3, 3}));  // site top stands and becomes the bottom
  EXPECT_EQ(options.pointers.Arrow1Color, 7);                  // site value stands
  EXPECT_EQ(options.pointers.Arrow2Width, 4);                  // per-user wins
  EXPECT_EQ(options.highlightColors[4],
            ViewColor(qviHighlightTypes::qvHLPads));  // the view's, not the site's
  // The site file asks for 0, yet the default white stands after Initialize.
  EXPECT_EQ(options.BackColor, 16777215);
}

TEST_F(ColorOptionsTest, PerUserValues) {
  // Bad text is handled by kind of value: "12|abc" keeps its readable top 12 and gets 0 for the
  // bottom, while "2x" is refused as a whole and PartHighlight stays at 4. A lone "255" sets both
  // sides.
  SaveOption("LayerColor3", "255");
  SaveOption("LayerColor4", "12|abc");
  SaveOption("HighlightColor1", "not a number");
  SaveOption("PartHighlight", "2x");
  SaveOption("HighLightColor2", "123");
  options.Initialize();
  EXPECT_EQ(options.layerColors[3], (LayerColorEntry{255, 255}));
  EXPECT_EQ(options.layerColors[4], (LayerColorEntry{12, 0}));
  EXPECT_EQ(options.highlightColors[1], ViewColor(qviHighlightTypes::qvHLNet1));
  EXPECT_EQ(options.highlightColors[2], 123);
  EXPECT_EQ(options.PartHighlight, 4);
  // Stored and read back by another object.
  options.layerColors[7] = {1, 2};
  options.pointers.Arrow1Type = 6;
  // Entry 7 was given different sides, {1, 2}, so the store must hold both numbers; a single
  // number would come back as the same colour twice. The second object shares only the settings
  // store with the first, so equality proves the values went through it.
  options.SaveToRegistry();
  frmOptions other;
  other.Initialize();
  EXPECT_EQ(other.layerColors, options.layerColors);
  EXPECT_EQ(other.highlightColors, options.highlightColors);
  EXPECT_EQ(other.pointers, options.pointers);
}

TEST_F(ColorOptionsTest, AColorFileWrittenAndReadBackIsEqual) {
  options.Initialize();
  for (size_t n = 0; n < options.layerColors.size(); ++n) {
    const int32_t top = static_cast<int32_t>(n * 1000 + 1);
    // From entry 10 on both sides must be equal for the round trip to hold, because the reader
    // gives such an entry its top colour on both sides. Entry 1 becomes 1001 and 1002, entry 12
    // becomes 12001 twice.
    options.layerColors[n] = {top, n < 10 ? top + 1 : top};
  }
  for (size_t n = 0; n < options.highlightColors.size(); ++n)
    options.highlightColors[n] = static_cast<int32_t>(n * 7);
  options.PartHighlight = 2;
  options.BackColor = 0;
  // The initialiser runs arrow by arrow (colour, type, width of the first, then of the second),
  // whereas the file groups by property: both colours, both types, both widths. Six different
  // numbers make a swapped field show up.
  options.pointers = {1, 6, 3, 2, 4, 5};
  const std::string path = (dir / "colors.qxc").string();
  ASSERT_TRUE(options.WriteColorOptionsFile(path));
  const std::string text = ReadFile(path);
  // With a start position of 0, rfind can match only at the very beginning, so this checks that
  // the file starts with the layer section.
  EXPECT_EQ(text.rfind("<LayerColors>\r\n    <Color>0|1|2</Color>\r\n    <Color>1|1001|1002</Color>\r\n", 0),
            0u);
  EXPECT_NE(text.find("</LayerColors>\r\n<HighLightColors>\r\n    <Color>0|0</Color>\r\n"),
            std::string::npos);
  EXPECT_NE(
      text.find("</HighLightColors>\r\n  <PartHighLight>2</PartHighLight>\r\n  <BackColor>0</BackColor>\r\n"
                "  <Arrow1Color>1</Arrow1Color>\r\n  <Arrow2Color>2</Arrow2Color>\r\n  "
                "<Arrow1Type>6</Arrow1Type>\r\n"
                "  <Arrow2Type>4</Arrow2Type>\r\n  <Arrow1Width>3</Arrow1Width>\r\n  "
                "<Arrow2Width>5</Arrow2Width>\r\n"),
      std::string::npos);
  frmOptions back;
  // Initialize fills the new object with defaults that differ from the written values, so the
  // equalities below can come only from reading the file.
  back.Initialize();
  ASSERT_TRUE(back.ReadColorOptionsFile(path));
  EXPECT_EQ(back.layerColors, options.layerColors);
  EXPECT_EQ(back.highlightColors, options.highlightColors);
  EXPECT_EQ(back.PartHighlight, 2);
  EXPECT_EQ(back.BackColor, 0);
  EXPECT_EQ(back.pointers, options.pointers);
  // Reading a file also renews the copy of the pointers kept for a restore, not just the pointers
  // in use.
  EXPECT_EQ(back.pointersAtOpen, options.pointers);
}

TEST_F(ColorOptionsTest, ColorLinesOfTheReader) {
  options.Initialize();
  // Section tags match in any letter case and bare line feeds are accepted. A line whose index is
  // no number is skipped. Unlike a per-user setting, a bad colour field leaves the old value:
  // "5|x|8" keeps the top at 65535 and sets the bottom to 8.
  Read(options,
       "<layercolors>\n<Color>12|100|200</Color>\n<Color>3|100|200</Color>\n<Color>abc|1|1</Color>\n"
       "<Color>40|9|9</Color>\n<Color>100000000|5|5</Color>\n<Color>5|x|8</Color>\n</LAYERCOLORS>\n"
       "<PARTHIGHLIGHT>1</PARTHIGHLIGHT>\n");
  // Entry 12 drops the bottom 200 and uses its top colour for both sides, while entry 3 keeps its
  // two colours.
  EXPECT_EQ(options.layerColors[12], (LayerColorEntry{100, 100}));
  EXPECT_EQ(options.layerColors[3], (LayerColorEntry{100, 200}));
  ASSERT_EQ(options.layerColors.size(), 41u);  // grown for 40; the huge index is ignored
  // Entries created only to reach index 40 are zero, not the default grey of the original 28.
  EXPECT_EQ(options.layerColors[30], (LayerColorEntry{0, 0}));
  EXPECT_EQ(options.layerColors[40], (LayerColorEntry{9, 9}));
  EXPECT_EQ(options.layerColors[5], (LayerColorEntry{65535, 8}));  // the bad field keeps its value
  EXPECT_EQ(options.PartHighlight, 1);
  // A file that ends inside a section stops there.
  Read(options, "<HighlightColors>\n<Color>2|42</Color>\n");
  // The closing tag is missing, but the entry read before the end of the text still counts.
  EXPECT_EQ(options.highlightColors[2], 42);
}

TEST_F(ColorOptionsTest, LookupBounds) {
  options.Initialize();
  // After Initialize there are 28 entries, so 30 and -1 are both out of range and give 0 instead
  // of reading outside the list.
  EXPECT_EQ(options.LayerColor(30, 1), 0);
  EXPECT_EQ(options.LayerColor(-1, 1), 0);
  options.layerColors[3] = {11, 22};
  EXPECT_EQ(options.LayerColor(3, 0), 11);
  EXPECT_EQ(options.LayerColor(3, 2), 22);
  // Of the sides tried here only 2 selects the bottom colour; 0 and 6 both give the top one.
  EXPECT_EQ(options.LayerColor(3, 6), 11);
  // Names exist for indexes 0 to 25 and layer types for 0 to 27; the first index past each end
  // gives an empty string.
  EXPECT_EQ(frmOptions::HighlightName(26), "");
  EXPECT_EQ(frmOptions::HighlightName(25), "Dragging Object");
  EXPECT_EQ(frmOptions::HighlightName(13), "ViewPort Outline");
  EXPECT_EQ(frmOptions::GetLayerType(28), "");
  EXPECT_EQ(frmOptions::GetLayerType(27), "GRAPHIC");
  EXPECT_EQ(frmOptions::GetLayerType(8), "BOARDOUTLINE");
}

// Adds a board with one layer for each colouring rule: copper on top and inside, power on the
// bottom, a solder mask and a legend. The options are still not initialised here, so each test
// does that before it applies anything.
class ApplyColorsTest : public ColorOptionsTest {
 protected:
  void SetUp() override {
    ColorOptionsTest::SetUp();
    auto product = CurrentSession().System().Products().Add("P", "P|");
    board = product->CircuitBoards().Add("B", "B");
    auto& layers = *board->Layers();
    conductor = layers.Add("Top", qsb::qviLayerTypes::qvLTConductor, "Top");
    conductor->SetSurface(qsb::qviSides::qvTop);
    inner = layers.Add("Inner", qsb::qviLayerTypes::qvLTConductor, "Inner");
    inner->SetSurface(qsb::qviSides::qvInternal);
    power = layers.Add("PowerBottom", qsb::qviLayerTypes::qvLTPower, "PowerBottom");
    power->SetSurface(qsb::qviSides::qvBottom);
    mask = layers.Add("Mask", qsb::qviLayerTypes::qvLTSolderMask, "Mask");
    mask->SetSurface(qsb::qviSides::qvTop);
    legend = layers.Add("Legend", qsb::qviLayerTypes::qvLTLEGEND, "Legend");
    legend->SetSurface(qsb::qviSides::qvTop);
    // A marker value: it must still be 99 after an apply, which shows that a conductor's pad
    // foreground is left alone.
    conductor->SetPadsForeColor(99);
  }
  // A drill table from and to the layer (by the layer's key).
  std::shared_ptr<qsb::Drill> AddDrill(const std::string& key, qsb::qviGCHoleType type,
                                       const qsb::Layer& layer) {
    auto drill = board->DrillCollection()->Add(key, key);
    drill->SetHoleType(type);
    // Both ends lie on the same layer, so that layer alone decides whether the drill counts as
    // internal.
    drill->SetFromLayer(layer.Key());
    drill->SetToLayer(layer.Key());
    return drill;
  }
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Layer> conductor, inner, power, mask, legend;
};

TEST_F(ApplyColorsTest, LayersPadsDrillsAndFlexProbes) {
  options.Initialize();
  // Each changed entry gets a number of its own, so every result below can be traced to its
  // source: layer entry 2 feeds the power layer, highlight 4 the conductor pads, and 6, 7 and 8
  // the drills.
  options.layerColors[2] = {1000, 2000};
  options.highlightColors[4] = 4444;
  options.highlightColors[6] = 6666;
  options.highlightColors[7] = 7777;
  options.highlightColors[8] = 8888;
  options.flexProbeColor = 4242;
  auto electrical = AddDrill("E", qsb::qviGCHoleType::qvHTElectrical, *conductor);
  auto internal = AddDrill("I", qsb::qviGCHoleType::qvHTElectrical, *inner);
  auto tooling = AddDrill("T", qsb::qviGCHoleType::qvHTTooling, *conductor);
  auto mechanical = AddDrill("M", qsb::qviGCHoleType::qvHTMechanical, *inner);
  auto flex = board->Fixtures()->Add("FPFK|1", "FPFK|1");
  flex->TPAdd(1, "F1", 1, 1, qsb::qviSides::qvTop, 0.05f);
  auto main = board->Fixtures()->Add("MFK|", "MFK|");
  main->TPAdd(1, "M1", 1, 1, qsb::qviSides::qvTop, 0.05f);
  // Taken before the apply, to prove that the flex probe colour does not reach the other fixture.
  const int32_t mainColor = main->TPColor(1);
  options.ApplyColorsToCB(*board);

  EXPECT_EQ(power->Color(qviSetColor::qvSCScreen), 2000);  // bottom layer: bottom colour
  EXPECT_EQ(power->Color(qviSetColor::qvSCPrinterColor), 2000);
  EXPECT_EQ(conductor->Color(qviSetColor::qvSCScreen), 16711680);
  EXPECT_EQ(conductor->PadsFillColor(), 4444);
  EXPECT_EQ(conductor->PadsForeColor(), 99);
  EXPECT_EQ(mask->Color(qviSetColor::qvSCScreen), 65535);
  // Mask pads are drawn 10 below the layer's own colour, 65535 - 10 = 65525, for fill and
  // foreground alike; highlight 4 plays no part.
  EXPECT_EQ(mask->PadsFillColor(), 65525);
  EXPECT_EQ(mask->PadsForeColor(), 65525);
  EXPECT_EQ(legend->PadsFillColor(), 9408399);
  EXPECT_EQ(electrical->Color(qviSetColor::qvSCScreen), 6666);
  EXPECT_EQ(internal->Color(qviSetColor::qvSCScreen), 7777);
  EXPECT_EQ(tooling->Color(qviSetColor::qvSCScreen), 8888);
  // An inner layer changes the colour of electrical drills only: this mechanical drill on the
  // inner layer still takes highlight 6, not 7.
  EXPECT_EQ(mechanical->Color(qviSetColor::qvSCScreen), 6666);
  EXPECT_EQ(flex->DrawWidth(), 3);
  EXPECT_EQ(flex->TPColor(1), 4242);
  EXPECT_EQ(main->TPColor(1), mainColor);

  // A solder mask darker than the step never goes below black.
  options.layerColors[5] = {5, 5};
  options.ApplyColorsToCB(*board);
  // 5 - 10 would be -5, so the result is held at 0.
  EXPECT_EQ(mask->PadsFillColor(), 0);
}

TEST_F(ApplyColorsTest, TheMainWindowServicesApplyTheOptions) {
  // With the installed object dropped, MainWindow() must still provide services that apply
  // colours. They read the shared gfrmOptions(), not the fixture's own options, so the shared
  // object is the one set up here.
  Program().mainWindow.reset();
  gfrmOptions().Initialize();
  gfrmOptions().layerColors[0] = {31, 32};
  MainWindow().ApplyColorsToCB(*board);
  EXPECT_EQ(conductor->Color(qviSetColor::qvSCScreen), 31);
}

TEST_F(ApplyColorsTest, ApplyAndRestoreTheCopiesTakenAtOpen) {
  options.Initialize();
  // The copies must be taken after Initialize and before the edits below, because they are the
  // state that the restore returns to.
  options.TakeCopiesAtOpen();
  const int32_t pads = options.highlightColors[4];
  options.layerColors[0] = {1, 1};
  options.highlightColors[4] = 4321;
  options.PartHighlight = 0;
  options.BackColor = 0;
  options.pointers.Arrow1Color = 5;
  // False applies the edited values; the options' 0 for back colour and part highlight become
  // black and none in the view.
  options.ApplyColorsToSystem(false);
  EXPECT_EQ(conductor->Color(qviSetColor::qvSCScreen), 1);
  EXPECT_EQ(ViewColor(qviHighlightTypes::qvHLPads), 4321);
  EXPECT_EQ(MainView().BackColor(), qsb::qviBackColor::qvBCBlack);
  EXPECT_EQ(MainView().PartHighlight(), qsb::qviPartHighlight::qvPHNone);

  // True puts the copies back into the options as well as onto the board and the view, so the
  // edits are gone from both places.
  options.ApplyColorsToSystem(true);
  EXPECT_EQ(conductor->Color(qviSetColor::qvSCScreen), 16711680);
  EXPECT_EQ(ViewColor(qviHighlightTypes::qvHLPads), pads);
  EXPECT_EQ(MainView().BackColor(), qsb::qviBackColor::qvBCWhite);
  EXPECT_EQ(MainView().PartHighlight(), qsb::qviPartHighlight::qvPHFillOutline);
  EXPECT_EQ(options.layerColors[0], (LayerColorEntry{16711680, 16711680}));
  EXPECT_EQ(options.pointers, PointerSettings{});
}

// Every copper layer takes the conductor entry's colour of its side: the bottom colour on the
// bottom, the top colour on the top and on inner layers; the defaults are blue on both sides, as
// the layer menu's "default colour" gives them back.
TEST_F(ApplyColorsTest, CopperLayersTakeTheConductorColourOfTheirSide) {
  auto& layers = *board->Layers();
  auto bottomCopper = layers.Add("Bottom", qsb::qviLayerTypes::qvLTConductor, "Bottom");
  bottomCopper->SetSurface(qsb::qviSides::qvBottom);
  options.Initialize();
  struct Case {
    LayerColorEntry entry;
    int32_t top, inner, bottom;
  } cases[] = {
      {{16711680, 16711680}, 16711680, 16711680, 16711680},
      {{77, 88}, 77, 77, 88},
  };
  // The first case has equal sides and cannot tell top from bottom; the second can, with 77 and
  // 88. Both run on the same board, so the second apply also has to replace the colours of the
  // first.
  for (const Case& c : cases) {
    options.layerColors[0] = c.entry;
    options.ApplyColorsToCB(*board);
    for (const auto& [layer, want] : {std::pair{conductor, c.top}, {inner, c.inner}, {bottomCopper, c.bottom}}) {
      EXPECT_EQ(layer->Color(qviSetColor::qvSCScreen), want) << layer->Name();
      EXPECT_EQ(layer->Color(qviSetColor::qvSCPrinterColor), want) << layer->Name();
      // The lookup by side must agree with what the apply painted; the layer's surface value is
      // passed directly as the side number.
      EXPECT_EQ(options.LayerColor(0, static_cast<int32_t>(layer->Surface())), want) << layer->Name();
    }
  }
}

}  // namespace
}  // namespace qx::test
