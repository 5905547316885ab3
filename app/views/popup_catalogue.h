#pragma once
// The catalogue of the pop-up menus as data: one row per menu, submenu, item and separator.
#include <cstdint>
#include <vector>

#include "app/views/popup_menus.h"
#include "platform/ui/command_table.h"

namespace qx {

struct PopupCatalogueRow {
  const char* parent;
  const char* key;
  const char* caption;
  uint8_t flags;  // checked 1, checkable 2, disabled 4, hidden 8
  std::vector<PopupStoreRule> stores;
};

const std::vector<PopupCatalogueRow>& gfPopupCatalogue();
platform::Command gfPopupCatalogueCommand(const PopupCatalogueRow& row);

}  // namespace qx
