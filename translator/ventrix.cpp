#include "translator/ventrix.h"

#include "boardlib/model/product.h"
#include "boardlib/model/product_header.h"
#include "platform/ui/messages.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/window_life.h"
#include "translator/files/source_file.h"
#include "translator/files/text_helpers.h"
#include "translator/files/translation_file.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/format_step.h"

namespace ventrix {

Ventrix::Ventrix() {
  VentrixState& st = State();
  st.gVentrix = this;
  // The layer rows a prompt chose belong to one engine's run: the next engine starts with one
  // empty row.
  st.gPromptLayers.assign(1, PromptLayer{});
  st.gCurrentLayerID.clear();
  // An earlier engine's picked folder and net shift are not this one's.
  st.gLastFolder.clear();
  st.gNetShiftX = st.gNetShiftY = 0;
  st.gStepHistory.assign(1, StepHistoryEntry{});
  st.gJobs = std::make_shared<colJobs>();
  st.gCurrentJob = st.gStartedJob = st.gSelectedJob = nullptr;
  st.gJobsEnded = st.gWaiting = st.gJobRunning = st.gRunOneStep = false;
  st.gCurrentFormat = std::make_shared<clsFormat>();
  st.gCurrentFormat->IsDefault = true;
  st.window.visible = false;
  // The window loads hidden; with a window registered by the desktop it is made on screen too.
  if (!st.window.loaded) gsLoadMainWindow();
  gsHideStepOptions();
}

Ventrix::~Ventrix() {
  VentrixState& st = State();
  if (st.gVentrix == this) st.gVentrix = nullptr;
  st.gProduct = nullptr;
  st.gCircuitBoard = nullptr;
}

bool Ventrix::LoadTemplate(const std::string& FileName) {
  if (FileName.empty() || !gfIsTranslationFile(FileName)) return false;
  if (!gfLoadTranslationFile(FileName)) return false;
  SetCaption(std::string(kProductName) + ": " + gfFileTitle(FileName));
  return true;
}

int16_t Ventrix::RunJob() {
  VentrixState& st = State();
  st.gVentrix = this;
  std::shared_ptr<clsJob> job = st.gCurrentJob;
  if (!job) return 0;
  const bool started = job->Run();
  gsWindowModelChanged();
  return started ? -1 : 0;
}

void Ventrix::UnloadVentrix() {
  VentrixState& st = State();
  gsUnloadMainWindow();
  st.translator.ClearTemplates();
  st.gCurrentFormat = nullptr;
  st.gJobs = nullptr;
  st.gCurrentJob = st.gStartedJob = st.gSelectedJob = nullptr;
  st.gStepHistory.assign(1, StepHistoryEntry{});
  st.gVentrix = nullptr;
  st.gProduct = nullptr;
  st.gCircuitBoard = nullptr;
  st.window.visible = false;
}

void Ventrix::ShowMain() {
  gsHideStepOptions();
  State().window.visible = true;
  if (VentrixWindowHost* host = WindowHost()) {
    host->ShowWindow();
    host->ModelChanged();
  }
}

std::string Ventrix::Caption() const { return State().window.caption; }
void Ventrix::SetCaption(const std::string& caption) {
  State().window.caption = caption;
  gsWindowModelChanged();
}
std::string Ventrix::SourceFile() const { return State().gSourceFile; }

void Ventrix::SetSourceFile(const std::string& path) {
  std::string title;
  if (gfSetSourceFile(path, title)) {
    // The source list is shown whatever the load gave: it was emptied if the file could not be read.
    gfLoadSourceFileList(State().gSourceFile, 0);
    gsShowSourceListMode(0);
  } else {
    platform::MsgBox("Can't find file '" + path + "'!", platform::MsgBoxStyle::OK, "Source File");
  }
}

void Ventrix::SetProduct(const std::shared_ptr<qsb::Product>& product) {
  State().gProduct = product;
  if (product) {
    product->Header().SetUnit(qsb::qviUnits::qvInches);
    product->Header().SetGridValue(1);
  }
}

void Ventrix::SetCircuitBoard(const std::shared_ptr<qsb::CircuitBoard>& board) {
  State().gCircuitBoard = board;
}
bool Ventrix::Visible() const { return State().window.visible; }
void Ventrix::SetVisible(bool visible) { gsSetMainWindowVisible(visible); }

void Ventrix::RaiseJobDone() {
  int16_t runError = 0;
  // A copy: the handler may release this object.
  std::function<void(int16_t&)> handler = Events.JobDone;
  if (handler) handler(runError);
}

void Ventrix::RaiseJobCancelled() {
  std::function<void()> handler = Events.JobCancelled;
  if (handler) handler();
}

}  // namespace ventrix
