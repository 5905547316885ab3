#pragma once
// The main window's layout without widgets: every pane, splitter bar, drag bar, view box and
// explorer control as a rectangle in twips of the window's inner area (explorer controls in
// twips of the explorer pane's inner area), the layout pass for two splitter positions, the
// splitter drags, the explorer pane's tab strips and content switch, and the three timers of the
// window on the platform's timer clock. The desktop window applies the rectangles to its
// widgets; what the layout asks of the rest of the program goes through MainLayoutHost.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/default_files.h"
#include "platform/ui/timer.h"

namespace qx {

struct TwipRect {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  double Right() const { return Left + Width; }
  double Bottom() const { return Top + Height; }
};

// The controls the layout places, by the window's control names.
enum class Ctl : int {
  tbToolBar0,
  picProject0,  // project explorer pane (left)
  picProject1,  // current-item pane (right)
  imgSplitter0,
  imgSplitter1,
  imgSplitter2,  // inside the probes design panel
  imgSplitter3,  // inside the revision design panel
  picSplitter0,
  picSplitter1,
  picSplitter2,
  picSplitter3,
  imgHSplitter,
  picHSplitter,
  picQuorvex0,
  picQuorvex1,
  picSchematic,
  // The explorer pane's controls (relative to the pane), and the current pane's splitter.
  tbExplorer0,
  tabViews0,
  tabViews1,
  imgViewSplitter0,
  imgViewSplitter1,  // in the current-item pane
  imgViewSplitter2,
  picViewSplitter0,
  picViewSplitter1,
  picViewSplitter2,
  tvProject0,   // fixture tree
  tvProject2,   // board-definition tree
  tvProject3,   // circuit-board tree
  tvProject4,   // tester tree
  tbExplorer2,  // notes toolbar
  rtbNotes,
  sbNoteCount,
  lsvSettings,
  lsvPlates,
  Count
};
inline constexpr int kCtlCount = static_cast<int>(Ctl::Count);
// The control's name ("imgSplitter(1)", "tabViews(0)", ...).
const char* CtlName(Ctl c);

enum class FormWindowState { Normal, Minimized, Maximized };

// The window's size and the heights the layout reads from controls it does not size itself.
struct FormMetrics {
  double outerWidth = 12000;
  double innerWidth = 11880;
  double innerHeight = 9000;
  FormWindowState state = FormWindowState::Normal;
  double toolbarHeight = 300;          // tbToolBar(0)
  double designLabelHeight = 255;      // lblDesign(1), the design centre's label strip
  double designPanelHeight = 2880;     // picDesign(0)
  double explorerToolbarHeight = 390;  // tbExplorer(0)
  double notesToolbarHeight = 330;     // tbExplorer(2)
  double noteCountHeight = 255;        // sbNoteCount
};

// A tab of a strip: caption, key, tool tip, and whether it is drawn highlighted.
struct TabSpec {
  std::string caption, key, toolTip;
  bool highlighted = false;
};

// What the layout asks of the window and of the rest of the program. The defaults act on the
// installed main window services (board views, thumbnails, redraws) and the current product, or
// do nothing and note that they were reached (platform::NoteReachedDefault).
class MainLayoutHost {
 public:
  virtual ~MainLayoutHost() = default;
  // The window's outer width becomes this many twips (the layout widened it).
  virtual void SetOuterWidth(double twips);
  // The main toolbar's tester resource buttons shown or hidden.
  virtual void SetTesterResourceButtons(bool show);
  virtual int32_t CompletionTester() const;
  virtual void RedrawThumbNail1();
  // ThumbNail2 fitted to the current product at 80 per cent.
  virtual void FitThumbNail2();
  virtual void RedrawViewPorts();
  virtual void SizeDesignCenter(double left, double right);
  virtual void SetHideViews(bool hide);
  // AutoRedraw of Quorvex1, ThumbNail1 and ThumbNail2.
  virtual void SetDragAutoRedraw(bool on);
  // HideView of Quorvex1 and Quorvex2.
  virtual void SetBoardViewsHidden(bool hide);
  // HideView of ThumbNail1 and ThumbNail2.
  virtual void SetThumbNailsHidden(bool hide);
  // AutoRedraw of Quorvex1 and Quorvex2 (the redraw suppression).
  virtual void SetBoardViewsAutoRedraw(bool on);
  virtual void FocusMainView();
  virtual void SaveMainFormLayout();
  virtual void ResizeProbesView();
  virtual void ResizeRevisionView();
  virtual void SizeCurrent();
  // The client area of a tab strip (0 upper, 1 lower) placed at `strip`, in the same twips.
  virtual TwipRect TabClientArea(int strip, const TwipRect& rect) const;
  virtual void BringToFront(Ctl c);
  virtual void RefreshSettingsList();
  // gfUnselectDrawingElements of the current product: true when something was unselected.
  virtual bool UnselectDrawingElements();
  // The side Quorvex1 shows, shown again with no object to centre on.
  virtual void SetSideViewNone();
  // The pop-up menus that depend on the design centre's page ("Edit Probes" of the net menu).
  virtual void SetViewMenusVisible();
  virtual void SetMousePopUpView();
  // The rectangles changed: the window applies them.
  virtual void Placed();
  // Brings the window's size and state into the metrics before a layout pass.
  virtual void UpdateFormMetrics(FormMetrics& form);
};

class MainLayout {
 public:
  MainLayout();
  MainLayout(const MainLayout&) = delete;
  MainLayout& operator=(const MainLayout&) = delete;

  // The host (the window); null: the default host.
  void SetHost(MainLayoutHost* host) { host_ = host; }
  MainLayoutHost& Host() { return host_ ? *host_ : defaultHost_; }

  TwipRect& C(Ctl c) { return controls_[static_cast<size_t>(c)]; }
  const TwipRect& C(Ctl c) const { return controls_[static_cast<size_t>(c)]; }
  FormMetrics form;

  // ---- Panes and splitters ----
  // The layout pass for a wanted left and right splitter position.
  void psFormResize(double xLeft, double xRight);
  // Places every pane for two splitter positions without psFormResize's limits.
  void SizeControls(double xLeft, double xRight);
  void SetViewPortSizes(double xLeft, double xRight);
  void SizeViewPorts();
  void BringSplittersToFront();
  // Sideways splitters 0 to 3 (x in twips from the splitter's left edge).
  void imgSplitter_MouseDown(int index);
  void imgSplitter_MouseMove(int index, double x);
  void imgSplitter_MouseUp(int index);
  // The horizontal splitter (y from the splitter's top).
  void imgHSplitter_MouseDown();
  void imgHSplitter_MouseMove(double y);
  void imgHSplitter_MouseUp();
  // A drag that ended without its release (the window lost the mouse): the drag bar goes, the
  // splitter stays, automatic redraw comes back.
  void SplitterDragLost();

  bool projectHidden[2] = {false, false};  // picProject(i).Tag = "Hidden"
  bool schematicMax = false;               // picSchematic.Tag = "Max"
  bool mbSplitterMoving = false;
  double msngRightPaneWidth = 0;
  bool mbResetHSplitter = false;

  // ---- Explorer pane ----
  void SizeTreeViews();
  void SetView(const std::string& key);
  void picProject_Resize(int index);
  void imgViewSplitter_MouseDown(int index);
  void imgViewSplitter_MouseMove(int index, double x, double y);
  void imgViewSplitter_MouseUp(int index);
  void tabViews_GotFocus(int index);
  void tabViews_LostFocus(int index);
  void tabViews_MouseDown(int index);
  void tabViews_BeforeClick(int index);
  void tabViews_Click(int index);
  // A tab selected by the user (mouse down, before click, selection, click) or by code
  // (before click, selection, click).
  void SelectTabByUser(int strip, int tab);
  void SelectTabByCode(int strip, int tab);
  std::string SelectedTabKey(int strip) const;
  // Removes every tab of the strip, first tab first; the strip's contents stay as they are shown.
  void RemoveAllTabs(int strip);

  bool mbShowPlatesList = false;
  float msngExplorerSplitRatio = 0;
  bool bPlatesSplitterPlaced = false;
  bool mbTabViewsActive = false;
  std::array<std::vector<TabSpec>, 2> tabs;
  std::array<int, 2> selectedTab{0, 0};
  // Column widths of the settings and plates lists.
  std::array<double, 3> settingsColumns{};
  std::array<double, 2> platesColumns{};

  // ---- Timers and deferred resize ----
  platform::Timer tmrAutoRedraw{800};
  platform::Timer tmrResize{200};
  platform::Timer tmrGeneralPurpose0{1000};
  void tmrAutoRedraw_Timer();
  void tmrResize_Timer();
  void tmrGeneralPurpose_Timer(int index);
  void Form_Resize();
  void RunResize();
  void Resize();
  // Layout passes run (psFormResize calls), for the window and its tests.
  int64_t layoutPasses = 0;

  // ---- Default files ----
  // Hides the placement panel's page boxes, picBox(0) to (4) (set when the layout is made).
  std::function<void()> hidePanelBoxes;
  void LoadAllSettings();

 private:
  void Move(Ctl c, double left, double top, double width, double height);
  double ReadHSplitterTop() const;
  double StripSplitterLimit() const;
  std::array<TwipRect, kCtlCount> controls_{};
  MainLayoutHost defaultHost_;
  MainLayoutHost* host_ = nullptr;
};

// The program's main window layout, made on first use (Program().mainLayout).
MainLayout& MainFormLayout();

// Switches the automatic redraw of both board views off and re-enables it `ms` milliseconds
// later, rounded to whole milliseconds (800 when 0 or less); a further call restarts the wait.
void gsSuppressQuorvexRedraw(float ms);

// Limits of the layout, twips.
inline constexpr double kMinFormWidth = 2000;
inline constexpr double kMinHSplitterTop = 2000;
inline constexpr double kMaxHSplitterShare = 0.85;
// The lower tab strip keeps at least this height below the strips' splitter.
inline constexpr double kMinLowerStripHeight = 600;

// A horizontal splitter top kept inside the window as a drag keeps it: never past the share of
// the inner height that leaves the design centre in sight (and never above the least top).
inline double gfHoldHSplitterTop(double top, double innerHeight) {
  const double limit = kMaxHSplitterShare * innerHeight;
  return top > limit ? (limit > kMinHSplitterTop ? limit : kMinHSplitterTop) : top;
}

}  // namespace qx
