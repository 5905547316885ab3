/*
 * Keeps a part's selection as a marker inside its Tag text, and clears or hides a board's parts by
 * it. Setting, clearing and hiding all read the mark through PartHasSelectedMarker, in any letter
 * case. The board-wide clearing asks the user first, the hiding only on request, and any answer
 * but Yes changes nothing.
 */
#include "app/model/part_selection.h"

#include <string>

#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr std::string_view kSelectedMarker = "|SLCTD";

bool PartHasSelectedMarker(const qsb::Part& part) { return platform::ContainsNoCase(part.Tag(), kSelectedMarker); }

}  // namespace

void gsSetPartSelected(qsb::Part& part, bool selected) {
  const bool marked = PartHasSelectedMarker(part);
  if (selected) {
    // Appended only when absent, so selecting a part twice does not add a second marker.
    if (!marked) part.SetTag(part.Tag() + std::string(kSelectedMarker));
    return;
  }
  if (!marked) return;
  std::string tag = part.Tag();
  // The bound adds because tag.size() - 6 would wrap around for a shorter tag. After an erase i
  // stays, as the following text has moved there: "|SLCTD|slctd" ends empty.
  for (size_t i = 0; i + kSelectedMarker.size() <= tag.size();) {
    if (platform::EqualsNoCase(std::string_view(tag).substr(i, kSelectedMarker.size()), kSelectedMarker))
      tag.erase(i, kSelectedMarker.size());
    else
      ++i;
  }
  part.SetTag(tag);
}

void gsClearSelectedParts(qsb::CircuitBoard* board) {
  if (!board || !board->Parts()) return;
  if (platform::MsgBox("Clear the selected parts list?", platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return;
  for (const auto& part : *board->Parts())
    if (part) gsSetPartSelected(*part, false);
}

int32_t gfHidePartsBySelection(qsb::CircuitBoard& board, bool hideUnselected, bool ask) {
  if (ask && platform::MsgBox(hideUnselected ? "Set all un-selected parts hidden?" : "Set all selected parts hidden?",
                              platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return 0;
  int32_t count = 0;
  if (board.Parts())
    for (const auto& part : *board.Parts()) {
      // The equality skips the parts to leave alone: marked ones when hideUnselected is true,
      // unmarked ones when it is false. Parts that were already hidden are counted too.
      if (!part || PartHasSelectedMarker(*part) == hideUnselected) continue;
      part->SetVisible(false);
      ++count;
    }
  if (ask) platform::MsgBox("Set " + platform::FormatInt(count) + " parts hidden.", platform::MsgBoxStyle::OK);
  return count;
}

}  // namespace qx
