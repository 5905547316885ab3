#include "app/shell/qt/form_openers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/dft_subsystem.h"
#include "app/shell/help_tips.h"
#include "app/shell/main_keys.h"
#include "app/shell/qt/main_keys_qt.h"
#include "app/analysis/report_frame.h"
#include "app/probes/part_separation.h"
#include "app/analysis/qt/dft_settings_dialog.h"
#include "app/base/subsystem_registry.h"
#include "app/fixture/qt/guide_pins_window.h"
#include "app/fixture/qt/pressure_rods_window.h"
#include "app/fixture/qt/transfer_probes_window.h"
#include "app/model/net_class_window.h"
#include "app/model/net_probe_window.h"
#include "app/model/qt/clock_type_window.h"
#include "app/model/qt/net_identifier_forms.h"
#include "app/model/qt/set_part_type_window.h"
#include "app/model/qt/plot_import_window.h"
#include "app/model/assembly_drawings.h"
#include "app/model/qt/assembly_pane.h"
#include "app/model/qt/versions_window.h"
#include "app/analysis/qt/compare_options_window.h"
#include "app/model/board_versions.h"
#include "app/testers/tester_list.h"
#include "app/views/board_load_commands.h"
#include "app/views/layer_edit_form.h"
#include "app/views/qt/layer_window.h"
#include "app/views/qt/add_board_window.h"
#include "app/views/qt/panels_window.h"
#include "app/views/qt/gerber_window.h"
#include "app/views/gerber_load_form.h"
#include "app/views/board_tooling_commands.h"
#include "app/tree/qt/parallel_parts_window.h"
#include "app/model/my_fixture.h"
#include "app/library/device_type_tables.h"
#include "app/probes/bead_design.h"
#include "app/probes/qt/bead_windows.h"
#include "app/probes/qt/bead_net_rows_window.h"
#include "app/probes/qt/layer_thickness_window.h"
#include "app/probes/qt/component_window.h"
#include "app/probes/numbering_page.h"
#include "app/probes/probes_editor.h"
#include "app/probes/qt/probes_edit_window.h"
#include "app/probes/qt/library_windows.h"
#include "app/probes/qt/rule_windows.h"
#include "app/reports/qt/color_options_window.h"
#include "app/reports/qt/print_window.h"
#include "app/reports/qt/reports_window.h"
#include "app/base/general_report.h"
#include "app/base/program_state.h"
#include "app/analysis/dft_subsystem.h"
#include "app/base/subsystem_registry.h"
#include "app/base/qt/format_prompt_dialog.h"
#include "app/base/qt/general_report_form.h"
#include "app/shell/qt/about_window.h"
#include "app/reports/bom_records.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/shell/qt/bom_wizard_opener.h"
#include "app/shell/qt/probe_resize_opener.h"
#include "app/shell/qt/circuit_design_opener.h"
#include "app/shell/qt/part_tests_opener.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/pin_map_window.h"
#include "app/library/qt/board_editor_window.h"
#include "app/library/qt/defaults_window.h"
#include "app/library/qt/device_window.h"
#include "app/library/qt/package_window.h"
#include "app/base/main_window_services.h"
#include "app/base/project_trees.h"
#include "app/model/my_circuit_board.h"
#include "app/tree/node_refresh.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "app/views/main_views.h"
#include "app/views/view_names.h"
#include "app/base/main_window_services.h"
#include "app/views/qt/package_viewer_widget.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/views/package_viewer.h"
#include "boardlib/views/quorvex.h"
#include "app/shell/qt/tip_window.h"
#include "app/base/session.h"
#include "app/base/settings_subsystem.h"
#include "app/views/main_views.h"
#include "app/views/tool_window_followers.h"
#include "app/views/view_helpers.h"
#include "app/shell/qt/main_window.h"
#include "platform/core/signal.h"

namespace qx {
namespace {

// A bead window asked for again while open takes the program's bead design of the moment.
template <class Window>
void HandOverMainBeadDesign(QWidget& shown, const FormRequest&) {
  if (auto* w = dynamic_cast<Window*>(&shown)) w->SetDesign(MainBeadDesignShared());
}

// The settings the rule windows mark changed: the program's, or a spare set while the program
// has no settings subsystem (a window then edits the live tables all the same).
SettingsData& FormSettings() {
  static SettingsData spare;
  SettingsData* data = ProgramSettingsData();
  return data ? *data : spare;
}

// One window of a form name at a time.
struct SingleWindow {
  QPointer<QWidget> window;
  platform::ScopedConnection modelFollower;
};

// The print window as the main views see it: it follows the viewed side, the view's scale and the
// view's offset while it is visible.
class PrintWindowFollower final : public ToolWindowFollower {
 public:
  QPointer<PrintWindow> window;
  bool hooked = false;  // the views ask it whether the window is visible
  void SetSide(int32_t side) override {
    if (window) window->FollowSide(side);
  }
  void SetScale(int32_t mode) override {
    if (window) window->FollowScale(static_cast<float>(mode));
  }
  void SetRulerOffset(qsb::Quorvex* view) override {
    if (window && view) window->FollowRulerOffset(*view);
  }
};

// The pressure rods window as the main views see it: the board view's releases in the manual
// placement modes and the drawn placement area.
class PressureRodsFollower final : public ToolWindowFollower {
 public:
  QPointer<PressureRodsWindow> window;
  void ClearManual() override {
    if (window) window->Editor().SetManual(false);
  }
  void RodsMouseUp(int32_t mode, int32_t shift, float x, float y) override {
    if (window) window->RodsMouseUp(mode, shift, x, y);
  }
  bool RodsRightMouseClick(float x, float y) override { return window && window->RodsRightMouseClick(x, y); }
  void UseDefinedArea() override {
    if (window) window->UseDefinedArea();
  }
  void RefreshDisplay() override {
    if (window) window->RefreshDisplay();
  }
};

// The probes editor as the main window sees it: the current board, net and test point.
class ProbesEditFollower final : public ToolWindowFollower {
 public:
  QPointer<ProbesEditWindow> window;
  bool hooked = false;
  void SetCBBoard(qsb::CircuitBoard* board) override {
    if (window) window->Editor().SetCB(board);
  }
  void SetProbesSelected(qsb::CircuitBoard* board) override {
    if (window) window->Editor().SetProbesSelected(board);
  }
  void SetProbesDisplay(qsb::CircuitBoard* board) override {
    if (window) window->Editor().SetProbesDisplay(board);
  }
  void ClearSelectOptionControls() override {
    if (window) window->Editor().ClearSelectOptionControls();
  }
  void ShowLastNumberUsed(const std::string& caption) override {
    if (!window) return;
    window->Editor().caption = caption;
    window->ShowState();
  }
  void SetCurrentNet(qsb::Net* net) override {
    if (window) window->Editor().SetCurrentNet(net);
  }
  void SetProbe(int32_t index) override {
    if (window) window->Editor().SetProbe(index);
  }
};

// The window a request names as its owner: the shown window of that name, else the main window.
QWidget* ShownOwnerOrMain(QMainWindow& main, const std::string& name) {
  if (!name.empty())
    for (QWidget* w : main.findChildren<QWidget*>(QString::fromStdString(name)))
      if (w->isVisible()) return w;
  return &main;
}

// Registers the form names (a window may have more than one): make() builds the window (owned by the main
// window, or by the shown window the request names; deleted when closed). With closeOnModelChange the
// window closes when the session's model is replaced or emptied, so it never shows boards that are gone.
// `raised` prepares the window again when a request finds it already shown (it is not rebuilt);
// either way the window is then shown as the request places it.
void AddSingleWindow(QtMainCommandHost& host, QMainWindow& owner, std::initializer_list<const char*> forms,
                     std::function<QWidget*(const FormRequest&)> make, bool closeOnModelChange = false,
                     std::function<void(QWidget&, const FormRequest&)> raised = {}) {
  auto slot = std::make_shared<SingleWindow>();
  if (closeOnModelChange)
    slot->modelFollower = CurrentSession().ModelChanged.Connect([weak = std::weak_ptr<SingleWindow>(slot)] {
      if (const auto held = weak.lock(); held && held->window) held->window->close();
    });
  auto open = [&host, &owner, slot, make = std::move(make), raised = std::move(raised)](const FormRequest& request) {
    if (slot->window && !slot->window->isVisible()) {
      slot->window->deleteLater();
      slot->window = nullptr;
    }
    if (!slot->window) {
      QWidget* w = make(request);
      if (!w) return;
      // A request naming its owner (a shown window) parents the window there, so it stays with it.
      w->setParent(ShownOwnerOrMain(owner, request.owner), w->windowFlags() | Qt::Window);
      w->setAttribute(Qt::WA_DeleteOnClose);
      slot->window = w;
    } else {
      // Asked for again while open: the same window is prepared and shown again as asked, and
      // belongs from then on to the shown window the request names.
      if (QWidget* named = ShownOwnerOrMain(owner, request.owner);
          named != &owner && slot->window->parentWidget() != named)
        slot->window->setParent(named, slot->window->windowFlags() | Qt::Window);
      slot->window->activateWindow();
      if (raised) raised(*slot->window, request);
    }
    host.ShowPlaced(*slot->window, request);
  };
  for (const char* form : forms) host.AddForm(form, open);
}

// A form over a logic object it does not own: the logic lives as long as the form.
// The package editor's answer to the main window's current part.
class PackageWindowFollower final : public ToolWindowFollower {
 public:
  explicit PackageWindowFollower(PackageWindow* w) : window_(w) {}
  void SetPackageView(qsb::GCPackage* package, bool flag) override {
    if (!window_ || !package || !window_->State().Packages()) return;
    for (const auto& p : *window_->State().Packages())
      if (p.get() == package) return window_->SetPackageView(p, flag);
  }

 private:
  QPointer<PackageWindow> window_;
};


// The package editor over the current board, with its package viewer; it follows the main
// window's current part while it is open.
QWidget* MakePackageWindow(QtMainCommandHost& host, QMainWindow& owner) {
  auto* viewer = new PackageViewerWidget;
  auto* w = new PackageWindow(viewer, [viewer](const std::shared_ptr<qsb::GCPackage>& package) {
    viewer->Control().SetPackage(package);
    viewer->Refresh();
  });
  w->AttachViewer(&viewer->Control());
  w->refreshViewer = [viewer] { viewer->Refresh(); };
  // File > "Load Pick and Place Package": the text import wizard as a pick and place import of
  // the editor's board.
  w->State().openPickAndPlaceWizard = [&host](qsb::CircuitBoard* board) {
    OpenBomWizardOnBoard(host, kBomWizardPickAndPlace, board);
  };
  w->SetCB(CurrentSession().CurrentBoard().get());
  // The main window's package-height keepout table: the "Keepout" tab and the keepout items.
  if (Program().subsystems)
    if (auto* dft = Program().subsystems->Find<DftSubsystem>()) w->SetKeepoutTable(&dft->KeepoutTable());
  if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
    w->setCurrentPart = [main](const std::shared_ptr<qsb::Part>& part) {
      main->Views().SetCurrentPart(part, true, false, nullptr);
    };
    // The editor's display unit starts as the main board view's.
    w->RefreshDisplay(static_cast<int32_t>(main->Views().Quorvex1().Units()));
    auto follower = std::make_shared<PackageWindowFollower>(w);
    main->Views().Followers().Register("frmPackages", follower);
    QObject::connect(w, &QObject::destroyed, [follower] {});  // kept alive by the connection while the window lives
  }
  return w;
}

// The device editor follows the main window's current part while it is open.
class DeviceWindowFollower final : public ToolWindowFollower {
 public:
  explicit DeviceWindowFollower(DeviceWindow* window) : window_(window) {}
  void SetPart(qsb::Part* part, bool) override {
    if (window_) window_->SetPart(part);
  }
  void ShowDevice(const std::shared_ptr<qsb::Device>& device, bool force, bool showInTree) override {
    if (window_) window_->ShowDevice(device, force, showInTree);
  }

 private:
  QPointer<DeviceWindow> window_;
};

DeviceWindow* MakeDeviceWindow(QMainWindow& owner) {
  auto* w = new DeviceWindow;
  if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
    auto follower = std::make_shared<DeviceWindowFollower>(w);
    main->Views().Followers().Register("frmDevice", follower);
    QObject::connect(w, &QObject::destroyed, [follower] {});  // kept alive by the connection while the window lives
  }
  return w;
}

// The parallel parts window follows the main window's current board while it is open.
class ParallelPartsFollower final : public ToolWindowFollower {
 public:
  explicit ParallelPartsFollower(ParallelPartsWindow* window) : window_(window) {}
  void SetCB(clsMyCircuitBoard* myCB) override {
    if (window_) window_->SetCB(myCB);
  }

 private:
  QPointer<ParallelPartsWindow> window_;
};

// The layer thickness window shows the cut-down areas drawn in the board view while it is open.
class LayerThicknessFollower final : public ToolWindowFollower {
 public:
  explicit LayerThicknessFollower(LayerThicknessWindow* window) : window_(window) {}
  // The window works on the session's current board when that is the board given.
  void SetCBBoard(qsb::CircuitBoard* board) override {
    auto current = CurrentSession().CurrentBoard();
    if (!window_ || !current || current.get() != board) return;
    window_->Logic().SetCB(current);
    window_->RefreshDisplay();
  }
  void RefreshDisplay() override {
    if (!window_) return;
    window_->RefreshDisplay();
    window_->SelectAreaRows();
  }

 private:
  QPointer<LayerThicknessWindow> window_;
};

QWidget* MakeLayerThicknessWindow(QMainWindow& owner) {
  auto* w = new LayerThicknessWindow(CurrentSession().CurrentBoard());
  // Beads that sat in a deleted cut-down take the stencil's own thickness again.
  w->Logic().cutDownsDeleted = [] {
    if (Program().window.designViewMode == 3 && InstalledBeadsRefreshHook()) InstalledBeadsRefreshHook()();
  };
  if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
    auto follower = std::make_shared<LayerThicknessFollower>(w);
    main->Views().Followers().Register("frmLayerThickness", follower);
    QObject::connect(w, &QObject::destroyed, [follower] {});  // kept alive by the connection while the window lives
  }
  return w;
}

QWidget* MakeParallelPartsWindow(QMainWindow& owner) {
  auto* w = new ParallelPartsWindow;
  w->SetCB(gfGetMyCB(CurrentSession().CurrentBoard().get()).get());
  if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
    w->focusBoardView = [main] {
      main->activateWindow();
      main->Quorvex1().setFocus();
    };
    auto follower = std::make_shared<ParallelPartsFollower>(w);
    main->Views().Followers().Register("frmParallelParts", follower);
    QObject::connect(w, &QObject::destroyed, [follower] {});  // kept alive by the connection while the window lives
  }
  return w;
}

// The board data editor follows the main window's current board, part and net while it is open.
class BoardEditorFollower final : public ToolWindowFollower {
 public:
  explicit BoardEditorFollower(BoardEditorWindow* window) : window_(window) {}
  void SetMyCB(clsMyCircuitBoard* myCB) override {
    if (window_) window_->SetMyCB(myCB);
  }
  void FindPart(const std::string& name, bool /*flag*/) override {
    if (window_) window_->FindPart(name);
  }
  void FindNet(const std::string& name) override {
    if (window_) window_->FindNet(name);
  }
  void RefreshDisplay() override {
    if (window_) window_->RefreshDisplay();
  }

 private:
  QPointer<BoardEditorWindow> window_;
};

// The board data editor over the current board; its saves reach the project trees and the main
// window's probe counts and views.
QWidget* MakeBoardEditorWindow(QtMainCommandHost& host, QMainWindow& owner) {
  auto* w = new BoardEditorWindow;
  // "Load Pick And Place File": the wizard in its pick and place mode on the board being edited.
  w->openPickAndPlaceWizard = [&host](qsb::CircuitBoard* board) {
    OpenBomWizardOnBoard(host, kBomWizardPickAndPlace, board);
  };
  // Only the main view's own keys: the main window's other short cuts stay with the main window.
  w->passKeyToView = [](const QKeyEvent& event) {
    gfPassKeyToMainView(gfQtKeyCode(event.key()), gfQtShift(event.modifiers()));
  };
  BoardEditorCalls& calls = w->State().calls;
  // The editor's saves and net deletes renew the project trees' nodes; the current-item trees
  // caption their nodes their own way (a current net's node carries its board's caption).
  auto eachTree = [](const std::function<void(platform::TreeView&)>& f) {
    for (int index : {trees::kFixture, trees::kCBDef, trees::kCircuitBoard, trees::kTester})
      if (platform::TreeView* tree = ProjectTree(index)) f(*tree);
  };
  calls.updatePartNodes = [eachTree](qsb::CircuitBoard& board) {
    eachTree([&](platform::TreeView& tree) { gsUpdatePartNodes(tree, board); });
  };
  calls.updateNetNodes = [eachTree](qsb::CircuitBoard& board) {
    eachTree([&](platform::TreeView& tree) { gsUpdateNetNodes(tree, board); });
  };
  calls.updateNetNodeText = [eachTree](const std::string& name, int32_t netID, qsb::CircuitBoard& board) {
    eachTree([&](platform::TreeView& tree) { gsUpdateNetNodeText(tree, name, netID, board); });
  };
  calls.updateProbeCounts = [](clsMyCircuitBoard& myCB) {
    myCB.UpdateProbeCounts(MainWindow().ProbesTree(), true);
    MainWindow().ListCBProbeCounts();
  };
  calls.clearCurrentNet = [] { MainWindow().SetCurrentNet(nullptr, false, nullptr); };
  calls.runGerberLoad = [] { gsMenuRunVentrixGerberLoad(); };
  if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
    QPointer<QMainWindow> alive(&owner);
    calls.setCurrentPart = [main, alive](const std::shared_ptr<qsb::Part>& part) {
      if (alive) main->Views().SetCurrentPart(part, true, false, nullptr);
    };
    calls.setCurrentNet = [main, alive](const std::shared_ptr<qsb::Net>& net) {
      if (alive) main->Views().SetCurrentNet(net, false, nullptr);
    };
    calls.setCurrentTP = [main, alive](qsb::Fixture* set, int32_t index) {
      if (alive) main->Views().SetCurrentTP(set, index, true, false, 0);
    };
  }
  w->afterSave = [] { MainWindow().RedrawViewPorts(); };
  w->redrawViews = [] { MainWindow().RedrawViewPorts(); };
  w->redrawAll = [] { MainWindow().RedrawAll(); };
  w->SetMyCB(gfGetMyCB(CurrentSession().CurrentBoard().get()).get());
  if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
    auto follower = std::make_shared<BoardEditorFollower>(w);
    main->Views().Followers().Register("frmCBEdit", follower);
    QObject::connect(w, &QObject::destroyed, [follower] {});  // kept alive by the connection while the window lives
  }
  return w;
}

// The tip choice window lists the tips of the main window's current test point while it is open.
class SelectProbeTipsFollower final : public ToolWindowFollower {
 public:
  explicit SelectProbeTipsFollower(SelectProbeTipsWindow* window) : window_(window) {}
  void ListProbeTips(int32_t index, clsMyCircuitBoard* myCB) override {
    // The window keeps its board weakly, so it takes the board's own per-board object.
    if (window_ && myCB) window_->ListProbeTips(index, gfGetMyCB(myCB->CB.get()));
  }

 private:
  QPointer<SelectProbeTipsWindow> window_;
};

QWidget* MakeSelectProbeTipsWindow(QMainWindow& owner) {
  auto* w = new SelectProbeTipsWindow;
  if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
    auto follower = std::make_shared<SelectProbeTipsFollower>(w);
    main->Views().Followers().Register("frmSelectProbeTips", follower);
    QObject::connect(w, &QObject::destroyed, [follower] {});  // kept alive by the connection while the window lives
  }
  return w;
}

// The clock type window edits the net and node the project tree's clock type node hands it.
class ClockTypeFollower final : public ToolWindowFollower {
 public:
  explicit ClockTypeFollower(ClockTypeWindow* window) : window_(window) {}
  void SetNetAndNod(const std::shared_ptr<qsb::Net>& net, platform::TreeView* tree,
                    const std::string& nodeKey) override {
    if (window_) window_->SetNetAndNod(net, tree, nodeKey);
  }

 private:
  QPointer<ClockTypeWindow> window_;
};

QWidget* MakeClockTypeWindow(QMainWindow& owner) {
  auto* w = new ClockTypeWindow;
  if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
    auto follower = std::make_shared<ClockTypeFollower>(w);
    main->Views().Followers().Register("frmClockType", follower);
    QObject::connect(w, &QObject::destroyed, [follower] {});  // kept alive by the connection while the window lives
  }
  return w;
}

// The layer window takes the focus back after a drag or click of its picking modes in the board view.
class LayerWindowFollower final : public ToolWindowFollower {
 public:
  explicit LayerWindowFollower(LayerWindow* window) : window_(window) {}
  void TakeFocus() override {
    if (window_ && window_->Form().takeFocus) window_->Form().takeFocus();
  }

 private:
  QPointer<LayerWindow> window_;
};

QWidget* MakeLayerWindow(QMainWindow& owner) {
  auto* w = new LayerWindow(gfrmLayer());
  if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
    auto follower = std::make_shared<LayerWindowFollower>(w);
    main->Views().Followers().Register("frmLayer", follower);
    QObject::connect(w, &QObject::destroyed, [follower] {});  // kept alive by the connection while the window lives
  }
  return w;
}

template <typename Logic, typename Form>
QWidget* FormWithLogic(const std::function<void(Logic&)>& setUp = {}) {
  auto* logic = new Logic;
  if (setUp) setUp(*logic);
  auto* form = new Form(*logic);
  QObject::connect(form, &QObject::destroyed, [logic] { delete logic; });
  return form;
}

}  // namespace

void AddFormOpeners(QtMainCommandHost& host, QMainWindow& owner) {
  AddBomWizardOpener(host, owner);
  AddProbeResizeOpener(host, owner);
  InstallAddBoardWindows(owner);
  // Pick-and-place data of the add-board dialog: the wizard in its pick-and-place mode on the
  // board, the file loaded.
  gAddBoardWindows().showPickAndPlace = [&host, held = QPointer<QMainWindow>(&owner)](
                                            const std::shared_ptr<qsb::CircuitBoard>& board, const std::string& path) {
    if (!held) return;
    OpenBomWizardOnBoard(host, kBomWizardPickAndPlace, board.get());
    BomWizardWindow* shown = nullptr;
    for (QWidget* w : held->findChildren<QWidget*>())
      if (auto* wizard = dynamic_cast<BomWizardWindow*>(w); wizard && wizard->isVisible()) shown = wizard;
    if (shown) shown->LoadAndShowSource(path);
  };
  AddSingleWindow(host, owner, {"frmPanels"}, [](const FormRequest&) { return new PanelsWindow; });
  AddCircuitDesignOpener(host, owner);
  AddPartTestsOpener(host, owner);
  AddTestMatrixOpener(host, owner);
  AddPartTypeMapOpener(host, owner);
  AddSingleWindow(host, owner, {"frmDefaultTipTypes", "frmTipTypes"},
                  [](const FormRequest&) { return new DefaultTipsWindow; });
  AddSingleWindow(host, owner, {"frmProbeDef", "frmProbeDefs"},
                  [](const FormRequest&) { return new ProbeTipsWindow; });
  AddSingleWindow(host, owner, {"frmSpring"}, [](const FormRequest&) { return new SpringWindow; });
  AddSingleWindow(host, owner, {"frmDFTSettings"}, [](const FormRequest& request) -> QWidget* {
    auto* dft = ProgramSubsystems().Find<DftSubsystem>();
    if (!dft) return nullptr;
    if (dft->DftSettings().rules.empty()) gsResetDFTSpacingTable(dft->DftSettings().rules);
    auto* window = new DftSettingsDialog(dft->DftSettings(), dft->Dialog());
    // The main window's package-height keepouts, edited in place.
    window->Logic().keepouts = &dft->KeepoutTable();
    window->Logic().useDefaultHeightKeepouts = &dft->UseDefaultHeightKeepouts();
    window->Logic().showPartKeepouts = [] {
      gsSetPartOutlineTolerancesVisible(CurrentSession().CurrentProduct().get(), true);
      MainWindow().RedrawViewPorts();
    };
    window->RefreshDisplay();
    if (!request.tab.empty()) window->ShowTab(request.tab);
    return window;
  }, false, [](QWidget& open, const FormRequest& request) {
    // Shown again from another command: that command's tab.
    if (auto* window = dynamic_cast<DftSettingsDialog*>(&open); window && !request.tab.empty())
      window->ShowTab(request.tab);
  });
  // The report format prompt: when it closes (OK, Cancel, Enter or Esc) the "RF" items of every
  // toolbar show the format again.
  AddSingleWindow(host, owner, {"frmFormatPrompt"}, [](const FormRequest&) -> QWidget* {
    auto* prompt = new FormatPromptDialog;
    prompt->setObjectName(QStringLiteral("frmFormatPrompt"));
    QObject::connect(prompt, &QDialog::finished, [] { psShowReportFormat(); });
    return prompt;
  });
  AddSingleWindow(host, owner, {"frmProbeSpacing"}, [](const FormRequest&) {
    // The tester reset follows the current tester's place in the tester list.
    return new SeparationRulesWindow(FormSettings(), TesterTrack().gCurrentTester);
  });
  AddSingleWindow(host, owner, {"frmProbeDrillSize"},
                  [](const FormRequest&) { return new DrillSizesWindow(FormSettings()); });
  AddSingleWindow(
      host, owner, {"frmSelectProbeTips"}, [&owner](const FormRequest&) { return MakeSelectProbeTipsWindow(owner); },
      true);
  AddSingleWindow(
      host, owner, {"frmClockType"}, [&owner](const FormRequest&) { return MakeClockTypeWindow(owner); }, true);
  AddSingleWindow(
      host, owner, {"frmNetClass"},
      [&host](const FormRequest&) {
        // The printed findings: the report window, modeless over the main window.
        return FormWithLogic<frmNetClass, NetClassForm>([&host](frmNetClass& window) {
          window.showReport = [&host] { host.OpenForm(FormRequest{"frmGeneralPrint", FormPlacement::ShowForm}); };
        });
      },
      true);
  AddSingleWindow(
      host, owner, {"frmNetProbe"},
      [](const FormRequest&) { return FormWithLogic<frmNetProbe, NetProbeForm>(); }, true);
  AddSingleWindow(host, owner, {"frmSetPartType"}, [&owner](const FormRequest&) {
    std::vector<std::string> names = DeviceTypeKeyTable();
    std::stable_sort(names.begin(), names.end());
    auto* window = new SetPartTypeWindow(FormSettings(), std::move(names),
                                         [] { return CurrentSession().CurrentBoard().get(); });
    // A visible BOM window is given the board again so that it shows the new types.
    if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
      window->afterRun = [main](qsb::CircuitBoard* board) {
        main->Views().Followers().Follow("frmBOM", [board](ToolWindowFollower& f) { f.SetCircuitBoard(board); });
      };
    }
    return window;
  });
  AddSingleWindow(
      host, owner, {"frmParallelParts"}, [&owner](const FormRequest&) { return MakeParallelPartsWindow(owner); },
      true, [](QWidget& shown, const FormRequest&) {
        if (auto* window = dynamic_cast<ParallelPartsWindow*>(&shown))
          window->SetCB(gfGetMyCB(CurrentSession().CurrentBoard().get()).get());
      });
  // One versions editor, bound to the current board from the Tools menu and to a combo's board
  // from "Edit Versions".
  auto versionsEditor = std::make_shared<QPointer<VersionsWindow>>();
  AddSingleWindow(host, owner, {"frmVersions"}, [versionsEditor, &owner, &host](const FormRequest&) {
    auto* window = new VersionsWindow;
    *versionsEditor = window;
    window->Assembly().Tab().showPrintWindow = [&host] {
      host.OpenForm(FormRequest{"frmPrint", FormPlacement::ShowForm});
    };
    if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
      window->Editor().refreshAllVersionCombos = [main] { main->Views().Calls().SetVersionCombos(); };
      window->Editor().redrawViews = [main] { main->Views().RedrawAll(); };
    }
    window->Editor().SetCB(CurrentSession().CurrentBoard().get());
    return window;
  }, false, [](QWidget& shown, const FormRequest& request) {
    // A request that hands the current board binds the open editor to it again.
    if (auto* editor = dynamic_cast<VersionsWindow*>(&shown); editor && request.board)
      editor->Editor().SetCB(CurrentSession().CurrentBoard().get());
  });
  QObject::connect(&owner, &QObject::destroyed, [] {
    ShowVersionsEditorHook() = nullptr;
    RefreshVersionsEditorHook() = nullptr;
    FillAssemblyNotesHook() = nullptr;
  });
  FillAssemblyNotesHook() = [versionsEditor] {
    if (*versionsEditor) (*versionsEditor)->Assembly().RefillNotes();
  };
  RefreshVersionsEditorHook() = [versionsEditor] {
    if (*versionsEditor && (*versionsEditor)->isVisible()) (*versionsEditor)->Editor().RefreshVersions();
  };
  ShowVersionsEditorHook() = [versionsEditor, &host, alive = QPointer<QMainWindow>(&owner)](
                                 qsb::CircuitBoard* board) {
    if (!alive) return;
    host.OpenForm(FormRequest{"frmVersions", FormPlacement::Own});
    if (*versionsEditor) (*versionsEditor)->Editor().SetCB(board);
  };
  AddSingleWindow(host, owner, {"frmMatchFilter"}, [](const FormRequest&) { return new CompareOptionsWindow; });
  AddSingleWindow(host, owner, {"frmComponent"}, [](const FormRequest&) { return new ComponentWindow; });
  auto probesFollower = std::make_shared<ProbesEditFollower>();
  AddSingleWindow(host, owner, {"frmProbesEdit"}, [probesFollower, &owner, &host](const FormRequest&) {
    auto* window = new ProbesEditWindow;
    probesFollower->window = window;
    // "Print" > "Selected Probes": the report window, modeless, owned by the main window.
    window->Editor().hooks.showReport = [&host] {
      host.OpenForm(FormRequest{"frmGeneralPrint", FormPlacement::ShowForm});
    };
    if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
      ToolWindowFollowers& followers = main->Views().Followers();
      followers.Register("frmProbesEdit", probesFollower);
      if (!probesFollower->hooked)
        followers.isFormVisible = [previous = followers.isFormVisible, probesFollower](const std::string& form) {
          if (form == "frmProbesEdit") return probesFollower->window && probesFollower->window->isVisible();
          return previous ? previous(form) : false;
        };
      probesFollower->hooked = true;
      // "&Find" opens the search window over the current board.
      window->Editor().hooks.showSearch = [&host](int32_t kind) {
        FormRequest r{"frmSearch", FormPlacement::Own};
        r.mode = kind;
        r.board = true;
        r.owner = "frmProbesEdit";
        host.OpenForm(r);
      };
      // The editor's current-net mode makes its net the main window's current net.
      window->Editor().hooks.setCurrentNet = [main](qsb::Net* net) {
        main->Views().SetCurrentNet(net, false, nullptr);
      };
    }
    return window;
  }, false, [](QWidget& shown, const FormRequest&) {
    // Asked for again while shown: the current board's probes and their selection listed anew.
    if (auto* editor = dynamic_cast<ProbesEditWindow*>(&shown)) editor->ShowBoard();
  });
  // The numbering page's "Advanced" opens the probes editor, then shows it the current board's
  // set and selection (also when the editor was open already).
  gNumberingPage().hooks.showProbesEditor = [&host, probesFollower] {
    host.OpenForm(FormRequest{"frmProbesEdit", FormPlacement::ShowForm});
    if (probesFollower->window) probesFollower->window->ShowBoard();
  };
  AddSingleWindow(host, owner, {"frmPinMap"},
                  [](const FormRequest&) { return new PinMapWindow(FormSettings()); });
  // Opened again while shown, the editor is entered anew for the current board (its current
  // part's package shown).
  AddSingleWindow(
      host, owner, {"frmPackages"}, [&host, &owner](const FormRequest&) { return MakePackageWindow(host, owner); },
      true, [](QWidget& shown, const FormRequest&) {
        if (auto* editor = dynamic_cast<PackageWindow*>(&shown)) editor->SetCB(CurrentSession().CurrentBoard().get());
      });
  // Opened again while shown, the editor loads the current board anew (asking first about edits).
  AddSingleWindow(
      host, owner, {"frmCBEdit"}, [&host, &owner](const FormRequest&) { return MakeBoardEditorWindow(host, owner); },
      true, [](QWidget& shown, const FormRequest&) {
        if (auto* editor = dynamic_cast<BoardEditorWindow*>(&shown))
          editor->SetMyCB(gfGetMyCB(CurrentSession().CurrentBoard().get()).get());
      });
  AddSingleWindow(
      host, owner, {"frmDevice"},
      [&host, &owner](const FormRequest&) {
        auto* w = MakeDeviceWindow(owner);
        // "Edit Pin Map" and "Find" > "Device" open the main window's own windows.
        w->openForm = [&host](const std::string& form, int32_t mode) {
          FormRequest r{form, FormPlacement::Own};
          r.mode = mode;
          if (form == "frmPinMap") r.owner = "frmDevice";  // the pin map belongs to the device editor
          // The part type window is modal: the editor recolours its trees after it closes.
          if (form == "frmSetPartType") {
            r.placement = FormPlacement::ShowForm;
            r.modal = true;
          }
          host.OpenForm(r);
        };
        return w;
      },
      true);
  AddSingleWindow(host, owner, {"frmDefaults"}, [](const FormRequest&) { return new DefaultsWindow; });
  AddSingleWindow(host, owner, {"frmTip"}, [](const FormRequest&) { return new TipOfTheDayWindow; });
  AddSingleWindow(host, owner, {"frmPlotImport"}, [](const FormRequest&) { return new PlotImportWindow; });
  AddSingleWindow(host, owner, {"frmLayer"}, [&owner](const FormRequest&) { return MakeLayerWindow(owner); });
  AddSingleWindow(host, owner, {"frmGerber"}, [](const FormRequest&) { return new GerberWindow(gfrmGerber()); });
  AddSingleWindow(host, owner, {"frmReports"}, [](const FormRequest&) {
    auto* window = new ReportsWindow;
    window->openHelp = [](std::string& error) { return gfOpenHelpContents(error); };
    // The reports window's own about box: modal, owned by the reports window.
    window->showAbout = [window] {
      auto* about = new AboutWindow(window);
      about->setAttribute(Qt::WA_DeleteOnClose);
      about->setModal(true);
      about->show();
    };
    return window;
  });
  AddSingleWindow(host, owner, {"frmGuidePins"}, [](const FormRequest&) { return new GuidePinsWindow; });
  auto rodsFollower = std::make_shared<PressureRodsFollower>();
  AddSingleWindow(
      host, owner, {"frmPressureRods"},
      [rodsFollower, &owner](const FormRequest&) {
        auto* window = new PressureRodsWindow;
        rodsFollower->window = window;
        if (auto* main = dynamic_cast<class MainWindow*>(&owner))
          main->Views().Followers().Register("frmPressureRods", rodsFollower);
        return window;
      },
      true);
  // The followers are registered with the first window: the main views exist by then.
  auto printFollower = std::make_shared<PrintWindowFollower>();
  AddSingleWindow(host, owner, {"frmPrint"}, [printFollower, &owner, &host](const FormRequest&) {
    auto* window = new PrintWindow;
    printFollower->window = window;
    window->showReport = [&host] {
      FormRequest request{"frmGeneralPrint", FormPlacement::Own};
      request.owner = "frmPrint";
      host.OpenForm(request);
    };
    auto* main = dynamic_cast<class MainWindow*>(&owner);
    if (!main) return window;
    MainViews& views = main->Views();
    ToolWindowFollowers& followers = views.Followers();
    followers.Register("frmPrint", printFollower);
    if (!printFollower->hooked) followers.isFormVisible = [previous = followers.isFormVisible, printFollower](const std::string& form) {
      if (form == "frmPrint") return printFollower->window && printFollower->window->isVisible();
      return previous ? previous(form) : false;
    };
    printFollower->hooked = true;
    views.gPrintWindowOpen = true;
    QObject::connect(window, &QObject::destroyed, [&views] { views.gPrintWindowOpen = false; });
    return window;
  });
  AddSingleWindow(host, owner, {"frmLumeroftOptions"}, [](const FormRequest&) {
    return new ColorOptionsWindow([] {
      gsSaveProbeColors();
      gsSavePadAccessColors();
    });
  });
  // The bead windows tell the bead design page of their changes.
  const auto beadPage = [&owner]() -> BeadDesignPage* {
    auto* main = dynamic_cast<class MainWindow*>(&owner);
    return main && main->Panes().BeadPage() ? &main->Panes().BeadPage()->Page() : nullptr;
  };
  // Every showing hands the window the program's design again (a new copy of its tables).
  AddSingleWindow(
      host, owner, {"frmBeadDef"},
      [beadPage](const FormRequest&) {
        auto* w = new BeadDefWindow(MainBeadDesignShared());
        w->Logic().showDesignCaption = [beadPage](const std::string& caption) {
          if (BeadDesignPage* page = beadPage()) page->SetBeadDefDesignViewListBox(caption);
        };
        return w;
      },
      false,
      HandOverMainBeadDesign<BeadDefWindow>);
  // Asked for again while open, the stencil and defaults windows take the page's design of the
  // moment: the board may have changed since, and with it the design the page edits.
  AddSingleWindow(
      host, owner, {"frmStencilSettings"},
      [beadPage](const FormRequest&) {
        auto* w = new StencilSettingsWindow(MainBeadDesignShared());
        w->Logic().refreshMainWindow = [beadPage] {
          if (BeadDesignPage* page = beadPage()) page->RefreshInstalledBeads(false);
        };
        return w;
      },
      false,
      HandOverMainBeadDesign<StencilSettingsWindow>);
  AddSingleWindow(
      host, owner, {"frmBeadDefaults"},
      [beadPage](const FormRequest&) {
        auto* w = new BeadDefaultsWindow(MainBeadDesignShared());
        // A new metal ratio or mask allowance changes the installed beads' heights and openings.
        w->Logic().refreshMainWindow = [beadPage] {
          if (BeadDesignPage* page = beadPage()) page->RefreshInstalledBeads(false);
        };
        return w;
      },
      false,
      HandOverMainBeadDesign<BeadDefaultsWindow>);
  AddSingleWindow(
      host, owner, {"frmBeadMaskPrint"},
      [](const FormRequest&) {
        // The design works on the current board.
        gfBeadDesignOnCurrentBoard();
        return new BeadMaskPrintWindow(MainBeadDesignShared());
      },
      true,
      [](QWidget& open, const FormRequest&) {
        // Pressed again while open: bound again, so beads placed or deleted since are in the layers.
        if (auto* print = dynamic_cast<BeadMaskPrintWindow*>(&open)) {
          gfBeadDesignOnCurrentBoard();
          print->SetBeadEdit(MainBeadDesignShared());
        }
      });
  AddSingleWindow(host, owner, {"frmTransferProbes"}, [](const FormRequest&) { return new TransferProbesWindow; });
  AddSingleWindow(host, owner, {"frmLayerThickness"}, [&owner](const FormRequest&) { return MakeLayerThicknessWindow(owner); },
                  true);
  AddSingleWindow(
      host, owner, {"frmBeadNetRows"},
      [&host](const FormRequest&) {
        auto* w = new BeadNetRowsWindow;
        w->showReport = [&host] { host.OpenForm(FormRequest{"frmGeneralPrint", FormPlacement::ShowForm}); };
        return w;
      },
      true);
  // The report window: one form over the program's report logic, showing the latest report.
  auto report = std::make_shared<QPointer<GeneralReportForm>>();
  host.AddForm("frmGeneralPrint", [&host, &owner, report](const FormRequest& request) {
    QWidget* parent = ShownOwnerOrMain(owner, request.owner);
    if (!*report) {
      auto* form = new GeneralReportForm(frmGeneralPrint(), parent);
      form->setWindowFlags(form->windowFlags() | Qt::Window);
      form->setAttribute(Qt::WA_DeleteOnClose);
      *report = form;
    } else if ((*report)->parentWidget() != parent) {
      (*report)->setParent(parent, (*report)->windowFlags());
    }
    (*report)->Refresh();
    // Placed as asked: where it was (owned by the main window), or at the ShowForm place.
    host.ShowPlaced(**report, request);
  });
  AddSingleWindow(host, owner, {"frmAbout"},
                  [&owner](const FormRequest&) { return new AboutWindow(&owner); });
}

}  // namespace qx
