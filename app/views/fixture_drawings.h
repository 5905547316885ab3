#pragma once
// The product's overlay drawings loaded from DXF files and their commands: loading under the
// file's name without blanks (a failed load is taken out again and reported), showing, removing,
// centring on the probe plate, moves by markers and offsets, quarter turns about the origin or
// Mark 1, mirrors, resizing, renaming, colour, fill, texts and side, and the layer commands; and
// the sort of texts by their first two characters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qsb {
class Drawing;
class DrawingLayer;
class Quorvex;
}  // namespace qsb

namespace qx {

struct CommonDialog;

// Asks for a DXF file ("Select the DXF drawing file") and loads it into the current product's
// drawing of the file's title without blanks (the one already stored under that key, or a new
// one). A file that fails to load says so and takes a drawing this load made out again. Null
// without a file, a product or a good load.
std::shared_ptr<qsb::Drawing> gfLoadDXFDrawing(CommonDialog& dialog);

// Moves the drawing's centre onto the centre of the product's probe plate; nothing without one.
void gsCenterDrawingOnFixture(qsb::Drawing& drawing);

// The commands of a drawing's pop-up, in menu order.
enum class DrawingCommand : int32_t {
  Visible, Remove, Resize, Rename, CenterOnFixture, Mark1ToMark2, ShiftXY,
  RotateCWOrigin, RotateCWMark1, RotateCCWOrigin, RotateCCWMark1, MirrorLeftToRight, MirrorTopToBottom,
  SetColor, DrawFill, DrawText, SideAny, SideTop, SideBottom
};
// Runs the command on a drawing of the current product with the prompts it needs; markers come
// from the view. True when the views are to be redrawn. Remove asks "Remove drawing from the
// fixture?" first.
bool gfRunDrawingCommand(qsb::Drawing& drawing, DrawingCommand command, qsb::Quorvex* view);

enum class DrawingLayerCommand : int32_t { Visible, SetColor, DrawFill, Rename, SideAny, SideTop, SideBottom };
bool gfRunDrawingLayerCommand(qsb::DrawingLayer& layer, DrawingLayerCommand command);
// "Show All" (true) or "Hide All" of the drawing's layers.
void gsShowAllDrawingLayers(qsb::Drawing& drawing, bool show);

// The right-click menus of the fixture tree's Drawings branch, by the node's tag ("DWSK|" the
// Drawings node, "DWK|" a drawing, "DLSK|" its Layers node, "DLK|" a layer).
void gsRunDrawingNodeMenu(platform::TreeView& tree, const platform::TreeNode& node);

// Orders the texts by the upper-cased codes of their first two characters (one stable sort): a
// single character comes after the longer texts of the same first character, texts empty after
// trimming go last, equal keys keep their order.
void gsSortStringArray(std::vector<std::string>& texts);

}  // namespace qx
