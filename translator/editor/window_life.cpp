/*
 * Carries the engine window from load to unload, with one host object, made by a registered
 * factory, standing for the window on screen. The window model in the engine state is filled
 * whether or not a host exists. Loading makes the host, takes the place from the settings and lays
 * out the controls; a close request may end the running job; unloading stores the place, writes
 * the change log and closes the host. A platform error in the settings falls back to a default or
 * is dropped, and a failing dialog counts as cancelled.
 */
#include "translator/editor/window_life.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/frame_layout.h"
#include "translator/editor/run_commands.h"
#include "translator/files/file_helpers.h"
#include "translator/files/source_file.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/translation_changes.h"
#include "translator/ventrix.h"

namespace ventrix {
namespace {

// The window's designed size in twips, and the size it takes when no place is stored.
constexpr int32_t kDesignWidth = 10600, kDesignHeight = 8304;
constexpr int32_t kFirstSize = 6500;

// Owns the one host. The factory outlives a dropped host, so a later load can make a new window.
struct HostRegistry {
  WindowHostFactory factory;
  std::unique_ptr<VentrixWindowHost> host;
};
HostRegistry& Registry() {
  static HostRegistry r;
  return r;
}

// Null when no settings store is installed, which both callers test.
platform::SettingsStore* Store() { return platform::Services().settings.get(); }

std::string GetSetting(const char* key, const std::string& fallback) {
  try {
    if (platform::SettingsStore* s = Store())
      return s->GetSetting(kEngineSettingsApp, "Settings", key, fallback);
  } catch (const platform::Error&) {
  }
  return fallback;
}

// A platform error is swallowed, so an unload carries on when a value cannot be stored.
void SaveSetting(const char* key, const std::string& value) {
  try {
    if (platform::SettingsStore* s = Store()) s->SaveSetting(kEngineSettingsApp, "Settings", key, value);
  } catch (const platform::Error&) {
  }
}

int32_t GetPlace(const char* key, int32_t fallback) {
  int32_t value = fallback;
  // The fallback travels as text and parses back when nothing is stored. Stored text that is not a
  // number also gives the fallback, assigned again in case the failed parse changed the value.
  if (!platform::TryParseInt32(GetSetting(key, std::to_string(fallback)), value)) value = fallback;
  return value;
}

}  // namespace

void RegisterWindowHost(WindowHostFactory factory) { Registry().factory = std::move(factory); }
bool WindowHostRegistered() { return static_cast<bool>(Registry().factory); }
VentrixWindowHost* WindowHost() { return Registry().host.get(); }

void gsDropWindowHost() {
  // Moving the pointer out empties the registry first, so WindowHost is already null while
  // CloseWindow runs. The host is destroyed when this statement ends.
  if (std::unique_ptr<VentrixWindowHost> host = std::move(Registry().host)) host->CloseWindow();
}

void gsWindowModelChanged() {
  if (VentrixWindowHost* h = WindowHost()) h->ModelChanged();
}

void gsSetMainWindowVisible(bool visible) {
  State().window.visible = visible;
  if (VentrixWindowHost* host = WindowHost()) {
    if (visible)
      host->ShowWindow();
    else
      host->HideWindow();
  }
}

void gsLoadMainWindow() {
  VentrixState& st = State();
  WindowModel& w = st.window;
  // A host that already exists is kept, so loading again makes no second window.
  if (!Registry().host && Registry().factory) Registry().host = Registry().factory();
  w.loaded = true;
  // This place and the designed size hold only until the stored or first-start values replace them
  // below.
  w.left = 500;
  w.top = 500;
  w.width = kDesignWidth;
  w.height = kDesignHeight;
  gsResetTranslationChanges();
  for (int i = 0; i < 4; ++i) w["cmdRunJob(" + std::to_string(i) + ")"].Visible = true;
  w.left = GetPlace("MainLeft", 1000);
  w.top = GetPlace("MainTop", 1000);
  w.width = std::max(GetPlace("MainWidth", kFirstSize), 0);
  w.height = std::max(GetPlace("MainHeight", kFirstSize), 0);
  // The frame's borders and caption: 120 across and 420 down.
  w.innerWidth = std::max(w.width - 120, 0);
  // A first start of 6500 by 6500 leaves 6380 by 6080 inside; a window smaller than its frame gets
  // 0 instead of a negative size.
  w.innerHeight = std::max(w.height - 420, 0);
  gsShowStepPanel("Job", w.panelTop, w.panelWidth, w.panelHeight);
  st.translator.SetViewTemplatesMode(rowlex::ViewTemplatesModes::ViewSelectedOnly);
  gsConnectTranslatorEvents();
  // Controls no panel's fill sets start as the window makes them.
  w["chkRunImmediate"].Value = 1;
  w["optUnits(0)"].Value = 1;
  WindowControl& drill = w["cmbDrillType"];
  drill.Kind = ControlKind::ComboBox;
  drill.Items = {"Excellon", "Hole Type 1", "Hole Type 2", "Pads Drill Type"};
  drill.Text = "Excellon";
  int32_t x = 0, y = w.splitterY;
  // The first layout comes last, once the inner size is known and the panel has been shown.
  gsSizeControls(x, y);
}

bool gfMainWindowQueryClose() {
  VentrixState& st = State();
  // The copy keeps the job alive while the message box is open and while the jobs are ended below.
  std::shared_ptr<clsJob> job = st.gCurrentJob;
  // After a run the job is no longer current: closing asks nothing.
  if (!job || st.gJobsEnded) return true;
  if (platform::MsgBox("Cancel the current job?", platform::MsgBoxStyle::YesNo, "Cancel Job") !=
      platform::MsgBoxResult::Yes)
    return false;
  // The flags are set before the template run and the jobs are ended, so code reached from those
  // calls already finds the cancellation.
  st.gWaiting = true;
  st.gCancelSelection = true;
  st.cancelCode = 30001;
  if (job->CurrentStep && job->CurrentStep->StepType == "RT") st.translator.CancelTemplateRun();
  if (std::shared_ptr<colJobs> jobs = st.gJobs) jobs->EndJobs();
  // Raised after EndJobs, so a listener hears of the cancellation when the jobs have been told to
  // end.
  if (Ventrix* engine = State().gVentrix) engine->RaiseJobCancelled();
  return true;
}

void gsUnloadMainWindow() {
  VentrixState& st = State();
  WindowModel& w = st.window;
  // A second unload does nothing, so the place and the change log are not written twice.
  if (!w.loaded) return;
  // A minimised window leaves the place stored earlier as it was.
  if (!w.minimised) {
    SaveSetting("MainLeft", std::to_string(w.left));
    SaveSetting("MainTop", std::to_string(w.top));
    SaveSetting("MainWidth", std::to_string(w.width));
    SaveSetting("MainHeight", std::to_string(w.height));
  }
  gsWriteTranslationChanges();
  w.loaded = false;
  w.visible = false;
  st.gVentrix = nullptr;
  st.gProduct = nullptr;
  st.gCircuitBoard = nullptr;
  // Closed last: the registry is empty and loaded is false by now, so a close that leads back here
  // returns at once.
  if (std::unique_ptr<VentrixWindowHost> host = std::move(Registry().host)) host->CloseWindow();
}

std::string gfCircuitBoardDir(const std::string& fallback) { return GetSetting("CircuitBoardDirectory", fallback); }

void gsSaveCircuitBoardDir(const std::string& path) {
  std::string folder = gfFindTopFolderContaining(path, "Circ");
  if (folder.empty()) folder = gfFindTopFolderContaining(path, "ckt");
  if (folder.empty()) return;
  SaveSetting("CircuitBoardDirectory", folder);
}

// "gbr, gtl" gives "(*.gbr)|*.gbr|(*.gtl)|*.gtl|All (*.*)|*.*||". Blanks around a part are trimmed
// and empty parts, as in "gbr,,gtl", are skipped.
std::string gfOpenDialogFilter(const std::string& extensions) {
  std::string filter;
  size_t start = 0;
  if (!extensions.empty()) {
    while (start <= extensions.size()) {
      size_t comma = extensions.find(',', start);
      // The last part has no comma and runs to the end; start then becomes size + 1, which ends
      // the loop.
      if (comma == std::string::npos) comma = extensions.size();
      const std::string e(platform::TrimBlanks(std::string_view(extensions).substr(start, comma - start)));
      if (!e.empty()) filter += "(*." + e + ")|*." + e + "|";
      start = comma + 1;
    }
  }
  return filter + "All (*.*)|*.*||";
}

std::string gfShowOpenDialog(const std::string& title, const std::string& extensions, std::string& fileTitle,
                             std::string& folder) {
  try {
    platform::FilePrompt prompt;
    prompt.title = title;
    prompt.filter = gfOpenDialogFilter(extensions);
    prompt.initialDir = folder;
    const platform::FileAnswer answer = platform::Messages().OpenFile(prompt);
    if (answer.cancelled || answer.fileName.empty()) return {};
    // Either kind of slash ends the folder part; a name without one is its own title. fileTitle
    // changes only when a file was chosen, and folder is only read.
    const size_t slash = answer.fileName.find_last_of("\\/");
    fileTitle = slash == std::string::npos ? answer.fileName : answer.fileName.substr(slash + 1);
    return answer.fileName;
  } catch (...) {
    return {};
  }
}

std::string gfShowReportFileDialog(const std::string& title, const std::string& extensions) {
  try {
    platform::FilePrompt prompt;
    prompt.title = title;
    prompt.filter = gfOpenDialogFilter(extensions);
    prompt.askBeforeReplacing = false;
    const platform::FileAnswer answer = platform::Messages().SaveFile(prompt);
    return answer.cancelled ? std::string() : answer.fileName;
  } catch (...) {
    return {};
  }
}

void PromptForSourceFile() {
  VentrixState& st = State();
  std::string folder = gfCircuitBoardDir();
  // A folder that is not there is cleared, so the dialog opens without a starting folder.
  if (!gfPathExistsByDir(folder)) folder.clear();
  std::string title;
  const std::string path = gfShowOpenDialog("Open Source File", "", title, folder);
  // A cancelled prompt leaves the present source as it is and sends no notice to the host.
  if (path.empty()) return;
  if (gfSetSourceFile(path, title)) {
    st.loadedSourcePath.clear();
    gfLoadSourceFileList(st.gSourceFile, 0);
    gsShowSourceListMode(0);
    st.gSourceChanged = false;
  } else {
    platform::MsgBox("Could not load source file '" + path + "'!", platform::MsgBoxStyle::OK,
                     "Load Source File");
  }
  gsWindowModelChanged();
}

}  // namespace ventrix
