#pragma once
// The parts, pins and nets a reader handed the board model, keyed as fixed-column netlists cut
// them, and those of a GenCAD file read without the compile: what tests compare between formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/gencad/gencad_reader.h"
#include "platform/core/text_compare.h"
#include "tests/cadreader/gencad_model_refs.h"

namespace qdr::test {

// A pin as the netlist cuts it: designator 6 and pin 4 characters, upper case; pcb-rnd's second
// pad of a pin ("A1@1") is that pin.
inline std::string PinKey(const std::string& part, std::string pin) {
  pin = pin.substr(0, pin.find('@'));
  return platform::AsciiUpper(part.substr(0, 6)) + "-" + platform::AsciiUpper(pin.substr(0, 4));
}

struct BoardPins {
  std::map<std::string, std::set<std::string>> parts;  // designator (cut) -> pin keys
  std::map<std::string, std::string> netOfPin;         // pin key -> net name
  std::set<std::string> ambiguous;                     // designators that cut alike
};

// What the GenCAD reader handed the parts and nets (no compile).
inline BoardPins ReadGenCad(QuorvexDataReader& root, const std::filesystem::path& path) {
  BoardPins out;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto board = product->CircuitBoards().Add("B");
  ImportContext().gCircuitBoard = board;
  auto& reader = ImportContext().gFileReader;
  reader = std::make_shared<cFileReader>();
  EXPECT_TRUE(LoadGenCADFile(reader->OpenFile(path.string()), "B"));
  std::map<std::string, std::string> fullOf;
  for (const auto& part : *board->Parts()) {
    const std::string cut = platform::AsciiUpper(part->Name().substr(0, 6));
    auto [it, added] = fullOf.emplace(cut, part->Name());
    if (!added && it->second != part->Name()) out.ambiguous.insert(cut);
    auto pattern = product->Patterns().Item(PatternRefOf(*part));
    if (!pattern) continue;
    for (int32_t i = 1; i <= pattern->PatternPinCount(); ++i)
      if (const auto* ref = pattern->pfPadStackRef(i))
        out.parts[cut].insert(PinKey(part->Name(), ref->PinName));
  }
  for (const auto& r : RouteCompPins(*board->Nets())) out.netOfPin[PinKey(r.component, r.pin)] = r.net;
  return out;
}

}  // namespace qdr::test
