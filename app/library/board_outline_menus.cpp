/*
 * Shows the popup menus for a board outline, its vertices and its lines, and carries out the
 * choice on the polygon passed in. An item list goes to OutlinePopup, which turns the answer into
 * the item's index for the menu function to act on. Edits are passed on through the caller's
 * optional callbacks, which refresh the outline's nodes and redraw, and the project is marked as
 * changed. Nothing is kept between calls; the menu functions return the chosen index, or -1 when
 * there was no choice or no outline to work on.
 */
#include "app/library/board_outline_menus.h"

#include <vector>

#include "app/base/input_prompts.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/main_window_services.h"
#include "app/base/view_markers.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/ui/command_table.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;
using qsb::qviAxes;
using qsb::qviPolyGonElementType;

// The index is what the menu functions act on and is independent of the place in the list, so
// items can be moved without touching the switches.
struct OutlineMenuItem {
  int32_t index;
  const char* caption;
  bool enabled = true;
  bool checkable = false;
  bool checked = false;
};

// OutlinePopup knows a separator by this caption, so no real item may use it.
constexpr const char* kSeparator = "-";

// The menus' separator rows: drawn as lines, never chosen.
OutlineMenuItem Separator() { return {-1, kSeparator}; }

// Pops the items up under the root key; the chosen item's index, -1 for none (a separator row
// answered is no choice either).
int32_t OutlinePopup(const std::string& root, const std::vector<OutlineMenuItem>& items) {
  std::vector<platform::Command> rows;
  rows.push_back(platform::Command{.key = root, .caption = root});
  for (size_t k = 0; k < items.size(); ++k) {
    platform::Command row;
    // The key is made from the place in the list, so the third item of "OutlineMenu" is
    // "OutlineMenu_2". The loop after the popup builds the same keys to find the item again, and
    // the two must stay alike.
    row.key = root + "_" + std::to_string(k);
    row.caption = items[k].caption;
    row.parent = root;
    row.enabled = items[k].enabled;
    row.checkable = items[k].checkable;
    row.checked = items[k].checked;
    rows.push_back(row);
  }
  platform::PopupRequest request;
  // The request only points at the rows, so they have to live until the popup has answered.
  request.rows = &rows;
  request.root = root;
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  if (answer.dismissed) return -1;
  for (size_t k = 0; k < items.size(); ++k)
    if (answer.key == root + "_" + std::to_string(k))
      return std::string(items[k].caption) == kSeparator ? -1 : items[k].index;
  return -1;
}

bool OutlineYes(const std::string& text) { return platform::MsgBox(text, MsgBoxStyle::YesNo) == MsgBoxResult::Yes; }

// Follows an edit of the outline. Either callback may be empty; the project is marked as changed
// regardless.
void OutlineChanged(const BoardOutlineCalls& calls, bool keepExpanded = false) {
  if (calls.refreshNodes) calls.refreshNodes(keepExpanded);
  if (calls.redraw) calls.redraw();
  CurrentSession().SetProjectChanged(true);
}

// True means there is no outline and the user has been told, so the caller only has to return.
bool OutlineMissing(const qsb::GCPolyGon* outline) {
  if (outline) return false;
  platform::MsgBox("The circuit board has no outline.");
  return true;
}


}  // namespace

int32_t RunOutlineMenu(qsb::GCPolyGon* outline, qsb::CircuitBoard* board, const BoardOutlineCalls& calls) {
  if (OutlineMissing(outline)) return -1;
  const bool closed = outline->Closed();
  // A segment needs two vertices. The test also stands before the contour count below, which is
  // then made only for an outline that has a segment.
  const bool several = outline->VertexCount() > 1;
  const std::vector<OutlineMenuItem> items = {
      {20, "Visible", true, true, outline->Visible()},
      Separator(),
      {0, "Draw Outline PolyGon", !closed},
      Separator(),
      {2, "Reset Outline To CB Max Min"},
      {3, "Reset Outline As Rectangle From Mark1 To Mark2"},
      Separator(),
      {5, "Delete Highlighted Segment", several},
      {6, "Delete Outline"},
      Separator(),
      {8, "Close Outline", several && !closed},
      Separator(),
      {10, "Fix Continuity", several && gfCountPolyGonContours(outline) >= 2},
  };
  const int32_t choice = OutlinePopup("OutlineMenu", items);
  switch (choice) {
    case 0:
      if (calls.startDrawing) calls.startDrawing();
      break;
    case 2:
      if (!board || !OutlineYes("This will reset the Circuit Board outline to a rectangle! Continue?")) break;
      // The vertices are selected on the polygon the reset hands back, not on the pointer passed
      // in.
      if (auto reset = board->ResetOutline()) gsSelectPolyGonVertices(reset.get(), true);
      OutlineChanged(calls);
      break;
    case 3: {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      qsb::qviSides side = qsb::qviSides::qvTop;
      if (!board || !gfGetBothMarkers(&MainView(), "Reset Outline From Mark1 To Mark2", x1, y1, x2, y2, side))
        break;
      if (!OutlineYes("This will reset the Circuit Board outline to a rectangle from Mark1 to Mark2! Continue?")) break;
      // Clears the whole outline. The markers and the answer are obtained first, so a cancelled
      // command leaves the old outline in place.
      outline->VertexDelete(-1);
      // Four corners and a return to the start. Markers at (0, 0) and (3, 2) give (0, 0), (0, 2),
      // (3, 2), (3, 0), (0, 0).
      outline->VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, x1, y1);
      outline->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, x1, y2);
      outline->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, x2, y2);
      outline->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, x2, y1);
      outline->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, x1, y1);
      gsSelectPolyGonVertices(outline, true);
      OutlineChanged(calls);
      break;
    }
    case 5: {
      // The deletion reports nothing, so the vertex counts are compared: with nothing highlighted
      // they are equal and the project stays unmarked.
      const int32_t before = outline->VertexCount();
      gsDeleteSelectedVertices(outline, true);
      if (outline->VertexCount() != before) OutlineChanged(calls, true);
      break;
    }
    case 6:
      if (!OutlineYes("This will clear the Circuit Board outline! Continue?")) break;
      outline->VertexDelete(-1);
      OutlineChanged(calls);
      break;
    case 8:
      gsClosePolyGonToStart(outline);
      OutlineChanged(calls);
      break;
    case 10:
      // The change is passed on only when the repair succeeds; otherwise the user gets the message
      // alone.
      if (outline->FixContinuity())
        OutlineChanged(calls);
      else
        platform::MsgBox("Could not fix the continuity! You may need to delete spurious segments first.");
      break;
    case 20:
      // Visibility only needs a redraw: the nodes are not refreshed and the project is not marked
      // as changed.
      outline->SetVisible(!outline->Visible());
      if (calls.redraw) calls.redraw();
      break;
    default: break;
  }
  return choice;
}

int32_t RunOutlineVertexMouseMenu(qsb::GCPolyGon* outline, int32_t i, const BoardOutlineCalls& calls) {
  // Vertices are numbered from 1; any other number returns before a menu is shown.
  if (OutlineMissing(outline) || i < 1 || i > outline->VertexCount()) return -1;
  const std::vector<OutlineMenuItem> items = {
      {0, "Delete Vertex", i != 1},        {1, "Make Vertex a Right Angle"}, {2, "Move Vertex"},
      {3, "Set Vertex to X,Y"},            {4, "Set Vertex to Mark 1"},      {5, "Set Vertex to Mark 2"},
      Separator(),                         {7, "Close Outline"},
  };
  const int32_t choice = OutlinePopup("OutlineVertex", items);
  // Read before any edit, because Move Vertex adds its offset to the old place: (3, 2) moved by
  // (1, -0.5) goes to (4, 1.5).
  const float x = outline->VertexLoc(qviAxes::qvXAxis, i), y = outline->VertexLoc(qviAxes::qvYAxis, i);
  bool changed = false;
  // Sets both axes and records the change together, so the cases that move the vertex cannot
  // forget the flag.
  auto place = [&](float nx, float ny) {
    outline->SetVertexLoc(qviAxes::qvXAxis, i, nx);
    outline->SetVertexLoc(qviAxes::qvYAxis, i, ny);
    changed = true;
  };
  switch (choice) {
    case 0: {
      const auto type = outline->VertexType(i);
      // The menu only disables deletion for vertex 1, but a start vertex can have a higher number
      // in an outline of several contours, so the type is tested as well.
      if (type == qviPolyGonElementType::qvPGDStartAt) {
        platform::MsgBox("It is not allowed to delete the start vertex");
      } else if (type == qviPolyGonElementType::qvPGDLINETO || type == qviPolyGonElementType::qvPGDCIRCARCTO) {
        // The closing vertex of a closed outline counts: a closed triangle has four.
        const int32_t vertices = outline->VertexCount() + (outline->Closed() ? 1 : 0);
        // An open outline needs four vertices before one may go, which leaves three.
        if (vertices < 4) {
          platform::MsgBox("Outline must have at least 3 vertices!");
        } else {
          outline->VertexDelete(i);
          changed = true;
        }
      }
      break;
    }
    case 1: changed = gfSquareVertex(outline, false, i); break;
    case 2: {
      float dx = 0, dy = 0;
      if (gfInputXYOffset(0, 0, dx, dy, "Move Vertex", 0, 1)) place(x + dx, y + dy);
      break;
    }
    case 3: {
      float nx = 0, ny = 0;
      if (gfInputXYLocation(x, y, nx, ny)) place(nx, ny);
      break;
    }
    case 4:
    case 5: {
      float mx = 0, my = 0;
      qsb::qviSides side = qsb::qviSides::qvTop;
      const int32_t marker = choice == 4 ? 1 : 2;
      if (gfGetMarker(MainView(), marker, "Set Vertex to Marker " + std::to_string(marker), mx, my, side))
        place(mx, my);
      break;
    }
    case 7:
      // An outline that is already closed is left as it is.
      if (!outline->Closed()) {
        gsClosePolyGonToStart(outline);
        changed = true;
      }
      break;
    default: break;
  }
  if (changed) OutlineChanged(calls);
  // The vertex menu counts as a change of the project whatever was chosen.
  CurrentSession().SetProjectChanged(true);
  return choice;
}

// The vertex number is the last part of the node key, after any trailing bars are dropped:
// "A|B|7||" gives 7. A key without a bar is read whole, and one that does not end in a number
// returns -1 without a menu.
int32_t RunOutlineVertexMenu(qsb::GCPolyGon* outline, const std::string& nodeKey, const BoardOutlineCalls& calls) {
  std::string key = nodeKey;
  while (!key.empty() && key.back() == '|') key.pop_back();
  int32_t vertex = 0;
  if (!platform::TryParseInt32(key.substr(key.rfind('|') == std::string::npos ? 0 : key.rfind('|') + 1), vertex))
    return -1;
  return RunOutlineVertexMouseMenu(outline, vertex, calls);
}

int32_t RunOutlineLineMenu(qsb::GCPolyGon* outline, int32_t vertex, float x, float y, const BoardOutlineCalls& calls) {
  if (OutlineMissing(outline)) return -1;
  // With a single item the answer can only be 0 or -1.
  const int32_t choice = OutlinePopup("OutlineLine", {{0, "Add Vertex"}});
  if (choice == 0) {
    outline->VertexAdd(vertex, qviPolyGonElementType::qvPGDLINETO, x, y);
    gsSelectPolyGonVertices(outline, true);
    // OutlineChanged is not used here, because the redraw and the project mark below also follow a
    // cancelled menu and would otherwise run twice.
    if (calls.refreshNodes) calls.refreshNodes(false);
  }
  if (calls.redraw) calls.redraw();
  // The line menu counts as a change of the project whatever was chosen.
  CurrentSession().SetProjectChanged(true);
  return choice;
}

}  // namespace qx
