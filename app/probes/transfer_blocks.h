#pragma once
// The transfer probe block settings in the settings file ("TransferBlocks": Rows, Columns,
// Spacing) and the project tree's wiring nodes ("2 Wire": four-wire nets with one probe, "3 Wire":
// six-wire nets with one probe).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextWriter;
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
}

namespace qx {

// The element with its tags at indent + two spaces and its values at indent + four (value
// lines gain two more); numbers in the file's "." form.
void gsWriteTransferBlocks(platform::TextWriter& file, std::string_view indent);
// From the "<TransferBlocks>" line to its end line, where the index stays (or the last line).
// Rows and columns are rounded (halves to even) and taken only from 0 to 100; the spacing is read
// with "." or ","; a value that is not a number, or a count out of range, ends the reading there
// and keeps what was read before it.
void gsReadTransferBlocks(const std::vector<std::string>& lines, size_t& index);

// The wiring key and probes per net of a wiring node's text: "2 Wire" ("4WIRE", 1), "3 Wire"
// ("6WIRE", 1), else "" and 0.
void gsGetWiringOfNode(const std::string& text, std::string& connect, int32_t& probesPerNet);
// Lists under the node the test points of its set whose net's test has the node's wiring key
// (exact) and probes per net; the "None" placeholder when there is none. No board: nothing.
void gsExpandWireModeNode(qsb::CircuitBoard* board, platform::TreeView& tree, const platform::TreeNode& node);

}  // namespace qx
