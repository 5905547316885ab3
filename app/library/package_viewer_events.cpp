// The package editor's viewer events: the pin under a press becomes the pins grid's row, Ctrl
// clicks place the markers (on the snapped point when the viewer snapped), a right click pops the
// pin menu over a pin and the ViewPort menu elsewhere, and a vertex drag ends where the button
// comes up.
#include <string>
#include <vector>

#include "app/library/package_editor_state.h"
#include "app/library/package_value_prompts.h"
#include "boardlib/enums/packages.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/views/package_viewer.h"
#include "platform/ui/command_table.h"
#include "platform/ui/messages.h"

namespace qx {

int32_t PackageEditorState::PopupMenuChoice(const std::string& control) {
  std::vector<platform::Command> rows;
  rows.push_back(platform::Command{.key = control, .caption = control});
  for (const PackageEditorMenuItem& item : PackageEditorState::MenuItems())
    if (item.control == control)
      rows.push_back(platform::Command{
          .key = control + "_" + std::to_string(item.index), .caption = item.caption, .parent = control});
  platform::PopupRequest request;
  request.rows = &rows;
  request.root = control;
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  if (answer.dismissed) return -1;
  for (const PackageEditorMenuItem& item : PackageEditorState::MenuItems())
    if (item.control == control && answer.key == control + "_" + std::to_string(item.index))
      return item.index;
  return -1;
}

bool PackageEditorState::PopupViewPortMenu() {
  // The "ViewPort" menu as the menu bar has it: its zoom rows, the separator and the snap rows
  // with their check marks.
  std::vector<platform::Command> rows;
  rows.push_back(platform::Command{.key = "ViewPort", .caption = "ViewPort"});
  for (const PackageEditorMenuItem& item : PackageEditorState::MenuItems()) {
    if (item.menu != "ViewPort") continue;
    platform::Command row{.key = item.control + "_" + std::to_string(item.index), .caption = item.caption,
                          .parent = "ViewPort"};
    if (item.control == "mnuSnap" && item.index >= 0 && item.index < 4) {
      row.checkable = true;
      row.checked = snapChecked[item.index];
    }
    rows.push_back(std::move(row));
  }
  platform::PopupRequest request;
  request.rows = &rows;
  request.root = "ViewPort";
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  if (answer.dismissed) return false;
  for (const PackageEditorMenuItem& item : PackageEditorState::MenuItems())
    if (item.menu == "ViewPort" && item.caption != "-" &&
        answer.key == item.control + "_" + std::to_string(item.index))
      return RunPackageCommand(item.control, item.index, -1, -1);
  return false;
}

void PackageEditorState::AttachViewer(qsb::PackageViewer* viewer) {
  if (viewer_ && viewer_ != viewer) viewer_->Events() = {};  // the former viewer calls no more
  viewer_ = viewer;
  if (!viewer) return;
  // The editor's viewer: its status bar shown, a ruler without grid marks in the display unit,
  // and the selected outline drawn as selected.
  const auto units = static_cast<qsb::qviUnits>(gfPackageEditorUnits());
  viewer->SetUnits(units);
  viewer->SetStatusBarVisible(true);
  qsb::GridView& grid = viewer->Grid();
  grid.SetView(qsb::qviGridView::qvGVRuler);
  grid.SetDisplayUnits(units);
  grid.SetStyle(qsb::qviGridViewStyle::qvGVSNone);
  viewer->SetDrawSelectedOutline(true);
  auto& events = viewer->Events();
  events.MouseDown = [this](int32_t& button, int32_t& shift, float x, float y) {
    ViewerMouseDown(button, shift, x, y);
  };
  events.MouseUp = [this](int32_t& button, int32_t& shift, float x, float y) {
    ViewerMouseUp(button, shift, x, y);
  };
  events.MouseDownSnap = [this](int32_t&, int32_t&, qsb::qviSnapTo, float x, float y) {
    ViewerMouseDownSnap(x, y);
  };
  events.MouseUpSnap = [this](int32_t&, int32_t&, qsb::qviSnapTo, float x, float y) {
    ViewerMouseUpSnap(x, y);
  };
  events.StartVertexDrag = [this](int32_t vertex) { ViewerStartVertexDrag(vertex); };
  ApplyMouseSnap();
  events.ChangedDisplayUnits = [this](qsb::qviUnits units) {
    // The viewer reports the unit the editor gave it too: only a change of its own counts.
    if (!ownUnits_ || static_cast<int32_t>(units) != gfPackageEditorUnits()) RefreshDisplay(static_cast<int32_t>(units));
  };
  // Keys zoom and pan the viewer.
  events.KeyDown = [this](int32_t& code, int32_t& shift) {
    if (viewer_) viewer_->SendKey(code, shift);
  };
}

void PackageEditorState::ViewerMouseDownSnap(float x, float y) {
  downSnapped_ = true;
  downX_ = x;
  downY_ = y;
}

void PackageEditorState::ViewerMouseUpSnap(float x, float y) {
  upSnapped_ = true;
  upX_ = x;
  upY_ = y;
}

void PackageEditorState::ViewerStartVertexDrag(int32_t vertex) {
  dragVertex_ = vertex;
  if (viewer_) viewer_->SetMousePointer(qsb::qviMousePointers::qvMPUpArrow);
}

void PackageEditorState::PinRowChosen(int32_t row) {
  if (!current_ || !viewer_ || row < 0 || row >= current_->PinCount()) return;
  const int32_t pin = row + 1;
  viewer_->SetMarker(1, current_->FootPrint(pin, qsb::qviPadMetric::qvPMX, qsb::qviSides::qvAny),
                     current_->FootPrint(pin, qsb::qviPadMetric::qvPMY, qsb::qviSides::qvAny), true);
}

void PackageEditorState::OutlineRowChosen(int32_t row) {
  if (!current_ || row < 0) return;
  const auto& outline = current_->pfBodyOutlineIfAny();
  if (!outline || row >= outline->VertexCount()) return;
  currentVertex_ = row + 1;
  MarkVertex(currentVertex_);
}

void PackageEditorState::MarkVertex(int32_t vertex) {
  if (!current_ || !viewer_) return;
  const auto& outline = current_->pfBodyOutlineIfAny();
  if (!outline || vertex < 1 || vertex > outline->VertexCount()) return;
  viewer_->SetArrow(1, true, outline->VertexLoc(qsb::qviAxes::qvXAxis, vertex),
                    outline->VertexLoc(qsb::qviAxes::qvYAxis, vertex), 0xFF00, qsb::qviArrowDirection::qvFromLeft,
                    qsb::qviArrowType::qvATStandard, 1);
}

void PackageEditorState::ApplyMouseSnap() {
  if (viewer_) viewer_->SetMouseClickSnap(MouseSnapMask());
}

void PackageEditorState::ViewerMouseDown(int32_t button, int32_t shift, float x, float y) {
  pinIndex_ = 0;
  if (current_) {
    const int32_t pin = current_->FindPin(x, y);
    if (pin > 0) {
      pinIndex_ = pin;
      if (movePinsGrid) movePinsGrid(pin - 1);
    }
  }
  if (button == 2 || !viewer_) return;
  if (downSnapped_) {
    x = downX_;
    y = downY_;
  }
  if (shift == 2) viewer_->SetMarker(1, x, y, true);
  if (shift == 3) viewer_->SetMarker(2, x, y, true);
}

void PackageEditorState::ViewerMouseUp(int32_t button, int32_t shift, float x, float y) {
  if (upSnapped_) {
    x = upX_;
    y = upY_;
  }
  downSnapped_ = upSnapped_ = false;
  if (dragVertex_ > 0) {
    // The drag ends here, whatever the button: no pop-up.
    const int32_t vertex = dragVertex_;
    dragVertex_ = 0;
    EndVertexDrag(vertex, x, y);
    if (viewer_) {
      viewer_->SetDragVertex(0, false);
      viewer_->SetMousePointer(qsb::qviMousePointers::qvMPDefault);
      viewer_->SetMarker(1, x, y, true);
    }
    if (packageShown) packageShown();
    return;
  }
  if (button == 2) {
    bool ran = false;
    if (pinIndex_ >= 1) {
      const int32_t choice = PopupMenuChoice("mnuPinName");
      ran = choice >= 0 && RunPackageCommand("mnuPinName", choice, -1, -1);
    } else {
      ran = PopupViewPortMenu();
    }
    if (ran && packageShown) packageShown();
    return;
  }
  if (shift == 2 && viewer_) viewer_->SetMarker(2, x, y, true);
}

}  // namespace qx
