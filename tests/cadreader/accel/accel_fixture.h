/*
 * Runs ACCEL text through the reader and renders the resulting product and board as short strings
 * for a test to compare. SetUp points the import at the board's parts and nets, Read feeds it a
 * text, and the other helpers then look up by name what was built. In the pin, net and placement
 * helpers an unknown name comes back as "missing ...", so a test fails on a readable difference
 * and not on a null pointer.
 */
#pragma once
// Fixture of the ACCEL reader tests: a product with one board as the import's current board, a
// reader that reads a text through the shared line reader, and what the import built.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/accel/accel_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/pad_stack_text.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {

inline std::string AccelText(const std::string& name) {
  return platform::ReadWholeFile(std::string(QUORVEX_TEST_DATA) + "/accel/" + name);
}

class AccelReaderTest : public BoardReaderTest {
 protected:
  void SetUp() override {
    BoardReaderTest::SetUp();
    // The base SetUp has to run first, since the board whose collections are handed over here
    // comes from it.
    ImportContext().gParts = board->Parts();
    ImportContext().gNets = board->Nets();
  }
  bool Read(const std::string& text) {
    const int16_t fn = OpenText("board.pcb", text);
    return LoadACCELFile(fn);
  }
  std::vector<std::string> Entries(const std::string& name) { return PadStackEntries(*product, name); }
  std::string Hole(const std::string& name) { return HoleDefinition(*product, name); }
  // "pin:stack rotation mirror" of a pattern's pins.
  std::vector<std::string> Pins(const std::string& pattern) {
    std::vector<std::string> out;
    auto p = product->Patterns().Item(pattern);
    if (!p) return {"missing " + pattern};
    // Pins count from 1, and one without a pad stack reference is skipped. Rotation is cut to
    // whole degrees, so 22.5 shows as R22.
    for (int32_t i = 1; i <= p->PatternPinCount(); ++i)
      if (const auto* ref = p->pfPadStackRef(i))
        out.push_back(ref->PinName + ":" + ref->PadStackName +
                      (ref->Rotation != 0 ? " R" + std::to_string(static_cast<int>(ref->Rotation)) : "") +
                      (ref->Mirror != 0 ? " M" : ""));
    return out;
  }
  // "part.pin" of a net's component pins and "V stack" of its vias, in the order added.
  std::vector<std::string> NetPins(const std::string& net) {
    std::vector<std::string> out;
    auto n = board->Nets()->LookUp(net);
    if (!n) return {"missing " + net};
    const auto& ws = qsb::State().gencam;
    // Elements are read from index 1 up to and including the count; slot 0 is passed over. Kind
    // picks the table that TableIndex points into: 2 for component pins, 0 for vias. Other kinds
    // add nothing.
    for (int32_t i = 1; i <= n->pfRouteElementCount(); ++i) {
      const qsb::GCRouteElement& e = n->pfRouteElements()[static_cast<size_t>(i)];
      if (e.Kind == 2) {
        const auto* r = ws.compPins.At(e.TableIndex);
        out.push_back(r ? r->ComponentName + "." + r->PinName : "no pin record");
      } else if (e.Kind == 0) {
        const auto* r = ws.vias.At(e.TableIndex);
        if (!r) {
          out.push_back("no via record");
          continue;
        }
        out.push_back("V " + r->PadStackRef +
                      (r->Rotation != 0 ? " R" + std::to_string(static_cast<int>(r->Rotation)) : "") +
                      (r->Mirror != 0 ? " M" : ""));
      }
    }
    return out;
  }
  // "x,y rotation mirror" of a placed part.
  std::string Placement(const std::string& part) {
    auto p = board->Parts()->LookUp(part);
    if (!p) return "missing " + part;
    // std::to_string writes six decimals, so trailing zeros go first and then a bare point:
    // "2.500000" becomes "2.5", "100.000000" becomes "100." and then "100". The point keeps the
    // zeros of 100 itself from being cut.
    auto n = [](float v) {
      std::string s = std::to_string(v);
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    };
    return n(p->pfPlacementX()) + "," + n(p->pfPlacementY()) + " " + n(p->pfPlacementRotation()) +
           (p->pfMirror() != 0 ? " M" : "");
  }
  std::vector<std::string> Errors() const {
    return LogEntries(ImportContext().gErrors, ImportContext().glvErrorCount);
  }
  std::vector<std::string> Warnings() const {
    return LogEntries(ImportContext().gWarnings, ImportContext().glvWarningCount);
  }

 private:
  // "name|line" of the first `count` entries of an import list.
  static std::vector<std::string> LogEntries(const std::vector<DRLogEntry>& list, int32_t count) {
    std::vector<std::string> out;
    // The count limits what is listed, and the size check keeps a count beyond the end of the list
    // from reading past it.
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(list.size()); ++i)
      out.push_back(list[static_cast<size_t>(i)].Name + "|" + list[static_cast<size_t>(i)].Line);
    return out;
  }
};

}  // namespace qdr::test
