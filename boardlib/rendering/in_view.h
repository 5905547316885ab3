#pragma once
// Per-view display settings of a board or product: for each view key (the Key of a board view
// or thumbnail) whether the object is shown, the outline colour per side and whether parts are
// shown. A key without an entry sees the object's defaults. Keys compare exactly.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/sides_units.h"

namespace qsb {

struct ViewFlagEntry {
  std::string viewKey;
  bool flag = false;
};

struct ViewOutlineEntry {
  std::string viewKey;
  int32_t topColor = 0;     // qvTop
  int32_t bottomColor = 0;  // qvBottom
};

class InView {
 public:
  // The default outline colour is the outline layer type's screen colour at this moment.
  InView();

  bool Visible(std::string_view ViewKey = {}) const;
  void SetVisible(std::string_view ViewKey, bool value);
  // qvTop and qvBottom read their colour; other sides read 0 for a key with an entry.
  int32_t OutlineColor(std::string_view ViewKey, qviSides Side) const;
  // qvTop, qvBottom, or both for qvBoth and qvAny; another side sets neither colour, though a
  // new key still gets its entry (colours 0). An empty key changes nothing.
  void SetOutlineColor(std::string_view ViewKey, qviSides Side, int32_t color);
  bool ShowParts(std::string_view ViewKey = {}) const;
  void SetShowParts(std::string_view ViewKey, bool value);
  // Every list back to one entry with an empty key; the defaults stay.
  void Clear();

  // ---- Library-internal: the owners' defaults ----
  bool DefaultVisible() const { return defaultVisible_; }
  void SetDefaultVisible(bool v) { defaultVisible_ = v; }
  void SetDefaultOutlineColor(int32_t v) { defaultOutlineColor_ = v; }
  bool DefaultShowParts() const { return defaultShowParts_; }
  void SetDefaultShowParts(bool v) { defaultShowParts_ = v; }

 private:
  std::vector<ViewFlagEntry> visibleEntries_{1};
  std::vector<ViewOutlineEntry> outlineEntries_{1};
  std::vector<ViewFlagEntry> showPartsEntries_{1};
  bool defaultVisible_ = true;
  int32_t defaultOutlineColor_ = 0;
  bool defaultShowParts_ = true;
};

// Whether an object with these settings shows in the view of the key: one without settings
// shows everywhere.
inline bool gfShownInView(const std::shared_ptr<InView>& inView, std::string_view viewKey) {
  return !inView || inView->Visible(viewKey);
}

}  // namespace qsb
