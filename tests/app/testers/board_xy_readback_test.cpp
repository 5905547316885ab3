// The board_xy file read back through the 3070 board_xy reader: outline, tooling and keep-outs
// where the board has them, every node's alternates on pads of its net and every connector pin
// at its part's pin, within one file unit; for the shared sample board and an imported board
// with probes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/testers/board_xy_writer.h"
#include "app/testers/settings_profile.h"
#include "app/testers/tester_tables.h"
#include "boardlib/core/library_state.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/cadreader/board_refs.h"
#include "tests/common/cv3070_board.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

constexpr float kXyrUnit = 0.0001f + 1e-5f;  // one tenth of a mil, and the reader's float sums

struct XyrPoint {
  float x = 0, y = 0;
};

XyrPoint XyrParse(const std::string& text) {
  XyrPoint p;
  const size_t open = text.rfind('(');
  if (open != std::string::npos) std::sscanf(text.c_str() + open, "(%f,%f)", &p.x, &p.y);
  return p;
}

class BoardXYReadBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qdr::ResetImportContext();
    qsb::ResetLibraryState();
    platform::ResetServices();
    prompts_ = platform::UseScriptedMessages();
  }
  void TearDown() override {
    qdr::ResetImportContext();
    qsb::ResetLibraryState();
    platform::ResetServices();
  }

  // Writes the board's board_xy in tenths of a mil with a built-in profile's listing (the first
  // by default) and reads it into a new board whose nets are named as the file's nodes.
  void WriteAndRead(const std::shared_ptr<qsb::CircuitBoard>& source, int32_t profile = 0) {
    TestProgrammerOptions options;
    gsApplyBuiltInProfile(profile, options);
    BoardXYSettings settings;
    tables_ = TesterTables{};  // each write starts from the board, as the window does for a board
    tables_.SetCB(source, options);
    ReportOutput out;
    BoardXYWriter writer(tables_, options, settings, out);
    writer.PrintBoardXYReport();
    warnings_ = writer.Warnings();
    sourceNetOf_.clear();
    nodes_ = 0;
    std::string text;
    for (size_t i = 0; i < out.lines.size(); ++i) {
      text += out.lines[i] + "\r\n";
      const int32_t item = out.itemData[i];
      if (item > 0 && out.items[static_cast<size_t>(item)].ItemKind == 2) {
        const std::string node = out.lines[i].substr(8, out.lines[i].find(' ', 8) - 8);
        sourceNetOf_[node] = out.items[static_cast<size_t>(item)].ItemName;
        ++nodes_;
      }
    }
    const auto path = folder_.Path() / "board_xy";
    platform::WriteWholeFile(path.string(), text);
    root_ = std::make_unique<qdr::QuorvexDataReader>();
    product_ = std::make_shared<qsb::Product>();
    root_->SetProduct(product_);
    read_ = product_->CircuitBoards().Add("B");
    for (const auto& [node, net] : sourceNetOf_) read_->Nets()->Add(node);
    qdr::ImportContext().gCircuitBoard = read_;
    qdr::gsDRInitErrors();
    qdr::DR3070Board only;
    only.Name = "B";
    qdr::ImportContext().boards3070 = {only};
    auto& reader = qdr::ImportContext().gFileReader;
    reader = std::make_shared<qdr::cFileReader>();
    const int16_t fn = reader->OpenFile(path.string());
    ASSERT_NE(fn, 0);
    reader->SetfbvNoProgress(true);
    qdr::cv3070::LoadBoardXY(fn, read_, 1, false);
  }

  // A pad of the net on the layer at the point, within one unit.
  static bool PadAt(qsb::Layer* layer, int32_t netID, XyrPoint p) {
    if (!layer) return false;
    for (int32_t i = 1; i <= layer->PadsCount(); ++i)
      if (layer->PadNetID(i) == netID && std::fabs(layer->PadX(i) - p.x) <= kXyrUnit &&
          std::fabs(layer->PadY(i) - p.y) <= kXyrUnit)
        return true;
    return false;
  }

  // Every alternate read lies on a pad of its source net, on the side it names; the count.
  size_t ExpectAlternatesOnTheirPads(qsb::CircuitBoard& source) {
    size_t count = 0;
    for (const auto& net : *read_->Nets()) {
      auto sourceNet = source.Nets()->LookUp(sourceNetOf_[net->Name()]);
      EXPECT_TRUE(sourceNet) << net->Name();
      if (!sourceNet) continue;
      for (const std::string& ref : qdr::test::NetRefs(*net)) {
        const XyrPoint p = XyrParse(ref);
        const bool top = ref.find("PadStackTop") != std::string::npos;
        const bool bottom = ref.find("PadStackBottom") != std::string::npos;
        const bool onTop = PadAt(tables_.TopLayer, sourceNet->ID(), p);
        const bool onBottom = PadAt(tables_.BottomLayer, sourceNet->ID(), p);
        EXPECT_TRUE(top ? onTop : bottom ? onBottom : onTop && onBottom) << net->Name() << " " << ref;
        ++count;
      }
    }
    return count;
  }

  // Every connector pin read lies at its part's pin (parts whose names the file keeps).
  size_t ExpectConnectorPinsAtTheirPins(qsb::CircuitBoard& source) {
    size_t count = 0;
    for (const auto& part : *read_->Parts()) {
      auto sourcePart = source.Parts()->LookUp(part->Name());
      if (!sourcePart) continue;
      for (const std::string& ref : qdr::test::PartRefs(*part)) {
        const std::string pin = ref.substr(0, ref.find(' '));
        const XyrPoint p = XyrParse(ref.substr(0, ref.rfind(')') + 1));
        bool found = false;
        for (int32_t i = 1; i <= sourcePart->PinCount() && !found; ++i)
          found = sourcePart->PinName(i) == pin && std::fabs(sourcePart->PinX(i) - p.x) <= kXyrUnit &&
                  std::fabs(sourcePart->PinY(i) - p.y) <= kXyrUnit;
        EXPECT_TRUE(found) << part->Name() << " " << ref;
        ++count;
      }
    }
    return count;
  }

  // The probes of the set not read back at their place on their side: in the node of their net,
  // or as the pin of a one-pin part (a connector pin) there. The first few are named as failures.
  // report: each of the first five probes not read back fails the test.
  int32_t ProbesNotReadBack(qsb::CircuitBoard& board, qsb::Fixture& set, bool report = true) {
    std::map<std::string, std::vector<std::string>> refsOfNet;  // source net -> refs read
    for (const auto& net : *read_->Nets()) refsOfNet[sourceNetOf_[net->Name()]] = qdr::test::NetRefs(*net);
    std::vector<XyrPoint> connectorPins;
    for (const auto& part : *read_->Parts())
      for (const std::string& ref : qdr::test::PartRefs(*part))
        connectorPins.push_back(XyrParse(ref.substr(0, ref.rfind(')') + 1)));
    int32_t missing = 0;
    for (int32_t i = 1; i <= set.TPCount(); ++i) {
      auto net = board.Nets()->LookUpID(set.TPNetID(i));
      EXPECT_TRUE(net);
      if (!net) continue;
      const bool top = set.TPSide(i) == qsb::qviSides::qvTop;
      bool found = false;
      for (const std::string& ref : refsOfNet[net->Name()]) {
        const XyrPoint p = XyrParse(ref);
        const bool onTop = ref.find("PadStackBottom") == std::string::npos;
        const bool onBottom = ref.find("PadStackTop") == std::string::npos;
        found = found || ((top ? onTop : onBottom) && std::fabs(p.x - set.TPX(i)) <= kXyrUnit &&
                          std::fabs(p.y - set.TPY(i)) <= kXyrUnit);
      }
      for (const XyrPoint& p : connectorPins)
        found = found || (std::fabs(p.x - set.TPX(i)) <= kXyrUnit && std::fabs(p.y - set.TPY(i)) <= kXyrUnit);
      if (!found && ++missing <= 5 && report)
        ADD_FAILURE() << set.TPName(i) << " at " << set.TPX(i) << ", " << set.TPY(i) << (top ? " top" : " bottom")
                      << " (net " << net->Name() << ") not read back";
    }
    return missing;
  }

  TesterTables tables_;
  std::shared_ptr<platform::ScriptedMessages> prompts_;
  quorvex::test::TempFolder folder_{"board_xy_readback"};
  std::unique_ptr<qdr::QuorvexDataReader> root_;
  std::shared_ptr<qsb::Product> product_;
  std::shared_ptr<qsb::CircuitBoard> read_;
  std::map<std::string, std::string> sourceNetOf_;
  size_t nodes_ = 0;
  std::vector<std::string> warnings_;  // the writer's
};

TEST_F(BoardXYReadBackTest, SampleBoardReadsBackInPlace) {
  qsb::test::CV3070Board sample;
  sample.Build();
  qsb::CircuitBoard& b = *sample.board;
  auto outline = b.Outline()->PolyGon("", "", "");
  const float corners[][2] = {{0.5f, 0.5f}, {0.5f, 3.5f}, {16.5f, 3.5f}, {16.5f, 0.5f}, {0.5f, 0.5f}};
  for (int32_t i = 0; i < 5; ++i)
    outline->VertexAdd(
        i + 1, i == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO,
        corners[i][0], corners[i][1]);
  const int32_t sig = b.Nets()->Item("SIG")->ID(), n1 = b.Nets()->Item("N 1")->ID();
  sample.top->pfAddPad(2.2501f, 3.0f, sample.circle, sig, 0, 0, 0, "Test Pad", "", 1, 0);
  sample.bottom->pfAddPad(2.25f, 3.1234f, sample.circle, sig, 0, 0, 0, "Test Pad", "", 1, 0);
  sample.top->pfAddPad(3.0f, 3.0f, sample.circle, n1, 0, 0, 0, "Via", "", 2, 0);
  sample.bottom->pfAddPad(3.0f, 3.0f, sample.circle, n1, 0, 0, 0, "Via", "", 2, 0);
  sample.top->DrawingObjects()->Add("KeepOut")->ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, 0.6f, 0.6f,
                                                           0.9f, 0.8f);
  for (const auto& part : *b.Parts())
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      const int32_t pad = sample.top->FindPad(part->PinX(i), part->PinY(i));
      if (pad > 0) sample.top->SetPadName(pad, part->Name() + "-" + part->PinName(i));
    }
  b.Nets()->RecountNetPins();
  WriteAndRead(sample.board);

  auto read = read_->pfOutlinePolygon();
  ASSERT_TRUE(read);
  ASSERT_EQ(read->VertexCount(), 4);
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_NEAR(read->VertexLoc(qsb::qviAxes::qvXAxis, i), corners[i - 1][0], kXyrUnit) << i;
    EXPECT_NEAR(read->VertexLoc(qsb::qviAxes::qvYAxis, i), corners[i - 1][1], kXyrUnit) << i;
  }
  auto tooling = read_->DrillCollection()->Item("2");
  ASSERT_TRUE(tooling);
  ASSERT_EQ(tooling->DrillCount(), 1);
  auto t1 = b.Parts()->Item("T1");
  EXPECT_NEAR(tooling->DrillX(1), t1->PinX(1), kXyrUnit);
  EXPECT_NEAR(tooling->DrillY(1), t1->PinY(1), kXyrUnit);
  EXPECT_NEAR(tooling->DrillDiameter(1), 0.125f, kXyrUnit);
  auto keepOut = read_->KeepOuts().Item("KeepOut1");
  ASSERT_TRUE(keepOut);
  EXPECT_EQ(keepOut->Side(), qsb::qviSides::qvTop);
  const float box[][2] = {{0.6f, 0.6f}, {0.9f, 0.6f}, {0.9f, 0.8f}, {0.6f, 0.8f}};
  ASSERT_GE(keepOut->Outline().VertexCount(), 4);
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_NEAR(keepOut->Outline().VertexLoc(qsb::qviAxes::qvXAxis, i), box[i - 1][0], kXyrUnit) << i;
    EXPECT_NEAR(keepOut->Outline().VertexLoc(qsb::qviAxes::qvYAxis, i), box[i - 1][1], kXyrUnit) << i;
  }
  EXPECT_EQ(nodes_, sourceNetOf_.size());
  EXPECT_GE(ExpectAlternatesOnTheirPads(b), 5u);
  EXPECT_GE(ExpectConnectorPinsAtTheirPins(b), 50u);
}

TEST_F(BoardXYReadBackTest, ImportedBoardWithProbesReadsBackInPlace) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  quorvex::test::TempFolder copy("board_xy_readback_video");
  auto imported = quorvex::test::ImportSharedGenCad("video.cad", copy.Path());
  ASSERT_TRUE(imported.read);
  auto board = imported.Board();
  ASSERT_TRUE(board);
  // One probe on each net with a pad on an outer copper layer, at its first such pad: the bottom
  // layer's pads in their order first.
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  int32_t probes = 0;
  std::set<int32_t> probed;
  for (auto* layer :
       {board->Layers()->pfGetBottomTraceLayer().get(), board->Layers()->pfGetTopTraceLayer().get()})
    for (int32_t i = 1; layer && i <= layer->PadsCount(); ++i) {
      const int32_t net = layer->PadNetID(i);
      if (net <= 0 || !probed.insert(net).second) continue;
      ++probes;
      set->TPAddWithNet(probes, "P" + std::to_string(probes), layer->PadX(i), layer->PadY(i),
                        layer->Surface(), 0.05f, net);
    }
  ASSERT_GT(probes, 500);
  // The probes that stand on a via: a via option that lists only some vias may leave them out.
  int32_t onVias = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    auto* layer = set->TPSide(i) == qsb::qviSides::qvTop ? board->Layers()->pfGetTopTraceLayer().get()
                                                          : board->Layers()->pfGetBottomTraceLayer().get();
    const int32_t pad = layer ? layer->FindPad(set->TPX(i), set->TPY(i)) : 0;
    if (pad > 0) {
      const auto type = static_cast<int32_t>(layer->QVPadType(pad));
      onVias += type == 2 || type == 7;
    }
  }
  // Under each built-in listing profile every probe is in the file at its place, but for probes on
  // vias that the profile's via option ("List Vias") leaves out.
  for (int32_t profile = 0; profile < static_cast<int32_t>(gfBuiltInProfileNames().size()); ++profile) {
    SCOPED_TRACE(gfBuiltInProfileNames()[static_cast<size_t>(profile)]);
    WriteAndRead(board, profile);
    TestProgrammerOptions listing;
    gsApplyBuiltInProfile(profile, listing);
    EXPECT_GT(ExpectAlternatesOnTheirPads(*board) + ExpectConnectorPinsAtTheirPins(*board), 50u);
    const int32_t missing = ProbesNotReadBack(*board, *set, listing.ListICTAccessViasOnly == 0);
    std::cout << "video.cad board_xy, profile " << profile << ": " << probes - missing << " of " << probes
              << " probes read back at their place\n";
    if (listing.ListICTAccessViasOnly == 0)
      EXPECT_EQ(missing, 0) << "of " << probes;
    else
      EXPECT_LE(missing, onVias) << "of " << probes;
    for (const std::string& w : warnings_)
      if (w.find("not listed") != std::string::npos) ADD_FAILURE() << w;
  }
  if (auto polygon = board->pfOutlinePolygon(); polygon && polygon->Closed()) {
    auto read = read_->pfOutlinePolygon();
    ASSERT_TRUE(read);
    for (int32_t i = 1; i <= read->VertexCount(); ++i) {
      bool found = false;
      for (int32_t k = 1; k <= polygon->VertexCount() && !found; ++k)
        found = std::fabs(read->VertexLoc(qsb::qviAxes::qvXAxis, i) -
                          polygon->VertexLoc(qsb::qviAxes::qvXAxis, k)) <= kXyrUnit &&
                std::fabs(read->VertexLoc(qsb::qviAxes::qvYAxis, i) -
                          polygon->VertexLoc(qsb::qviAxes::qvYAxis, k)) <= kXyrUnit;
      EXPECT_TRUE(found) << i;
    }
  }
}

// A probe on each via pad of video.cad, on each side the via has a pad: every one is listed in the file and read
// back at its place on a pad of its net.
TEST_F(BoardXYReadBackTest, ProbesOnViasAreListed) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  quorvex::test::TempFolder copy("board_xy_readback_vias");
  auto imported = quorvex::test::ImportSharedGenCad("video.cad", copy.Path());
  ASSERT_TRUE(imported.read);
  auto board = imported.Board();
  ASSERT_TRUE(board);
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  int32_t probes = 0;
  for (auto* layer :
       {board->Layers()->pfGetTopTraceLayer().get(), board->Layers()->pfGetBottomTraceLayer().get()})
    for (int32_t i = 1; layer && i <= layer->PadsCount(); ++i) {
      const qsb::qviPadType type = layer->QVPadType(i);
      if (type != qsb::qviPadType::qvPTVia && type != qsb::qviPadType::qvPTBlindVia) continue;
      if (layer->PadNetID(i) <= 0) continue;
      ++probes;
      set->TPAddWithNet(probes, "V" + std::to_string(probes), layer->PadX(i), layer->PadY(i), layer->Surface(),
                        0.035f, layer->PadNetID(i));
    }
  ASSERT_GT(probes, 100);
  WriteAndRead(board);
  std::vector<std::string> unlisted;
  for (const std::string& w : warnings_)
    if (w.find("not listed") != std::string::npos) unlisted.push_back(w);
  for (const std::string& w : unlisted) ADD_FAILURE() << w;
  EXPECT_EQ(unlisted.size(), 0u) << "of " << probes << " probes on vias";
  ExpectAlternatesOnTheirPads(*board);
  const int32_t missing = ProbesNotReadBack(*board, *set);
  EXPECT_EQ(missing, 0) << "of " << probes;
}

}  // namespace
}  // namespace qx::test
