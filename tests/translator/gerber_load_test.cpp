#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "tests/common/gerbv_picture.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"
#include "translator/gerber/cls_layer.h"
#include "translator/gerber/layer_builder.h"
#include "translator/jobs/cls_job.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/format_step.h"
#include "translator/steps/load_step.h"
#include "translator/steps/prompt_step.h"
#include "translator/steps/save_step.h"
#include "translator/steps/selection_step.h"
#include "translator/ventrix.h"

namespace ventrix {
namespace {

using platform::MsgBoxResult;

// Flashes (D03 words) and draws (D01 words outside G36 .. G37) as a plain scan of the file sees them.
std::pair<int32_t, int32_t> ScanFlashesAndDraws(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int32_t flashes = 0, draws = 0;
  bool region = false, parameter = false;
  std::string word;
  for (const char c : text) {
    if (c == '\r' || c == '\n') continue;
    if (c == '%') {
      parameter = !parameter;
      word.clear();
      continue;
    }
    if (c != '*') {
      word.push_back(c);
      continue;
    }
    if (!parameter && !word.empty()) {
      if (word.find("G36") != std::string::npos) region = true;
      if (word.find("G37") != std::string::npos) region = false;
      if (word.size() >= 3 && word.compare(word.size() - 3, 3, "D03") == 0) ++flashes;
      if (word.size() >= 3 && word.compare(word.size() - 3, 3, "D01") == 0 && !region) ++draws;
    }
    word.clear();
  }
  return {flashes, draws};
}

class GerberLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    messages_ = platform::UseScriptedMessages();
    product_ = std::make_shared<qsb::Product>();
    board_ = std::make_shared<qsb::CircuitBoard>();
    State().gProduct = product_;
    State().gCircuitBoard = board_;
    format_ = std::make_shared<clsFormat>();
    format_->PackingStyle = 2;
    format_->FormatString = "24";
    State().gCurrentFormat = format_;
    // A fresh folder each time: some tests start over within themselves.
    folder_.emplace("qvx_gerberload");
    dir_ = folder_->Path();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    folder_.reset();
    ResetState();
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // A new layer of the load step's kind over a file of that text; the parse's outcome.
  std::shared_ptr<clsLayer> Parse(const std::string& text, bool& ok, int16_t& error, bool absolute = true) {
    layers_.push_back(std::make_shared<colLayers>());
    auto layer = layers_.back()->Add("L");
    layer->LayerPath = Write("l" + std::to_string(++files_) + ".gbr", text);
    layer->AbsoluteData = absolute;
    error = 0;
    ok = layer->ParseLayer(layer->LayerID, error);
    return layer;
  }
  // The load step over one layer file into a fresh board, as a job runs it; the layer it made.
  std::shared_ptr<qsb::Layer> LoadLayer(const std::string& text) {
    board_ = std::make_shared<qsb::CircuitBoard>();
    State().gCircuitBoard = board_;
    clsPrompt prompt;
    prompt.PromptType = 3;
    prompt.SetLayerPath(1, Write("s" + std::to_string(++files_) + ".gbr", text));
    State().gPromptStep = &prompt;
    clsLoad load;
    clsStep step;
    const bool ran = load.Run(step);
    State().gPromptStep = nullptr;
    EXPECT_TRUE(ran);
    if (!ran || board_->Layers()->Count() != 1) return nullptr;
    return board_->Layers()->Item(1);
  }
  // The engine's form of a file before its compile: the shared reader's objects through the
  // layer builder into a new layer (pending pad references and the shape builder's polylines).
  std::shared_ptr<clsLayer> Build(const std::string& text) {
    layers_.push_back(std::make_shared<colLayers>());
    auto layer = layers_.back()->Add("B");
    qsb::Gerber gerber(layer->BoardLayer().get(), board_.get());
    gerber.Format().SetFormatString("24");
    gerber.Format().SetPackingStyle(qsb::qviPackingStyle::qvPSSuppressLeadingZeros);
    gerber.SetAperturePrimitives(product_.get(), layer->LayerID);
    GerberLayerBuilder builder(*layer, layer->LayerID);
    qsb::Gerber::ParseHooks hooks;
    gsSetEngineReading(hooks);
    hooks.Objects = [&](const qsb::Gerber::ParseObject& o) { builder.Take(o); };
    gerber.SetParseHooks(std::move(hooks));
    EXPECT_EQ(gerber.LoadSave(Write("b" + std::to_string(++files_) + ".gbr", text)), 0);
    return layer;
  }
  // The polylines the layer's shape builder holds, in order.
  static std::vector<std::shared_ptr<qsb::GCPolyGon>> PolyLines(qsb::Layer& layer) {
    std::vector<std::shared_ptr<qsb::GCPolyGon>> out;
    if (const auto* builders = layer.ShapeBuilder()->pfPolyLineBuildersIfAny())
      for (const auto& builder : *builders)
        for (const auto& line : builder->Items()) out.push_back(line);
    return out;
  }
  static int32_t Count(const qsb::Layer& layer, int32_t pen) {
    int32_t n = 0;
    for (int32_t i = 0; i < layer.NextRecordIndex(); ++i)
      if (layer.Lines()[static_cast<size_t>(i)].Pen == pen) ++n;
    return n;
  }
  static int32_t DrawsOutsideRegions(const qsb::Layer& layer) {
    int32_t n = 0;
    bool region = false;
    for (int32_t i = 0; i < layer.NextRecordIndex(); ++i) {
      const int32_t pen = layer.Lines()[static_cast<size_t>(i)].Pen;
      if (pen == qsb::pen::kRegionStart) region = true;
      if (pen == qsb::pen::kRegionEnd) region = false;
      if (pen == qsb::pen::kDraw && !region) ++n;
    }
    return n;
  }
  // Each pad's shape sizes (D1, D2) from the board's table of simple shapes; (-1, -1) for a pad of
  // another kind of shape.
  std::vector<std::pair<float, float>> PadSizes(const qsb::Layer& layer) const {
    std::vector<std::pair<float, float>> out;
    const auto& table = board_->pfShapeTables().Primitives1;
    for (int32_t p = 1; p <= layer.PadCount(); ++p) {
      const int32_t shape = layer.Pads()[static_cast<size_t>(p)].ShapeCode;
      const auto i = static_cast<size_t>(shape - qsb::shapecode::kPrimitives1);
      if (shape > qsb::shapecode::kPrimitives1 && i < table.size())
        out.emplace_back(table[i].D1, table[i].D2);
      else
        out.emplace_back(-1.0f, -1.0f);
    }
    return out;
  }
  static void ExpectSizes(const std::vector<std::pair<float, float>>& got,
                          const std::vector<std::pair<float, float>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t p = 0; p < got.size(); ++p) {
      EXPECT_NEAR(got[p].first, want[p].first, 1e-6) << "pad " << p + 1;
      EXPECT_NEAR(got[p].second, want[p].second, 1e-6) << "pad " << p + 1;
    }
  }
  static std::pair<float, float> PadAt(const qsb::Layer& layer, int32_t pad) {
    const auto& r = layer.Lines()[static_cast<size_t>(layer.Pads()[static_cast<size_t>(pad)].LineIndex)];
    return {r.X, r.Y};
  }

  std::shared_ptr<platform::ScriptedMessages> messages_;
  std::shared_ptr<qsb::Product> product_;
  std::shared_ptr<qsb::CircuitBoard> board_;
  std::shared_ptr<clsFormat> format_;
  std::vector<std::shared_ptr<colLayers>> layers_;
  std::optional<quorvex::test::TempFolder> folder_;
  std::filesystem::path dir_;
  int files_ = 0;
};

TEST_F(GerberLoad, FormatStatementsChangeTheJobsFormat) {
  bool ok = false;
  int16_t error = 0;
  auto layer = Parse("%FSLAX24Y24*%\nM02*\n", ok, error, false);
  EXPECT_TRUE(ok);
  EXPECT_EQ(format_->FormatString, "24");
  EXPECT_EQ(format_->PackingStyle, 2);
  EXPECT_TRUE(layer->AbsoluteData);
  EXPECT_EQ(State().gFormatNote, "Format 24");
  layer = Parse("%FSTIX25Y25*%\nM02*\n", ok, error, true);
  EXPECT_EQ(format_->FormatString, "25");
  EXPECT_EQ(format_->PackingStyle, 3);
  EXPECT_FALSE(layer->AbsoluteData);
  // A metric file: its coordinates are millimetres; the job's format keeps the units after it.
  layer = Parse("%FSLAX33Y33*%\n%MOMM*%\n%ADD10C,1.27*%\nD10*\nX25400Y12700D03*\nM02*\n", ok, error);
  ASSERT_EQ(layer->BoardLayer()->PadCount(), 1);
  EXPECT_NEAR(PadAt(*layer->BoardLayer(), 1).first, 1.0f, 1e-5);
  EXPECT_NEAR(PadAt(*layer->BoardLayer(), 1).second, 0.5f, 1e-5);
  EXPECT_EQ(format_->Units(), 3);
  // "MOMM" inside another parameter is no unit statement.
  format_->SetUnits(0);
  Parse("%FSLAX24Y24*%\n%LNMOMMY*%\nM02*\n", ok, error);
  EXPECT_EQ(format_->Units(), 0);
  // The letter just before the statement's "*" counts too.
  layer = Parse("%FSLI*%\nM02*\n", ok, error, true);
  EXPECT_FALSE(layer->AbsoluteData);
}

// A format statement without L or T: its X turns the job's decimal-point packing into leading
// zeros omitted and keeps any other packing.
TEST_F(GerberLoad, FormatStatementWithoutZerosKeepsOrMendsTheJobsPacking) {
  struct Case {
    int32_t before, after;
    float x, y;  // the pad, inches
  };
  const Case cases[] = {{1, 2, 1.25f, 0.5f}, {2, 2, 1.25f, 0.5f}, {3, 3, 1.25f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    format_->PackingStyle = c.before;
    messages_->ClearShown();
    auto layer = LoadLayer("%FSAX24Y24*%\n%ADD10C,0.01*%\nD10*\nX012500Y005000D03*\nM02*\n");
    ASSERT_TRUE(layer);
    EXPECT_EQ(format_->PackingStyle, c.after);
    EXPECT_TRUE(messages_->Shown().empty()) << messages_->Last().text;
    ASSERT_EQ(layer->PadCount(), 1);
    EXPECT_NEAR(PadAt(*layer, 1).first, c.x, 1e-5);
    EXPECT_NEAR(PadAt(*layer, 1).second, c.y, 1e-5);
  }
  // An unset packing stays unset.
  format_->PackingStyle = 0;
  ASSERT_TRUE(LoadLayer("%FSAX24Y24*%\nM02*\n"));
  EXPECT_EQ(format_->PackingStyle, 0);
  // Its letters are upper-case only: lower-case ones change nothing.
  format_->PackingStyle = 0;
  const std::string formatBefore = format_->FormatString;
  ASSERT_TRUE(LoadLayer("%FSlax36y36*%\nM02*\n"));
  EXPECT_EQ(format_->PackingStyle, 0);
  EXPECT_EQ(format_->FormatString, formatBefore);
}

TEST_F(GerberLoad, AperturesBecomeNamedPrimitivesAndFlashesPads) {
  bool ok = false;
  int16_t error = 0;
  auto layer = Parse(
      "%FSLAX24Y24*%\n%ADD10C,0.0100*%\n%ADD11R,0.060X0.030*%\n%ADD12VB_RECTANGLE,0.06X0.03X90*%\n"
      "%ADD13O,0.05X0.02*%\n"
      "D11*\nX10000Y10000D03*\nG01*\nD15*\nX20000Y0D03*\nD16*\nX0Y0D02*\nX1000Y0D01*\nM02*\n",
      ok, error);
  ASSERT_TRUE(ok);
  const std::string id = std::to_string(layer->LayerID);
  for (const char* d : {"10", "11", "12", "13", "15", "16"})
    EXPECT_TRUE(product_->Primitives().pfPrimitiveExists(id + ":" + d)) << d;
  EXPECT_EQ(layer->ApertureName(11), id + ":11");
  EXPECT_TRUE(layer->GerberIncludesAperture);
  // The lone "G01*" sets the mode only: one flash of D11, one of the undefined D15.
  const qsb::Layer& board = *layer->BoardLayer();
  ASSERT_EQ(board.PadCount(), 2);
  EXPECT_NEAR(PadAt(board, 1).first, 1.0f, 1e-6);
  EXPECT_NEAR(PadAt(board, 2).first, 2.0f, 1e-6);
  EXPECT_NE(board.Pads()[2].ShapeCode, 0);  // a default circle
  EXPECT_EQ(Count(board, qsb::pen::kDraw), 1);
}

// Default apertures run up to the highest number selected or defined as a standard aperture: a
// macro or an angled rectangle defines its number only.
TEST_F(GerberLoad, OnlyStandardDefinitionsRaiseTheDefaultApertures) {
  const struct Case {
    const char* name;
    const char* definition;
  } cases[] = {
      {"a macro", "%AMBOX*21,1,0.02,0.02,0,0,0*%\n%ADD50BOX*%\n"},
      {"an angled rectangle", "%ADD50VB_RECTANGLE,0.06X0.03X45*%\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ok = false;
    int16_t error = 0;
    auto layer = Parse(std::string("%FSLAX24Y24*%\n") + c.definition + "D10*\nX0Y0D03*\nM02*\n", ok, error);
    ASSERT_TRUE(ok);
    const std::string id = std::to_string(layer->LayerID);
    EXPECT_TRUE(product_->Primitives().pfPrimitiveExists(id + ":10"));
    EXPECT_TRUE(product_->Primitives().pfPrimitiveExists(id + ":50"));
    for (const char* d : {"11", "30", "49"})
      EXPECT_FALSE(product_->Primitives().pfPrimitiveExists(id + ":" + d)) << d;
  }
}

// A number below 10 is defined too (its primitive named), though no D code selects it.
TEST_F(GerberLoad, ApertureNumbersBelowTenAreDefined) {
  bool ok = false;
  int16_t error = 0;
  auto layer = Parse("%FSLAX24Y24*%\n%ADD5C,0.02*%\nM02*\n", ok, error);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(product_->Primitives().pfPrimitiveExists(std::to_string(layer->LayerID) + ":5"));
}

// Any aperture definition statement tells the layer it holds apertures, also one refused.
TEST_F(GerberLoad, ARefusedApertureDefinitionStillCounts) {
  for (const char* definition : {"%ADD10Q*%\n", "%ADD10C,5000*%\n"}) {
    SCOPED_TRACE(definition);
    bool ok = false;
    int16_t error = 0;
    auto layer = Parse(std::string("%FSLAX24Y24*%\n") + definition + "M02*\n", ok, error);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(layer->GerberIncludesAperture);
  }
}

// A flash is a pad that refers to its aperture's primitive "<layer ID>:<D code>" by name; the
// compile at the end of the parse gives it that primitive's shape. A lone "G01*" after it sets
// the mode only.
TEST_F(GerberLoad, FlashesArePadsReferringToTheirAperturesPrimitive) {
  const std::string text = "%FSLAX24Y24*%\n%ADD11R,0.060X0.030*%\nD11*\nX1000Y1000D03*\nG01*\nM02*\n";
  auto built = Build(text);
  const std::string id = std::to_string(built->LayerID);
  ASSERT_EQ(built->BoardLayer()->pfPendingPadCount(), 1);
  EXPECT_EQ(built->BoardLayer()->pfPendingPadRefs()[1], id + ":11|(0.1,0.1),0|0");
  EXPECT_EQ(built->BoardLayer()->PadCount(), 0);  // nothing of the reader's own

  bool ok = false;
  int16_t error = 0;
  auto layer = Parse(text, ok, error);
  ASSERT_TRUE(ok);
  const qsb::Layer& board = *layer->BoardLayer();
  ASSERT_EQ(board.PadCount(), 1);
  EXPECT_EQ(board.pfPendingPadCount(), 0);
  EXPECT_NEAR(PadAt(board, 1).first, 0.1f, 1e-6);
  auto primitive = product_->Primitives().Item(layer->ApertureName(11));
  ASSERT_TRUE(primitive);
  EXPECT_EQ(board.Pads()[1].ShapeCode, primitive->pfGetShapeCode(0.0f, 0));
  qsb::BoardShapeParams shape;
  board_->pfGetBoardShapeParams(board.Pads()[1].ShapeCode, shape);
  EXPECT_NEAR(shape.Width, 0.06f, 1e-6);
  EXPECT_NEAR(shape.Height, 0.03f, 1e-6);

  // A step and repeat grid: every copy is such a pad.
  built = Build("%FSLAX24Y24*%\n%ADD10C,0.01*%\n%SRX2Y2I1.0J1.0*%\nD10*\nX0Y0D03*\n%SR*%\nM02*\n");
  const std::string name = std::to_string(built->LayerID) + ":10|";
  std::set<std::string> refs;
  for (int32_t i = 1; i <= built->BoardLayer()->pfPendingPadCount(); ++i)
    refs.insert(built->BoardLayer()->pfPendingPadRefs()[static_cast<size_t>(i)]);
  EXPECT_EQ(refs, (std::set<std::string>{name + "(0,0),0|0", name + "(1,0),0|0", name + "(0,1),0|0",
                                         name + "(1,1),0|0"}));

  // The point's text is in fixed digits, however far: a coordinate beyond a float is a bad
  // number (0), a step of 1E+20 in the 21 digits of its float.
  const struct {
    const char* body;
    std::set<std::string> refs;
  } far[] = {{"X1e45Y1000D03*\n", {"(0,0.1),0|0"}},
             {"%SRX2Y1I1e20J0*%\nX0Y0D03*\n%SR*%\n", {"(0,0),0|0", "(100000002004087734272,0),0|0"}}};
  for (const auto& c : far) {
    SCOPED_TRACE(c.body);
    built = Build(std::string("%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\n") + c.body + "M02*\n");
    const std::string prefix = std::to_string(built->LayerID) + ":10|";
    std::set<std::string> got;
    for (int32_t i = 1; i <= built->BoardLayer()->pfPendingPadCount(); ++i) {
      const std::string ref = built->BoardLayer()->pfPendingPadRefs()[static_cast<size_t>(i)];
      got.insert(ref.rfind(prefix, 0) == 0 ? ref.substr(prefix.size()) : ref);
    }
    EXPECT_EQ(got, c.refs);
  }
}

// Draws, moves and arcs are polylines of the layer's shape builder whose line description is the
// aperture's primitive; the compile makes them the layer's records with the aperture's width.
TEST_F(GerberLoad, DrawsArePolyLinesNamingTheirAperture) {
  using qsb::qviAxes;
  using VT = qsb::qviPolyGonElementType;
  const std::string text = "%FSLAX24Y24*%\n%ADD10C,0.0100*%\nD10*\nX0Y0D02*\nX1000Y0D01*\nY1000D01*\nM02*\n";
  auto built = Build(text);
  auto lines = PolyLines(*built->BoardLayer());
  ASSERT_EQ(lines.size(), 1u);
  const qsb::GCPolyGon& line = *lines[0];
  EXPECT_EQ(line.LineDescRef(), built->ApertureName(10));
  ASSERT_EQ(line.VertexCount(), 3);
  const struct {
    VT type;
    float x, y;
  } want[] = {{VT::qvPGDStartAt, 0, 0}, {VT::qvPGDLINETO, 0.1f, 0}, {VT::qvPGDLINETO, 0.1f, 0.1f}};
  for (int32_t v = 1; v <= 3; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(line.VertexType(v), want[v - 1].type);
    EXPECT_NEAR(line.VertexLoc(qviAxes::qvXAxis, v), want[v - 1].x, 1e-6);
    EXPECT_NEAR(line.VertexLoc(qviAxes::qvYAxis, v), want[v - 1].y, 1e-6);
  }

  bool ok = false;
  int16_t error = 0;
  auto layer = Parse(text, ok, error);
  ASSERT_TRUE(ok);
  const qsb::Layer& board = *layer->BoardLayer();
  std::vector<std::tuple<int32_t, float, float>> drawn;
  float width = 0;
  for (int32_t i = 1; i < board.NextRecordIndex(); ++i) {
    const qsb::LineRecord& r = board.Lines()[static_cast<size_t>(i)];
    if (qsb::pen::IsApertureSelect(r.Pen)) {
      qsb::BoardShapeParams shape;
      board_->pfGetBoardShapeParams(r.Pen, shape);
      width = shape.Width;
      EXPECT_EQ(r.Pen, product_->Primitives().Item(layer->ApertureName(10))->pfGetShapeCode(0.0f, 0));
    } else {
      drawn.emplace_back(r.Pen, r.X, r.Y);
    }
  }
  EXPECT_NEAR(width, 0.01f, 1e-6);
  const std::vector<std::tuple<int32_t, float, float>> records = {
      {qsb::pen::kMove, 0.0f, 0.0f}, {qsb::pen::kDraw, 0.1f, 0.0f}, {qsb::pen::kDraw, 0.1f, 0.1f}};
  EXPECT_EQ(drawn, records);

  // A step-and-repeat copy that goes on with D10 after the block's own D11 draws on a polyline of
  // D10 again, not on the one of D11.
  built = Build(
      "%FSLAX24Y24*%\n%ADD10C,0.01*%\n%ADD11C,0.02*%\nD10*\n%SRX2Y1I1.0J0*%\nX0Y0D02*\nX1000Y0D01*\nD11*\n"
      "X0Y1000D02*\nX1000Y1000D01*\n%SR*%\nM02*\n");
  std::vector<std::string> descriptions;
  for (const auto& l : PolyLines(*built->BoardLayer()))
    if (l->VertexCount() > 0) descriptions.push_back(l->LineDescRef());
  const std::string d10 = built->ApertureName(10), d11 = built->ApertureName(11);
  EXPECT_EQ(descriptions, (std::vector<std::string>{d10, d11, d10, d11}));
}

// A single-quadrant arc: the counter-clockwise arc from (1, 0) to (0, 1) with I1 J0 turns about
// the origin, as a polyline's circular segment and as a region's side; the layer holds no
// quadrant-mode record, so the view and a save read every arc's centre as written. The region is
// filled (its own records), not an outline stroked with the aperture.
TEST_F(GerberLoad, ArcsAndRegionsKeepTheirCentresAndFill) {
  using qsb::qviAxes;
  const std::string text =
      "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nG36*\nX10000Y0D02*\nG74*\nG03X0Y10000I10000J0D01*\nG01X0Y0D01*\n"
      "G37*\nX10000Y0D02*\nG03X0Y10000I10000J0D01*\nM02*\n";
  auto built = Build(text);
  auto lines = PolyLines(*built->BoardLayer());
  ASSERT_FALSE(lines.empty());
  const qsb::GCPolyGon& arc = *lines.back();
  int32_t v = arc.VertexCount();
  ASSERT_EQ(arc.VertexType(v), qsb::qviPolyGonElementType::qvPGDCIRCARCTO);
  EXPECT_NEAR(arc.ArcCenter(qviAxes::qvXAxis, v), 0.0f, 1e-6);
  EXPECT_NEAR(arc.ArcCenter(qviAxes::qvYAxis, v), 0.0f, 1e-6);
  EXPECT_EQ(arc.ArcRotationDir(v), qsb::qviRotateDirection::qvDCCLKW);

  bool ok = false;
  int16_t error = 0;
  auto layer = Parse(text, ok, error);
  ASSERT_TRUE(ok);
  const qsb::Layer& board = *layer->BoardLayer();
  EXPECT_EQ(Count(board, qsb::pen::kRegionStart), 1);
  EXPECT_EQ(Count(board, qsb::pen::kRegionEnd), 1);
  EXPECT_EQ(Count(board, qsb::pen::kSingleQuadrant), 0);
  // Both arcs: centre minus start, (-1, 0).
  int32_t arcs = 0;
  for (int32_t i = 1; i < board.NextRecordIndex(); ++i) {
    const qsb::LineRecord& r = board.Lines()[static_cast<size_t>(i)];
    if (!qsb::pen::IsArc(r.Pen)) continue;
    ++arcs;
    EXPECT_EQ(r.Pen, qsb::pen::kArcCCW) << i;
    EXPECT_NEAR(r.X, -1.0f, 1e-6) << i;
    EXPECT_NEAR(r.Y, 0.0f, 1e-6) << i;
  }
  EXPECT_EQ(arcs, 2);
}

// A single-quadrant arc that crosses an axis: clockwise from 10 degrees to -30 degrees on the unit
// circle, I and J the distances of the origin from the start, turns about the origin (not about a
// point off its radius that the start's quadrant alone would give).
TEST_F(GerberLoad, ASingleQuadrantArcAcrossAnAxisTurnsAboutItsCentre) {
  using qsb::qviAxes;
  auto built = Build(
      "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nG74*\nX9848Y1736D02*\nG02X8660Y-5000I9848J1736D01*\nM02*\n");
  auto lines = PolyLines(*built->BoardLayer());
  ASSERT_FALSE(lines.empty());
  const qsb::GCPolyGon& arc = *lines.back();
  const int32_t v = arc.VertexCount();
  ASSERT_EQ(arc.VertexType(v), qsb::qviPolyGonElementType::qvPGDCIRCARCTO);
  EXPECT_NEAR(arc.ArcCenter(qviAxes::qvXAxis, v), 0.0f, 1e-3);
  EXPECT_NEAR(arc.ArcCenter(qviAxes::qvYAxis, v), 0.0f, 1e-3);
  EXPECT_EQ(arc.ArcRotationDir(v), qsb::qviRotateDirection::qvDCLKW);
}

// Apertures the library's own shapes cannot hold keep the reader's shape through their named
// primitive: a circle with a hole, a four-cornered polygon.
TEST_F(GerberLoad, HolesAndPolygonAperturesKeepTheirShapes) {
  auto layer = LoadLayer(
      "%FSLAX24Y24*%\n%ADD10C,0.05X0.02*%\n%ADD11P,0.06X4*%\nD10*\nX0Y0D03*\nD11*\nX1000Y0D03*\nM02*\n");
  ASSERT_TRUE(layer);
  ASSERT_EQ(layer->PadCount(), 2);
  const qsb::ShapeTables& tables = board_->pfShapeTables();
  const int32_t holed = layer->Pads()[1].ShapeCode;
  ASSERT_GE(holed, qsb::shapecode::kPrimitives1);
  ASSERT_LT(holed, qsb::shapecode::kPrimitives2);
  EXPECT_NEAR(tables.Primitives1[static_cast<size_t>(holed - qsb::shapecode::kPrimitives1)].HoleX, 0.02f,
              1e-6);
  const int32_t square = layer->Pads()[2].ShapeCode;
  ASSERT_GE(square, qsb::shapecode::kPolyDefs);
  ASSERT_LT(square, qsb::shapecode::kComplexPrimitives);
  int32_t corners = 0;
  for (const auto& e : tables.PolyDefs[static_cast<size_t>(square - qsb::shapecode::kPolyDefs)].Elements)
    corners += e.VertexType != qsb::qviPolyGonElementType::qvPGDENDLINE;
  EXPECT_EQ(corners, 4);
}

// The pads' positions are inches whatever GenCAM units a file read before left in force.
TEST_F(GerberLoad, PadsLandInInchesAfterAGenCamFile) {
  qsb::State().gencamUnitFactor = 0.001f;
  auto layer = LoadLayer("%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nX10000Y5000D03*\nM02*\n");
  // The load takes its library sizes as inches: the factor is 1 afterwards.
  EXPECT_EQ(qsb::State().gencamUnitFactor, 1.0f);
  qsb::State().gencamUnitFactor = 1.0f;
  ASSERT_TRUE(layer);
  ASSERT_EQ(layer->PadCount(), 1);
  EXPECT_NEAR(PadAt(*layer, 1).first, 1.0f, 1e-6);
  EXPECT_NEAR(PadAt(*layer, 1).second, 0.5f, 1e-6);
}

// An aperture used but never defined is a circle sized by the whole file: 0.01 in when it was
// ever drawn with (D15, flashed first), 0.04 in otherwise, in inches whatever the file's units;
// every other number from 10 to the highest one used is named a 0.04 in circle as well.
TEST_F(GerberLoad, UndefinedAperturesAreSizedAtTheEndOfTheFile) {
  auto layer = LoadLayer("%FSLAX24Y24*%\nD15*\nX0Y0D03*\nX1000Y0D01*\nD12*\nX0Y0D02*\nM02*\n");
  ASSERT_TRUE(layer);
  const std::string id = std::to_string(layer->ID());
  auto diameter = [&](int32_t d) {
    auto primitive = product_->Primitives().Item(id + ":" + std::to_string(d));
    if (!primitive) return -1.0f;
    EXPECT_EQ(primitive->pfGetKind(), qsb::primkind::kCircle) << d;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    primitive->psGetPrimitiveBounds(minX, minY, maxX, maxY);
    return maxX - minX;
  };
  EXPECT_NEAR(diameter(15), 0.01f, 1e-6);
  for (int32_t d = 10; d <= 14; ++d) EXPECT_NEAR(diameter(d), 0.04f, 1e-6) << d;
  EXPECT_EQ(diameter(16), -1.0f);
  // The flash and the line drawn with D15 have that size.
  ASSERT_EQ(layer->PadCount(), 1);
  EXPECT_NEAR(layer->PadWidth(1), 0.01f, 1e-6);

  // A millimetre file's default is 0.04 in, not 0.04 mm.
  layer = LoadLayer("%FSLAX24Y24*%\n%MOMM*%\nD15*\nX0Y0D03*\nM02*\n");
  ASSERT_TRUE(layer);
  ASSERT_EQ(layer->PadCount(), 1);
  EXPECT_NEAR(layer->PadWidth(1), 0.04f, 1e-6);

  // A number far beyond any real one names only the numbers used, not every number below it: one
  // only selected (D25) is named too, at the flash size.
  const int32_t before = product_->Primitives().Count();
  layer = LoadLayer("%FSLAX24Y24*%\nD25*\nD2000000*\nX0Y0D03*\nM02*\n");
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->PadCount(), 1);
  EXPECT_EQ(product_->Primitives().Count(), before + 2);
  EXPECT_TRUE(product_->Primitives().pfPrimitiveExists(std::to_string(layer->ID()) + ":2000000"));
  EXPECT_NEAR(diameter(25), 0.04f, 1e-6);
  EXPECT_EQ(diameter(26), -1.0f);

  // An arc does not mark its aperture drawn: one used for arcs only is sized as a flash's.
  layer = LoadLayer("%FSLAX24Y24*%\nG75*\nD15*\nX0Y0D02*\nG03X1000Y0I500J0D01*\nM02*\n");
  ASSERT_TRUE(layer);
  auto arcOnly = product_->Primitives().Item(std::to_string(layer->ID()) + ":15");
  ASSERT_TRUE(arcOnly);
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  arcOnly->psGetPrimitiveBounds(minX, minY, maxX, maxY);
  EXPECT_NEAR(maxX - minX, 0.04f, 1e-6);
}

// A coordinate word after a bare aperture change ("D11*") goes on with the operation in force and
// draws with D11, as RS-274X reads it.
TEST_F(GerberLoad, AnApertureChangeKeepsTheOperationInForce) {
  auto layer = LoadLayer(
      "%FSLAX24Y24*%\n%ADD10C,0.01*%\n%ADD11C,0.02*%\nD10*\nX0Y0D02*\nX1000Y0D01*\nD11*\nX2000Y0*\nM02*\n");
  ASSERT_TRUE(layer);
  ASSERT_EQ(Count(*layer, qsb::pen::kDraw), 2);
  int32_t selected = 0;
  std::vector<float> widths;
  for (int32_t i = 1; i < layer->NextRecordIndex(); ++i) {
    const qsb::LineRecord& r = layer->Lines()[static_cast<size_t>(i)];
    if (qsb::pen::IsApertureSelect(r.Pen)) selected = r.Pen;
    if (r.Pen != qsb::pen::kDraw) continue;
    qsb::BoardShapeParams shape;
    board_->pfGetBoardShapeParams(selected, shape);
    widths.push_back(shape.Width);
  }
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_NEAR(widths[0], 0.01f, 1e-6);
  EXPECT_NEAR(widths[1], 0.02f, 1e-6);
  EXPECT_NEAR(layer->Lines()[static_cast<size_t>(layer->NextRecordIndex() - 1)].X, 0.2f, 1e-6);
}

// A macro aperture's primitive "<layer ID>:<D code>" answers the whole shape the shared macro
// evaluator made on the board (every primitive kind, as the format has them), so its flashes,
// which refer to it by name, show the outlines and polygons of modern exports too.
TEST_F(GerberLoad, MacroAperturesFlashTheirWholeShape) {
  auto layer = LoadLayer(
      "%FSLAX24Y24*%\n%AMCIRC*1,1,$1,0,0*%\n%ADD11CIRC,0.050*%\n"
      "%AMOUT*4,1,4,-0.05,-0.025,0.05,-0.025,0.05,0.025,-0.05,0.025,-0.05,-0.025,0*%\n%ADD12OUT*%\n"
      "%AMOC8*5,1,8,0,0,0.06,0*%\n%ADD13OC8*%\n"
      "%AMTWICE*1,1,0.02,0,0*%\n%AMTWICE*1,1,0.04,1,0*%\n%ADD14TWICE*%\n"
      "D11*\nX0Y0D03*\nD12*\nX10000Y0D03*\nD13*\nX20000Y0D03*\nD14*\nX30000Y0D03*\nM02*\n");
  ASSERT_TRUE(layer);
  ASSERT_EQ(layer->PadCount(), 4);
  // The tables of the board the last load made.
  auto tables = [&]() -> qsb::ShapeTables& { return board_->pfShapeTables(); };
  // The parts of the complex shape of pad n (its code is the primitive's, named by its D code).
  auto parts = [&](int32_t pad, int32_t dCode) {
    std::vector<qsb::ComplexPart> found;
    const int32_t code = layer->Pads()[static_cast<size_t>(pad)].ShapeCode;
    auto primitive = product_->Primitives().Item(std::to_string(layer->ID()) + ":" + std::to_string(dCode));
    EXPECT_TRUE(primitive) << dCode;
    if (primitive) { EXPECT_EQ(primitive->pfGetShapeCode(0.0f, 0), code) << dCode; }
    const int64_t entry = int64_t(code) - qsb::shapecode::kComplexPrimitives;
    if (entry < 1 || entry >= static_cast<int64_t>(tables().ComplexPrimitives.size())) {
      ADD_FAILURE() << "pad " << pad << " has no complex shape: " << code;
      return found;
    }
    const auto& all = tables().ComplexPrimitives[static_cast<size_t>(entry)].Parts;
    found.assign(all.begin() + 1, all.end());
    return found;
  };
  // The corners of a part's polygon, as (x, y) bounds.
  auto bounds = [&](const qsb::ComplexPart& part, size_t& corners) {
    std::array<float, 4> b = {1e9f, 1e9f, -1e9f, -1e9f};
    corners = 0;
    const int64_t entry = int64_t(part.ShapeCode) - qsb::shapecode::kPolyDefs;
    if (entry < 1 || entry >= static_cast<int64_t>(tables().PolyDefs.size())) return b;
    for (const auto& e : tables().PolyDefs[static_cast<size_t>(entry)].Elements) {
      if (e.VertexType == qsb::qviPolyGonElementType::qvPGDENDLINE) continue;
      ++corners;
      b = {std::min(b[0], e.EndX), std::min(b[1], e.EndY), std::max(b[2], e.EndX), std::max(b[3], e.EndY)};
    }
    return b;
  };
  // A circle of diameter 0.05 about the flash point.
  auto circle = parts(1, 11);
  ASSERT_EQ(circle.size(), 1u);
  ASSERT_GE(circle[0].ShapeCode, qsb::shapecode::kPrimitives1);
  ASSERT_LT(circle[0].ShapeCode, qsb::shapecode::kPrimitives2);
  EXPECT_NEAR(tables().Primitives1[static_cast<size_t>(circle[0].ShapeCode - qsb::shapecode::kPrimitives1)].D1,
              0.05f, 1e-6);
  // The outline: a filled rectangle of 0.1 by 0.05 (the Part's macro form drew nothing of it).
  auto outline = parts(2, 12);
  ASSERT_EQ(outline.size(), 1u);
  size_t corners = 0;
  auto box = bounds(outline[0], corners);
  EXPECT_EQ(corners, 4u);
  EXPECT_NEAR(box[0], -0.05f, 1e-6);
  EXPECT_NEAR(box[1], -0.025f, 1e-6);
  EXPECT_NEAR(box[2], 0.05f, 1e-6);
  EXPECT_NEAR(box[3], 0.025f, 1e-6);
  EXPECT_FALSE(outline[0].Clear);
  // The polygon primitive: an octagon of diameter 0.06.
  auto octagon = parts(3, 13);
  ASSERT_EQ(octagon.size(), 1u);
  box = bounds(octagon[0], corners);
  EXPECT_EQ(corners, 8u);
  EXPECT_NEAR(box[2], 0.03f, 1e-6);
  // A name defined again: the later definition holds.
  auto twice = parts(4, 14);
  ASSERT_EQ(twice.size(), 1u);
  EXPECT_NEAR(twice[0].X, 1.0f, 1e-6);

  // Statements short of items draw with the missing ones 0: a circle without its centre at the
  // origin, a vector line without its rotation unturned.
  layer = LoadLayer(
      "%FSLAX24Y24*%\n%AMDOT*1,1,0.05*%\n%ADD10DOT*%\n%AMBAR*20,1,0.01,0,0,0.1,0*%\n%ADD11BAR*%\n"
      "D10*\nX10000Y0D03*\nD11*\nX20000Y0D03*\nM02*\n");
  ASSERT_TRUE(layer);
  ASSERT_EQ(layer->PadCount(), 2);
  auto shortCircle = parts(1, 10);
  ASSERT_EQ(shortCircle.size(), 1u);
  EXPECT_EQ(shortCircle[0].X, 0.0f);
  EXPECT_EQ(shortCircle[0].Y, 0.0f);
  ASSERT_GE(shortCircle[0].ShapeCode, qsb::shapecode::kPrimitives1);
  ASSERT_LT(shortCircle[0].ShapeCode, qsb::shapecode::kPrimitives2);
  EXPECT_NEAR(
      tables().Primitives1[static_cast<size_t>(shortCircle[0].ShapeCode - qsb::shapecode::kPrimitives1)].D1,
      0.05f, 1e-6);
  auto bar = parts(2, 11);
  ASSERT_EQ(bar.size(), 1u);
  box = bounds(bar[0], corners);
  EXPECT_EQ(corners, 4u);
  EXPECT_NEAR(box[0], 0.0f, 1e-6);
  EXPECT_NEAR(box[1], -0.005f, 1e-6);
  EXPECT_NEAR(box[2], 0.1f, 1e-6);
  EXPECT_NEAR(box[3], 0.005f, 1e-6);

  // In a metric file a literal diameter is millimetres.
  layer = LoadLayer("%FSLAX33Y33*%\n%MOMM*%\n%AMDOT*1,1,1.27,0,0*%\n%ADD10DOT*%\nD10*\nX0Y0D03*\nM02*\n");
  ASSERT_TRUE(layer);
  ASSERT_EQ(layer->PadCount(), 1);
  auto dot = parts(1, 10);
  ASSERT_EQ(dot.size(), 1u);
  EXPECT_NEAR(tables().Primitives1[static_cast<size_t>(dot[0].ShapeCode - qsb::shapecode::kPrimitives1)].D1, 0.05f,
              1e-6);
}

// A macro name defined again draws its later definition alone, whatever shape each makes: a
// cross of one rectangle defined first, then a rounded rectangle, flashes the rounded rectangle,
// and the earlier definition leaves no shape on the board.
TEST_F(GerberLoad, AMacroDefinedAgainDrawsItsLaterDefinitionOnly) {
  auto layer = LoadLayer(
      "%FSLAX24Y24*%\n%AMRR*21,1,0.1,0.05,0,0,0*%\n"
      "%AMRR*21,1,0.1,0.04,0,0,0*21,1,0.08,0.06,0,0,0*"
      "1,1,0.02,0.04,0.02*1,1,0.02,-0.04,0.02*1,1,0.02,-0.04,-0.02*1,1,0.02,0.04,-0.02*%\n"
      "%ADD10RR*%\nD10*\nX0Y0D03*\nM02*\n");
  ASSERT_TRUE(layer);
  ASSERT_EQ(layer->PadCount(), 1);
  const int32_t code = layer->Pads()[1].ShapeCode;
  ASSERT_GE(code, qsb::shapecode::kPrimitives2);
  ASSERT_LT(code, qsb::shapecode::kPrimitives3);
  const auto& rounded = board_->pfShapeTables().Primitives2[static_cast<size_t>(code - qsb::shapecode::kPrimitives2)];
  EXPECT_EQ(rounded.Kind, qsb::primkind::kRoundedRectangle);
  EXPECT_NEAR(rounded.D1, 0.1f, 1e-6);
  EXPECT_NEAR(rounded.D2, 0.06f, 1e-6);
  EXPECT_LE(board_->pfShapeTables().ComplexPrimitives.size(), 1u);
}

// A macro whose part finds its shape table full ends the parse with a run error, not a default
// circle in the aperture's place.
TEST_F(GerberLoad, AMacroThatFindsItsShapeTableFullEndsTheParse) {
  struct Case {
    const char* name;
    std::string macro;
    std::function<void(qsb::ShapeTables&)> fill;
  };
  const Case cases[] = {
      {"circle", "1,1,0.05,0,0",
       [](qsb::ShapeTables& t) { t.Primitives1.resize(qsb::shapecode::kPrimitives2 - qsb::shapecode::kPrimitives1); }},
      {"outline", "4,1,3,0,0,0.1,0,0.1,0.1,0,0,0",
       [](qsb::ShapeTables& t) { t.PolyDefs.resize(qsb::shapecode::kComplexPrimitives - qsb::shapecode::kPolyDefs); }},
      {"thermal", "7,0,0,0.1,0.08,0.01,0",
       [](qsb::ShapeTables& t) { t.Primitives2.resize(qsb::shapecode::kPrimitives3 - qsb::shapecode::kPrimitives2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.fill(board_->pfShapeTables());
    bool ok = true;
    int16_t error = 0;
    auto layer = Parse("%FSLAX24Y24*%\n%AMM*" + c.macro + "*%\n%ADD10M*%\nD10*\nX0Y0D03*\nM02*\n", ok, error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, platform::err::kOverflow);
    EXPECT_EQ(layer->RunErrorDescription(), "Macro M of D10: the board's shape tables are full");
    EXPECT_EQ(layer->BoardLayer()->PadCount(), 0);
    board_->pfShapeTables().Clear();
  }
}

TEST_F(GerberLoad, RegionsStepAndRepeatAndIncrementalData) {
  bool ok = false;
  int16_t error = 0;
  // A contour between G36 and G37 is a region of the layer, not a trace.
  auto layer = Parse(
      "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nG36*\nX0Y0D02*\nX10000Y0D01*\nX10000Y10000D01*\nX0Y0D01*\nG37*"
      "\nM02*\n",
      ok, error);
  EXPECT_EQ(Count(*layer->BoardLayer(), qsb::pen::kRegionStart), 1);
  EXPECT_EQ(Count(*layer->BoardLayer(), qsb::pen::kRegionEnd), 1);
  // Step and repeat copies the block: 2 by 2 copies of one flash and one draw.
  layer = Parse(
      "%FSLAX24Y24*%\n%ADD10C,0.01*%\n%SRX2Y2I1.0J1.0*%\nD10*\nX0Y0D03*\nX0Y0D02*\nX1000Y0D01*\n%SR*%\nM02*"
      "\n",
      ok, error);
  ASSERT_TRUE(ok);
  ASSERT_EQ(layer->BoardLayer()->PadCount(), 4);
  EXPECT_NEAR(PadAt(*layer->BoardLayer(), 4).first, 1.0f, 1e-6);
  EXPECT_NEAR(PadAt(*layer->BoardLayer(), 4).second, 1.0f, 1e-6);
  EXPECT_EQ(Count(*layer->BoardLayer(), qsb::pen::kDraw), 4);
  // X1Y1 copies nothing; a 40 by 30 panel loads whole; more copies than the records one parse may
  // add are a run error.
  layer = Parse("%FSLAX24Y24*%\n%ADD10C,0.01*%\n%SRX1Y1I1.0J1.0*%\nD10*\nX0Y0D03*\n%SR*%\nM02*\n", ok, error);
  EXPECT_EQ(layer->BoardLayer()->PadCount(), 1);
  layer =
      Parse("%FSLAX24Y24*%\n%ADD10C,0.01*%\n%SRX40Y30I1.0J1.0*%\nD10*\nX0Y0D03*\n%SR*%\nM02*\n", ok, error);
  EXPECT_TRUE(ok);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(layer->BoardLayer()->PadCount(), 1200);
  layer = Parse("%FSLAX24Y24*%\n%ADD10C,0.01*%\n%SRX2000Y1000I1.0J1.0*%\nD10*\nX0Y0D03*\n%SR*%\nM02*\n", ok,
                error);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, 6);
  // Incremental: the missing X adds nothing.
  layer = Parse("%FSLIX24Y24*%\n%ADD10C,0.01*%\nD10*\nX100Y100D02*\nY100D01*\nX0Y0D03*\nM02*\n", ok, error,
                false);
  ASSERT_EQ(layer->BoardLayer()->PadCount(), 1);
  EXPECT_NEAR(PadAt(*layer->BoardLayer(), 1).first, 0.01f, 1e-6);
  EXPECT_NEAR(PadAt(*layer->BoardLayer(), 1).second, 0.02f, 1e-6);
}

TEST_F(GerberLoad, RangeWarningsAndCancel) {
  const std::string far =
      "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nX1500000Y0D03*\nX1600000Y0D03*\nX1700000Y0D03*\nM02*\n";
  bool ok = true;
  int16_t error = 0;
  messages_->QueueAnswer(MsgBoxResult::No);
  auto layer = Parse(far, ok, error);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, 0);  // a refusal is no run error
  EXPECT_EQ(messages_->Last().text,
            "Warning:  X exceeds reasonable values in line: 'X1500000Y0D03*'.  Continue?");
  EXPECT_EQ(messages_->Last().title, "Parse Gerber");
  // Yes, then No to "Continue Warnings?": no further question in this file.
  messages_->ClearShown();
  messages_->QueueAnswer(MsgBoxResult::Yes);
  messages_->QueueAnswer(MsgBoxResult::No);
  layer = Parse(far, ok, error);
  EXPECT_TRUE(ok);
  EXPECT_EQ(messages_->Shown().size(), 2u);
  EXPECT_EQ(messages_->Last().text, "Continue Warnings?");
  EXPECT_EQ(layer->BoardLayer()->PadCount(), 3);

  // Every word checks the values as they stand, not only one with X or Y: after Yes to both
  // questions the bare "D11*" asks again. Through the load step.
  messages_->ClearShown();
  for (int i = 0; i < 3; ++i) messages_->QueueAnswer(MsgBoxResult::Yes);
  auto loaded =
      LoadLayer("%FSLAX24Y24*%\n%ADD10C,0.01*%\n%ADD11C,0.01*%\nD10*\nX1500000Y0D03*\nD11*\nM02*\n");
  ASSERT_TRUE(loaded);
  ASSERT_EQ(messages_->Shown().size(), 3u);
  EXPECT_EQ(messages_->Shown()[1].text, "Continue Warnings?");
  EXPECT_EQ(messages_->Last().text, "Warning:  X exceeds reasonable values in line: 'D11*'.  Continue?");
  EXPECT_EQ(loaded->PadCount(), 1);

  // The run's cancel stops the parse at its next check; what was read stays.
  std::string many = "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\n";
  for (int i = 0; i < 200; ++i) many += "X" + std::to_string(i * 100) + "Y0D03*\n";
  State().cancelCode = 30001;
  layer = Parse(many + "M02*\n", ok, error);
  EXPECT_TRUE(ok);
  EXPECT_LT(layer->BoardLayer()->PadCount(), 200);
  EXPECT_GT(layer->BoardLayer()->PadCount(), 0);  // compiled: the pads read are on the layer

  // A cancel makes no default apertures, not even those of the apertures used before it; the
  // pads read with one still compile (to the default shape of a name no primitive holds).
  std::string undefined = "%FSLAX24Y24*%\nD12*\n";
  for (int i = 0; i < 200; ++i) undefined += "X" + std::to_string(i * 100) + "Y0D03*\n";
  State().cancelCode = 30001;
  layer = Parse(undefined + "M02*\n", ok, error);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(product_->Primitives().pfPrimitiveExists(std::to_string(layer->LayerID) + ":12"));
  EXPECT_GT(layer->BoardLayer()->PadCount(), 0);
}

TEST_F(GerberLoad, AFailedParseAsksWhetherToKeepTheLayer) {
  colLayers layers;
  auto layer = layers.Add("L");
  layer->LayerPath =
      Write("bad.gbr", "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nX0Y0D03*\n%SRX2000Y1000I1J1*%\nM02*\n");
  messages_->QueueAnswer(MsgBoxResult::No);
  int16_t error = 0;
  const int32_t boardLayers = board_->Layers()->Count();
  layer->RunParse(error);
  EXPECT_EQ(error, 6);
  EXPECT_EQ(messages_->Last().title, "Load Gerber Layer");
  EXPECT_EQ(messages_->Last().text.rfind("Error parsing layer " + layer->LayerPath + "!  ", 0), 0u);
  // "No" discarded the layer made for the file: it is gone from the board, its aperture primitives
  // from the product.
  EXPECT_TRUE(layer->Discarded());
  EXPECT_FALSE(layer->BoardLayer());
  EXPECT_EQ(board_->Layers()->Count(), boardLayers - 1);
  EXPECT_FALSE(product_->Primitives().pfPrimitiveExists(layer->ApertureName(10)));
  const std::string path = layer->LayerPath;
  layer = layers.Add("M");
  layer->LayerPath = path;
  messages_->QueueAnswer(MsgBoxResult::Yes);
  layer->RunParse(error);
  EXPECT_FALSE(layer->Discarded());
  EXPECT_EQ(layer->BoardLayer()->PadCount(), 1);
  // "No" after a second file keeps all the layer held before, its last record too.
  const qsb::LineArray held(layer->BoardLayer()->Lines().begin(),
                            layer->BoardLayer()->Lines().begin() + layer->BoardLayer()->NextRecordIndex());
  messages_->QueueAnswer(MsgBoxResult::No);
  layer->RunParse(error);
  ASSERT_EQ(layer->BoardLayer()->NextRecordIndex(), static_cast<int32_t>(held.size()));
  EXPECT_EQ(layer->BoardLayer()->PadCount(), 1);
  EXPECT_EQ(layer->BoardLayer()->Lines()[held.size() - 1].Pen, held.back().Pen);
  EXPECT_EQ(layer->BoardLayer()->Lines()[held.size() - 1].Pen, qsb::pen::kFlash);
  // Without a board no file is read.
  State().gCircuitBoard.reset();
  try {
    layer->RunParse(error);
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), 31001);
  }
}

// The question names the run error by its own description: not a load note, not its block.
TEST_F(GerberLoad, TheFailedParsesQuestionShowsTheRunErrorsDescription) {
  struct Case {
    const char* name;
    std::string text;  // empty: no file at all
    int queuedWarningAnswers;
    int16_t error;
    std::string description;
  };
  const std::string head = "%FSLAX24Y24*%\n%ADD10C,0.01*%\n%ADD11NOPE*%\nD10*\nX0Y0D03*\n";
  const Case cases[] = {
      // An unknown macro's note comes first: the question still names the error.
      {"step and repeat too large", head + "%SRX2000Y1000I1J1*%\nM02*\n", 0, 6,
       "Step and repeat of 2000000 copies exceeds 1000000"},
      {"no file", "", 0, 53, "File not found: "},
      // A "No" at a range warning is no run error: nothing to describe.
      {"No at a warning", head + "X1500000Y0D03*\nM02*\n", 1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    colLayers layers;
    auto layer = layers.Add("L");
    layer->LayerPath = c.text.empty() ? (dir_ / "absent.gbr").string() : Write("q.gbr", c.text);
    const std::string description = c.text.empty() ? c.description + layer->LayerPath : c.description;
    for (int i = 0; i < c.queuedWarningAnswers; ++i) messages_->QueueAnswer(MsgBoxResult::No);
    messages_->QueueAnswer(MsgBoxResult::Yes);
    int16_t error = 0;
    layer->RunParse(error);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(layer->RunErrorDescription(), description);
    EXPECT_EQ(messages_->Last().title, "Load Gerber Layer");
    EXPECT_EQ(messages_->Last().text, "Error parsing layer " + layer->LayerPath + "!  " + description +
                                          ". Do you want to save the layer?");
    EXPECT_EQ(messages_->PendingAnswers(), 0u);
  }
}

// The parse's notes are result lines of the load step under the layer's own line and its format
// note; clear polarity is told once per file, however often the file turns to it.
TEST_F(GerberLoad, LoadStepListsTheParsesNotesUnderTheLayer) {
  const std::string clear =
      "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nX0Y0D03*\n%LPC*%\nX1000Y0D03*\n%LPD*%\nX2000Y0D03*\n"
      "%LPC*%\nX3000Y0D03*\n%LPD*%\n%ADD11NOPE*%\nD11*\nX4000Y0D03*\nM02*\n";
  const std::string plain = "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nX0Y0D03*\nM02*\n";
  clsPrompt prompt;
  prompt.PromptType = 3;
  prompt.SetLayerPath(1, Write("first.gbr", clear));
  prompt.SetLayerSort(1, "Top");
  prompt.SetLayerPath(2, Write("second.gbr", plain));
  prompt.SetLayerSort(2, "Bottom");
  prompt.SetLayerPath(3, Write("third.gbr", clear));
  prompt.SetLayerSort(3, "Inner");
  State().gPromptStep = &prompt;
  clsLoad load;
  clsStep step;
  ASSERT_TRUE(load.Run(step));
  State().gPromptStep = nullptr;
  auto note = [](const std::string& line, const std::string& text) {
    const std::string head = "     block ";
    return line.rfind(head, 0) == 0 && line.size() > head.size() + text.size() &&
           line.compare(line.size() - text.size(), text.size(), text) == 0;
  };
  const std::string lpc = ": objects under clear polarity (LPC) are left out";
  const std::string macro = ": aperture D11 names the unknown macro NOPE";
  int line = 0;
  for (const char* title : {"first", "second", "third"}) {
    SCOPED_TRACE(title);
    EXPECT_EQ(step.Result(line++).rfind(std::string("  Loaded Gerber Layer: ") + title + ", ", 0), 0u);
    EXPECT_EQ(step.Result(line++), "     Format 24");
    if (std::string(title) == "second") continue;  // a file read whole has nothing to tell
    EXPECT_PRED2(note, step.Result(line++), lpc);
    EXPECT_PRED2(note, step.Result(line++), macro);
  }
  EXPECT_EQ(step.Result(line), "");
  // What was left out is not on the layer: the first file's flashes at 0, 0.2 and 0.4 in.
  ASSERT_EQ(board_->Layers()->Count(), 3);
  EXPECT_EQ(board_->Layers()->Item(1)->PadCount(), 3);
}

// A "No" to the question after a failed parse discards the layer: the board and the step keep only
// the layers that loaded, and the step's results say which one went.
TEST_F(GerberLoad, LoadStepDiscardsALayerTheUserDoesNotKeep) {
  clsPrompt prompt;
  prompt.PromptType = 3;
  prompt.SetLayerPath(1, Write("bad.gbr", "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nX0Y0D03*\n%SRX2000Y1000I1J1*%\nM02*\n"));
  prompt.SetLayerSort(1, "Top");
  prompt.SetLayerPath(2, Write("good.gbr", "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nX0Y0D03*\nM02*\n"));
  prompt.SetLayerSort(2, "Bottom");
  State().gPromptStep = &prompt;
  messages_->QueueAnswer(MsgBoxResult::No);
  clsLoad load;
  clsStep step;
  ASSERT_TRUE(load.Run(step));
  State().gPromptStep = nullptr;
  EXPECT_EQ(messages_->PendingAnswers(), 0u);
  std::vector<std::string> heads;
  for (int line = 0; !step.Result(line).empty(); ++line)
    if (step.Result(line).rfind("     ", 0) != 0) heads.push_back(step.Result(line).substr(0, 30));
  EXPECT_EQ(heads, (std::vector<std::string>{std::string("  Discarded Gerber Layer: bad,").substr(0, 30),
                                            std::string("  Loaded Gerber Layer: good, B").substr(0, 30)}));
  ASSERT_EQ(board_->Layers()->Count(), 1);
  EXPECT_EQ(board_->Layers()->Item(1)->PadCount(), 1);
  ASSERT_EQ(load.Layers().Count(), 1);
  EXPECT_EQ(load.Layers().Item(1)->LayerPath, prompt.LayerPath(2));
}

// The moves, draws and arcs (an arc record, then its end as a draw) of a parsed layer outside its regions, as
// its records hold them.
std::vector<std::tuple<int32_t, float, float>> Traces(const qsb::Layer& layer) {
  std::vector<std::tuple<int32_t, float, float>> out;
  bool region = false;
  for (int32_t i = 1; i < layer.NextRecordIndex(); ++i) {
    const qsb::LineRecord& r = layer.Lines()[static_cast<size_t>(i)];
    if (r.Pen == qsb::pen::kRegionStart) region = true;
    if (r.Pen == qsb::pen::kRegionEnd) {
      region = false;
      continue;
    }
    if (region || r.Pen == qsb::pen::kFlash || qsb::pen::IsApertureSelect(r.Pen)) continue;
    out.emplace_back(r.Pen, std::round(r.X * 10000.0f) / 10000.0f, std::round(r.Y * 10000.0f) / 10000.0f);
  }
  return out;
}

// How the engine reads the words of a layer: where a draw starts after what made no trace of its
// own, G00, the characters of a word, a lone D02, D0, a selection with coordinates and arcs
// without offsets.
TEST_F(GerberLoad, WordsReadAsTheEngineReadsThem) {
  using Trace = std::tuple<int32_t, float, float>;
  using Pad = std::pair<float, float>;
  constexpr int32_t M = qsb::pen::kMove, D = qsb::pen::kDraw;
  const struct Case {
    const char* name;
    const char* body;
    std::vector<Trace> traces;
    std::vector<Pad> pads;
  } cases[] = {
      {"a draw after a region starts at the contour's last point",
       "D10*\nX5000Y5000D03*\nG36*\nX0Y0D02*\nX10000Y0D01*\nX10000Y10000D01*\nG37*\nX2000Y0D01*\n",
       {{M, 1, 1}, {D, 0.2f, 0}},
       {{0.5f, 0.5f}}},
      {"a draw after clear objects starts where they ended",
       "D10*\nX0Y0D02*\nX1000Y0D01*\n%LPC*%\nX2000Y0D01*\n%LPD*%\nX3000Y0D01*\n",
       {{M, 0, 0}, {D, 0.1f, 0}, {M, 0.2f, 0}, {D, 0.3f, 0}},
       {}},
      {"a word without an operation moves the current point",
       "X1000Y1000*\nD10*\nX2000Y2000D01*\n",
       {{M, 0.1f, 0.1f}, {D, 0.2f, 0.2f}},
       {}},
      {"G00 draws straight after an arc",
       "D10*\nX0Y0D02*\nG75*\nG02X1000Y1000I1000J0D01*\nG00X2000Y0D01*\n",
       // The arc (its centre 0.1 right of its start) starts its own sub-path.
       {{M, 0, 0}, {M, 0, 0}, {qsb::pen::kArcCW, 0.1f, 0}, {D, 0.1f, 0.1f}, {D, 0.2f, 0}},
       {}},
      {"a character of no field is dropped before the first text", "D10*\nT1X1000Y0D03*\n", {}, {{0.1f, 0}}},
      {"\"$\" ends a word", "D10*\nX1000$Y0D03*\n", {}, {{0.1f, 0}}},
      {"an empty X text leaves the value",
       "D10*\nX1000Y0D02*\nXY2000D01*\n",
       {{M, 0.1f, 0}, {D, 0.1f, 0.2f}},
       {}},
      {"a D text is its leading number, halves to even",
       "D10*\nX0Y0D02*\nX1000Y0D1A*\nX3000Y0D2.5*\nX4000Y0D01*\n",
       {{M, 0, 0}, {D, 0.1f, 0}, {M, 0.3f, 0}, {D, 0.4f, 0}},
       {}},
      {"a G text is its leading number",
       "D10*\nX0Y0D02*\nG75*\nG02X1000Y1000I1000J0D01*\nG1AX2000Y0D01*\n",
       {{M, 0, 0}, {M, 0, 0}, {qsb::pen::kArcCW, 0.1f, 0}, {D, 0.1f, 0.1f}, {D, 0.2f, 0}},
       {}},
      {"a lone D02 moves at once",
       "D10*\nX0Y0D02*\nX1000Y0D01*\nD02*\nX2000Y0D01*\n",
       {{M, 0, 0}, {D, 0.1f, 0}, {M, 0.1f, 0}, {D, 0.2f, 0}},
       {}},
      {"a lone move is upper-case only", "D10*\nX0Y0D02*\nX1000Y0D01*\nd02*\nX2000Y0D01*\n",
       {{M, 0, 0}, {D, 0.1f, 0}, {D, 0.2f, 0}},
       {}},
      {"D0 takes the draw before it",
       "D10*\nX0Y0D02*\nX1000Y0D01*\nX2000Y0D0*\nX3000Y0*\n",
       {{M, 0, 0}, {D, 0.1f, 0}, {D, 0.2f, 0}, {D, 0.3f, 0}},
       {}},
      {"D0 takes the move before it",
       "D10*\nX1000Y0D02*\nX2000Y0D0*\nX3000Y0*\nX4000Y0D01*\n",
       {{M, 0.1f, 0}, {M, 0.2f, 0}, {M, 0.3f, 0}, {D, 0.4f, 0}},
       {}},
      {"a selection with coordinates moves and draws nothing",
       "%ADD11C,0.02*%\nD10*\nX0Y0D02*\nX1000Y0D01*\nX5000Y5000D11*\nX6000Y5000*\nX7000Y5000D01*\n",
       {{M, 0, 0}, {D, 0.1f, 0}, {M, 0.5f, 0.5f}, {D, 0.6f, 0.5f}, {D, 0.7f, 0.5f}},
       {}},
      {"a D01 in circular mode without I or J draws straight",
       "D10*\nX0Y0D02*\nG75*\nG02X1000Y0D01*\n",
       {{M, 0, 0}, {D, 0.1f, 0}},
       {}},
      {"I and J are kept until an arc uses them",
       "D10*\nX10000Y0D02*\nG75*\nI-10000J0*\nG03X0Y10000D01*\nX-10000Y0D01*\n",
       {{M, 1, 0}, {M, 1, 0}, {qsb::pen::kArcCCW, -1, 0}, {D, 0, 1}, {D, -1, 0}},
       {}},
      // The arc turns about the origin (centre minus start (-1, 0)), not about (2, 0).
      {"a quadrant mode set under clear polarity holds for the arcs after it",
       "D10*\n%LPC*%\nG74*\n%LPD*%\nX10000Y0D02*\nG03X0Y10000I10000J0D01*\n",
       {{M, 1, 0}, {M, 1, 0}, {qsb::pen::kArcCCW, -1, 0}, {D, 0, 1}},
       {}},
      {"a D0 after a selection takes no draw",
       "%ADD11C,0.02*%\nD10*\nX0Y0D02*\nX1000Y0D01*\nD11*\nX2000Y0D0*\nX3000Y0D01*\n",
       {{M, 0, 0}, {D, 0.1f, 0}, {M, 0.2f, 0}, {D, 0.3f, 0}},
       {}},
      {"an arc after a flash starts its sub-path once",
       "D10*\nX0Y0D03*\nG75*\nG02X1000Y1000I1000J0D01*\n",
       {{M, 0, 0}, {qsb::pen::kArcCW, 0.1f, 0}, {D, 0.1f, 0.1f}},
       {{0, 0}}},
      {"a lone D02 inside a parameter moves too",
       "D10*\nX0Y0D02*\nX1000Y0D01*\n%\nD02*\n%\nX2000Y0*\nX3000Y0D01*\n",
       {{M, 0, 0}, {D, 0.1f, 0}, {M, 0.1f, 0}, {M, 0.2f, 0}, {D, 0.3f, 0}},
       {}},
      {"a G4 word is a comment", "D10*\nX0Y0D03*\nG4X1000Y1000D03*\n", {}, {{0, 0}}},
      {"a G4 word makes the rest of its block a comment", "D10*\nG4 NOTE X1000Y1000D03*\nX2000Y0D03*\n", {},
       {{0.2f, 0}}},
      {"the operation code of such a word is the one in force after it",
       "D10*\nX0Y0D03*\nG59X1000Y0D02*\nX2000Y0*\nX3000Y0D01*\n", {{M, 0.2f, 0}, {D, 0.3f, 0}}, {{0, 0}}},
      {"a word of another machine's code operates nothing, the words after it do",
       "D10*\nG28X1000Y1000D03*\nG59X1000Y0D03*\nG52X3000Y0D03*\nX2000Y0D03*\n", {}, {{0.2f, 0}}},
      {"a negative D code operates nothing until another comes",
       "D10*\nX0Y0D02*\nX1000Y0D01*\nX2000Y0D-1*\nX3000Y0*\nX4000Y0D01*\n",
       {{M, 0, 0}, {D, 0.1f, 0}, {M, 0.3f, 0}, {D, 0.4f, 0}},
       {}},
      {"a word no \"*\" ends is not read", "D10*\nX1000Y0D03%\nX2000Y0D03*\n", {}, {{0.2f, 0}}},
      {"a draw after a selection or flash and an arc starts at the arc's end",
       "D10*\nX0Y0D03*\nG75*\nG02X1000Y1000I1000J0D01*\nG01X2000Y1000D01*\n",
       {{M, 0, 0}, {qsb::pen::kArcCW, 0.1f, 0}, {D, 0.1f, 0.1f}, {M, 0.1f, 0.1f}, {D, 0.2f, 0.1f}},
       {{0, 0}}},
      // Last: it changes the job's units, and sets them back.
      {"G72 leaves the units", "%MOMM*%\nD10*\nG72*\nX25400Y0D03*\n%MOIN*%\n", {}, {{0.1f, 0}}},
      {"step and repeat counts are rounded values",
       "D10*\n%SRX2.0Y1I1.0J0*%\nX0Y0D03*\n%SR*%\n",
       {},
       {{0, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ok = false;
    int16_t error = 0;
    auto layer = Parse(std::string("%FSLAX24Y24*%\n%ADD10C,0.01*%\n") + c.body + "M02*\n", ok, error);
    ASSERT_TRUE(ok);
    const qsb::Layer& board = *layer->BoardLayer();
    EXPECT_EQ(Traces(board), c.traces);
    std::vector<Pad> pads;
    for (int32_t p = 1; p <= board.PadCount(); ++p) pads.push_back(PadAt(board, p));
    EXPECT_EQ(pads.size(), c.pads.size());
    for (size_t p = 0; p < std::min(pads.size(), c.pads.size()); ++p) {
      EXPECT_NEAR(pads[p].first, c.pads[p].first, 1e-6) << p;
      EXPECT_NEAR(pads[p].second, c.pads[p].second, 1e-6) << p;
    }
  }
  // A second blank between words is passed over; a "$" where no text is open skips the rest of
  // the block, and the load says so; the next block reads as usual.
  bool ok = false;
  int16_t error = 0;
  auto layer = Parse("%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nX1000  Y0D03*\nX3000Y0D03$$X0D03*\nX2000Y0D03*\nM02*\n",
                     ok, error);
  ASSERT_TRUE(ok);
  ASSERT_EQ(layer->BoardLayer()->PadCount(), 3);
  std::vector<float> xs;
  for (int32_t p = 1; p <= 3; ++p) xs.push_back(PadAt(*layer->BoardLayer(), p).first);
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], 0.1f, 1e-6);
  EXPECT_NEAR(xs[1], 0.2f, 1e-6);
  EXPECT_NEAR(xs[2], 0.3f, 1e-6);
  ASSERT_EQ(layer->ParseMessages().size(), 1u);
  EXPECT_NE(layer->ParseMessages()[0].find("rest of data block skipped: X3000Y0D03$$X0D03*"), std::string::npos);
}

// A parse that ends early with a run error says which, and leaves no default apertures behind:
// those come only at the end of the file. A straight draw before anything opened a polyline has
// no start; a standard aperture that finds the shape table full has no shape.
TEST_F(GerberLoad, AParseEndedByARunErrorMakesNoDefaults) {
  const struct Case {
    const char* name;
    const char* body;
    size_t tableFree;  // entries left in the table of simple shapes; 0 for no limit
    int16_t error;
    const char* description;
  } cases[] = {
      {"a draw before any selection or move", "%ADD10C,0.01*%\nX1000Y0D01*\n", 0, platform::err::kObjectNotSet,
       "A draw (D01) before any aperture selection or move"},
      {"a step and repeat beyond the bound", "D15*\nX0Y0D03*\n%SRX2000Y2000I1J1*%\nX0Y0D03*\n", 0,
       platform::err::kOverflow, "Step and repeat of 4000000 copies exceeds 1000000"},
      {"a standard aperture with the shape table full", "D15*\nX0Y0D03*\n%ADD10C,0.01*%\n", 1,
       platform::err::kOverflow, "Aperture D10: the board's shape tables are full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board_->pfShapeTables().Clear();
    if (c.tableFree > 0)
      board_->pfShapeTables().Primitives1.resize(
          static_cast<size_t>(qsb::shapecode::kPrimitives2 - qsb::shapecode::kPrimitives1) - c.tableFree);
    bool ok = true;
    int16_t error = 0;
    auto layer = Parse(std::string("%FSLAX24Y24*%\n") + c.body + "M02*\n", ok, error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(layer->RunErrorDescription(), c.description);
    EXPECT_FALSE(product_->Primitives().pfPrimitiveExists(layer->ApertureName(15)));
  }
  board_->pfShapeTables().Clear();
  // A draw after a flash or a move has its start, also after a move inside a region or under
  // clear polarity.
  for (const char* body : {"X0Y0D03*\nX1000Y0D01*\n", "G36*\nX0Y0D02*\nX1000Y0D01*\nX0Y1000D01*\nG37*\nX2000Y0D01*\n",
                           "%LPC*%\nX0Y0D02*\n%LPD*%\nX1000Y0D01*\n"}) {
    SCOPED_TRACE(body);
    bool ok = false;
    int16_t error = 0;
    auto layer = Parse(std::string("%FSLAX24Y24*%\n") + body + "M02*\n", ok, error);
    EXPECT_TRUE(ok);
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(Traces(*layer->BoardLayer()).empty());
  }
}

// The layer number the parse is given names the primitives and the pads' references alike, so
// every pad finds its aperture's shape.
TEST_F(GerberLoad, TheParsesLayerNumberNamesPrimitivesAndPadsAlike) {
  colLayers layers;
  auto layer = layers.Add("L");
  layer->LayerPath = Write("named.gbr",
                           "%FSLAX24Y24*%\n%ADD10C,0.05*%\n%AMDOT*1,1,0.04,0,0*%\n%ADD11DOT*%\nD10*\nX0Y0D03*\n"
                           "D11*\nX1000Y0D03*\nM02*\n");
  const int16_t ln = static_cast<int16_t>(layer->LayerID + 7);
  int16_t error = 0;
  ASSERT_TRUE(layer->ParseLayer(ln, error));
  EXPECT_TRUE(product_->Primitives().pfPrimitiveExists(std::to_string(ln) + ":10"));
  // The macro's primitive answers the board shape the pad shows.
  for (const int32_t d : {10, 11}) EXPECT_FALSE(product_->Primitives().pfPrimitiveExists(layer->ApertureName(d))) << d;
  const qsb::Layer& board = *layer->BoardLayer();
  ASSERT_EQ(board.PadCount(), 2);
  EXPECT_EQ(board.Pads()[2].ShapeCode,
            product_->Primitives().Item(std::to_string(ln) + ":11")->pfGetShapeCode(0.0f, 0));
  EXPECT_NE(board.Pads()[2].ShapeCode, board.Pads()[1].ShapeCode);
  const int32_t shape = board.Pads()[1].ShapeCode;
  ASSERT_GT(shape, qsb::shapecode::kPrimitives1);
  EXPECT_NEAR(board_->pfShapeTables().Primitives1[static_cast<size_t>(shape - qsb::shapecode::kPrimitives1)].D1,
              0.05f, 1e-6);
}

// An aperture's number and modifiers are read by their values: "11.0" is D11, "0.03abc" is 0.03.
TEST_F(GerberLoad, ApertureTextsAreReadByTheirValues) {
  bool ok = false;
  int16_t error = 0;
  // D13's absurd hole is no hole: the aperture stays; D14's rotation "90abc" is 90, the sides swap.
  auto layer = Parse(
      "%FSLAX24Y24*%\n%ADD11.0C,0.02*%\n%ADD12C,0.03abc*%\n%ADD13C,0.05X5000*%\n%ADD14VB_RECTANGLE,0.06X0.03X90abc*%\n"
      "D11*\nX0Y0D03*\nD12*\nX1000Y0D03*\nD13*\nX2000Y0D03*\nD14*\nX3000Y0D03*\nM02*\n",
      ok, error);
  ASSERT_TRUE(ok);
  ExpectSizes(PadSizes(*layer->BoardLayer()), {{0.02f, 0.02f}, {0.03f, 0.03f}, {0.05f, 0.05f}, {0.03f, 0.06f}});
  ASSERT_EQ(layer->ParseMessages().size(), 2u);
  EXPECT_NE(layer->ParseMessages()[0].find("modifier 0.03abc read as 0.03"), std::string::npos);
  EXPECT_NE(layer->ParseMessages()[1].find("modifier 90abc read as 90"), std::string::npos);
}

// A definition the parse refuses (a size beyond 1000 inches) leaves its number undefined, also when
// the file defined it before: its flashes take the default circle. A definition with no number is
// D0, the aperture of what comes before any selection. A hole of no real size is no hole: the
// primitive stays the library's own circle.
TEST_F(GerberLoad, RefusedAndNumberlessDefinitions) {
  bool ok = false;
  int16_t error = 0;
  auto layer = Parse(
      "%FSLAX24Y24*%\n%ADDC,0.05*%\n%ADD11C,0.05*%\n%ADD11C,5000*%\n%ADD12C,0.05X5000*%\n%ADD13C,0.05*%\n"
      "%ADD+14C,0.06*%\nX0Y0D03*\nD11*\nX1000Y0D03*\nD14*\nX2000Y0D03*\nM02*\n",
      ok, error);
  ASSERT_TRUE(ok);
  ExpectSizes(PadSizes(*layer->BoardLayer()), {{0.05f, 0.05f}, {0.04f, 0.04f}, {0.06f, 0.06f}});
  auto& primitives = product_->Primitives();
  ASSERT_TRUE(primitives.pfPrimitiveExists(layer->ApertureName(12)));
  EXPECT_EQ(primitives.Item(layer->ApertureName(12))->pfGetKind(),
            primitives.Item(layer->ApertureName(13))->pfGetKind());
}

// An aperture defined after its first use is the file's from then on: the end of the file makes no
// default of it, a run error leaves it, and what was flashed and drawn with it before has its shape.
TEST_F(GerberLoad, ADefinitionAfterAFirstUseGivesItsShape) {
  const struct Case {
    const char* name;
    const char* body;
    bool ok;
    int32_t dCode;
    float size;  // of the aperture's primitive, inches
  } cases[] = {
      {"a circle", "D15*\nX0Y0D03*\nX1000Y0D01*\n%ADD15C,0.05*%\nX2000Y0D03*\n", true, 15, 0.05f},
      {"a macro", "%AMCIRC*1,1,$1,0,0*%\nD15*\nX0Y0D03*\nX1000Y0D01*\n%ADD15CIRC,0.05*%\nX2000Y0D03*\n", true, 15,
       0.05f},
      {"then a run error", "D15*\nX0Y0D03*\n%ADD15C,0.05*%\n%SRX2000Y1000I1J1*%\n", false, 15, 0.05f},
      // Refused, the number drawn with before is a default again, of a line's size.
      {"then refused", "D11*\nX0Y0D02*\nX1000Y0D01*\n%ADD11C,5000*%\n", true, 11, 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board_->pfShapeTables().Clear();
    bool ok = !c.ok;
    int16_t error = 0;
    auto layer = Parse(std::string("%FSLAX24Y24*%\n") + c.body + "M02*\n", ok, error);
    EXPECT_EQ(ok, c.ok);
    const std::string name = layer->ApertureName(c.dCode);
    ASSERT_TRUE(product_->Primitives().pfPrimitiveExists(name));
    const int32_t shape = product_->Primitives().Item(name)->pfGetShapeCode(0.0f, 0);
    qsb::BoardShapeParams params;
    board_->pfGetBoardShapeParams(shape, params);
    EXPECT_NEAR(params.Width, c.size, 1e-6);
    const qsb::Layer& board = *layer->BoardLayer();
    for (int32_t p = 1; p <= board.PadCount(); ++p) EXPECT_EQ(board.Pads()[static_cast<size_t>(p)].ShapeCode, shape) << p;
  }
}

// A G4 word is a comment: its D code selects no aperture (the flash after it keeps D10).
TEST_F(GerberLoad, AG4WordSelectsNothing) {
  auto built = Build("%FSLAX24Y24*%\n%ADD10C,0.01*%\n%ADD11C,0.02*%\nD10*\nG4D11*\nX1000Y0D03*\nM02*\n");
  ASSERT_EQ(built->BoardLayer()->pfPendingPadCount(), 1);
  EXPECT_EQ(built->BoardLayer()->pfPendingPadRefs()[1], built->ApertureName(10) + "|(0.1,0),0|0");
}

// An image polarity statement leaves the layer the polarity the load step gave it.
TEST_F(GerberLoad, ImagePolarityKeepsTheLayersPolarity) {
  for (const bool positive : {true, false}) {
    SCOPED_TRACE(positive);
    colLayers layers;
    auto layer = layers.Add("L");
    layer->SetLayerPolarity(positive ? "Positive" : "Negative");
    layer->LayerPath = Write(positive ? "neg.gbr" : "pos.gbr", std::string("%FSLAX24Y24*%\n") +
                                                                   (positive ? "%IPNEG*%\n" : "%IPPOS*%\n") +
                                                                   "%ADD10C,0.01*%\nD10*\nX0Y0D03*\nM02*\n");
    int16_t error = 0;
    ASSERT_TRUE(layer->ParseLayer(layer->LayerID, error));
    EXPECT_EQ(layer->BoardLayer()->PosPolarity(), positive);
    EXPECT_EQ(layer->BoardLayer()->PadCount(), 1);
  }
}

// Flashes and draws before any aperture was selected name the aperture 0: "<layer ID>:0".
TEST_F(GerberLoad, ObjectsBeforeAnyApertureNameApertureZero) {
  const std::string text = "%FSLAX24Y24*%\nX1000Y0D03*\nX0Y0D02*\nX1000Y0D01*\nM02*\n";
  auto built = Build(text);
  const std::string id = std::to_string(built->LayerID);
  ASSERT_EQ(built->BoardLayer()->pfPendingPadCount(), 1);
  EXPECT_EQ(built->BoardLayer()->pfPendingPadRefs()[1], id + ":0|(0.1,0),0|0");
  auto lines = PolyLines(*built->BoardLayer());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->LineDescRef(), id + ":0");
  EXPECT_EQ(lines[0]->VertexCount(), 2);
  bool ok = false;
  int16_t error = 0;
  auto layer = Parse(text, ok, error);
  EXPECT_TRUE(ok);
  // Compiled, the name no primitive holds gives the default circle.
  const qsb::Layer& board = *layer->BoardLayer();
  ASSERT_EQ(board.PadCount(), 1);
  EXPECT_NEAR(PadAt(board, 1).first, 0.1f, 1e-6);
  EXPECT_EQ(board.Pads()[1].ShapeCode, qsb::shapecode::kPrimitives1);
  EXPECT_EQ(Traces(board), (std::vector<std::tuple<int32_t, float, float>>{{qsb::pen::kMove, 0, 0},
                                                                           {qsb::pen::kDraw, 0.1f, 0}}));
}

// Without a number format a file reads until it first needs one: the first coordinate, FS, MO or
// AD statement ends the parse with the run error; a file of comments loads, empty.
TEST_F(GerberLoad, AMissingNumberFormatFailsAtItsFirstUse) {
  State().gCurrentFormat.reset();
  const struct {
    const char* body;
    bool ok;
  } cases[] = {
      {"G04 nothing but comments*\nG04 and an end*\nM02*\n", true},
      {"G04 a comment*\nX1000Y0D03*\nM02*\n", false},
      {"%FSLAX24Y24*%\nM02*\n", false},
      {"%MOMM*%\nM02*\n", false},
      {"%ADD10C,0.01*%\nM02*\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    bool ok = !c.ok;
    int16_t error = 0;
    auto layer = Parse(c.body, ok, error);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(error, c.ok ? 0 : 31001);
    EXPECT_EQ(layer->BoardLayer()->PadCount(), 0);
    EXPECT_FALSE(State().gCurrentFormat);
  }
}

// ---- the prompt step ----

std::string Saved(StepKind& kind) {
  platform::MemoryTextWriter out;
  kind.Save(out);
  return out.Text();
}

TEST_F(GerberLoad, PromptBlockWrittenAndRead) {
  clsPrompt prompt;
  EXPECT_EQ(Saved(prompt),
            "   Start Specific\r\n     Type 0\r\n     Extension \r\n     Title \r\n     BrowseExample \r\n"
            "     ShowSource True\r\n");
  EXPECT_EQ(prompt.LayersCount(), 0);
  EXPECT_EQ(prompt.DrillFileCount(), 1);
  prompt.ClearDrill();
  EXPECT_EQ(prompt.DrillFileCount(), 0);

  const std::vector<std::string> lines = {
      "     Type 3", "     Title Layers",    "     BrowseExample A",  "B",         "C",
      "Title Late",  "     LineDelimiter ;", "     ShowSource False", "End Prompt"};
  clsPrompt read;
  size_t pos = 0;
  int16_t error = 0;
  ASSERT_TRUE(read.Load(lines, pos, "Prompt", error));
  EXPECT_EQ(read.PromptType, 3);
  EXPECT_EQ(read.PromptTitle, "Late");  // a later line beginning with a keyword is that keyword
  EXPECT_EQ(read.BrowseExample, "A\n\rB\n\rC");
  EXPECT_FALSE(read.ShowSourceAtRun);
  EXPECT_EQ(State().window["lstBrowseExample"].Items, (std::vector<std::string>{"A", "B", "C"}));
  // A type 3 step writes no example.
  EXPECT_EQ(
      Saved(read),
      "   Start Specific\r\n     Type 3\r\n     Extension \r\n     Title Late\r\n     LineDelimiter ;\r\n"
      "     ShowSource False\r\n");
  // A bad value is an error of the job file.
  const std::vector<std::string> bad = {"Type x", "End Prompt"};
  pos = 0;
  EXPECT_THROW(read.Load(bad, pos, "Prompt", error), platform::Error);
}

TEST_F(GerberLoad, PromptRowsAndDefaultSort) {
  clsPrompt prompt;
  prompt.PromptType = 3;
  EXPECT_EQ(prompt.DefaultLayerSort(), "Top");
  const std::string a = Write("a.gbr", "x");
  Write("b.GBR", "x");
  Write("c.drl", "x");
  Write("dgbr", "x");
  prompt.SetLayerPath(2, a);  // beyond the end: the list grows, unchecked
  EXPECT_EQ(prompt.LayersCount(), 2);
  EXPECT_EQ(prompt.LayerTitle(2), "a");
  EXPECT_EQ(prompt.LayerArrayType(2), "Trace");
  prompt.SetLayerPath(2, (dir_ / "missing.gbr").string());  // an existing row takes existing files only
  EXPECT_EQ(prompt.LayerPath(2), a);
  EXPECT_EQ(prompt.LayerPath(9), "");
  prompt.SetLayerSort(1, "Top");
  EXPECT_EQ(prompt.DefaultLayerSort(), "Mid1");
  prompt.SetLayerSort(2, "Mid3");
  EXPECT_EQ(prompt.DefaultLayerSort(), "Mid4");
  prompt.SetLayerSort(1, "Bottom");
  EXPECT_EQ(prompt.DefaultLayerSort(), "Top");
  EXPECT_FALSE(prompt.DeleteLayerPath(2));
  EXPECT_TRUE(prompt.DeleteLayerPath(0));
  EXPECT_TRUE(prompt.DeleteLayerPath(0));
  EXPECT_EQ(prompt.LayersCount(), 0);

  // Load All In Dir: every file ending in the model file's extension, in the order the file
  // system lists the folder (here not the order of the names).
  std::vector<std::string> listed;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    if (name == "a.gbr" || name == "b.GBR" || name == "dgbr") listed.push_back(entry.path().string());
  }
  prompt.SetLayerPath(1, a);
  prompt.LoadAllInDir();
  ASSERT_EQ(prompt.LayersCount(), 3);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(prompt.LayerPath(i), listed[static_cast<size_t>(i - 1)]) << i;
  EXPECT_EQ(prompt.LayerTitle(1), gfFileTitle(listed[0]));
  EXPECT_EQ(prompt.LayerSort(1), "Top");
  EXPECT_EQ(prompt.LayerSort(2), "Mid1");
  EXPECT_EQ(prompt.LayerSort(3), "Mid2");
  // Row 1 without a path: nothing; with no existing file: the message.
  prompt.ClearLayers();
  prompt.LoadAllInDir();
  EXPECT_TRUE(messages_->Shown().empty());
  prompt.SetLayerPath(1, a);
  std::filesystem::remove(a);
  prompt.LoadAllInDir();
  EXPECT_EQ(messages_->Last().text, "No Directory Selected!");

  // A drill row with only a path gets the defaults.
  prompt.SetDrillPath(2, a);
  EXPECT_EQ(prompt.DrillName(2), "a");
  EXPECT_EQ(prompt.DrillFromLayer(2), "Top");
  EXPECT_EQ(prompt.DrillToLayer(2), "Bottom");
  EXPECT_EQ(prompt.DrillPlated(2), "");
}

TEST_F(GerberLoad, PromptRunChecksAndPublishes) {
  clsStep step;
  clsPrompt prompt;
  prompt.PromptType = 3;
  EXPECT_FALSE(prompt.Run(step));
  EXPECT_EQ(step.RunError, 31009);
  // Browse puts the chosen file into the row of the grid cell; a click in another column drops it.
  const std::string a = Write("top.gbr", "%FSLAX24Y24*%\nX10000Y10000D03*\nM02*\n");
  State().gGridCellCol = 1;
  messages_->QueueText(a);
  prompt.SelectFiles(false);
  EXPECT_EQ(prompt.LayersCount(), 0);
  State().gGridCellCol = 0;
  messages_->QueueText(a);
  prompt.SelectFiles(false);
  ASSERT_EQ(prompt.LayersCount(), 1);
  EXPECT_EQ(prompt.LayerSort(1), "Top");
  EXPECT_EQ(State().gLastFolder, dir_.string() + "/");
  ASSERT_TRUE(prompt.Run(step));
  EXPECT_EQ(State().gPromptStep, &prompt);
  EXPECT_EQ(step.Result(0), "Layers Selected");
  EXPECT_EQ(step.Result(1), "   " + a);
  ASSERT_EQ(State().gPromptLayers.size(), 1u);
  EXPECT_EQ(State().gPromptLayers[0].Path, a);

  // A drill file whose header gives the zeros but no units: the header counts as not read, so the
  // detection takes no header format (four candidates, trailing zeros) and "33" in mm is chosen.
  clsPrompt drills;
  drills.PromptType = 4;
  const std::string d = Write("lz.drl", "M48\r\nLZ\r\n%\r\nT1\r\nX-300000Y0\r\nM30\r\n");
  drills.SetDrillPath(1, d);
  ASSERT_TRUE(drills.Run(step));
  EXPECT_EQ(step.Result(0), "Drill Files Selected");
  EXPECT_EQ(step.Result(1), "   " + d);
  EXPECT_EQ(State().gDetectedFormat, "33");
  EXPECT_EQ(State().gDetectedPacking, 3);
  EXPECT_EQ(State().gDetectedUnits, 3);

  clsPrompt source;
  EXPECT_FALSE(source.Run(step));
  EXPECT_EQ(step.RunError, 31010);
  source.ResultPath = (dir_ / "none.txt").string();
  EXPECT_FALSE(source.Run(step));
  EXPECT_EQ(step.RunError, 31007);
  EXPECT_EQ(step.Result(0), "Selected Source File: " + source.ResultPath);
}

// ---- the load step ----

TEST_F(GerberLoad, LoadBlockWrittenAndRead) {
  clsLoad load;
  EXPECT_EQ(Saved(load), "   Start Specific\r\n     DataStyle 1\r\n     Load Type Gerber\r\n");
  const std::vector<std::string> lines = {"DataStyle 2", "Load Type Drill", "Drill Type Hole Type 2",
                                          "End Load"};
  size_t pos = 0;
  int16_t error = 0;
  load.Append = true;
  ASSERT_TRUE(load.Load(lines, pos, "Load", error));
  EXPECT_FALSE(load.Append);
  EXPECT_EQ(load.DataStyle(), 2);
  EXPECT_EQ(load.LoadType, 2);
  EXPECT_EQ(load.DrillType, "Hole Type 2");
  EXPECT_EQ(
      Saved(load),
      "   Start Specific\r\n     DataStyle 2\r\n     Load Type Drill\r\n     Drill Type Hole Type 2\r\n");
  const std::vector<std::string> lower = {"Load Type gerber", "End Load"};
  pos = 0;
  load.Load(lower, pos, "Load", error);
  EXPECT_EQ(load.LoadType, 2);
}

TEST_F(GerberLoad, LoadRunLayersAsksBeforeReplacing) {
  clsStep step;
  clsLoad load;
  EXPECT_FALSE(load.Run(step));
  EXPECT_EQ(step.RunError, 31008);

  clsPrompt prompt;
  prompt.PromptType = 3;
  const std::string top = Write("top.gbr", "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nX10000Y10000D03*\nM02*\n");
  prompt.SetLayerPath(2, (dir_ / "missing.gbr").string());  // rows beyond the end are taken unchecked
  prompt.SetLayerPath(3, top);
  prompt.SetLayerSort(3, "Top");
  State().gPromptStep = &prompt;
  ASSERT_TRUE(load.Run(step));
  EXPECT_EQ(step.Result(0), "   Loading Gerber Layer.  File Not Found: " + (dir_ / "missing.gbr").string());
  EXPECT_EQ(step.Result(1), "  Loaded Gerber Layer: top, Top, Trace, Pos");
  EXPECT_EQ(step.Result(2), "     Format 24");
  EXPECT_EQ(State().window["sbStepStatus"].Text, "Done Loading Layers");
  ASSERT_EQ(board_->Layers()->Count(), 1);
  EXPECT_EQ(board_->Layers()->Item(1)->PadCount(), 1);

  // The same side and type again: No, then No skips; No, Yes appends; Yes replaces.
  struct Case {
    std::vector<MsgBoxResult> answers;
    std::string line;
    int32_t layers;
  };
  const Case cases[] = {
      {{MsgBoxResult::No, MsgBoxResult::No}, "  Skipped Gerber Layer: top, Top, Trace, Pos", 1},
      {{MsgBoxResult::No, MsgBoxResult::Yes}, "  Appended top to top: Top, Trace, Pos", 2},
      {{MsgBoxResult::Yes}, "  Loaded Gerber Layer: top, Top, Trace, Pos", 2},
  };
  for (const Case& c : cases) {
    for (MsgBoxResult a : c.answers) messages_->QueueAnswer(a);
    clsStep again;
    ASSERT_TRUE(load.Run(again));
    EXPECT_EQ(again.Result(1), c.line);
    EXPECT_EQ(board_->Layers()->Count(), c.layers);
  }
  EXPECT_EQ(messages_->Last().text, "Top Trace layer already exists! Replace?");

  // Replacing it with a file whose failed parse the user does not keep leaves the layer it was to
  // replace, and the board unchanged.
  prompt.SetLayerPath(3, Write("bad.gbr", "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\nX0Y0D03*\n%SRX2000Y1000I1J1*%\nM02*\n"));
  messages_->QueueAnswer(MsgBoxResult::Yes);
  messages_->QueueAnswer(MsgBoxResult::No);
  State().layersChanged = false;
  clsStep discarded;
  ASSERT_TRUE(load.Run(discarded));
  EXPECT_EQ(messages_->PendingAnswers(), 0u);
  EXPECT_EQ(discarded.Result(1), "  Discarded Gerber Layer: top, Top, Trace, Pos");
  ASSERT_EQ(board_->Layers()->Count(), 2);
  for (int32_t i = 1; i <= 2; ++i) EXPECT_EQ(board_->Layers()->Item(i)->PadCount(), 1) << i;
  EXPECT_FALSE(State().layersChanged);
  prompt.SetLayerPath(3, top);

  // A test run loads nothing.
  State().gTestRun = true;
  clsStep test;
  ASSERT_TRUE(load.Run(test));
  EXPECT_EQ(test.Result(0), "");
}

// The drill rows leave the run's cancel code to the run control: a cancel asked while they load
// ends the run after the step, with every file read. A point whose tool has no size is told as a
// result line before its file's own.
TEST_F(GerberLoad, DrillRowsTellUnsizedToolsAndLeaveTheCancelToTheRun) {
  clsPrompt prompt;
  prompt.PromptType = 4;
  prompt.SetDrillPath(1, Write("c.drl", "M48\nINCH,LZ\nT1C0.0300\n%\nT1\nX010000Y010000\nM30\n"));
  prompt.SetDrillPath(2, Write("t.drl", "X1Y1\nT4C0.02\nX2Y2\nM30\n"));
  prompt.SetDrillToLayer(2, "Inner");
  State().gPromptStep = &prompt;
  State().cancelCode = 30001;
  clsLoad load;
  load.LoadType = 2;
  clsStep step;
  EXPECT_TRUE(load.Run(step));
  State().gPromptStep = nullptr;
  EXPECT_EQ(step.Result(0).rfind("  Loaded Excellon Drill File: ", 0), 0u);
  EXPECT_EQ(step.Result(1), "     Tool 0 has no size: 0.01 in");
  EXPECT_EQ(step.Result(2).rfind("  Loaded Excellon Drill File: ", 0), 0u);
  // Run again with a type no parser reads: its file's line comes first, no note of before.
  State().cancelCode = 0;
  prompt.SetDrillPath(1, "");
  load.DrillType = "Other";
  load.Append = true;
  State().gPromptStep = &prompt;
  clsStep again;
  EXPECT_TRUE(load.Run(again));
  State().gPromptStep = nullptr;
  EXPECT_EQ(again.Result(0).rfind("  Appended Other Drill File: ", 0), 0u) << again.Result(0);
}

TEST_F(GerberLoad, LoadRunDrillsWithEveryAnswer) {
  const std::string drl =
      Write("d.drl", "M48\nINCH,LZ\nT1C0.0300\n%\nT1\nX010000Y010000\nX020000Y010000\nM30\n");
  clsPrompt prompt;
  prompt.PromptType = 4;
  prompt.SetDrillPath(1, drl);
  State().gPromptStep = &prompt;
  clsLoad load;
  load.LoadType = 2;
  clsStep step;
  ASSERT_TRUE(load.Run(step));
  EXPECT_EQ(step.Result(0), "  Loaded Excellon Drill File: Main, " + drl + ", Count: 2, Top to Bottom");
  EXPECT_EQ(State().window["sbStepStatus"].Text, "Done Loading Drill");
  auto table = clsLoad::DrillFileExists(*board_, "Top", "Bottom", true);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->DrillCount(), 2);
  struct Case {
    std::vector<MsgBoxResult> answers;
    bool ok;
    std::string first;
    int32_t count;
  };
  const Case cases[] = {
      {{MsgBoxResult::Yes},
       true,
       "  Appended Excellon Drill File: Main, " + drl + ", Count: 2, Top to Bottom",
       4},
      {{MsgBoxResult::No, MsgBoxResult::Yes}, true, "Deleted 4 Drill Points", 2},
      {{MsgBoxResult::No, MsgBoxResult::No}, true, "", 2},
      {{MsgBoxResult::Cancel}, false, "", 2},
  };
  for (const Case& c : cases) {
    for (MsgBoxResult a : c.answers) messages_->QueueAnswer(a);
    clsStep again;
    EXPECT_EQ(load.Run(again), c.ok);
    EXPECT_EQ(again.Result(0), c.first);
    EXPECT_EQ(table->DrillCount(), c.count);
    if (!c.ok) {
      EXPECT_EQ(again.RunError, 30000);
    }
  }
  // Append set: no question.
  load.Append = true;
  messages_->ClearShown();
  clsStep appended;
  ASSERT_TRUE(load.Run(appended));
  EXPECT_TRUE(messages_->Shown().empty());
  EXPECT_EQ(table->DrillCount(), 4);
  // An unknown drill type reads nothing and says so with 0.
  load.DrillType = "Other";
  clsStep unknown;
  ASSERT_TRUE(load.Run(unknown));
  EXPECT_EQ(unknown.Result(0), "  Appended Other Drill File: Main, " + drl + ", Count: 0, Top to Bottom");
}

// A plated file, then a non-plated one appended to the same table with the same tool numbers at
// other sizes: every hole of both keeps its size and its plating, the second file's tools taking
// numbers of their own; appending the plated file again adds to its own tools.
TEST_F(GerberLoad, AnAppendedNonPlatedFileKeepsTheFirstFilesTools) {
  const std::string pth = Write("b-PTH.drl",
                                "M48\n; #@! TF.FileFunction,Plated,1,4,PTH\nINCH,LZ\nT1C0.0150\nT2C0.0400\n%\n"
                                "T1\nX010000Y010000\nX020000Y010000\nT2\nX030000Y010000\nM30\n");
  const std::string npth = Write("b-NPTH.drl",
                                 "M48\n; #@! TF.FileFunction,NonPlated,1,4,NPTH\nINCH,LZ\nT1C0.1260\nT2C0.0390\n%\n"
                                 "T1\nX010000Y050000\nT2\nX020000Y050000\nM30\n");
  clsPrompt prompt;
  prompt.PromptType = 4;
  State().gPromptStep = &prompt;
  clsLoad load;
  load.LoadType = 2;
  auto run = [&](const std::string& path) {
    prompt.SetDrillPath(1, path);
    clsStep step;
    EXPECT_TRUE(load.Run(step));
    return step.Result(0);
  };
  run(pth);
  messages_->QueueAnswer(MsgBoxResult::Yes);  // "... Append To Drill?"
  EXPECT_EQ(run(npth).rfind("  Appended Excellon Drill File: ", 0), 0u);
  State().gPromptStep = nullptr;
  auto table = clsLoad::DrillFileExists(*board_, "Top", "Bottom", true);
  ASSERT_TRUE(table);
  struct Hole {
    float x, y, size;
    bool plated;
  };
  const Hole holes[] = {{1, 1, 0.015f, true},  {2, 1, 0.015f, true},  {3, 1, 0.040f, true},
                        {1, 5, 0.126f, false}, {2, 5, 0.039f, false}};
  ASSERT_EQ(table->DrillCount(), 5);
  for (int32_t i = 1; i <= 5; ++i) {
    const Hole& h = holes[i - 1];
    SCOPED_TRACE(i);
    EXPECT_NEAR(table->DrillX(i), h.x, 1e-4);
    EXPECT_NEAR(table->DrillY(i), h.y, 1e-4);
    EXPECT_NEAR(table->DrillDiameter(i), h.size, 1e-5);
    EXPECT_EQ(table->DrillPlated(i), h.plated);
  }
  EXPECT_EQ(table->ToolCount(), 4);
  // The plated file once more: its holes join tools 1 and 2, nothing is renumbered.
  State().gPromptStep = &prompt;
  messages_->QueueAnswer(MsgBoxResult::Yes);
  run(pth);
  State().gPromptStep = nullptr;
  EXPECT_EQ(table->DrillCount(), 8);
  EXPECT_EQ(table->ToolCount(), 4);
  EXPECT_EQ(table->ToolIDCount(1), 4);
}

// A board's NPTH file fits none of its pads: it takes the shift its PTH file took onto them, so
// the mounting and tooling holes stand where the board has them. A lone hole is no fit of its own.
TEST_F(GerberLoad, ADrillFileThatFitsNoPadsTakesTheShiftOfTheBoardsOtherFile) {
  std::string key;
  auto top = board_->Layers()->Add("LTop", qsb::qviLayerTypes::qvLTOther, "Top", &key);
  top->SetLayerType(qsb::qviLayerTypes::qvLTTrace);
  auto hole = [](float x, float y) {
    char text[40];
    std::snprintf(text, sizeof text, "X%06ldY%06ld\n", std::lround(x * 1e4), std::lround(y * 1e4));
    return std::string(text);
  };
  // Pads in the board's frame; the drill files' frame lies 0.5, 0.25 from it.
  std::string pth = "M48\nINCH,LZ\nT1C0.0300\n%\nT1\n";
  for (int i = 0; i < 12; ++i) {
    const float x = 1.0f + 0.1f * static_cast<float>(i), y = 2.0f + 0.037f * static_cast<float>(i % 7);
    top->pfAddPad(x, y, 1, 0, 0, 0, 0, "", "", 0, 0);
    pth += hole(x - 0.5f, y - 0.25f);
  }
  pth += "M30\n";
  const std::string npth = "M48\n; #@! TF.FileFunction,NonPlated,1,4,NPTH\nINCH,LZ\nT1C0.1250\n%\nT1\n" +
                           hole(5.0f, 5.0f) + hole(6.0f, 5.0f) + "M30\n";
  const std::string lone = "M48\nINCH,LZ\nT1C0.1250\n%\nT1\n" + hole(7.0f, 1.0f) + "M30\n";
  clsPrompt prompt;
  prompt.PromptType = 4;
  State().gPromptStep = &prompt;
  clsLoad load;
  load.LoadType = 2;
  load.Append = true;
  auto run = [&](const std::string& name, const std::string& text, const char* plated) {
    prompt.SetDrillPath(1, Write(name, text));
    prompt.SetDrillName(1, name);
    prompt.SetDrillPlated(1, plated);
    clsStep step;
    EXPECT_TRUE(load.Run(step));
    EXPECT_EQ(step.Result(0).rfind("  ", 0), 0u) << step.Result(0);
  };
  // A lone hole on a board whose files have fitted nothing yet stays as read.
  run("lone.drl", lone, "No");
  auto tooling = clsLoad::DrillFileExists(*board_, "Top", "Bottom", false);
  ASSERT_TRUE(tooling);
  ASSERT_EQ(tooling->DrillCount(), 1);
  EXPECT_NEAR(tooling->DrillX(1), 7.0f, 1e-4);
  run("b-PTH.drl", pth, "");
  auto plated = clsLoad::DrillFileExists(*board_, "Top", "Bottom", true);
  ASSERT_TRUE(plated);
  EXPECT_NEAR(plated->DrillX(1), 1.0f, 1e-4) << "the PTH file fits the pads";
  run("b-NPTH.drl", npth, "No");
  run("lone.drl", lone, "No");
  State().gPromptStep = nullptr;
  ASSERT_EQ(tooling->DrillCount(), 4);
  const float expected[][2] = {{7.0f, 1.0f}, {5.5f, 5.25f}, {6.5f, 5.25f}, {7.5f, 1.25f}};
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_NEAR(tooling->DrillX(i), expected[i - 1][0], 1e-4) << i;
    EXPECT_NEAR(tooling->DrillY(i), expected[i - 1][1], 1e-4) << i;
  }
}

// What an Excellon file states of its plating: the file function, Altium's type line, a tool's
// attribute line before its definition, and, when the file states nothing, "NPTH" in its name.
TEST_F(GerberLoad, ExcellonFilesSayWhichHolesAreNotPlated) {
  struct Case {
    const char* name;
    const char* header;
    bool nonPlatedFile;
    std::set<int32_t> nonPlatedTools;
  };
  const Case cases[] = {
      {"a.drl", "; #@! TF.FileFunction,NonPlated,1,4,NPTH\n", true, {}},
      {"a-NPTH.drl", "; #@! TF.FileFunction,Plated,1,4,PTH\n", false, {}},
      {"b.drl", ";TYPE=NON_PLATED\n", true, {}},
      {"c.drl", ";TYPE=PLATED\n", false, {}},
      {"board-npth.drl", "", true, {}},
      {"board.drl", "", false, {}},
      {"m.drl",
       "; #@! TF.FileFunction,MixedPlating,1,4\n; #@! TA.AperFunction,Plated,PTH,ViaDrill\nT1C0.0150\n"
       "; #@! TA.AperFunction,NonPlated,NPTH,ComponentDrill\nT2C0.1250\n",
       false,
       {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path =
        Write(c.name, std::string("M48\nINCH,LZ\n") + c.header + "T1C0.0150\nT2C0.1250\n%\nT1\nX010000Y010000\nT2\nX020000Y010000\nM30\n");
    clsLoad load;
    load.ResetDrillWorkspace();
    ASSERT_EQ(load.ParseExcellon(path, false), 2);
    EXPECT_EQ(load.NonPlatedFile, c.nonPlatedFile);
    EXPECT_EQ(load.NonPlatedTools, c.nonPlatedTools);
    // What a new load is told starts from nothing.
    load.ResetDrillWorkspace();
    EXPECT_FALSE(load.NonPlatedFile);
    EXPECT_TRUE(load.NonPlatedTools.empty());
  }
}

// ---- a whole job through the engine ----

class GerberJob : public GerberLoad {
 protected:
  void SetUp() override {
    GerberLoad::SetUp();
    engine_ = std::make_unique<Ventrix>();
    engine_->SetProduct(product_);
    engine_->SetCircuitBoard(board_);
    engine_->Events.JobDone = [this](int16_t& error) { done_.push_back(error); };
  }
  void TearDown() override {
    engine_.reset();
    GerberLoad::TearDown();
  }
  // A job: primary step, a prompt of the type, a load of the load type.
  std::shared_ptr<clsJob> MakeJob(int16_t promptType, int16_t loadType) {
    std::string key;
    auto job = State().gJobs->Add("Load", key);
    job->JobStep->ShowAtRun = false;
    for (const std::string code : {"PF", "LL"}) {
      std::string type = code, stepKey;
      job->Steps().Add(type, job.get(), 1, stepKey);
      int32_t at = job->LastPosition() + 1;
      job->InsertLine(at, stepKey);
    }
    Prompt(job).PromptType = promptType;
    static_cast<clsLoad*>(job->Steps().Item(std::string("LL1"))->GetClass())->LoadType = loadType;
    State().gCurrentJob = job;
    return job;
  }
  static clsPrompt& Prompt(const std::shared_ptr<clsJob>& job) {
    return *static_cast<clsPrompt*>(job->Steps().Item(std::string("PF1"))->GetClass());
  }
  std::unique_ptr<Ventrix> engine_;
  std::vector<int16_t> done_;
};

TEST_F(GerberJob, LayersChosenThroughThePromptLoadToJobDone) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/gerber");
  const std::string folder = quorvex::test::SharedDataDir() + "/gerber/kicad9-video/gerber/";
  const std::vector<std::string> files = {"video-top_copper.gtl", "video-B_Cu.gbl", "video-In1_Cu.g1",
                                          "video-F_Silkscreen.gto"};
  for (const auto& f : files)
    if (!std::filesystem::exists(folder + f)) GTEST_SKIP() << "missing " << folder + f;
  auto job = MakeJob(3, 1);
  engine_->RunJob();
  ASSERT_EQ(job->CurrentStep->Key, "PF1");  // the prompt waits for its files
  for (size_t i = 0; i < files.size(); ++i) {
    State().gGridCellRow = static_cast<int32_t>(i);
    messages_->QueueText(folder + files[i]);
    ASSERT_EQ(Prompt(job).SelectFiles(false), 0);
  }
  Prompt(job).SetLayerSort(2, "Bottom");
  for (int i = 0; i < 4 && done_.empty(); ++i) gsRunButtonNext();  // the prompt, then the load step
  ASSERT_EQ(done_, std::vector<int16_t>{0});
  ASSERT_EQ(board_->Layers()->Count(), static_cast<int32_t>(files.size()));
  int32_t i = 0;
  for (const auto& layer : *board_->Layers()) {
    const auto [flashes, draws] = ScanFlashesAndDraws(folder + files[static_cast<size_t>(i++)]);
    EXPECT_EQ(layer->PadCount(), flashes) << layer->Name();
    EXPECT_EQ(DrawsOutsideRegions(*layer), draws) << layer->Name();
  }
  // The bottom layer is found as the bottom conductor.
  EXPECT_TRUE(gfFindBoardLayer(*board_, 2, 0));
}

// What the window's status bar and step progress bar show whenever a run lets events through.
class StatusRecorder final : public platform::EventPump {
 public:
  void DoEvents() override {
    seen.emplace_back(State().window["sbStepStatus"].Text, State().window["pbStepProgress"].Value);
  }
  std::vector<std::pair<std::string, int32_t>> seen;
};

// Next through a Gerber job of one layer: while the file parses the status bar names the layer
// and the progress bar moves; at the end it says the layers are done.
TEST_F(GerberJob, StatusAndProgressBarsFollowTheLayerLoad) {
  std::string text = "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\n";
  for (int i = 1; i <= 80; ++i) text += "X" + std::to_string(i * 1000) + "Y10000D03*\n";
  text += "M02*\n";
  const std::string path = Write("big.gbr", text);
  auto job = MakeJob(3, 1);
  engine_->RunJob();
  messages_->QueueText(path);
  ASSERT_EQ(Prompt(job).SelectFiles(false), 0);
  auto recorder = std::make_shared<StatusRecorder>();
  platform::SetEventPump(recorder);
  for (int i = 0; i < 4 && done_.empty(); ++i) gsRunButtonNext();
  platform::SetEventPump(nullptr);
  ASSERT_EQ(done_, std::vector<int16_t>{0});
  ASSERT_EQ(board_->Layers()->Item(1)->PadCount(), 80);
  std::vector<int32_t> during;
  for (const auto& [status, value] : recorder->seen)
    if (status == "Loading Layer: Top Trace, big (1 of 1)") during.push_back(value);
  ASSERT_GE(during.size(), 3u) << ::testing::PrintToString(recorder->seen);
  EXPECT_GT(during.back(), during.front());
  EXPECT_GT(during.back(), 50);
  EXPECT_EQ(State().window["sbStepStatus"].Text, "Done Loading Layers");
}

// The bar moves once more than 10 non-empty blocks were read since it last moved: a file of 100
// blocks of 12 characters, without line ends, shows 11%, 33%, 55%... at every 20th block (when
// the run lets events through), where a move every tenth block would show 10%, 30%, 50%...
TEST_F(GerberJob, TheProgressBarMovesAfterElevenBlocks) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "G04 abcdefg*";
  const std::string path = Write("comments.gbr", text);
  auto job = MakeJob(3, 1);
  engine_->RunJob();
  messages_->QueueText(path);
  ASSERT_EQ(Prompt(job).SelectFiles(false), 0);
  auto recorder = std::make_shared<StatusRecorder>();
  platform::SetEventPump(recorder);
  for (int i = 0; i < 4 && done_.empty(); ++i) gsRunButtonNext();
  platform::SetEventPump(nullptr);
  ASSERT_EQ(done_, std::vector<int16_t>{0});
  std::vector<int32_t> during;
  for (const auto& [status, value] : recorder->seen)
    if (status == "Loading Layer: Top Trace, comments (1 of 1)") during.push_back(value);
  EXPECT_EQ(during, (std::vector<int32_t>{11, 33, 55, 77, 99}));
}

TEST_F(GerberJob, DrillFilesLoadIntoOnePlatedTable) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/drill");
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad6-video/drill");
  // The sizes of the drill reports (the same for both boards), in inches.
  const float report[] = {0.0157f, 0.0250f, 0.0295f, 0.0315f, 0.0320f, 0.0354f,
                          0.0394f, 0.0400f, 0.0600f, 0.0984f, 0.1260f};
  for (const char* file : {"kicad9-video/drill-inch-lz/video.drl", "kicad9-video/drill/video-PTH.drl",
                           "kicad6-video/drill/video-PTH.drl"}) {
    SCOPED_TRACE(file);
    TearDown();
    SetUp();
    done_.clear();
    const std::string drl = quorvex::test::SharedDataDir() + "/gerber/" + file;
    auto job = MakeJob(4, 2);
    engine_->RunJob();
    State().gGridCellRow = 0;
    messages_->QueueText(drl);
    Prompt(job).DrillDoubleClick();
    for (int i = 0; i < 4 && done_.empty(); ++i) gsRunButtonNext();
    ASSERT_EQ(done_, std::vector<int16_t>{0});
    ASSERT_EQ(board_->DrillCollection()->Count(), 1);
    auto table = clsLoad::DrillFileExists(*board_, "Top", "Bottom", true);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->HoleType(), qsb::qviGCHoleType::qvHTElectrical);
    ASSERT_EQ(table->DrillCount(), 1720);
    std::set<int32_t> sizes;  // in 0.0001 in
    for (int32_t i = 1; i <= table->DrillCount(); ++i)
      sizes.insert(static_cast<int32_t>(std::lround(table->DrillDiameter(i) * 10000)));
    std::set<int32_t> expected;
    for (const float r : report) expected.insert(static_cast<int32_t>(std::lround(r * 10000)));
    EXPECT_EQ(sizes, expected);
  }
}

// An RS-274D layer without aperture definitions (NUL bytes after its end), then its aperture
// file: an Apertures prompt with one file per layer and a select-job step run a template over
// the file once for the layer and save its rows as "Pads"; each D code the layer uses gets the
// shape and size the aperture file gives it.
TEST_F(GerberJob, ApertureFileGivesTheLayersCodesTheirShapes) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/gerbv-examples/ekf");
  const std::string folder = quorvex::test::SharedDataDir() + "/gerber/gerbv-examples/ekf/";
  const std::string gerber = folder + "l1.off", gap = folder + "ekf.gap";

  // The aperture file as a table: D code to shape and size in inches.
  std::map<int32_t, std::pair<std::string, float>> table;
  {
    std::ifstream in(gap);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string code, shape;
      float mils = 0;
      if (line.rfind("D", 0) == 0 && (words >> code >> shape >> mils))
        table[std::stoi(code.substr(1))] = {shape, mils / 1000};
    }
  }
  ASSERT_GT(table.size(), 100u);
  // The D codes the layer selects.
  std::set<int32_t> used;
  {
    std::ifstream in(gerber, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t at = text.find('D'); at != std::string::npos; at = text.find('D', at + 1)) {
      const size_t end = text.find('*', at);
      if (end == std::string::npos) break;
      const int32_t code = std::stoi(text.substr(at + 1, end - at - 1));
      if (code >= 10) used.insert(code);
    }
  }
  ASSERT_GT(used.size(), 40u);

  // Job "Load": layers prompt, load, apertures prompt, select job; job "Gap": template, save.
  std::string key;
  auto load = State().gJobs->Add("Load", key);
  auto gapJob = State().gJobs->Add("Gap", key);
  load->JobStep->ShowAtRun = gapJob->JobStep->ShowAtRun = false;
  auto add = [](const std::shared_ptr<clsJob>& job, const std::string& code) {
    std::string type = code, stepKey;
    auto step = job->Steps().Add(type, job.get(), 1, stepKey);
    int32_t at = job->LastPosition() + 1;
    job->InsertLine(at, stepKey);
    return step;
  };
  auto layersPrompt = add(load, "PF");
  auto format = add(load, "GF");
  add(load, "LL");
  auto aperturePrompt = add(load, "PF");
  auto select = add(load, "SJ");
  auto templateStep = add(gapJob, "RT");
  auto save = add(gapJob, "SD");
  static_cast<clsPrompt*>(layersPrompt->GetClass())->PromptType = 3;
  auto& apertures = *static_cast<clsPrompt*>(aperturePrompt->GetClass());
  apertures.PromptType = 7;
  apertures.SingleFileView = false;
  static_cast<clsSelection*>(select->GetClass())->AddSelection("Gap");
  templateStep->Name = "Gap";
  auto t = gTranslator().AddNewTemplate("Gap", false);
  t->AddLine("(1)\"D\" Code Shape Mils Mm Save", 1);
  auto& saving = *static_cast<clsSaveToDB*>(save->GetClass());
  saving.SourceName = "Gap";
  saving.SaveType = 3;
  saving.FillMappingTable();
  ASSERT_EQ(saving.FieldsCount(), 4);
  saving.SetDBField(1, "Code");
  saving.SetDBField(2, "Shape");
  saving.SetDBField(3, "Width");
  // The file states no format: the job's is 2.3 inches, leading zeros left out.
  auto& numbers = *static_cast<clsFormat*>(format->GetClass());
  numbers.FormatString = "23";
  numbers.PackingStyle = 2;
  State().gCurrentJob = load;

  engine_->RunJob();
  ASSERT_EQ(load->CurrentStep, layersPrompt);
  State().gGridCellRow = State().gGridCellCol = 0;
  messages_->QueueText(gerber);
  ASSERT_EQ(static_cast<clsPrompt*>(layersPrompt->GetClass())->SelectFiles(false), 0);
  for (int i = 0; i < 6 && load->CurrentStep != aperturePrompt; ++i) gsRunButtonNext();
  ASSERT_EQ(load->CurrentStep, aperturePrompt);
  EXPECT_TRUE(std::any_of(State().jobResults.begin(), State().jobResults.end(), [](const std::string& line) {
    return line.find("Format, Packing: Suppress Leading Zeros, Format: 23,") != std::string::npos;
  }));
  ASSERT_EQ(board_->Layers()->Count(), 1);
  const qsb::Layer& layer = *board_->Layers()->Item(1);
  EXPECT_EQ(layer.PadCount(), ScanFlashesAndDraws(gerber).first);
  // Before the aperture file every code is a default circle of the parse.
  const std::string id = std::to_string(layer.ID());
  int32_t squares = 0;
  for (const int32_t code : used) {
    auto primitive = product_->Primitives().Item(id + ":" + std::to_string(code));
    ASSERT_TRUE(primitive) << code;
    EXPECT_EQ(primitive->pfGetKind(), qsb::primkind::kCircle) << code;
    if (table[code].first == "SQUARE") ++squares;
  }
  EXPECT_GT(squares, 0);
  ASSERT_EQ(apertures.LayersCount(), 1);
  messages_->QueueText(gap);
  ASSERT_EQ(apertures.SelectFiles(false), 0);
  EXPECT_EQ(apertures.LayerPath(1), gap);
  for (int i = 0; i < 4 && done_.empty(); ++i) gsRunButtonNext();
  ASSERT_EQ(done_, std::vector<int16_t>{0});
  for (const auto& shown : messages_->Shown()) EXPECT_EQ(shown.text, "");  // the two file dialogs only
  ASSERT_GE(State().jobResults.size(), 1u);
  EXPECT_EQ(State().jobResults.back(), "    Saved 199 Pads to the Database.");

  for (const int32_t code : used) {
    SCOPED_TRACE("D" + std::to_string(code));
    ASSERT_EQ(table.count(code), 1u);
    const auto& [shape, size] = table[code];
    auto primitive = product_->Primitives().Item(id + ":" + std::to_string(code));
    ASSERT_TRUE(primitive);
    EXPECT_EQ(primitive->pfGetKind(),
              shape == "ROUND" ? qsb::primkind::kCircle : qsb::primkind::kCentredRectangle);
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    primitive->psGetPrimitiveBounds(minX, minY, maxX, maxY);
    EXPECT_NEAR(maxX - minX, size, 1e-6);
  }

  // The layer's own flashes and draws, each in the file's order, take those shapes and sizes too
  // (what the views draw and the board file keeps): (operation, round, size in 0.1 mil). The
  // layer holds its polylines before its pads, so the two are compared apart.
  using Use = std::tuple<int32_t, bool, int64_t>;
  std::vector<Use> expected, seen;
  {
    std::ifstream in(gerber, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int32_t current = 0;
    for (size_t at = text.find('D'); at != std::string::npos; at = text.find('D', at + 1)) {
      const size_t end = text.find('*', at);
      if (end == std::string::npos) break;
      const int32_t code = std::stoi(text.substr(at + 1, end - at - 1));
      if (code >= 10) current = code;
      if (code == 1 || code == 3)
        expected.emplace_back(code, table[current].first == "ROUND",
                              std::lround(table[current].second * 10000));
    }
  }
  int32_t selected = 0;
  for (int32_t i = 1; i < layer.NextRecordIndex(); ++i) {
    const int32_t pen = layer.Lines()[static_cast<size_t>(i)].Pen;
    if (qsb::pen::IsApertureSelect(pen)) selected = pen;
    if (pen != qsb::pen::kDraw && pen != qsb::pen::kFlash) continue;
    qsb::BoardShapeParams shape;
    board_->pfGetBoardShapeParams(selected, shape);
    seen.emplace_back(pen, shape.Shape == qsb::qviShapesTypes::qvSTCircle, std::lround(shape.Width * 10000));
  }
  ASSERT_EQ(seen.size(), expected.size());
  for (const int32_t operation : {qsb::pen::kDraw, qsb::pen::kFlash}) {
    SCOPED_TRACE(operation);
    std::vector<Use> a, b;
    std::copy_if(seen.begin(), seen.end(), std::back_inserter(a),
                 [&](const Use& u) { return std::get<0>(u) == operation; });
    std::copy_if(expected.begin(), expected.end(), std::back_inserter(b),
                 [&](const Use& u) { return std::get<0>(u) == operation; });
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "first difference at use "
                        << std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
  }
  // The pad table agrees with the records.
  for (int32_t pad = 1; pad <= layer.PadCount(); ++pad) {
    const int32_t line = layer.Pads()[static_cast<size_t>(pad)].LineIndex;
    int32_t at = line;
    while (at > 0 && !qsb::pen::IsApertureSelect(layer.Lines()[static_cast<size_t>(at)].Pen)) --at;
    ASSERT_EQ(layer.PadShapeIndex(pad), layer.Lines()[static_cast<size_t>(at)].Pen) << "pad " << pad;
  }
}

// Each sample layer loaded by the engine, written back by the board library's writer, is drawn
// by gerbv as the original is; its pads are the file's flashes.
TEST_F(GerberLoad, SampleLayersDrawAsGerbvDrawsThem) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber");
  if (quorvex::test::GerbvPath().empty()) GTEST_SKIP() << "gerbv is not installed (Debian package gerbv)";
  const std::string root = quorvex::test::SharedDataDir() + "/gerber/";
  const char* const samples[] = {
      "kicad6-video/gerber/video-top_copper.gbr", "kicad6-video/gerber/video-Edge_Cuts.gbr",
      "kicad6-video/gerber/video-F_Fab.gbr",      "kicad9-video/gerber/video-B_Cu.gbl",
      "kicad9-video/gerber/video-In1_Cu.g1",      "kicad9-video/gerber/video-F_Silkscreen.gto",
      "gerbv-examples/eaglecad1/top-cop.gbx",     "gerbv-examples/dan/top_sr.gbx",
  };
  for (const char* sample : samples) {
    SCOPED_TRACE(sample);
    const std::string original = root + sample;
    if (!std::filesystem::exists(original)) {
      ADD_FAILURE() << "missing sample " << original;
      continue;
    }
    // Each file on its own: a fresh job format in inches.
    format_ = std::make_shared<clsFormat>();
    format_->PackingStyle = 2;
    format_->FormatString = "24";
    State().gCurrentFormat = format_;
    colLayers layers;
    auto layer = layers.Add("S");
    layer->LayerPath = original;
    int16_t error = 0;
    ASSERT_TRUE(layer->ParseLayer(layer->LayerID, error)) << error;
    qsb::Layer& board = *layer->BoardLayer();
    // Step and repeat multiplies the flashes (the test below counts them).
    if (original.find("_sr") == std::string::npos) {
      EXPECT_EQ(board.PadCount(), ScanFlashesAndDraws(original).first);
      EXPECT_EQ(DrawsOutsideRegions(board), ScanFlashesAndDraws(original).second);
    }
    board.psUpdateLayerExtents();
    qsb::Gerber writer(&board, board_.get());
    writer.Format().SetPackingStyle(qsb::qviPackingStyle::qvPSSuppressLeadingZeros);
    writer.Format().SetFormatString("46");
    writer.Format().SetUnits(qsb::qviUnits::qvMilliMeters);
    const std::string ours = (dir_ / "ours.gbr").string();
    ASSERT_TRUE(writer.Save(ours));
    const double x = board.MinX() - 0.05, y = board.MinY() - 0.05;
    const double w = board.MaxX() - board.MinX() + 0.1, h = board.MaxY() - board.MinY() + 0.1;
    std::string theirs, mine;
    const std::string a = (dir_ / "a.png").string(), b = (dir_ / "b.png").string();
    ASSERT_TRUE(quorvex::test::RenderWithGerbv(original, x, y, w, h, 1000, a, theirs)) << theirs;
    ASSERT_TRUE(quorvex::test::RenderWithGerbv(ours, x, y, w, h, 1000, b, mine)) << mine;
    quorvex::test::CopperPicture pa, pb;
    ASSERT_TRUE(quorvex::test::LoadCopperPicture(a, pa));
    ASSERT_TRUE(quorvex::test::LoadCopperPicture(b, pb));
    const auto result = quorvex::test::ComparePictures(pa, pb);
    EXPECT_TRUE(result.Agrees()) << result.differing << " of " << result.copper << " copper pixels differ, "
                                 << result.awayFromEdge << " away from an edge";
    State().gCircuitBoard->Layers()->Remove(board.Key());
  }
}

// More sample layers against gerbv, each in a window of one inch around its middle flash (the
// whole layer when smaller): pads and draws as the file's own scan counts them, and the picture
// of the layer written back agrees with gerbv's picture of the original. The window's corner sits
// a quarter pixel off the 0.001 in grid: an edge lying exactly on a pixel's centre is drawn on
// one side or the other by a rounding far below the files' resolution (without the offset the
// OrCAD layer differs in 1.26% of its copper pixels, every one on an edge, and in none with it).
TEST_F(GerberLoad, MoreSampleLayersDrawAsGerbvDrawsThem) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber");
  if (quorvex::test::GerbvPath().empty()) GTEST_SKIP() << "gerbv is not installed (Debian package gerbv)";
  const std::string root = quorvex::test::SharedDataDir() + "/gerber/";
  const char* const samples[] = {
      "kicad6-video/gerber/video-bottom_copper.gbr",
      "kicad6-video/gerber/video-F_Mask.gbr",
      "kicad6-video/gerber/video-F_Paste.gbr",
      "kicad9-video/gerber/video-top_copper.gtl",
      "gerbv-examples/numpres/numpres.pcb.output_group1.grb",
      "gerbv-examples/orcad/rs232_cm.top",
      "gerbv-examples/protel-pnp/SE_SG_IF_V2.GTL",
      "gerbv-examples/dan/top.gbx",
  };
  constexpr int kDpi = 1000;
  for (const char* sample : samples) {
    SCOPED_TRACE(sample);
    const std::string original = root + sample;
    if (!std::filesystem::exists(original)) {
      ADD_FAILURE() << "missing sample " << original;
      continue;
    }
    format_ = std::make_shared<clsFormat>();
    format_->PackingStyle = 2;
    format_->FormatString = "24";
    State().gCurrentFormat = format_;
    colLayers layers;
    auto layer = layers.Add("S");
    layer->LayerPath = original;
    int16_t error = 0;
    ASSERT_TRUE(layer->ParseLayer(layer->LayerID, error)) << error;
    qsb::Layer& board = *layer->BoardLayer();
    const auto [flashes, draws] = ScanFlashesAndDraws(original);
    EXPECT_EQ(board.PadCount(), flashes);
    EXPECT_EQ(DrawsOutsideRegions(board), draws);
    ASSERT_GT(board.PadCount(), 0);
    board.psUpdateLayerExtents();
    qsb::Gerber writer(&board, board_.get());
    writer.Format().SetPackingStyle(qsb::qviPackingStyle::qvPSSuppressLeadingZeros);
    writer.Format().SetFormatString("46");
    writer.Format().SetUnits(qsb::qviUnits::qvMilliMeters);
    const std::string ours = (dir_ / "ours.gbr").string();
    ASSERT_TRUE(writer.Save(ours));
    const double quarter = 0.25 / kDpi;
    double x = board.MinX() - 0.05 - quarter, y = board.MinY() - 0.05 - quarter;
    double w = board.MaxX() - board.MinX() + 0.1, h = board.MaxY() - board.MinY() + 0.1;
    const auto [cx, cy] = PadAt(board, board.PadCount() / 2 + 1);
    if (w > 1.5) {
      x = cx - 0.5 - quarter;
      w = 1.0;
    }
    if (h > 1.5) {
      y = cy - 0.5 - quarter;
      h = 1.0;
    }
    std::string theirs, mine;
    const std::string a = (dir_ / "a.png").string(), b = (dir_ / "b.png").string();
    ASSERT_TRUE(quorvex::test::RenderWithGerbv(original, x, y, w, h, kDpi, a, theirs)) << theirs;
    ASSERT_TRUE(quorvex::test::RenderWithGerbv(ours, x, y, w, h, kDpi, b, mine)) << mine;
    quorvex::test::CopperPicture pa, pb;
    ASSERT_TRUE(quorvex::test::LoadCopperPicture(a, pa));
    ASSERT_TRUE(quorvex::test::LoadCopperPicture(b, pb));
    const auto result = quorvex::test::ComparePictures(pa, pb);
    EXPECT_GT(result.copper, 0);
    EXPECT_TRUE(result.Agrees()) << result.differing << " of " << result.copper << " copper pixels differ, "
                                 << result.awayFromEdge << " away from an edge";
    State().gCircuitBoard->Layers()->Remove(board.Key());
  }
}

// The comparison of that window size finds one flash left out.
TEST_F(GerberLoad, PictureComparisonFindsAMissingFlash) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/gerbv-examples/orcad");
  if (quorvex::test::GerbvPath().empty()) GTEST_SKIP() << "gerbv is not installed (Debian package gerbv)";
  const std::string original = quorvex::test::SharedDataDir() + "/gerber/gerbv-examples/orcad/rs232_cm.top";
  std::ifstream in(original, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last flash of the file goes.
  const size_t flash = text.rfind("D03*");
  ASSERT_NE(flash, std::string::npos);
  const size_t start = text.rfind('\n', flash) + 1;
  text.erase(start, flash + 4 - start);
  const std::string fewer = Write("fewer.top", text);
  const double x = -0.00625, y = 0.04175;
  std::string log;
  const std::string a = (dir_ / "a.png").string(), b = (dir_ / "b.png").string();
  ASSERT_TRUE(quorvex::test::RenderWithGerbv(original, x, y, 1.15, 0.64, 1000, a, log)) << log;
  ASSERT_TRUE(quorvex::test::RenderWithGerbv(fewer, x, y, 1.15, 0.64, 1000, b, log)) << log;
  quorvex::test::CopperPicture pa, pb;
  ASSERT_TRUE(quorvex::test::LoadCopperPicture(a, pa));
  ASSERT_TRUE(quorvex::test::LoadCopperPicture(b, pb));
  const auto result = quorvex::test::ComparePictures(pa, pb);
  EXPECT_FALSE(result.Agrees());
  EXPECT_GT(result.awayFromEdge, 0);
}

// Single-quadrant arcs (OrCAD): pads and draws as the file has them.
TEST_F(GerberLoad, SingleQuadrantSampleLoadsEveryFlashAndDraw) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/gerbv-examples/orcad");
  const std::string path = quorvex::test::SharedDataDir() + "/gerber/gerbv-examples/orcad/rs232_cm.top";
  colLayers layers;
  auto layer = layers.Add("S");
  layer->LayerPath = path;
  int16_t error = 0;
  ASSERT_TRUE(layer->ParseLayer(layer->LayerID, error)) << error;
  const auto [flashes, draws] = ScanFlashesAndDraws(path);
  EXPECT_GT(flashes, 0);
  EXPECT_EQ(layer->BoardLayer()->PadCount(), flashes);
  EXPECT_EQ(DrawsOutsideRegions(*layer->BoardLayer()), draws);
}

// The KiCad 9 drill file's holes each lie on a flash of the same board's top copper, and the
// inch file with leading zeros gives the same positions.
TEST_F(GerberLoad, DrillHolesLieOnTheTopCopperFlashes) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video");
  const std::string root = quorvex::test::SharedDataDir() + "/gerber/kicad9-video/";
  colLayers layers;
  auto layer = layers.Add("Top");
  layer->LayerPath = root + "gerber/video-top_copper.gtl";
  int16_t error = 0;
  ASSERT_TRUE(layer->ParseLayer(layer->LayerID, error)) << error;
  clsLoad metric, inch;
  ASSERT_EQ(metric.ParseExcellon(root + "drill/video-PTH.drl", false), 1720);
  ASSERT_EQ(inch.ParseExcellon(root + "drill-inch-lz/video.drl", false), 1720);
  qsb::Layer& copper = *layer->BoardLayer();
  int32_t off = 0, apart = 0;
  for (const DrillPoint& p : metric.DrillPoints) {
    std::vector<int32_t> pads;
    if (copper.FindClosestPads(p.X, p.Y, 0.001f, pads) == 0) ++off;
    const bool twin = std::any_of(inch.DrillPoints.begin(), inch.DrillPoints.end(), [&](const DrillPoint& q) {
      return std::fabs(p.X - q.X) <= 0.0001f && std::fabs(p.Y - q.Y) <= 0.0001f;
    });
    if (!twin) ++apart;
  }
  EXPECT_EQ(off, 0);
  EXPECT_EQ(apart, 0);
}

// The KiCad 9 drill file moved by (1.0, -0.5) in is aligned back onto the pads of its top copper;
// the Protel drill file's holes lie on the flashes of the same board's top copper.
TEST_F(GerberLoad, RealDrillFilesMeetTheirPads) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video");
  QUORVEX_REQUIRE_SHARED_DATA("gerber/gerbv-examples/protel-pnp");
  const std::string root = quorvex::test::SharedDataDir() + "/gerber/";
  struct Case {
    const char* copper;
    const char* drill;
    int32_t holes;
    float dx, dy;
  };
  const Case cases[] = {
      {"kicad9-video/gerber/video-top_copper.gtl", "kicad9-video/drill/video-PTH.drl", 1720, 1.0f, -0.5f},
      {"gerbv-examples/protel-pnp/SE_SG_IF_V2.GTL", "gerbv-examples/protel-pnp/SE_SG_IF_V2.TXT", 427, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drill);
    board_ = std::make_shared<qsb::CircuitBoard>();
    State().gCircuitBoard = board_;
    colLayers layers;
    auto layer = layers.Add("Top");
    layer->LayerPath = root + c.copper;
    layer->SetLayerType("Trace");
    layer->SetLayerSort("Top");
    int16_t error = 0;
    ASSERT_TRUE(layer->ParseLayer(layer->LayerID, error)) << error;
    clsLoad load;
    ASSERT_EQ(load.ParseExcellon(root + c.drill, false), c.holes);
    const std::vector<DrillPoint> read = load.DrillPoints;
    if (c.dx != 0 || c.dy != 0) {
      load.OffsetDrillPoints(c.dx, c.dy);
      load.AlignDrillPointsToPads(*board_);
    }
    const qsb::Layer& copper = *layer->BoardLayer();
    int32_t off = 0, moved = 0;
    for (size_t i = 0; i < load.DrillPoints.size(); ++i) {
      const DrillPoint& p = load.DrillPoints[i];
      std::vector<int32_t> pads;
      if (const_cast<qsb::Layer&>(copper).FindClosestPads(p.X, p.Y, 0.001f, pads) == 0) ++off;
      if (std::fabs(p.X - read[i].X) > 0.0005f || std::fabs(p.Y - read[i].Y) > 0.0005f) ++moved;
    }
    EXPECT_EQ(off, 0);
    EXPECT_EQ(moved, 0);
  }
}

// "top_sr.gbx" steps the block of "top.gbx" six times.
TEST_F(GerberLoad, StepAndRepeatSampleRepeatsTheBlock) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/gerbv-examples/dan");
  const std::string folder = quorvex::test::SharedDataDir() + "/gerber/gerbv-examples/dan/";
  int32_t pads[2] = {0, 0};
  int i = 0;
  for (const char* name : {"top.gbx", "top_sr.gbx"}) {
    colLayers layers;
    auto layer = layers.Add(name);
    layer->LayerPath = folder + name;
    int16_t error = 0;
    ASSERT_TRUE(layer->ParseLayer(layer->LayerID, error)) << error;
    pads[i++] = layer->BoardLayer()->PadCount();
  }
  EXPECT_GT(pads[0], 0);
  EXPECT_EQ(pads[1], 6 * pads[0]);
}

// Cancel pressed while a big layer parses: the parse stops at its next check, the run ends
// cancelled; the host may release the engine when the run's end is raised.
TEST_F(GerberJob, CancelWhileAFileParses) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/gerbv-examples/hellboard");
  const std::string path =
      quorvex::test::SharedDataDir() + "/gerber/gerbv-examples/hellboard/hellboard.front.gbr";
  for (const bool release : {false, true}) {
    SCOPED_TRACE(release ? "released in the handler" : "kept");
    if (release) {
      TearDown();
      SetUp();
    }
    bool cancelled = false;
    std::vector<std::string> events;
    engine_->Events.JobCancelled = [&] {
      cancelled = true;
      events.push_back("JobCancelled");
    };
    engine_->Events.JobDone = [&](int16_t&) {
      events.push_back("JobDone");
      if (release) engine_.reset();
    };
    auto job = MakeJob(3, 1);
    engine_->RunJob();
    messages_->QueueText(path);
    ASSERT_EQ(Prompt(job).SelectFiles(false), 0);
    messages_->QueueAnswer(MsgBoxResult::Yes);  // "Cancel the current job?"
    platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(3, [] { gsRunButtonCancel(); }));
    for (int i = 0; i < 4 && !cancelled && !State().gJobsEnded; ++i) gsRunButtonNext();
    platform::SetEventPump(nullptr);
    // Ending the jobs raises JobDone first; an engine released there raises nothing more.
    EXPECT_EQ(cancelled, !release) << ::testing::PrintToString(events);
    EXPECT_EQ(events.front(), "JobDone");
    EXPECT_EQ(release, engine_ == nullptr) << ::testing::PrintToString(events);
    ASSERT_EQ(board_->Layers()->Count(), 1);
    // Stopped early: far fewer flashes than the file holds.
    EXPECT_LT(board_->Layers()->Item(1)->PadCount(), ScanFlashesAndDraws(path).first);
  }
}

}  // namespace
}  // namespace ventrix
