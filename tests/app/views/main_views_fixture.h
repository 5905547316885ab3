/*
 * Replaces the operations that the board views call on their neighbours with versions that append
 * a text entry to a log or return values a test has set beforehand. MainViewsTest builds the views
 * in SetUp, hands them a RecordingCalls and installs them as the program's main window, so a test
 * acts on the views and then reads the log. Tool windows are stood in for by RecordingFollower
 * objects, which Follow registers under a form name and which keep logs of their own. Session,
 * program and library state are process-wide, so SetUp resets them before building anything and
 * TearDown resets them again after the views are released.
 */
#pragma once
// The main window's board views without widgets, installed as the main window services, with
// recording neighbours and followers, and small hand-made products whose boards have per-board
// objects (two nets, one part each).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/analysis/compare_state.h"
#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/main_views.h"
#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace qx::test {

// Records the neighbours' operations as "name arg".
class RecordingCalls : public MainViewsCalls {
 public:
  // Entries stand in call order and pile up from SetUp on, so a test that cares only about one
  // action clears the log just before it.
  std::vector<std::string> log;
  // Answers for GetProductInView, indexed directly by its argument, so 0 and 1 are the valid
  // indexes. Both are empty until a test fills them.
  std::shared_ptr<qsb::Product> productInView[2];
  bool listBoth = false;
  bool failInitRevisions = false;
  ViewPortMetrics metrics[2];
  ViewPortPlacement placed[2];

  // Compares whole entries, arguments included: after "RunPartMenu U1" is logged,
  // Count("RunPartMenu U1") gives 1 but Count("RunPartMenu") gives 0. A mistyped entry therefore
  // also counts 0, which matters where a test expects none.
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry;
    return n;
  }
  // A null net or part is written as "-", so a call that passes nothing still leaves an entry that
  // can be matched. RecordingFollower uses these helpers too, which keeps both logs in the same
  // form.
  static std::string Name(const qsb::Net* n) { return n ? n->Name() : "-"; }
  static std::string Name(const qsb::Part* p) { return p ? p->Name() : "-"; }

  void ClearBeadsEdit() override { log.push_back("ClearBeadsEdit"); }
  void ShowProgressBar(const std::string&, bool show) override {
    log.push_back(show ? "ShowProgressBar on" : "ShowProgressBar off");
  }
  void ClearDFTAnalysis() override { log.push_back("ClearDFTAnalysis"); }
  // Needs a board, as its name is read directly; psInitDFTAnalysis below accepts null and logs
  // "-".
  void psInitBeadsEdit(qsb::CircuitBoard* b) override { log.push_back("psInitBeadsEdit " + b->Name()); }
  void psInitDFTAnalysis(qsb::CircuitBoard* b, bool) override {
    log.push_back("psInitDFTAnalysis " + (b ? b->Name() : "-"));
  }
  std::shared_ptr<qsb::Product> GetProductInView(int32_t i) override { return productInView[i]; }
  // Runs inside the revisions view's set-up, where a long redraw lets the user's events through.
  std::function<void()> duringInitRevisions;
  void InitRevisionsView(qsb::Product* p, int32_t i) override {
    // The failure comes first: with failInitRevisions set, neither the callback runs nor an entry
    // is logged. Otherwise the callback runs before the push, so whatever it logs stands ahead of
    // this call's own entry.
    if (failInitRevisions) throw std::runtime_error("revisions view");
    if (duringInitRevisions) duringInitRevisions();
    log.push_back("InitRevisionsView " + p->Name() + " " + std::to_string(i));
  }
  bool pfListBothCBs() override { return listBoth; }
  void gsClearTree(int32_t i) override { log.push_back("gsClearTree " + std::to_string(i)); }
  void gsEnsureCBNodeVisible(qsb::CircuitBoard* b, int32_t i) override {
    log.push_back("gsEnsureCBNodeVisible " + b->Name() + " " + std::to_string(i));
  }
  void ClearCurrentNetDisplay() override { log.push_back("ClearCurrentNetDisplay"); }
  void psSetNetPanels() override { log.push_back("psSetNetPanels"); }
  void gsShowNetGroupRules(qsb::Net* net) override { log.push_back("gsShowNetGroupRules " + Name(net)); }
  void gsShowNetCompare(qsb::Net* a, qsb::Net* b) override {
    log.push_back("gsShowNetCompare " + Name(a) + " " + Name(b));
  }
  void FindTreeViewNet(const qsb::Net* n) override { log.push_back("FindTreeViewNet " + Name(n)); }
  void gsShowPartCompare(qsb::Part* a, qsb::Part* b) override {
    log.push_back("gsShowPartCompare " + Name(a) + " " + Name(b));
  }
  void RunPartMenu(qsb::Part* p) override { log.push_back("RunPartMenu " + Name(p)); }
  // The entry holds just the net's name. Pad, test point and fixture go to the netMenu fields,
  // which the next call overwrites, so they describe the latest menu.
  void RunDefineNetMenu(clsNet* n, clsMyCircuitBoard*, qsb::CircuitBoard*, qsb::Layer*, int32_t pad, int32_t tp,
                        qsb::Fixture* set, int32_t) override {
    log.push_back(std::string("RunDefineNetMenu ") + (n ? n->Name : "-"));
    netMenuPad = pad;
    netMenuTestPoint = tp;
    netMenuSet = set;
  }
  int32_t netMenuPad = 0, netMenuTestPoint = 0;
  // Not owned: it may be compared or used only while the fixture passed to the menu is alive.
  qsb::Fixture* netMenuSet = nullptr;
  void TabToPads() override { log.push_back("TabToPads"); }
  void ShowBottomViewFlipMenu() override { log.push_back("BottomViewFlip"); }
  void FindSchematicText(const std::string& text, int32_t) override { log.push_back("FindSchematicText " + text); }
  // %g drops trailing zeros and keeps six significant digits, so 2.0f becomes "2" and 0.5f becomes
  // "0.5". Expected entries must be written in that short form, and coordinates that differ only
  // beyond the sixth digit look alike.
  static std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
  }
  // Corners are joined by commas without spaces: 1, 1, 3, 2.5 gives "1,1,3,2.5".
  static std::string Box(float x1, float y1, float x2, float y2) {
    return Num(x1) + "," + Num(y1) + "," + Num(x2) + "," + Num(y2);
  }
  void gsSetToolingDrillAtXY(qsb::CircuitBoard* b, float x, float y) override {
    log.push_back("gsSetToolingDrillAtXY " + (b ? b->Name() : "-") + " " + Num(x) + "," + Num(y));
  }
  void UpdatePlateDatum() override { log.push_back("UpdatePlateDatum"); }
  void gsRefreshCBPlacementNodes(qsb::CircuitBoard* b) override {
    log.push_back("gsRefreshCBPlacementNodes " + (b ? b->Name() : "-"));
  }
  void gsAddKeepOutNode(qsb::Plate*, int32_t e) override { log.push_back("gsAddKeepOutNode " + std::to_string(e)); }
  void gsAddProbeableAreaNode(qsb::Plate*, int32_t e) override {
    log.push_back("gsAddProbeableAreaNode " + std::to_string(e));
  }
  void gsRefreshCBOutlineNodes(qsb::CircuitBoard* b) override {
    log.push_back("gsRefreshCBOutlineNodes " + (b ? b->Name() : "-"));
  }
  void SetInsideSelectedArea(float x1, float y1, float x2, float y2, int32_t shift) override {
    log.push_back("SetInsideSelectedArea " + Box(x1, y1, x2, y2) + " " + std::to_string(shift));
  }
  void SetOutsideSelectedArea(float x1, float y1, float x2, float y2) override {
    log.push_back("SetOutsideSelectedArea " + Box(x1, y1, x2, y2));
  }
  void SetSelectOnMouseClick(float x, float y) override {
    log.push_back("SetSelectOnMouseClick " + Num(x) + "," + Num(y));
  }
  void ShowPartTestForm(int32_t index, qsb::Part* p) override {
    log.push_back("ShowPartTestForm " + std::to_string(index) + " " + Name(p));
  }
  void DrawCutDownRegion(qsb::CircuitBoard* b, int32_t side, float x1, float y1, float x2, float y2) override {
    log.push_back("DrawCutDownRegion " + (b ? b->Name() : "-") + " " + std::to_string(side) + " " +
                  Box(x1, y1, x2, y2));
  }
  // What AddBeadKeepout hands back, empty until a test sets it. The recorded call adds nothing to
  // the board, so a test that needs a real keep-out calls the MainViewsCalls version instead.
  std::shared_ptr<qsb::GCPolyGon> beadOutline;
  std::shared_ptr<qsb::GCPolyGon> AddBeadKeepout(qsb::CircuitBoard* b, int32_t side, float x1, float y1, float x2,
                                                 float y2, const std::string& key, int32_t shape) override {
    log.push_back("AddBeadKeepout " + (b ? b->Name() : "-") + " " + std::to_string(side) + " " +
                  Box(x1, y1, x2, y2) + " " + key + " " + std::to_string(shape));
    return beadOutline;
  }
  void psRefreshBeadKeepoutRows() override { log.push_back("psRefreshBeadKeepoutRows"); }
  void SelectBeadRowAt(int32_t side, float x, float y) override {
    // Uses std::to_string and not Num, so coordinates have six decimals here: side 1 at (2.5, 3)
    // is logged as "SelectBeadRowAt 1 2.500000 3.000000".
    log.push_back("SelectBeadRowAt " + std::to_string(side) + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void PressDFTAnalyzeAreaButton() override { log.push_back("PressDFTAnalyzeAreaButton"); }
  void RunPlatesEditMenu() override { log.push_back("RunPlatesEditMenu"); }
  void RunEditItemsMenu() override { log.push_back("RunEditItemsMenu"); }
  // Just the key is logged; the view and the last argument are not, so the log cannot tell which
  // view was nudged.
  void gsNudgeMarkerByKey(int32_t key, qsb::Quorvex*, int32_t) override {
    log.push_back("gsNudgeMarkerByKey " + std::to_string(key));
  }
  void gsShowPadRules(int32_t pad, int32_t, clsMyCircuitBoard*, int32_t side) override {
    log.push_back("gsShowPadRules " + std::to_string(pad) + " " + std::to_string(side));
  }
  void SetCurrentRevision(qsb::Product* p, qsb::CircuitBoard*, int32_t view, bool keepItems) override {
    // The board is not part of the entry, and " keep" is appended only when keepItems is true, so
    // the two cases need different expected strings.
    log.push_back("SetCurrentRevision " + p->Name() + " " + std::to_string(view) + (keepItems ? " keep" : ""));
  }
  void RunPlaceOnPadMenu(qsb::CircuitBoard*, int32_t pad, int32_t tp) override {
    log.push_back("RunPlaceOnPadMenu " + std::to_string(pad) + " " + std::to_string(tp));
  }
  // Returned by RunLayerMenu as the user's choice; a test sets it before the click that opens the
  // menu.
  int32_t layerMenuChoice = -1;
  int32_t RunLayerMenu() override {
    log.push_back("RunLayerMenu");
    return layerMenuChoice;
  }
  void RunEditProbesMenu() override { log.push_back("RunEditProbesMenu"); }
  void RunViewPortMenu(const std::string& caption) override { log.push_back("RunViewPortMenu " + caption); }
  void RunRenameCBMenu(qsb::CircuitBoard* b, qsb::Quorvex*) override { log.push_back("RunRenameCBMenu " + b->Name()); }
  void gsCancelPlateCursor() override { log.push_back("gsCancelPlateCursor"); }
  void DeleteSelectedBeadKeepOuts(qsb::CircuitBoard*) override { log.push_back("DeleteSelectedBeadKeepOuts"); }
  void SetToolbarButton(int32_t toolbar, const std::string& key, const std::string& image, int32_t value,
                        const std::string& tip) override {
    log.push_back("SetToolbarButton " + std::to_string(toolbar) + " " + key + " " + image + " " +
                  std::to_string(value) + " " + tip);
  }
  // The typed offset: none when cancelled.
  bool offsetTyped = true;
  float typedX = 0, typedY = 0;
  bool gfInputXYOffset(float& dx, float& dy, const std::string& title, int32_t, int32_t) override {
    log.push_back("gfInputXYOffset " + title);
    // The offsets are written even when offsetTyped is false, so on a cancel the return value
    // alone tells the caller that nothing was typed.
    dx = typedX;
    dy = typedY;
    return offsetTyped;
  }
  bool ReadViewPortMetrics(int32_t i, ViewPortMetrics& m) override {
    m = metrics[i];
    return true;
  }
  // Not logged: each view keeps its latest placement, and an earlier one is overwritten.
  void PlaceViewPort(int32_t i, const ViewPortPlacement& p) override { placed[i] = p; }
};

// Records what the main window tells it, as "call arg".
class RecordingFollower : public ToolWindowFollower {
 public:
  // Separate from the log of RecordingCalls, so the order between a follower's call and a
  // neighbour's call cannot be read from the two.
  std::vector<std::string> log;
  void SetMyCB(clsMyCircuitBoard*) override { log.push_back("SetMyCB"); }
  void FindNet(const std::string& name) override { log.push_back("FindNet " + name); }
  void SetCurrentNet(qsb::Net* n) override { log.push_back("SetCurrentNet " + RecordingCalls::Name(n)); }
  void SetPart(qsb::Part* p, bool) override { log.push_back("SetPart " + RecordingCalls::Name(p)); }
  void FindPart(const std::string& name, bool) override { log.push_back("FindPart " + name); }
  void SetProbe(int32_t index) override { log.push_back("SetProbe " + std::to_string(index)); }
  void Redraw() override { log.push_back("Redraw"); }
  void RunMarkerMenu(qsb::Quorvex*, int32_t which) override {
    log.push_back("RunMarkerMenu " + std::to_string(which));
  }
  void RefreshDisplay() override { log.push_back("RefreshDisplay"); }
};

// Base fixture for tests of the board views. A derived fixture calls this SetUp before its own
// steps, since views, calls and system do not exist earlier, and this TearDown after its own,
// while the views are still there to be used.
class MainViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gsResetCompareState();  // the revision compare's pair and results are process-wide
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    messages = platform::UseScriptedMessages();
    // Has to follow ResetProgramState, because the table it fills is part of the program state.
    gsFillProbeTypeTable(Program().tables.probeTypes);
    system = &CurrentSession().System();
    views = std::make_shared<MainViews>(CurrentSession());
    calls = std::make_shared<RecordingCalls>();
    views->SetCalls(calls);
    // Form visibility is read from visibleForms at the time of the question, so a test can insert
    // or erase a name at any point after SetUp.
    views->Followers().isFormVisible = [this](const std::string& name) {
      return visibleForms.count(name) > 0;
    };
    Program().mainWindow = views;
    for (auto* v : {&views->Quorvex1(), &views->Quorvex2()}) {
      psInitViewDefaults(*v);
      v->Resize(6000, 4000);
      const int index = v == &views->Quorvex1() ? 0 : 1;
      // Attached after the defaults and the resize, so paints they might cause are not counted.
      // The index is captured by value because the local is gone when the handler runs.
      v->Events().PaintDone = [this, index] { ++paints[index]; };
    }
  }
  void TearDown() override {
    // Both references are dropped, the program's and the fixture's own, before the state the views
    // were built on is reset.
    Program().mainWindow.reset();
    views.reset();
    gsResetCompareState();
    ResetProgramState();
    qsb::ResetLibraryState();
  }

  // A product of `boards` boards named <name>1.. ; each board has nets N1 and N2 (N1 on a top
  // pad) and a part U1 at (2 + board, 3), and its per-board object.
  std::shared_ptr<qsb::Product> AddProduct(const std::string& name, int boards, const std::string& key = {}) {
    // An omitted key becomes the name plus a bar, so "P" gets "P|". Pass a key to choose another,
    // for instance for a second product of the same name.
    auto product = system->Products().Add(name, key.empty() ? name + "|" : key);
    for (int i = 1; i <= boards; ++i) {
      auto board = product->CircuitBoards().Add(name + std::to_string(i));
      auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
      const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
      auto n1 = board->Nets()->Add("N1");
      board->Nets()->Add("N2");
      // Pad and pin "1" of U1 are both given 1, 1 and the ID of N1, so they belong to the same
      // net; N2 gets neither.
      top->pfAddPad(1, 1, round, n1->ID(), 0, 0, 0, "", "", 0, 0);
      // x depends on the board's number so that boards of one product differ: U1 is at (3, 3) on
      // the first and (4, 3) on the second. Tests click at these points, so moving the part breaks
      // them.
      auto part = board->Parts()->Add("U1", qsb::qviSides::qvTop, 2.0f + i, 3.0f, 1.0f, 1.0f);
      part->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, n1->ID(), {}, {});
      board->psSetExtents(0, 0, 10, 10);
      // The per-board object is found by the board's key and set up last, when the nets, the pad,
      // the part and the extents are already in place for GetAllCBValues.
      auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
      my->InitializeCB(board, "Fixture");
      my->GetAllCBValues(true);
    }
    return product;
  }
  // Counts from 1, matching the names: Board(p, 1) is "P1" for product "P".
  std::shared_ptr<qsb::CircuitBoard> Board(const std::shared_ptr<qsb::Product>& p, int i) {
    return p->CircuitBoards().Item(i);
  }
  std::shared_ptr<qsb::Net> NetOf(const std::shared_ptr<qsb::CircuitBoard>& b, const std::string& name) {
    for (const auto& n : *b->Nets())
      if (n->Name() == name) return n;
    // No net of that name gives null, so check the result before using it.
    return nullptr;
  }
  std::shared_ptr<qsb::Part> PartOf(const std::shared_ptr<qsb::CircuitBoard>& b) {
    return b->Parts()->Item(1);
  }
  std::string PanelText(int bar, const std::string& key) {
    const auto* p = views->Port(bar).sbViewPort.Find(key);
    // "?" marks a missing panel, which keeps it apart from a panel whose text is empty.
    return p ? p->text : "?";
  }
  // The fixture keeps its own reference in followers, so the recorder lives as long as the test
  // even if the caller ignores the result. Registering does not make the form visible; that takes
  // its name in visibleForms.
  std::shared_ptr<RecordingFollower> Follow(const std::string& form) {
    auto f = std::make_shared<RecordingFollower>();
    followers.push_back(f);
    views->Followers().Register(form, f);
    return f;
  }

  std::shared_ptr<platform::ScriptedMessages> messages;
  // Borrowed from the current session and set anew by each SetUp.
  qsb::System* system = nullptr;
  std::shared_ptr<MainViews> views;
  std::shared_ptr<RecordingCalls> calls;
  std::set<std::string> visibleForms;
  std::vector<std::shared_ptr<RecordingFollower>> followers;
  // Finished paints since SetUp, with 0 for Quorvex1 and 1 for Quorvex2. Compare against a value
  // taken before the action, or set it to zero first.
  int paints[2] = {0, 0};
};

}  // namespace qx::test
