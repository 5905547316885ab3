/*
 * Turns parts into edge connectors by setting the part to both sides, marking its package type and
 * giving pins a top or bottom side chosen from their names. One function handles a single part and
 * asks the user for the naming scheme; another runs it for each part whose package reference
 * matches a package.
 */
#include "app/library/edge_connectors.h"

#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The length test comes first, so a text shorter than the start is no match. An empty start would
// match everything; the caller refuses empty answers beforehand.
bool EdgeStartsWithNoCase(const std::string& text, const std::string& start) {
  return text.size() >= start.size() && platform::EqualsNoCase(std::string_view(text).substr(0, start.size()), start);
}

}  // namespace

// Compares exactly, including case, with the package name and then its aliases, which are numbered
// from 1.
bool pfPackageNameMatches(const std::string& name, const qsb::GCPackage& package) {
  if (name == package.Name()) return true;
  for (int32_t k = 1; k <= package.AliasCount(); ++k)
    if (name == package.Alias(k)) return true;
  return false;
}

// Questions come first: a declined Thru-Hole warning or an empty answer returns false with the
// part unchanged.
bool gsSetPartAsEdgeConnector(qsb::CircuitBoard* board, qsb::Part& part) {
  if (!board) return false;
  if (part.Technology() == "TH" &&
      platform::MsgBox(part.Name() + " is a Thru-Hole part. Continue?", platform::MsgBoxStyle::YesNo) !=
          platform::MsgBoxResult::Yes)
    return false;
  const std::string title = "Set Part As Edge Connector";
  const std::string top = platform::InputBox(
      part.Name() + ": Enter the top pin name start character (E.G A for A1-etc, Odd for odd numbers, Even for even numbers",
      title, "A");
  if (top.empty()) return false;
  const std::string bottom = platform::InputBox(
      part.Name() +
          ": Enter the bottom pin name start character (E.G B for B1-etc, Odd for odd numbers, Even for even numbers",
      title, "B");
  if (bottom.empty()) return false;
  // An exception in this or a later step is swallowed, so the remaining steps still run; true
  // therefore does not prove that every step took effect.
  try {
    part.SetSide(qsb::qviSides::qvBoth);
  } catch (...) {
  }
  try {
    if (auto package = part.Package()) package->SetPackageType("Edge Connector");
  } catch (...) {
  }
  for (int32_t k = 1; k <= part.PinCount(); ++k) {
    try {
      const std::string name = part.PinName(k);
      // Only a pin whose name is a number has an odd or even number.
      int32_t n = 0;
      // "12" is numbered and even; "A7" and "0" are not numbered, so they are neither odd nor
      // even.
      const bool numbered = qsb::gfStrIsLong(name, n) && n > 0;
      const bool odd = numbered && qsb::gfIsOddLong(n), even = numbered && !qsb::gfIsOddLong(n);
      qsb::qviSides side = qsb::qviSides::qvNone;
      if (top == "Odd") {
        if (odd) side = qsb::qviSides::qvTop;
      } else if (top == "Even") {
        if (even) side = qsb::qviSides::qvTop;
      } else if (bottom == "Odd") {
        if (odd) side = qsb::qviSides::qvBottom;
      } else if (bottom == "Even") {
        if (even) side = qsb::qviSides::qvBottom;
      } else if (EdgeStartsWithNoCase(name, top)) {
        side = qsb::qviSides::qvTop;
      } else if (EdgeStartsWithNoCase(name, bottom)) {
        side = qsb::qviSides::qvBottom;
      }
      if (side != qsb::qviSides::qvNone) part.SetPinSide(k, side);
    } catch (...) {
    }
  }
  return true;
}

// Each matching part brings its own prompts, and declining one does not stop the rest.
void psSetPackagePartsAsEdgeConnectors(qsb::CircuitBoard* board, const qsb::GCPackage& package) {
  if (!board || !board->Parts()) return;
  auto parts = board->Parts();
  for (int32_t k = 1; k <= parts->Count(); ++k)
    if (auto part = parts->Item(k); part && pfPackageNameMatches(part->PackageRef(), package))
      gsSetPartAsEdgeConnector(board, *part);
}

}  // namespace qx
