#include "app/views/revision_menu.h"

#include <string>

#include "app/analysis/revision_products.h"
#include "app/base/captions.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/tree/project_tree.h"
#include "app/views/main_views.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/revision_manager.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The main product becomes current in the first view port before the revision goes (no view keeps
// a board of it), and afterwards both ports show the main product with lists that no longer name
// the revision or its boards.
void RemoveRevisionFromViews(const std::shared_ptr<qsb::Product>& product) {
  RevisionManager* revisions = ActiveRevisionManager();
  auto main = gfGetMainProduct();
  if (revisions && main && main != product) revisions->SetCurrentRevision(main, nullptr, 0, false);
  gsRemoveRevision(product);
  if (revisions && main && main != product)
    for (int32_t port : {0, 1}) revisions->InitRevisionsView(main.get(), port);
}

}  // namespace

void RunRevisionMenu(const std::shared_ptr<qsb::Product>& product) {
  if (!product) return;
  PopupChoices& c = MenuChoices();
  c.mRevisionChoice = -1;
  if (platform::Command* del = MenuForm().Row("mnuRevision", 2)) del->enabled = gfIsRevisionProduct(product.get());
  MenuForm().Popup("RevisionMenu");
  if (c.mRevisionChoice == 0) {
    const std::string name = platform::InputBox("Enter the revision name.", "Rename Revision", product->Name());
    if (name.empty()) return;
    product->SetName(name);
    for (int index : {trees::kFixture, trees::kCircuitBoard, trees::kProbes, trees::kCBDef, trees::kTester})
      if (platform::TreeView* tree = ProjectTree(index)) gfFindProductNode(*tree, *product);
    if (RevisionManager* revisions = ActiveRevisionManager()) revisions->ResetRevisionCombos();
    Program().flags.gbDataChanged = true;
  } else if (c.mRevisionChoice == 2 && gfIsRevisionProduct(product.get())) {
    if (platform::MsgBox("This will delete revision " + product->Name() + "! Continue?",
                         platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
      return;
    RemoveRevisionFromViews(product);
    Program().flags.gbDataChanged = true;
  }
}

}  // namespace qx
