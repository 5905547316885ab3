#include "app/analysis/revision_products.h"

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plates.h"
#include "app/model/my_fixture.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"

#include <set>

#include "app/base/captions.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {
// The compare grids of the revision panel, one per report family (probes .. report text).
constexpr int32_t kCompareGridFamilies = 7;
}  // namespace

std::shared_ptr<qsb::Product> gfGetOrAddProduct(const std::string& name, const std::string& key) {
  qsb::Products& products = CurrentSession().System().Products();
  // The key is stored without its trailing bar ("FX|" makes "FX"); a project saved while the bar
  // was kept still has its product found under the barred key.
  const bool barred = !key.empty() && key.back() == '|';
  const std::string stored = barred ? key.substr(0, key.size() - 1) : key;
  if (auto found = products.Item(std::string_view(stored))) return found;
  if (barred)
    if (auto found = products.Item(std::string_view(key))) return found;
  auto product = products.Add(name, stored);
  if (product) gfAddProductFixture(product);
  return product;
}

void gsSetCurrentProduct(const std::shared_ptr<qsb::Product>& product) {
  if (!product) return;
  // Each step on its own: one that fails leaves the others to run.
  try {
    CurrentSession().SetCurrentProduct(product);
  } catch (...) {
  }
  try {
    if (auto f = gfGetProductFixture(product.get())) Program().myFixture = f;
  } catch (...) {
  }
  try {
    gsClearCurrentPlate();
  } catch (...) {
  }
}

std::shared_ptr<clsMyFixture> gfGetProductFixture(const qsb::Product* product) {
  ProgramState& p = Program();
  if (product && p.myFixtures) {
    if (auto f = p.myFixtures->Item(std::string_view(product->Key()))) return f;
  }
  return p.myFixture;
}

std::shared_ptr<clsMyFixture> gfAddProductFixture(const std::shared_ptr<qsb::Product>& product) {
  if (!product) return nullptr;
  ProgramState& p = Program();
  if (!p.myFixtures) p.myFixtures = std::make_shared<MyFixtureCollection>();
  // A second fixture object for the product is an error, raised before anything is bound or
  // changed; one left under its key by a model no longer open (bound to another product) goes.
  if (auto held = p.myFixtures->Item(std::string_view(product->Key()))) {
    if (held->Product() == product)
      platform::Raise(platform::err::kDuplicateKey, "gfAddProductFixture",
                      "The product " + product->Key() + " has a fixture object already");
    p.myFixtures->Remove(std::string_view(product->Key()));
  }
  auto fixture = std::make_shared<clsMyFixture>();
  fixture->Key = product->Key();
  fixture->SetFixtureObjects(product);
  // Every product's plates are brought up to date, not only the one made current after a load.
  gsConvertLegacyPlateObjects(product.get());
  gsConvertLegacyPlateOutlines(product.get());
  p.myFixtures->Add(fixture, product->Key());
  // The new object is current before the product is made current, so that a product without a
  // key (none to find its object by) still has it.
  p.myFixture = fixture;
  gsSetCurrentProduct(product);
  return fixture;
}

void gsClearCompare() {
  // The shown pairs, the report's lists and the rows behind the pin and probe grids go first.
  CompareShownPairs& shown = gCompareShown();
  shown.Net1.reset();
  shown.Net2.reset();
  shown.Part1.reset();
  shown.Part2.reset();
  shown.SelectedComparePart.reset();
  shown.SelectedComparePart2.reset();
  CompareReportSelection& report = gCompareReport();
  report.Probes.Clear();
  report.Nets.clear();
  report.Parts.clear();
  report.Layer.reset();
  report.NetListRows.clear();
  // The rows of the panel's grids (the part properties among them) and the pressure-rod hits.
  gsClearCompareArrays();
  // The panel's frames name no pair.
  shown.NetCaption = gfCompareCaption("", "", "Net");
  shown.PartCaption = gfCompareCaption("", "", "Part");
  // The grids ask their (now empty) rows again.
  for (int32_t grid = 0; grid < kCompareGridFamilies; ++grid) RevisionPanel()->RefreshCompareGrid(grid);
  RevisionPanel()->RefreshItemGrids();
  // Then the per-board compare results and the compared pair.
  gsClearCompareResults();
}

std::string gfGetNewRevisionKey() {
  const qsb::Products& products = CurrentSession().System().Products();
  std::set<std::string> keys;
  for (const auto& p : products)
    if (p) keys.insert(p->Key());
  for (int64_t n = 1;; ++n) {
    std::string key = "RVK" + std::to_string(n);
    if (!keys.count(key)) return key;
  }
}

std::shared_ptr<qsb::Product> gfGetProductByName(const std::string& name) {
  for (const auto& p : CurrentSession().System().Products())
    if (p && p->Name() == name) return p;
  return nullptr;
}

std::shared_ptr<qsb::Product> gfGetMainProduct() { return CurrentSession().System().Products().Item(1); }

std::shared_ptr<qsb::Product> gfAddRevision() {
  const std::string name = platform::InputBox("Enter the Revision name.", "Add Revision", "");
  if (name.empty()) return nullptr;
  for (const auto& p : CurrentSession().System().Products()) {
    if (p && platform::EqualsNoCase(p->Name(), name)) {
      platform::MsgBox("Revision " + name + " already exists!", platform::MsgBoxStyle::OK);
      return nullptr;
    }
  }
  auto main = gfGetMainProduct();
  auto revision = gfGetOrAddProduct(name, gfGetNewRevisionKey());
  if (!revision) return nullptr;
  if (main && main != revision) {
    gsCopyProductPlates(*main, *revision);
    gsCopyPinDrawingObjects(gfGetDrawingObject("PPNS|", main.get()).get(),
                            gfGetDrawingObject("DNS|", main.get()).get(), *revision);
  }
  MainWindow().RebuildProjectTree();
  return revision;
}

void gsRemoveRevision(const std::shared_ptr<qsb::Product>& product) {
  if (!product) return;
  ProgramState& p = Program();
  // Only the product's own fixture object goes; without one, no other is taken for it.
  std::shared_ptr<clsMyFixture> own;
  if (p.myFixtures) own = p.myFixtures->Item(std::string_view(product->Key()));
  auto main = gfGetMainProduct();
  // A compare that holds a board of the removed revision goes first; any other compare stays.
  const auto compared1 = gCompareState().CompareCB1.lock(), compared2 = gCompareState().CompareCB2.lock();
  if ((compared1 && compared1->Container() == product.get()) ||
      (compared2 && compared2->Container() == product.get()))
    gsClearCompare();
  if (main && main != product) gsSetCurrentProduct(main);
  CurrentSession().System().Products().Remove(std::string_view(product->Key()));
  if (own && p.myFixtures) {
    p.myFixtures->Remove(std::string_view(product->Key()));
    if (p.myFixture == own) p.myFixture = gfGetProductFixture(main.get());
  }
  if (main) {
    for (qsb::Quorvex* view : {MainWindow().BoardView(1), MainWindow().BoardView(2)})
      if (view) gsShowProductsInView(view->Key(), main.get(), nullptr);
  }
  MainWindow().SetRevisionsSingleView(true);
  MainWindow().RebuildProjectTree();
}

void gsCopyProductPlates(qsb::Product& from, qsb::Product& to) {
  auto& target = to.Plates();
  while (target.Count() >= 1) target.Remove(1);
  for (const auto& plate : from.Plates()) {
    if (!plate) continue;
    auto copy = std::make_shared<qsb::Plate>();
    copy->SetKey(plate->Key());
    plate->Copy(*copy);
    target.Add(copy, plate->Key());
    plate->SetVisible(true);
    copy->SetVisible(true);
  }
  if (from.pfHasDrawings()) {
    const auto& drawings = from.Drawings();
    for (int32_t i = 1; i <= drawings->Count(); ++i)
      if (auto d = drawings->Item(i)) to.Drawings()->AddExisting(d);
  }
}

std::shared_ptr<qsb::DrawingObject> gfGetOrAddDrawingObject(qsb::Product& product, const std::string& key) {
  if (auto found = gfGetDrawingObject(key, &product)) return found;
  return product.DrawingObjects().Add(key);
}

void gsCopyPinDrawingObjects(const qsb::DrawingObject* personalityPins, const qsb::DrawingObject* drilledPins,
                             qsb::Product& to) {
  const std::pair<const qsb::DrawingObject*, const char*> sources[] = {{personalityPins, "PPNS|"},
                                                                       {drilledPins, "DNS|"}};
  for (const auto& [source, key] : sources) {
    if (!source || source->ElementCount() < 1) continue;
    auto target = gfGetOrAddDrawingObject(to, key);
    if (!target) continue;
    target->CutAllElements();
    for (int32_t d = 1; d <= source->ElementCount(); ++d) source->Copy(*target, d);
  }
}

void gsShowProductsInView(const std::string& viewKey, const qsb::Product* product1,
                          const qsb::Product* product2) {
  for (const auto& p : CurrentSession().System().Products()) {
    if (!p || !p->InView()) continue;
    p->InView()->SetVisible(viewKey, p.get() == product1 || p.get() == product2);
  }
}

std::string gfGetRevisionPairCaption(const qsb::CircuitBoard* board1, const qsb::CircuitBoard* board2) {
  // Each caption names its revision (the no-revision flag is False).
  if (board1 && board2)
    return gfGetCircuitBoardCaption(board1, false) + " - " + gfGetCircuitBoardCaption(board2, false);
  if (board1) return gfGetCircuitBoardCaption(board1, false);
  return board2 ? gfGetCircuitBoardCaption(board2, false) : std::string();
}

bool gfIsCBShownInView(const std::string& viewKey, const qsb::CircuitBoard* board) {
  if (!board) return false;
  const qsb::Product* product = board->Container();
  auto boardInView = const_cast<qsb::CircuitBoard*>(board)->InView();  // made on first read
  return product && product->InView() && product->InView()->Visible(viewKey) && boardInView &&
         boardInView->Visible(viewKey);
}

bool gfViewsShowDifferentProducts(const std::string& viewKey1, const std::string& viewKey2) {
  return gfGetFirstProductInView(viewKey1) != gfGetFirstProductInView(viewKey2);
}

void gsFillRevisionCombo(platform::ComboBox& combo, const qsb::Product* current) {
  combo.Clear();
  int32_t selected = -1;
  for (const auto& p : CurrentSession().System().Products()) {
    if (!p || !gfIsRevisionOrFixtureProduct(*p)) continue;
    if (p.get() == current) selected = combo.ListCount();
    combo.AddItem(p->Name());
  }
  combo.SetEnabled(false);
  combo.SetListIndex(selected >= 0 ? selected : (combo.ListCount() > 0 ? 0 : -1));
  combo.SetEnabled(true);
}

void gsSelectComboText(platform::ComboBox& combo, const std::string& text) {
  combo.SetEnabled(false);
  for (int32_t i = 0; i < combo.ListCount(); ++i) {
    if (combo.List(i) == text) {
      combo.SetListIndex(i);
      break;
    }
  }
  combo.SetEnabled(true);
}

std::shared_ptr<qsb::Product> gfGetFirstProductInView(const std::string& viewKey) {
  for (const auto& p : CurrentSession().System().Products())
    if (p && p->InView() && p->InView()->Visible(viewKey)) return p;
  return nullptr;
}

int32_t gfRevisionViewIndex(const qsb::Quorvex* view) {
  if (!view) return -1;
  if (view == MainWindow().BoardView(1)) return 0;
  if (view == MainWindow().BoardView(2)) return 1;
  return -1;
}

qsb::Quorvex* gfGetProductShownInViews(const qsb::Product* product) {
  qsb::Quorvex* main = MainWindow().BoardView(1);
  qsb::Quorvex* second = MainWindow().BoardView(2);
  if (!product || !product->InView()) return main;
  if (main && product->InView()->Visible(main->Key())) return main;
  if (second && product->InView()->Visible(second->Key())) return second;
  return main;
}

bool gfSetCurrentRevisionFromView(const qsb::Quorvex* view, const SetCurrentRevisionCall& setCurrent) {
  if (!view || !setCurrent) return false;
  auto shown = gfGetFirstProductInView(view->Key());
  if (shown && shown != CurrentSession().CurrentProduct())
    setCurrent(shown.get(), nullptr, gfRevisionViewIndex(view), true);  // its boards keep their items
  return false;
}

}  // namespace qx
