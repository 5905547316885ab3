#pragma once
// The versions editor's "Assembly Drawings" tab: the drawings combo, the Draw, Clear Draw and
// Print buttons, the name check boxes, and the Part Numbers and Notes grids over
// AssemblyDrawingsTab.
#include <QWidget>

#include <memory>

#include "app/model/assembly_tab.h"

class QComboBox;
class QPushButton;
class QTabWidget;

namespace platform {
class QtFlexGrid;
}

namespace qsb {
class CircuitBoard;
}

namespace qx {

class AssemblyPane : public QWidget {
 public:
  explicit AssemblyPane(QWidget* parent = nullptr);
  ~AssemblyPane() override;

  AssemblyDrawingsTab& Tab() { return tab_; }
  // Binds the tab to the board (its part-number grid filled; the tab loaded again for a board of
  // another product).
  void Bind(qsb::CircuitBoard* board);
  // The Assembly and Notes menu commands.
  void AddDrawing();
  void DeleteDrawing();
  void ClearDrawing();
  void DeleteSelectedNote();
  void NoteColor();
  // Bound to the board with its part-number grid filled (the editor bound to a board).
  void ShowBoardPartNumbers(qsb::CircuitBoard* board);
  // The notes grid filled again from the current drawing (a note added from elsewhere).
  void RefillNotes();
  QComboBox* Combo() const { return combo_; }
  QPushButton* DrawButton() const { return draw_; }
  QPushButton* ClearDrawButton() const { return clear_; }
  QPushButton* PrintButton() const { return print_; }
  platform::QtFlexGrid& PartNumbers() { return *devices_; }
  platform::QtFlexGrid& Notes() { return *notes_; }

 private:
  void SyncControls();
  // The swatch shows the tab's shadow colour.
  void ShowShadowSwatch();
  AssemblyDrawingsTab tab_;
  qsb::CircuitBoard* board_ = nullptr;
  std::unique_ptr<platform::QtFlexGrid> devices_, notes_;
  QComboBox* combo_ = nullptr;
  QPushButton* draw_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* shadow_ = nullptr;
  QTabWidget* grids_ = nullptr;
  bool syncing_ = false;
};

}  // namespace qx
