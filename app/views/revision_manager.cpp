// The revisions of the two view ports: the product each shows, the single, overlay and split view
// states with their toolbar, the current revision, the heading and the view after a load.
#include "app/views/revision_manager.h"

#include <exception>

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_marks.h"
#include "app/analysis/compare_pair_rows.h"
#include "app/analysis/compare_report_find.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_list.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/revision_products.h"
#include "app/base/captions.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_nodes.h"
#include "app/tree/project_tree.h"
#include "app/views/board_display_settings.h"
#include "app/views/board_switches.h"
#include "app/views/current_item_page.h"
#include "app/views/design_centre.h"
#include "app/views/main_views.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/desktop.h"

namespace qx {

namespace {

// Used for both boards after a load, so that the two views are fitted by the same share.
constexpr float kRevisionFitPercent = 80;

// Runs a step and goes on whatever it throws.
template <class F>
void RevisionStep(F&& step) {
  // Only types derived from std::exception are caught. SetRevisionsSingleView depends on this to
  // reach the steps at its end that let the views draw again.
  try {
    step();
  } catch (const std::exception&) {
  }
}

// Null when there is no current system, so callers test the result before use.
qsb::Products* SystemProducts() {
  qsb::System* system = qsb::System::Current();
  return system ? &system->Products() : nullptr;
}

// Board 1 or 2 of the compared pair.
std::shared_ptr<qsb::CircuitBoard> CompareBoard(int32_t which) {
  // The state holds the pair weakly, so a board that has been removed comes back as null.
  return which == 1 ? gCompareState().CompareCB1.lock() : gCompareState().CompareCB2.lock();
}

// The alignment's calls to the revision panel.
class ManagerPanelCalls final : public RevisionPanelCalls {
 public:
  // Keeps a plain reference, so the manager must outlive every use of this object. The active
  // manager's destructor therefore puts a plain RevisionPanelCalls in its place.
  explicit ManagerPanelCalls(RevisionManager& manager) : manager_(manager) {}
  void SetViewsLocked(bool locked) override { manager_.Views().SetViewsLocked(locked); }
  bool ViewsLocked() const override { return manager_.Views().ViewsLocked(); }
  void RefreshCompareList() override { manager_.RefreshCompareList(); }
  void ListMergeBeads(clsMyCircuitBoard& record1, const std::vector<PadReportKind>& kinds) override {
    gsListMergeBeads(manager_.lsvCompare, record1, kinds);
  }
  void RefreshCompareGrid(int32_t index) override {
    // The index comes from the caller and may name no grid; both that and a grid not attached are
    // passed over.
    if (index < 0 || index >= kCompareGridCount) return;
    if (platform::DataGrid* grid = manager_.Grid(index)) grid->Refresh();
  }
  void RefreshItemGrids() override {
    CurrentPage().RefreshNetGrids();
    CurrentPage().RefreshPinsGrids();
    // The frames' captions follow the shown pairs.
    if (CurrentPage().shownChanged) CurrentPage().shownChanged();
  }
  void SetRevisionViews(qsb::Product* p1, qsb::Product* p2, qsb::CircuitBoard* b1, qsb::CircuitBoard* b2) override {
    manager_.SetRevisionViews(p1, p2, b1, b2);
  }
  void SetSplitView(bool noHide) override { manager_.Views().SetSplitView(noHide); }

 private:
  RevisionManager& manager_;
};

// The nets grid's rows: each time the grid has read them, its current column is the last one
// (4, "Alternate").
class CompareNetsGridSource final : public platform::DataGridSource {
 public:
  // Takes a reference to the manager's grid slot, not a copy of the pointer. The source is built
  // while the slot is still empty, and in this way it sees the grid that SetGrid stores later.
  explicit CompareNetsGridSource(platform::DataGrid* const& grid) : grid_(grid) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override {
    rows_.UnboundReadData(buffer, startBookmark, readPriorRows);
    // The column is set after the rows are read, and only if it differs, so that repeated reads do
    // not set it again and again.
    if (grid_ && grid_->Col() != kNetsGridColumn) grid_->SetCol(kNetsGridColumn);
  }

 private:
  static constexpr int32_t kNetsGridColumn = 4;
  CompareGridSource rows_{kFamilyNets};
  platform::DataGrid* const& grid_;
};

}  // namespace

RevisionManager*& ActiveRevisionManager() {
  // One pointer for the whole program, returned by reference so that the constructor and
  // destructor can assign it. It does not own the manager.
  static RevisionManager* active = nullptr;
  return active;
}

// Builds the toolbars and grid sources, then registers the manager in the global hooks through
// which the compare code reaches the panel. The hooks capture this, so the manager must stay at
// the same address, and a manager built later takes the hooks over.
RevisionManager::RevisionManager(MainViews& views) : views_(views) {
  for (int32_t i = 0; i < 3; ++i) tbRevisions[static_cast<size_t>(i)] = gfRevisionToolbar(i);
  for (int32_t i = 0; i < kCompareGridCount; ++i) sources_[static_cast<size_t>(i)] = std::make_unique<CompareGridSource>(i);
  // Replaces the plain source the loop has just made for the nets family with the one that also
  // keeps the current column.
  sources_[kFamilyNets] = std::make_unique<CompareNetsGridSource>(grids_[kFamilyNets]);
  ActiveRevisionManager() = this;
  RevisionPanel() = std::make_shared<ManagerPanelCalls>(*this);
  CompareReportViewHooks& view = CompareReportView();
  view.SetInitialView = [this](int32_t type, const std::string& title) { SetCompareReportInitialView(type, title); };
  view.SetReportView = [this](int32_t type, const std::string& name, int32_t rows, const std::vector<bool>& shown,
                              const std::vector<float>& widths, const std::string& description) {
    SetCompareReportView(type, name, rows, shown, widths, description);
  };
  view.SetDesignViewLabels = [](int32_t label) {
    // The design centre is looked up on each call, not captured, so it may be created or destroyed
    // independently of this manager.
    if (DesignCentre* centre = ActiveDesignCentre()) centre->SetDesignViewLabels(label);
  };
  view.SetDesignView = [] {
    if (DesignCentre* centre = ActiveDesignCentre()) centre->SetDesignView();
  };
  // The compare's row of a current part or net pair is looked for in the page's grid of its family.
  CompareGridLookup() = [this](int32_t family) -> platform::DataGrid* {
    // The family is checked first because it arrives from outside; an unknown one gets null rather
    // than an access past the grid array.
    return family >= 0 && family < kCompareGridCount ? Grid(family) : nullptr;
  };
  // After the compare writes a note or action into a grid's current row, the report list's entry
  // of that kind shows its new counts.
  view.RowWritten = [this](int32_t type) {
    // Only probes (0) and parts (1) have a list entry refreshed here; for other types just the
    // change notice goes out.
    if (type == 0) gsRefreshProbeReportItem(lsvCompare);
    if (type == 1) gsRefreshPartReportItem(lsvCompare);
    Changed();
  };
}

RevisionManager::~RevisionManager() {
  // If another manager has registered since, the hooks belong to it and must stay. Otherwise they
  // are all reset here, because their lambdas would go on calling into a destroyed object.
  if (ActiveRevisionManager() != this) return;
  ActiveRevisionManager() = nullptr;
  // A base object rather than null, so code that calls the panel without a test still has
  // something to call.
  RevisionPanel() = std::make_shared<RevisionPanelCalls>();
  CompareReportView() = CompareReportViewHooks{};
  CompareGridLookup() = nullptr;
}

void RevisionManager::Changed() {
  if (hooks_.changed) hooks_.changed();
}

void RevisionManager::Beep() { platform::CurrentDesktop().Beep(); }

std::shared_ptr<qsb::CircuitBoard> RevisionManager::ViewBoard(int32_t port) {
  return views_.Port(port).view->CurrentCircuitBoard();
}

void RevisionManager::ShowOnly(int32_t port, qsb::Product* product) {
  // The null second product means that the view is given this product alone.
  gsShowProductsInView(views_.Port(port).view->Key(), product, nullptr);
}

// ---- The product of a view port ----

std::shared_ptr<qsb::Product> RevisionManager::GetProductInView(int32_t index) {
  qsb::Products* products = SystemProducts();
  if (!products || products->Count() == 0) return nullptr;
  // With a single product the combo text does not matter, so a combo not yet filled or out of date
  // still gives the right answer.
  if (products->Count() == 1) return products->Item(1);
  const platform::ComboBox& combo = views_.Port(index).cmbRevision;
  const std::string text = combo.List(combo.ListIndex());
  // A name that is set is looked up as it stands, and the first product is the fallback only for
  // an empty text.
  if (!text.empty()) return gfGetProductByName(text);
  return products->Item(1);
}

// Points a port at one product and rebuilds its combos to match. A null product leaves the port as
// it was, so callers can pass on a failed lookup without a test.
void RevisionManager::InitRevisionsView(qsb::Product* product, int32_t index) {
  if (!product) return;
  ViewPortControls& port = views_.Port(index);
  ShowOnly(index, product);
  gsFillRevisionCombo(port.cmbRevision, product);
  gsFillCBCombo(port.cmbCurrentCB, product);
  // The entry is chosen from the board the view really has, and after the combo is filled, since
  // before that the entry would not exist.
  gsSelectCBInCombo(port.cmbCurrentCB, port.view->CurrentCircuitBoard().get());
  views_.ResizeQuorvexPB(index == 0 ? 0 : 1);
  Changed();
}

void RevisionManager::SetRevisionViews(qsb::Product* product1, qsb::Product* product2, qsb::CircuitBoard* board1,
                                       qsb::CircuitBoard* board2) {
  const std::pair<qsb::Product*, qsb::CircuitBoard*> sides[] = {{product1, board1}, {product2, board2}};
  for (int32_t i = 0; i < 2; ++i) {
    auto [product, board] = sides[i];
    // Each side is handled on its own: a null product leaves its port unchanged while the other is
    // still set.
    if (!product) continue;
    ViewPortControls& port = views_.Port(i);
    ShowOnly(i, product);
    gsFillRevisionCombo(port.cmbRevision, product);
    gsFillCBCombo(port.cmbCurrentCB, product);
    if (board) {
      // The argument is a raw pointer but the view takes a shared one, so the owner is searched
      // for in the product. A board of another product is not found, and the view keeps its
      // current board.
      for (const auto& b : product->CircuitBoards())
        if (b.get() == board) port.view->SetCurrentCircuitBoard(b);
    }
    gsSelectCBInCombo(port.cmbCurrentCB, port.view->CurrentCircuitBoard().get());
  }
  psSetRevisionManagerCaption();
  // Comes after both combos are filled, because the permissions are worked out from the names
  // selected in them.
  SetRevisionButtonPermissions();
  Changed();
}

// ---- View states ----

void RevisionManager::PressGroupButton(const std::string& key) {
  static const char* const kGroup[] = {"SingleView",    "SplitView",     "OverlayMix",
                                       "OverlayCancel", "OverlayNormal", "OverlayProbes"};
  // The six buttons act as a radio group: pressing "SplitView" sets its value to 1 and the other
  // five to 0. A key outside the group releases them all.
  for (const char* k : kGroup)
    if (RevisionButton* b = tbRevisions[0].Find(k)) b->value = key == k ? 1 : 0;
}

void RevisionManager::SetAlignItems(bool item2, bool item3) {
  RevisionButton* align = tbRevisions[0].Find("Align");
  if (!align) return;
  // The two align entries are switched separately: the split view enables "MACB" alone, overlay
  // mode 1 enables "MACB2" alone, and the other single view modes disable both.
  for (RevisionMenuItem& item : align->menu) {
    if (item.key == "MACB") item.enabled = item2;
    if (item.key == "MACB2") item.enabled = item3;
  }
}

void RevisionManager::SetRevisionsSplitButtons() {
  PressGroupButton("SplitView");
  SetAlignItems(true, false);
  Changed();
}

// Leaves the split view for one port. Mode 1 overlays the compared products, mode 2 shows the
// first product as outlines under the second, and any other mode is the plain single view. Each
// step runs by itself, so a failure in one still lets the later ones finish and the views come
// back.
void RevisionManager::SetRevisionsSingleView(int32_t mode) {
  // Named so that it lives until the method returns; an unnamed object would end on this line.
  SplitChangeScope changing(Program().window);
  qsb::Quorvex& view1 = views_.Quorvex1();
  qsb::Quorvex& view2 = views_.Quorvex2();
  // Remembered before hiding, so that a view which a caller had already hidden stays hidden at the
  // end.
  const bool hidden1 = view1.HideView(), hidden2 = view2.HideView();
  RevisionStep([&] {
    view1.SetHideView(true);
    view2.SetHideView(true);
    views_.ThumbNail1().SetHideView(true);
    views_.ThumbNail2().SetHideView(true);
  });
  std::shared_ptr<qsb::Product> p1, p2;
  RevisionStep([&] {
    // Both products are read from the combos before the second port is hidden and the controls are
    // laid out again.
    p1 = GetProductInView(0);
    p2 = GetProductInView(1);
  });
  RevisionStep([&] {
    Program().window.gbSplitView = false;
    views_.Port(1).visible = false;
    views_.Calls().SizeControls();
  });
  RevisionStep([&] {
    // Looks at the mode being left, so it must run before the assignment below overwrites it. Only
    // mode 2 had reduced the first product to outlines.
    if (views_.gRevisionOverlay == 2 && p1) gsResetProductViews(*p1);
  });
  views_.gRevisionOverlay = mode;
  qsb::System* system = qsb::System::Current();
  if (mode == 1) {
    RevisionStep([&] { views_.Calls().ClearAllHighlights(); });
    RevisionStep([&] { gsShowComparedProducts(view1, p1.get(), p2.get(), overlayMode); });
    RevisionStep([&] { gsSetPrintPartAndPinNames(system, false); });
    RevisionStep([&] { view1.SetDisplayOptions(qsb::qviDisplayOptions::qvDOSuppressProbesText, true); });
    RevisionStep([&] {
      // The button follows the stored overlay mode: 1 is the mix, 2 the cancel, and any other
      // value the normal overlay.
      PressGroupButton(overlayMode == 1 ? "OverlayMix" : overlayMode == 2 ? "OverlayCancel" : "OverlayNormal");
    });
  } else if (mode == 2) {
    RevisionStep([&] {
      if (p1) gsShowOutlinesOnly(*p1);
    });
    RevisionStep([&] {
      if (p2) gsClearCompareColors(*p2);
    });
    RevisionStep([&] {
      // Both products are made visible in the first view, the only port left showing, so that they
      // lie on top of each other.
      if (p1) p1->InView()->SetVisible(view1.Key(), true);
      if (p2) p2->InView()->SetVisible(view1.Key(), true);
    });
    RevisionStep([&] {
      view1.SetDisplayOptions(qsb::qviDisplayOptions::qvDOAutoSuppressProbesText, true);
      view1.SetPen(qsb::qviPen::qvPNormal);
    });
  } else {
    RevisionStep([&] {
      // When both ports name the same product, it is simply made visible in both views. Otherwise
      // each view gets its own product alone, which ends an overlay in the first view.
      if (p1 && p1 == p2) {
        p1->InView()->SetVisible(view1.Key(), true);
        p1->InView()->SetVisible(view2.Key(), true);
      } else {
        ShowOnly(0, p1.get());
        ShowOnly(1, p2.get());
      }
    });
    RevisionStep([&] {
      // Goes over all products of the system, not just the two in the ports, so no compare colours
      // are left on a third one.
      if (qsb::Products* products = SystemProducts())
        for (const auto& p : *products)
          if (p) gsClearCompareColors(*p);
    });
    RevisionStep([&] { gsSetPrintPartAndPinNames(system, true); });
    RevisionStep([&] {
      view1.SetDisplayOptions(qsb::qviDisplayOptions::qvDOAutoSuppressProbesText, true);
      view1.SetPen(qsb::qviPen::qvPNormal);
    });
    RevisionStep([&] { PressGroupButton("SingleView"); });
  }
  // Follows the mode change in every branch, so the align menu always matches the view now shown.
  RevisionStep([&] { SetAlignItems(false, mode == 1); });
  RevisionStep([&] { views_.SetQuorvexFocus(0); });
  RevisionStep([&] { views_.RedrawAll(); });
  // Whatever failed on the way, the views draw again as they did before.
  RevisionStep([&] { view1.SetHideView(hidden1); });
  RevisionStep([&] { view2.SetHideView(hidden2); });
  // Unlike the two main views, the thumbnails have no remembered state and are simply shown again.
  RevisionStep([&] { views_.ThumbNail1().SetHideView(false); });
  RevisionStep([&] { views_.ThumbNail2().SetHideView(false); });
  Changed();
}

void RevisionManager::SetRevisionButtonPermissions() {
  qsb::Products* products = SystemProducts();
  const platform::ComboBox& c0 = views_.Port(0).cmbRevision;
  const platform::ComboBox& c1 = views_.Port(1).cmbRevision;
  // Comparing needs two products under different names: ports showing A and B enable the buttons,
  // while A in both disables them.
  const bool on = products && products->Count() > 1 && c0.List(c0.ListIndex()) != c1.List(c1.ListIndex());
  // "OverlayProbes" and the single and split view buttons are not governed by this rule and keep
  // their state.
  for (const char* key : {"Align", "OverlayMix", "OverlayCancel", "OverlayNormal"})
    if (RevisionButton* b = tbRevisions[0].Find(key)) b->enabled = on;
  Changed();
}

// ---- The current revision ----

bool RevisionManager::SetCurrentRevision(const std::shared_ptr<qsb::Product>& product,
                                         const std::shared_ptr<qsb::CircuitBoard>& board, int32_t index,
                                         bool keepItems) {
  if (!product) return false;
  bool changed = false;
  // Any index but 0 or 1, such as the -1 from pfSelectRevisionFromNode, lets the port be worked
  // out. Without a split view it is 0. Otherwise the first view that already shows the product
  // wins, then the port with the focus, and at last port 1 for a revision and 0 for any other
  // product. A product visible only in the second view thus gives 1.
  if (index != 0 && index != 1) {
    if (!Program().window.gbSplitView) {
      index = 0;
    } else if (product->InView()->Visible(views_.Quorvex1().Key())) {
      index = 0;
    } else if (product->InView()->Visible(views_.Quorvex2().Key())) {
      index = 1;
    } else if (views_.miFocusViewPort == 0 || views_.miFocusViewPort == 1) {
      index = views_.miFocusViewPort;
    } else {
      index = gfIsRevisionProduct(product.get()) ? 1 : 0;
    }
  }
  ViewPortControls& port = views_.Port(index);
  ShowOnly(index, product.get());
  qsb::Products* products = SystemProducts();
  // The combo is refilled only when its number of entries differs from the number of products, as
  // after a revision was added.
  if (products && port.cmbRevision.ListCount() != products->Count()) gsFillRevisionCombo(port.cmbRevision, product.get());
  const auto selectName = [&] {
    // An entry already selected is not selected again.
    if (port.cmbRevision.List(port.cmbRevision.ListIndex()) != product->Name())
      gsSelectComboText(port.cmbRevision, product->Name());
  };
  if (CurrentSession().CurrentProduct() == product) {
    selectName();
  } else {
    gsSetCurrentProduct(product);
    selectName();
    // The result reports a change of product only; a call that merely changes the board returns
    // false.
    changed = true;
    MainWindow().SetPlatesView(true);
  }
  if (!board) {
    // With no board named, a product that has just one takes it. With none or several, no board
    // becomes current, and keepItems is then ignored because there is no board whose items could
    // be kept.
    if (product->CircuitBoards().Count() == 1) {
      views_.SetCurrentCB(product, product->CircuitBoards().Item(1), keepItems);
    } else {
      views_.SetCurrentCB(product, nullptr, false);
      // The port's own view is cleared as well, so it does not go on with a board of the product
      // shown before.
      port.view->SetCurrentCircuitBoard(nullptr);
    }
  } else {
    views_.SetCurrentCB(product, board, keepItems);
  }
  // Focus and permissions come last, once the port's product, combo and board are settled.
  views_.SetQuorvexFocus(index);
  SetRevisionButtonPermissions();
  return changed;
}

bool RevisionManager::pfSelectRevisionFromNode(const platform::TreeNode& node) {
  qsb::Products* products = SystemProducts();
  if (!products) return false;
  std::shared_ptr<qsb::Product> product = gfGetProductFromNode(node, *products);
  if (!product) return false;
  std::shared_ptr<qsb::CircuitBoard> board = gfGetCBFromNode(product->CircuitBoards(), &node);
  // A click on what is already current does nothing. A node that stands for no board gives a null
  // board, which matches when no board is current either.
  if (board == CurrentSession().CurrentBoard() && product == CurrentSession().CurrentProduct()) return false;
  return SetCurrentRevision(product, board, -1, false);
}

void RevisionManager::ResetRevisionCombos() {
  qsb::Products* products = SystemProducts();
  if (!products) return;
  for (const auto& p : *products) {
    if (!p) continue;
    for (int32_t i = 0; i < 2; ++i)
      if (p->InView()->Visible(views_.Port(i).view->Key())) gsFillRevisionCombo(views_.Port(i).cmbRevision, p.get());
  }
  Changed();
}

void RevisionManager::psSetRevisionManagerCaption() {
  if (DesignCentre::View() == kRevisionDesignView) {
    // The dash appears only between two boards: boards captioned A and B give "Revision Manager: A
    // - B", and one board alone gives just its own caption after the colon.
    const auto b1 = CompareBoard(1), b2 = CompareBoard(2);
    std::string text = "Revision Manager: ";
    if (b1) text += gfGetCircuitBoardCaption(b1.get(), false);
    if (b1 && b2) text += " - ";
    if (b2) text += gfGetCircuitBoardCaption(b2.get(), false);
    heading_ = text;
  } else {
    heading_ = "Revision Manager";
  }
  // The heading is kept in the manager as well, so it is right even when no design centre exists
  // to show it.
  if (DesignCentre* centre = ActiveDesignCentre()) centre->SetCaption(kRevisionDesignView, heading_);
  Changed();
}

// ---- After a load ----

void RevisionManager::SetInitialViewAfterLoad() {
  if (qsb::Products* products = SystemProducts()) {
    for (const auto& p : *products) {
      if (!p) continue;
      for (const char* key : {"PPNS|", "DNS|", "BPS|"})
        if (auto drawing = gfGetDrawingObject(key, p.get())) drawing->SetVisible(false);
    }
  }
  views_.Calls().SetToolbarButton(0, "PPins", "", 0, "");
  views_.Calls().SetToolbarButton(0, "DPins", "", 0, "");
  views_.Calls().SetToolbarButton(0, "BPins", "", 0, "");
  std::shared_ptr<qsb::Product> p1, p2;
  std::shared_ptr<qsb::CircuitBoard> b1, b2;
  // Fills the two products and boards by reference; they are used only when it returns true.
  if (!gsGetInitialCompareCBs(&views_.Quorvex1(), p1, p2, b1, b2)) {
    // No pair to compare: the heading, shown at once, names no boards of a project closed before.
    psSetRevisionManagerCaption();
    if (DesignCentre* centre = ActiveDesignCentre()) centre->Calls().Arranged();
    SetRevisionButtonPermissions();
    return;
  }
  qsb::Quorvex& view1 = views_.Quorvex1();
  qsb::Quorvex& view2 = views_.Quorvex2();
  // The views stay hidden while products, alignment and scale are set, so the steps in between are
  // not drawn.
  const bool hidden1 = view1.HideView(), hidden2 = view2.HideView();
  view1.SetHideView(true);
  view2.SetHideView(true);
  // The views draw again on every way out.
  struct Restore {
    qsb::Quorvex& a;
    qsb::Quorvex& b;
    bool ha, hb;
    // Called by hand before the list refresh and once more by the destructor. The second call sets
    // the same values again, so it changes nothing.
    void Now() {
      a.SetHideView(ha);
      b.SetHideView(hb);
    }
    // Covers an exception thrown by the alignment or the compare, which would otherwise leave both
    // views hidden.
    ~Restore() { Now(); }
  } restore{view1, view2, hidden1, hidden2};
  // The ports must show the pair before it is aligned, compared and fitted below.
  SetRevisionViews(p1.get(), p2.get(), b1.get(), b2.get());
  views_.SetSplitView(true);
  // Boards that already lie on each other are marked as aligned and compared at once; the others
  // are handed to the alignment first.
  if (gfAreCBsAligned(b1.get(), b2.get())) {
    gCompareState().CBsAligned = true;
    gsRunCompareAnalysis(b1, b2);
  } else {
    gsAlignCompareBoards(b1, b2, true, false);
  }
  // Both views are fitted while still hidden, so the first drawing already has its final scale.
  view1.FitObjectInView(qsb::ViewObject(b1.get()), kRevisionFitPercent);
  view2.FitObjectInView(qsb::ViewObject(b2.get()), kRevisionFitPercent);
  // The views draw again before the compare boards are set and the report list is refreshed.
  restore.Now();
  // The pair is recorded only when a compare has really finished. The state holds the boards
  // weakly, so this does not keep them alive after their product closes.
  if (gCompareState().CompareRunDone) {
    gCompareState().CompareCB1 = b1;
    gCompareState().CompareCB2 = b2;
  }
  // Runs in either case: it lists the reports after a finished compare and empties the list
  // otherwise.
  RefreshCompareList();
}

}  // namespace qx
