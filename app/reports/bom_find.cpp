// Find in the import wizard's parts grid and source grid, from hit to hit.
#include <string>

#include "app/reports/bom_scan.h"
#include "app/reports/bom_wizard.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Looks for a text in the parts grid or the source grid, starting after the row of the last hit,
// and returns the row found or -1 with a message.
bool BfdMatches(const std::string& text, const std::string& pattern, bool wholeWord) {
  return gfLikeText(text, pattern) && (!wholeWord || text.size() == pattern.size());
}

}  // namespace

int32_t BomWizard::Find(const std::string& text, bool allColumns, bool wholeWord, int32_t column) {
  const int32_t rows =
      static_cast<int32_t>(miFindTarget == 0 ? mDisplay.size() : mSourceGrid.size());
  // A changed view, or a last hit on the final row, starts again at the top.
  if (findView_ != miView || findNextRow_ >= rows) findNextRow_ = 0;
  findView_ = miView;
  int32_t found = -1;
  if (miFindTarget == 0) {
    const bool every = column < 0 || allColumns;
    // Grid columns count from 0 and field codes from 1: column 2 becomes code 3, the Value text.
    const int32_t code = column + 1;
    const std::string pattern = wholeWord ? text : "*" + text + "*";
    for (int32_t r = findNextRow_; r < rows && found < 0; ++r) {
      const PartRecord& p = mDisplay[static_cast<size_t>(r)];
      const std::string* fields[] = {&p.Part, &p.PartType, &p.Value, &p.Tol, &p.Desc, &p.Rating, &p.Device, &p.Device};
      for (int32_t c = 1; c <= 8 && found < 0; ++c)
        if ((every || c == code) && BfdMatches(*fields[c - 1], pattern, wholeWord)) found = r;
    }
  } else {
    for (int32_t r = findNextRow_; r < rows && found < 0; ++r) {
      const auto& cells = mSourceGrid[static_cast<size_t>(r)];
      for (size_t c = 0; c < cells.size() && found < 0; ++c)
        if ((column < 0 || allColumns || static_cast<int32_t>(c) == column) && BfdMatches(cells[c], text, wholeWord))
          found = r;
    }
  }
  if (found < 0) {
    findNextRow_ = 0;
    platform::MsgBox("Text not found!", platform::MsgBoxStyle::OK, "Find Text");
    return -1;
  }
  // The search goes on by rows, so further matches within this row are passed over.
  findNextRow_ = found + 1;
  return found;
}

}  // namespace qx
