// The print window's logic over the reports fixture's board: opening and closing give every
// object back its state, page scale and pen checks, the stored settings, the title and legend
// boxes, the part-number groups, the printer steps and the coordinate reference reports.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "app/reports/print_form.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/core/error.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/printers.h"
#include "platform/ui/recording_surface.h"
#include "tests/app/reports/reports_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

// A printer dialog that fails when shown, with the error number given.
struct PfFailingPrintDialog final : platform::PrintDialogService {
  platform::PrintDialogAnswer ShowPrintDialog(const platform::PrintDialogRequest&) override {
    throw platform::Error(number, "Printer", "driver gone");
  }
  int32_t number = 482;
};

class PrintFormTest : public ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    MainView().SetCurrentCircuitBoard(board);
  }
  void TearDown() override {
    print.Unload();
    platform::ResetPrintDialog();
    ReportsTest::TearDown();
  }
  std::shared_ptr<platform::RecordingPrinter> InstallPrinters(int count) {
    auto list = std::make_shared<platform::FixedPrinterList>();
    std::shared_ptr<platform::RecordingPrinter> first;
    for (int i = 0; i < count; ++i) {
      auto printer = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
      printer->SetDeviceName("Printer " + std::to_string(i + 1));
      printer->SetDriverName("Driver " + std::to_string(i + 1));
      printer->SetPort("LPT" + std::to_string(i + 1) + ":");
      if (!first) first = printer;
      list->Add(printer);
    }
    platform::Services().printers = list;
    installed_.push_back(list);
    return first;
  }
  frmPrint print;

 private:
  // The rendering state points at a printer of the list installed when it was chosen: every list
  // a test installs stays alive until the window is unloaded.
  std::vector<std::shared_ptr<platform::FixedPrinterList>> installed_;
};

TEST_F(PrintFormTest, ClosingGivesEveryObjectItsOwnStateBack) {
  auto parts = board->Parts();
  auto r1 = parts->Item(1);
  r1->SetVisible(false);
  const std::string tagBefore = r1->Tag();
  auto setFont = std::make_shared<platform::FontSpec>();
  setFont->name = "Set Face";
  setFont->size = 11;
  MainSet()->SetFont(setFont);
  auto second = board->Fixtures()->Add("ALT|", "ALT|");
  auto secondFont = std::make_shared<platform::FontSpec>();
  secondFont->name = "Other Face";
  second->SetFont(secondFont);

  print.Load(MainView());
  EXPECT_TRUE(print.Loaded());
  EXPECT_EQ(MainSet()->Font()->size, 6.0f);  // the probe print font while open
  print.SetPrintParts(0);                    // "Print All Parts" shows the hidden part
  EXPECT_TRUE(r1->Visible());
  // A project saved meanwhile keeps the part's own Tag.
  EXPECT_EQ(r1->Tag(), tagBefore);
  print.Unload();
  EXPECT_FALSE(print.Loaded());
  EXPECT_FALSE(r1->Visible());
  EXPECT_EQ(r1->Tag(), tagBefore);
  EXPECT_EQ(MainSet()->Font()->name, "Set Face");
  EXPECT_EQ(MainSet()->Font()->size, 11.0f);
  EXPECT_EQ(second->Font()->name, "Other Face");
  // Hidden by "Hide All Parts" while open: shown again at closing.
  r1->SetVisible(true);
  print.Load(MainView());
  print.SetPrintParts(2);
  EXPECT_FALSE(r1->Visible());
  print.Unload();
  EXPECT_TRUE(r1->Visible());
}

TEST_F(PrintFormTest, VideoBoardLoadAndUnload) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  auto video = CurrentSession().System().Products().Add("VIDEO");
  ASSERT_TRUE(qdr::test::RunGenCADImportOfCopy(
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad", dir, video));
  auto vb = video->CircuitBoards().Item(1);
  auto set = vb->Fixtures()->Add("MFK|", "MFK|");
  static const char* kNumbers[] = {"PA-100", "PB-75", "PC-50"};
  for (int i = 0; i < 40; ++i) {
    const int32_t tp =
        set->TPAdd(i + 1, "V" + std::to_string(i), 0.1f * i, 1.0f, qsb::qviSides::qvTop, 0.05f);
    set->SetTPPartNumber(tp, kNumbers[i % 3]);
    set->SetTPFamily(tp, static_cast<int16_t>(1 + i % 3));
  }
  auto parts = vb->Parts();
  ASSERT_GT(parts->Count(), 10);
  auto partsFont = std::make_shared<platform::FontSpec>();
  partsFont->name = "Board Face";
  partsFont->size = 9;
  parts->SetFont(partsFont);
  parts->Item(2)->SetVisible(false);
  for (const auto& part : *parts) part->SetFillStyle(qsb::qviFillStyle::qvFillTransparent);
  // The fill style every part of the board is drawn with.
  auto fillStyles = [&parts] {
    std::set<qsb::qviFillStyle> styles;
    for (const auto& part : *parts) styles.insert(part->FillStyle());
    return styles;
  };
  MainView().SetCurrentCircuitBoard(vb);
  MainView().SetSide(qsb::qviSides::qvTop);

  print.Load(MainView());
  ASSERT_EQ(print.partNumbers.size(), 3u);
  EXPECT_EQ(print.partNumbers[0].Count + print.partNumbers[1].Count + print.partNumbers[2].Count, 40);
  EXPECT_EQ(print.partNumbers[0].Count, 14);
  EXPECT_EQ(fillStyles(), std::set{qsb::qviFillStyle::qvFillSolid});  // "Draw Fill" checked
  print.SetDrawFill(false);
  EXPECT_EQ(fillStyles(), std::set{qsb::qviFillStyle::qvFillTransparent});
  print.SetShowPartNames(false);
  print.SetShowPinNames(false);
  print.SetPartsFont(platform::FontSpec{"Print Face", 7});
  print.SetPrintParts(0);
  EXPECT_TRUE(parts->Item(2)->Visible());
  print.Unload();
  EXPECT_EQ(parts->Font()->name, "Board Face");
  EXPECT_EQ(parts->Font()->size, 9.0f);
  EXPECT_FALSE(parts->Item(2)->Visible());
  EXPECT_TRUE(parts->Item(1)->Visible());
  EXPECT_TRUE(parts->Visible());
  EXPECT_EQ(fillStyles(), std::set{qsb::qviFillStyle::qvFillSolid});
  // The names flags keep what the window gave them.
  EXPECT_FALSE(parts->PrintNames());
  EXPECT_FALSE(parts->PrintPinsNames());
  for (int32_t i = 1; i <= set->TPCount(); ++i) EXPECT_TRUE(set->TPVisible(i));
}

TEST_F(PrintFormTest, WithoutACurrentBoardFontsComeBackAndNoPartNumbers) {
  MainView().SetCurrentCircuitBoard(nullptr);
  auto own = std::make_shared<platform::FontSpec>();
  own->name = "Own Face";
  own->size = 12;
  MainSet()->SetFont(own);
  board->Parts()->SetFont(std::make_shared<platform::FontSpec>(*own));
  print.Load(MainView());
  EXPECT_TRUE(print.partNumbers.empty());
  EXPECT_EQ(print.MainFixture(), nullptr);
  print.SelectScale(1);  // fits the whole system
  EXPECT_EQ(print.scaleText, "1 To 1");
  print.Unload();
  EXPECT_EQ(MainSet()->Font()->name, "Own Face");
  EXPECT_EQ(MainSet()->Font()->size, 12.0f);
  EXPECT_EQ(board->Parts()->Font()->name, "Own Face");
}

TEST_F(PrintFormTest, PageChecksAndScaleTexts) {
  print.Load(MainView());
  struct Case {
    const char* text;
    bool taken;
  };
  for (const Case& c :
       {Case{"30", false}, Case{"30.5", true}, Case{"100", true}, Case{"100.5", false}, Case{"abc", false}}) {
    messages->ClearShown();
    const std::string before = print.percentOfPageText;
    print.percentOfPageText = c.text;
    EXPECT_EQ(print.UpdatePercentOfPage(), c.taken) << c.text;
    if (!c.taken) {
      ASSERT_FALSE(messages->Shown().empty());
      EXPECT_EQ(messages->Last().text, "Enter a value between 30 and 100!");
      EXPECT_EQ(messages->Last().title, "Percent of Page");
      EXPECT_EQ(print.percentOfPageText, before == "30.5" ? "30" : before == "100" ? "100" : before);
    }
  }
  EXPECT_EQ(print.percentOfPage, 100.0f);

  print.Control()->SetMinPenWidth(4);
  for (const char* text : {"0", "51", "x"}) {
    print.minPenWidthText = text;
    EXPECT_FALSE(print.UpdateMinPenWidth()) << text;
    EXPECT_EQ(print.minPenWidthText, "4");
  }
  print.minPenWidthText = "50";
  EXPECT_TRUE(print.UpdateMinPenWidth());
  EXPECT_EQ(print.Control()->MinPenWidth(), 50);

  print.SetScale(1);
  EXPECT_EQ(print.scaleText, "1 To 1");
  print.SetScale(0.333f);
  EXPECT_EQ(print.scaleText, "0.33 To 1");
  print.SetScale(1.5f);
  EXPECT_EQ(print.scaleText, "1.5 To 1");
  print.SelectScale(2);  // "2 To 1": the fixed scale, shown in the title box
  EXPECT_EQ(print.scaleText, "2 To 1");
  EXPECT_EQ(print.Control()->ScaleFactor(), 2.0f);
  print.Control()->SetCaptionBox(1);
  EXPECT_EQ(print.Control()->CaptionText(3, 1), "2 To 1");
  print.SetScale(0);  // the control's own factor
  EXPECT_EQ(print.scaleText, "2 To 1");
}

TEST_F(PrintFormTest, RulerOffsetFollowsTheDatumOrMarker) {
  print.Load(MainView());
  qsb::Quorvex& view = MainView();
  qsb::qviSides side = qsb::qviSides::qvTop;
  view.SetMarker(qsb::qviWhichMarker::qvMarkerDatum, 1.25f, 2.5f, side, true);
  view.SetXYOffset(qsb::qviOffset::qvFromDatum);
  print.SetRulerOffset(view);
  EXPECT_FLOAT_EQ(print.Control()->GridOrigin(qsb::qviAxes::qvXAxis), 1.25f);
  EXPECT_FLOAT_EQ(print.Control()->GridOrigin(qsb::qviAxes::qvYAxis), 2.5f);
  view.SetMarker(qsb::qviWhichMarker::qvMarker1, 3.0f, 0.5f, side, true);
  view.SetXYOffset(qsb::qviOffset::qvFromMarker1);
  print.SetRulerOffset(view);
  EXPECT_FLOAT_EQ(print.Control()->GridOrigin(qsb::qviAxes::qvXAxis), 3.0f);
  EXPECT_FLOAT_EQ(print.Control()->GridOrigin(qsb::qviAxes::qvYAxis), 0.5f);
  view.SetXYOffset(qsb::qviOffset::qvNoOffset);
  print.SetRulerOffset(view);
  EXPECT_FLOAT_EQ(print.Control()->GridOrigin(qsb::qviAxes::qvYAxis), 0.0f);
}

TEST_F(PrintFormTest, SettingsRoundTripWithTitleBoxAndBorder) {
  print.Load(MainView());
  // A fresh store: the defaults.
  EXPECT_EQ(print.author, "Author");
  EXPECT_EQ(print.company, "Company Name");
  EXPECT_EQ(print.sideView, "");
  EXPECT_EQ(print.probeTipStyle, kPrintDrillSize);
  print.author = "J. Smith";
  print.company = "Fixtures Inc";
  print.sideView = "Top Side";
  print.SetIncludeTitleBox(false);
  print.SetBorderStyle(3);
  print.SetProbeTipOption(1);
  print.Unload();
  frmPrint again;
  again.Load(MainView());
  EXPECT_EQ(again.author, "J. Smith");
  EXPECT_EQ(again.company, "Fixtures Inc");
  EXPECT_EQ(again.sideView, "");  // the load's captions empty the side text
  // Opening includes the title box and draws no border, whatever was stored.
  EXPECT_TRUE(again.includeTitleBox);
  EXPECT_EQ(again.borderStyle, 0);
  EXPECT_EQ(again.Control()->BorderStyle(), qsb::qviBorderStyle::qvNoBorder);
  again.Control()->SetCaptionBox(1);
  EXPECT_TRUE(again.Control()->CaptionVisible());
  again.GetDefaultSettings();  // "Get Default Settings": the stored choices too
  EXPECT_EQ(again.sideView, "Top Side");
  EXPECT_FALSE(again.includeTitleBox);
  again.Control()->SetCaptionBox(1);
  EXPECT_FALSE(again.Control()->CaptionVisible());
  EXPECT_EQ(again.borderStyle, 3);
  EXPECT_EQ(again.Control()->BorderStyle(), qsb::qviBorderStyle::qvGrid);
  EXPECT_EQ(again.probeTipStyle, kPrintTipSize);
  again.Unload();
}

TEST_F(PrintFormTest, TitleBoxRowsAndFonts) {
  print.Load(MainView(), "/projects/Video Board.qvp");
  print.date = "12/18/2026";
  print.UpdateCaptionBox();
  qsb::PrintControl& pc = *print.Control();
  pc.SetCaptionBox(1);
  ASSERT_EQ(pc.CaptionRows(), 5);
  EXPECT_EQ(pc.CaptionText(1, 1), "Video Board");
  EXPECT_EQ(pc.CaptionText(2, 1), "Company Name");
  EXPECT_EQ(pc.CaptionText(3, 2), "");
  EXPECT_EQ(pc.CaptionText(4, 1), "Author");
  qsb::qviAlignment align{};
  EXPECT_EQ(pc.CaptionText(4, 2, &align), "12/18/2026");
  EXPECT_EQ(align, qsb::qviAlignment::qvAlignCenter);
  EXPECT_EQ(pc.CaptionRowColumns(3), 2);
  EXPECT_FLOAT_EQ(pc.CaptionColumnWidth(3, 1), 0.75f);
  EXPECT_FLOAT_EQ(pc.CaptionColumnWidth(4, 1), 1.75f);
  EXPECT_FLOAT_EQ(pc.CaptionRowHeight(5), 0.15f);
  EXPECT_TRUE(pc.CaptionFont(1, 1)->bold);
  EXPECT_EQ(pc.CaptionFont(1, 1)->size, 10.0f);
  EXPECT_FALSE(pc.CaptionFont(2, 1)->bold);
  EXPECT_EQ(pc.CaptionFont(5, 1)->size, 6.0f);
  EXPECT_FALSE(pc.CaptionText(5, 1).empty());
}

// The caption texts keep the face the probe font had at opening; ShowLegend lays out the legend
// box only when set True; the load's captions show the title box; the printer scales to the view.
TEST_F(PrintFormTest, CaptionFaceShowLegendAndScaleToTheView) {
  print.Load(MainView());
  const std::string face = print.probeFont.name;
  ASSERT_FALSE(face.empty());
  EXPECT_EQ(print.fontName, face);
  print.SetProbeFont(platform::FontSpec{"Mono Face", 9});
  auto note = std::make_shared<qsb::Note>();
  note->SetText("Rev C");
  MainView().System().Notes().Add(note);
  print.SetLegendType(2);
  print.SetIncludeLegend(true);
  qsb::PrintControl& pc = *print.Control();
  pc.SetCaptionBox(2);
  ASSERT_EQ(pc.CaptionRows(), 2);
  EXPECT_EQ(pc.CaptionFont(1, 1)->name, face);
  EXPECT_EQ(pc.CaptionFont(2, 1)->name, face);

  EXPECT_FALSE(print.ShowLegend());
  print.legendEntries = {LegendEntry{"One", 0, 0, 0}, LegendEntry{"Two", 0, 0, 0}};
  print.SetShowLegend(false);
  pc.SetCaptionBox(2);
  EXPECT_EQ(pc.CaptionRows(), 2);
  print.SetShowLegend(true);
  pc.SetCaptionBox(2);
  ASSERT_EQ(pc.CaptionRows(), 3);
  EXPECT_EQ(pc.CaptionText(3, 1), "Two");
  EXPECT_FALSE(print.ShowLegend());

  print.SetIncludeTitleBox(false);
  print.UpdatePlotCaptions();
  pc.SetCaptionBox(1);
  EXPECT_TRUE(pc.CaptionVisible());

  print.SelectScale(2);
  EXPECT_EQ(pc.ScaleMode(), qsb::qviPrinterScale::qvSPFixedScale);
  print.ScalePrinterToViewPort();
  EXPECT_EQ(pc.ScaleMode(), qsb::qviPrinterScale::qvSPToUser);
}

TEST_F(PrintFormTest, BottomLegendCountsPartNumbersAndPrintSelectedHidesTheRest) {
  auto set = MainSet();
  const int32_t a1 = set->TPAdd(11, "A1", 1, 1, qsb::qviSides::qvBottom, 0.05f);
  set->SetTPPartNumber(a1, "A");
  set->SetTPTipType(a1, 1);  // spear
  for (int n = 12; n <= 13; ++n)
    set->SetTPPartNumber(set->TPAdd(n, "A", 1, 1, qsb::qviSides::qvBottom, 0.05f), "A");
  const int32_t b = set->TPAdd(14, "B", 1, 1, qsb::qviSides::qvBottom, 0.05f);
  set->SetTPPartNumber(b, "B");
  set->SetTPFamily(b, 2);
  const int32_t lower = set->TPAdd(15, "b", 1, 1, qsb::qviSides::qvBottom, 0.05f);
  set->SetTPPartNumber(lower, "b");
  set->SetTPPartNumber(set->TPAdd(16, "T", 1, 1, qsb::qviSides::qvTop, 0.05f), "A");  // other side

  print.Load(MainView());
  print.SetSide(2);
  ASSERT_EQ(print.partNumbers.size(), 3u);
  EXPECT_EQ(print.partNumbers[0].Text, "A");
  EXPECT_EQ(print.partNumbers[0].Count, 3);
  EXPECT_EQ(print.partNumbers[0].Shape, 21);
  EXPECT_EQ(print.partNumbers[1].Count, 1);
  EXPECT_EQ(print.partNumbers[2].Text, "b");  // letter case makes its own group
  EXPECT_EQ(print.partNumbers[1].Shape, 12);

  MainView().SetSide(qsb::qviSides::qvBottom);
  print.SetIncludeLegend(true);
  qsb::PrintControl& pc = *print.Control();
  pc.SetCaptionBox(2);
  ASSERT_EQ(pc.CaptionRows(), 4);
  EXPECT_EQ(pc.CaptionText(1, 1), "Probes Legend - Bottom");
  EXPECT_EQ(pc.CaptionText(2, 1), "A, (3)");
  EXPECT_EQ(pc.CaptionText(3, 1), "B, (1)");
  EXPECT_EQ(pc.ProbeTipPrintStyle(), qsb::qviProbeTipPrintStyle::qvPTTipType);

  // "Print Selected" with B unchecked: B's points hidden, its row gone.
  print.SetPrintSelected(true);
  print.SetPartNumberChecked(1, false);
  EXPECT_FALSE(set->TPVisible(b));
  EXPECT_TRUE(set->TPVisible(a1));
  pc.SetCaptionBox(2);
  EXPECT_EQ(pc.CaptionRows(), 3);
  EXPECT_EQ(pc.CaptionText(3, 1), "b, (1)");
  // Closing shows every point again in its probe type's colour.
  print.Unload();
  EXPECT_TRUE(set->TPVisible(b));
  EXPECT_EQ(set->TPColor(b), ProbeTypeTable()[static_cast<size_t>(set->TPFamily(b))].Color);
}

TEST_F(PrintFormTest, LongLegendFillsItsTwentyRowsAndOtherLegends) {
  print.Load(MainView());
  print.legendEntries.clear();
  for (int i = 0; i < 25; ++i) print.legendEntries.push_back(LegendEntry{"N" + std::to_string(i), 0, 0, 0});
  print.legendType = 2;
  print.SetLegendBox();
  qsb::PrintControl& pc = *print.Control();
  pc.SetCaptionBox(2);
  ASSERT_EQ(pc.CaptionRows(), kMaxLegendRows);
  EXPECT_EQ(pc.CaptionText(1, 1), "Notes");
  EXPECT_EQ(pc.CaptionText(19, 1), "N17");
  EXPECT_EQ(pc.CaptionText(20, 1), "... and 7 more");

  // The notes legend from the user's choice: one row per note of the System.
  for (const char* text : {"Fixture rev B", "Check J1"}) {
    auto note = std::make_shared<qsb::Note>();
    note->SetText(text);
    MainView().System().Notes().Add(note);
  }
  print.SetIncludeLegend(true);
  print.SetLegendType(2);
  pc.SetCaptionBox(2);
  ASSERT_EQ(pc.CaptionRows(), 3);
  EXPECT_EQ(pc.CaptionText(2, 1), "Fixture rev B");
  EXPECT_EQ(pc.CaptionText(3, 1), "Check J1");
  EXPECT_TRUE(pc.CaptionVisible());

  print.SetPadsAccessPlotView();
  pc.SetCaptionBox(2);
  ASSERT_EQ(pc.CaptionRows(), 5);
  EXPECT_EQ(pc.CaptionText(1, 1), "ICT Access Pads Legend");
  EXPECT_EQ(pc.CaptionText(4, 1), "NO Access Pads");
  EXPECT_EQ(pc.CaptionColor(4, 1), 0x0000FF);
  EXPECT_TRUE(print.includeLegend);
}

TEST_F(PrintFormTest, RouterToolsLegendListsTheSizesThePlateUses) {
  gDrillDefs().defs.push_back(DrillDef{"Mill", 0.0625f, 1, 0, 0, 0, 0, 0, 0, "", 12, "", 0});
  gDrillDefs().defs.push_back(DrillDef{"Wide Mill", 0.125f, 1, 0, 0, 0, 0, 0, 0, "", 13, "", 0});
  auto near = std::make_shared<qsb::Cutout>();
  near->SetToolDiam(0.06255f);  // 0.00005 from the mill: the same tool
  plate->Cutouts().Add(near, "C1");
  auto far = std::make_shared<qsb::Cutout>();
  far->SetToolDiam(0.1252f);  // 0.0002 from the wide mill: another tool
  plate->Cutouts().Add(far, "C2");
  std::vector<LegendEntry> entries;
  frmPrint::BuildRouterToolsLegend(entries, plate.get());
  std::vector<std::string> texts;
  for (const LegendEntry& e : entries) texts.push_back(e.Text);
  // Holes of 0.04 and 0.1 inch are on the plate's drawing objects; 0.0625 rounds to the even digit.
  EXPECT_EQ(texts, (std::vector<std::string>{"ID: 7, Seven: 0.04 Diam", "ID: 9, Nine: 0.1 Diam",
                                             "ID: 12, Mill: 0.062 Diam"}));
  frmPrint::BuildRouterToolsLegend(entries, nullptr);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Text, "");
}

TEST_F(PrintFormTest, PrinterStepsWithScriptedAnswers) {
  print.Load(MainView());
  platform::Services().printers = std::make_shared<platform::FixedPrinterList>();
  messages->ClearShown();
  EXPECT_FALSE(print.Print());
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "No Printers Installed!");

  auto first = InstallPrinters(13);
  EXPECT_EQ(print.PrinterMenu().size(), 12u);
  print.SelectMenuPrinter(2);
  EXPECT_EQ(print.printerLabel, "Printer 3");
  auto dialog = std::make_shared<platform::ScriptedPrintDialog>();
  platform::PrintDialog() = dialog;
  // Cancelled (the dialog raises its cancel): nothing printed, no message.
  dialog->Queue({.confirmed = false, .deviceName = ""});
  messages->ClearShown();
  EXPECT_FALSE(print.Print());
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_TRUE(dialog->Shown().back().cancelRaisesError);
  // A printer that disappeared.
  dialog->Queue({.confirmed = true, .deviceName = "Gone Printer"});
  EXPECT_FALSE(print.Print());
  EXPECT_EQ(messages->Last().text, "Printer Gone Printer not available!");
  EXPECT_EQ(print.Control()->SystemPrinter(), "Printer 3");
  // Set-up with a real choice.
  dialog->Queue({.confirmed = true, .deviceName = "Printer 1"});
  print.Setup();
  EXPECT_EQ(print.printerLabel, "Printer 1");
  EXPECT_EQ(dialog->Shown().back().flags, 262508);

  // The dialog comes preset with the control's printer, its driver, port and paper; its page
  // set-up reaches the control as the dialog gives it.
  print.Control()->SetPaperSize(9);
  dialog->Queue({.confirmed = true, .deviceName = "Printer 2", .page = {2, 2, 5, 0}});
  EXPECT_TRUE(print.ShowPrinter(true));
  EXPECT_EQ(dialog->Shown().back().deviceName, "Printer 1");
  EXPECT_EQ(dialog->Shown().back().driverName, "Driver 1");
  EXPECT_EQ(dialog->Shown().back().port, "LPT1:");
  EXPECT_EQ(dialog->Shown().back().page.paperSize, 9);
  EXPECT_EQ(dialog->Shown().back().page.copies, 1);
  EXPECT_EQ(print.Control()->SystemPrinter(), "Printer 2");
  EXPECT_EQ(print.Control()->Copies(), 2);
  EXPECT_EQ(print.Control()->Orientation(), 2);
  EXPECT_EQ(print.Control()->PaperSize(), 5);
  // The next choice starts from the printer chosen now: its driver, port and paper.
  dialog->Queue({.confirmed = true, .deviceName = "Printer 2", .page = {2, 2, 0, 0}});
  EXPECT_TRUE(print.ShowPrinter(true));
  EXPECT_EQ(dialog->Shown().back().driverName, "Driver 2");
  EXPECT_EQ(dialog->Shown().back().port, "LPT2:");
  EXPECT_EQ(dialog->Shown().back().page.paperSize, 5);
  // The window keeps the dialog: its copies reach the printer at the next opening.
  ASSERT_NE(frmPrint::PrinterDialog(), nullptr);
  EXPECT_EQ(frmPrint::PrinterDialog()->Copies(), 2);
  print.Unload();
  MainView().PrintControl().SetCopies(1);
  print.Load(MainView());
  EXPECT_EQ(print.Control()->Copies(), 2);

  // A dialog that answers unconfirmed without raising: the printer is not ready.
  struct Unconfirmed final : platform::PrintDialogService {
    platform::PrintDialogAnswer ShowPrintDialog(const platform::PrintDialogRequest&) override { return {}; }
  };
  platform::PrintDialog() = std::make_shared<Unconfirmed>();
  messages->ClearShown();
  EXPECT_FALSE(print.Print());
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "Printer Printer 2 not ready!");

  // A dialog that fails: the step and both printer names, nothing printed; a cancel raised as
  // an error shows nothing.
  auto failing = std::make_shared<PfFailingPrintDialog>();
  platform::PrintDialog() = failing;
  messages->ClearShown();
  EXPECT_FALSE(print.Print());
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "Printer error, Step 3: driver gone, PCSP:  Printer 2, PDPN:  Printer 2");
  failing->number = 32755;
  messages->ClearShown();
  EXPECT_FALSE(print.ShowPrinter(false));
  EXPECT_TRUE(messages->Shown().empty());
  // No dialog at all: the question decides.
  platform::PrintDialog() = nullptr;
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(print.ShowPrinter(false));
  EXPECT_EQ(messages->Last().text, "Printer Dialog not available!  Continue with current settings?");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(print.ShowPrinter(false));
  platform::ResetPrintDialog();

  // RunPrint prints without a dialog, the edited title in the box.
  dialog = std::make_shared<platform::ScriptedPrintDialog>();
  platform::PrintDialog() = dialog;
  print.mainTitle = "Edited Title";
  messages->ClearShown();
  EXPECT_TRUE(print.RunPrint(0));
  EXPECT_TRUE(dialog->Shown().empty());
  EXPECT_TRUE(messages->Shown().empty());
  print.Control()->SetCaptionBox(1);
  EXPECT_EQ(print.Control()->CaptionText(1, 1), "Edited Title");
  platform::ResetPrintDialog();

  // A bitmap that cannot be written is reported.
  messages->ClearShown();
  EXPECT_FALSE(print.PrintBitmap((dir / "missing" / "x" / "view.bmp").string()));
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_NE(messages->Last().text.find("view.bmp"), std::string::npos);
  (void)first;
}

// A printer list that fails when asked for its printers.
struct PfFailingPrinterList final : platform::PrinterList {
  std::vector<std::string> Names() const override { throw platform::Error(71, "Printers", "spooler stopped"); }
  platform::PrinterSurface* Current() override { return nullptr; }
  bool Select(const std::string&) override { return false; }
  bool PageWidthInches(const std::string&, double&) override { return false; }
};

// An error before any printer dialog was made names none ("Nothing"); after one was made, its
// printer. Failing before the preset, the dialog is reported not set.
TEST_F(PrintFormTest, PrinterErrorsNameTheDialogsPrinterOrNothing) {
  InstallPrinters(2);
  print.Load(MainView());
  print.Control()->SetSystemPrinter("Printer 1");
  ASSERT_EQ(frmPrint::PrinterDialog(), nullptr);
  platform::Services().printers = std::make_shared<PfFailingPrinterList>();
  messages->ClearShown();
  EXPECT_FALSE(print.ShowPrinter(false));
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "Printer error, Step 0: spooler stopped, PCSP:  Printer 1, PDPN:  Nothing, Print Dialog Not Set");
  InstallPrinters(2);
  print.Control()->SetSystemPrinter("Printer 2");
  EXPECT_TRUE(print.ShowPrinter(false));
  platform::Services().printers = std::make_shared<PfFailingPrinterList>();
  EXPECT_FALSE(print.ShowPrinter(false));
  EXPECT_EQ(messages->Last().text, "Printer error, Step 0: spooler stopped, PCSP:  Printer 2, PDPN:  Printer 2, Print Dialog Not Set");
  InstallPrinters(2);  // closing the window asks the printers again
}

TEST_F(PrintFormTest, CoordinateReportsListLabelledObjectsInTheMenusOrder) {
  print.Load(MainView());
  print.today = "12/18/2026";
  print.date = "01/01/2000";  // typed into the title box: the reports carry today's date
  print.mainTitle = "Board";
  // No page drawn with the coordinates border yet: headings only.
  print.PrintPartsCoordinates();
  const std::string parts = frmGeneralPrint().ReportText();
  EXPECT_NE(parts.find("Quorvex Parts Coordinates Reference"), std::string::npos);
  EXPECT_NE(parts.find("Board 12/18/2026"), std::string::npos);
  EXPECT_EQ(parts.find("01/01/2000"), std::string::npos);
  EXPECT_NE(parts.find("Ciruit Board B1"), std::string::npos);
  EXPECT_NE(parts.find(std::string(43, '-')), std::string::npos);
  EXPECT_EQ(parts.find("R1"), std::string::npos);

  // "Sort By Name" lists a sorted copy: the board's set keeps its order by number.
  MainSet()->SetSort(qsb::qviSortTestPoints::qvSortTPByNumber);
  print.sortByNumber = false;
  board->Fixtures()->SetCurrent(MainSet());
  print.PrintProbeCoordinates();
  EXPECT_EQ(MainSet()->Sort(), qsb::qviSortTestPoints::qvSortTPByNumber);
  const std::string probes = frmGeneralPrint().ReportText();
  EXPECT_NE(probes.find("  Number Name"), std::string::npos);
  EXPECT_NE(probes.find(std::string(36, '-')), std::string::npos);

  // A page drawn with the coordinates border: columns A to C and rows 1 to 3 of an inch each.
  qsb::GridLayout grid;
  for (int i = 0; i < 3; ++i) {
    grid.xCells.push_back(qsb::GridCell{float(i), float(i + 1), std::string(1, char('A' + i))});
    grid.yCells.push_back(qsb::GridCell{float(i), float(i + 1), std::to_string(i + 1)});
  }
  grid.minX = grid.minY = 0;
  grid.maxX = grid.maxY = 3;
  print.Control()->psSetGridLayout(grid);
  board->Parts()->Add("FAR", qsb::qviSides::qvTop, 10.0f, 1.0f, 0.1f, 0.05f);  // off the page
  print.PrintPartsCoordinates();
  const std::string labelled = frmGeneralPrint().ReportText();
  EXPECT_NE(labelled.find("-\r\n  R1                           B       2\r\n"
                          "  CONNECTOR_J1_LONG_NAME       C       1\r\n"
                          "  U2                           A       1\r\n"),
            std::string::npos)
      << labelled;
  EXPECT_EQ(labelled.find("FAR"), std::string::npos);
  print.PrintProbeCoordinates();
  const std::string probeLines = frmGeneralPrint().ReportText();
  EXPECT_NE(probeLines.find("  1      TP1            C    1\r\n"
                            "  2      TP2            A    2\r\n"
                            "  3      TP3,A          A    1\r\n"),
            std::string::npos)
      << probeLines;
  // A point whose name comes first but whose number comes last: each order as the menu says, and
  // the set's own order stays by number.
  MainSet()->TPAdd(4, "TA", 0.5f, 2.5f, qsb::qviSides::qvTop, 0.05f);
  MainSet()->SetSort(qsb::qviSortTestPoints::qvSortTPByNumber);
  std::vector<std::string> setOrder;
  for (int32_t i = 1; i <= MainSet()->TPCount(); ++i) setOrder.push_back(MainSet()->TPName(i));
  print.sortByNumber = false;
  print.PrintProbeCoordinates();
  const std::string byName = frmGeneralPrint().ReportText();
  EXPECT_NE(byName.find("-\r\n  4      TA             A    3\r\n  1      TP1"), std::string::npos) << byName;
  print.sortByNumber = true;
  print.PrintProbeCoordinates();
  const std::string byNumber = frmGeneralPrint().ReportText();
  EXPECT_NE(byNumber.find("TP3,A          A    1\r\n  4      TA             A    3\r\n"), std::string::npos)
      << byNumber;
  std::vector<std::string> setOrderAfter;
  for (int32_t i = 1; i <= MainSet()->TPCount(); ++i) setOrderAfter.push_back(MainSet()->TPName(i));
  EXPECT_EQ(setOrderAfter, setOrder);
  EXPECT_EQ(MainSet()->Sort(), qsb::qviSortTestPoints::qvSortTPByNumber);
}

}  // namespace
}  // namespace qx::test
