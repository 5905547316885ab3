#pragma once
// The engine's process-wide values in one object that a test resets: the jobs, the run flags,
// the source file, the number format in force, the template control and the window's lists.
#include <memory>
#include <string>
#include <vector>

#include "asciitemplates/control/rowlex.h"
#include "platform/ui/tree_view.h"
#include "translator/editor/window_model.h"

namespace ventrix {

class colJobs;
class clsJob;
class clsFormat;

struct VentrixState {
  std::shared_ptr<colJobs> gJobs;
  std::shared_ptr<clsJob> gCurrentJob, gStartedJob, gSelectedJob;
  std::string gStartUpJob;
  std::string gCurrentNodeKey;
  bool gJobRunning = false, gJobsEnded = false, gWaiting = false, gRunOneStep = false, gShowingStep = false;
  std::vector<std::string> gStepHistory{std::string()};
  bool gTestRun = false;
  std::string gSourceFile, gSourceFileOriginal;
  bool gSourceChanged = false, gSourceHasLF = false, gSourceHasCR = false;
  std::shared_ptr<clsFormat> gCurrentFormat;
  // The window's template control `Rowlex1` (gTranslator), job tree `tvJob`, job selector
  // `cmbJobs` and results list `lstJobResults`.
  rowlex::Rowlex translator;
  platform::TreeView jobTree;
  std::vector<std::string> jobCombo;
  std::string jobComboText;
  std::vector<std::string> jobResults;
  // The rest of the engine window's controls; the path whose records fill the source list.
  WindowModel window;
  std::string loadedSourcePath;
  std::string gReadMeFile;
};

VentrixState& State();
// A fresh engine: every value back to its start.
void ResetState();
inline rowlex::Rowlex& gTranslator() { return State().translator; }

}  // namespace ventrix
