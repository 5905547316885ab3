#include "app/base/drawing_load_notes.h"

#include "boardlib/fileformat/load_errors.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {
// A damaged file can note a hundred pairs: the box shows the first of them and counts the rest.
constexpr int32_t kShownNotes = 20;
}  // namespace

void gsBeginDrawingLoad() { qsb::ClearLoadErrors(qsb::qviFileErrorClass::qvFECAll); }

void gsShowDrawingLoadNotes(const std::string& path, const std::string& title) {
  const int32_t count = qsb::LoadErrorCount(qsb::qviFileErrorClass::qvFECAll);
  if (count <= 0) return;
  std::string text = "Parts of " + path + " were not read:\r\n";
  for (int32_t i = 1; i <= count && i <= kShownNotes; ++i) text += qsb::LoadErrorText(i) + "\r\n";
  if (count > kShownNotes) text += "... and " + std::to_string(count - kShownNotes) + " more\r\n";
  platform::MsgBox(text, platform::MsgBoxStyle::Exclamation, title);
}

}  // namespace qx
