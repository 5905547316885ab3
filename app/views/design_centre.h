#pragma once
// The design centre of the main window: a stack of section headers (lblDesign 0 to 8) of which at
// most one section (1 to 7) is open, its page shown between its header and a row of the other
// headers. This is the window's logic: which section is open (Program().window.designViewMode),
// what opening and leaving a section does, the headers' captions and where headers and pages go
// (twips). What it asks of the program and of the window goes through DesignCentreCalls; the Qt
// form (app/views/qt/design_centre_widget) shows it. Later pages (beads, revisions, DFT) plug in
// through the calls' enter/leave steps and the page table.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
}

namespace qx {

struct DesignRect {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  bool operator==(const DesignRect&) const = default;
};

// The sections by header index.
enum DesignSection : int32_t {
  kDesignNone = 0,
  kDesignProbes = 1,
  kDesignPlates = 2,
  kDesignBeads = 3,
  kDesignRevisions = 4,
  kDesignDft = 5,
  kDesignCoverage = 6,
  kDesignAuditor = 7,
};
inline constexpr int32_t kDesignLabelCount = 9;
inline constexpr int32_t kDesignPageCount = 7;
inline constexpr double kDesignGap = 40;

// What the design centre asks of the rest of the program and of the window. The defaults act on
// the program (plates, keep-outs, board views); the window adds its layout; tests record.
class DesignCentreCalls {
 public:
  virtual ~DesignCentreCalls() = default;
  // Leaving a section.
  virtual void LeaveBeadDesign() {}
  virtual void LeavePlatesDesign();
  virtual void LeaveDftAnalysis() {}
  // HideView of both board views.
  virtual void SetBoardViewsHidden(bool hide);
  // Keep-outs of every board of the current product (type 0 every type).
  virtual void SetKeepOutsVisible(bool visible, int32_t type);
  // Preparing the section opened; the probe placement panel shows the view of its selected tab.
  virtual void EnterProbesPlacement();
  virtual void EnterPlatesDesign();
  // The bead page's caption while it is open.
  virtual std::string EnterBeadDesign() { return "Bead Design"; }
  // The progress bar shows "Initializing DFT Analysis" while the DFT panel is initialised again.
  virtual void EnterDftAnalysis();
  // The DFT panel initialised again for the current board (the window's; nothing headless).
  virtual void RefreshDftAnalysis() {}
  // Releases the placement panel's "PadRules" button when pressed.
  virtual void ReleasePadRules() {}
  // The board the DFT panel shows (none without a DFT analysis), for the header caption.
  virtual bool HasDftAnalysis() const { return false; }
  virtual qsb::CircuitBoard* DftBoard() const { return nullptr; }
  // The revision panel's heading (the main window's revision manager's).
  virtual void SetRevisionManagerCaption();
  // The window: the horizontal splitter shown or hidden, the explorer's height and view splitter
  // top for the pending split ratio, the pending split ratio, the window's layout pass, the
  // "Plates" tab of the explorer strip chosen as by the user.
  virtual void SetSplitterVisible(bool /*visible*/) {}
  virtual double ExplorerScaleHeight() const { return 0; }
  virtual double ExplorerSplitterTop() const { return 0; }
  virtual void SetExplorerSplitRatio(float /*ratio*/) {}
  virtual void FormResize() {}
  virtual void SelectPlatesTab() {}
  // The page geometry changed: the window applies it.
  virtual void Arranged() {}
  // Label 0 and 8 clicks: the explorer and the current-item pane shown again.
  virtual void ShowProjectExplorer() {}
  virtual void ShowCurrentPanel() {}
  // Another button on label 1: the plates editor's "&Cutouts" menu at the mouse.
  virtual void RunPlatesCutoutsMenu();
  // The probes editor's edit menu at the mouse (header 0, another button than the left).
  virtual void RunEditProbesMenu();
};

class DesignCentre {
 public:
  DesignCentre();
  explicit DesignCentre(std::shared_ptr<DesignCentreCalls> calls);

  DesignCentreCalls& Calls() { return *calls_; }
  void SetCalls(std::shared_ptr<DesignCentreCalls> calls);

  // Header i: "Hidden" closed, empty open.
  const std::string& Tag(int32_t index) const { return tags_.at(static_cast<size_t>(index)); }
  void SetTag(int32_t index, std::string tag) { tags_.at(static_cast<size_t>(index)) = std::move(tag); }
  const std::string& Caption(int32_t index) const { return captions_.at(static_cast<size_t>(index)); }
  void SetCaption(int32_t index, std::string caption) { captions_.at(static_cast<size_t>(index)) = std::move(caption); }
  bool LabelVisible(int32_t index) const { return labelVisible_.at(static_cast<size_t>(index)); }
  // Headers 0 and 8 are the restore labels of the closed explorer and current-item panes: shown
  // while their pane is closed (the side panels set them), placed with the other headers.
  void SetLabelVisible(int32_t index, bool visible) { labelVisible_.at(static_cast<size_t>(index)) = visible; }
  const DesignRect& Label(int32_t index) const { return labels_.at(static_cast<size_t>(index)); }
  bool PageVisible(int32_t page) const { return pageVisible_.at(static_cast<size_t>(page)); }
  const DesignRect& Page(int32_t page) const { return pages_.at(static_cast<size_t>(page)); }
  // The open section (Program().window.designViewMode).
  static int32_t View();

  // Header n open, the others closed; opens nothing by itself.
  void SetDesignViewLabels(int32_t section);
  // The centre switched to what the tags say.
  void SetDesignView();
  // The shown headers inside the centre of the given inner size, the restore labels of closed
  // panes among them in index order.
  void psArrangeDesignLabels();
  // A left click on a header opens it (closing the others) or closes it; other buttons do nothing
  // here.
  void lblDesign_MouseUp(int32_t index, int32_t button);
  // The centre's resize: headers and the pages' common rectangle.
  void picDesignCenter_Resize();

  // The centre's inner size and the header height, twips.
  double scaleWidth = 4000, scaleHeight = 2000;
  double labelHeight = 255;

  // Header captions.
  void psSetProbesPlacementCaption();
  void psSetPlatesDesignCaption();
  void psSetDFTAnalysisCaption();

 private:
  std::shared_ptr<DesignCentreCalls> calls_;
  std::array<std::string, kDesignLabelCount> tags_;
  std::array<std::string, kDesignLabelCount> captions_;
  std::array<bool, kDesignLabelCount> labelVisible_{};
  std::array<DesignRect, kDesignLabelCount> labels_{};
  std::array<bool, kDesignPageCount> pageVisible_{};
  std::array<DesignRect, kDesignPageCount> pages_{};
};

// Where the centre goes below the horizontal splitter (a section open) or as a strip of one header
// row at the bottom (all closed), twips of the main window. A centre less than 1000 high moves the
// splitter up (splitterTop changes).
DesignRect gfSizeDesignCenter(double left, double width, double scaleHeight, double& splitterTop,
                              double splitterHeight, bool splitterVisible, double labelHeight);

// The "Solder Mask" warning of a board without a top or bottom solder-mask layer; empty with both.
std::string pfCheckSolderMaskLayers(const qsb::CircuitBoard* board);

// The main window's design centre while one exists (null otherwise).
DesignCentre*& ActiveDesignCentre();

}  // namespace qx
