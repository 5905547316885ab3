#include "translator/editor/editor_lists.h"

#include <vector>

#include <cstdio>

#include "platform/core/text_compare.h"
#include "platform/ui/desktop.h"
#include "translator/editor/panel_layouts.h"
#include "translator/editor/window_life.h"
#include "translator/files/file_helpers.h"
#include "translator/files/text_helpers.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/cls_job.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/prompt_step.h"

namespace ventrix {
namespace {
constexpr int32_t kListCap = 32767;
constexpr int32_t kHourglass = 11;
}  // namespace

bool gfListJobs(const std::string& name, bool allJobs) {
  VentrixState& st = State();
  st.jobTree.Clear();
  st.gNetShiftX = st.gNetShiftY = 0;
  if (!st.gJobs) return false;
  for (const auto& job : *st.gJobs)
    if (allJobs || job->Name == name) job->ListJob();
  return true;
}

void gsShowNodeStep(const std::string& key) {
  VentrixState& st = State();
  if (key.empty() || !st.gCurrentJob) return;
  std::shared_ptr<clsStep> step;
  if (platform::ContainsNoCase(key, "StartJob") || platform::ContainsNoCase(key, "EndJob")) {
    step = st.gCurrentJob->JobStep;
  } else {
    step = st.gCurrentJob->Steps().Item(key);
  }
  if (step) step->Show(1, false);
}

void gsHideStepOptions() {
  VentrixState& st = State();
  if (st.gJobsEnded) return;
  WindowModel& w = st.window;
  st.gCancelSelection = false;
  w["chkShowAtRun"].Visible = false;
  w["chkOKToSkip"].Visible = false;
  w["sbStepStatus"].Visible = true;
  w["tvJob"].Visible = false;
  w["cmbJobs"].Visible = false;
  w["frameMarginNote"].Visible = true;
  gsWindowModelChanged();
}

void gsShowStepPanel(const std::string& name, float top, float width, float height) {
  VentrixState& st = State();
  if (name.empty() || st.gJobsEnded) return;
  WindowModel& w = st.window;
  std::vector<std::string> placed;
  for (WindowControl& c : w.Controls()) {
    if (c.Kind != ControlKind::PictureBox) continue;
    if (platform::ContainsNoCase(c.Name, name)) {
      c.Left = w.panelLeft;
      c.Top = top;
      c.Width = width;
      c.Height = height;
      w.currentPanel = c.Name;
      placed.push_back(c.Name);
    } else if (!platform::ContainsNoCase(c.Name, "StepRules") &&
               !platform::ContainsNoCase(c.Name, "Titles")) {
      c.Left = -20000;
    }
  }
  // Each placed panel places its own controls when its size changed.
  for (const std::string& panel : placed) gsLayoutPanel(panel);
  gsWindowModelChanged();
}

bool pfSourceListIsWhole() { return State().window["lstSourcePreview"].Items.size() != 500; }

bool gfLoadSourceFileList(const std::string& path, int32_t limit) {
  VentrixState& st = State();
  WindowModel& w = st.window;
  if (path == st.loadedSourcePath && (limit != 0 || pfSourceListIsWhole())) return true;
  const int32_t pointer = w.mousePointer;
  w.mousePointer = kHourglass;
  gsShowStepProgress(1, 100);
  WindowControl& progress = w["pbStepProgress"];
  w["sbStepStatus"].Text = "Loading Source File";
  bool result = false;
  if (gfFileExistsByDir(path)) {
    std::vector<std::string>& items = w["lstSourcePreview"].Items;
    items.clear();
    // The list no longer shows the file it showed; it shows this one once it is read.
    st.loadedSourcePath.clear();
    const int32_t estimate = gfEstimateLineCount(path);
    const bool records = st.gSourceHasLF || st.gSourceHasCR;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
      int32_t units = 0;
      for (;;) {
        if (static_cast<int32_t>(items.size()) >= kListCap) break;
        int c = std::fgetc(f);
        if (c == EOF) break;
        std::ungetc(c, f);
        int32_t count = 0;
        std::string unit = records ? gfReadFileRecord(f, 0) : gfReadGerberBlock(f, count);
        // The line end of the file's last line is no line of its own.
        if (unit.empty() && std::feof(f)) break;
        items.push_back(std::move(unit));
        if (limit != 0 && static_cast<int32_t>(items.size()) >= limit) break;
        if (++units % 21 == 0)
          gsSetProgressPercent(progress, static_cast<int32_t>(items.size()), limit != 0 ? limit : estimate);
      }
      result = !std::ferror(f);
      std::fclose(f);
      // Only a list read whole stands for the file: a missing or unreadable file is asked again.
      if (result) st.loadedSourcePath = path;
    }
  }
  w["sbStepStatus"].Text.clear();
  gsShowStepProgress(0, 0);
  gsSetViewFileOption(0);
  w.mousePointer = pointer;
  return result;
}

bool gfLoadReadMeList(const std::string& path, bool append) {
  VentrixState& st = State();
  if (gfFileExistsByDir(path)) {
    std::vector<std::string>& items = st.window["lstReadMe"].Items;
    if (append && !items.empty()) {
      items.emplace_back();
      items.push_back("*********  Appended File:  " + gfFileTitle(path) + "  **********");
      items.emplace_back();
    } else if (!append) {
      items.clear();
    }
    gfEstimateLineCount(path);
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
      for (int32_t n = 0; n < kListCap; ++n) {
        std::string record = gfReadFileRecord(f, 0);
        if (record.empty() && std::feof(f)) break;
        items.push_back(std::move(record));
      }
      std::fclose(f);
    }
  }
  gsSetViewFileOption(2);
  return true;
}

void gsShowSourceListMode(int16_t mode) {
  VentrixState& st = State();
  if (st.gJobsEnded) return;
  WindowModel& w = st.window;
  if (mode >= 0 && mode <= 2) {
    w["lstJobResults"].Visible = mode == 1;
    w["lstSourcePreview"].Visible = mode == 0;
    w["lstReadMe"].Visible = mode == 2;
    w["cmdBrowseForSource"].Visible = mode == 0;
  }
  gsSetViewFileOption(mode);
  gsCheckViewSourceMenu(mode);
}

void gsSetViewFileOption(int16_t mode) {
  VentrixState& st = State();
  if (st.gJobsEnded) return;
  for (int i = 0; i < 3; ++i) {
    WindowControl& option = st.window["optViewFiles(" + std::to_string(i) + ")"];
    if (i == mode) {
      option.Enabled = true;
      option.Value = 1;
    } else {
      option.Value = 0;
    }
  }
}

void gsCheckViewSourceMenu(int16_t mode) {
  for (int i = 0; i < 3; ++i)
    State().window["mnuViewSource(" + std::to_string(i) + ")"].Value = i == mode ? 1 : 0;
}

void gsPreviewStepSource() {
  VentrixState& st = State();
  StepKind* current = st.gCurrentJob ? st.gCurrentJob->CurrentClass : nullptr;
  if (!current) {
    if (gfLoadSourceFileList(st.gSourceFile, 500))
      gsShowSourceListMode(0);
    else
      platform::CurrentDesktop().Beep();
    return;
  }
  // The prompt step previews the file it chose itself; the database prompt has none.
  std::string path = st.gSourceFile;
  if (const auto* prompt = dynamic_cast<const clsPrompt*>(current)) {
    if (prompt->PromptType == 1) return;
    path = prompt->ResultPath;
  }
  if (gfLoadSourceFileList(path, 500)) gsShowSourceListMode(0);
}

void gsViewSourceFile() {
  VentrixState& st = State();
  StepKind* current = st.gCurrentJob ? st.gCurrentJob->CurrentClass : nullptr;
  // A file prompt's own file, unless it is the database prompt, which chose none.
  std::string path = st.gSourceFile;
  if (const auto* prompt = dynamic_cast<const clsPrompt*>(current); prompt && prompt->PromptType != 1)
    path = prompt->ResultPath;
  // Read again: the file may have changed since it was listed.
  st.loadedSourcePath.clear();
  if (gfLoadSourceFileList(path, 500))
    gsShowSourceListMode(0);
  else
    platform::CurrentDesktop().Beep();
}

void gsSetTranslatorSource(const std::string& path) {
  gTranslator().SetSourceFileName(path);
  gTranslator().SetLineSource(rowlex::LineSources::lsASCIIFile);
}

void gsSizeViewDatabase() {
  VentrixState& st = State();
  if (st.gJobsEnded) return;
  WindowModel& w = st.window;
  const WindowControl panel = w["picViewDatabase"];
  WindowControl& grid = w["dbgViewDatabase"];
  WindowControl& data = w["datViewDatabase"];
  WindowControl& combo = w["cmbViewDatabaseSource"];
  WindowControl& label = w["lblViewDatabase"];
  WindowControl& max = w["cmdMaxViewDatabase"];
  grid.Top = combo.Height + 20;
  grid.Height = panel.Height - data.Height - combo.Height - 40;
  grid.Left = 20;
  grid.Width = panel.Width - 40;
  data.Left = 20;
  data.Top = grid.Top + grid.Height + 20;
  if (combo.Visible) {
    label.Left = combo.Width + 40;
    label.Width = panel.Width - combo.Width - 40;
  } else {
    label.Left = 20;
    label.Width = panel.Width - 40;
  }
  max.Left = data.Left + data.Width + 10;
  max.Top = data.Top;
  max.Width = data.Width + 40;
  max.Height = data.Height;
}

}  // namespace ventrix
