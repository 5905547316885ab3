// The pad stack library: the definition members the CAD readers call and the reader of a
// PADSTACKS section.
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"

namespace qsb {

PadStacks::~PadStacks() = default;

// A stack already stored under the key is removed first, so a repeated definition replaces the
// earlier one. Null comes back only when the collection refuses the new stack. With an empty key
// nothing is replaced, and the stack carries its name as key.
std::shared_ptr<PadStack> PadStacks::pfAddPadStack(std::string_view name, std::string_view key) {
  if (!key.empty()) items_.Remove(key);
  // The type is qualified because the member function PadStack hides the class name in this scope.
  auto stack = std::make_shared<qsb::PadStack>();
  stack->psSetPadStackKey(std::string(name));
  // The number is taken before the stack is stored, so a refused stack still uses one up.
  stack->psSetPadStackID(++numberCounter_);
  if (!items_.Add(stack, key)) return nullptr;
  if (!key.empty()) stack->psSetPadStackKey(std::string(key));
  return stack;
}

std::shared_ptr<PadStack> PadStacks::pfAddDefinition(int32_t kind, std::string_view name, std::string_view p2,
                                                     std::string_view p3, std::string_view p4,
                                                     std::string_view p5, std::string_view p6,
                                                     std::string_view p7) {
  auto stack = pfAddPadStack(name, name);
  if (!stack) return nullptr;
  std::vector<std::string> params;
  // The leading empty string holds the place of the name, which is the first field when the
  // section reader passes a statement's fields to the same parsers.
  gsBuildGCParamArray(params, "", p2, p3, p4, p5, p6, p7, "");
  if (kind == padstack::kHoleDef)
    stack->pfParseHoleDef(params);
  else if (kind == padstack::kPadDef)
    stack->pfParsePadDef(params);
  else
    stack->psSetKind(padstack::kPadStack);
  return stack;
}

void PadStacks::HoleDef(std::string_view holeName, std::string_view holeType, std::string_view primitiveRef,
                        std::string_view barrelDescRef, std::string_view profileDescRef,
                        std::string_view layersRef, std::string_view displayGraphics) {
  pfAddDefinition(padstack::kHoleDef, holeName, holeType, primitiveRef, barrelDescRef, profileDescRef,
                  layersRef, displayGraphics);
}

std::shared_ptr<PadStack> PadStacks::PadDef(std::string_view padName, std::string_view layersRef,
                                            std::string_view padPrimitiveRef, std::string_view lineDescRef,
                                            std::string_view paintDescRef, std::string_view profileDescRef,
                                            std::string_view colorRef) {
  return pfAddDefinition(padstack::kPadDef, padName, layersRef, padPrimitiveRef, lineDescRef, paintDescRef,
                         profileDescRef, colorRef);
}

std::shared_ptr<PadStack> PadStacks::PadStack(std::string_view padStackName) {
  return pfAddDefinition(padstack::kPadStack, padStackName, "", "", "", "", "", "");
}

// Positions count from 1, so the first item is removed until none is left. The number counter is
// not reset: stacks added afterwards continue the numbering.
void PadStacks::psClear() {
  while (items_.Count() > 0) items_.Remove(1);
}

// Walks the statements once and adds a stack for each definition. A group statement applies to all
// definitions after it until the next one: with group G1, a pad stack P1 is stored as "G1.P1".
void PadStacks::psReadPadStacksSection(const std::vector<GCStatement>& statements) {
  bool grouping = false;
  std::string group;
  auto qualified = [&](const std::string& name) { return grouping ? group + "." + name : name; };
  for (int32_t i = 0; static_cast<size_t>(i) < statements.size(); ++i) {
    const GCStatement& s = statements[static_cast<size_t>(i)];
    const char first = s.Keyword.empty() ? ' ' : s.Keyword[0];
    if (first == 'G') {
      group = s.Params;
      grouping = true;
      State().gencam.currentGroup = group;
      continue;
    }
    // Any keyword starting with H counts as a hole definition, while those with P must match in
    // full. Other statements are passed over.
    const bool hole = first == 'H';
    const bool padDef = first == 'P' && s.Keyword == "PADDEF";
    const bool padStack = first == 'P' && s.Keyword == "PADSTACK";
    if (!hole && !padDef && !padStack) continue;
    const std::vector<std::string> fields = gfSplitGCParams(s.Params);
    // A PADSTACK statement holds nothing but the name, so its parameters are taken whole; the
    // other two carry the name in their first field.
    const std::string name = qualified(padStack ? s.Params : fields[0]);
    auto stack = pfAddPadStack(name, name);
    if (!stack) {
      gsAddParseError("PadStacks", s.Keyword, s.Params, loaderr::kDuplicateReference);
      continue;
    }
    bool ok = false;
    if (hole)
      ok = stack->pfParseHoleDef(fields);
    else if (padDef)
      ok = stack->pfParsePadDef(fields);
    else
      ok = stack->pfParsePadStack(statements, i);
    // The error is only reported: the stack stays in the collection under its name, and reading
    // goes on.
    if (!ok) gsAddParseError("PadStacks", s.Keyword, s.Params, loaderr::kGenCamParsing);
  }
}

}  // namespace qsb
