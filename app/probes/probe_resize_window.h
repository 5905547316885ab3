#pragma once
// The probe spacing analyzer ("Probe Spacing Analyzer", also named frmProbeResize): checks every
// placed probe of the product's boards against probe spacing, part spacing, probe size and pad
// size; fixes spacing by resizing probes within the allowed types; evens out probe pairs by the
// resize-family table; undoes all resizes; and writes its reports. The window's three result trees,
// tabs, menus and labels are held here; the Qt window shows them and hands clicks back.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/tree_view.h"

namespace qsb {
class CircuitBoard;
class Fixture;
class Layer;
class Product;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// What the analyzer asks of the main window; each may be left unset.
struct ProbeResizeHooks {
  // A click on a result node without a handler of the analyzer's own (probe nodes and others).
  std::function<void(platform::TreeView&, const platform::TreeNode&, clsMyCircuitBoard*, int32_t button)>
      treeItemNodeClick;
  std::function<void()> redrawViews;
  std::function<void()> showReport;            // the report window, modeless
  std::function<void()> showSeparationRules;   // frmProbeSpacing, modeless
  std::function<void()> listCBProbeCounts;     // the main window's per-board probe counts
  std::function<void()> focusBoardView;        // Ctrl + a key
  std::function<void(qsb::CircuitBoard*)> setTestPointBoard;  // the current test-point board
  std::function<void()> stateChanged;          // labels, enables, progress: show them again
  // Fills an expanded node of the resize tree by its key.
  std::function<void(platform::TreeView&, const platform::TreeNode&)> expandNodeByKey;
};

class ProbeResizeWindow final : public platform::DataGridSource {
 public:
  static constexpr char kCaption[] = "Probe Spacing Analyzer";
  // The analysis report categories and the resize report sizes, in their order.
  enum Category { kProbeSpacing = 0, kPartSpacing = 1, kUndersizedProbes = 2, kUndersizedPads = 3 };
  enum Resized { kTo75 = 0, kTo50 = 1, kTo39 = 2, kTo25 = 3, kUpsized = 4 };

  ProbeResizeWindow();
  ~ProbeResizeWindow() override;
  ProbeResizeWindow(const ProbeResizeWindow&) = delete;
  ProbeResizeWindow& operator=(const ProbeResizeWindow&) = delete;

  // Opening: delimiter, minimum pad size and its menu caption, the allowed types from the
  // settings, the resize-family table and the probe family list.
  void Form_Load();
  // Keeps the product and clears every board's resize record.
  void SetProduct(std::shared_ptr<qsb::Product> product);
  qsb::Product* Product() const { return product_.get(); }
  void Form_Unload() { product_.reset(); }

  // "Spacing" (analyse: the analysis; else the fix run) or "Optimize"; other modes nothing.
  void Run(const std::string& mode, bool analyse);
  void RunCollision(qsb::CircuitBoard& board, bool analyse);
  void RunOptimize(qsb::CircuitBoard& board);
  // Fills the resize-family table with its defaults when it has fewer than two rows and takes a
  // copy of it.
  void InitProbeResize();

  // Commands.
  void cmdOK_Click();        // "Analyze"
  void cmdFix_Click();       // "Fix Spacing"
  void cmdUndo_Click();      // "Undo"
  void cmdOptimize_Click();  // "Run Optimize"
  void cmdPrint_Click(int32_t index);  // 0 spacing report, 1 resize report
  void chkAllowProbes_Click(int32_t index, bool ticked);
  void mnuSettings_Click();  // "Minimum Probed Pad Size"
  void mnuTools_Click();     // "Probe Separation Rules"
  void mnuFormat_Click(int32_t index);
  void TabStrip1_Click(const std::string& key);
  void Form_KeyDown(int32_t keyCode, int32_t shift);
  // A mouse button pressed in a tree, then the node clicked.
  void TreeMouseDown(int32_t button) { button_ = button; }
  void tvAnalyze_NodeClick(const platform::TreeNode& node);
  void tvProbeResize_NodeClick(const platform::TreeNode& node);
  void tvOptimize_NodeClick(const platform::TreeNode& node);
  void tvProbeResize_Expand(const platform::TreeNode& node) {
    if (hooks.expandNodeByKey) hooks.expandNodeByKey(resize_, node);
  }
  // The category pop-up menu: "Select Listed Probes" or "Print".
  void RunSelectProbesOnNodeMenu(clsMyCircuitBoard* board, platform::TreeView& tree, const platform::TreeNode& node);

  // The resize-family grid's rows.
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  int32_t FamilyRowCount() const { return static_cast<int32_t>(families_.size()); }

  platform::TreeView& tvAnalyze() { return analyze_; }
  platform::TreeView& tvProbeResize() { return resize_; }
  platform::TreeView& tvOptimize() { return optimize_; }
  platform::ComboBox& cmbProbes() { return probes_; }

  // State shown by the window.
  const std::string& Text(Category c) const { return texts_[c]; }
  const std::string& ResizeText(Resized r) const { return resizeTexts_[r]; }
  const std::string& CountCaption(int32_t index) const { return counts_[static_cast<size_t>(index & 3)]; }
  const std::string& MinPadSizeCaption() const { return minPadCaption_; }
  const std::string& Delimiter() const { return delimiter_; }
  bool FormatTicked(int32_t index) const { return index == 0 ? delimiter_ == "|" : delimiter_ == ","; }
  // 0 "Fix Spacing" panel, 1 "Optimize", 2 "Analyze"; which tree shows.
  int32_t ShownPanel() const { return panel_; }
  bool TreeVisible(const platform::TreeView& tree) const;
  bool AllowProbe(int32_t index) const { return allow_[static_cast<size_t>(index & 3)]; }
  int16_t AllowProbeTag(int32_t index) const { return kAllowTags[static_cast<size_t>(index & 3)]; }
  bool chkUpsize = false;  // "Allow Upsize": not saved
  bool UndoEnabled() const { return undoEnabled_; }
  bool PrintEnabled(int32_t index) const { return index == 0 ? print0_ : print1_; }
  bool Busy() const { return busy_; }
  bool ProgressShown() const { return progressShown_; }
  int32_t ProgressValue() const { return progressValue_; }
  int32_t ProgressMax() const { return progressMax_; }

  // The report texts as the print buttons hand them to the report window.
  std::string SpacingReport() const;
  std::string ResizeReport() const;
  // The date in report headers, YYYY-MM-DD; tests set a fixed one.
  std::function<std::string()> reportDate;

  ProbeResizeHooks hooks;

 private:
  static constexpr std::array<int16_t, 4> kAllowTags{2, 3, 4, 5};

  std::string FieldSeparator() const { return delimiter_ == "|" ? std::string("\t") : delimiter_; }
  std::string ReportFormatName() const { return delimiter_ == "|" ? "Tab Delimitted" : "Comma Delimitted"; }
  std::string ReportHeader(const std::string& title) const;
  std::vector<int16_t> AllowedTypes() const;
  void SetPanel(int32_t panel);
  void Changed() const;
  // Progress of a run.
  void ShowProgress(bool shown, int32_t max);
  void Step(int32_t value);

  bool pfResolveCollision(clsMyCircuitBoard& my, qsb::Fixture& set, qsb::Layer* layer, int32_t k,
                          const std::vector<int16_t>& allowed, const std::vector<int32_t>& colliding,
                          int32_t side);
  bool pfResolvePartSpacing(clsMyCircuitBoard& my, qsb::CircuitBoard& board, qsb::Fixture& set,
                            qsb::Layer* layer, int32_t k, const std::vector<int16_t>& allowed);
  bool pfCheckFamilyPairResize(qsb::CircuitBoard& board, qsb::Fixture& set, qsb::Layer* layer, int32_t a,
                               int32_t b, int16_t& newA, int16_t& newB, int32_t row);

  platform::TreeView analyze_, resize_, optimize_;
  platform::ComboBox probes_;
  std::shared_ptr<qsb::Product> product_;
  std::array<std::string, 4> texts_;
  std::array<std::string, 5> resizeTexts_;
  std::array<std::string, 4> counts_;
  std::array<bool, 4> allow_{true, true, false, false};
  std::vector<std::array<int16_t, 4>> families_;
  std::string delimiter_ = "|";
  std::string minPadCaption_ = "Minimum Probed Pad Size";
  int32_t panel_ = 2;
  bool analyzeShown_ = true, resizeShown_ = false, optimizeShown_ = false;
  bool undoEnabled_ = false, print0_ = false, print1_ = false;
  bool busy_ = false;
  bool progressShown_ = false;
  int32_t progressValue_ = 0, progressMax_ = 0;
  int32_t button_ = 0;
};

}  // namespace qx
