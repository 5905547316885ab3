// The view's persisted properties, progress relay, pad-access word and colour tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/views/view_state.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/property_store.h"
#include "platform/ui/settings.h"
#include "platform/ui/surface.h"
#include "tests/boardlib/views/view_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb::test {
namespace {

using QuorvexPropertiesTest = ViewTest;
using platform::PropertyStore;

// Each row puts one key into a store of its own and lets a newly created view read it, so a row
// cannot see what another row stored. Rows with an unusable value expect the default: colour
// 0xC0C0C0 reads as white, units 4 as inches, flip 3 as none. Neighbouring rows hold accepted
// values, which shows that the check does not simply discard what is stored.
TEST_F(QuorvexPropertiesTest, StoredValuesReadBackWithTheirChecks) {
  struct Case {
    const char* key;
    platform::PropertyValue stored;
    // A predicate instead of an expected value, because the rows look at different places:
    // getters, the units label, the picture's font, the tool-tip timer, and the zoom step in
    // ViewsState, which is not part of the view and so leaves the argument unused.
    std::function<bool(Quorvex&)> holds;
  };
  const std::vector<Case> cases = {
      {"BackColor", int32_t{0xC0C0C0}, [](Quorvex& v) { return v.BackColor() == qviBackColor::qvBCWhite; }},
      {"BackColor", int32_t{0}, [](Quorvex& v) { return v.BackColor() == qviBackColor::qvBCBlack; }},
      {"DisplayUnits", int32_t{4}, [](Quorvex& v) { return v.Units() == qviUnits::qvInches; }},
      {"DisplayUnits", int32_t{3},
       [](Quorvex& v) { return v.Units() == qviUnits::qvMilliMeters && v.lblUnits.Caption == "mm "; }},
      {"BottomViewFlip", int32_t{3},
       [](Quorvex& v) { return v.BottomViewFlip() == qviBottomViewFlip::qvBVFNone; }},
      {"BottomViewFlip", int32_t{2},
       [](Quorvex& v) { return v.BottomViewFlip() == qviBottomViewFlip::qvBVFVertical; }},
      {"FontName", std::string("Courier New"),
       [](Quorvex& v) { return v.FontName() == "Courier New" && v.Picture().Font().name == "Courier New"; }},
      {"ZoomScale", std::string("not a number"),
       [](Quorvex&) { return ViewsState().zoomStepFactor == 1.25f; }},
      {"ZoomScale", 1.5f, [](Quorvex&) { return ViewsState().zoomStepFactor == 1.5f; }},
      {"StatusBarVisible", false, [](Quorvex& v) { return !v.StatusBarVisible(); }},
      // A stored interval is applied as the setter applies it: 500 changes nothing.
      {"PopUpTimer", int32_t{500},
       [](Quorvex& v) { return v.MousePopUpTimer() == 4000 && v.tmrToolTip.Interval() == 4000; }},
      {"PopUpTimer", int32_t{20000},
       [](Quorvex& v) { return v.MousePopUpTimer() == 20000 && v.tmrToolTip.Interval() == 20000; }},
      {"PopUpTimer", int32_t{0}, [](Quorvex& v) { return v.MousePopUpTimer() == 0 && !v.tmrToolTip.Enabled(); }},
      // Integer keys: a value beyond 16 bits cannot be read as one and takes the default.
      {"PopUpTimer", int32_t{40000},
       [](Quorvex& v) { return v.MousePopUpTimer() == 4000 && v.tmrToolTip.Enabled(); }},
      {"OutlineWidth", int32_t{40000}, [](Quorvex& v) { return v.OutlineWidth() == 3; }},
      {"OutlineWidth", int32_t{7}, [](Quorvex& v) { return v.OutlineWidth() == 7; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PropertyStore store;
    store.Put(c.key, c.stored);
    auto v = Quorvex::Create();
    v->ReadProperties(store);
    EXPECT_TRUE(c.holds(*v));
  }
  // No "Font" and no "FontName": Arial Narrow.
  PropertyStore empty;
  // This uses the fixture's view, not a new one: reading an empty store must still set the font
  // name.
  view->ReadProperties(empty);
  EXPECT_EQ(view->FontName(), "Arial Narrow");
}

TEST_F(QuorvexPropertiesTest, SavingDefaultsWritesOnlyTheFontAndChangesAreNotified) {
  // Puts the properties at their defaults, so that the first write has nothing but the font to
  // store.
  view->InitNewInstance();
  PropertyStore store;
  view->WriteProperties(store);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"Font"});

  // Connected before the setters run, so each accepted change below puts its property name on the
  // store's list of changes.
  view->SetPropertyStore(&store);
  view->SetLayerButtonWidth(100);   // stored as 144
  view->SetLayerButtonWidth(2500);  // ignored, not notified
  // The percentage is kept to one decimal and turned into a factor: 12.3456 becomes 12.3, and 1 +
  // 12.3 / 100 gives the step 1.123 checked below.
  view->SetZoomScale(12.3456f);
  view->SetBackColor(qviBackColor::qvBCBlack);
  view->SetKeyBoardEnabled(false);
  // The font object goes to picMain; one the surface refuses leaves it as it was.
  platform::FontSpec font;
  font.name = "Courier New";
  font.size = 10;
  font.bold = true;
  view->SetFont(font);
  platform::FontSpec refused = font;
  refused.name = "Refused";
  refused.size = 0;
  // The refused font has a different name as well as size 0, so a partly applied font would show
  // up in the comparisons that follow.
  view->SetFont(refused);
  // The view's font, the picture's font and the separate font name must agree after the refusal;
  // all three still give Courier New.
  EXPECT_EQ(view->Font(), font);
  EXPECT_EQ(view->Picture().Font(), font);
  EXPECT_EQ(view->FontName(), "Courier New");
  EXPECT_EQ(view->LayerButtonWidth(), 144);
  EXPECT_FLOAT_EQ(ViewsState().zoomStepFactor, 1.123f);
  EXPECT_FLOAT_EQ(view->ZoomScale(), 12.3f);
  // The names stand in call order. Width 2500 left no entry, whereas "Font" appears twice because
  // the refused font is notified too.
  EXPECT_EQ(store.Changed(), (std::vector<std::string>{"LayerButtonWidth", "ZoomScale", "BackColor",
                                                       "KeyBoardEnabled", "Font", "Font"}));
  // The values now differ from their defaults, so this second write stores them. The fallbacks
  // passed to the reads (0, true, -1) differ from the expected results, so a missing key would
  // fail the checks.
  view->WriteProperties(store);
  EXPECT_FLOAT_EQ(store.ReadSingle("LayerButtonWidth", 0), 144);
  EXPECT_FALSE(store.ReadBool("KeyBoardEnabled", true));
  EXPECT_EQ(store.ReadLong("BackColor", -1), 0);
}

TEST_F(QuorvexPropertiesTest, PadAccessBitsAreSavedOnEveryLet) {
  quorvex::test::TempFolder scratch("qx_view_settings");
  const std::string folder = (scratch.Path() / "view_settings").string();
  auto settings = std::make_shared<platform::FileSettingsStore>(folder);
  // The settings store has to be in place before ReadProperties, which loads the pad-access word
  // from it and not from the property store.
  platform::Services().settings = settings;
  PropertyStore store;
  view->ReadProperties(store);  // the per-user word, 7 when absent
  EXPECT_TRUE(view->CompilerSetPadAccess(qviCompilerPadAccessDefaults::qvCPASetTHPins));
  // The word is a set of bits: 7 without the TH bit 4 is 3, and without the one-pin bit 1 it is 2,
  // the text expected in the settings.
  view->SetCompilerSetPadAccess(qviCompilerPadAccessDefaults::qvCPASetTHPins, false);
  view->SetCompilerSetPadAccess(qviCompilerPadAccessDefaults::qvCPASet1PinParts, false);
  EXPECT_EQ(settings->GetSetting("QuorvexSB", "CompilerSettings", "SetPadAccess"), "2");
  // SM plus TH when only SM is set: unchanged, still saved.
  settings->SaveSetting("QuorvexSB", "CompilerSettings", "SetPadAccess", "x");
  // The "x" just stored makes a skipped save visible. Clearing both bits of 6 from 2 would give 0,
  // so reading "2" proves two things: the combination was left alone and the word was written
  // again.
  view->SetCompilerSetPadAccess(static_cast<qviCompilerPadAccessDefaults>(6), false);
  EXPECT_EQ(settings->GetSetting("QuorvexSB", "CompilerSettings", "SetPadAccess"), "2");
}

TEST_F(QuorvexPropertiesTest, ProgressOfOneLoadRaisesOneHundredOnceAndGoesToTheLastView) {
  auto second = Quorvex::Create();  // created last: the reporting view
  std::vector<float> secondLoads;
  second->Events().LoadProgress = [&](float p) { secondLoads.push_back(p); };
  // reportingView is a weak reference, so the view must be alive when it is locked; the local
  // pointer keeps the second one alive. The first 100 is passed on and the next one dropped. The
  // 60 goes through but does not open the way for another 100, so the last is dropped as well.
  for (float p : {100.0f, 100.0f, 60.0f, 100.0f}) ViewsState().reportingView.lock()->fsRaiseLoadProgress(p);
  EXPECT_EQ(secondLoads, (std::vector<float>{100, 60}));
  EXPECT_TRUE(loads.empty());
  // The getter is called for its side effect: it moves the reporting role back to the fixture's
  // view, whose handler fills loads.
  view->System();  // asking again makes the first view the reporting one
  ViewsState().reportingView.lock()->fsRaiseLoadProgress(30);
  EXPECT_EQ(loads, (std::vector<float>{30}));
}

TEST_F(QuorvexPropertiesTest, PopUpTimerTakesZeroAndOneThousandTo31999) {
  view->SetMousePopUpTimer(2000);
  // 500 lies below the accepted range and 32000 one above its top, so both leave the 2000 set
  // before them.
  view->SetMousePopUpTimer(500);
  view->SetMousePopUpTimer(32000);
  EXPECT_EQ(view->MousePopUpTimer(), 2000);
  EXPECT_TRUE(view->tmrToolTip.Enabled());
  // Zero is the one accepted value under 1000; it is stored and also stops the timer.
  view->SetMousePopUpTimer(0);
  EXPECT_EQ(view->MousePopUpTimer(), 0);
  EXPECT_FALSE(view->tmrToolTip.Enabled());
  EXPECT_EQ(view->Version(), "10.2.7");
}

TEST_F(QuorvexPropertiesTest, ColourDefaultsComeFromTheStringTable) {
  using H = qviHighlightTypes;
  using C = qviSetColor;
  // The expected defaults of one highlight type, one field for each colour column that the loop
  // below asks for.
  struct Row {
    H type;
    int32_t screen, printer, grey;
  };
  const Row rows[] = {
      {H::qvHLCurrentPart, 0x0000FF, 0x00FFFF, 0},        {H::qvHLNet1, 0xFF00FF, 0xFF00FF, 0x6F6F6F},
      {H::qvHLNet2, 0x00AC00, 0x00FF00, 0x6F6F6F},        {H::qvHLPads, 0xAFAFAF, 0xC0C0C0, 0xAFAFAF},
      {H::qvHLDrillPoints, 0xDFDFDF, 0xDFDFDF, 0xDFDFDF}, {H::qvHLMarker2, 0xFF0000, 0xFF0000, 0},
      {H::qvHLPinOne, 0x8F8F8F, 0xC0C0C0, 0x8F8F8F},      {H::qvHLProbeKeepout, 0x0000FF, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.type));
    EXPECT_EQ(view->HighlightColors(r.type, C::qvSCScreen), r.screen);
    EXPECT_EQ(view->HighlightColors(r.type, C::qvSCPrinterColor), r.printer);
    EXPECT_EQ(view->HighlightColors(r.type, C::qvSCPrinterGreyScale), r.grey);
  }
  EXPECT_EQ(RenderingState().highlightColors[0].Name, "Current Part");
  // Layer colours live in a table of their own in LayersState, indexed by number and not read
  // through the view.
  const auto& layers = LayersState().layerTypeColors;
  EXPECT_EQ(layers[2].Screen, 0x8000FF);
  EXPECT_EQ(layers[2].GreyScale, 0x6F6F6F);
  EXPECT_EQ(layers[12].Screen, 0x8F8F8F);
  EXPECT_EQ(layers[12].GreyScale, 0);
  EXPECT_EQ(layers[8].GreyScale, 0x0F0F0F);

  // Above the table: 0 and no change; reading below 0 is the subscript error, setting changes
  // nothing; an unknown column reads grey scale.
  EXPECT_EQ(view->HighlightColors(static_cast<H>(31), C::qvSCScreen), 0);
  try {
    // The call has to throw; the failure after it is reached when no error comes.
    view->HighlightColors(static_cast<H>(-1), C::qvSCScreen);
    ADD_FAILURE() << "no error below 0";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kSubscriptOutOfRange);
  }
  // Unlike the read, a write below 0 raises nothing, so it needs no try block.
  view->SetHighlightColors(static_cast<H>(-1), C::qvSCScreen, 5);
  // Had this write landed in the grey column, the next read, which falls back to grey, would give
  // 5 instead of 0xAFAFAF.
  view->SetHighlightColors(H::qvHLPads, static_cast<C>(3), 5);
  EXPECT_EQ(view->HighlightColors(H::qvHLPads, static_cast<C>(3)), 0xAFAFAF);
  // The table is shared: a second System resets it.
  view->SetHighlightColors(H::qvHLNet2, C::qvSCScreen, 7);
  // A newly created view sees the 7 set through another one, so creating a view does not reset the
  // colours; creating a System does.
  EXPECT_EQ(Quorvex::Create()->HighlightColors(H::qvHLNet2, C::qvSCScreen), 7);
  System::Create();
  EXPECT_EQ(view->HighlightColors(H::qvHLNet2, C::qvSCScreen), 0x00AC00);
}

// A layer added to a board fills its pads with the view's "Pads" colour as the user set it.
TEST_F(QuorvexPropertiesTest, ANewLayerFillsItsPadsWithTheViewsPadsColour) {
  using H = qviHighlightTypes;
  using C = qviSetColor;
  CircuitBoard board;
  auto first = board.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
  EXPECT_EQ(first->PadsFillColor(), view->HighlightColors(H::qvHLPads, C::qvSCScreen));
  // The colour is taken when a layer is added, so the change must come before the second Add to
  // reach that layer.
  view->SetHighlightColors(H::qvHLPads, C::qvSCScreen, 0x123456);
  auto second = board.Layers()->Add("Bottom", qviLayerTypes::qvLTTrace, "Bottom");
  EXPECT_EQ(second->PadsFillColor(), 0x123456);
}

}  // namespace
}  // namespace qsb::test
