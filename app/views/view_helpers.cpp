#include "app/views/view_helpers.h"

#include "app/model/board_versions.h"
#include "app/analysis/revision_products.h"

#include "app/base/main_window_services.h"
#include "platform/core/text_compare.h"
#include "boardlib/views/thumbnail.h"
#include "app/views/view_helper_state.h"
#include "app/views/test_head_overlays.h"
#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "app/base/model_lookups.h"
#include "app/views/view_fonts.h"
#include "app/views/board_switches.h"
#include "app/model/tester_setup.h"
#include "app/model/tester_options.h"
#include "app/testers/tester_list.h"
#include "app/testers/grid_design.h"
#include "app/probes/probe_selection.h"
#include "app/library/value_finder.h"
#include "app/library/device_type_tables.h"
#include "app/library/device_assignment.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/fixture_hardware.h"
#include "app/base/program_settings.h"
#include "app/base/plate_objects.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plates.h"
#include "app/library/package_merge_on_load.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/tree/project_tree.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

void gsUnloadOtherForms() { gsUnloadAllForms(); }

void gsAddFileToMRU(const std::string& path, const std::string& kind) {
  Program().recentFiles.gsAddFileToMRU(path, kind);
}

void gsSetViewArrow(float x, float y, int side, bool visible) { MainWindow().SetViewArrow(x, y, side, visible); }

void gsSetCBOutlineColor(const std::string& viewKey, qsb::CircuitBoard* board, int32_t color, int side) {
  if (board && board->InView()) board->InView()->SetOutlineColor(viewKey, static_cast<qsb::qviSides>(side), color);
}

// The pin grids, card and module overlays of both banks and the fixture pin overlays let go.
void gsReleasePlotDrawings() { gsClearPlotOverlays(); }

void gsSaveProbeColors() {
  const auto& store = platform::Services().settings;
  if (!store) return;
  const auto& t = Program().tables;
  for (size_t n = 0; n < t.probeTypes.size(); ++n)
    store->SaveSetting("Quorvex", "Probes", "Color" + std::to_string(n),
                       std::to_string(t.probeTypes[n].Color));
  store->SaveSetting("Quorvex", "Probes", "FlexProbeColor", std::to_string(t.FlexProbeColor));
}

void gsSavePadAccessColors() {
  const auto& store = platform::Services().settings;
  if (!store) return;
  const auto& colors = Program().tables.rules.gPadAccessColors;
  for (size_t n = 0; n < colors.size(); ++n) {
    store->SaveSetting("Quorvex", "Settings", "PadAccessColor" + std::to_string(n),
                       std::to_string(colors[n]));
  }
}

namespace {

constexpr int32_t kListByName = 1;             // qvLTPByName

bool SettingOn(const char* key, const char* defaultValue) {
  return platform::EqualsNoCase(GetTarnwickSetting(key, defaultValue), "True");
}

// The hourglass while the set-up runs, the view showing the product hidden. At the end the view
// takes the main window's views-hidden state (Finish); a failing step puts its HideView back as
// it was, so the board view is not left hidden. The pointer comes back on every path.
class LoadedProductFrame {
 public:
  explicit LoadedProductFrame(qsb::Quorvex* view) : view_(view) {
    MainWindow().SetWaitCursor(true);
    if (view_) {
      hidden_ = view_->HideView();
      view_->SetHideView(true);
    }
  }
  void Finish(bool hidden) {
    hidden_ = hidden;
    if (view_) view_->SetHideView(hidden);
  }
  ~LoadedProductFrame() {
    try {
      if (view_) view_->SetHideView(hidden_);
      MainWindow().ShowProgressBar({}, false);
      MainWindow().SetWaitCursor(false);
    } catch (...) {
    }
  }
  LoadedProductFrame(const LoadedProductFrame&) = delete;
  LoadedProductFrame& operator=(const LoadedProductFrame&) = delete;

 private:
  qsb::Quorvex* view_ = nullptr;
  bool hidden_ = false;
};

}  // namespace

void gsInitLoadedProduct() {
  if (Program().flags.gbLoadCancelled) return;
  Session& session = CurrentSession();
  auto product = session.CurrentProduct();
  if (!product) return;
  MainWindowServices& w = MainWindow();
  qsb::Quorvex* view = gfGetProductShownInViews(product.get());
  if (!view) view = w.BoardView(1);
  LoadedProductFrame frame(view);
  // Plates of the older layout become keyed plate objects with polygon outlines.
  gsConvertLegacyPlateObjects(product.get());
  gsConvertLegacyPlateOutlines(product.get());
  // The product's fixture object becomes current; a product that has none (boards added to a new
  // model) gets one.
  gsSetCurrentProduct(product);
  if (CurrentMyFixture().Product() != product) gfAddProductFixture(product);
  // The fixture object binds the boards that have no per-board object yet; the one it answers
  // has the board to make current.
  std::shared_ptr<qsb::CircuitBoard> board;
  // The answer is the current per-board object, also when it is none: then no board is made
  // current and the view set-up is left out.
  auto my = CurrentMyFixture().AddNewMyCBs();
  if (MainViews* views = gfMainViews()) views->gMyCB = my;
  if (my) board = my->CB;
  qsb::System& system = session.System();
  if (board) {
    // The parts' device names first, so that the windows the board change refreshes show them.
    gsSetDevicePartNamesFromParts(*board);
    // Through the main window, also when the board is current already: the view set-up runs for
    // it and the other boards' current parts and nets are let go.
    w.SetCurrentCB(product, board, false);
    if (MainViews* views = gfMainViews())
      views->SetTestPointsView(static_cast<int32_t>(qsb::qviTestPointsView::qvTPDrawAllOnSide));
    w.SetCircuitBoardView(0);
    w.SetSideView(1);
    if (qsb::ThumbNail* thumb = w.ThumbNail(2)) {
      qsb::Product* fitted = product.get();
      thumb->FitObjectInView(qsb::ThumbViewObject{nullptr, [fitted](float& x0, float& y0, float& x1, float& y1) {
                               x0 = fitted->MinX();
                               y0 = fitted->MinY();
                               x1 = fitted->MaxX();
                               y1 = fitted->MaxY();
                             }},
                             80);
    }
    if (view) view->FitObjectInView(product.get(), 80);
    gsUpdateProjectCompletion();
    gsLoadTesterOptions(*product);
    // The pin displays keep the product's personality pins.
    gTestHeadOverlays().personalityPins = gfGetDrawingObject("PPNS|", product.get());
  }
  gsSetFixturesTPListMode(&system, Program().tables.gnProbeListView, "MFK|");
  gsSetAltFixturesTPListMode(&system, kListByName);
  if (SettingOn("AutoMergeDevices", "False")) {
    w.ShowProgressBar("Merging Devices From Library", true);
    gfLoadDevicesFromLibrary(SettingOn("SkipCompleteDevices", "False"), product->Devices(), nullptr);
    w.ShowProgressBar({}, false);
  }
  gfMergePackagesAfterLoad(*product);
  w.SetShowProbes(true);
  if (MainViews* views = gfMainViews()) SetShowAlternates(*views, true);
  gsSetProductFamilyDrillDiameters(product.get());
  gsSetProductTestPointColors(product.get(), 0, false);
  gsApplyProbesScreenFont(system);
  w.RefreshSettingsList();
  w.ShowProgressBar({}, false);
  gsSetProductKeepOutsVisible(product.get(), true);
  w.ClearPlateSelection();
  gsSetDefaultBoardThickness(product.get(), gfPlateVariable(kBoardThicknessVariable));
  w.SetPlatesView(true);
  if (ViewHelpers().gShowCBInstances) gsShowCBInstanceLabels(system, true);
  gsShowOtherPlates(system, true, nullptr);
  gsSetProductPlateObjectsVisible(*product, false);
  if (MainViews* views = gfMainViews()) frame.Finish(views->gViewsHidden);
  const std::string& title = session.DocumentTitle();
  if (title.empty() && !Program().lastImportedCAD.empty()) w.SetProjectTitle(Program().lastImportedCAD);
  gsRebuildProjectTree();
  gsSetProductTesterKey(product.get(), Program().tables.currentTesterKey);
  if (qsb::Quorvex* first = w.BoardView(1)) gfLoadGridViewFromProduct(first->Grid().get(), product.get());
  if (SettingOn("AutoSetTolDefaults", "True")) gsApplyDefaultTolerances(product->Devices());
  // Last, each board's current version is applied over what the steps above changed.
  gsApplyCurrentVersions(product.get());
}

}  // namespace qx
