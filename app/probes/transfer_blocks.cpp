#include "app/probes/transfer_blocks.h"

#include "app/probes/probe_library_state.h"
#include "app/probes/probe_parameters.h"
#include "app/base/fixture_lookups.h"
#include "app/base/line_xml.h"
#include "app/base/settings_file.h"
#include "app/base/tree_helpers.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

constexpr int32_t kMaxBlockCount = 100;

bool ReadCount(const std::string& line, const char* tag, int32_t& out) {
  double value = 0;
  if (!gfParseFileNumber(gfXMLGetValue(line, tag), value)) return false;
  const double rounded = platform::RoundHalfEven(value);
  if (!(rounded >= 0 && rounded <= kMaxBlockCount)) return false;
  out = static_cast<int32_t>(rounded);
  return true;
}

// The settings file hands its "TransferBlocks" element to this owner (one space of indent).
const bool kTransferSectionRegistered = [] {
  SettingsSectionOwners()["TransferBlocks"] = {
      [](platform::TextWriter& file) { gsWriteTransferBlocks(file, " "); },
      [](const std::vector<std::string>& lines, size_t& index) { gsReadTransferBlocks(lines, index); }};
  return true;
}();

}  // namespace

void gsWriteTransferBlocks(platform::TextWriter& file, std::string_view indent) {
  const ProbeLibraryState& lib = ProbeLib();
  const std::string tagIndent = std::string(indent) + "  ";
  const std::string valueIndent = std::string(indent) + "    ";
  gsXMLWriteTag(file, "TransferBlocks", true, tagIndent);
  gsXMLWriteElement(file, "Rows", platform::FormatInt(lib.TransferBlockRows), valueIndent);
  gsXMLWriteElement(file, "Columns", platform::FormatInt(lib.TransferBlockColumns), valueIndent);
  gsXMLWriteElement(file, "Spacing", platform::FormatSingle(lib.TransferBlockSpacing), valueIndent);
  gsXMLWriteTag(file, "TransferBlocks", false, tagIndent);
}

void gsReadTransferBlocks(const std::vector<std::string>& lines, size_t& index) {
  ProbeLibraryState& lib = ProbeLib();
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (platform::ContainsNoCase(line, "</TransferBlocks>")) return;
    if (platform::ContainsNoCase(line, "<Rows>")) {
      if (!ReadCount(line, "Rows", lib.TransferBlockRows)) break;
    } else if (platform::ContainsNoCase(line, "<Columns>")) {
      if (!ReadCount(line, "Columns", lib.TransferBlockColumns)) break;
    } else if (platform::ContainsNoCase(line, "<Spacing>")) {
      float value = 0;
      if (!gfParseFileSingle(gfXMLGetValue(line, "Spacing"), value)) break;
      lib.TransferBlockSpacing = value;
    }
  }
  // A value that ended the reading: the index goes on to the section's end line.
  for (; index < lines.size(); ++index)
    if (platform::ContainsNoCase(lines[index], "</TransferBlocks>")) return;
  if (!lines.empty()) index = lines.size() - 1;
}

void gsGetWiringOfNode(const std::string& text, std::string& connect, int32_t& probesPerNet) {
  if (platform::ContainsNoCase(text, "2 Wire")) {
    connect = "4WIRE";
    probesPerNet = 1;
  } else if (platform::ContainsNoCase(text, "3 Wire")) {
    connect = "6WIRE";
    probesPerNet = 1;
  } else {
    connect.clear();
    probesPerNet = 0;
  }
}

void gsExpandWireModeNode(qsb::CircuitBoard* board, platform::TreeView& tree, const platform::TreeNode& node) {
  if (!board) return;
  const std::string nodeKey = node.Key();
  std::shared_ptr<qsb::Fixture> set = gfGetFixtureFromNode(board, node);
  std::string connect;
  int32_t probesPerNet = 0;
  gsGetWiringOfNode(node.Text(), connect, probesPerNet);
  tree.RemoveChildren(nodeKey);
  if (set) {
    qsb::CircuitBoard* own = set->CircuitBoard() ? set->CircuitBoard() : board;
    for (int32_t i = 1; i <= set->TPCount(); ++i) {
      auto net = own->Nets()->LookUpID(set->TPNetID(i));
      if (!net) continue;
      auto test = gfGetNPANetTest(net.get());
      if (!test || test->Connect() != connect || test->MinProbeCount() != probesPerNet) continue;
      gfAddTPNode(tree, nodeKey, *set, i, 4, net->Name());
    }
  }
  const auto* after = tree.Find(nodeKey);
  if (after && after->Children().empty()) gsAddPlaceholderNode(tree, after, "");
}

}  // namespace qx
