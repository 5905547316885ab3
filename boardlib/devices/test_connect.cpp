/*
 * Resolves a net's link to the fixture product into a net there, and carries such links to and
 * from the XML file. Resolution goes from fixture to board, then to either the stored net ID or
 * the part and its pin; a net found through the pin leaves its ID behind, so later calls take the
 * short way and the writer saves it. The reader fills an object the caller supplies and sets only
 * the fields whose lines appear.
 */
#include "boardlib/devices/test_connect.h"

#include <exception>

#include "boardlib/devices/element_reading.h"
#include "boardlib/devices/part_links.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

using element_reading::TextAt;
using element_reading::ValueAt;

std::shared_ptr<Net> TestConnect::ToNet(Product* fixture) {
  if (!fixture) return nullptr;
  std::shared_ptr<CircuitBoard> board = fixture->CircuitBoards().Item(toCircuitBoard_);
  if (!board) return nullptr;
  // Zero means no ID is known yet. Any other ID decides alone: its look-up result is returned as
  // it is, with no fallback to part and pin.
  if (toNetID_ != 0) return part_links::LookUpNetID(*board, toNetID_);
  std::shared_ptr<Part> part = board->Parts()->LookUp(toPart_);
  if (!part) return nullptr;
  std::shared_ptr<Net> net = part_links::LookUpNetID(*board, part_links::PinNetID(*part, toPin_));
  if (net) toNetID_ = net->ID();
  return net;
}

void psWriteTestConnectXML(const TestConnect& connect, platform::TextWriter& file, std::string_view indent) {
  if (connect.ToCircuitBoard().empty()) return;
  gsWriteXMLTag(file, "TestConnect", true, indent);
  gsWriteXMLElement(file, "Key", gfEscapeXMLText(connect.Key()), indent);
  gsWriteXMLElement(file, "ToCB", gfEscapeXMLText(connect.ToCircuitBoard()), indent);
  gsWriteXMLElement(file, "ToPart", gfEscapeXMLText(connect.ToPart()), indent);
  gsWriteXMLElement(file, "ToNetID", platform::FormatInt(connect.ToNetID()), indent);
  gsWriteXMLElement(file, "ToPin", platform::FormatInt(connect.ToPin()), indent);
  gsWriteXMLTag(file, "TestConnect", false, indent);
}

// The element ends at its closing line in any letter case: a closing line written in capitals
// must not let the reader run on through the rest of the file.
void psReadTestConnectXML(TestConnect& connect, platform::TextReader& file) {
  std::string line;
  for (;;) {
    if (!file.ReadLine(line)) return;
    // With the blanks gone the closing line can be compared whole, and an opening tag sits at the
    // front, where the offsets below count from: ToPart with its brackets is 8 characters, so its
    // text starts at 8.
    line = std::string(platform::TrimBlanks(line));
    if (platform::EqualsNoCase(line, "</TestConnect>")) return;
    using platform::ContainsNoCase;
    try {
      int32_t v = 0;
      if (ContainsNoCase(line, "<ToCB>")) {
        connect.toCircuitBoard_ = TextAt(line, 6);
      } else if (ContainsNoCase(line, "<Key>")) {
        // A key the object already holds wins over the one in the file.
        if (connect.key_.empty()) connect.key_ = TextAt(line, 5);
      } else if (ContainsNoCase(line, "<ToPart>")) {
        connect.toPart_ = TextAt(line, 8);
      } else if (ContainsNoCase(line, "<ToNetID>")) {
        // A number that does not parse leaves the earlier ID standing.
        if (platform::TryParseInt32(ValueAt(line, 9), v)) connect.toNetID_ = v;
      } else if (ContainsNoCase(line, "<ToPin>")) {
        if (platform::TryParseInt32(ValueAt(line, 7), v)) connect.toPin_ = v;
      }
    } catch (const std::exception&) {
      // A line that does not read is passed over.
    }
  }
}

}  // namespace qsb
