// The bead design's net status and counts on a small board with beads added by hand and probes
// placed on the main test-point set: the net rows and bead-count rows with their percentages,
// the switches, the surface trace limit, beads with and without probes, bead selection, the
// free keepout key and the beads grid.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/base/session.h"
#include "app/analysis/dft_analysis.h"
#include "app/base/code_names.h"
#include "app/base/dft_spacing_table.h"
#include "app/base/fixture_lookups.h"
#include "app/model/my_cb_lookups.h"
#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "app/base/general_report.h"
#include "app/base/unbound_data_grid.h"
#include "app/model/bead_edit.h"
#include "app/model/my_fixture.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/text_file.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/services.h"
#include "platform/ui/list_view.h"
#include "platform/ui/recording_surface.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class BeadCounts : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    clsBeadEdit::IncludeNoConnectNetsSwitch() = clsBeadEdit::IncludeScannedNetsSwitch() = false;
    MakeBoard();
    top->SetSurface(qsb::qviSides::qvTop);
    bottom->SetSurface(qsb::qviSides::qvBottom);
    // TOPNET: a quorvex bead on top and 0.3 in of top trace; BOTNET: probed, 0.5 in of bottom
    // trace; BOTHNET: a CAD bead below; ONEEACH: a bead via on top. NCTOP and NOPADS are
    // no-connect nets.
    Bead(top, 1, 8, "BD1", "Bead, METB", 0, 8);
    Bead(bottom, 2, 8, "BD2", "Bead", 2, 8);
    Bead(top, 3, 8, "BD3", "Bead Via", 5, 9);
    top->AddTrace(0, 0, 0.3f, 0, 0.005f, nets[0]->ID());
    bottom->AddTrace(1, 1, 1, 1.5f, 0.005f, nets[1]->ID());
    set = gfGetFixture(board.get(), "MFK|");
    set->TPAddWithNet(1, "", 2, 1, qsb::qviSides::qvBottom, 0.05f, nets[1]->ID());
    set->TPAddWithNet(2, "", 1, 8, qsb::qviSides::qvTop, 0.05f, nets[0]->ID());  // on BD1
    auto my = CurrentMyFixture().MyCBs()->Add(board->Key());
    my->InitializeCB(board, "MFK|");
    my->GetAllCBValues(true);
    ASSERT_TRUE(edit.SetCB(board));
    edit.LoadNetProbedArray();
    listView.SetWidth(500);
  }
  void TearDown() override {
    clsBeadEdit::IncludeNoConnectNetsSwitch() = clsBeadEdit::IncludeScannedNetsSwitch() = false;
    ProbeModelTest::TearDown();
  }
  void Bead(const std::shared_ptr<qsb::Layer>& layer, float x, float y, const std::string& name,
            const std::string& text, size_t net, int type) {
    const int32_t i = layer->AddPad1(qsb::qviShapesTypes::qvSTOblong, x, y, 0.02f, 0.006f, 0, 0, nets[net]->ID(),
                                     qsb::qviAccessType::qvATPreferred, text);
    layer->SetQVPadType(i, static_cast<qsb::qviPadType>(type));
    layer->SetPadName(i, name);
  }
  // Count and percentage of every row, by key.
  std::map<std::string, std::pair<std::string, std::string>> Rows() {
    std::map<std::string, std::pair<std::string, std::string>> rows;
    for (const auto& item : listView.Items()) rows[item.key] = {item.Column(1), item.Column(2)};
    return rows;
  }
  // The test's own count of the included nets that a predicate admits.
  template <typename Pred>
  int Count(const Pred& pred) {
    int n = 0;
    for (const auto& net : *board->Nets())
      if ((!net->NoConnect() || clsBeadEdit::IncludeNoConnectNetsSwitch()) && pred(*net)) ++n;
    return n;
  }
  clsBeadEdit edit;
  platform::ListView listView;
  std::shared_ptr<qsb::Fixture> set;
};

TEST_F(BeadCounts, NetRowsCountsAndPercentages) {
  edit.InitBeadsOnNetsListView(listView);
  ASSERT_EQ(listView.Count(), 9u);
  EXPECT_EQ(listView.Columns()[0].caption, "List Beads On Nets");
  EXPECT_EQ(listView.Columns()[0].width, 300);
  ASSERT_EQ(listView.Columns().size(), 3u);
  EXPECT_EQ(listView.Columns()[0].key, "BeadOnNetsList");
  EXPECT_EQ(listView.Columns()[1].key, "Count");
  EXPECT_EQ(listView.Columns()[2].key, "Percent");
  EXPECT_EQ(listView.Find("NetsWBeads")->color, clsBeadEdit::kBeadNetColor);
  EXPECT_EQ(listView.Find("NetsWOBeads")->color, clsBeadEdit::kBeadAlertColor);
  EXPECT_EQ(listView.Find("NetsWOTraces")->tag, "All|All|No|<");
  edit.RefreshBeadCountsListView(listView);
  const auto beads = [&](const qsb::Net& n) {
    const int32_t id = n.ID();
    return (edit.NetBeadCount[0].count(id) ? edit.NetBeadCount[0].at(id) : 0) +
           (edit.NetBeadCount[1].count(id) ? edit.NetBeadCount[1].at(id) : 0);
  };
  const auto probed = [&](const qsb::Net& n) { return n.ID() == nets[0]->ID() || n.ID() == nets[1]->ID(); };
  const auto noAccess = [&](const qsb::Net& n) {
    return edit.NetLimitedAccess[0].count(n.ID()) && edit.NetLimitedAccess[1].count(n.ID());
  };
  const auto traced = [&](const qsb::Net& n) { return n.ID() == nets[0]->ID() || n.ID() == nets[1]->ID(); };
  const int included = Count([](const qsb::Net&) { return true; });
  ASSERT_EQ(included, 4);
  const auto pct = [&](int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 100.0 * n / included);
    std::string s = text;
    if (s.size() > 2 && s.substr(s.size() - 2) == ".0") s.resize(s.size() - 2);
    return s;
  };
  const struct {
    const char* key;
    int count;
  } expected[] = {
      {"NetsWBeads", Count([&](const qsb::Net& n) { return beads(n) > 0; })},
      {"NetsWOBeads", Count([&](const qsb::Net& n) { return beads(n) == 0; })},
      {"NetsWOBeadsProbes", Count([&](const qsb::Net& n) { return beads(n) == 0 && !probed(n); })},
      {"NoDFTNetsWBeads", Count([&](const qsb::Net& n) { return beads(n) > 0 && noAccess(n); })},
      {"NoDFTNetsWOBeads", Count([&](const qsb::Net& n) { return beads(n) == 0 && noAccess(n); })},
      {"UnprobedNets", Count([&](const qsb::Net& n) { return !probed(n); })},
      {"NetsWTraces", Count(traced)},
      {"NetsWOTraces", Count([&](const qsb::Net& n) { return !traced(n); })},
  };
  auto rows = Rows();
  for (const auto& e : expected) {
    EXPECT_EQ(rows[e.key].first, std::to_string(e.count)) << e.key;
    EXPECT_EQ(rows[e.key].second, pct(e.count)) << e.key;
  }
  EXPECT_EQ(rows["NetsWBeads"].first, "3");  // the bead via's net counts too
  EXPECT_EQ(rows["NetsWBeads"].second, "75");
  EXPECT_EQ(listView.Find("AllNets")->text, "All Nets, Exc NC: 2, Exc BS: 0, Inc Hidden: 0");
  EXPECT_EQ(rows["AllNets"], std::make_pair(std::string("4"), std::string("66.7")));
  EXPECT_EQ(edit.CountIncludedNets(), 4);
  // The no-connect nets count once the switch is on.
  clsBeadEdit::IncludeNoConnectNetsSwitch() = true;
  edit.RefreshBeadCountsListView(listView);
  rows = Rows();
  EXPECT_EQ(listView.Find("AllNets")->text, "All Nets, Inc NC: 2, Exc BS: 0, Inc Hidden: 0");
  EXPECT_EQ(rows["AllNets"], std::make_pair(std::string("6"), std::string("100")));
  EXPECT_EQ(rows["NetsWOBeads"].first, std::to_string(Count([&](const qsb::Net& n) { return beads(n) == 0; })));
  EXPECT_EQ(rows["NetsWOBeads"].first, "3");
  EXPECT_EQ(rows["NetsWOBeads"].second, "50");
  // A scanned net counts in "All Nets" only with its switch, like every other row.
  nets[5]->SetCoverage(qsb::qviCoverage::qvCPartial);
  edit.RefreshBeadCountsListView(listView);
  EXPECT_EQ(Rows()["AllNets"].first, "5");
  EXPECT_EQ(Rows()["NetsWBeads"].first, "2");
  // Percentages take the locale's decimal character.
  platform::Services().decimalSeparator = ',';
  edit.RefreshBeadCountsListView(listView);
  EXPECT_EQ(Rows()["AllNets"].second, "83,3");
  platform::Services().decimalSeparator = '.';
}

// "All Nets" counts by coverage, not by the placement's admission: with "ISN" alone a partly
// scanned net stays out and a fully scanned no-connect net comes in.
TEST_F(BeadCounts, AllNetsCountsScannedNetsByTheirCoverage) {
  edit.InitBeadsOnNetsListView(listView);
  clsBeadEdit::IncludeScannedNetsSwitch() = true;
  std::shared_ptr<qsb::Net> connected, noConnect;
  for (const auto& net : nets) (net->NoConnect() ? noConnect : connected) = net;
  ASSERT_TRUE(connected && noConnect);
  edit.RefreshBeadCountsListView(listView);
  ASSERT_EQ(Rows()["AllNets"].first, "4");
  connected->SetCoverage(qsb::qviCoverage::qvCPartial);
  edit.RefreshBeadCountsListView(listView);
  EXPECT_EQ(Rows()["AllNets"].first, "3");
  noConnect->SetCoverage(qsb::qviCoverage::qvCComplete);
  edit.RefreshBeadCountsListView(listView);
  EXPECT_EQ(Rows()["AllNets"].first, "4");
  EXPECT_EQ(Rows()["AllNets"].second, "66.7");
}

TEST_F(BeadCounts, SurfaceTraceLimitAndFilters) {
  // A net whose longest side is exactly 0.01 in counts with and without surface traces.
  edit.NetTraceLength[0][nets[5]->ID()] = 0.01f;
  EXPECT_TRUE(edit.pfNetMatchesListFilter(nets[5].get(), "All", "All", "No", "<"));
  EXPECT_TRUE(edit.pfNetMatchesListFilter(nets[5].get(), "All", "All", "No", ">="));
  edit.NetTraceLength[1][nets[5]->ID()] = 0.0101f;
  EXPECT_FALSE(edit.pfNetMatchesListFilter(nets[5].get(), "All", "All", "No", "<"));
  edit.NetTraceLength[0][nets[5]->ID()] = 0.0099f;
  edit.NetTraceLength[1].erase(nets[5]->ID());
  EXPECT_FALSE(edit.pfNetMatchesListFilter(nets[5].get(), "All", "All", "No", ">="));
  EXPECT_FALSE(edit.pfNetMatchesListFilter(nullptr, "All", "All", "No", ""));
  EXPECT_FALSE(edit.pfNetMatchesListFilter(nets[0].get(), "Some", "All", "No", ""));
  // Beads only on the bottom count as "With".
  EXPECT_TRUE(edit.pfNetMatchesListFilter(nets[2].get(), "With", "All", "No", ""));
  EXPECT_FALSE(edit.pfNetMatchesListFilter(nets[2].get(), "Without", "All", "No", ""));
  // The trace-length rows: name, top and bottom length, beads.
  clsDataGrid grid;
  grid.SetColCount(4);
  EXPECT_EQ(edit.CountNetsWithBeads("All", "With", "No", "", &grid), 2);
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Value(0, 0), "TOPNET");
  EXPECT_EQ(grid.Value(0, 1), "0.3");
  EXPECT_EQ(grid.Value(0, 3), "1");
  EXPECT_EQ(grid.Value(1, 2), "0.5");
}

TEST_F(BeadCounts, BeadsWithAndWithoutProbesAndTheirSelection) {
  EXPECT_EQ(edit.CountProbedBeads(4, false, false), 1);  // BD1 has a probe
  EXPECT_EQ(edit.CountProbedBeads(4, false, true), 2);
  EXPECT_EQ(edit.CountProbedBeads(1, false, true), 1);
  EXPECT_EQ(edit.CountProbedBeads(2, false, true), 1);
  EXPECT_EQ(edit.CountProbedBeads(3, false, true), 0);
  // Selecting the unprobed ones: the bead via only on the paste stencil, BD2 on its trace layer.
  EXPECT_EQ(edit.CountProbedBeads(4, true, true), 2);
  EXPECT_EQ(edit.SelectedBeadCount(1), 0);
  EXPECT_EQ(edit.SelectedBeadCount(2), 1);
  edit.ClearSelectedBeads();
  EXPECT_EQ(edit.SelectedBeadCount(2), 0);
  // A side to be scanned without its trace layer fails the count with 0; a side not scanned
  // still counts.
  edit.BottomTraceLayer.reset();
  EXPECT_EQ(edit.CountProbedBeads(4, false, true), 0);
  EXPECT_EQ(edit.CountProbedBeads(2, false, true), 0);
  EXPECT_EQ(edit.CountProbedBeads(1, false, true), 1);
  EXPECT_EQ(edit.CountBeadsOnSide(2), 0);
  EXPECT_EQ(edit.CountBeadsOnSide(1), 2);
}

TEST_F(BeadCounts, FreeKeepoutKey) {
  EXPECT_EQ(clsBeadEdit::pfGetFreeKeepoutKey(board.get(), "BK"), "BK1");
  for (const char* key : {"BK1", "BK2", "BK4"}) board->KeepOuts().Add(std::make_shared<qsb::KeepOut>(), key);
  EXPECT_EQ(clsBeadEdit::pfGetFreeKeepoutKey(board.get(), "BK"), "BK3");
}

TEST_F(BeadCounts, BeadCountRowsAndTheBeadsGrid) {
  for (int b = 4; b <= 6; ++b) Bead(top, static_cast<float>(b), 9, "BD" + std::to_string(b), "Bead", 0, 8);
  ASSERT_TRUE(edit.SetCB(board));
  edit.InitBeadsCountListView(listView);
  ASSERT_EQ(listView.Count(), 8u);
  ASSERT_EQ(listView.Columns().size(), 3u);
  EXPECT_EQ(listView.Columns()[0].key, "BeadsList");
  EXPECT_EQ(listView.Columns()[1].key, "Count");
  EXPECT_EQ(listView.Columns()[2].key, "Percent");
  edit.RefreshBeadCountsListView(listView);
  auto rows = Rows();
  EXPECT_EQ(rows["TopBeads"].first, "5");
  EXPECT_EQ(rows["BottomBeads"].first, "1");
  EXPECT_EQ(rows["TopQXBeads"].first, "1");
  EXPECT_EQ(rows["TopCADBeads"].first, "3");  // the bead via is neither
  EXPECT_EQ(rows["TopBeads"].second, "");
  // The five top beads on rows with bookmarks "0" to "4", in name order.
  edit.ListedBeadsKey = "TopBeads";
  edit.ListedBeadsSide = 1;
  platform::GridRowBuffer buffer(10, 8);
  edit.BeadsOnSide_UnboundReadData(buffer, "", false);
  ASSERT_EQ(buffer.RowsFilled(), 5);
  const char* names[] = {"BD1", "BD3", "BD4", "BD5", "BD6"};  // BD2 is below
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(buffer.Bookmark(r), std::to_string(r));
    EXPECT_EQ(buffer.Value(r, 0).text, names[r]);
  }
  EXPECT_EQ(buffer.Value(0, 2).text, "0.006X0.02");
  EXPECT_EQ(buffer.Value(0, 5).text, "Top");
  EXPECT_EQ(buffer.Value(0, 6).text, "TOPNET");
  // Backwards from the end and from a bookmark; forwards from a bookmark.
  edit.BeadsOnSide_UnboundReadData(buffer, "", true);
  ASSERT_EQ(buffer.RowsFilled(), 5);
  EXPECT_EQ(buffer.Bookmark(0), "4");
  edit.BeadsOnSide_UnboundReadData(buffer, "2", true);
  ASSERT_EQ(buffer.RowsFilled(), 2);
  EXPECT_EQ(buffer.Bookmark(0), "1");
  edit.BeadsOnSide_UnboundReadData(buffer, "2", false);
  ASSERT_EQ(buffer.RowsFilled(), 2);
  EXPECT_EQ(buffer.Bookmark(1), "4");
  // The grid's third row is the third bead.
  float x = 0, y = 0;
  int32_t side = 0;
  edit.BeadsOnSideGridSelectChange(3, x, y, side);
  EXPECT_EQ(side, 1);
  EXPECT_FLOAT_EQ(x, top->PadX(edit.ListedBeads[3].PadIndex));
  EXPECT_FLOAT_EQ(x, 4);
  EXPECT_FLOAT_EQ(y, 9);
  // Past the list nothing changes.
  edit.BeadsOnSideGridSelectChange(6, x, y, side);
  EXPECT_FLOAT_EQ(x, 4);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BeadCounts, NetListsBeadsOnANetAndTheNetReport) {
  // Unprobed nets: listed in red with their length and beads, the others black.
  clsDataGrid rows;
  rows.SetColCount(3);
  edit.RefreshNetTraceLenDataGrid(rows, "All", "Without", "No", "");
  ASSERT_EQ(rows.RowCount(), 2);
  EXPECT_EQ(rows.Value(0, 0), "BOTHNET");
  EXPECT_EQ(rows.Value(0, 2), "1");
  EXPECT_EQ(rows.Value(1, 0), "ONEEACH");
  EXPECT_EQ(nets[2]->Color(), clsBeadEdit::kBeadAlertColor);
  EXPECT_EQ(nets[0]->Color(), 0);
  EXPECT_TRUE(edit.ListedNets.count(nets[5]->ID()));
  EXPECT_FALSE(edit.ListedNets.count(nets[0]->ID()));
  // The report: header at its columns, a long name pushes the length one blank on.
  nets[1]->SetName(std::string(34, 'N'), 0);
  platform::MemoryTextWriter out;
  edit.PrintNetBeadReport(out, "All", "All", "No", ">=");
  const std::string header = "  Net Name" + std::string(25, ' ') + "Trace Length" + std::string(4, ' ') + "Bead Count";
  // Each line is two blanks and the net's name, under the header's "  Net Name", then the length at
  // column 36.
  EXPECT_EQ(out.Text(), header + "\r\n" + std::string(61, '-') + "\r\n" + "  TOPNET" + std::string(27, ' ') + "0.3" +
                            std::string(13, ' ') + "1\r\n" + "  " + std::string(34, 'N') + " 0.5" +
                            std::string(11, ' ') + "0\r\n");
  // A name ending just before the length's column: the length follows with no blank.
  nets[1]->SetName(std::string(33, 'N'), 0);
  platform::MemoryTextWriter atColumn;
  edit.PrintNetBeadReport(atColumn, "All", "All", "No", ">=");
  EXPECT_NE(atColumn.Text().find("\r\n  " + std::string(33, 'N') + "0.5" + std::string(13, ' ') + "0\r\n"),
            std::string::npos)
      << atColumn.Text();
  // The beads of a net.
  Bead(top, 1.25f, 2.5f, "BD7", "Bead, METB", 4, 8);
  edit.BuildBeadsOnNetArray(nets[4].get());
  EXPECT_EQ(edit.BeadOnNet(0), "BD7|Bead, METB|1.25|2.5|Top");
  EXPECT_EQ(edit.BeadOnNet(1), "");
  edit.BuildBeadsOnNetArray(nullptr);
  EXPECT_EQ(edit.BeadOnNet(0), "");
}

TEST_F(BeadCounts, ACheckedRowListsItsBeadsOrItsNets) {
  clsDataGrid traces;
  traces.SetColCount(3);
  edit.InitBeadsCountListView(listView);
  platform::ListItem topBeads = *listView.Find("TopBeads");
  topBeads.checked = true;
  EXPECT_EQ(edit.BeadsOnNetsItemCheck(&topBeads, traces), 1);
  EXPECT_EQ(edit.ListedBeadsCaption, "All Top Beads");
  ASSERT_EQ(edit.ListedBeads.size(), 3u);  // BD1 and the bead via
  // BD1 on the trace layer; the via on the paste stencil only.
  EXPECT_EQ(edit.SelectedBeadCount(1), 1);
  // A net row lists its nets and leaves the listed beads alone.
  edit.InitBeadsOnNetsListView(listView);
  platform::ListItem withBeads = *listView.Find("NetsWBeads");
  withBeads.checked = true;
  EXPECT_EQ(edit.BeadsOnNetsItemCheck(&withBeads, traces), 2);
  EXPECT_EQ(traces.RowCount(), 3);
  EXPECT_EQ(edit.ListedNets.size(), 3u);
  EXPECT_EQ(edit.ListedBeads.size(), 3u);
  withBeads.checked = false;
  EXPECT_EQ(edit.BeadsOnNetsItemCheck(&withBeads, traces), 0);
  EXPECT_EQ(traces.RowCount(), 0);
  EXPECT_TRUE(edit.ListedNets.empty());
  // Recounting after a bead is cut by hand.
  top->SetQVPadType(top->FindPad(3, 8), static_cast<qsb::qviPadType>(1));
  edit.UpdateBeadCounts();
  EXPECT_EQ(edit.TopBeadsCount, 1);
  EXPECT_EQ(edit.NetBeadCount[0].count(nets[5]->ID()), 0u);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BeadCounts, DeleteCommandsAskWithTheirCountAndLeaveNoCountedBead) {
  // Openings of the top beads; the bead via loses its paste opening with the un-probed beads.
  for (float x : {1.0f, 3.0f}) {
    edit.TopPasteLayer->AddPad1(qsb::qviShapesTypes::qvSTCircle, x, 8, 0.012f, 0.012f, 0, 0, 0,
                                qsb::qviAccessType::qvATAccessible, "Paste");
    edit.TopSolderMaskLayer->AddPad1(qsb::qviShapesTypes::qvSTCircle, x, 8, 0.014f, 0.014f, 0, 0, 0,
                                     qsb::qviAccessType::qvATAccessible, "Mask");
  }
  clsDataGrid traces;
  traces.SetColCount(3);
  edit.InitBeadsCountListView(listView);
  // No keeps everything.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(edit.RunEditBeadsMenu(1, traces, nullptr, nullptr, &listView));
  EXPECT_EQ(messages->Last().text, "About to delete 2 beads on the top layer! Continue?");
  EXPECT_EQ(edit.CountBeadsOnSide(1), 2);
  // Nothing selected: asked with 0, nothing goes.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(edit.RunEditBeadsMenu(0, traces, nullptr, nullptr, &listView));
  EXPECT_EQ(messages->Last().text, "About to delete 0 beads! Continue?");
  EXPECT_EQ(edit.CountBeadsOnSide(1) + edit.CountBeadsOnSide(2), 3);
  // The un-probed beads: BD2 below and the bead via, which keeps its trace pad as a blind via.
  const int32_t pastePads = edit.TopPasteLayer->PadsCount();
  CurrentSession().SetProjectChanged(false);  // the beads deleted are what changes the fixture
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(edit.RunEditBeadsMenu(3, traces, nullptr, nullptr, &listView));
  EXPECT_EQ(messages->Last().text, "About to delete 2 un-probed beads! Continue?");
  EXPECT_EQ(edit.CountBeadsOnSide(2), 0);
  EXPECT_EQ(edit.CountBeadsOnSide(1), 1);
  const int32_t via = top->FindPad(3, 8);  // pads are renumbered as the layer sorts them
  ASSERT_GT(via, 0);
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(via)), 7);
  EXPECT_EQ(edit.TopPasteLayer->PadsCount(), pastePads - 1);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  const auto rows = Rows();
  EXPECT_EQ(rows.at("TopBeads").first, "1");
  EXPECT_EQ(rows.at("BottomBeads").first, "0");
  EXPECT_EQ(std::stoi(rows.at("TopQXBeads").first) + std::stoi(rows.at("TopCADBeads").first), 1);
  EXPECT_EQ(edit.CountProbedBeads(4, false, true), 0);
  // The probed bead goes with all top beads, from all three layers.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(edit.RunEditBeadsMenu(1, traces, nullptr, nullptr, &listView));
  EXPECT_EQ(messages->Last().text, "About to delete 1 beads on the top layer! Continue?");
  EXPECT_EQ(edit.CountBeadsOnSide(1), 0);
  EXPECT_EQ(edit.TopSolderMaskLayer->FindClosestPad(1, 8, 0.001f), 0);
  EXPECT_EQ(Rows().at("TopBeads").first, "0");
  EXPECT_FALSE(edit.RunEditBeadsMenu(5, traces, nullptr, nullptr, &listView));
}

TEST_F(BeadCounts, GridRowsOfABeadAtAPointAndOfTheLastBead) {
  for (int b = 4; b <= 6; ++b) Bead(top, static_cast<float>(b), 9, "BD" + std::to_string(b), "Bead", 0, 8);
  ASSERT_TRUE(edit.SetCB(board));
  edit.ListedBeadsKey = "TopBeads";
  edit.ListedBeadsSide = 1;
  platform::GridRowBuffer buffer(10, 8);
  edit.BeadsOnSide_UnboundReadData(buffer, "", false);  // loads the listed beads
  platform::FakeDataGrid grid;
  edit.SetGridSelectionToBeadAtXY(grid, 1, 4, 9);  // BD4, the third listed bead
  ASSERT_EQ(grid.SelBookmarkCount(), 1);
  EXPECT_EQ(grid.SelBookmark(0), "2");
  edit.SetGridSelectionToBeadAtXY(grid, 2, 2, 8);  // a bottom bead while top beads are listed
  EXPECT_EQ(grid.SelBookmark(0), "2");
  edit.ShowLastBeadInGrid(grid);
  ASSERT_EQ(grid.SelBookmarkCount(), 1);
  EXPECT_EQ(grid.SelBookmark(0), "4");
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BeadCounts, BeadNetsReportOfTheCheckedRowsInTheReportWindow) {
  edit.ReportDate = [] { return std::string("12/18/2026"); };
  edit.InitBeadsOnNetsListView(listView);
  edit.RefreshBeadCountsListView(listView);
  listView.SetChecked("NetsWBeads", true);
  listView.SetChecked("AllNets", true);  // never a section of its own
  ASSERT_TRUE(edit.PrintSelectedNetsItem(listView, false));
  const std::string header = "  Net Name" + std::string(25, ' ') + "Trace Length    Bead Count\r\n";
  const std::string dashes = std::string(61, '-') + "\r\n";
  EXPECT_EQ(frmGeneralPrint().ReportText(),
            "Quorvex Beads Report, 12/18/2026\r\n"
            "\r\n"
            "Nets W/ Beads (3)\r\n"
            "\r\n" +
                header + dashes +
                "  TOPNET                           0.3             1\r\n"
                "  BOTHNET                          0               1\r\n"
                "  ONEEACH                          0               1\r\n"
                "\r\n");
  // Every net row: the three unfiltered rows are left out.
  ASSERT_TRUE(edit.PrintSelectedNetsItem(listView, true));
  const std::string all = frmGeneralPrint().ReportText();
  for (const char* kept : {"Nets W/ Beads (", "Nets W/O Beads (", "Nets W/O Beads And Probes (",
                           "No DFT Access Nets W/ Beads (", "No DFT Access Nets W/O Beads (",
                           "Nets W/O Surface Traces ("})
    EXPECT_NE(all.find(std::string("\r\n") + kept), std::string::npos) << kept;
  for (const char* left : {"All Nets", "Unprobed Nets", "Nets W/ Surface Traces"})
    EXPECT_EQ(all.find(left), std::string::npos) << left;
  // Bead-count rows: the head lines only.
  edit.InitBeadsCountListView(listView);
  ASSERT_TRUE(edit.PrintSelectedNetsItem(listView, true));
  EXPECT_EQ(frmGeneralPrint().ReportText(), "Quorvex Beads Report, 12/18/2026\r\n\r\n");
  // Without a board: nothing, no message.
  const size_t asked = messages->Shown().size();
  ASSERT_TRUE(edit.SetCB(nullptr));
  EXPECT_FALSE(edit.PrintSelectedNetsItem(listView, true));
  EXPECT_EQ(messages->Shown().size(), asked);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BeadCounts, PlacementTargetsInstalledBeadsAndTheSpacingAndBeadsOnNetGrids) {
  edit.InitPlaceBeadsListView(listView);
  ASSERT_EQ(listView.Count(), 3u);
  EXPECT_TRUE(listView.Find("Traces")->checked);
  EXPECT_FALSE(listView.Find("uVia")->checked);
  EXPECT_EQ(listView.Columns()[0].caption, "Place Beads On..");
  EXPECT_EQ(listView.ColumnIndex("PlaceOn"), 0);
  EXPECT_EQ(listView.ColumnIndex("Count"), 1);
  edit.InitInstalledBeadsListView(listView);
  ASSERT_EQ(listView.Count(), 1u);
  EXPECT_EQ(listView.At(0).text, "None");
  const std::pair<const char*, const char*> installedColumns[] = {
      {"Key", "PadStack"}, {"Type", "Type"}, {"Size", "Size"}, {"Cnt", "Cnt"}, {"Status", "Status"}};
  ASSERT_EQ(listView.Columns().size(), std::size(installedColumns));
  for (size_t c = 0; c < std::size(installedColumns); ++c) {
    EXPECT_EQ(listView.ColumnIndex(installedColumns[c].first), static_cast<int32_t>(c)) << installedColumns[c].first;
    EXPECT_EQ(listView.Columns()[c].caption, installedColumns[c].second);
  }
  // One item per definition in use; their counts cover the three beads.
  edit.RefreshInstalledBeadsListView(listView);
  ASSERT_EQ(listView.Count(), static_cast<size_t>(edit.BeadDefs.Count()));
  int beads = 0;
  for (const auto& item : listView.Items()) {
    beads += std::stoi(item.Column(3));
    const auto def = edit.BeadDefs.Item(item.key);
    ASSERT_NE(def, nullptr) << item.key;
    EXPECT_EQ(item.Column(1), def->TypeDesc());
    EXPECT_EQ(item.color, def->Status() != 0 ? 0x0000FF : 0xFF0000) << item.key;
  }
  EXPECT_EQ(beads, 3);
  // The spacing values: lengths in display units, corner values as stored.
  platform::GridRowBuffer rows(100, 2);
  edit.BeadSpacing_UnboundReadData(rows, "", false);
  const auto& table = DFTSpacingTable();
  ASSERT_FALSE(table.empty());
  ASSERT_EQ(rows.RowsFilled(), static_cast<int32_t>(table.size()));
  Program().tables.gDisplayUnits = 3;
  edit.BeadSpacing_UnboundReadData(rows, "", false);
  for (int32_t r = 0; r < rows.RowsFilled(); ++r) {
    const auto& entry = table[static_cast<size_t>(r)];
    const bool corner = entry.name.find("Corner") != std::string::npos;
    EXPECT_NEAR(std::stod(rows.Value(r, 1).text), corner ? entry.value : entry.value * 25.4, 1e-3) << entry.name;
  }
  // The beads of TOPNET in millimetres.
  edit.BuildBeadsOnNetArray(nets[0].get());
  platform::GridRowBuffer onNet(10, 5);
  edit.BeadsOnNet_UnboundReadData(onNet, "", false);
  ASSERT_EQ(onNet.RowsFilled(), 1);
  EXPECT_EQ(onNet.Value(0, 0).text, "BD1");
  EXPECT_EQ(onNet.Value(0, 1).text, "Bead, METB");
  EXPECT_EQ(onNet.Value(0, 2).text, "25.4");
  EXPECT_EQ(onNet.Value(0, 3).text, "203.2");
  EXPECT_EQ(onNet.Value(0, 4).text, "Top");
  // No net: the one empty entry is served as one empty row.
  edit.BuildBeadsOnNetArray(nullptr);
  edit.BeadsOnNet_UnboundReadData(onNet, "", false);
  ASSERT_EQ(onNet.RowsFilled(), 1);
  EXPECT_EQ(onNet.Bookmark(0), "0");
  for (int32_t c = 0; c < 5; ++c) EXPECT_EQ(onNet.Value(0, c).text, "") << c;
  // A new editor, before any board, serves the same one empty row.
  clsBeadEdit fresh;
  platform::GridRowBuffer unbound(10, 5);
  fresh.BeadsOnNet_UnboundReadData(unbound, "", false);
  EXPECT_EQ(unbound.RowsFilled(), 1);
}

// The grids' row protocol on the spacing grid: where a read starts and how far it goes; a bookmark
// that is no row number ends the read with the buffer's row count as the grid gave it.
TEST_F(BeadCounts, GridReadsFromTheirBookmarksAndStopAtAnError) {
  const auto last = static_cast<int32_t>(DFTSpacingTable().size()) - 1;
  ASSERT_GE(last, 5);
  const struct {
    std::string bookmark;
    bool prior;
    int32_t wanted, filledBefore, filled;
    std::string firstBookmark;
  } cases[] = {
      {"3", false, 2, 0, 2, "4"},
      {"3", true, 2, 0, 2, "2"},
      {std::to_string(last - 2), false, 5, 0, 2, std::to_string(last - 1)},
      {"1", true, 5, 0, 1, "0"},
      {"", true, 1, 0, 1, std::to_string(last)},
      {"row", false, 5, 3, 3, ""},
  };
  for (const auto& c : cases) {
    platform::GridRowBuffer rows(c.wanted, 2);
    rows.SetRowsFilled(c.filledBefore);
    edit.BeadSpacing_UnboundReadData(rows, c.bookmark, c.prior);
    EXPECT_EQ(rows.RowsFilled(), c.filled) << c.bookmark << (c.prior ? " back" : "");
    if (!c.firstBookmark.empty()) EXPECT_EQ(rows.Bookmark(0), c.firstBookmark) << c.bookmark;
  }
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BeadCounts, BeadsReportsInColumnTabAndCommaForm) {
  edit.ReportDate = [] { return std::string("12/18/2026"); };
  ASSERT_TRUE(edit.PrintBeadsReport(true, "in", ""));
  const std::string header =
      "Bead     Type      Width          Length         X              Y              Side      TW             "
      "PM D           PM Thick       Net\r\n";
  const std::string dashes = std::string(header.size() - 2, '-') + "\r\n";
  EXPECT_EQ(frmGeneralPrint().ReportText(),
            "Quorvex Beads Report, 12/18/2026\r\n"
            "Circuit Board: B(1)\r\n"
            "Format: Column Delimitted\r\n"
            "Units: in\r\n"
            "Top Beads Count: 2\r\n"
            "Bottom Beads Count: 1\r\n"
            "\r\n"
            "Top Layer Beads\r\n"
            "\r\n" +
                header + dashes +
                "BD1      Trace     0.006          0.02           1              8              Top       0.006"
                "          0.0168         0.005          TOPNET\r\n"
                "BD3      Bead Via  0              0              3              8              Top       0.02 "
                "          0              0.005          ONEEACH\r\n"
                "\r\n"
                "Bottom Layer Beads\r\n"
                "\r\n" +
                header + dashes +
                "BD2      Trace     0.006          0.02           2              8              Bottom    0.006"
                "          0.0168         0.005          BOTHNET\r\n");
  EXPECT_EQ(frmGeneralPrint().FileExtension(), "txt");
  EXPECT_EQ(frmGeneralPrint().ReportTitle(), "B(1)_BeadReport");
  // A ten-character name keeps its type after one blank; a net name with a comma is quoted in the
  // comma form, and lengths keep "." there.
  top->SetPadName(edit.SideBeads[0][1].PadIndex, "BD12345678");
  nets[0]->SetName("TOP,NET", 0);
  ASSERT_TRUE(edit.PrintBeadsReport(true, "in", ""));
  EXPECT_NE(frmGeneralPrint().ReportText().find("\r\nBD12345678 Trace   0.006"), std::string::npos);
  // A nine-character name ends just before the type's column: the type follows with no blank.
  top->SetPadName(edit.SideBeads[0][1].PadIndex, "BD1234567");
  ASSERT_TRUE(edit.PrintBeadsReport(true, "in", ""));
  EXPECT_NE(frmGeneralPrint().ReportText().find("\r\nBD1234567Trace     0.006"), std::string::npos);
  top->SetPadName(edit.SideBeads[0][1].PadIndex, "BD12345678");
  ASSERT_TRUE(edit.PrintBeadsReport(false, "in", ","));
  const std::string comma = frmGeneralPrint().ReportText();
  EXPECT_NE(comma.find("Format: Comma Delimitted\r\n"), std::string::npos);
  EXPECT_NE(comma.find("\r\nBead,Type,Width,Length,X,Y,Side,TW,PM D,PM Thick,Net\r\n"), std::string::npos);
  EXPECT_NE(comma.find("\r\nBD12345678,Trace,0.006,0.02,1,8,Top,0.006,0.0168,0.005,\"TOP,NET\"\r\n"),
            std::string::npos)
      << comma;
  EXPECT_EQ(comma.find("-----"), std::string::npos);
  EXPECT_EQ(frmGeneralPrint().FileExtension(), "csv");
  ASSERT_TRUE(edit.PrintBeadsReport(false, "in", "\t"));
  EXPECT_NE(frmGeneralPrint().ReportText().find("\r\nBD2\tTrace\t0.006\t0.02\t2\t8\tBottom\t0.006\t0.0168\t0.005\tBOTHNET"),
            std::string::npos);
  EXPECT_EQ(frmGeneralPrint().FileExtension(), "prn");
  // The listed beads: the checked row's caption and its beads.
  clsDataGrid traces;
  traces.SetColCount(3);
  edit.InitBeadsCountListView(listView);
  platform::ListItem bottomBeads = *listView.Find("BottomBeads");
  bottomBeads.checked = true;
  edit.BeadsOnNetsItemCheck(&bottomBeads, traces);
  ASSERT_TRUE(edit.PrintListedBeadsReport(true, "in", ""));
  const std::string listed = frmGeneralPrint().ReportText();
  EXPECT_NE(listed.find("Units: in\r\nBeads Count: 1\r\n\r\nAll Bottom Beads\r\n\r\n" + header + dashes + "BD2 "),
            std::string::npos)
      << listed;
  // Without a board: the message and no report.
  ASSERT_TRUE(edit.SetCB(nullptr));
  EXPECT_FALSE(edit.PrintBeadsReport(true, "in", ""));
  EXPECT_EQ(messages->Last().text, "No Circuit Board Selected!");
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A bead whose pad index is 0 (its pad gone) gives no row at all: neither a line of its own nor an
// empty line in the reports that list it.
TEST_F(BeadCounts, BeadWithoutPadWritesNoReportLine) {
  edit.ReportDate = [] { return std::string("12/18/2026"); };
  edit.SideBeads[0][1].PadIndex = 0;
  ASSERT_TRUE(edit.PrintBeadsReport(false, "in", ","));
  const std::string text = frmGeneralPrint().ReportText();
  EXPECT_NE(text.find("\r\nBead,Type,Width,Length,X,Y,Side,TW,PM D,PM Thick,Net\r\nBD3,Bead Via,"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("BD1,"), std::string::npos) << text;
  const auto bd1 = edit.BeadDefs.Item(edit.SideBeads[0][1].Text);
  ASSERT_NE(bd1, nullptr);
  platform::MemoryTextWriter out;
  edit.PrintDFTBeadsOfDefTypeReport(out, ",", *bd1);
  // Only the blank line that parts the sides follows the top header.
  EXPECT_NE(out.Text().find("PM Thick,Net\r\n\r\nBottom Layer Beads"), std::string::npos) << out.Text();
  EXPECT_EQ(out.Text().find("BD1,"), std::string::npos) << out.Text();
}

// The beads of each definition in use, as the design-for-test pad-stack report lists them: every
// bead under exactly one definition, a side without such beads left out.
TEST_F(BeadCounts, BeadsOfEachDefinitionForThePadStackReport) {
  edit.UpdateInstalledBeadDefs(false);
  ASSERT_GE(edit.BeadDefs.Count(), 2);
  std::multiset<std::string> listed;
  for (const auto& def : edit.BeadDefs) {
    platform::MemoryTextWriter out;
    edit.PrintDFTBeadsOfDefTypeReport(out, ",", *def);
    const std::string text = out.Text();
    EXPECT_EQ(text.rfind("\r\n", 0), 0u) << text;
    EXPECT_EQ(text.find("-----"), std::string::npos);
    for (int side = 1; side <= 2; ++side) {
      const std::string heading =
          std::string(side == 1 ? "Top" : "Bottom") + " Layer Beads (" + std::to_string(def->BeadCount(side)) + ")";
      EXPECT_EQ(text.find(heading) != std::string::npos, def->BeadCount(side) > 0) << def->Key << text;
    }
    for (const char* name : {"BD1", "BD2", "BD3"})
      if (text.find(std::string("\r\n") + name + ",") != std::string::npos) listed.insert(name);
  }
  EXPECT_EQ(listed, (std::multiset<std::string>{"BD1", "BD2", "BD3"}));
  // The column form (any other delimiter) underlines the header; the trace bead of BD1 is there.
  const auto bd1 = edit.BeadDefs.Item(edit.SideBeads[0][1].Text);
  ASSERT_NE(bd1, nullptr);
  platform::MemoryTextWriter columns;
  edit.PrintDFTBeadsOfDefTypeReport(columns, "|", *bd1);
  EXPECT_NE(columns.Text().find("\r\nBead     Type      Width"), std::string::npos) << columns.Text();
  EXPECT_NE(columns.Text().find("\r\n-----"), std::string::npos);
  EXPECT_NE(columns.Text().find("\r\nBD1      Trace"), std::string::npos) << columns.Text();
}

// The bead keep-outs grid of a side (4 every side): keys in the board's order and the parts of the
// keep-out's side inside each; probe keep-outs are not listed.
TEST_F(BeadCounts, BeadKeepoutsGrid) {
  board->Parts()->Add("U7", qsb::qviSides::qvTop, 5.0f, 5.0f, 0.1f, 0.1f);
  board->Parts()->Add("U8", qsb::qviSides::qvBottom, 5.2f, 5.0f, 0.1f, 0.1f);
  const auto keepOut = [&](const std::string& key, qsb::qviSides side, qsb::qviKeepoutType type, float x) {
    auto k = std::make_shared<qsb::KeepOut>();
    k->SetKey(key);
    k->SetSide(side);
    k->SetKeepOutType(type);
    k->Outline().StartAt(x - 1, 4);
    k->Outline().LineTo(x + 1, 4);
    k->Outline().LineTo(x + 1, 6);
    k->Outline().LineTo(x - 1, 6);
    k->Outline().LineTo(x - 1, 4);
    k->Outline().SetClosed(true);
    board->KeepOuts().Add(k, key);
  };
  keepOut("BK1", qsb::qviSides::qvTop, qsb::qviKeepoutType::qvKOBeads, 5);
  keepOut("PK1", qsb::qviSides::qvTop, qsb::qviKeepoutType::qvKOProbes, 5);
  keepOut("BK2", qsb::qviSides::qvBottom, qsb::qviKeepoutType::qvKOBeads, 5);
  keepOut("BK3", qsb::qviSides::qvTop, qsb::qviKeepoutType::qvKOBeads, 20);
  const auto rows = [&](int32_t side, const std::string& start, bool prior) {
    platform::GridRowBuffer buffer(5, 2);
    edit.BeadKeepouts_UnboundReadData(side, buffer, start, prior);
    std::vector<std::string> out;
    for (int32_t r = 0; r < buffer.RowsFilled(); ++r)
      out.push_back(buffer.Bookmark(r) + ":" + buffer.Value(r, 0).text + "=" + buffer.Value(r, 1).text);
    return out;
  };
  using Rows = std::vector<std::string>;
  // U8 lies below BK1 and is not listed there.
  EXPECT_EQ(rows(1, "", false), (Rows{"0:BK1=U7", "1:BK3="}));
  EXPECT_EQ(rows(2, "", false), (Rows{"0:BK2=U8"}));
  // Side 4 (the pages show only 1 and 2): the count takes any side, the n-th keep-out its side
  // exactly, so no keep-out of side 4 fills the three rows.
  EXPECT_EQ(rows(4, "", false), (Rows{"0:=", "1:=", "2:="}));
  EXPECT_EQ(rows(4, "1", true), (Rows{"0:="}));
  keepOut("BK4", qsb::qviSides::qvAny, qsb::qviKeepoutType::qvKOBeads, 30);
  EXPECT_EQ(rows(4, "", false), (Rows{"0:BK4=", "1:=", "2:=", "3:="}));
  ASSERT_TRUE(edit.SetCB(nullptr));
  EXPECT_TRUE(rows(4, "", false).empty());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The analysis's bead pad stack list of the design's definitions, the ticked definition's pad
// stack values and drawing, and the grid of its beads (bottom beads first on both sides) with the
// place of a selected row.
TEST_F(BeadCounts, AnalysisBeadPadStackListAndGrid) {
  edit.UpdateInstalledBeadDefs(false);
  clsDFTAnalysis analysis;
  analysis.SetCB(board);
  platform::ListView stacks;
  clsDFTAnalysis::InitBeadPadStackListView(stacks);
  clsDFTAnalysis::InitBeadPadStackListView(stacks);
  EXPECT_EQ(stacks.Columns().size(), 12u);  // six more on every call
  analysis.ListBeadPadStacks(&edit, stacks, 0);
  EXPECT_EQ(stacks.Count(), 0u);
  analysis.ListBeadPadStacks(&edit, stacks, -1);
  ASSERT_EQ(stacks.Count(), static_cast<size_t>(edit.BeadDefs.Count()));
  for (const auto& def : edit.BeadDefs) {
    const platform::ListItem* item = stacks.Find(def->Key);
    ASSERT_NE(item, nullptr) << def->Key;
    EXPECT_EQ(item->text, def->Key);
    EXPECT_EQ(item->Column(1), def->TypeDesc());
    EXPECT_EQ(item->Column(4), std::to_string(def->BeadCount(3)));
    EXPECT_EQ(item->Column(5), def->StatusDesc());
    EXPECT_EQ(item->color, def->Status() != 0 ? 255 : 16711680) << def->Key;
    // A status filter lists the definitions that share a bit with it.
    if (def->Status() != 0) {
      platform::ListView some;
      analysis.ListBeadPadStacks(&edit, some, def->Status());
      EXPECT_TRUE(some.Find(def->Key));
      for (const auto& item2 : some.Items()) EXPECT_NE(edit.BeadDefs.Item(item2.key)->Status() & def->Status(), 0);
    }
  }
  // A refresh writes the listed items only.
  stacks.Remove(edit.BeadDefs.Item(2)->Key);
  stacks.SetText(edit.BeadDefs.Item(1)->Key, 4, "stale");
  clsDFTAnalysis::RefreshBeadsPadStackList(&edit, stacks);
  EXPECT_EQ(stacks.Find(edit.BeadDefs.Item(1)->Key)->Column(4), std::to_string(edit.BeadDefs.Item(1)->BeadCount(3)));
  EXPECT_FALSE(stacks.Find(edit.BeadDefs.Item(2)->Key));

  // Ticking the definition of BD1 (on top; BD2 below shares it) lists its beads.
  const auto trace = edit.BeadDefs.Item(edit.SideBeads[0][1].Text);
  ASSERT_NE(trace, nullptr);
  ASSERT_EQ(trace->BeadCount(1), 1);
  ASSERT_EQ(trace->BeadCount(2), 1);
  platform::ListItem tick{trace->Key, trace->Key};
  tick.checked = true;
  analysis.BeadPadStackItemCheck(tick, &edit);
  EXPECT_EQ(analysis.TickedBead(), trace);
  const auto gridRows = [&](int32_t side) {
    analysis.SetAnalysisSide(side);
    platform::GridRowBuffer buffer(10, 7);
    analysis.PadStackBeads_UnboundReadData(buffer, "", false);
    std::vector<std::string> rows;
    for (int32_t r = 0; r < buffer.RowsFilled(); ++r) {
      std::string row;
      for (int32_t c = 0; c < 7; ++c) row += (c ? "|" : "") + buffer.Value(r, c).text;
      rows.push_back(row);
    }
    return rows;
  };
  const std::string size = ".006";  // the 0.020 by 0.006 bead: its width held to its height
  const std::string bd1 = "BD1|" + size + "|" + gfGetPadTypeName(8) + "|1|8|Top|TOPNET";
  const std::string bd2 = "BD2|" + size + "|" + gfGetPadTypeName(8) + "|2|8|Bottom|BOTHNET";
  EXPECT_EQ(gridRows(4), (std::vector<std::string>{bd2, bd1}));
  EXPECT_EQ(gridRows(1), (std::vector<std::string>{bd1}));
  EXPECT_EQ(gridRows(2), (std::vector<std::string>{bd2}));
  analysis.SetAnalysisSide(4);
  float x = 0, y = 0;
  int32_t side = 0;
  std::shared_ptr<qsb::Net> net;
  analysis.PadstackGridSelectChange(1, x, y, side, net);
  EXPECT_EQ(side, 1);
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 8);
  EXPECT_EQ(net, nets[0]);
  analysis.PadstackGridSelectChange(0, x, y, side, net);
  EXPECT_EQ(side, 2);
  EXPECT_EQ(net, nets[2]);
  side = 0;
  analysis.PadstackGridSelectChange(2, x, y, side, net);  // past the last row
  EXPECT_EQ(side, 0);

  // The pad stack values and drawing of the ticked definition; none after the untick.
  platform::ListView values;
  clsDFTAnalysis::InitBeadPasteMaskListView(values);
  platform::RecordingSurface picture(200, 200, 96);
  analysis.RefreshBeadPadStackListView(values, &edit, picture);
  EXPECT_EQ(values.Find("TW")->Column(1), "0.006");
  EXPECT_GT(picture.Count(platform::DrawKind::Line), 0u);
  tick.checked = false;
  analysis.BeadPadStackItemCheck(tick, &edit);
  EXPECT_EQ(analysis.TickedBead(), nullptr);
  EXPECT_TRUE(gridRows(4).empty());
  picture.ClearCalls();
  analysis.RefreshBeadPadStackListView(values, &edit, picture);
  EXPECT_EQ(values.Find("TW")->Column(1), "");
  EXPECT_EQ(picture.Count(platform::DrawKind::Cls), 1u);
  // A new listing drops the tick.
  tick.checked = true;
  analysis.BeadPadStackItemCheck(tick, &edit);
  analysis.ListBeadPadStacks(&edit, stacks, -1);
  EXPECT_EQ(analysis.TickedBead(), nullptr);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// Which nets a placement may serve: the net choice with the two switches, the listed nets or the
// current net; nets without access per side; the passes that may give a net a further bead.
TEST_F(BeadCounts, NetAdmissionOfAPlacement) {
  const auto& topNet = nets[0];
  const auto& noConnect = nets[3];
  nets[5]->SetCoverage(qsb::qviCoverage::qvCPartial);
  const struct {
    int32_t placeOnNets;
    bool noConnectSwitch, scannedSwitch;
    bool top, nc, scanned;
  } choices[] = {
      {0, false, false, true, false, false}, {0, true, false, true, true, false},
      {0, false, true, true, false, true},   {0, true, true, true, true, true},
      {1, true, true, false, true, false},   {2, true, true, true, false, false},
      {3, true, true, false, false, false},
  };
  edit.ListedNets = {{noConnect->ID(), true}, {nets[5]->ID(), false}};
  edit.CurrentNetID = topNet->ID();
  for (const auto& c : choices) {
    SCOPED_TRACE(std::to_string(c.placeOnNets) + " " + std::to_string(c.noConnectSwitch) + std::to_string(c.scannedSwitch));
    edit.PlaceOnNets = c.placeOnNets;
    clsBeadEdit::IncludeNoConnectNetsSwitch() = c.noConnectSwitch;
    clsBeadEdit::IncludeScannedNetsSwitch() = c.scannedSwitch;
    EXPECT_EQ(edit.pfIncludeNet(topNet.get()), c.top);
    EXPECT_EQ(edit.pfIncludeNet(noConnect.get()), c.nc);
    EXPECT_EQ(edit.pfIncludeNet(nets[5].get()), c.scanned);
    EXPECT_FALSE(edit.pfIncludeNet(nullptr));
  }

  // Access per side: 1 and 2 each side's flag, any other side both.
  const int32_t id = nets[2]->ID();
  edit.NetLimitedAccess[0][id] = true;
  edit.NetLimitedAccess[1].erase(id);
  EXPECT_TRUE(edit.NetLacksAccess(id, 1));
  EXPECT_FALSE(edit.NetLacksAccess(id, 2));
  EXPECT_FALSE(edit.NetLacksAccess(id, 3));
  edit.NetLimitedAccess[1][id] = true;
  EXPECT_TRUE(edit.NetLacksAccess(id, 3));
  EXPECT_FALSE(edit.NetLacksAccess(987654, 1));

  // Passes 1 to 8 for a net with 0 to 3 beads (split over both sides), 1 and 3 beads per net.
  const struct {
    int32_t maxPerNet, top, bottom;
    const char* passes;  // passes 1 to 8 that admit the net
  } limits[] = {
      {1, 0, 0, "YYYYYYYY"}, {1, 1, 0, "NNNNNNNN"}, {3, 0, 0, "YYYYYYYY"}, {3, 0, 1, "NNNNNYYY"},
      {3, 1, 1, "NNNNNNYY"}, {3, 2, 1, "NNNNNNNN"},
  };
  for (const auto& l : limits) {
    edit.SetMaxBeadsPerNet(l.maxPerNet);
    edit.NetBeadCount[0][id] = l.top;
    edit.NetBeadCount[1][id] = l.bottom;
    std::string admitted;
    for (int32_t pass = 1; pass <= 8; ++pass) admitted += edit.NetMayTakeBead(1, id, pass) ? 'Y' : 'N';
    EXPECT_EQ(admitted, l.passes) << l.maxPerNet << " " << l.top << "+" << l.bottom;
  }
  edit.NetBeadCount[1].erase(id);
  edit.IncrementNetCount(2, id);
  edit.IncrementNetCount(2, id);
  EXPECT_EQ(edit.NetBeadCount[1][id], 2);
  const int32_t before = edit.NetBeadCount[0][0];
  edit.IncrementNetCount(1, 9000000);
  EXPECT_EQ(edit.NetBeadCount[0][0], before + 1);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The passes that walk a trace by its length class (against the shortest trace) and its net's
// access; a trace with beads from pass 7 on below the per-segment limit; a trace walked in vain
// only again with a finer step.
TEST_F(BeadCounts, TracesEligibleInEachPass) {
  const int32_t limitedNet = nets[0]->ID(), openNet = nets[1]->ID();
  edit.NetLimitedAccess[0][limitedNet] = edit.NetLimitedAccess[1][limitedNet] = true;
  edit.NetLimitedAccess[0].erase(openNet);
  edit.NetLimitedAccess[1].erase(openNet);
  platform::KeyedCollection<qsb::GCPolyGon> lines;
  const auto line = [&](float length, int32_t net) {
    auto l = std::make_shared<qsb::GCPolyGon>();
    l->StartAt(0, 0);
    l->LineTo(length / 2, 0);
    l->LineTo(length / 2, length / 2);
    l->SetNetID(net);
    lines.Add(l);
    return l;
  };
  const struct {
    float length;
    int32_t net;
    const char* passes;  // 1 to 8
  } traces[] = {
      {1.0f, limitedNet, "YNNNNYYY"}, {2.0f, limitedNet, "YNNNNYYY"}, {3.0f, limitedNet, "NYNNNYYY"},
      {5.0f, limitedNet, "NYNNNYYY"}, {6.0f, limitedNet, "NNYNNYYY"}, {1.5f, openNet, "NNNYNYYY"},
      {4.0f, openNet, "NNNNYYYY"},    {7.0f, openNet, "NNNNNYYY"},
  };
  std::vector<std::shared_ptr<qsb::GCPolyGon>> made;
  for (const auto& t : traces) made.push_back(line(t.length, t.net));
  const float shortest = clsBeadEdit::ShortestTraceLength(lines);
  EXPECT_FLOAT_EQ(shortest, 1.0f);
  platform::KeyedCollection<qsb::GCPolyGon> none;
  EXPECT_FLOAT_EQ(clsBeadEdit::ShortestTraceLength(none), 1000000.0f);
  for (size_t i = 0; i < made.size(); ++i) {
    std::string admitted;
    for (int32_t pass = 1; pass <= 8; ++pass) {
      float best = 0;
      bool done = false;
      int32_t last = 0;
      admitted += edit.TraceEligibleInPass(*made[i], pass, shortest, 0, best, 0.005f, done, last) ? 'Y' : 'N';
    }
    EXPECT_EQ(admitted, traces[i].passes) << traces[i].length;
  }
  // Beads on the trace: a further one from pass 7 while below the per-segment limit.
  edit.SetMaxBeadsPerSegment(2);
  float best = 0.005f;
  bool done = false;
  int32_t last = 3;
  EXPECT_FALSE(edit.TraceEligibleInPass(*made[0], 6, shortest, 1, best, 0.005f, done, last));
  EXPECT_TRUE(edit.TraceEligibleInPass(*made[0], 7, shortest, 1, best, 0.005f, done, last));
  EXPECT_FALSE(edit.TraceEligibleInPass(*made[0], 8, shortest, 2, best, 0.005f, done, last));
  // Walked in vain at its best step: only a finer step tries it again, from its first vertex.
  done = true;
  EXPECT_FALSE(edit.TraceEligibleInPass(*made[0], 6, shortest, 0, best, 0.005f, done, last));
  EXPECT_TRUE(done);
  EXPECT_TRUE(edit.TraceEligibleInPass(*made[0], 6, shortest, 0, best, 0.002f, done, last));
  EXPECT_FALSE(done);
  EXPECT_EQ(last, 0);
  // Admitted before at this step without a bead: not again at the same step.
  EXPECT_FALSE(edit.TraceEligibleInPass(*made[0], 6, shortest, 0, best, 0.005f, done, last));
}

// Without the board's per-board object the access flags stay as they are.
TEST_F(BeadCounts, LimitedAccessKeptWithoutAPerBoardObject) {
  const int32_t id = nets[2]->ID();
  clsBeadEdit loose;
  loose.NetLimitedAccess[0][id] = true;
  loose.NetLimitedAccess[1][id] = false;
  loose.FillLimitedAccessArrays();  // no board
  EXPECT_TRUE(loose.NetLimitedAccess[0].at(id));
  EXPECT_EQ(loose.NetLimitedAccess[1].count(id), 1u);
  // A board whose per-board object is gone.
  edit.NetLimitedAccess[0][id] = true;
  edit.NetLimitedAccess[1][id] = true;
  CurrentMyFixture().MyCBs()->Remove(board->Key());
  ASSERT_EQ(gfGetMyCB(board.get()), nullptr);
  edit.FillLimitedAccessArrays();
  EXPECT_TRUE(edit.NetLimitedAccess[0].at(id));
  EXPECT_TRUE(edit.NetLimitedAccess[1].at(id));
}

// Letting the board go: at the object's end the beads it left selected on the trace layers are
// no longer selected; a new binding also lets the selected mask layer go.
TEST_F(BeadCounts, ReleasingTheBoardClearsSelectionsAndTheSelectedMaskLayer) {
  {
    clsBeadEdit scratch;
    ASSERT_TRUE(scratch.SetCB(board));
    scratch.SelectBeadsOnSide(1);
    scratch.SelectBeadsOnSide(2);
    ASSERT_GT(scratch.SelectedBeadCount(1), 0);
    ASSERT_GT(scratch.SelectedBeadCount(2), 0);
  }
  EXPECT_EQ(top->Edit()->CountSelected(qsb::qviSelectedTypes::qvSTPads), 0);
  EXPECT_EQ(bottom->Edit()->CountSelected(qsb::qviSelectedTypes::qvSTPads), 0);
  edit.SetSelectedMaskLayer(top);
  ASSERT_EQ(edit.SelectedMaskLayer, top);
  edit.SetCB(nullptr);
  EXPECT_EQ(edit.SelectedMaskLayer, nullptr);
}

}  // namespace
}  // namespace qx::test
