#pragma once
// The main window's schematic area (picSchematic): a third board view, qxSchematic, drawing the
// current board's schematic sheets, its status bar (sheet, lock, search text) and the operations
// that show or hide the area, change the sheet, and open a schematic document instead when the
// board has no schematic drawings. Qt-free; the window shows the area while Shown() is true.
// The flags live in one place each: shown is the layout's arrangement flag
// (Program().window.gbSchematicView), the area's visibility and the lock are the main views'
// (MainViews::schematicVisible, gSchematicLocked), which make the schematic follow the current part.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/views/schematic_find.h"
#include "platform/ui/status_bar.h"

namespace qsb {
class CircuitBoard;
class Drawing;
class Quorvex;
}  // namespace qsb

namespace qx {

class MainViews;

class SchematicView {
 public:
  // A headless schematic view is made when none is given.
  explicit SchematicView(MainViews& views, std::shared_ptr<qsb::Quorvex> view = nullptr);
  // The view may outlive this: its event slots are taken back.
  ~SchematicView();
  SchematicView(const SchematicView&) = delete;
  SchematicView& operator=(const SchematicView&) = delete;

  qsb::Quorvex& qxSchematic() { return *view_; }
  platform::StatusBar sbSchematic;
  // The area is asked for (the layout gives it the lower view port slot); its box is visible; it
  // follows the current part of the board views (true from the window's load).
  bool Shown() const;
  bool AreaVisible() const;
  bool Locked() const;
  bool gSchematicFound = false;
  std::string gSchematicFindText;
  // The area's tag, the views' one: "Max" while maximised (MainViews::cmdControlBox_Click).
  const std::string& Tag() const;
  bool menuChecked = false, buttonPressed = false, commandsEnabled = true;
  int32_t miStatusBarButton = 1;
  // The sheet shown: counts only while it belongs to the current board.
  std::shared_ptr<qsb::Drawing> CurrentSheet() const;

  // The window lays its view ports out again (SizeViewPorts).
  std::function<void()> sizeViewPorts;
  // The schematic window's search prompt: true when the text was found (sets gSchematicFindText).
  std::function<bool()> promptFindText;
  // The schematic window's pop-up menu.
  std::function<void()> popupMenu;
  // The "Schematic" button and menu item follow (pressed or checked, enabled).
  std::function<void()> commandsChanged;

  void SetSchematicView(bool show, bool noResize);
  void SetCurrentSchematic(qsb::CircuitBoard* board);
  void SetCurrentSheet(const std::shared_ptr<qsb::Drawing>& sheet, bool noResize);
  void SetSchematicPanel(const qsb::Drawing* sheet);
  void SetSchematicFindTextPanel(const std::string& text);
  void ViewSchematicMenu_Click();
  // The main toolbar's "Schematic" button, pressed or released by the user.
  void SchematicButton_Click(bool pressed);
  // The schematic view got the keyboard focus: the view port commands act on it.
  void qxSchematic_GotFocus();
  void ClickedOnDrawingText(const std::string& text, float x, float y);
  void MouseUpOnDrawingSelect(int32_t button, const std::shared_ptr<qsb::Drawing>& drawing);
  void MouseUp(int32_t button);
  void sbSchematic_MouseDown(int32_t button) { miStatusBarButton = button; }
  void sbSchematic_PanelClick(const std::string& key);
  // The search prompt ("Find Text"): a non-empty answer becomes the search text and is searched;
  // a miss beeps. The default promptFindText.
  bool PromptFindText();
  // The schematic texts of the current board that the text matches (each text object's Find):
  // every sheet's own texts, then its layers' texts, from the current sheet on and, with
  // searchAllSheets, on to the last sheet and round from the first; findNext goes on after the last
  // hit. A hit on another sheet shows that sheet; the view centres on the text and arrow 1 points
  // at it. A miss hides arrow 1.
  bool FindSchematicText(const std::string& text, bool findNext);
  bool searchAllSheets = true;
  // The pop-up "View Schematic": fit, zoom in and out, find, find next, "Search All Sheets", and
  // the part or net named by the search text made current. The default popupMenu.
  void RunSchematicMenu();
  // Home in the schematic view: the current sheet (the current board without one) at the percent
  // of the view.
  void FitCurrentSheet(float percentOfView);

 private:
  void ShowSchematic(bool show, bool noResize);
  void ShowSheetOnly(qsb::CircuitBoard& board, const std::shared_ptr<qsb::Drawing>& sheet);
  void FitSheet(qsb::CircuitBoard& board, float percentOfView = 90);
  void PointArrowAt(float x, float y);
  MainViews& views_;
  // Where the last hit was, for the next find-next.
  SchematicFindPosition findAt_;
  std::shared_ptr<qsb::Quorvex> view_;
  std::weak_ptr<qsb::Drawing> sheet_;
};

// The main window's schematic area, while the window has one.
std::shared_ptr<SchematicView>& MainSchematic();

// The board's first visible drawing, of any type; null without one.
std::shared_ptr<qsb::Drawing> gfGetVisibleSchematicSheet(qsb::CircuitBoard& board);
// The stored document path with the platform's separators ("\" and "/" both taken).
std::string gfSchematicDocumentPath(const std::string& stored);

}  // namespace qx
