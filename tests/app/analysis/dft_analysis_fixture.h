#pragma once
// The design-for-test analysis on hand-made boards: access pad rules decided per pad from a table,
// a board builder (nets with pads of a kind on either side, coverage, class, test points, parts)
// and the analysis of the bound board.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/analysis/dft_analysis.h"
#include "app/model/my_fixture.h"
#include "app/base/code_names.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {

struct PadDecision {
  bool probeable = false;
  bool masked = false;  // a refused accessible pad under mask: probeable with the masked option
  bool undersized = false;
  bool maskedPreferred = false;
};

// Access pad rules whose decisions come from a table per pad, by layer and pad centre (the layer
// sorts its pads by X for its searches, so indexes change); pads not in it get `fallback`.
class TablePads final : public clsDFTPads {
 public:
  std::map<std::tuple<const qsb::Layer*, float, float>, PadDecision> table;
  PadDecision fallback;
  int32_t calls = 0;
  int32_t callsWithMaskedOption = 0;
  int32_t clears = 0;
  int32_t failAtCall = 0;  // raises at that call (1-based), 0 never
  bool failWithStdError = false;  // the failure is a standard library error, not the program's

  bool PadIsProbeable(qsb::Layer& layer, int32_t padIndex, bool& PadIsUndersized, bool& PadIsMaskedICT,
                      bool& PadIsMaskedPreferred, int32_t& PadStatus, bool, bool, int32_t& PartID,
                      bool& SinglePinPartOnPad) override {
    ++calls;
    if (IncludeMaskedICTAccessPads()) ++callsWithMaskedOption;
    if (calls == failAtCall) {
      if (failWithStdError) throw std::out_of_range("TablePads");
      platform::Raise(platform::err::kSubscriptOutOfRange, "TablePads");
    }
    auto it = table.find({&layer, layer.PadX(padIndex), layer.PadY(padIndex)});
    const PadDecision d = it == table.end() ? fallback : it->second;
    PadIsUndersized = d.undersized;
    PadIsMaskedICT = d.masked;
    PadIsMaskedPreferred = d.maskedPreferred;
    PadStatus = d.probeable ? 1 : d.masked ? 16 : 4;
    PartID = 0;
    SinglePinPartOnPad = false;
    return d.probeable || (d.masked && IncludeMaskedICTAccessPads());
  }
  void ClearAllPadStatusSettings() override { ++clears; }
};

class DftAnalysisTest : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    // The per-user settings of this test only, not the user's own.
    platform::Services().settings =
        std::make_shared<platform::FileSettingsStore>(settingsFolder.Path().string());
    ResetDftProgramSwitches();
    CurrentMyFixture().SetMyCBs(&boards);
    gsSetDFTPads(&rules);
  }
  void TearDown() override {
    analysis.reset();
    gsSetDFTPads(nullptr);
    CurrentMyFixture().SetMyCBs(nullptr);
    ResetDftProgramSwitches();
    ProbeModelTest::TearDown();
  }

  // An empty board with a top and a bottom trace layer.
  void NewBoard() {
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B");
    nets.clear();
    top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
    board->psSetExtents(0, 0, 20, 20);
  }
  // A net with a one-pin part on it (so that it has a pin list); its index in `nets`.
  size_t AddNet(const std::string& name, qsb::qviCoverage coverage = qsb::qviCoverage::qvCNone,
                qsb::qviGCNetClass cls = qsb::qviGCNetClass::qvNCNone) {
    auto net = board->Nets()->Add(name);
    net->SetNoConnect(false);  // connected though it has no pins
    net->SetCoverage(coverage);
    if (cls != qsb::qviGCNetClass::qvNCNone) net->SetClass(cls);
    nets.push_back(net);
    return nets.size() - 1;
  }
  // A pad of the kind (qviPadType) on side 1 or 2 at (x, y), decided by the rules as given.
  void AddPad(int32_t side, size_t net, float x, float y, PadDecision decision,
              qsb::qviPadType kind = qsb::qviPadType::qvPTPad) {
    auto& layer = side == 1 ? top : bottom;
    // With its label and kind given: a pad without them is labelled from the board around it.
    layer->pfAddPad(x, y, round, nets[net]->ID(), 0, 0, 0, gfGetPadTypeName(static_cast<int32_t>(kind)), "",
                    static_cast<int32_t>(kind), 0);
    rules.table[{layer.get(), x, y}] = decision;
  }
  // A two-pin part between two nets ("RES" with a value, "CAP", ...).
  std::shared_ptr<qsb::Part> TwoPinPart(const std::string& name, const std::string& type,
                                        const std::string& value, size_t net1, size_t net2) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, 15, 15, 0.1f, 0.1f);
    p->PinAdd1("1", 15, 15, qsb::qviSides::qvTop, nets[net1]->ID(), {}, {});
    p->PinAdd1("2", 15.1f, 15, qsb::qviSides::qvTop, nets[net2]->ID(), {}, {});
    p->SetPartType(type);
    p->SetValue(value);
    return p;
  }
  // A probe keepout of the side over the rectangle.
  void AddKeepOut(qsb::qviSides side, float x0, float y0, float x1, float y1) {
    auto k = std::make_shared<qsb::KeepOut>();
    k->SetSide(side);
    k->SetKeepOutType(qsb::qviKeepoutType::qvKOProbes);
    auto& poly = k->Outline();
    const float c[][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    for (int32_t i = 0; i < 5; ++i)
      poly.VertexAdd(
          i + 1, i == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO,
          c[i][0], c[i][1]);
    board->KeepOuts().Add(k);
  }
  // Binds the board's per-board object and hands the board to its analysis.
  clsDFTAnalysis& Analyse() {
    analysis.reset();
    if (boards.Item(board->Key())) boards.Remove(board->Key());
    my = boards.Add(board->Key());
    my->InitializeCB(board, "MFK|");
    my->GetAllCBValues(false);
    analysis = my->DFTAnalysis();
    analysis->SetCB(board);
    return *analysis;
  }
  // The names of the nets in a category.
  static std::set<std::string> NamesIn(const NetCategory& c) {
    std::set<std::string> names;
    for (int32_t i = 0; i < c.Count; ++i) names.insert(NetRowName(c.Names[static_cast<size_t>(i)]));
    return names;
  }
  // The rows of a table that hold the net, as "0 4 2".
  static std::string RowsOf(const std::vector<NetCategory>& table, const std::string& net) {
    std::string rows;
    for (size_t r = 0; r < table.size(); ++r)
      if (NamesIn(table[r]).count(net)) rows += (rows.empty() ? "" : " ") + std::to_string(r);
    return rows;
  }
  int32_t PadAccess(int32_t side = 4) {
    analysis->SetAnalysisSide(side);
    int32_t any = 0, t = 0, b = 0;
    return analysis->CountPadAccessNets(any, t, b, false, 0);
  }

  quorvex::test::TempFolder settingsFolder{"qx_dft_settings"};
  TablePads rules;
  std::shared_ptr<clsMyCircuitBoard> my;
  std::shared_ptr<clsDFTAnalysis> analysis;
};

}  // namespace qx::test
