#include "app/shell/fixture_kits.h"

#include <exception>
#include <memory>
#include <vector>

#include "app/fixture/fixture_hardware.h"
#include "app/fixture/plate_state.h"
#include "app/base/captions.h"
#include "app/base/file_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/model/tester_setup.h"
#include "app/testers/grid_design.h"
#include "app/tree/project_tree.h"
#include "app/views/form_windows.h"
#include "app/views/view_helpers.h"
#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// A copy of the kit's drawings owned by the target (their block read back from what the kit's
// drawings write).
std::shared_ptr<qsb::Drawings> CopyDrawings(qsb::Product& kit, qsb::Product& target) {
  auto copy = std::make_shared<qsb::Drawings>(&target);
  if (!kit.pfHasDrawings()) return copy;
  platform::MemoryTextWriter out;
  qsb::psWriteDrawingsXML(*kit.Drawings(), out, "");
  platform::MemoryTextReader in(out.Text());
  std::string first;
  in.ReadLine(first);  // "<Drawings>"
  qsb::psReadDrawingsXML(*copy, in);
  return copy;
}

}  // namespace

bool LoadFixtureKit(qsb::Product* target, std::string& path) {
  ProgramState& p = Program();
  MainWindowServices& w = MainWindow();
  p.flags.gbLoadCancelled = false;
  if (path.empty()) return false;
  if (!gfFileExistsNotEmpty(path)) {
    platform::MsgBox("File Does Not Exist: " + path);
    return false;
  }
  qsb::Quorvex* second = w.BoardView(2);
  auto showViews = [&] {
    for (qsb::Quorvex* v : {&MainView(), second})
      if (v && v->HideView()) v->SetHideView(false);
    w.ClearHideViewsState();
  };
  try {
    auto kit = std::make_shared<qsb::Product>();
    qsb::FileOptions& options = MainView().FileOptions();
    options.SetFormat(qsb::qviFileFormat::qvFFQuorvexXML);
    const auto format = options.FileFormat(path);
    if (format != qsb::qviFileFormat::qvFFQuorvexXML && format != qsb::qviFileFormat::qvFFQuorvexXMLProduct) {
      platform::MsgBox(path + " is not a valid Quorvex Ruvavudez Fixture File!", platform::MsgBoxStyle::OK,
                       "Load Fixture File");
      return false;
    }
    w.SetWaitCursor(true);
    w.ShowProgressBar("Loading Fixture Kit", true);
    MainView().SetHideView(true);
    if (second) second->SetHideView(true);
    const bool loaded = kit->Load(path);
    if (qsb::State().fileStatus == qsb::qviFileStatus::qvFSCancelled) {
      p.flags.gbLoadCancelled = true;
    } else {
      if (!loaded) throw std::runtime_error("the kit file could not be read");
      if (gfIsFormVisible("frmPlates")) gsUnloadForm("frmPlates");
      w.ClearPlateSelection();
      if (!target) target = CurrentSession().System().Products().Item(1).get();
      if (!target) throw std::runtime_error("no product to load the kit into");
      gfLoadGridViewFromProduct(MainView().Grid().get(), kit.get());
      // The new plates and drawings are made whole first; the target changes only then.
      std::vector<std::shared_ptr<qsb::Plate>> plates;
      for (const auto& plate : kit->Plates())
        if (plate) plates.push_back(plate);
      auto drawings = CopyDrawings(*kit, *target);
      const std::string kitName = gfGetProductFixtureKit(kit.get());
      const std::string kitSize = gfGetProductFixtureSize(kit.get());
      CurrentSession().SetProjectChanged(true);
      auto& targetPlates = target->Plates();
      while (targetPlates.Count() > 0) targetPlates.Remove(1);
      for (const auto& plate : plates) targetPlates.Add(plate, plate->Key());
      target->psUpdatePlateContainers();
      target->SetDrawings(drawings);
      gsSetProductFixtureKit(*target, kitName);
      gsSetProductFixtureSize(*target, kitSize);
      w.RefreshSettingsList();
      gsSetDefaultBoardThickness(target, gfPlateVariable(kBoardThicknessVariable));
      w.SetPlatesView(true);
      if (platform::ContainsNoCase(path, "Corvane"))
        p.flags.gKitBank = platform::ContainsNoCase(path, "Full") ? 0 : platform::ContainsNoCase(path, "Bank1") ? 1 : 2;
    }
    w.SetWaitCursor(false);
    w.ShowProgressBar("", false);
    gsRebuildProjectTree();
    showViews();
    return true;
  } catch (...) {
    w.ShowProgressBar("", false);
    w.SetWaitCursor(false);
    try {
      showViews();
    } catch (...) {
    }
    platform::MsgBox("Error opening fixture: " + path);
    return false;
  }
}

void gsSaveFixtureKit(const std::string& path, qsb::Quorvex& view, qsb::Product& product) {
  view.FileOptions().SetSaveLayersAsBinary(false);
  if (!product.Save(path)) throw std::runtime_error("Could not save " + path);
  // Only the coordinate form of the System is set around the save's end, as the kit expects.
  qsb::System& system = view.System();
  system.SetXYTransForm(qsb::qviXYTransForm::qvXYTFUnShifted);
  system.SetXYTransForm(qsb::qviXYTransForm::qvXYTFNone);
}

}  // namespace qx
