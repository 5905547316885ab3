/*
 * Checks the step that writes a translator template's results to the board and product, from
 * loading its mapping lines to the result texts it reports. A test typically writes a small source
 * text, runs a one-line template over it, gives the mapping rows their database fields and runs
 * the step with mode 3. It then reads the step's result lines and the board, drill table or
 * primitive library that the run changed. The rows travel through the shared translator, and
 * board, product and current layer are reached through the shared State(), so the fixture resets
 * that state around each test. The mapping must be filled from the template before database fields
 * are set, because the rows come from the template's fields.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"
#include "tests/common/comma_locale.h"
#include "tests/common/temp_folder.h"
#include "tests/common/shared_data.h"
#include "translator/gerber/cls_layer.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/col_save_layer.h"
#include "translator/steps/format_text.h"
#include "translator/steps/save_step.h"
#include "translator/ventrix.h"

namespace ventrix {
namespace {

// Holds one engine with an empty product and board, and one job "A" with a single step to run.
// Members are destroyed in reverse order of declaration, so the temporary folder outlives the
// engine, job and step that may work on files in it.
class SaveStep : public ::testing::Test {
 protected:
  void SetUp() override {
    // State outlives a test, and tests here change it, for instance the current layer ID and the
    // net shift, so each test starts from a reset.
    ResetState();
    messages_ = platform::UseScriptedMessages();
    dir_ = folder_.Path();
    // A fatal failure here keeps the test body from running, so no test goes on without a folder
    // to write its source text in.
    ASSERT_FALSE(dir_.empty());
    engine_ = std::make_unique<Ventrix>();
    product_ = std::make_shared<qsb::Product>();
    board_ = std::make_shared<qsb::CircuitBoard>();
    engine_->SetProduct(product_);
    engine_->SetCircuitBoard(board_);
    std::string key;
    job_ = State().gJobs->Add("A", key);
    std::string type = "SD", stepKey;
    step_ = job_->Steps().Add(type, job_.get(), 1, stepKey);
    // The cast does no check at run time: it is right only because the step was added with the
    // type "SD". The pointer is not owning and is good only while step_ keeps its class object.
    save_ = static_cast<clsSaveToDB*>(step_->GetClass());
  }
  void TearDown() override {
    // The engine goes first, while the state it was set up with is still in place, and only then
    // is the state reset.
    engine_.reset();
    ResetState();
  }
  // Runs a template of one line over a source text; its results stay in the control.
  void Results(const std::string& templateLine, const std::string& source) {
    // The name is the same for each call, so a second call in one test replaces the earlier source
    // text.
    const std::string path = (dir_ / "src.txt").string();
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the template reads it. Binary mode keeps the \r\n line ends as written.
    std::ofstream(path, std::ios::binary) << source;
    rowlex::Rowlex& r = gTranslator();
    auto t = r.AddNewTemplate("T", false);
    t->AddLine(templateLine, 1);
    r.SetSourceFileName(path);
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void.
    ASSERT_TRUE(r.RunTemplate("T")) << r.ErrorString("T");
    save_->SourceName = "T";
    // Makes the mapping rows from the fields of the template named by SourceName, which must
    // therefore be set first. For "P" Ref Val Save that is two rows, Ref and Val: the quoted text
    // and the word Save take none.
    save_->FillMappingTable();
  }
  std::shared_ptr<platform::ScriptedMessages> messages_;
  quorvex::test::TempFolder folder_{"qvx_save"};
  std::filesystem::path dir_;
  std::unique_ptr<Ventrix> engine_;
  std::shared_ptr<qsb::Product> product_;
  std::shared_ptr<qsb::CircuitBoard> board_;
  std::shared_ptr<clsJob> job_;
  std::shared_ptr<clsStep> step_;
  clsSaveToDB* save_ = nullptr;
};

TEST_F(SaveStep, MappingLinesAndBlock) {
  struct Case {
    const char* line;
    const char* templateField;
    const char* dbField;
  };
  // The target is optional: the word None and a missing "To" part both load as an empty database
  // field.
  const Case cases[] = {{"     Mapping Ref To Part Name", "Ref", "Part Name"},
                        {"     Mapping Ref To None", "Ref", ""},
                        {"     Mapping Ref", "Ref", ""}};
  for (const Case& c : cases) {
    // A new object for each line, so that row 1 is the row just loaded and not one left from the
    // case before.
    clsSaveToDB s;
    size_t pos = 0;
    int16_t error = 0;
    EXPECT_TRUE(s.Load({c.line, "End SaveToDatabase"}, pos, "SaveToDatabase", error));
    EXPECT_EQ(s.TemplateField(1), c.templateField) << c.line;
    EXPECT_EQ(s.DBField(1), c.dbField) << c.line;
  }
  EXPECT_EQ(save_->FieldsCount(), 0);
  Results("\"P\" Ref Val Save", "P R1 10k\r\n");
  ASSERT_EQ(save_->FieldsCount(), 2);
  // Only row 1 gets a target, so the saved text shows both forms: "Part Name" as given, and the
  // empty target of Val written as None, which loading turns back into an empty text.
  save_->SetDBField(1, "Part Name");
  save_->SaveType = 2;
  save_->GroupName = "G";
  platform::MemoryTextWriter out;
  save_->Save(out);
  EXPECT_EQ(
      out.Text(),
      "   Start Specific\r\n     TemplateName T\r\n     SaveType 2\r\n     Overwrite Warning 0\r\n"
      "     RenameRecords False\r\n     GroupName G\r\n     FixtureName \r\n     Mapping Ref To Part Name\r\n"
      "     Mapping Val To None\r\n");
}

TEST_F(SaveStep, PartsListLeavesTheBoardAndReportsTruncation) {
  // The second of three rows has a part name of 40 characters, too long for its field. SaveType is
  // left at its initial value, which here saves a parts list.
  Results("\"P\" Ref Val Save", "P R1 10k\r\nP " + std::string(40, 'X') + " 4k7\r\nP R3 1u\r\n");
  save_->SetDBField(1, "Part Name");
  save_->SetDBField(2, "Value");
  // A truncated value does not fail the run: it still returns true, and the problem shows only in
  // the result lines, with the error count in place of the "Saved" line. The row in the message
  // counts from 1, so the long name is in row 2.
  ASSERT_TRUE(step_->Run(3)) << step_->RunError;
  EXPECT_EQ(step_->Result(0), "Saved Template T. ");
  EXPECT_EQ(step_->Result(1), "  Translation Errors: 1");
  EXPECT_EQ(step_->Result(2), "   Mapping Ref To Part Name,  Value: Truncated: " + std::string(40, 'X') +
                                  ", Field Type: String, Row: 2");
  EXPECT_TRUE(State().partsChanged);
  EXPECT_EQ(board_->Layers()->Count(), 0);
  // Without truncation: the parts lines with the count 0.
  Results("\"P\" Ref Val Save", "P R1 10k\r\n");
  save_->SetDBField(1, "Part Name");
  step_->Reset();
  ASSERT_TRUE(step_->Run(3));
  EXPECT_EQ(step_->Result(1), "  Saved 0 Parts to the Database.");
  EXPECT_EQ(step_->Result(2), "Updated 0 Parts.");
}

TEST_F(SaveStep, PadsOnEveryLayer) {
  for (const char* name : {"Top", "Inner", "Bottom"})
    board_->Layers()->Add(name, qsb::qviLayerTypes::qvLTTrace, name);
  // Five pads on three layers: the step defines each shape once per layer, so 3 x 5 = 15 pads are
  // counted and 15 primitives added.
  Results("\"P\" Code Shape W H Save",
          "P 10 Round 60 60\r\nP 11 Rect 0.05 0.02\r\nP 12 Oblong 80 40\r\nP 13 Square 50 50\r\nP 14 Line 10 "
          "10\r\n");
  save_->SaveType = 3;
  // Mapping rows count from 1 and the vector from 0, hence row - 1.
  for (int row = 1; row <= 4; ++row)
    save_->SetDBField(row, std::vector<std::string>{"Code", "Shape", "Width", "Height"}[row - 1]);
  // Only the growth is compared, so the test does not depend on what the library holds beforehand.
  const int32_t before = product_->Primitives().Count();
  ASSERT_TRUE(step_->Run(3)) << step_->RunError;
  EXPECT_EQ(step_->Result(1), "  Saved 15 Pads to the Database.");
  EXPECT_EQ(product_->Primitives().Count(), before + 15);
  // A pad's key in the library is the layer ID, a colon and the pad code, so the same code can
  // have its own shape on each layer.
  for (const auto& layer : *board_->Layers())
    for (int code = 10; code <= 14; ++code)
      EXPECT_TRUE(product_->Primitives().Item(std::to_string(layer->ID()) + ":" + std::to_string(code)))
          << layer->ID() << ":" << code;
  EXPECT_TRUE(State().layersChanged);
  // With a current layer ID only that layer's shapes are made.
  State().gCurrentLayerID = "7";
  step_->Reset();
  ASSERT_TRUE(step_->Run(3));
  EXPECT_EQ(step_->Result(1), "  Saved 5 Pads to the Database.");
  EXPECT_TRUE(product_->Primitives().Item("7:12"));
  // A layer ID beyond the whole numbers names no layer, as a text with no number: every layer's.
  State().gCurrentLayerID = "1e39";
  step_->Reset();
  ASSERT_TRUE(step_->Run(3));
  EXPECT_EQ(step_->Result(1), "  Saved 15 Pads to the Database.");
  // With a board but no product there is no library to define the shapes in: the step fails.
  State().gProduct = nullptr;
  step_->Reset();
  EXPECT_FALSE(step_->Run(3));
  EXPECT_EQ(step_->RunError, platform::err::kObjectNotSet);
  EXPECT_NE(step_->Result(1), "  Saved 15 Pads to the Database.");
}

// Each shape word defines its kind of primitive, sized in inches from the thousandths, in the C
// locale and in a locale of decimal commas alike.
TEST_F(SaveStep, PadShapesAndSizesWhateverTheLocale) {
  // The fractions matter: a number reader that follows a decimal comma locale would stop at the
  // point and read 60.5 as 60, giving 0.060 instead of 0.0605, far outside the tolerance of 1e-6.
  Results("\"P\" Code Shape W H Save",
          "P 10 Round 60.5 60.5\r\nP 11 Rect 80 40.5\r\nP 12 Oblong 80 40\r\nP 13 Line 10 10\r\n"
          "P 14 Round+Rect 30 30\r\nP 15 Star 10 10\r\n");
  save_->SaveType = 3;
  for (int row = 1; row <= 4; ++row)
    save_->SetDBField(row, std::vector<std::string>{"Code", "Shape", "Width", "Height"}[row - 1]);
  State().gCurrentLayerID = "3";
  struct Pad {
    int code;
    int32_t kind;
    float width, height;
  };
  // Expected sizes are the source values divided by 1000, so 80 by 40.5 becomes 0.08 by 0.0405.
  // "Round+Rect" holds two shape words and round wins. Width 0 marks the line description, whose
  // bounds are not compared.
  const Pad pads[] = {{10, qsb::primkind::kCircle, 0.0605f, 0.0605f},
                      {11, qsb::primkind::kCentredRectangle, 0.08f, 0.0405f},
                      {12, qsb::primkind::kOval, 0.08f, 0.04f},
                      {13, qsb::primkind::kLineDescription, 0, 0},
                      {14, qsb::primkind::kCircle, 0.03f, 0.03f}};
  const quorvex::test::CommaLocale comma;
  // The comma pass comes first, because the second pass sets the numeric locale to "C" and nothing
  // switches it back inside the loop.
  for (const bool commas : {true, false}) {
    // A machine may have no locale with decimal commas; then only the "C" pass runs.
    if (commas && !comma.Ok()) continue;
    if (!commas) std::setlocale(LC_NUMERIC, "C");
    SCOPED_TRACE(commas ? comma.Name() : "C");
    step_->Reset();
    ASSERT_TRUE(step_->Run(3)) << step_->RunError;
    for (const Pad& p : pads) {
      auto primitive = product_->Primitives().Item("3:" + std::to_string(p.code));
      ASSERT_TRUE(primitive) << p.code;
      EXPECT_EQ(primitive->pfGetKind(), p.kind) << p.code;
      if (p.width == 0) continue;
      float minX = 0, minY = 0, maxX = 0, maxY = 0;
      primitive->psGetPrimitiveBounds(minX, minY, maxX, maxY);
      EXPECT_NEAR(maxX - minX, p.width, 1e-6) << p.code;
      EXPECT_NEAR(maxY - minY, p.height, 1e-6) << p.code;
    }
    EXPECT_FALSE(product_->Primitives().Item("3:15"));  // no shape word: nothing defined
  }
}

// A pad without code and reference asks once; No ends that layer's pads with the count 0, the
// shapes made before it kept.
TEST_F(SaveStep, APadWithoutCodeOrReferenceAsksOnce) {
  board_->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  // Rows 2 and 3 both have code 0 and no reference is mapped, so the question could come up twice;
  // one answer has to serve for both.
  Results("\"P\" Code Shape W Save", "P 10 Round 60\r\nP 0 Round 60\r\nP 0 Round 60\r\nP 11 Round 60\r\n");
  save_->SaveType = 3;
  for (int row = 1; row <= 3; ++row) save_->SetDBField(row, std::vector<std::string>{"Code", "Shape", "Width"}[row - 1]);
  const std::string id = std::to_string((*board_->Layers()->begin())->ID());
  // No must come before Yes. The product keeps its shapes between the passes, so after a Yes pass
  // code 11 would already exist and the No pass could not show that it was left out.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    messages_->ClearShown();
    messages_->QueueAnswer(yes ? platform::MsgBoxResult::Yes : platform::MsgBoxResult::No);
    step_->Reset();
    ASSERT_TRUE(step_->Run(3)) << step_->RunError;
    ASSERT_EQ(messages_->Shown().size(), 1u);
    EXPECT_EQ(messages_->Last().text, "Code and PadRef are zero! Continue?");
    // With Yes all four rows count, the two with code 0 included. With No the count is 0, although
    // the shape of code 10, made before the question, stays in the library.
    EXPECT_EQ(step_->Result(1), yes ? "  Saved 4 Pads to the Database." : "  Saved 0 Pads to the Database.");
    EXPECT_TRUE(product_->Primitives().Item(id + ":10"));
    EXPECT_EQ(static_cast<bool>(product_->Primitives().Item(id + ":11")), yes);
  }
}

TEST_F(SaveStep, DrillSizesIntoTheMainDrillTable) {
  auto drill = board_->DrillCollection()->Add("", "Main");
  drill->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  drill->psSetDrillSpan(1);
  // The tools start with diameters 0.01, 0.02 and 0.03, none of them an expected value, so the
  // checks pass only if the step has rewritten the table.
  for (int tool = 1; tool <= 3; ++tool)
    drill->DrillAdd(static_cast<float>(tool), 0, 0.01f * tool, false, tool);
  // The step is given no drill table by name, so the one under test must be the board's main
  // drill.
  ASSERT_EQ(board_->DrillCollection()->MainDrill(), drill);
  // Diameters above 1 are taken as thousandths and the others as inches: 35 becomes 0.035, while
  // 0.0157 is kept. The third tool sits on the limit.
  Results("\"T\" Tool Dia Plated Save", "T 1 35 Yes\r\nT 2 0.0157 No\r\nT 3 1 True\r\n");
  save_->SaveType = 4;
  save_->SetDBField(1, "Tool");
  save_->SetDBField(2, "Diameter");
  save_->SetDBField(3, "Plated");
  ASSERT_TRUE(step_->Run(3)) << step_->RunError;
  EXPECT_EQ(step_->Result(1), "  Saved 3 Drill Sizes to the Database.");
  EXPECT_FLOAT_EQ(drill->ToolDiam(1), 0.035f);
  EXPECT_TRUE(drill->ToolPlated(1));
  EXPECT_FLOAT_EQ(drill->ToolDiam(2), 0.0157f);
  EXPECT_FALSE(drill->ToolPlated(2));
  EXPECT_FLOAT_EQ(drill->ToolDiam(3), 1.0f);  // exactly 1 stays
  EXPECT_TRUE(State().drillChanged);
}

TEST_F(SaveStep, EditorPanelFollowsTheModeAndDestination) {
  Results("\"P\" Ref Val Save", "P R1 10k\r\n");
  // A second template shows that the source list offers all templates while its text stays on the
  // one the step uses.
  gTranslator().AddNewTemplate("Other", false);
  save_->GroupName = "G";
  save_->FixtureName = "F";
  save_->OverwriteWarning = 2;
  WindowModel& w = State().window;
  struct Case {
    bool rename;
    int32_t saveType;
    bool group, fixture;
    const char* groupCaption;
    std::vector<std::string> fields;
  };
  // When renaming, the field list shows the template's own fields; otherwise it shows the
  // destination's database fields, and destination 5 has none.
  const Case cases[] = {
      {false, 0, false, false, "", clsSaveToDB::DestinationFields(0)},
      {false, 1, true, false, "", clsSaveToDB::DestinationFields(1)},
      {false, 2, true, true, "Nets Group Name", clsSaveToDB::DestinationFields(2)},
      {false, 5, false, false, "", {}},
      {true, 2, true, false, "Revision Name", {"Ref", "Val"}},
      {true, 3, true, false, "Nets Group Name", {"Ref", "Val"}},
      {true, 1, false, false, "", {"Ref", "Val"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rename) + " " + std::to_string(c.saveType));
    // The window keeps its values from case to case. Blanking them first means that an expected
    // empty text or hidden frame was left so by Show and is not a remnant of the previous case.
    w["framRenameRecords"].Caption = "";
    w["framRenameRecords"].Visible = w["framFixtureName"].Visible = false;
    w["cmbGroupName"].Text = w["cmbFixtureNames"].Text = "";
    save_->RenameRecords = c.rename;
    save_->SaveType = c.saveType;
    // Show fills the panel in this run mode; the end of the test uses mode 3, in which it does
    // not.
    step_->StepRunMode = 1;
    save_->Show(*step_);
    EXPECT_EQ(w["cmbSaveToDBDestination"].Items.size(), c.rename ? 4u : 8u);
    EXPECT_EQ(w["cmbSaveToDBDestination"].Value, c.saveType);
    EXPECT_EQ(w["lstSaveToDB"].Items, c.fields);
    EXPECT_EQ(w["cmbSaveToDB"].Items, (std::vector<std::string>{"T", "Other"}));
    EXPECT_EQ(w["cmbSaveToDB"].Text, "T");
    EXPECT_EQ(w["dbgSaveToDB"].Items, c.rename ? (std::vector<std::string>{"Name", "Rename"})
                                               : (std::vector<std::string>{"Source", "Destination"}));
    for (int i = 0; i < 4; ++i) {
      const WindowControl& option = w["optOverwrite(" + std::to_string(i) + ")"];
      // Renaming hides the overwrite options, but their values still follow OverwriteWarning, so
      // option 2 is the one set in both modes.
      EXPECT_EQ(option.Visible, !c.rename) << i;
      EXPECT_EQ(option.Value, i == 2 ? 1 : 0) << i;
    }
    EXPECT_EQ(w["framRenameRecords"].Visible, c.group);
    EXPECT_EQ(w["framFixtureName"].Visible, c.fixture);
    EXPECT_EQ(w["framRenameRecords"].Caption, c.groupCaption);
    // The group name is filled in for renaming even where its frame stays hidden, as with
    // destination 1.
    EXPECT_EQ(w["cmbGroupName"].Text, c.group || c.rename ? "G" : "");
    EXPECT_EQ(w["cmbFixtureNames"].Text, c.fixture ? "F" : "");
  }
  // Shown while running: the panel is left alone.
  w["lstSaveToDB"].Items.clear();
  step_->StepRunMode = 3;
  save_->Show(*step_);
  EXPECT_TRUE(w["lstSaveToDB"].Items.empty());
}

TEST_F(SaveStep, ErrorsAndHelpers) {
  // Three failures with their own numbers: 31004 for an empty source name, 31005 for a name that
  // no template has, 31001 for no board. In the last run the name is still "Nobody", so the board
  // is checked before the template is looked up.
  save_->SourceName = "";
  EXPECT_FALSE(step_->Run(3));
  EXPECT_EQ(step_->RunError, 31004);
  save_->SourceName = "Nobody";
  EXPECT_FALSE(step_->Run(3));
  EXPECT_EQ(step_->RunError, 31005);
  State().gCircuitBoard = nullptr;
  EXPECT_FALSE(step_->Run(3));
  EXPECT_EQ(step_->RunError, 31001);

  // A decimal comma in the input becomes a point, since the comma separates the coordinates in the
  // result. An empty rotation is written as 0.
  EXPECT_EQ(gfFormatPoint("1,5", "2"), "(1.5,2)");
  EXPECT_EQ(gfFormatPointRotation("1", "2", "", "M"), "(1,2),0,M");
  EXPECT_EQ(gfFormatPointRotation("1", "2", "90", "M"), "(1,2),90,M");
  // A side word counts anywhere in the text, as in "xTopx". The numbers fit rounding halves to
  // even: 2.5 gives 2, while 3.5 gives 4, which is no side and so becomes 0.
  const std::pair<const char*, int16_t> sides[] = {{"Bottom", 2}, {"xTopx", 1}, {"2.5", 2}, {"3.5", 0},
                                                   {"", 0},       {"Both", 3},  {"Btm", 2}};
  for (const auto& [text, side] : sides) EXPECT_EQ(gfSideFromTextOrNumber(text), side) << text;
}

}  // namespace
}  // namespace ventrix

namespace ventrix {
namespace {

TEST_F(SaveStep, DrillReportOfARealBoard) {
  const std::string report =
      quorvex::test::SharedDataDir() + "/gerber/kicad9-video/drill/video-drill-report.txt";
  if (!std::filesystem::exists(report)) GTEST_SKIP() << "no shared data at " << report;
  auto drill = board_->DrillCollection()->Add("", "Main");
  drill->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  drill->psSetDrillSpan(1);
  // The starting diameters run from 0.001 to 0.011, all below the smallest size in the report,
  // 0.0157, so a tool the step missed would be noticed.
  for (int tool = 1; tool <= 11; ++tool)
    drill->DrillAdd(static_cast<float>(tool), 0, 0.001f * tool, false, tool);
  rowlex::Rowlex& r = gTranslator();
  auto t = r.AddNewTemplate("Drills", false);
  t->AddLine("\"T\" Tool Mm Inch Save", 1);
  r.SetSourceFileName(report);
  ASSERT_TRUE(r.RunTemplate("Drills")) << r.ErrorString("Drills");
  // Every line beginning with "T": the eleven tools and the report's total lines, whose "tool"
  // reads as no number and is passed over by the drill table.
  ASSERT_GE(r.ResultsCount(), 11);
  save_->SourceName = "Drills";
  save_->FillMappingTable();
  save_->SaveType = 4;
  // Row 2, the size in millimetres, stays unmapped; the diameter comes from row 3, in inches.
  save_->SetDBField(1, "Tool");
  save_->SetDBField(3, "Diameter");
  ASSERT_TRUE(step_->Run(3)) << step_->RunError;
  // The count is of result rows, not of tools changed, so it includes the total lines that the
  // drill table passes over.
  EXPECT_EQ(step_->Result(1),
            "  Saved " + std::to_string(r.ResultsCount()) + " Drill Sizes to the Database.");
  const float inches[] = {0.0157f, 0.0250f, 0.0295f, 0.0315f, 0.0320f, 0.0354f,
                          0.0394f, 0.0400f, 0.0600f, 0.0984f, 0.1260f};
  for (int tool = 1; tool <= 11; ++tool) EXPECT_FLOAT_EQ(drill->ToolDiam(tool), inches[tool - 1]) << tool;
}

}  // namespace
}  // namespace ventrix

namespace ventrix {
namespace {

TEST_F(SaveStep, QueriesOverTheRecordArrays) {
  auto net = [](const char* part, float x, float y, int16_t side) {
    SaveNetRecord n;
    n.PartName = part;
    n.X = x;
    n.Y = y;
    n.Side = side;
    return n;
  };
  // The queries return positions in this array, counted from 0. Record 4 has the smallest X on
  // side 1 after record 0, which is not picked although its X is 0. Where no record fits, as for
  // side 3, the result is 0.
  save_->Nets = {net("U1", 0, 0, 1),       net("U1", 2.0f, 1.0f, 1), net("U1", 2.0f, 1.1f, 1),
                 net("U1", 2.0f, 1.2f, 1), net("R1", 1.5f, 3.0f, 1), net("R2", 1.5f, 4.0f, 2),
                 net("J1", 20000, 0, 1)};
  EXPECT_EQ(save_->GetMinPinX(1, -1), 4);
  EXPECT_EQ(save_->GetMinPinX(1, 4), 1);  // the excluded record; the first of equal values
  EXPECT_EQ(save_->GetMinPinX(3, -1), 0);
  EXPECT_EQ(save_->GetPinsX().size(), 7u);
  EXPECT_EQ(save_->GetMatchsRequired(), 0);
  // Adds 33 records on side 1 to the seven. Six of those were on side 1 already, which makes the
  // 39.
  save_->Nets.resize(40, net("X", 1, 1, 1));
  EXPECT_EQ(save_->GetMatchsRequired(), 5);  // 39 top-side records: 9 - 4
  save_->Nets.resize(7);
  float x = 0;
  std::vector<float> ys;
  // U1 has three pins at X 2.0. Asked for two, the search returns that X and the Y values of the
  // first two, 1.0 and 1.1.
  ASSERT_TRUE(save_->FindPinColumn(2, x, ys, 1));
  EXPECT_FLOAT_EQ(x, 2.0f);
  EXPECT_EQ(ys, (std::vector<float>{1.0f, 1.1f}));
  EXPECT_FALSE(save_->FindPinColumn(3, x, ys, 1));

  SaveTestPointRecord a, b, c;
  a.X = 3, a.Side = 2;
  b.X = 1, b.Side = 1;
  c.X = 2, c.Side = 2;
  save_->TestPoints = {a, b, c};
  // The result is a position: c, at 2, has the smallest X on side 2, as b with X 1 lies on side 1.
  // Unlike the pin query, this one gives -1 when no record fits.
  EXPECT_EQ(save_->GetMinTPX(2), 2);
  EXPECT_EQ(save_->GetMinTPX(0), -1);
  // The list keeps one place per test point so that positions still match the records; b, on side
  // 1, leaves 0 there instead of its X.
  EXPECT_EQ(save_->GetTestPointsX(), (std::vector<float>{3, 0, 2}));

  board_->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "TOP");
  // The name must match in case: "Top" finds the layer and "top" does not.
  EXPECT_TRUE(save_->GetLayerFromName("Top"));
  EXPECT_FALSE(save_->GetLayerFromName("top"));

  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"T", "Top"}, {"Else", "Other"}, {"B", "Bottom"}};
  // Spaces around names and values are trimmed and the order is kept. Only the first equals sign
  // divides a pair, so "A=1=2" gives "1=2", and an entry without one is dropped.
  EXPECT_EQ(clsSaveToDB::ParseTranslationPairs(" T = Top ,Else=Other,B=Bottom"), pairs);
  EXPECT_EQ(clsSaveToDB::ParseTranslationPairs("A=1=2,no pair"),
            (std::vector<std::pair<std::string, std::string>>{{"A", "1=2"}}));
  EXPECT_TRUE(clsSaveToDB::ParseTranslationPairs("no pair").empty());
  // The lookup ignores case, so "b" finds "B". A text without a pair takes the value of "Else",
  // and with no such entry it comes back unchanged.
  EXPECT_EQ(clsSaveToDB::LookupTranslation("b", pairs), "Bottom");
  EXPECT_EQ(clsSaveToDB::LookupTranslation("x", pairs), "Other");
  EXPECT_EQ(clsSaveToDB::LookupTranslation("x", {}), "x");

  SaveTraceRecord t1, t2, t3;
  t1.Layer = "L2", t1.LayerNumber = 2;
  t2.Layer = "L2b", t2.LayerNumber = 2;
  t3.Layer = "L5", t3.LayerNumber = 5;
  // Layers are told apart by number, not by name: "L2b" has number 2 like "L2" and is left out, so
  // the first name stays. The blank record at the front adds no layer.
  save_->Traces = {SaveTraceRecord{}, t1, t2, t3};
  save_->FillLayersCollectionArrayFromTraces();
  EXPECT_EQ(save_->TraceLayers, (std::vector<std::pair<std::string, int16_t>>{{"L2", 2}, {"L5", 5}}));
  // The end of the step resets the arrays and the trace layer list to one empty record each, as
  // a new step holds them.
  save_->EndStepClass();
  const clsSaveToDB fresh;
  for (const clsSaveToDB* s : {static_cast<const clsSaveToDB*>(save_), &fresh}) {
    // The inner braces make one value-initialized pair, an empty text and 0, so this is a list of
    // one element and not an empty list.
    EXPECT_EQ(s->TraceLayers, (std::vector<std::pair<std::string, int16_t>>{{}}));
    EXPECT_EQ(s->Nets.size(), 1u);
    EXPECT_EQ(s->TestPoints.size(), 1u);
    EXPECT_EQ(s->Traces.size(), 1u);
    EXPECT_EQ(s->Parts.size(), 1u);
  }
}

// The members no step uses: the mapping's translation texts, the two layer collections and the
// binary file writer.
TEST_F(SaveStep, TranslationTextsLayerCollectionsAndBinaryFiles) {
  Results("Ref Val Save", "R1 10k\r\n");
  save_->SetFieldTranslation(2, "T=Top");
  // The template has two fields, so row 3 does not exist: setting it is ignored without an error,
  // and reading it gives an empty text.
  save_->SetFieldTranslation(3, "beyond the list");
  EXPECT_EQ(save_->FieldTranslation(2), "T=Top");
  EXPECT_EQ(save_->FieldTranslation(1), "");
  EXPECT_EQ(save_->FieldTranslation(3), "");
  platform::MemoryTextWriter out;
  save_->Save(out);
  EXPECT_EQ(out.Text().find("T=Top"), std::string::npos);  // never saved

  EXPECT_EQ(save_->Layers().Count(), 0);
  colSaveLayer& layers = save_->SaveLayers();
  EXPECT_EQ(layers.Count(), 0);
  EXPECT_EQ(layers.Add("Top layer", "T")->Key, "Top layer");
  // Added without a lookup key, so it is reached by position, which counts from 1. The Key member
  // holds the first argument, not the lookup key: "T" finds the item whose Key is "Top layer", in
  // either case.
  layers.Add("Loose");
  EXPECT_EQ(layers.Item("t")->Key, "Top layer");
  EXPECT_EQ(layers.Item(2)->Key, "Loose");
  EXPECT_THROW(layers.Add("Again", "T"), platform::Error);
  layers.Remove("T");
  // Two items less the removed one: the refused second "T" has added nothing.
  EXPECT_EQ(layers.Count(), 1);
  EXPECT_THROW(layers.Item("T"), platform::Error);
  auto other = std::make_shared<colSaveLayer>();
  save_->SetSaveLayers(other);
  // The same address shows that the step uses the given collection itself and not a copy.
  EXPECT_EQ(&save_->SaveLayers(), other.get());
  EXPECT_EQ(board_->Layers()->Count(), 0);  // no board layer made

  const std::string path = (dir_ / "value.bin").string();
  // The earlier content is longer than the new, so bytes left behind by a write that did not
  // truncate the file would show up.
  std::ofstream(path, std::ios::binary) << "a longer earlier content";
  // The length is given because the data has a zero byte in the middle, where a plain C string
  // would end after one byte.
  clsSaveToDB::SaveBinaryFile(path, std::string_view("\x01\0\x02", 3));
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("\x01\0\x02", 3));
}

// A net-list save shifts its records by the engine's net shift when it is not 0; a job run starts
// the shift at 0.
TEST_F(SaveStep, TheNetShiftOfANetListSave) {
  Results("Net Pin X Y Side Save", "N1 1 1.5 2 1\r\n");
  save_->SaveType = 1;
  for (int row = 1; row <= 5; ++row)
    save_->SetDBField(row, std::vector<std::string>{"Net Name", "Pin", "X", "Y", "Side"}[row - 1]);
  ASSERT_TRUE(step_->Run(3));
  EXPECT_FALSE(save_->cbvShiftedNetlist);
  // A shift in Y alone is enough to mark the net list as shifted; the first run, with the shift at
  // 0, left the flag false.
  State().gNetShiftY = 0.5f;
  step_->Reset();
  ASSERT_TRUE(step_->Run(3));
  EXPECT_TRUE(save_->cbvShiftedNetlist);
  EXPECT_EQ(step_->Result(1), "  Saved 0 Part/Pins to the Database.");
  // RunJob works on the state's current job, so the job is set there first. The shift is still 0.5
  // at this point, so the 0 checked afterwards comes from the job run.
  State().gCurrentJob = job_;
  engine_->RunJob();
  EXPECT_EQ(State().gNetShiftY, 0.0f);
}

}  // namespace
}  // namespace ventrix
