/*
 * Opens, saves, clears and creates projects, and brings the previous project back when an open
 * fails. An open checks the file, writes a temporary copy of the open project, clears everything,
 * loads the model and binds its products to their fixture objects; the session's signals go out at
 * the end. A new project takes the same clearing and, for a default kit, the same loader. The
 * functions share the process-wide Program() values and the current session, so the loading flags
 * have to be lowered on failure as well as on success. Clearing runs as separate guarded steps, so
 * one failure does not stop the rest.
 */
#include "app/shell/project_files.h"

#include "app/model/board_versions.h"
#include "app/views/test_head_overlays.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "app/analysis/revision_products.h"
#include "app/fixture/fixture_hardware.h"
#include "app/model/my_fixture.h"
#include "app/fixture/plate_design.h"
#include "app/fixture/plate_select.h"
#include "app/library/device_library_state.h"
#include "app/probes/placement_panel.h"
#include "app/shell/color_options.h"
#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/fixture_lookups.h"
#include "app/base/install_folder.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/saved_file.h"
#include "app/base/session.h"
#include "app/model/tester_setup.h"
#include "app/testers/circuit_edit.h"
#include "app/testers/kit_files.h"
#include "app/testers/tester_list.h"
#include "app/model/tester_options.h"
#include "app/tree/project_tree.h"
#include "app/base/plate_objects.h"
#include "app/views/board_removal.h"
#include "app/views/tree_click_calls.h"
#include "app/views/view_helpers.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Runs one step of a sequence whose steps each run even when one before failed.
template <typename F>
void ProjectFileStep(F&& f) {
  // Whatever f throws ends here unreported. Statements after the throwing one in the same lambda
  // are skipped, so work that must not depend on its neighbour needs a step of its own.
  try {
    f();
  } catch (...) {
  }
}

void HideProgressBar() { MainWindow().ShowProgressBar("", false); }

void TellUnlessQuiet(bool quiet, const std::string& text, const std::string& title = {}) {
  if (!quiet) platform::MsgBox(text, platform::MsgBoxStyle::OK, title);
}

// A kit file: its extension (of the file name, not of a folder) is ".thk" in any case.
bool IsKitPath(std::string_view path) {
  // The folder part is cut off first: "/kits.thk/board" leaves "board", which has no dot and is no
  // kit, while "/kits/B.THK" leaves ".THK" and is one.
  const size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot != std::string_view::npos && platform::EqualsNoCase(name.substr(dot), ".thk");
}

// The empty "Fixture" product with its default plates becomes current, with its fixture object.
void MakeFixtureProductCurrent() {
  // Product and fixture object are looked up before they are added, so calling this again reuses
  // the ones already there.
  auto product = gfGetOrAddProduct(kFixtureProductName, kFixtureProductKey);
  auto fixture = gfGetProductFixture(product.get());
  if (!fixture) fixture = gfAddProductFixture(product);
  Program().myFixture = fixture;
  gsCreateDefaultPlates(product.get());
  gsSetCurrentProduct(product);
}

void FitProduct(qsb::Quorvex* view, qsb::Product* product) {
  if (view && product) view->FitObjectInView(product, kProductFitPercent, qsb::qviSides::qvTop);
}

void FitThumbNail(int index, qsb::Product* product) {
  // The callback holds a bare product pointer and reads the extents when it is called, so the
  // product must live for as long as the thumbnail may call it.
  if (auto* thumb = MainWindow().ThumbNail(index); thumb && product)
    thumb->FitObjectInView(qsb::ThumbViewObject{nullptr,
                                                [product](float& x0, float& y0, float& x1, float& y1) {
                                                  x0 = product->MinX();
                                                  y0 = product->MinY();
                                                  x1 = product->MaxX();
                                                  y1 = product->MaxY();
                                                }},
                           kProductFitPercent, qsb::qviSides::qvTop);
}

// The steps of a completed load: the products bound to their fixture objects, the first set up.
// A restored project (`restoring`) takes back its own name and folders: the file read is a copy.
void BindLoadedProducts(qsb::System& system, const std::string& path, bool restoring = false) {
  ProgramState& p = Program();
  Session& session = CurrentSession();
  // Raised for the whole binding loop and lowered on both ways out; a failure is passed on, so
  // that gfLoadFixtureFile can recover.
  p.flags.gbLoadingProducts = true;
  try {
    qsb::Products& products = system.Products();
    for (const auto& product : products) {
      if (!product) continue;
      // Each product is the collection's current one while its own steps run; the session's
      // current product is chosen only after the loop.
      products.SetCurrent(product);
      gfAddProductFixture(product);
      gsApplyCurrentVersions(product.get());  // parts not fitted in the stored version are hidden
      gsShowPlateDatumMarker(&MainView(), gfGetProbePlate(product.get()).get());
      if (products.Count() > 1 && p.myFixture) p.myFixture->AddNewMyCBs();
    }
    // Items count from 1. The fixture object and the current product are set before
    // gsInitLoadedProduct runs, as it is passed neither.
    if (auto first = products.Item(1)) {
      p.myFixture = gfGetProductFixture(first.get());
      session.SetCurrentProduct(first);
      gsInitLoadedProduct();
    }
  } catch (...) {
    p.flags.gbLoadingProducts = false;
    throw;
  }
  p.flags.gbLoadingProducts = false;
  MainWindow().SetInitialViewAfterLoad();
  gsShowOtherPlates(system, false, nullptr);
  HideProgressBar();
  session.SetProjectChanged(false);
  if (restoring) {
  } else if (IsKitPath(path)) {
    // A kit opens untitled: with an empty path, gfPromptSaveFixture asks for a file name instead
    // of writing over the kit.
    session.SetProjectPath({});
  } else {
    session.SetProjectPath(path);
    gsSaveFolderSetting(path, "DefaultFixtureDir");
  }
  if (!restoring) MainWindow().SetProjectTitle(session.ProjectPath());
  gsSetFixturesTPListMode(&system, p.tables.gnProbeListView, "ALTF|");
  gsSetAltFixturesTPListMode(&system, 1);
  if (!IsKitPath(path) && !restoring) p.lastUsedFolder = gfGetPathOnly(path);
  p.flags.glTestPointCeiling = 0;
  // Both callers turn away a model without products before they come here, so a first item is
  // expected.
  auto first = system.Products().Item(1);
  gsSetCurrentProduct(first);
  MainWindow().SetShowFlexProbes(gfProductHasFlexProbes(first.get()));
}

// The project that was open while another is opened: a copy of its model in a temporary file,
// with its name, document and changed state, so that a failed open can put it back.
struct KeptProject {
  std::string copy;  // "" when nothing was open or the copy could not be written
  std::string path, document;
  bool changed = false;
  KeptProject() = default;
  // Two objects with the same path would each remove the file, so copying is ruled out.
  KeptProject(const KeptProject&) = delete;
  KeptProject& operator=(const KeptProject&) = delete;
  // The object is local to gfLoadFixtureFile, so the temporary file goes when that function ends,
  // whether the load worked or not. A removal that fails is ignored through the error code.
  ~KeptProject() {
    std::error_code ignored;
    if (!copy.empty()) std::filesystem::remove(copy, ignored);
  }
};

// The empty "Fixture" product alone has no boards, so it does not count as a project worth
// keeping. Null products are passed over.
bool HasBoards(qsb::System& system) {
  for (const auto& product : system.Products())
    if (product && product->CircuitBoards().Count() > 0) return true;
  return false;
}

// Keeps a copy of the open project when it has a board; a copy that cannot be written keeps none.
void KeepOpenProject(KeptProject& kept) {
  Session& session = CurrentSession();
  // Returning early leaves kept.copy empty, which later tells gfLoadFixtureFile that there is
  // nothing to restore.
  if (!HasBoards(session.System())) return;
  // Path, document and changed state are noted now, because gsClearProject empties the project
  // path before the new file is read.
  kept.path = session.ProjectPath();
  kept.document = session.DocumentPath();
  kept.changed = session.ProjectChanged();
  // In the user's data folder, under a name of its own.
  std::error_code error;
  const std::filesystem::path folder = gfGetUserDataFolder();
  std::filesystem::create_directories(folder, error);
  // Without a folder there is no copy, but the open still goes on; if it then fails, the empty
  // "Fixture" product takes over.
  if (error) return;
  // The clock's tick count goes into the file name to keep it apart from copies made at other
  // moments.
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string copy = (folder / ("quorvex-open-" + std::to_string(stamp) + ".qxp")).string();
  try {
    session.System().Save(copy, true);
    // Set only once Save has returned, so a half-written file is never taken for a usable copy;
    // the handler below removes such a file.
    kept.copy = copy;
  } catch (...) {
    std::filesystem::remove(copy, error);
  }
}

// Reads the kept copy back as the open project, under its own name and changed state.
void RestoreKeptProject(const KeptProject& kept) {
  ProgramState& p = Program();
  Session& session = CurrentSession();
  // The failed open may have left part of its own model behind, which has to go before the copy is
  // read in.
  gsReleaseProjectObjects();
  MainView().FileOptions().SetFormat(qsb::qviFileFormat::qvFFQuorvexXML);
  qsb::System& system = session.System();
  p.flags.gbProjectLoading = true;
  try {
    system.Load(kept.copy);
  } catch (...) {
    p.flags.gbProjectLoading = false;
    throw;
  }
  p.flags.gbProjectLoading = false;
  // The exception goes to gfLoadFixtureFile, which then falls back to the empty "Fixture" product.
  if (system.Products().Count() == 0) throw std::runtime_error("the open project could not be read back");
  BindLoadedProducts(system, kept.copy, true);
  // With `restoring` set, BindLoadedProducts leaves the path alone, so the project's own name is
  // put back here and the temporary one never shows up as its path.
  session.SetProjectPath(kept.path);
  session.SetDocument(kept.document);
  psLoadProjectNotes(system);
  MainWindow().RedrawThumbNail1();
  FitThumbNail(2, session.CurrentProduct().get());
  session.ModelChanged.Emit();
  session.BoardChanged.Emit(session.CurrentBoard());
  // Comes last because BindLoadedProducts clears the changed mark; a project with unsaved edits
  // must still count as changed after the restore.
  session.SetProjectChanged(kept.changed);
}

}  // namespace

// The callers here stop on kAnswerCancel alone. A cancelled question, a cancelled file dialog and
// a failed write therefore all return it, while a project without changes returns kAnswerNo
// without asking.
int gfPromptSaveFixture(const std::string& currentPath, CommonDialog& dialog) {
  if (!CurrentSession().ProjectChanged()) return kAnswerNo;
  const int answer = AskSaveQuestion("Save changes to the current fixture file?", "New File");
  if (answer != kAnswerYes) return answer;
  std::string path = currentPath.empty() ? gfGetFileNameByKind(dialog, "Fixture", false, "") : currentPath;
  if (path.empty()) return kAnswerCancel;
  try {
    gsSaveFixture(path);
  } catch (const std::exception& e) {
    // The project is not saved: the caller must not go on as if it were.
    ReportSaveFailure(path, e);
    return kAnswerCancel;
  }
  return kAnswerYes;
}

// The path and title, the recent files and the last used folder are updated only after the write
// succeeded, and with the path really written, which may differ from the requested one. On failure
// the wait cursor is taken back, the changed mark stays and the exception reaches the caller.
void gsSaveFixture(const std::string& requested) {
  if (requested.empty()) return;
  const std::string path = gfWritablePath(requested);
  MainWindowServices& w = MainWindow();
  w.SetWaitCursor(true);
  try {
    MakeFolderFor(path);
    CurrentSession().SaveProject(path);
  } catch (...) {
    w.SetWaitCursor(false);
    throw;
  }
  ProgramState& p = Program();
  gsAddFileToMRU(path, "");
  p.lastUsedFolder = gfGetPathOnly(path);
  CurrentSession().SetProjectPath(path);
  w.SetProjectTitle(path);
  w.SetWaitCursor(false);
  CurrentSession().SetProjectChanged(false);
}

// A cancelled dialog gives an empty name and nothing is saved. A failed write is not caught here,
// unlike in gfPromptSaveFixture.
void gsSaveFixtureAs(CommonDialog& dialog, const std::string& initialName) {
  const std::string path = gfGetFileNameByKind(dialog, "Fixture", false, initialName);
  if (!path.empty()) gsSaveFixture(path);
}

// An empty `path` asks the user for a file, and the chosen name is handed back in it. True does
// not prove that a file was read: a load cancelled midway also returns true, with gbLoadCancelled
// set and the empty "Fixture" product current.
bool gfLoadFixtureFile(std::string& path, CommonDialog& dialog, bool quiet) {
  ProgramState& p = Program();
  Session& session = CurrentSession();
  MainWindowServices& w = MainWindow();
  p.flags.gbLoadCancelled = false;
  bool result = false;
  KeptProject kept;
  try {
    // This check and the format check below come before anything is cleared, so a missing, empty
    // or foreign file leaves the open project as it is.
    if (!path.empty() && !gfFileExistsNotEmpty(path)) {
      TellUnlessQuiet(quiet, "File Does Not Exist: " + path);
      if (!p.myFixture) MakeFixtureProductCurrent();
      HideProgressBar();
      return false;
    }
    // Unsaved changes are asked about only when no path was given; a caller that passes one has to
    // settle them first, as gsNewFixture does.
    if (path.empty()) {
      if (gfPromptSaveFixture(session.ProjectPath(), dialog) == kAnswerCancel) return false;
      path = gfGetFileNameByKind(dialog, "Fixture", true, "");
    }
    if (!path.empty()) {
      qsb::Quorvex& view = MainView();
      qsb::FileOptions& options = view.FileOptions();
      options.SetFormat(qsb::qviFileFormat::qvFFQuorvexXML);
      const qsb::qviFileFormat format = options.FileFormat(path);
      if (format != qsb::qviFileFormat::qvFFQuorvexXML &&
          format != qsb::qviFileFormat::qvFFQuorvexXMLProduct) {
        TellUnlessQuiet(quiet, path + " is not a valid Quorvex Ruvavudez Fixture File!", "Load Fixture File");
        return false;
      }
      w.SetWaitCursor(true);
      w.ShowProgressBar("Loading Quorvex Project File", true);
      // The copy must be written before gsClearProject, which empties the very model it is made
      // from.
      KeepOpenProject(kept);
      gsClearProject();
      qsb::System& system = session.System();
      // The flag covers only the reading of the file and is lowered before any product is bound.
      p.flags.gbProjectLoading = true;
      try {
        system.Load(path);
      } catch (...) {
        p.flags.gbProjectLoading = false;
        throw;
      }
      p.flags.gbProjectLoading = false;
      // A cancelled load can return without an exception, so the library's file status is read
      // after Load.
      const auto status = qsb::State().fileStatus;
      if (status == qsb::qviFileStatus::qvFSCancelled) p.flags.gbLoadCancelled = true;
      if (p.flags.gbLoadCancelled || system.Products().Count() == 0) {
        // A cancelled load (or a file that gave no product): the empty "Fixture" product.
        HideProgressBar();
        MakeFixtureProductCurrent();
        w.SetShowProbes(true);
        w.SetShowFlexProbes(gfProductHasFlexProbes(session.CurrentProduct().get()));
        FitProduct(&view, session.CurrentProduct().get());
        session.SetProjectChanged(false);
        session.SetProjectPath({});
        w.SetProjectTitle({});
      } else {
        BindLoadedProducts(system, path);
      }
      w.SetWaitCursor(false);
    }
    // Reached after a full load and after a cancelled one, so the empty "Fixture" product gets its
    // tester options and key as well.
    if (auto product = session.CurrentProduct()) {
      gsLoadTesterOptions(*product);
      gsSetProductTesterKey(product.get(), Program().tables.currentTesterKey);
    }
    gsUpdateProjectCompletion();
    gsReloadPlatesWindow();
    psLoadProjectNotes(session.System());
    psRemoveFixturesA1(session.System());
    result = true;
    w.RedrawThumbNail1();
    FitThumbNail(2, session.CurrentProduct().get());
    // Sent after the products, notes and thumbnails are in place, so that listeners find the
    // finished project.
    session.ModelChanged.Emit();
    session.BoardChanged.Emit(session.CurrentBoard());
  } catch (...) {
    HideProgressBar();
    w.SetWaitCursor(false);
    p.flags.gbProjectLoading = false;
    // The project that was open comes back as it was; without one, no half-loaded project stays
    // behind: the empty "Fixture" product, untitled.
    bool restored = false;
    if (!kept.copy.empty()) {
      // A restore that fails must not leave this handler: `restored` then stays false and the
      // empty product below is set up instead.
      try {
        RestoreKeptProject(kept);
        restored = true;
      } catch (...) {
      }
      HideProgressBar();
    }
    if (!restored) ProjectFileStep([&] {
      gsReleaseProjectObjects();
      MakeFixtureProductCurrent();
      session.SetProjectPath({});
      session.SetProjectChanged(false);
      w.SetProjectTitle({});
      session.ModelChanged.Emit();
      session.BoardChanged.Emit(session.CurrentBoard());
    });
    TellUnlessQuiet(quiet, "Error opening fixture: " + path);
    return false;
  }
  return result;
}

// Without notes nothing is touched; gsClearProject has already dropped the former current note by
// the time a load gets here. Otherwise the first note becomes the current one.
void psLoadProjectNotes(qsb::System& system) {
  if (system.Notes().Count() == 0) return;
  auto note = system.Notes().Item(1);
  Program().window.currentNote = note;
  MainWindow().UpdateNoteCount();
  if (note) MainWindow().ShowNoteText(note->Text());
}

// At most one fixture set goes from each board. The break ends the walk right after Remove has
// changed the list: with keys A0, A1, A2 the second is removed and A2 is not looked at.
void psRemoveFixturesA1(qsb::System& system) {
  for (const auto& product : system.Products()) {
    if (!product) continue;
    for (const auto& board : product->CircuitBoards()) {
      auto sets = board ? board->Fixtures() : nullptr;
      if (!sets) continue;
      for (int32_t i = 1; i <= sets->Count(); ++i) {
        auto set = sets->Item(i);
        if (!set || set->Key() != "A1") continue;  // exactly "A1": "a1" stays
        sets->Remove(i);
        break;
      }
    }
  }
}

// Takes the open project out of the model, the views and the window, without asking about unsaved
// changes. The callers add the empty "Fixture" product or load a file afterwards, as no fixture
// object is left.
void gsClearProject() {
  ProgramState& p = Program();
  MainWindowServices& w = MainWindow();
  Session& session = CurrentSession();
  ProjectFileStep([&] { w.CancelCursor(); });
  ProjectFileStep([&] { w.ResetProjectControls(); });
  // The merged devices were the closed project's.
  ProjectFileStep([] { DeviceLib().MergedDeviceKeys.assign(1, std::string()); });
  ProjectFileStep([&] { gsReleaseProjectObjects(); });
  // The plates page's grid lets go of the closed project's cutouts.
  ProjectFileStep([] { gsRefreshCutoutsGrid(); });
  ProjectFileStep([&] {
    p.window.currentNote.reset();
    w.UpdateNoteCount();
  });
  // The fixture object is emptied while it is still held; the reference itself is dropped in the
  // later step that also empties the project path.
  ProjectFileStep([&] {
    if (p.myFixture) p.myFixture->Clear();
  });
  ProjectFileStep([&] { w.ClearCurrentItems(); });
  for (int view = 1; view <= 3; ++view) {
    ProjectFileStep([&] {
      if (auto* v = w.BoardView(view)) v->System().Clear();
    });
  }
  ProjectFileStep([&] { gsClearCompare(); });
  ProjectFileStep([&] { gsClearPlotOverlays(); });
  ProjectFileStep([&] { gsClearFixturePinHolders(); });
  ProjectFileStep([&] { gsUnloadOtherForms(); });
  ProjectFileStep([&] {
    session.SetProjectPath({});
    p.lastImportedCAD.clear();
    p.myFixture.reset();
    w.SetProjectTitle({});
    // Normally null already, since gsReleaseProjectObjects removes the entries and resets it; this
    // reset also covers a failure in that step.
    p.myFixtures.reset();
  });
  // Redrawn last, when the model they draw from has been emptied.
  for (int thumb = 1; thumb <= 2; ++thumb) {
    ProjectFileStep([&] {
      if (auto* t = w.ThumbNail(thumb)) t->Redraw();
    });
  }
}

void gsReleaseProjectObjects() {
  ProgramState& p = Program();
  Session& session = CurrentSession();
  MainWindowServices& w = MainWindow();
  ProjectFileStep([&] {
    auto& notes = session.System().Notes();
    while (notes.Count() > 0) notes.Remove(1);
  });
  ProjectFileStep([&] { gsReleaseCurrentBoard(); });
  ProjectFileStep([&] { session.SetCurrentProduct(nullptr); });
  ProjectFileStep([&] { gsReleasePlotDrawings(); });
  ProjectFileStep([&] { gsClearFixturePinHolders(); });
  ProjectFileStep([&] { gCircuitEdit().reset(); });  // the circuit designed belongs to the project
  ProjectFileStep([&] { session.System().Clear(); });
  ProjectFileStep([&] { p.flags.glLastProbeNumber = 0; });
  ProjectFileStep([&] {
    if (p.myFixtures) {
      while (p.myFixtures->Count() > 0) p.myFixtures->Remove(1);
      p.myFixtures.reset();
    }
  });
  // These views lose their board whichever it is, whereas gsReleaseCurrentBoard clears a view only
  // if it shows the session's current board.
  for (int view = 1; view <= 2; ++view) {
    ProjectFileStep([&] {
      if (auto* v = w.BoardView(view)) v->SetCurrentCircuitBoard(nullptr);
    });
  }
  ProjectFileStep([&] { gsSetViewArrow(0, 0, 0, false); });
  // The outline last clicked in the tree is the closed project's: no view offers its menus.
  ProjectFileStep([] { TreeClickState().selectedOutline.reset(); });
}

// The board is fetched once, so every view is compared with the same one, and the session gives it
// up last. With no current board the views are left alone.
void gsReleaseCurrentBoard() {
  Session& session = CurrentSession();
  auto board = session.CurrentBoard();
  MainWindowServices& w = MainWindow();
  ProjectFileStep([&] { gfDropCompareBoard(board.get()); });
  for (int view = 1; view <= 3; ++view) {
    ProjectFileStep([&] {
      auto* v = w.BoardView(view);
      if (v && board && v->CurrentCircuitBoard() == board) v->SetCurrentCircuitBoard(nullptr);
    });
  }
  ProjectFileStep([&] { session.SetCurrentBoard(nullptr); });
}

void gsNewFixture(CommonDialog& dialog, bool bUseDefaultKit, bool quiet) {
  ProgramState& p = Program();
  Session& session = CurrentSession();
  MainWindowServices& w = MainWindow();
  // Cancelling the question, or a save that fails, returns before anything has been cleared.
  if (gfPromptSaveFixture(session.ProjectPath(), dialog) == kAnswerCancel) return;
  std::string kit;
  try {
    gsClearProject();
    w.SetHideViews(true);
    w.SetRevisionsSingleView(true);  // back to one board view: the revisions are gone
    if (bUseDefaultKit) {
      kit = gfGetDefaultKitFile();
      if (gfFileExistsNotEmpty(kit)) {
        // The loader takes a reference it may write to, so it gets a copy and `kit` keeps the name
        // for the error message. As the path is not empty, the loader does not ask about saving
        // again.
        std::string path = kit;
        gfLoadFixtureFile(path, dialog, quiet);
      }
    }
    // Covers the cases where no default kit was wanted or its file is missing or empty;
    // gsClearProject has left no fixture object then.
    if (!p.myFixture) MakeFixtureProductCurrent();
    if (auto product = p.myFixture ? p.myFixture->Product() : nullptr) gsSetCurrentProduct(product);
    gsSetDefaultFamilies();
    qsb::Product* product = session.CurrentProduct().get();
    FitProduct(w.BoardView(1), product);
    FitThumbNail(1, product);
    FitThumbNail(2, product);
    if (w.SecondViewVisible()) FitProduct(w.BoardView(2), product);
    gsRebuildProjectTree();
    gsUpdateProjectCompletion();
    gsReloadPlatesWindow();
    gsClearAllStepResults();
    gsListMacroTree(false);
    w.SetShowProbes(true);
    w.SetShowFlexProbes(false);
    w.SetSchematicView(false, false);
    // Loading the kit and setting up the window may have marked the project as changed or given it
    // a path. It has to end up unchanged and untitled, so that the next save asks for a name.
    session.SetProjectChanged(false);
    session.SetProjectPath({});
    w.SetProjectTitle({});
    session.ModelChanged.Emit();
    session.BoardChanged.Emit(session.CurrentBoard());
  } catch (...) {
    HideProgressBar();
    TellUnlessQuiet(quiet, "Error loading: " + kit);
  }
}

// A step that would pass the maximum is dropped whole, not cut short: at 95 of 100 a step of 10
// leaves 95, while a step of 5 reaches 100. The comparison is made in 64 bits, so the sum cannot
// overflow there.
void gsStepProgressBar(int32_t step, platform::ProgressBar& bar) {
  if (static_cast<int64_t>(bar.Max()) >= static_cast<int64_t>(bar.Value()) + step) bar.SetValue(bar.Value() + step);
}

}  // namespace qx
