// The pop-up menus of the fixture tree's Drawings branch: load a DXF drawing on the Drawings node,
// the drawing's edit menu, the Layers node's show and hide, and a drawing layer's menu; each
// choice runs the drawing commands and keeps the branch's nodes in step.
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/tree/drawing_nodes.h"
#include "app/views/fixture_drawings.h"
#include "app/views/main_views.h"
#include "app/views/tree_click_calls.h"
#include "boardlib/drawings/drawing_layer.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/text_objects.h"
#include "platform/ui/command_table.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

using platform::Command;

// `parent` is the root name or another row's key, and that is how submenus nest:
// "mnuRotateDrawingCW(0)" hangs under "mnuDrawingMove(4)", which hangs under "mnuDrawingEdit(4)".
// A row counts as checkable only while it is ticked, so "Visible" on a hidden drawing goes out as
// a plain row.
Command Row(const std::string& key, const std::string& caption, const std::string& parent, bool checked = false) {
  Command c;
  c.key = key;
  c.caption = caption;
  c.parent = parent;
  c.checkable = checked;
  c.checked = checked;
  return c;
}

// The chosen row's key; empty when the menu was dismissed.
std::string Popup(const std::vector<Command>& rows, const std::string& root) {
  platform::PopupRequest request;
  // The request keeps a pointer to the caller's rows, not a copy, so the vector must live until
  // PopupMenu has returned.
  request.rows = &rows;
  request.root = root;
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  return answer.dismissed ? std::string() : answer.key;
}

// Does nothing while there are no main views.
void RedrawAll() {
  if (MainViews* views = gfMainViews()) views->RedrawAll();
}

// The board view that last took a mouse event; null until one did.
qsb::Quorvex* ActiveView() {
  // With main views present their focus view is the answer even when it is null; the main window
  // is asked only when there are no main views.
  if (MainViews* views = gfMainViews()) return views->gFocusView;
  return MainWindow().ActiveBoardView();
}

// One dialog object serves every load of the run, so whatever a prompt leaves in it is still there
// at the next one.
CommonDialog& DrawingsDialog() {
  static CommonDialog dialog;
  return dialog;
}

void RunDrawingsMenu(platform::TreeView& tree, const platform::TreeNode& node) {
  const std::vector<Command> rows = {Row("mnuDrawing(0)", "Load DXF Drawing File", "DrawingMenu")};
  if (Popup(rows, "DrawingMenu") != "mnuDrawing(0)") return;
  // The key is copied before the file prompt, and the node is looked up again by it after the load
  // and after each change to the tree, so the code below never relies on the `node` reference
  // still being good.
  const std::string key = node.Key();
  auto drawing = gfLoadDXFDrawing(DrawingsDialog());
  if (!drawing) return;
  if (const auto* n = tree.Find(key); n && !n->Children().empty()) gsRemovePlaceholderNode(tree, n->Children().front());
  if (const auto* n = tree.Find(key)) gfAddDrawingNode(tree, *n, *drawing);
  tree.SetExpanded(key, true);
  RedrawAll();
}

void RunDrawingEditMenu(platform::TreeView& tree, const platform::TreeNode& node) {
  auto drawing = gfGetNodeDrawing(node);
  if (!drawing) return;
  // Read once for the three Side rows, so at most one of them is ticked. A drawing whose side is
  // something else, such as qvBoth, ticks none.
  const qsb::qviSides side = drawing->Side();
  // The ticks are a snapshot taken before the menu opens. Rows that only open a submenu, and the
  // "-" rows, have no entry in kCommands below.
  const std::vector<Command> rows = {
      Row("mnuDrawingEdit(0)", "Visible", "DrawingEditMenu", drawing->Visible()),
      Row("mnuDrawingEdit(1)", "-", "DrawingEditMenu"),
      Row("mnuDrawingEdit(2)", "Remove Drawing", "DrawingEditMenu"),
      Row("mnuDrawingEdit(3)", "-", "DrawingEditMenu"),
      Row("mnuDrawingEdit(4)", "Move Drawing", "DrawingEditMenu"),
      Row("mnuDrawingMove(0)", "Center On Fixture", "mnuDrawingEdit(4)"),
      Row("mnuDrawingMove(1)", "From Mark1 To Mark2", "mnuDrawingEdit(4)"),
      Row("mnuDrawingMove(2)", "Shift By X, Y", "mnuDrawingEdit(4)"),
      Row("mnuDrawingMove(3)", "-", "mnuDrawingEdit(4)"),
      Row("mnuDrawingMove(4)", "Rotate CW", "mnuDrawingEdit(4)"),
      Row("mnuRotateDrawingCW(0)", "Around Origin (0,0)", "mnuDrawingMove(4)"),
      Row("mnuRotateDrawingCW(1)", "Around Mark 1", "mnuDrawingMove(4)"),
      Row("mnuDrawingMove(5)", "Rotate CCW", "mnuDrawingEdit(4)"),
      Row("mnuRotateDrawingCCW(0)", "Around Origin (0,0)", "mnuDrawingMove(5)"),
      Row("mnuRotateDrawingCCW(1)", "Around Mark 1", "mnuDrawingMove(5)"),
      Row("mnuDrawingMove(6)", "-", "mnuDrawingEdit(4)"),
      Row("mnuDrawingMove(7)", "Mirror Left To Right", "mnuDrawingEdit(4)"),
      Row("mnuDrawingMove(8)", "Mirror Top To Bottom", "mnuDrawingEdit(4)"),
      Row("mnuDrawingEdit(5)", "-", "DrawingEditMenu"),
      Row("mnuDrawingEdit(6)", "Resize", "DrawingEditMenu"),
      Row("mnuDrawingEdit(7)", "-", "DrawingEditMenu"),
      Row("mnuDrawingEdit(8)", "Rename", "DrawingEditMenu"),
      Row("mnuDrawingEdit(9)", "Display", "DrawingEditMenu"),
      Row("mnuDrawingDisplay(0)", "Set Color", "mnuDrawingEdit(9)"),
      Row("mnuDrawingDisplay(1)", "Draw Fill", "mnuDrawingEdit(9)", drawing->FillStyle() == qsb::qviFillStyle::qvFillSolid),
      Row("mnuDrawingDisplay(2)", "Draw Text", "mnuDrawingEdit(9)", drawing->TextObjects().Visible()),
      Row("mnuDrawingEdit(10)", "Side", "DrawingEditMenu"),
      Row("mnuDrawingSide(0)", "Any", "mnuDrawingEdit(10)", side == qsb::qviSides::qvAny),
      Row("mnuDrawingSide(1)", "Top", "mnuDrawingEdit(10)", side == qsb::qviSides::qvTop),
      Row("mnuDrawingSide(2)", "Bottom", "mnuDrawingEdit(10)", side == qsb::qviSides::qvBottom),
  };
  // A dismissed menu gives an empty string, which matches no key in the table, so the loop ends
  // with nothing done.
  const std::string chosen = Popup(rows, "DrawingEditMenu");
  using C = DrawingCommand;
  // Built on the first call and kept. The link between row and command is the key text alone: a
  // new row needs an entry here spelled exactly the same, otherwise choosing it silently does
  // nothing.
  static const std::vector<std::pair<const char*, C>> kCommands = {
      {"mnuDrawingEdit(0)", C::Visible},          {"mnuDrawingEdit(2)", C::Remove},
      {"mnuDrawingEdit(6)", C::Resize},           {"mnuDrawingEdit(8)", C::Rename},
      {"mnuDrawingMove(0)", C::CenterOnFixture},  {"mnuDrawingMove(1)", C::Mark1ToMark2},
      {"mnuDrawingMove(2)", C::ShiftXY},          {"mnuRotateDrawingCW(0)", C::RotateCWOrigin},
      {"mnuRotateDrawingCW(1)", C::RotateCWMark1}, {"mnuRotateDrawingCCW(0)", C::RotateCCWOrigin},
      {"mnuRotateDrawingCCW(1)", C::RotateCCWMark1}, {"mnuDrawingMove(7)", C::MirrorLeftToRight},
      {"mnuDrawingMove(8)", C::MirrorTopToBottom}, {"mnuDrawingDisplay(0)", C::SetColor},
      {"mnuDrawingDisplay(1)", C::DrawFill},      {"mnuDrawingDisplay(2)", C::DrawText},
      {"mnuDrawingSide(0)", C::SideAny},          {"mnuDrawingSide(1)", C::SideTop},
      {"mnuDrawingSide(2)", C::SideBottom},
  };
  for (const auto& [key, command] : kCommands) {
    if (chosen != key) continue;
    // Both keys are copied before the command runs, because after a Remove the node is taken out
    // of the tree and neither it nor its parent link may be read again.
    const std::string nodeKey = node.Key();
    const std::string parentKey = node.Parent() ? node.Parent()->Key() : std::string();
    // A turn about Mark 1 with no active view makes the main view the active one.
    if ((command == C::RotateCWMark1 || command == C::RotateCCWMark1) && !ActiveView())
      MainWindow().SetActiveBoardView(&MainView());
    // ActiveView is asked afresh here, after the step above, rather than reused from the test. For
    // Remove the result also tells whether the drawing really went: it is false when the user
    // declined or there is no product.
    const bool redraw = gfRunDrawingCommand(*drawing, command, ActiveView());
    // Rename reports no redraw whether or not the name changed, so the text is set without looking
    // at the result; after a cancel this writes the name the drawing already had.
    if (command == C::Rename) tree.SetText(nodeKey, drawing->Name());
    if (command == C::Remove && redraw) {
      tree.Remove(nodeKey);
      // Removing one of two drawings leaves a child and no placeholder; removing the last one
      // leaves the Drawings node empty, so it gets a placeholder, which the next load in
      // RunDrawingsMenu takes out again.
      if (const auto* parent = tree.Find(parentKey); parent && parent->Children().empty())
        gsAddPlaceholderNode(tree, parent, "");
    }
    if (redraw) RedrawAll();
    return;
  }
}

void RunDrawingLayersMenu(const platform::TreeNode& node) {
  auto drawing = gfGetNodeDrawing(node);
  if (!drawing) return;
  const std::vector<Command> rows = {Row("mnuDrawingLayerS(0)", "Show All", "DrawingLayersMenu"),
                                     Row("mnuDrawingLayerS(1)", "Hide All", "DrawingLayersMenu")};
  const std::string chosen = Popup(rows, "DrawingLayersMenu");
  // This test has to come before the next line, where every answer but "Show All" means hide:
  // without it, dismissing the menu would hide all the layers.
  if (chosen.empty()) return;
  gsShowAllDrawingLayers(*drawing, chosen == "mnuDrawingLayerS(0)");
  RedrawAll();
}

void RunDrawingLayerMenu(platform::TreeView& tree, const platform::TreeNode& node) {
  auto drawing = gfGetNodeDrawing(node);
  // A layer is found only within its drawing, so a node whose drawing no longer resolves gives no
  // layer and no menu.
  auto layer = drawing ? gfGetNodeDrawingLayer(node, *drawing) : nullptr;
  if (!layer) return;
  const qsb::qviSides side = layer->Side();
  const std::vector<Command> rows = {
      Row("mnuDrawingLayer(0)", "Visible", "DrawingLayerMenu", layer->Visible()),
      Row("mnuDrawingLayer(1)", "-", "DrawingLayerMenu"),
      Row("mnuDrawingLayer(2)", "Set Color", "DrawingLayerMenu"),
      Row("mnuDrawingLayer(3)", "Draw Fill", "DrawingLayerMenu", layer->FillStyle() == qsb::qviFillStyle::qvFillSolid),
      Row("mnuDrawingLayer(4)", "-", "DrawingLayerMenu"),
      Row("mnuDrawingLayer(5)", "Rename", "DrawingLayerMenu"),
      Row("mnuDrawingLayer(6)", "-", "DrawingLayerMenu"),
      Row("mnuDrawingLayer(7)", "Side", "DrawingLayerMenu"),
      Row("mnuDrawingLayerSide(0)", "Any", "mnuDrawingLayer(7)", side == qsb::qviSides::qvAny),
      Row("mnuDrawingLayerSide(1)", "Top", "mnuDrawingLayer(7)", side == qsb::qviSides::qvTop),
      Row("mnuDrawingLayerSide(2)", "Bottom", "mnuDrawingLayer(7)", side == qsb::qviSides::qvBottom),
  };
  const std::string chosen = Popup(rows, "DrawingLayerMenu");
  using L = DrawingLayerCommand;
  // Same scheme as the drawing menu's table: matched by key text, with the "-" rows and the "Side"
  // parent left out.
  static const std::vector<std::pair<const char*, L>> kCommands = {
      {"mnuDrawingLayer(0)", L::Visible},     {"mnuDrawingLayer(2)", L::SetColor},
      {"mnuDrawingLayer(3)", L::DrawFill},    {"mnuDrawingLayer(5)", L::Rename},
      {"mnuDrawingLayerSide(0)", L::SideAny}, {"mnuDrawingLayerSide(1)", L::SideTop},
      {"mnuDrawingLayerSide(2)", L::SideBottom},
  };
  for (const auto& [key, command] : kCommands) {
    if (chosen != key) continue;
    // gfRunDrawingLayerCommand does not touch the tree and has no command that removes a layer, so
    // the node is still read afterwards and no keys are copied first.
    const bool redraw = gfRunDrawingLayerCommand(*layer, command);
    if (command == L::Rename) tree.SetText(node.Key(), layer->Name());
    if (redraw) RedrawAll();
    return;
  }
}

}  // namespace

// Tags are compared whole, and a node with another tag gets no menu. gsFixtureNodeClick passes on
// right clicks for these same four tags, so a new kind of node has to be added in both places.
void gsRunDrawingNodeMenu(platform::TreeView& tree, const platform::TreeNode& node) {
  const std::string& tag = node.Tag();
  if (tag == "DWSK|")
    RunDrawingsMenu(tree, node);
  else if (tag == "DWK|")
    RunDrawingEditMenu(tree, node);
  else if (tag == "DLSK|")
    RunDrawingLayersMenu(node);
  else if (tag == "DLK|")
    RunDrawingLayerMenu(tree, node);
}

}  // namespace qx
