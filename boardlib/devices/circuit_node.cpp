/*
 * Keeps the connections of a circuit node and saves, reloads and copies nodes, connections and pin
 * descriptions. A connection ties the node to an item of an object, such as a pin of an element,
 * and is looked up by that pair or by a key built from it. The definition methods return an
 * existing connection before they make a new one, so repeated calls do not pile up duplicates.
 * Each reader is entered after its opening tag has been consumed and takes lines through its
 * closing tag, which lets the node reader hand nested blocks on.
 */
#include "boardlib/devices/circuit_node.h"

#include <exception>

#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

using element_reading::NextLine;
using element_reading::TextAt;
using element_reading::ValueAt;
using platform::ContainsNoCase;

namespace {

// Position 0,0 is left out of the file, and a reader that meets no offset line leaves its
// coordinates alone. One non-zero coordinate is enough to write both, as with x 0 and y 2.5.
void WriteOffset(platform::TextWriter& file, float x, float y, std::string_view indent) {
  if (x != 0.0f || y != 0.0f)
    gsWriteXMLElement(file, "Offset", gfConvSngToXMLStr(x) + "|" + gfConvSngToXMLStr(y), indent);
}

}  // namespace

// ---- CircuitConnection ----

void CircuitConnection::psWriteConnectionXML(platform::TextWriter& file, std::string_view indent) const {
  gsWriteXMLTag(file, "Connect", true, indent);
  gsWriteXMLElement(file, "Key", gfEncodeXMLChars(key_), indent);
  gsWriteXMLElement(file, "Object", gfEncodeXMLChars(objectRef_), indent);
  gsWriteXMLElement(file, "Item", gfEncodeXMLChars(itemRef_), indent);
  gsWriteXMLElement(file, "Type", gfEncodeXMLChars(connectType_), indent);
  gsWriteXMLTag(file, "Connect", false, indent);
}

// The order of the tests matters: the last one looks for the bare word Type, so the key, object
// and item lines must be taken first, or a text of theirs holding that word would land in the
// connection type.
void CircuitConnection::psReadConnectionXML(platform::TextReader& file) {
  try {
    for (;;) {
      const std::string line = NextLine(file);
      if (ContainsNoCase(line, "</Connect>")) return;
      if (ContainsNoCase(line, "<Key>"))
        key_ = TextAt(line, 5);
      // Whole tags: a text holding the bare word "Object" or "Item" stays in its own field.
      else if (ContainsNoCase(line, "<Object>"))
        objectRef_ = TextAt(line, 8);
      else if (ContainsNoCase(line, "<Item>"))
        itemRef_ = TextAt(line, 6);
      else if (ContainsNoCase(line, "Type"))
        connectType_ = TextAt(line, 6);
    }
  } catch (const std::exception&) {
    // What was read stays; the caller reads on from here.
  }
}

// ---- Pin ----

void Pin::psWritePinXML(platform::TextWriter& file, std::string_view indent) const {
  gsWriteXMLTag(file, "Pin", true, indent);
  gsWriteXMLElement(file, "Key", gfEncodeXMLChars(key_), indent);
  gsWriteXMLElement(file, "Name", gfEncodeXMLChars(name_), indent);
  gsWriteXMLElement(file, "Function", platform::FormatInt(static_cast<int32_t>(function_)), indent);
  WriteOffset(file, x_, y_, indent);
  gsWriteXMLTag(file, "Pin", false, indent);
}

// Function and Offset are matched as bare words, so the key and name tests must stay ahead of
// them: a pin named Offset is then still read as a name.
void Pin::psReadPinXML(platform::TextReader& file) {
  try {
    for (;;) {
      const std::string line = NextLine(file);
      if (ContainsNoCase(line, "</Pin>")) return;
      if (ContainsNoCase(line, "<Key>")) {
        key_ = TextAt(line, 5);
      } else if (ContainsNoCase(line, "<Name>")) {
        name_ = TextAt(line, 6);
      } else if (ContainsNoCase(line, "Function")) {
        function_ = static_cast<qviPinFunction>(platform::TextToInt32(ValueAt(line, 10)));
      } else if (ContainsNoCase(line, "Offset")) {
        gfGetXMLXY(line, "<Offset>", x_, y_);
      }
    }
  } catch (const std::exception&) {
  }
}

void Pin::psCopyPinTo(Pin& target) const {
  target.SetName(name_);
  target.SetPinFunction(function_);
  target.SetX(x_);
  target.SetY(y_);
  target.psSetPinKey(key_);
}

// ---- CircuitNode ----

std::shared_ptr<CircuitConnection> CircuitNode::Connected(std::string_view ObjectRef,
                                                          std::string_view ItemRef) const {
  // An empty reference matches nothing. The search runs over the stored references, ignoring case,
  // and not over the keys, so it also finds connections whose key was built differently.
  if (ObjectRef.empty() || ItemRef.empty()) return nullptr;
  for (const auto& c : connections_)
    if (platform::EqualsNoCase(c->ObjectRef(), ObjectRef) && platform::EqualsNoCase(c->ItemRef(), ItemRef))
      return c;
  return nullptr;
}

void CircuitNode::psRemoveNodeConnection(std::string_view ObjectRef, std::string_view ItemRef) {
  // Removal goes by position, so it does not depend on the key the connection was added under.
  // Without a match nothing happens.
  if (auto found = Connected(ObjectRef, ItemRef)) connections_.Remove(connections_.IndexOf(found.get()));
}

std::shared_ptr<CircuitConnection> CircuitNode::ConnectDef(const std::string& ObjectRef,
                                                           const std::string& ItemRef,
                                                           const std::string& ConnectType) {
  // A type containing NOCONNECT is a request to remove: the pair's connection goes and null comes
  // back, so callers must expect null.
  if (ContainsNoCase(ConnectType, "NOCONNECT")) {
    psRemoveNodeConnection(ObjectRef, ItemRef);
    return nullptr;
  }
  // An existing connection is returned unchanged. After R1, 2, Pin has made the key R1.2, a call
  // with r1, 2 and another type gives the same object, still of type Pin.
  if (auto found = Connected(ObjectRef, ItemRef)) return found;
  auto connection = std::make_shared<CircuitConnection>();
  const std::string key = ObjectRef + "." + ItemRef;
  connections_.Add(connection, key);  // a key already taken: the connection is returned, not kept
  connection->psSetConnectionKey(key);
  connection->SetConnectType(ConnectType);
  connection->SetObjectRef(ObjectRef);
  connection->SetItemRef(ItemRef);
  return connection;
}

std::shared_ptr<CircuitConnection> CircuitNode::CBInterConnectDef(const std::string& CBInstanceName,
                                                                  const std::string& ObjectRef,
                                                                  const std::string& ItemRef,
                                                                  const std::string& ConnectType) {
  // The key carries the instance, so one object of two board instances gives two connections;
  // a second call for the same instance finds the connection by its key.
  const std::string key = CBInstanceName + "-" + ObjectRef + "." + ItemRef;
  // For instance B1, object R1 and item 2 the key is B1-R1.2, but the stored object reference is
  // plain R1. This search therefore finds just connections whose object reference itself carries
  // the prefix; those made below are found by the key lookup that follows.
  if (auto found = Connected(CBInstanceName + "-" + ObjectRef, ItemRef)) return found;
  if (auto byKey = connections_.Item(key)) return byKey;
  auto connection = std::make_shared<CircuitConnection>();
  connections_.Add(connection, key);
  connection->psSetConnectionKey(key);
  connection->SetConnectType(ConnectType);
  connection->SetObjectRef(ObjectRef);
  connection->SetItemRef(ItemRef);
  return connection;
}

void CircuitNode::psWriteCircuitNodeXML(platform::TextWriter& file, std::string_view indent) const {
  gsWriteXMLTag(file, "CircuitNode", true, indent);
  gsWriteXMLElement(file, "Name", gfEncodeXMLChars(name_), indent);
  gsWriteXMLElementIfSet(file, "Key", gfEncodeXMLChars(key_), indent);
  gsWriteXMLElementIfSet(file, "NodeAccess", gfEncodeXMLChars(access_), indent);
  WriteOffset(file, x_, y_, indent);
  if (!connections_.Empty()) {
    gsWriteXMLTag(file, "Connects", true, indent);
    for (const auto& c : connections_) c->psWriteConnectionXML(file, indent);
    gsWriteXMLTag(file, "Connects", false, indent);
  }
  gsWriteXMLTag(file, "CircuitNode", false, indent);
}

void CircuitNode::psReadCircuitNodeXML(platform::TextReader& file) {
  try {
    for (;;) {
      std::string line = NextLine(file);
      if (ContainsNoCase(line, "</CircuitNode>")) return;
      if (ContainsNoCase(line, "<Key>")) {
        key_ = TextAt(line, 5);
      } else if (ContainsNoCase(line, "<Name>")) {
        name_ = TextAt(line, 6);
      } else if (ContainsNoCase(line, "NodeAccess")) {
        access_ = TextAt(line, 12);
      } else if (ContainsNoCase(line, "Offset")) {
        gfGetXMLXY(line, "<Offset>", x_, y_);
      } else if (ContainsNoCase(line, "<Connects>")) {
        // Each connection reads its own lines, so a <Key> inside it does not overwrite the node's
        // key. The closing bracket in <Connect> keeps the test from matching <Connects>.
        for (line = NextLine(file); !ContainsNoCase(line, "</Connects>"); line = NextLine(file)) {
          if (!ContainsNoCase(line, "<Connect>")) continue;
          auto connection = std::make_shared<CircuitConnection>();
          connection->psReadConnectionXML(file);
          // The connection is filed under the key it has just read. A repeated key ends the
          // reading of this node, with the connections before it kept.
          if (!connections_.Add(connection, connection->Key()))
            platform::Raise(platform::err::kDuplicateKey, "CircuitNode");
        }
      }
    }
  } catch (const std::exception&) {
  }
}

// The connections are copied as new objects, so later changes to one node's connections do not
// show in the other. The target must be a different node, because its list is cleared before the
// source's is walked.
void CircuitNode::psCopyCircuitNodeTo(CircuitNode& target) const {
  target.SetName(name_);
  target.SetKey(key_);
  target.SetAccess(access_);
  target.SetX(x_);
  target.SetY(y_);
  target.connections_.Clear();
  for (const auto& c : connections_) {
    auto copy = std::make_shared<CircuitConnection>();
    copy->psSetConnectionKey(c->Key());
    copy->SetConnectType(c->ConnectType());
    copy->SetItemRef(c->ItemRef());
    copy->SetObjectRef(c->ObjectRef());
    target.connections_.Add(copy, copy->Key());
  }
}

}  // namespace qsb
