#pragma once
// The probe tip definitions editor (frmProbeDef) without its window: working copies of the tip
// table and the vendor list, the tips of one family and vendor in an eight-column grid, the
// Springs, Show, Shapes, Edit, Vendors and File menus, the shape pictures, and OK, Cancel and the
// closing prompt. Every change made in the window, by a cell edit, a menu, a pop-up or a shape
// picture, counts for the closing prompt.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/probes/probe_library_state.h"
#include "app/base/file_helpers.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/surface.h"

namespace qx {

class frmProbeDef : public platform::DataGridSource {
 public:
  static constexpr int32_t kSpringEntries = 7;
  static constexpr int32_t kShapes = 9;
  std::string Caption;
  platform::ComboBox cmbVendors, cmbSprings, cmbProbeSize;
  platform::DataGrid* DBGrid1 = nullptr;  // the window's grid; none headless
  CommonDialog CommonDialog1;
  // The Springs menu: captions and visibility of its seven entries.
  std::array<std::string, kSpringEntries> SpringMenuCaption{};
  std::array<bool, kSpringEntries> SpringMenuVisible{};
  // The Show menu's ticks ("True", "False").
  std::array<bool, 2> ShowMenuChecked{};
  // The picture the tip panel shows (empty: none), and the pop-up last shown ("Springs", "Show",
  // "Shapes", "Picture").
  std::string TipPicture;
  std::string LastPopup;

  void Load();
  void InitAll();
  void SetSpringMenu(const std::string& family = {});
  void LoadVendors(const std::vector<std::string>& vendors);
  // The window's shape picture boxes, one per shape (none headless). PaintProbeShapes draws each
  // shape's symbol in its box, the current shape's box blue with white drawing, the others white
  // with black.
  std::array<platform::DrawingSurface*, kShapes> picProbeShapes{};
  void PaintProbeShapes();
  // The grid's current row's columns as the grid shows them.
  std::array<std::string, 8> RowTexts(int32_t row) const;

  // Grid events; rows are positions in the grid's rows from 0.
  void RowColChange(int32_t row);
  // The columns typed into in the cell: Part Number, Description and Tip Diam.
  static bool EditedAsText(int32_t column) { return column == 0 || column == 1 || column == 7; }
  // False cancels the text edit (the column is changed through a menu or a dialog).
  bool BeforeColEdit(int32_t row, int32_t column);
  // False refuses the value (Tip Diam outside 0.01 to 0.2 inches or not a number, with a message).
  bool BeforeColUpdate(int32_t row, int32_t column, const std::string& text);
  void AfterColEdit(int32_t row, int32_t column, const std::string& text);
  void KeyDown(int32_t keyCode) { lastKey_ = keyCode; }
  void MouseDown(int32_t row, int32_t column, int32_t button);
  // A click on the cell of the last press.
  void Click();

  void cmbProbeSize_Click();
  void cmbSprings_Click();
  void cmbVendors_Click();
  void mnuSprings_Click(int32_t index);
  void mnuShow_Click(int32_t index);
  void mnuShapes_Click(int32_t index);
  void picProbeShapes_MouseDown(int32_t index) { mnuShapes_Click(index); }
  // 0 "&Add Point", 1 "&Delete Point" (of the grid row given).
  void mnuEdit_Click(int32_t index, int32_t row = -1);
  // 0 "Add", 1 "Edit", 2 "Delete".
  void mnuVendors_Click(int32_t index);
  // 0 "&New", 1 "&Open", 2 "&Save", 3 "Set &Default".
  void mnuFile_Click(int32_t index);
  void cmdOK_Click();
  void cmdCancel_Click();
  // Any request to close: false keeps the window open.
  bool QueryUnload();

  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  bool AllowRowResize() override { return false; }

  const std::vector<ProbePointDef>& WorkingTips() const { return tips_; }
  const std::vector<std::string>& WorkingVendors() const { return vendors_; }
  // Working-table positions by grid row; -1 for the entry row of a series and vendor without tips.
  const std::vector<int32_t>& Rows() const { return rows_; }
  int32_t CurrentTip() const { return currentTip_; }
  int32_t CurrentShape() const { return currentShape_; }
  int32_t CurrentFamily() const { return family_; }
  const std::string& CurrentVendor() const { return vendor_; }
  int32_t DefaultSpring() const { return defaultSpring_; }
  bool Edited() const { return edited_; }

 private:
  void RefreshRows();
  void CommitProbeDefs();
  void LoadTipImage();
  void Changed();
  bool PictureDialog();
  ProbePointDef* Tip(int32_t position);
  int32_t RowTip(int32_t row) const;
  std::vector<ProbePointDef> tips_;
  std::vector<std::string> vendors_;
  std::vector<int32_t> rows_;
  int32_t family_ = 1;
  std::string vendor_;
  int32_t defaultSpring_ = 1;
  int32_t springSlot_ = 0;  // 0 spring, 1 low spring
  int32_t currentShape_ = 0;
  int32_t currentTip_ = -1;
  int32_t lastKey_ = 0;
  int32_t pressRow_ = -1, pressColumn_ = -1;
  bool edited_ = false;
  bool choosersActive_ = false;
};

}  // namespace qx
