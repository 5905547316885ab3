/*
 * Brings the captions of existing tree nodes into line with the board, without adding or removing
 * a node. Each update first gathers the keys of the board's nodes with the wanted tags, then looks
 * each one up again by key and sets its text. Parts and nets are matched through the ID held in
 * the node's key, so a changed caption does not break the link. The outline and place captions are
 * built by two functions that other code can call as well, so a refreshed node and a newly filled
 * one read the same.
 */
#include "app/tree/node_refresh.h"

#include <functional>
#include <vector>

#include "app/base/captions.h"
#include "app/base/model_lookups.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/model/board_outline_polygon.h"
#include "app/model/plate_lookups.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The keys of the board's nodes of the Tag, in tree order (keys: a refresh may change the tree).
std::vector<std::string> BoardNodeKeysOfTag(const platform::TreeView& tree, const qsb::CircuitBoard& board,
                                            const std::function<bool(const std::string&)>& tagWanted) {
  // A node belongs to the board when its key holds this part anywhere, so nodes deep in a branch
  // are found as well as the board's own.
  const std::string part = gfBuildCBKey(board.Key());
  std::vector<std::string> keys;
  // The stack is filled in reverse so that the first top node is popped first. Children are pushed
  // in reverse for the same reason, which gives parent before child and siblings from first to
  // last.
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().rbegin(), tree.TopNodes().rend());
  while (!stack.empty()) {
    const auto* node = stack.back();
    stack.pop_back();
    if (tagWanted(node->Tag()) && platform::ContainsNoCase(node->Key(), part)) keys.push_back(node->Key());
    for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) stack.push_back(*it);
  }
  return keys;
}

// Collapses the node and marks it deleted, once.
void MarkNodeDeleted(platform::TreeView& tree, const std::string& key) {
  const platform::TreeNode* node = tree.Find(key);
  if (!node) return;
  tree.SetExpanded(key, false);
  // The test for "Deleted" keeps a second refresh from adding the mark again: "R1" becomes "R1:
  // Deleted" and then stays so.
  if (!platform::ContainsNoCase(node->Text(), "Deleted")) tree.SetText(key, node->Text() + ": Deleted");
}

bool TagIsOf(const std::string& tag, const char* wanted) { return tag == wanted; }

}  // namespace

void gsUpdatePartNodes(platform::TreeView& tree, qsb::CircuitBoard& board) {
  auto parts = board.Parts();
  for (const auto& key :
       BoardNodeKeysOfTag(tree, board, [](const std::string& t) { return TagIsOf(t, "PART|"); })) {
    // The try block is inside the loop, so a failure on one node does not keep the others from
    // being updated.
    try {
      int32_t id = 0;
      // A key without a readable number is skipped and keeps its caption; gsUpdateNetNodes marks
      // such a node as deleted instead.
      if (!platform::TryParseInt32(gfGetKeyPart("PART|", key, false), id)) continue;
      // Without a parts collection each numbered part node counts as deleted.
      auto part = parts ? parts->LookUpID(id) : nullptr;
      if (!part) {
        MarkNodeDeleted(tree, key);
        continue;
      }
      const std::string caption = gfSetNonPopMark(part->Visible(), part->Name());
      // Text is set only on a difference. A node marked deleted whose ID is found again gets its
      // plain caption back here.
      if (tree.Find(key)->Text() != caption) tree.SetText(key, caption);
    } catch (...) {
    }
  }
}

void gsUpdatePartNodeText(platform::TreeView& tree, qsb::CircuitBoard& board, const qsb::Part* part) {
  if (!part) return;
  const std::string partText = gfBuildPartKey("", platform::FormatInt(part->ID()));
  for (const auto& key :
       BoardNodeKeysOfTag(tree, board, [](const std::string& t) { return TagIsOf(t, "PART|"); })) {
    if (!platform::ContainsNoCase(key, partText)) continue;
    // The mark is applied to the text the node has now, not to the part's name, so this call does
    // not pick up a rename; gsUpdatePartNodes does that.
    tree.SetText(key, gfSetNonPopMark(part->Visible(), tree.Find(key)->Text()));
  }
}

void gsUpdateNetNodes(platform::TreeView& tree, qsb::CircuitBoard& board) {
  auto nets = board.Nets();
  for (const auto& key :
       BoardNodeKeysOfTag(tree, board, [](const std::string& t) { return TagIsOf(t, "NT|"); })) {
    // The net is the one of the ID in the key: captions carry marks and board names.
    int32_t id = 0;
    const bool numbered = platform::TryParseInt32(gfGetKeyPart("NT|", key, false), id);
    // Three cases end in the mark: no number in the key, no nets collection, or an ID that the
    // collection does not know. A net that is found keeps its caption, since renaming is left to
    // gsUpdateNetNodeText.
    if (!numbered || !nets || !nets->LookUpID(id)) MarkNodeDeleted(tree, key);
  }
}

void gsUpdateNetNodeText(platform::TreeView& tree, const std::string& name, int32_t netID,
                         qsb::CircuitBoard& board) {
  const std::string netText = gfBuildNetKey("", netID);
  for (const auto& key :
       BoardNodeKeysOfTag(tree, board, [](const std::string& t) { return TagIsOf(t, "NT|"); }))
    if (platform::ContainsNoCase(key, netText)) tree.SetText(key, name);
}

void gsUpdateCBNodeText(platform::TreeView& tree, qsb::CircuitBoard& board) {
  const std::string caption = gfSetHiddenMark(board.Visible(), gfGetCircuitBoardCaption(&board, false));
  for (const auto& key :
       BoardNodeKeysOfTag(tree, board, [](const std::string& t) { return TagIsOf(t, "CB|"); }))
    tree.SetText(key, caption);
}

void gsRefreshCBPlacementTexts(platform::TreeView& tree, qsb::CircuitBoard& board) {
  const auto placement = [](const std::string& t) {
    return t == "CBD|" || t == "CBR|" || t == "CBO|" || t == "BO|";
  };
  // One walk serves the four placement tags, and the tag of each node then picks its text. "BO|"
  // is the one left for the final branch.
  for (const auto& key : BoardNodeKeysOfTag(tree, board, placement)) {
    try {
      const std::string tag = tree.Find(key)->Tag();
      if (tag == "CBD|") {
        tree.SetText(key, "Datum: " + gfFormatXY(board.XDatum(), board.YDatum()));
      } else if (tag == "CBR|") {
        tree.SetText(key, "Rot: " + platform::FormatInt(board.Rotation(0)));
      } else if (tag == "CBO|") {
        tree.SetText(key, gfGetCBPlaceText(board));
      } else {
        tree.SetText(key, gfGetCBOutlineText(&board));
      }
    } catch (...) {
    }
  }
}

std::string gfGetCBOutlineText(qsb::CircuitBoard* board) {
  // The outline polygon as its owner gives it: a board without an outline shape gets an empty one.
  const auto outline = gfGetCBOutlinePolyGon(board);
  if (!outline) return "Outline";
  const int32_t count = outline->VertexCount();
  // A single vertex makes no line, so counts 0 and 1 both read "None"; 2 is the first count shown
  // as a number.
  if (count < 2) return "Outline: None";
  return "Outline, Vertices: " + platform::FormatInt(count) + (outline->Closed() ? ", Closed" : ", Open");
}

std::string gfGetCBPlaceText(qsb::CircuitBoard& board) {
  float plateX = 0, plateY = 0;
  if (auto plate = gfGetProbePlate(board.Container()))
    if (!gfGetPlateDatum(plate.get(), plateX, plateY, false)) plateX = plateY = 0;
  return "Place: " + gfFormatXY(board.XDatum() - plateX, board.YDatum() - plateY);
}

}  // namespace qx
