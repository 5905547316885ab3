#pragma once
// The current-item page beside the board views: the six grids of the current part and net (their
// rows read on demand, the event protocol that turns a click or a cursor move into one row
// selection) and the selections, which make the row's net or part current and point the board
// views at it. Qt-free; the page's widget hands it the grids' events.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/compare_report_grids.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_grid.h"

namespace qsb {
class Part;
}

namespace qx {

class clsNet;
class clsPart;

// Grid indexes of the Net frame (dbgNet) and the Part frame (dbgPins).
inline constexpr int32_t kNetPinsGrid = 0, kNetProbesGrid = 1, kNetAltsGrid = 2, kNetPadsGrid = 4;
inline constexpr int32_t kPartPinsGrid = 0, kPartPropertiesGrid = 1;
// The height row of the properties grid.
inline constexpr int32_t kPackageHeightRow = 4;

// Column captions after the blank first column, and the tab key that shows each grid.
const std::vector<std::string>& gfNetGridCaptions(int32_t index);
const std::vector<std::string>& gfPinsGridCaptions(int32_t index);
std::string gfNetGridTag(int32_t index);
std::string gfPinsGridTag(int32_t index);

// The rows of the shown net and part pairs, as the page's grids ask for them, come from the
// compare's sources (CompareNetPinGridSource, CompareNetProbeGridSource, ComparePinGridSource).
// The pads of the current net: the main views' pads display, when there is one.
class PageNetPadsSource final : public platform::DataGridSource {
 public:
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool prior) override;
  bool AllowRowResize() override { return false; }
};
class PagePartPropertiesSource final : public platform::DataGridSource {
 public:
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool prior) override;
};

// What the selections do to the board views: arrow 1 at a net or pin, arrow 2 at a part's
// centre. The default reaches the installed main views; tests record.
class GridPointing {
 public:
  virtual ~GridPointing() = default;
  virtual bool ViewsLocked();
  virtual bool SecondVisible();
  virtual void SetHideViews(int32_t view, bool hide);
  virtual void Redraw(int32_t view);
  virtual void RedrawViewPorts();
  // Finds the net's copper on the side the view shows, then the other: turns the view there.
  virtual bool LocateNet(int32_t view, clsNet* net, float& x, float& y);
  // Arrow 1 of a view shown at a point: on the view's own side, or with anySide on every side
  // (it stays when the view is turned over).
  virtual void SetArrow1(int32_t view, float x, float y, bool anySide = false);
  virtual void HideArrow1(int32_t view);
  // The view turned to the side, centred on the point.
  virtual void TurnView(int32_t view, int32_t side, float x, float y);
  // Arrow 2 at a part's centre in both views.
  virtual void MarkPart(float x, float y, int32_t side);
  // Arrow 1 at the pin; unless keepView, the view centred on a pin out of sight (moved set).
  virtual void PointToPin(int32_t view, qsb::Part* part, const std::string& pin, bool keepView, bool& moved);
  // The net of a grid row made current (first board's, else second's).
  virtual void SetCurrentNet(clsNet* net1, clsNet* net2);
};

class CurrentItemPage {
 public:
  CurrentItemPage();
  // The grids (null: none); the page gives each its source.
  void SetNetGrid(int32_t index, platform::DataGrid* grid);
  void SetPinsGrid(int32_t index, platform::DataGrid* grid);
  platform::DataGrid* NetGrid(int32_t index) const;
  platform::DataGrid* PinsGrid(int32_t index) const;
  void SetPointing(std::shared_ptr<GridPointing> pointing);
  GridPointing& Pointing() { return *pointing_; }

  bool mbNetGridActive = false;
  bool mbPinsGridActive = false;
  // The remembered row of a net grid (-1 none); the pads grid's is the pads display's.
  int32_t LastGridRow(int32_t index) const;
  void SetLastGridRow(int32_t index, int32_t row);

  // ---- Net grid events (index into dbgNet) ----
  void NetGridGotFocus(int32_t index);
  void NetGridLostFocus(int32_t index);
  void NetGridMouseDown(int32_t index, int32_t button, int32_t shift, float x, float y);
  void NetGridRowColChange(int32_t index);
  void NetGridScroll(int32_t index);
  // True: the grid cancels.
  bool NetGridBeforeDelete(int32_t /*index*/) const { return true; }
  bool NetGridBeforeColEdit(int32_t index) const { return index == kNetPadsGrid; }

  // ---- Part grid events (index into dbgPins) ----
  void PinsGridGotFocus(int32_t index);
  void PinsGridLostFocus(int32_t index);
  void PinsGridMouseDown(int32_t index, int32_t button, int32_t shift, float x, float y);
  void PinsGridRowColChange(int32_t index);
  void PinsGridSelChange(int32_t index);
  void PinsGridScroll(int32_t index);
  bool PinsGridBeforeDelete(int32_t /*index*/) const { return true; }
  bool PinsGridBeforeColEdit(int32_t index) const { return index == kPartPinsGrid; }
  // The properties grid's edit: only the height row of the first board's part is stored.
  void PinsGridAfterColUpdate(int32_t index, int32_t column);

  // ---- Row selections ----
  void psSelectNetGridRow(int32_t index);
  void psSelectPinsGridRow(int32_t index);
  void SetClickedOnGridNetViews(clsNet* net1, clsNet* net2);
  void SetClickedOnGridPartViews(clsPart* part1, clsPart* part2, const std::string& pin1,
                                 const std::string& pin2);

  // ---- The pad type filter and the Part frame ----
  // cmbPadType: "All Pads", "ICT Access Pads" and the pad types, from the pads display.
  platform::ComboBox cmbPadType;
  void FillPadTypeCombo();
  // A choice made by the user (activeControl) filters the pads rows; one made by code does not.
  void cmbPadType_Click(bool activeControl);
  // A release on the Part frame: the left button centres the views on the current part, any
  // other shows the part's menu.
  void framCurrent_MouseUp(int32_t index, int32_t button);

  // ---- Rows ----
  // The net pair and part pair shown (rows rebuilt); cleared with nulls.
  void ShowNetPair(const std::shared_ptr<clsNet>& net1, const std::shared_ptr<clsNet>& net2);
  void ShowPartPair(const std::shared_ptr<clsPart>& part1, const std::shared_ptr<clsPart>& part2);
  void RefreshNetGrids();
  void RefreshPinsGrids();
  // The first board's part of the shown pair (the one a height edit changes).
  std::shared_ptr<clsPart> CurrentPart1() const { return part1_; }
  // Told after the shown net or part pair changed (the frames' captions follow).
  std::function<void()> shownChanged;
  // Brings the tab strip of a frame (tabCurrent(i)) to the front of its frame; set by the page's
  // widget (unset: nothing).
  std::function<void(int32_t)> bringTabStripToFront;

 private:
  void HitInfo(platform::DataGrid* grid, float x, float y);

  std::array<platform::DataGrid*, 5> net_{};
  std::array<platform::DataGrid*, 2> pins_{};
  std::array<int32_t, 5> lastRow_{-1, -1, -1, -1, -1};
  std::shared_ptr<GridPointing> pointing_;
  std::shared_ptr<clsPart> part1_, part2_;
  CompareNetPinGridSource netPins_;
  CompareNetProbeGridSource netProbes_{0}, netAlts_{1};
  PageNetPadsSource netPads_;
  ComparePinGridSource partPins_;
  PagePartPropertiesSource partProperties_;
};

// The page of the main window.
CurrentItemPage& CurrentPage();

// The column kind and row half under a mouse point of a grid (the grid's own coordinates, its
// rows measured from its first row's top), kept for the row selection that follows the press.
void gsSetGridHitAt(platform::DataGrid& grid, float x, float y);

}  // namespace qx
