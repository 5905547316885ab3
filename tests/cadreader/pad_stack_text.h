#pragma once
// A product's pad stacks and hole definitions as texts a test compares.
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/model/product.h"

namespace qdr::test {

// "PAD layers primitive" and "HOLE name" entries of a pad stack, or "missing <name>".
inline std::vector<std::string> PadStackEntries(qsb::Product& product, const std::string& name) {
  std::vector<std::string> out;
  auto stack = product.PadStacks().Item(name);
  if (!stack) return {"missing " + name};
  const auto& ws = qsb::State().gencam;
  for (int32_t i = 1; i <= stack->PadStackCount(); ++i) {
    const qsb::PadStackEntry& e = stack->pfEntries()[static_cast<size_t>(i)];
    if (e.Kind == qsb::padstack::kPadEntry) {
      const qsb::GCPadRecord& r = ws.padStackPads[static_cast<size_t>(e.WorkIndex)];
      out.push_back("PAD " + r.LayersRef + " " + r.PadPrimitiveRef);
    } else if (e.Kind == qsb::padstack::kHoleRefEntry) {
      out.push_back("HOLE " + ws.padStackHoleRefs[static_cast<size_t>(e.WorkIndex)].Name);
    }
  }
  return out;
}

// "hole type|primitive|layers" of a hole definition (1 mechanical, 2 electrical, 3 tooling), or
// "missing <name>".
inline std::string HoleDefinition(qsb::Product& product, const std::string& name) {
  auto hole = product.PadStacks().Item(name);
  if (!hole) return "missing " + name;
  std::string primitive, barrel, profile, layers, display;
  qsb::qviGCHoleType type{};
  hole->psGetHoleDef(primitive, barrel, profile, layers, display, type);
  return std::to_string(static_cast<int>(type)) + "|" + primitive + "|" + layers;
}

}  // namespace qdr::test
