// The package editor's vertex pop-up and its edits: delete, right angle, move, set and insert a
// vertex, line and arc types; and the outline reset to the pins.
#include <cmath>
#include <vector>

#include "app/base/input_prompts.h"
#include "app/library/package_editor_state.h"
#include "app/library/package_value_prompts.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/conversions.h"
#include "platform/ui/command_table.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using qsb::qviAxes;
using qsb::qviPolyGonElementType;

// One row of the pop-up. The index ends the row's key and comes back as the choice, so it must be
// unique and, for a row that acts, match a case in RunVertexMenu.
struct PkgVertexItem {
  int32_t index;
  const char* caption;
  bool enabled = true;
  bool checked = false;
};

// Shows the items under one root row and maps the answered key back to its index:
// "mnuEditVertex_12" gives 12. A dismissed menu or an unknown key gives -1.
int32_t PkgVertexPopup(const std::vector<PkgVertexItem>& items) {
  std::vector<platform::Command> rows;
  rows.push_back(platform::Command{.key = "mnuEditVertex", .caption = "Vertex Menu"});
  for (const auto& item : items) {
    platform::Command row;
    row.key = "mnuEditVertex_" + std::to_string(item.index);
    row.caption = item.caption;
    row.parent = "mnuEditVertex";
    row.enabled = item.enabled;
    // The vertex type rows, numbered from 11, are the ones that can carry a check mark.
    row.checkable = item.index >= 11;
    row.checked = item.checked;
    rows.push_back(row);
  }
  platform::PopupRequest request;
  // The request holds a pointer, so rows has to stay alive until PopupMenu returns.
  request.rows = &rows;
  request.root = "mnuEditVertex";
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  if (answer.dismissed) return -1;
  for (const auto& item : items)
    if (answer.key == "mnuEditVertex_" + std::to_string(item.index)) return item.index;
  return -1;
}

float PkgVx(const qsb::Outline& o, int32_t i) { return o.VertexLoc(qviAxes::qvXAxis, i); }
float PkgVy(const qsb::Outline& o, int32_t i) { return o.VertexLoc(qviAxes::qvYAxis, i); }

}  // namespace

// Moves vertex a to a point level with one neighbour and in line vertically with the other; the
// neighbours stay put. False means the outline is untouched.
bool PackageEditorState::MakeRightAngle(qsb::Outline& outline, int32_t a) {
  const int32_t n = outline.VertexCount();
  if (a < 1 || a > n || n < 3) return false;
  // The neighbours wrap around: in a four-vertex outline, vertex 1 lies between 4 and 2.
  const int32_t c = a == 1 ? n : a - 1;
  const int32_t b = a == n ? 1 : a + 1;
  float x = 0, y = 0;
  // The neighbour farther away in X gets the horizontal side. With c at (0,0), a at (9,1) and b at
  // (10,8), 9 exceeds 1, so a goes to (10,0).
  if (std::fabs(PkgVx(outline, c) - PkgVx(outline, a)) > std::fabs(PkgVx(outline, b) - PkgVx(outline, a))) {
    x = PkgVx(outline, b);
    y = PkgVy(outline, c);
  } else {
    x = PkgVx(outline, c);
    y = PkgVy(outline, b);
  }
  // The check includes a and its neighbours, so an angle that is already square is refused, and so
  // are neighbours sharing an X or Y, where the corner would fall on one of them.
  for (int32_t i = 1; i <= n; ++i)
    if (std::fabs(PkgVx(outline, i) - x) <= 0.00001f && std::fabs(PkgVy(outline, i) - y) <= 0.00001f) return false;
  outline.SetVertexLoc(qviAxes::qvXAxis, a, x);
  outline.SetVertexLoc(qviAxes::qvYAxis, a, y);
  return true;
}

// A v of 0 stands for the last vertex. A point within 0.001 inch of vertex v on both axes adds
// nothing.
void PackageEditorState::InsertVertexAfter(qsb::Outline& outline, int32_t v, float x, float y) {
  if (v == 0) v = outline.VertexCount();
  if (std::fabs(PkgVx(outline, v) - x) <= 0.001f && std::fabs(PkgVy(outline, v) - y) <= 0.001f) return;
  if (v != 1) ++v;
  outline.VertexAdd(v, qviPolyGonElementType::qvPGDLINETO, x, y);
  // The count is read after the insertion, so the new vertex is selected too.
  for (int32_t i = 1; i <= outline.VertexCount(); ++i) outline.SetVertexSelect(i, true);
}

// Returns the chosen index, or -1 when nothing was chosen. Without a package or outline it leaves
// before OutlineEdited is called.
int32_t PackageEditorState::RunVertexMenu(int32_t vertex) {
  if (!current_ || !current_->BodyOutline()) return -1;
  qsb::Outline& outline = *current_->BodyOutline();
  // A number outside the outline counts as a start point below, which disables the type rows.
  const bool real = vertex >= 1 && vertex <= outline.VertexCount();
  const auto type = real ? outline.VertexType(vertex) : qviPolyGonElementType::qvPGDStartAt;
  const bool start = type == qviPolyGonElementType::qvPGDStartAt;
  const bool arc = type == qviPolyGonElementType::qvPGDCIRCARCTO;
  const bool ccw = arc && outline.ArcDir(vertex) == qsb::qviRotateDirection::qvDCCLKW;
  // This method does not clear the flag again, so once a later vertex was clicked the line row
  // also shows, disabled, for the start point.
  if (!start) lineItemShown_ = true;
  std::vector<PkgVertexItem> items = {
      {0, "Delete Vertex"}, {1, "Make Vertex a Right Angle"}, {2, "Move Vertex"}, {3, "Set Vertex To X,Y"},
      {4, "-"}, {6, "Insert Vertex At X,Y"}, {10, "-"},
  };
  if (lineItemShown_) items.push_back({11, "Set As Line To", !start, type == qviPolyGonElementType::qvPGDLINETO});
  items.push_back({12, "Set As CW Circular Arc To", !start, arc && !ccw});
  items.push_back({13, "Set As CCW Circular Arc To", !start, ccw});
  const int32_t choice = PkgVertexPopup(items);
  switch (choice) {
    case 0:
      if (vertex < 2)
        platform::MsgBox("Can't delete the start point!");
      else if (outline.VertexCount() < 4)
        platform::MsgBox("Shape must have at least 3 vertices!");
      else
        outline.VertexDelete(vertex);
      break;
    case 1:
      if (real) MakeRightAngle(outline, vertex);
      break;
    case 2: {
      float dx = 0, dy = 0;
      // The offset comes back in inches, as the outline stores it, so it is added unconverted.
      if (real && pfPromptForXYOffset(0, 0, dx, dy, "Move Vertex")) {
        outline.SetVertexLoc(qviAxes::qvXAxis, vertex, PkgVx(outline, vertex) + dx);
        outline.SetVertexLoc(qviAxes::qvYAxis, vertex, PkgVy(outline, vertex) + dy);
      }
      break;
    }
    case 3: {
      float x = 0, y = 0;
      // The prompt wants its defaults in display units but answers in inches, so only the way in
      // is converted.
      const float x0 = pfReadValue(PkgVx(outline, vertex), 5), y0 = real ? pfReadValue(PkgVy(outline, vertex), 5) : 0;
      if (real && pfPromptForXYOffset(x0, y0, x, y, "")) {
        outline.SetVertexLoc(qviAxes::qvXAxis, vertex, x);
        outline.SetVertexLoc(qviAxes::qvYAxis, vertex, y);
      }
      break;
    }
    case 6: {
      float x = 0, y = 0;
      // Without a real vertex under the menu, 0 makes the point follow the last one.
      if (gfInputXYLocation(0, 0, x, y)) InsertVertexAfter(outline, real ? vertex : 0, x, y);
      break;
    }
    case 11:
      if (real && !start) outline.SetVertexType(vertex, qviPolyGonElementType::qvPGDLINETO);
      break;
    case 12:
    case 13:
      if (real && !start) MakeArcAtVertex(vertex, choice == 13 ? 1 : 0);
      break;
    default: break;
  }
  // Chosen or not, the outline counts as edited.
  OutlineEdited();
  return choice;
}

// Returns false, with nothing changed, when there is no package or the user does not answer Yes.
bool PackageEditorState::ResetOutlineToPins() {
  if (!current_) return false;
  if (platform::MsgBox("This will reset the package outline to the outer edges of the pins. Continue",
                       platform::MsgBoxStyle::YesNo, "Reset Package Outline") != platform::MsgBoxResult::Yes)
    return false;
  current_->ResetBodyOutline();
  // The outline is fetched only after the reset, so the selection applies to the new vertices.
  if (const auto& outline = current_->BodyOutline())
    for (int32_t i = 1; i <= outline->VertexCount(); ++i) outline->SetVertexSelect(i, true);
  if (current_) current_->SetChanged(true);
  outlineChanged_ = true;
  saveOutlineEnabled_ = true;
  return true;
}

}  // namespace qx
