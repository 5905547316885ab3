/*
 * Marks and unmarks job tree nodes by setting text and background colours through one helper.
 * Nothing here remembers which node is marked, so the caller has to unhighlight the old key
 * itself.
 */
#include "translator/editor/node_highlight.h"

#include <cstdint>

#include "translator/jobs/engine_state.h"

namespace ventrix {
namespace {
constexpr int32_t kBlue = 0xFF0000;  // colour numbers carry red in the low byte
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0x000000;

void Paint(const std::string& key, int32_t text, int32_t back) {
  platform::TreeView& tree = State().jobTree;
  tree.SetColor(key, text);
  tree.SetBackColor(key, back);
}
}  // namespace

void gsHighlightNode(const std::string& key) { Paint(key, kWhite, kBlue); }
void gsUnhighlightNode(const std::string& key) { Paint(key, kBlack, kWhite); }

}  // namespace ventrix
