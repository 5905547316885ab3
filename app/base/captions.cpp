/*
 * Builds display captions from boards, nets and parts, classifies products by text found in their
 * keys, and stores fixture settings as "name|value" entries in a product's parameter list. The
 * setters and getters share one name test and both stop at the first match, so a value written is
 * looked up in the same entry.
 */
#include "app/base/captions.h"

#include "boardlib/devices/power.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

using platform::ContainsNoCase;

std::string gfGetCircuitBoardCaption(const qsb::CircuitBoard* board, bool noRevision) {
  if (!board) return {};
  std::string instance = board->InstanceName();
  // The caption needs something between its parentheses, so an unnamed instance shows its number.
  if (instance.empty()) instance = std::to_string(board->Instance());
  std::string caption = board->Name() + "(" + instance + ")";
  const qsb::Product* product = board->Container();
  if (!noRevision && product && gfIsRevisionProduct(product)) caption += ", Rev: " + product->Name();
  return caption;
}

bool gfIsRevisionProduct(const qsb::Product* product) {
  // The letters may stand anywhere in the key and in any case, so a new kind of product key must
  // not contain them by chance.
  return product && ContainsNoCase(product->Key(), "RVK");
}

bool gfIsRevisionOrFixtureProduct(const qsb::Product& product) {
  return ContainsNoCase(product.Key(), "RVK") || gfIsFixtureProduct(product);
}

bool gfIsFixtureProduct(const qsb::Product& product) {
  // The longer word needs its own test because "Fixture" does not contain "FX".
  return ContainsNoCase(product.Key(), "FX") || ContainsNoCase(product.Key(), "Fixture");
}

std::string gfGetNetFamilyCaption(const qsb::Net& net) {
  return "Family: " + (net.FamilyRef().empty() ? std::string("None") : net.FamilyRef()) +
         ", Level: " + (net.Level().empty() ? std::string("None") : net.Level());
}

std::string gfGetNetPowerCaption(const qsb::Net& net) {
  // A net without a power object is normal here and reads "Power: None".
  return net.Power() ? "Power: " + net.Power()->Name() : std::string("Power: None");
}

std::string gfGetPartValueCaption(qsb::Part* part) {
  if (!part) return {};
  const std::string type = part->PartType();
  const std::string value = part->Value();
  const std::string tolerance = part->Tolerance();
  // For this type a value whose leading number is 0 gives no caption at all, even when a tolerance
  // is set. Otherwise a value "10" with tolerance "5%" gives "10, 5%"; the rating is left out.
  if (type == "OTHER") {
    if (platform::LeadingNumber(value) == 0) return {};
    std::string caption = value;
    if (platform::LeadingNumber(tolerance) != 0) caption += ", " + tolerance;
    return caption;
  }
  if (type == "LOGIC") return {};
  std::string caption;
  if (!value.empty()) caption = value;
  if (!tolerance.empty()) caption += ", " + tolerance;
  if (!part->Rating().empty()) caption += ", " + part->Rating();
  return caption;
}

namespace {

// The parameter's name: its text before the first "|".
bool IsNamed(const std::string& parameter, std::string_view name) {
  // Without a "|" the find gives npos and substr keeps the whole text, so a bare name also
  // matches.
  return platform::EqualsNoCase(std::string_view(parameter).substr(0, parameter.find('|')), name);
}

// Replaces the first entry of that name in place, which keeps the indexes of the other parameters;
// later entries of the same name are left alone.
void SetNamed(qsb::Product& product, std::string_view name, const std::string& value) {
  const std::string text = std::string(name) + "|" + value;
  for (int32_t i = 1; i <= product.ParameterCount(); ++i)
    if (IsNamed(product.Parameters(i), name)) {
      product.SetParameters(i, text);
      return;
    }
  // Parameters are numbered from 1, so the count plus 1 is the place after the last one.
  product.SetParameters(product.ParameterCount() + 1, text);
}

std::string GetNamed(const qsb::Product* product, std::string_view name) {
  if (!product) return {};
  for (int32_t i = 1; i <= product->ParameterCount(); ++i) {
    const std::string parameter = product->Parameters(i);
    if (!IsNamed(parameter, name)) continue;
    const size_t first = parameter.find('|');
    // A bare name counts as found with an empty value, and the search does not go on to later
    // entries.
    if (first == std::string::npos) return {};
    const size_t second = parameter.find('|', first + 1);
    // The value ends at a second "|" if there is one: "FixtureSize|A|B" gives "A".
    return parameter.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  }
  return {};
}

}  // namespace

void gsSetProductFixtureSize(qsb::Product& product, const std::string& size) {
  SetNamed(product, "FixtureSize", size);
}
void gsSetProductFixtureKit(qsb::Product& product, const std::string& kit) {
  SetNamed(product, "FixtureKit", kit);
}
std::string gfGetProductFixtureSize(const qsb::Product* product) { return GetNamed(product, "FixtureSize"); }
std::string gfGetProductFixtureKit(const qsb::Product* product) { return GetNamed(product, "FixtureKit"); }

int32_t gfGetProductParameterIndex(const qsb::Product* product, const std::string& text) {
  if (!product) return 0;
  // Unlike the lookup by name, this compares the whole entry, value included, and case matters.
  for (int32_t i = 1; i <= product->ParameterCount(); ++i)
    if (product->Parameters(i) == text) return i;
  return 0;
}

}  // namespace qx
