#include "boardlib/devices/circuit.h"

#include <exception>
#include <vector>

#include "boardlib/devices/element_reading.h"
#include "boardlib/devices/part_links.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/nets/net.h"
#include "boardlib/util/name_tables.h"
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

// Replaces the collection by one holding the same items ordered by name.
template <typename T>
void SortByName(platform::KeyedCollection<T>* list) {
  if (!list || list->Empty()) return;
  std::vector<std::string> names;
  std::vector<std::shared_ptr<T>> items;
  std::vector<std::string> keys;
  for (int32_t i = 1; i <= list->Count(); ++i) {
    items.push_back(list->Item(i));
    names.push_back(items.back()->Name());
  }
  gsSortNamesAlphaNum(names, items);
  list->Clear();
  for (const auto& item : items) list->Add(item, item->Key());
}

}  // namespace

Circuit::~Circuit() {
  // Elements that callers still hold must not point at a gone circuit.
  if (elements_)
    for (const auto& element : *elements_)
      if (element->pfGetElementCircuit() == this) element->psSetElementCircuit(nullptr);
}

Circuit::ElementList& Circuit::Elements() {
  if (!elements_) elements_ = std::make_unique<ElementList>();
  return *elements_;
}
Circuit::NodeList& Circuit::Nodes() {
  if (!nodes_) nodes_ = std::make_unique<NodeList>();
  return *nodes_;
}
Circuit::CircuitList& Circuit::Circuits() {
  if (!circuits_) circuits_ = std::make_unique<CircuitList>();
  return *circuits_;
}

std::shared_ptr<CircuitNode> Circuit::Node(const std::string& NodeName, const std::string& Access,
                                           std::string_view Offset) {
  if (NodeName.empty()) return nullptr;
  if (auto found = Nodes().Item(NodeName)) return found;
  auto node = std::make_shared<CircuitNode>();
  Nodes().Add(node, NodeName);
  node->SetName(NodeName);
  node->SetAccess(Access);
  node->SetKey(NodeName);
  if (!Offset.empty()) {
    float x = 0, y = 0, rotation = 0;
    std::string trailing;
    if (gfParseGCPosition(Offset, x, y, rotation, trailing)) {
      node->SetX(x);
      node->SetY(y);
    }
  }
  return node;
}

std::shared_ptr<CircuitElement> Circuit::Element(const std::string& ElementName,
                                                 const std::string& ElementType, std::string_view ValueDef,
                                                 const std::string& Test, std::string_view /*Place*/) {
  if (auto found = Elements().Item(ElementName)) return found;
  auto element = std::make_shared<CircuitElement>();
  Elements().Add(element, ElementName);
  if (!ElementType.empty()) {
    element->SetName(ElementName);
    element->SetKey(ElementName);
    element->SetElementType(ElementType);
    if (!ValueDef.empty()) element->ValueDef({}, {}, ValueDef);
    element->SetTest(Test);
    element->psSetElementCircuit(this);
  }
  return element;
}

std::shared_ptr<Circuit> Circuit::CircuitRef(const std::string& CircuitRefName,
                                             const std::string& InstanceName, std::string_view /*Place*/) {
  if (CircuitRefName.empty()) return nullptr;
  if (auto found = Circuits().Item(CircuitRefName)) return found;
  auto circuit = std::make_shared<Circuit>();
  circuit->SetName(InstanceName.empty() ? CircuitRefName : InstanceName);
  circuit->SetKey(CircuitRefName);
  Circuits().Add(circuit, CircuitRefName);
  return circuit;
}

int32_t Circuit::PinCount() const {
  int32_t count = 0;
  if (elements_)
    for (const auto& element : *elements_) count += element->IncludedPinsCount();
  return count;
}

std::shared_ptr<CircuitElement> Circuit::AddElement(const std::shared_ptr<Part>& lPart) {
  if (!lPart) return nullptr;
  const std::string key = part_links::Key(*lPart);
  if (auto found = Elements().Item(key)) return found;
  auto element = std::make_shared<CircuitElement>();
  element->SetName(part_links::Name(*lPart));
  element->SetPart(lPart);
  element->SetKey(key);
  element->psSetElementCircuit(this);
  Elements().Add(element, key);
  return element;
}

std::shared_ptr<CircuitNode> Circuit::AddNode(const std::shared_ptr<Net>& lNet) {
  if (!lNet) return nullptr;
  const std::string& key = lNet->Name();
  if (auto found = Nodes().Item(key)) return found;
  auto node = std::make_shared<CircuitNode>();
  node->SetKey(key);
  node->SetName(key);
  node->SetID(lNet->ID());
  Nodes().Add(node, key);
  return node;
}

void Circuit::psConnectElementPin(CircuitElement& element, int32_t index) {
  try {
    auto net = element.pfGetElementPinNet(index);
    if (!net) return;
    auto node = Nodes().Item(net->Name());
    if (!node) node = AddNode(net);
    if (!node || !element.Part()) return;
    const std::string item = platform::FormatInt(index);
    if (!node->Connected(element.Key(), item)) node->ConnectDef(element.Key(), item, "Pin");
  } catch (const std::exception&) {
  }
}

void Circuit::psDisconnectElementPin(CircuitElement& element, int32_t index) {
  try {
    auto net = element.pfGetElementPinNet(index);
    if (!net || !nodes_ || !element.Part()) return;
    auto node = nodes_->Item(net->Name());
    if (!node) return;
    if (auto connection = node->Connected(element.Key(), platform::FormatInt(index)))
      node->Connections().Remove(node->Connections().IndexOf(connection.get()));
  } catch (const std::exception&) {
  }
}

void Circuit::SortNodes() { SortByName(nodes_.get()); }
void Circuit::SortElements() { SortByName(elements_.get()); }

void Circuit::Copy(Circuit& ToCircuit) const {
  // The copy is built apart and then moved in, so that copying onto itself or onto one of its
  // own sub-circuits never reads what it has just emptied.
  Circuit built;
  Path path;
  CopyInto(built, path);
  ToCircuit.SetDescription(built.description_);
  ToCircuit.SetName(built.name_);
  ToCircuit.SetKey(built.key_);
  ToCircuit.SetTag(built.tag_);
  ToCircuit.Elements() = std::move(built.Elements());
  ToCircuit.Nodes() = std::move(built.Nodes());
  ToCircuit.Circuits() = std::move(built.Circuits());
}

void Circuit::CopyInto(Circuit& target, Path& path) const {
  path.insert(this);
  target.SetDescription(description_);
  target.SetName(name_);
  target.SetKey(key_);
  target.SetTag(tag_);
  target.Elements().Clear();
  if (elements_) {
    for (const auto& source : *elements_) {
      auto element = std::make_shared<CircuitElement>();
      element->SetDescription(source->Description());
      element->SetElementType(source->ElementType());
      element->SetName(source->Name());
      element->SetKey(source->Key());
      element->SetTag(source->Tag());
      element->SetTest(source->Test());
      for (const auto& pin : source->Pins()) {
        auto copy = std::make_shared<qsb::Pin>();
        pin->psCopyPinTo(*copy);
        element->Pins().Add(copy, copy->Key());
      }
      for (int32_t i = 1; i <= source->ValueCount(); ++i) {
        const int32_t index = element->ValueDef(source->HiValuePin(i), source->LoValuePin(i), {});
        const auto& from = source->Value(i);
        const auto& to = element->Value(index);
        to->SetnTol(from->nTol());
        to->SetpTol(from->pTol());
        to->SetValue(from->Value());
        to->SetValueType(from->ValueType());
        to->SetKey(from->Key());
      }
      target.Elements().Add(element, element->Key());
    }
  }
  target.Nodes().Clear();
  if (nodes_) {
    for (const auto& source : *nodes_) {
      auto node = std::make_shared<CircuitNode>();
      source->psCopyCircuitNodeTo(*node);
      target.Nodes().Add(node, node->Key());
    }
  }
  target.Circuits().Clear();
  if (circuits_) {
    for (const auto& source : *circuits_) {
      if (path.count(source.get())) continue;  // a circuit inside itself: the back reference is left out
      auto circuit = std::make_shared<Circuit>();
      source->CopyInto(*circuit, path);
      target.Circuits().Add(circuit, circuit->Key());
    }
  }
  path.erase(this);
}

void Circuit::psReleaseCircuit() {
  Path done;
  Release(done);
}

void Circuit::Release(Path& done) {
  if (!done.insert(this).second) return;
  if (elements_)
    for (const auto& element : *elements_)
      if (element->pfGetElementCircuit() == this) element->psSetElementCircuit(nullptr);
  elements_.reset();
  nodes_.reset();
  board_ = nullptr;
  if (circuits_) {
    std::unique_ptr<CircuitList> subs = std::move(circuits_);
    for (const auto& sub : *subs) sub->Release(done);
  }
}

void Circuit::psWriteCircuitXML(platform::TextWriter& file, std::string_view indent) const {
  Path path;
  WriteCircuit(file, indent, path);
}

void Circuit::WriteCircuit(platform::TextWriter& file, std::string_view indent, Path& path) const {
  path.insert(this);
  gsWriteXMLTag(file, "Circuit", true, indent);
  gsWriteXMLElementIfSet(file, "Key", gfEncodeXMLChars(key_), indent);
  gsWriteXMLElementIfSet(file, "Name", gfEncodeXMLChars(name_), indent);
  gsWriteXMLElementIfSet(file, "Desc", gfEncodeXMLChars(description_), indent);
  gsWriteXMLElementIfSet(file, "Tag", gfEncodeXMLChars(tag_), indent);
  gsWriteXMLElement(file, "TestType", platform::FormatInt(static_cast<int32_t>(testType_)), indent);
  if (elements_) {
    gsWriteXMLTag(file, "CircuitElements", true, indent);
    for (const auto& element : *elements_) element->psWriteCircuitElementXML(file, indent);
    gsWriteXMLTag(file, "CircuitElements", false, indent);
  }
  if (nodes_) {
    gsWriteXMLTag(file, "CircuitNodes", true, indent);
    for (const auto& node : *nodes_) node->psWriteCircuitNodeXML(file, indent);
    gsWriteXMLTag(file, "CircuitNodes", false, indent);
  }
  if (circuits_ && !circuits_->Empty()) {
    gsWriteXMLTag(file, "SubCircuits", true, indent);
    for (const auto& sub : *circuits_)
      if (!path.count(sub.get())) sub->WriteCircuit(file, indent, path);  // never inside itself
    gsWriteXMLTag(file, "SubCircuits", false, indent);
  }
  gsWriteXMLTag(file, "Circuit", false, indent);
  path.erase(this);
}

void Circuit::psReadCircuitXML(platform::TextReader& file) { ReadCircuit(file, 0); }

void Circuit::ReadCircuit(platform::TextReader& file, int32_t depth) {
  for (;;) {
    const std::string line = NextLine(file);
    if (ContainsNoCase(line, "<Key>")) {
      key_ = TextAt(line, 5);
    } else if (ContainsNoCase(line, "<Name>")) {
      name_ = TextAt(line, 6);
    } else if (ContainsNoCase(line, "<Desc>")) {
      description_ = TextAt(line, 6);
    } else if (ContainsNoCase(line, "<Tag>")) {
      tag_ = gfDecodeXMLChars(gfGetXMLValue(line, "<Tag>"));
    } else if (ContainsNoCase(line, "<TestType>")) {
      testType_ = static_cast<qviPartTestType>(platform::TextToInt32(ValueAt(line, 10)));
    } else if (ContainsNoCase(line, "<SubCircuits>")) {
    } else if (ContainsNoCase(line, "<CircuitElement>")) {
      auto element = std::make_shared<CircuitElement>();
      element->psSetElementCircuit(this);
      element->psReadCircuitElementXML(file, board_);
      if (!Elements().Add(element, element->Key())) element->psSetElementCircuit(nullptr);
    } else if (ContainsNoCase(line, "<CircuitNode>")) {
      auto node = std::make_shared<CircuitNode>();
      node->psReadCircuitNodeXML(file);
      Nodes().Add(node, node->Key());
    } else if (ContainsNoCase(line, "<Circuit>")) {
      if (depth + 1 > kMaxCircuitNesting)
        platform::Raise(platform::err::kInvalidArgument, "Circuit", "Sub-circuits nested too deeply");
      auto sub = std::make_shared<Circuit>();
      sub->SetCircuitBoard(board_);
      sub->ReadCircuit(file, depth + 1);
      if (!Circuits().Add(sub, sub->Key())) platform::Raise(platform::err::kDuplicateKey, "Circuit");
    } else if (ContainsNoCase(line, "</Circuit>")) {
      return;
    }
  }
}

}  // namespace qsb
