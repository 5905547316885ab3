#include "app/analysis/revision_products.h"

#include "app/model/my_fixture.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"

namespace qx {

std::shared_ptr<qsb::Product> gfGetOrAddProduct(const std::string& name, const std::string& key) {
  qsb::Products& products = CurrentSession().System().Products();
  if (auto found = products.Item(std::string_view(key))) return found;
  auto product = products.Add(name, key);
  if (product) gfAddProductFixture(product);
  return product;
}

void gsSetCurrentProduct(const std::shared_ptr<qsb::Product>& product) {
  CurrentSession().SetCurrentProduct(product);
  if (!product) return;
  ProgramState& p = Program();
  if (p.myFixtures) {
    if (auto f = p.myFixtures->Item(std::string_view(product->Key()))) p.myFixture = f;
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
  auto fixture = std::make_shared<clsMyFixture>();
  fixture->Key = product->Key();
  fixture->SetFixtureObjects(product);
  p.myFixtures->Remove(std::string_view(product->Key()));
  p.myFixtures->Add(fixture, product->Key());
  p.myFixture = fixture;
  CurrentSession().SetCurrentProduct(product);
  return fixture;
}

void gsClearCompare() {}

}  // namespace qx
