// The probes DXF window's logic: previews by side, mirror and selection, and the saved file read
// back by the program's DXF reader (and by ezdxf when it is installed): one circle per included
// test point at its place; replacing a file is asked first.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/base/program_state.h"
#include "app/views/dxf_print_form.h"
#include "boardlib/core/library_state.h"
#include "boardlib/drawings/dxf_reader.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

class DxfPrintFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    messages = platform::UseScriptedMessages();
    system = qsb::System::Create();
    auto product = system->Products().Add("P", "P1|");
    board = product->CircuitBoards().Add("B");
    set = board->Fixtures()->Add("MFK|");
    board->Fixtures()->SetCurrent(set);
    set->TPAdd(1, "T1", 1.0f, 2.0f, qsb::qviSides::qvTop, 0.03f);
    set->TPAdd(2, "T2", 3.0f, 4.5f, qsb::qviSides::qvTop, 0.03f);
    set->TPAdd(3, "T3", 5.0f, 1.5f, qsb::qviSides::qvBottom, 0.03f);
    set->SetTPSelected(2, true);
  }
  // The centres of the CIRCLE entities of a DXF text.
  static std::multiset<std::pair<double, double>> Circles(const std::string& text) {
    qsb::DXFWorkTables tables;
    qsb::gsReadDXFText(text, tables);
    std::multiset<std::pair<double, double>> out;
    for (const auto& e : tables.DXFEntities) {
      if (e.EntityType != "CIRCLE") continue;
      double x = 0, y = 0;
      for (const auto& c : e.Codes) {
        if (c.Code == 10) x = platform::LeadingNumber(c.Value);
        if (c.Code == 20) y = platform::LeadingNumber(c.Value);
      }
      out.emplace(std::round(x * 1000) / 1000, std::round(y * 1000) / 1000);
    }
    return out;
  }
  quorvex::test::TempFolder folder{"quorvex_dxfprint"};
  std::shared_ptr<platform::ScriptedMessages> messages;
  std::shared_ptr<qsb::System> system;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Fixture> set;
  frmDXFPrint form;
};

TEST_F(DxfPrintFormTest, PreviewsFollowSideMirrorAndSelection) {
  form.Load(board.get());
  EXPECT_FALSE(form.mirrorEnabled);
  const auto top = Circles(form.preview);
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top.count({1, 2}) + top.count({3, 4.5}), 2u);
  EXPECT_EQ(top.count({5, 1.5}), 0u);

  // Bottom mirrors left to right ("Horiz" at start); another mirror option waits for a click.
  form.ProbesSideClick(1, true, board.get());
  EXPECT_TRUE(form.mirrorEnabled);
  EXPECT_EQ(form.mirrorCode, 2);
  const auto bottom = Circles(form.preview);
  ASSERT_EQ(bottom.size(), 1u);
  EXPECT_EQ(std::abs(bottom.begin()->first), 5);
  EXPECT_NE(bottom.begin()->first, 5);
  form.SetMirrorOption(2);
  EXPECT_EQ(Circles(form.preview), bottom);
  form.SelectClick(0, board.get());
  EXPECT_EQ(form.mirrorCode, 0);
  EXPECT_EQ(Circles(form.preview), (std::multiset<std::pair<double, double>>{{5, 1.5}}));

  // Back on top, only the selected probe, then only the others.
  form.ProbesSideClick(0, true, board.get());
  form.SelectClick(1, board.get());
  EXPECT_EQ(Circles(form.preview), (std::multiset<std::pair<double, double>>{{3, 4.5}}));
  form.SelectClick(2, board.get());
  EXPECT_EQ(Circles(form.preview), (std::multiset<std::pair<double, double>>{{1, 2}}));
  // Without a board the preview stays.
  const std::string kept = form.preview;
  EXPECT_FALSE(form.PrintSelectedReport(nullptr));
  EXPECT_EQ(form.preview, kept);
}

TEST_F(DxfPrintFormTest, SavedFileHoldsOneCircleAtEachProbeAndReplacingIsAsked) {
  ASSERT_FALSE(folder.Path().empty());
  form.Load(board.get());
  const std::string path = (folder.Path() / "probes.dxf").string();
  messages->QueueText(path);
  ASSERT_TRUE(form.Print());
  // The file dialog in its open form, which takes the name of a file not there yet.
  EXPECT_EQ(messages->Shown()[0].kind, platform::PromptKind::OpenFile);
  EXPECT_FALSE(messages->Shown()[0].takesOnlyExisting);
  EXPECT_EQ(messages->Shown()[0].title, "Save Report To File");
  EXPECT_NE(messages->Shown()[0].filter.find("*.dxf"), std::string::npos);
  EXPECT_NE(messages->Shown()[0].filter.find("All (*.*)"), std::string::npos);
  const std::string written = platform::ReadWholeFile(path);
  EXPECT_EQ(Circles(written), (std::multiset<std::pair<double, double>>{{1, 2}, {3, 4.5}}));

  // A second save over it asks; No writes nothing.
  form.ProbesSideClick(1, true, board.get());
  messages->QueueText(path);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(form.Print());
  EXPECT_EQ(messages->Last().kind, platform::PromptKind::MsgBox);
  EXPECT_EQ(platform::ReadWholeFile(path), written);

  // An independent DXF library reads the same circles.
  std::string python;
  for (const char* candidate : {"python3", "/usr/bin/python3"})
    if (python.empty() && std::system((std::string(candidate) + " -c 'import ezdxf' >/dev/null 2>&1").c_str()) == 0)
      python = candidate;
  if (python.empty()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string script = (folder.Path() / "circles.py").string(), out = (folder.Path() / "circles.txt").string();
  std::ofstream(script) << "import ezdxf, sys\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "for c in doc.modelspace().query('CIRCLE'):\n"
                           "    print('%.3f %.3f' % (c.dxf.center.x, c.dxf.center.y))\n";
  ASSERT_EQ(std::system((python + " '" + script + "' '" + path + "' > '" + out + "'").c_str()), 0);
  std::ifstream in(out);
  std::multiset<std::pair<double, double>> read;
  double x, y;
  while (in >> x >> y) read.emplace(x, y);
  EXPECT_EQ(read, Circles(written));
}

// X probes (families 10 to 12) are printed at their own hole size on a layer of their own that
// the layer table lists, as every other probe family is.
TEST_F(DxfPrintFormTest, XProbesGetTheirHoleSizeAndALayerEntry) {
  ASSERT_FALSE(folder.Path().empty());
  struct Case {
    int16_t family;
    const char* layer;
    double radius;
  } cases[] = {{10, "X75-MFK_", 0.02725}, {11, "X50-MFK_", 0.01925}, {12, "X39-MFK_", 0.0155}};
  for (const Case& c : cases) {
    set->SetTPFamily(1, c.family);
    form.Load(board.get());
    const std::string path = (folder.Path() / ("probes" + std::to_string(c.family) + ".dxf")).string();
    messages->QueueText(path);
    ASSERT_TRUE(form.Print());
    qsb::DXFWorkTables tables;
    qsb::gsReadDXFText(platform::ReadWholeFile(path), tables);
    bool listed = false;
    for (const auto& table : tables.DXFTables)
      for (const auto& entry : table.Entries) listed = listed || entry.Name == c.layer;
    EXPECT_TRUE(listed) << c.layer;
    double radius = -1;
    for (const auto& e : tables.DXFEntities)
      if (e.EntityType == "CIRCLE" && e.Layer == c.layer && e.Codes.size() > 2)
        radius = platform::LeadingNumber(e.Codes[2].Value);
    EXPECT_NEAR(radius, c.radius, 1e-6) << c.layer;
  }
}

}  // namespace
}  // namespace qx::test
