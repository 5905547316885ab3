#include "app/probes/probe_resize_window.h"

#include <ctime>

#include "app/base/today.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/model/compare_records.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/probes/probe_number_commands.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probe_resize_lines.h"
#include "app/probes/probe_selection.h"
#include "app/base/general_report.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The analyzer's busy flag and the hourglass for the scope of one command.
class RunScope {
 public:
  explicit RunScope(bool& busy) : busy_(busy) {
    busy_ = true;
    MainWindow().SetWaitCursor(true);
  }
  ~RunScope() {
    busy_ = false;
    MainWindow().SetWaitCursor(false);
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  bool& busy_;
};

// Runs one of the analyzer's runs; a failure of a service ends the run with its reason shown
// (what it changed so far stays recorded for Undo). True when the run ended normally.
template <typename Run>
bool Guarded(const char* what, Run run) {
  try {
    run();
    return true;
  } catch (const platform::Error& e) {
    platform::MsgBox(std::string(what) + " stopped: " + (e.Description().empty() ? e.what() : e.Description()),
                     platform::MsgBoxStyle::Critical);
  } catch (const std::exception& e) {
    platform::MsgBox(std::string(what) + " stopped: " + e.what(), platform::MsgBoxStyle::Critical);
  }
  return false;
}

}  // namespace

ProbeResizeWindow::ProbeResizeWindow() : reportDate(gfTodayIsoDate) {}
ProbeResizeWindow::~ProbeResizeWindow() = default;

void ProbeResizeWindow::Changed() const {
  if (hooks.stateChanged) hooks.stateChanged();
}

void ProbeResizeWindow::Form_Load() {
  delimiter_ = "|";
  if (gMinPadSize() == 0) gMinPadSize() = 0.024f;
  minPadCaption_ = gfGetMinPadSizeCaption(gMinPadSize());
  SetPanel(2);
  for (int32_t i = 0; i < 4; ++i)
    allow_[static_cast<size_t>(i)] =
        GetIntSetting("AllowDownSize" + std::to_string(i), i < 2 ? 1 : 0) == 1;
  ShowProgress(false, 0);
  InitProbeResize();
  gsFillProbeFamilyCombo(probes_);
  Changed();
}

void ProbeResizeWindow::SetProduct(std::shared_ptr<qsb::Product> product) {
  product_ = std::move(product);
  for (const auto& my : CurrentMyFixture().MyCircuitBoards())
    if (my) my->InitResizeArray();
}

std::vector<int16_t> ProbeResizeWindow::AllowedTypes() const {
  std::vector<int16_t> list;
  for (size_t i = 0; i < allow_.size(); ++i)
    if (allow_[i]) list.push_back(kAllowTags[i]);
  if (list.empty()) list.push_back(0);
  return list;
}

void ProbeResizeWindow::ShowProgress(bool shown, int32_t max) {
  progressShown_ = shown;
  progressMax_ = max;
  progressValue_ = 0;
  Changed();
}

void ProbeResizeWindow::Step(int32_t value) {
  progressValue_ = value;
  // The window shows the bar again every hundred probes and repaints after each; the run reads
  // no key and is not cancelled.
  if (value % 100 == 0) Changed();
  platform::DoEvents();
}

bool ProbeResizeWindow::TreeVisible(const platform::TreeView& tree) const {
  if (&tree == &analyze_) return analyzeShown_;
  if (&tree == &resize_) return resizeShown_;
  return &tree == &optimize_ && optimizeShown_;
}

void ProbeResizeWindow::SetPanel(int32_t panel) {
  panel_ = panel;
  analyzeShown_ = panel == 2;
  resizeShown_ = panel == 0;
  optimizeShown_ = panel == 1;
}

void ProbeResizeWindow::Run(const std::string& mode, bool analyse) {
  if (mode == "Spacing") {
    if (!analyse) {
      resizeShown_ = false;
      resize_.Clear();
    }
    analyzeShown_ = false;
    analyze_.Clear();
    for (auto& t : texts_) t.clear();
    if (!analyse)
      for (auto& t : resizeTexts_) t.clear();
    if (product_)
      for (const auto& board : product_->CircuitBoards())
        if (board) RunCollision(*board, analyse);
    if (!analyze_.TopNodes().empty()) analyze_.SetExpanded(analyze_.TopNodes().front()->Key(), true);
    if (!resize_.TopNodes().empty()) resize_.SetExpanded(resize_.TopNodes().front()->Key(), true);
    print0_ = true;
    if (!analyse) print1_ = true;
  } else if (mode == "Optimize") {
    optimizeShown_ = false;
    optimize_.Clear();
    if (product_)
      for (const auto& board : product_->CircuitBoards())
        if (board) RunOptimize(*board);
    if (!optimize_.TopNodes().empty()) optimize_.SetExpanded(optimize_.TopNodes().front()->Key(), true);
  }
  Changed();
}

void ProbeResizeWindow::cmdOK_Click() {
  if (busy_) return;
  {
    RunScope scope(busy_);
    Guarded("The probe spacing analysis", [this] { Run("Spacing", true); });
  }
  progressShown_ = false;
  analyzeShown_ = true;
  Changed();
}

void ProbeResizeWindow::cmdFix_Click() {
  if (busy_) return;
  {
    RunScope scope(busy_);
    Guarded("The spacing fix", [this] { Run("Spacing", false); });
  }
  progressShown_ = false;
  undoEnabled_ = true;
  resizeShown_ = true;
  if (hooks.listCBProbeCounts) hooks.listCBProbeCounts();
  if (hooks.redrawViews) hooks.redrawViews();
  Program().flags.gbDataChanged = true;
  Changed();
}

void ProbeResizeWindow::cmdOptimize_Click() {
  if (busy_) return;
  {
    RunScope scope(busy_);
    Guarded("The probe size optimisation", [this] { Run("Optimize", true); });
  }
  progressShown_ = false;
  undoEnabled_ = true;
  optimizeShown_ = true;
  if (hooks.redrawViews) hooks.redrawViews();
  Program().flags.gbDataChanged = true;
  Changed();
}

void ProbeResizeWindow::cmdUndo_Click() {
  if (busy_) return;
  if (platform::MsgBox("Undo the probe resizing?", platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return;
  resize_.Clear();
  int32_t restored = 0;
  {
    RunScope scope(busy_);
    ShowProgress(true, 0);
    // Each board's undo moves this window's own bar.
    const ProgressTarget bar{.SetMax =
                                 [this](int32_t max) {
                                   progressMax_ = max;
                                   progressValue_ = 0;
                                   Changed();
                                 },
                             .SetValue =
                                 [this](int32_t value) {
                                   progressValue_ = value;
                                   if (value % 100 == 0 || value >= progressMax_) Changed();
                                 }};
    Guarded("The undo of the probe resizing", [&restored, &bar] {
      for (const auto& my : CurrentMyFixture().MyCircuitBoards())
        if (my) restored += my->UndoResize(bar);
    });
    // The analysis and the optimisation described the sizes just taken back: both trees are
    // emptied and hidden until their next run; the resize tree stays shown.
    analyze_.Clear();
    optimize_.Clear();
    analyzeShown_ = false;
    optimizeShown_ = false;
    resizeShown_ = true;
    undoEnabled_ = false;
    ShowProgress(false, 0);
  }
  if (hooks.redrawViews) hooks.redrawViews();
  for (auto& c : counts_) c.clear();
  Changed();
  platform::MsgBox("Restored " + platform::FormatInt(restored) + " probes to original size.",
                   platform::MsgBoxStyle::OK);
}

void ProbeResizeWindow::chkAllowProbes_Click(int32_t index, bool ticked) {
  if (index < 0 || index > 3) return;
  allow_[static_cast<size_t>(index)] = ticked;
  SaveTarnwickSetting("AllowDownSize" + std::to_string(index), ticked ? "1" : "0");
}

void ProbeResizeWindow::mnuSettings_Click() {
  float size = gMinPadSize();
  gsInputMinProbePadSize(size);
  gMinPadSize() = size;
  minPadCaption_ = gfGetMinPadSizeCaption(gMinPadSize());
  Changed();
}

void ProbeResizeWindow::mnuTools_Click() {
  if (hooks.showSeparationRules) hooks.showSeparationRules();
}

void ProbeResizeWindow::mnuFormat_Click(int32_t index) {
  if (index == 0) delimiter_ = "|";
  if (index == 1) delimiter_ = ",";
  Changed();
}

void ProbeResizeWindow::TabStrip1_Click(const std::string& key) {
  if (key == "Spacing") SetPanel(0);
  else if (key == "Optimize") SetPanel(1);
  else if (key == "Analyze") SetPanel(2);
  else return;
  Changed();
}

void ProbeResizeWindow::Form_KeyDown(int32_t /*keyCode*/, int32_t shift) {
  if (shift == 2 && hooks.focusBoardView) hooks.focusBoardView();
}

void ProbeResizeWindow::tvAnalyze_NodeClick(const platform::TreeNode& node) {
  std::shared_ptr<clsMyCircuitBoard> my = gfGetMyCBFromNode(node);
  const std::string& tag = node.Tag();
  if (tag == "PSP|" || tag == "PRP|" || tag == "PBSU|" || tag == "PTSK|") {
    if (button_ == 2) RunSelectProbesOnNodeMenu(my.get(), analyze_, node);
    return;
  }
  if (hooks.treeItemNodeClick) hooks.treeItemNodeClick(analyze_, node, my.get(), button_);
}

void ProbeResizeWindow::tvProbeResize_NodeClick(const platform::TreeNode& node) {
  std::shared_ptr<clsMyCircuitBoard> my = gfGetMyCBFromNode(node);
  const std::string& tag = node.Tag();
  if (tag == "PRDW|" || tag == "PRUP|") {
    if (button_ == 2) RunSelectProbesOnNodeMenu(my.get(), resize_, node);
    return;
  }
  if (hooks.treeItemNodeClick) hooks.treeItemNodeClick(resize_, node, my.get(), button_);
}

void ProbeResizeWindow::tvOptimize_NodeClick(const platform::TreeNode& node) {
  std::shared_ptr<clsMyCircuitBoard> my = gfGetMyCBFromNode(node);
  if (hooks.treeItemNodeClick) hooks.treeItemNodeClick(optimize_, node, my.get(), button_);
}

void ProbeResizeWindow::RunSelectProbesOnNodeMenu(clsMyCircuitBoard* board, platform::TreeView& tree,
                                                  const platform::TreeNode& node) {
  static const std::vector<platform::Command> rows = {
      {.key = "SelectProbes", .caption = "SelectProbes"},
      {.key = "mnuSelectProbesOnNode(0)", .caption = "Select Listed Probes", .parent = "SelectProbes"},
      {.key = "mnuSelectProbesOnNode(1)", .caption = "-", .parent = "SelectProbes"},
      {.key = "mnuSelectProbesOnNode(2)", .caption = "Print", .parent = "SelectProbes"},
  };
  const platform::PopupAnswer answer = platform::Messages().PopupMenu({.rows = &rows, .root = "SelectProbes"});
  if (answer.dismissed) return;
  const bool select = answer.key == "mnuSelectProbesOnNode(0)";
  const bool print = answer.key == "mnuSelectProbesOnNode(2)";
  if (select) {
    gsResetAllTestPointSelections();
    const int32_t n = board ? gfSelectResultNodeProbes(*board, tree, node) : 0;
    platform::MsgBox("Selected " + platform::FormatInt(n) + " probes.", platform::MsgBoxStyle::OK);
    if (n > 0 && board && hooks.setTestPointBoard) hooks.setTestPointBoard(board->CB.get());
    if (hooks.redrawViews) hooks.redrawViews();
    return;
  }
  if (!print) return;
  const std::string& tag = node.Tag();
  const std::string& key = node.Key();
  const std::string* body = nullptr;
  if (tag == "PSP|") body = &texts_[kProbeSpacing];
  else if (tag == "PRP|") body = &texts_[kPartSpacing];
  else if (tag == "PBSU|") body = &texts_[kUndersizedProbes];
  else if (tag == "PTSK|") body = &texts_[kUndersizedPads];
  else if (tag == "PRUP|") body = &resizeTexts_[kUpsized];
  else if (tag == "PRDW|") {
    // The size nodes' keys end in their size; the "Probes Downsized" node itself has none.
    if (platform::EndsWithNoCase(key, "75|")) body = &resizeTexts_[kTo75];
    else if (platform::EndsWithNoCase(key, "50|")) body = &resizeTexts_[kTo50];
    else if (platform::EndsWithNoCase(key, "39|")) body = &resizeTexts_[kTo39];
    else if (platform::EndsWithNoCase(key, "25|")) body = &resizeTexts_[kTo25];
  }
  if (!body) return;
  GeneralReportWindow& report = frmGeneralPrint();
  report.ShowReport(ReportHeader(" Probes Analyzer Report ") + *body);
  if (hooks.showReport) hooks.showReport();
}

std::string ProbeResizeWindow::ReportHeader(const std::string& title) const {
  return std::string("Quorvex") + title + (reportDate ? reportDate() : std::string()) + ", " + ReportFormatName() +
         kAnalyzerLineEnd + kAnalyzerLineEnd;
}

std::string ProbeResizeWindow::SpacingReport() const {
  return ReportHeader(" Probes Spacing Report ") + texts_[kProbeSpacing] + kAnalyzerLineEnd + texts_[kPartSpacing] + kAnalyzerLineEnd +
         texts_[kUndersizedProbes] + kAnalyzerLineEnd + texts_[kUndersizedPads];
}

std::string ProbeResizeWindow::ResizeReport() const {
  return ReportHeader(" Probes Resize Report ") + resizeTexts_[kUpsized] + kAnalyzerLineEnd + resizeTexts_[kTo75] + kAnalyzerLineEnd +
         kAnalyzerLineEnd + resizeTexts_[kTo50] + kAnalyzerLineEnd + kAnalyzerLineEnd + resizeTexts_[kTo39] + kAnalyzerLineEnd + resizeTexts_[kTo25];
}

void ProbeResizeWindow::cmdPrint_Click(int32_t index) {
  if (index != 0 && index != 1) return;
  frmGeneralPrint().ShowReport(index == 0 ? SpacingReport() : ResizeReport());
  if (hooks.showReport) hooks.showReport();
}

}  // namespace qx
