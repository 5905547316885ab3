// Every entry of the pop-up catalogue reaches something in the shown program: an entry that acts
// at once or handles itself finds its control's handler (the menus whose opener sets them while
// it holds the menu up have none outside it), and an entry that stores its choice names a choice
// variable of the menu window that its opener resets and reads.
#include <map>
#include <set>
#include <string>

#include "app/views/popup_catalogue.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

using PopupCatalogueMainTest = ShownMainWindowTest;

TEST_F(PopupCatalogueMainTest, EveryEntryHasItsHandlerOrItsChoiceVariable) {
  // The controls whose handlers live only while their opener holds the menu up, by opener.
  const std::map<std::string, std::string> heldByOpener = {
      {"mnuPowerSupply", "the power supply node and the current net's Edit Power Supply"},
      {"mnuNetPower", "the net class menu of a power net"},
      {"mnuNetGround", "the net class menu of a ground net"},
      {"mnuCopyGroup", "the macro tree"},        {"mnuInsertGroup", "the macro tree"},
      {"mnuEditGroup", "the macro tree"},        {"mnuCopyStep", "the macro tree"},
      {"mnuInsertStep", "the macro tree"},       {"mnuEditProbeSeries", "the macro tree"},
      {"mnuInsertProbeSeries", "the macro tree"}, {"mnuCopyProbeSeries", "the macro tree"},
      {"mnuEditTemplate", "the macro tree"},     {"mnuRun", "the macro tree"},
      {"mnuTemplate", "the macro tree"},         {"mnuNewTemplate", "the macro tree"},
      {"RunProbeSeriesMenu", "the macro tree"},  {"RunNetsGroupMenu", "the macro tree"},
      {"RunPadsStepMenu", "the macro tree"},     {"mnuProbeMacro", "the macro tree's file menu"},
  };
  const auto& catalogue = gfPopupCatalogue();
  std::set<std::string> parents;
  for (const PopupCatalogueRow& row : catalogue) parents.insert(row.parent);
  frmMenu& menu = MenuForm();
  PopupChoices& choices = MenuChoices();
  int entries = 0;
  for (const PopupCatalogueRow& row : catalogue) {
    const std::string key = row.key, caption = row.caption;
    if (caption == "-" || parents.count(key)) continue;  // separators and submenus choose nothing
    ++entries;
    SCOPED_TRACE(key + " \"" + caption + "\"");
    const bool hidden = (row.flags & 8) != 0;
    if (row.stores.empty()) {
      // An entry that stores nothing and has no handler is only allowed while it is never shown:
      // hidden itself, or visible on the form inside the hidden "Edit" menu, which no opener pops
      // up whole (its submenus are shown alone).
      if (std::string(row.parent) == "EditMenu" && !hidden) {
        bool editMenuHidden = false;
        for (const PopupCatalogueRow& top : catalogue)
          if (std::string(top.key) == "EditMenu") editMenuHidden = (top.flags & 8) != 0;
        EXPECT_TRUE(editMenuHidden) << "reaches nothing";
      } else {
        EXPECT_TRUE(hidden) << "reaches nothing";
      }
      continue;
    }
    for (const PopupStoreRule& r : row.stores) {
      switch (r.kind) {
        case PopupStore::AtOnce:
        case PopupStore::Own: {
          const std::string control = gfSplitPopupKey(key).control;
          if (heldByOpener.count(control))
            EXPECT_FALSE(menu.HasClickHandler(control)) << "a handler left behind by " << heldByOpener.at(control);
          else
            EXPECT_TRUE(menu.HasClickHandler(control)) << "no handler for " << control;
          break;
        }
        case PopupStore::Index:
        case PopupStore::IndexPlus:
        case PopupStore::Value:
          EXPECT_NE(gfPopupChoiceVariable(choices, r.variable), nullptr) << "no choice " << r.variable;
          break;
        case PopupStore::Flag:
        case PopupStore::FlagIsIndex:
        case PopupStore::FlagAtIndex:
          EXPECT_NE(gfPopupChoiceFlag(choices, r.variable), nullptr) << "no flag " << r.variable;
          break;
      }
    }
  }
  EXPECT_GT(entries, 300);  // the catalogue was read, not an empty list
}

}  // namespace
}  // namespace qx::test
