#include "boardlib/model/products.h"

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/file_end_note.h"
#include "boardlib/fileformat/read_errors.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_xml.h"
#include "boardlib/model/system.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

namespace {

// Deepest nesting of products read from a file. Each level is a pair of reader calls, so a
// damaged file that opens product after product must end in an error, not in a stack overflow.
constexpr int32_t kMaxProductNesting = 100;

int32_t NestingDepth(const Product* owner) {
  int32_t depth = 0;
  for (; owner && depth <= kMaxProductNesting; owner = owner->ContainerProduct()) ++depth;
  return depth;
}

}  // namespace

void Products::SetNewProductContainer(Product& product) const {
  if (containerSystem_)
    product.psSetProductContainer(containerSystem_);
  else
    product.psSetProductContainer(containerProduct_);
}

void Products::Move(float DeltaX, float DeltaY) {
  for (const auto& p : items_) p->Move(DeltaX, DeltaY);
}

std::shared_ptr<Product> Products::Add(const std::string& Name, const std::string& sKey) {
  auto product = std::make_shared<Product>();
  product->SetName(Name);
  product->psSetProductInstance(pfMaxInstanceOfName(Name) + 1);
  product->psSetProductID(pfMaxProductID() + 1);
  std::string key = sKey.empty() ? platform::FormatInt(product->ID()) : sKey;
  SetNewProductContainer(*product);
  product->psSetProductKey(key);
  if (!items_.Add(product, key)) return nullptr;
  current_ = product;
  psSetProductsChanged(true);
  return product;
}

void Products::Remove(int32_t position) {
  auto product = items_.Item(position);
  if (!product) return;
  if (current_ == product) current_.reset();
  product->psEmptyProduct();
  items_.Remove(position);
}

void Products::Remove(std::string_view key) { Remove(items_.IndexOf(key)); }

std::shared_ptr<Product> Products::Find(float X, float Y, float Z) const {
  for (const auto& p : items_) {
    if (p->pfPointInProduct(X, Y)) {
      if (p->pfHasProducts()) {
        auto nested = p->Products().Find(X, Y, Z);
        if (nested) return nested;
      }
      return p;
    }
  }
  return nullptr;
}

bool Products::pfProductsChanged() const {
  if (extentsChanged_) return true;
  for (const auto& p : items_)
    if (p->pfProductExtentsStale()) return true;
  return false;
}

void Products::psSetProductsChanged(bool flag) {
  extentsChanged_ = flag;
  if (flag)
    if (System* system = System::Current()) system->psSetExtentsChanged(true);
}

bool Products::pfFindDrawingElementAt(float& X, float& Y, qviDrawingShapes shape) const {
  for (const auto& product : items_)
    if (product->pfFindProductElementAt(X, Y, shape)) return true;
  return false;
}

int32_t Products::pfMaxProductID() const {
  int32_t maxID = 0;
  for (const auto& p : items_) maxID = std::max(maxID, p->ID());
  return maxID;
}

int32_t Products::pfMaxInstanceOfName(std::string_view name) const {
  int32_t maxInstance = 0;
  for (const auto& p : items_)
    if (platform::EqualsNoCase(p->Name(), name)) maxInstance = std::max(maxInstance, p->Instance());
  return maxInstance;
}

void Products::psAccumulateExtents(float& minX, float& minY, float& maxX, float& maxY) {
  for (const auto& p : items_) {
    p->pfUpdateProductExtents();
    maxX = std::max(maxX, p->MaxX());
    minX = std::min(minX, p->MinX());
    maxY = std::max(maxY, p->MaxY());
    minY = std::min(minY, p->MinY());
  }
  extentsChanged_ = false;
}

void Products::psClearAll() {
  while (items_.Count() > 0) {
    current_.reset();
    auto first = items_.Item(1);
    first->Clear();
    items_.Remove(1);
  }
}

void Products::psWriteProductsXML(platform::TextWriter& file, std::string_view indent,
                                  const std::string& fileName, bool wholeBoards, bool embedTraces,
                                  float baseX, float baseY, float baseZ) const {
  if (items_.Empty()) return;
  gsWriteXMLTag(file, "Products", true, indent);
  for (const auto& p : items_)
    psWriteProductXML(*p, file, indent, fileName, wholeBoards, embedTraces, baseX, baseY, baseZ);
  gsWriteXMLTag(file, "Products", false, indent);
}

void Products::psReadProductsXML(platform::TextReader& file, const std::string& firstLine, float baseX,
                                 float baseY, float baseZ, const std::string& path,
                                 std::string_view endText) {
  if (endText.empty()) endText = "</Products>";
  std::string line = firstLine;
  int64_t lineNumber = file.LineNumber();
  try {
    for (;;) {
      if (platform::ContainsNoCase(line, endText)) return;
      if (platform::ContainsNoCase(line, "<Product>")) {
        if (NestingDepth(containerProduct_) >= kMaxProductNesting)
          platform::Raise(loaderr::kErrorParsingXml, "Products");
        auto product = std::make_shared<Product>();
        SetNewProductContainer(*product);
        product->SetPath(path);
        if (System* system = System::Current()) system->psRaiseLoadingProduct(*product);
        psReadProductXML(*product, file, line, baseX, baseY, baseZ);
        if (product->ID() == 0) product->psSetProductID(pfMaxProductID() + 1);
        if (product->Key().empty()) product->psSetProductKey(platform::FormatInt(product->ID()));
        product->psSetProductInstance(pfMaxInstanceOfName(product->Name()) + 1);
        std::string key = product->Key();
        // A key already stored takes the instance number; repeated while that is stored too, so
        // that no product read is dropped.
        while (items_.Contains(key)) key += platform::FormatInt(product->Instance());
        items_.Add(product, key);
      } else if (platform::ContainsNoCase(line, "<CircuitBoard>")) {
        auto product = items_.Item(1);
        if (!product) product = Add("Fixture", "FX|");
        if (product) {
          product->SetPath(path);
          if (System* system = System::Current()) system->psRaiseLoadingProduct(*product);
          // A bare board has no product element around it: its product ends with the file.
          if (!psReadProductXML(*product, file, line, baseX, baseY, baseZ)) gfTakeFileEndNote();
        }
        return;
      }
      std::string raw;
      if (!file.ReadLine(raw)) {
        if (platform::ContainsNoCase(endText, "</Products>"))
          gsNoteFileEndedBefore("</Products>", file.LineNumber());
        return;
      }
      line = std::string(platform::TrimBlanks(raw));
      lineNumber = file.LineNumber();
      platform::DoEvents();
      if (State().cancelRequested) return;
    }
  } catch (const platform::Error& e) {
    if (e.Number() == loaderr::kCancelLoad) throw;  // a cancel travels up to the load as it is
    if (e.Number() > 1000 && e.Number() < 2000)
      gsRaiseReadError(e, "Products", LibraryStrings().Get(e.Number()) + ", Products, Line: " + line,
                       lineNumber, line);
    gsRaiseReadError(e, "Products", platform::StandardErrorDescription(e.Number()), lineNumber, line);
  }
}

}  // namespace qsb
