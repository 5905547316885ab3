#include "app/shell/qt/form_openers.h"

#include <QMainWindow>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/fixture/qt/guide_pins_window.h"
#include "app/fixture/qt/pressure_rods_window.h"
#include "app/fixture/qt/transfer_probes_window.h"
#include "app/model/net_class_window.h"
#include "app/model/net_probe_window.h"
#include "app/model/qt/net_identifier_forms.h"
#include "app/model/qt/set_part_type_window.h"
#include "app/tree/qt/parallel_parts_window.h"
#include "app/model/my_fixture.h"
#include "app/library/device_type_tables.h"
#include "app/probes/bead_design.h"
#include "app/probes/qt/bead_windows.h"
#include "app/probes/qt/layer_thickness_window.h"
#include "app/probes/qt/component_window.h"
#include "app/probes/qt/library_windows.h"
#include "app/probes/qt/rule_windows.h"
#include "app/reports/qt/color_options_window.h"
#include "app/reports/qt/print_window.h"
#include "app/reports/qt/reports_window.h"
#include "app/base/general_report.h"
#include "app/base/program_state.h"
#include "app/base/qt/general_report_form.h"
#include "app/shell/qt/about_window.h"
#include "app/shell/qt/bom_wizard_opener.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/pin_map_window.h"
#include "app/library/qt/defaults_window.h"
#include "app/library/qt/device_window.h"
#include "app/library/qt/package_window.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "app/views/qt/package_viewer_widget.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/views/package_viewer.h"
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

// The settings the rule windows mark changed: the program's, or a spare set while the program
// has no settings subsystem (a window then edits the live tables all the same).
SettingsData& FormSettings() {
  static SettingsData spare;
  SettingsData* data = ProgramSettingsData();
  return data ? *data : spare;
}

// The tester reset of the separation rules follows the current tester: the 3070 (or none yet)
// is the first of the tester list; the others take the program's own standard table.
int32_t CurrentTesterIndex() {
  const std::string& key = Program().tables.currentTesterKey;
  return key.empty() || key == "KZ3070|" ? 0 : 1;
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
};

// Registers the form names (a window may have more than one): make() builds the window (owned by the main
// window, deleted when closed); a window still open is only brought to the front. With closeOnModelChange the
// window closes when the session's model is replaced or emptied, so it never shows boards that are gone.
void AddSingleWindow(QtMainCommandHost& host, QMainWindow& owner, std::initializer_list<const char*> forms,
                     std::function<QWidget*(const FormRequest&)> make, bool closeOnModelChange = false) {
  auto slot = std::make_shared<SingleWindow>();
  if (closeOnModelChange)
    slot->modelFollower = CurrentSession().ModelChanged.Connect([weak = std::weak_ptr<SingleWindow>(slot)] {
      if (const auto held = weak.lock(); held && held->window) held->window->close();
    });
  auto open = [&host, &owner, slot, make = std::move(make)](const FormRequest& request) {
    if (slot->window && !slot->window->isVisible()) {
      slot->window->deleteLater();
      slot->window = nullptr;
    }
    if (!slot->window) {
      QWidget* w = make(request);
      if (!w) return;
      w->setParent(&owner, w->windowFlags() | Qt::Window);
      w->setAttribute(Qt::WA_DeleteOnClose);
      slot->window = w;
    } else {
      slot->window->raise();
      slot->window->activateWindow();
      return;
    }
    if (request.placement == FormPlacement::ShowForm) {
      host.PlaceAndShow(*slot->window, request.modal);
    } else {
      slot->window->setWindowModality(request.modal ? Qt::ApplicationModal : Qt::NonModal);
      slot->window->show();
      slot->window->raise();
    }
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
QWidget* MakePackageWindow(QMainWindow& owner) {
  auto* viewer = new PackageViewerWidget;
  auto* w = new PackageWindow(viewer, [viewer](const std::shared_ptr<qsb::GCPackage>& package) {
    viewer->Control().SetPackage(package);
    viewer->Refresh();
  });
  // The current board, else the first board of the current product.
  auto board = CurrentSession().CurrentBoard();
  if (!board)
    if (auto product = CurrentSession().CurrentProduct()) board = product->CircuitBoards().Item(1);
  w->SetCB(board.get());
  if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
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

QWidget* MakeParallelPartsWindow(QMainWindow& owner) {
  auto* w = new ParallelPartsWindow;
  w->SetCB(gfGetMyCB(CurrentSession().CurrentBoard().get()).get());
  if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
    auto follower = std::make_shared<ParallelPartsFollower>(w);
    main->Views().Followers().Register("frmParallelParts", follower);
    QObject::connect(w, &QObject::destroyed, [follower] {});  // kept alive by the connection while the window lives
  }
  return w;
}

template <typename Logic, typename Form>
QWidget* FormWithLogic() {
  auto* logic = new Logic;
  auto* form = new Form(*logic);
  QObject::connect(form, &QObject::destroyed, [logic] { delete logic; });
  return form;
}

}  // namespace

void AddFormOpeners(QtMainCommandHost& host, QMainWindow& owner) {
  AddBomWizardOpener(host, owner);
  AddSingleWindow(host, owner, {"frmDefaultTipTypes", "frmTipTypes"},
                  [](const FormRequest&) { return new DefaultTipsWindow; });
  AddSingleWindow(host, owner, {"frmProbeDef", "frmProbeDefs"},
                  [](const FormRequest&) { return new ProbeTipsWindow; });
  AddSingleWindow(host, owner, {"frmSpring"}, [](const FormRequest&) { return new SpringWindow; });
  AddSingleWindow(host, owner, {"frmProbeSpacing"}, [](const FormRequest&) {
    return new SeparationRulesWindow(FormSettings(), CurrentTesterIndex());
  });
  AddSingleWindow(host, owner, {"frmProbeDrillSize"},
                  [](const FormRequest&) { return new DrillSizesWindow(FormSettings()); });
  AddSingleWindow(
      host, owner, {"frmSelectProbeTips"}, [](const FormRequest&) { return new SelectProbeTipsWindow; },
      true);
  AddSingleWindow(
      host, owner, {"frmNetClass"},
      [](const FormRequest&) { return FormWithLogic<frmNetClass, NetClassForm>(); }, true);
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
      true);
  AddSingleWindow(host, owner, {"frmComponent"}, [](const FormRequest&) { return new ComponentWindow; });
  AddSingleWindow(host, owner, {"frmPinMap"},
                  [](const FormRequest&) { return new PinMapWindow(FormSettings()); });
  AddSingleWindow(
      host, owner, {"frmPackages"}, [&owner](const FormRequest&) { return MakePackageWindow(owner); }, true);
  AddSingleWindow(
      host, owner, {"frmDevice"},
      [&host, &owner](const FormRequest&) {
        auto* w = MakeDeviceWindow(owner);
        // "Edit Pin Map" and "Find" > "Device" open the main window's own windows.
        w->openForm = [&host](const std::string& form, int32_t mode) {
          FormRequest r{form, FormPlacement::Own};
          r.mode = mode;
          host.OpenForm(r);
        };
        return w;
      },
      true);
  AddSingleWindow(host, owner, {"frmDefaults"}, [](const FormRequest&) { return new DefaultsWindow; });
  AddSingleWindow(host, owner, {"frmTip"}, [](const FormRequest&) { return new TipOfTheDayWindow; });
  AddSingleWindow(host, owner, {"frmReports"}, [&host](const FormRequest&) {
    auto* window = new ReportsWindow;
    window->showAbout = [&host] { host.OpenForm(FormRequest{"frmAbout", FormPlacement::Own}); };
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
  AddSingleWindow(host, owner, {"frmPrint"}, [printFollower, &owner](const FormRequest&) {
    auto* window = new PrintWindow;
    printFollower->window = window;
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
  AddSingleWindow(host, owner, {"frmBeadDef"}, [](const FormRequest&) { return new BeadDefWindow(MainBeadDesign()); });
  AddSingleWindow(host, owner, {"frmStencilSettings"},
                  [](const FormRequest&) { return new StencilSettingsWindow(MainBeadDesign()); });
  AddSingleWindow(host, owner, {"frmBeadDefaults"},
                  [](const FormRequest&) { return new BeadDefaultsWindow(MainBeadDesign()); });
  AddSingleWindow(
      host, owner, {"frmBeadMaskPrint"},
      [](const FormRequest&) {
        // The design works on the current board.
        clsBeadEdit& design = MainBeadDesign();
        if (const auto board = CurrentSession().CurrentBoard(); board && design.CB() != board.get())
          design.SetCB(board);
        return new BeadMaskPrintWindow(design);
      },
      true);
  AddSingleWindow(host, owner, {"frmTransferProbes"}, [](const FormRequest&) { return new TransferProbesWindow; });
  AddSingleWindow(
      host, owner, {"frmLayerThickness"},
      [](const FormRequest&) { return new LayerThicknessWindow(CurrentSession().CurrentBoard()); }, true);
  // The report window: one form over the program's report logic, showing the latest report.
  auto report = std::make_shared<QPointer<GeneralReportForm>>();
  host.AddForm("frmGeneralPrint", [&owner, report](const FormRequest&) {
    if (!*report) {
      auto* form = new GeneralReportForm(frmGeneralPrint(), &owner);
      form->setWindowFlags(form->windowFlags() | Qt::Window);
      form->setAttribute(Qt::WA_DeleteOnClose);
      *report = form;
    }
    (*report)->Refresh();
    (*report)->show();
    (*report)->raise();
  });
  AddSingleWindow(host, owner, {"frmAbout"},
                  [&owner](const FormRequest&) { return new AboutWindow(&owner); });
}

}  // namespace qx
