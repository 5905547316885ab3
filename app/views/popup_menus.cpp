/*
 * Builds the menu rows from the catalogue, pops them up through the message service and turns the
 * chosen row into stored choices or a handler call. Popup prepares the menu with Opening, waits
 * for the answer and passes its key to Click, which applies the row's store rules in order. Rules
 * that name a variable write to the shared MenuChoices; the others call the handler registered
 * under the row's control name, so that handler must be set before the menu is shown. Rows, rules
 * and the key index are filled once, in the constructor.
 */
#include "app/views/popup_menus.h"

#include <cstdlib>
#include <stdexcept>

#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/part_test_operations.h"
#include "app/views/board_commands.h"
#include "app/views/popup_catalogue.h"
#include "app/views/popup_menu_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The layer type of a board outline layer.
constexpr int32_t kOutlineLayerType = 8;
// An outline layer of fewer traces cannot give a closed board outline.
constexpr int32_t kMinOutlineTraces = 4;

std::string PopupStoreText(const PopupStoreRule& r) {
  const std::string n = std::to_string(r.value);
  switch (r.kind) {
    case PopupStore::Index: return r.variable + " = index";
    case PopupStore::IndexPlus: return r.variable + " = index + " + n;
    case PopupStore::Value: return r.variable + " = " + n;
    case PopupStore::Flag: return r.variable + " = true";
    case PopupStore::FlagIsIndex: return r.variable + " = (index = " + n + ")";
    case PopupStore::FlagAtIndex: return r.variable + " = true at index " + n;
    case PopupStore::AtOnce: return "acts at once";
    case PopupStore::Own: return "own handler";
  }
  return {};
}

}  // namespace

// Splits "mnuPlaceWithMouse(3)" into the control and 3. A key without an opening bracket, or not
// ending in a closing one, is taken whole and keeps index -1.
PopupControl gfSplitPopupKey(const std::string& key) {
  PopupControl out;
  const size_t open = key.find('(');
  if (open == std::string::npos || key.empty() || key.back() != ')') {
    out.control = key;
    return out;
  }
  out.control = key.substr(0, open);
  out.index = static_cast<int16_t>(std::atoi(key.c_str() + open + 1));
  return out;
}

// The inverse of gfSplitPopupKey: any negative index yields the bare control name.
std::string gfPopupKey(const std::string& control, int16_t index) {
  return index < 0 ? control : control + "(" + std::to_string(index) + ")";
}

frmMenu::frmMenu() {
  const auto& catalogue = gfPopupCatalogue();
  rows_.reserve(catalogue.size());
  stores_.reserve(catalogue.size());
  for (const PopupCatalogueRow& row : catalogue) {
    // The position is recorded before the push, and rows_ and stores_ grow in step, so one index
    // serves both. Should a key occur twice, the later row is the one found.
    byKey_[row.key] = rows_.size();
    rows_.push_back(gfPopupCatalogueCommand(row));
    stores_.push_back(row.stores);
    // An entry here is what marks a key as a menu or submenu; Popup, Click and the dump test for
    // its presence, not for the number.
    ++childCount_[row.parent];
  }
  Load();
}

frmMenu::~frmMenu() = default;

void frmMenu::Load() {
  for (int16_t i = 0; i < 8; ++i)
    if (platform::Command* c = Row("mnuPartTest", i)) c->caption = gfGetPartTestTypeName(i);
}

// The pointer leads into rows_, which does not grow after construction, so it stays valid as long
// as the menu window does.
platform::Command* frmMenu::Row(const std::string& key) {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : &rows_[it->second];
}

const std::vector<PopupStoreRule>& frmMenu::Stores(const std::string& key) const {
  // A shared empty list lets an unknown key return a reference that outlives the call.
  static const std::vector<PopupStoreRule> none;
  auto it = byKey_.find(key);
  return it == byKey_.end() ? none : stores_[it->second];
}

ScopedClickHandler::ScopedClickHandler(frmMenu& menu, std::string control, frmMenu::ClickHandler handler)
    : menu_(menu), control_(std::move(control)) {
  menu_.SetClickHandler(control_, std::move(handler));
}

// Clears the handler rather than restoring an earlier one, so scopes for the same control should
// not be nested. The menu must outlive this object.
ScopedClickHandler::~ScopedClickHandler() { menu_.SetClickHandler(control_, nullptr); }

bool frmMenu::HasClickHandler(const std::string& control) const {
  const auto h = handlers_.find(control);
  // A cleared control keeps its map entry with an empty function, so finding the entry is not
  // enough.
  return h != handlers_.end() && h->second;
}

void frmMenu::SetClickHandler(const std::string& control, ClickHandler handler) {
  handlers_[control] = std::move(handler);
}

bool frmMenu::Popup(const std::string& menuKey, std::optional<platform::ScreenPoint> at) {
  if (!childCount_.count(menuKey)) return false;
  // The root menu is prepared before the request so that its rows show current states; submenus
  // get the same through the opened callback.
  Opening(menuKey);
  platform::PopupRequest request;
  request.rows = &rows_;
  request.root = menuKey;
  request.at = at;
  request.opened = [this](const std::string& key) { Opening(key); };
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  // An answer with an unknown key counts as dismissed, and no click runs.
  if (answer.dismissed || !byKey_.count(answer.key)) return false;
  Click(answer.key);
  return true;
}

void frmMenu::Click(const std::string& key) {
  auto it = byKey_.find(key);
  if (it == byKey_.end()) return;
  const platform::Command& row = rows_[it->second];
  // Separators and submenus are never a choice.
  if (row.caption == "-" || childCount_.count(key)) return;
  const PopupControl pc = gfSplitPopupKey(key);
  PopupChoices& choices = MenuChoices();
  for (const PopupStoreRule& r : stores_[it->second]) {
    switch (r.kind) {
      case PopupStore::Index:
      case PopupStore::IndexPlus:
      case PopupStore::Value:
        // A rule whose variable name is not in the table is skipped, and the remaining rules still
        // apply.
        if (int16_t* v = gfPopupChoiceVariable(choices, r.variable)) {
          if (r.kind == PopupStore::Index) *v = pc.index;
          // With index 2 and value 1 this stores 3, so index 0 can be told apart from a variable
          // reset to 0.
          if (r.kind == PopupStore::IndexPlus) *v = static_cast<int16_t>(pc.index + r.value);
          if (r.kind == PopupStore::Value) *v = r.value;
        }
        break;
      case PopupStore::Flag:
      case PopupStore::FlagIsIndex:
      case PopupStore::FlagAtIndex:
        if (bool* f = gfPopupChoiceFlag(choices, r.variable)) {
          if (r.kind == PopupStore::Flag) *f = true;
          // This kind also writes false for other indices, whereas FlagAtIndex only ever sets the
          // flag and otherwise leaves it as it was.
          if (r.kind == PopupStore::FlagIsIndex) *f = pc.index == r.value;
          if (r.kind == PopupStore::FlagAtIndex && pc.index == r.value) *f = true;
        }
        break;
      case PopupStore::AtOnce:
      case PopupStore::Own: {
        // Handlers are found by control, so all rows of an array share one and tell themselves
        // apart by the index. Choices from rules listed earlier are already stored when it runs.
        auto h = handlers_.find(pc.control);
        if (h != handlers_.end() && h->second) h->second(pc.index);
        break;
      }
    }
  }
}

void frmMenu::Opening(const std::string& key) {
  if (key == "NetClassMenu") {
    MenuChoices().gNetClassChoice = -1;
  } else if (key == "EditCircuitBoardMenu") {
    // The GenCAD export can take its outline from the outline layer only when that layer can
    // close a shape. It judges the board the export writes: the pop-up's own board.
    auto board = gfPopupOrCurrentCB();
    // Without a board the export row keeps the state it last had.
    if (!board) return;
    auto layer = gfFindLayer(board.get(), "Outline", kOutlineLayerType);
    // A missing layer disables the row just as one with three traces does; four are enough.
    const bool usable = layer && layer->TracesCount() >= kMinOutlineTraces;
    if (platform::Command* c = Row("mnuExportGenCAD", 1)) c->enabled = usable;
  }
}

void frmMenu::SetViewMenusVisible() {
  if (platform::Command* c = Row("EditProbesOnNetMenu")) c->visible = Program().window.designViewMode == 1;
}

void frmMenu::Unload() {}

std::string frmMenu::ChoiceText(const std::string& key) const {
  auto it = byKey_.find(key);
  if (it == byKey_.end()) return {};
  std::string out;
  for (const PopupStoreRule& r : stores_[it->second]) {
    if (!out.empty()) out += "; ";
    out += PopupStoreText(r);
  }
  return out;
}

// Scans all rows for those under the parent, which keeps catalogue order, and recurses into
// submenus. The parent links must therefore form no cycle.
void frmMenu::DumpBelow(const std::string& parent, int depth, std::string& out) const {
  for (const platform::Command& c : rows_) {
    if (c.parent != parent) continue;
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += c.key + " \"" + c.caption + "\"";
    if (c.checked) out += " checked";
    // Hidden takes precedence: a row that is both hidden and disabled is listed as hidden only.
    if (!c.visible)
      out += " hidden";
    else if (!c.enabled)
      out += " disabled";
    const std::string choice = ChoiceText(c.key);
    if (!choice.empty()) out += " -> " + choice;
    out += "\n";
    if (childCount_.count(c.key)) DumpBelow(c.key, depth + 1, out);
  }
}

std::string frmMenu::Dump() const {
  std::string out;
  DumpBelow("", 0, out);
  return out;
}

frmMenu& MenuForm() {
  PopupMenuState& s = PopupMenus();
  // The window pointer stays null until the constructor has finished, so code run by that
  // constructor must not call MenuForm.
  if (!s.window) s.window = std::make_unique<frmMenu>();
  return *s.window;
}

}  // namespace qx
