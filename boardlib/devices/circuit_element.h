#pragma once
// One component of a circuit: name, type, test text, value definitions between its pins, its pin
// descriptions and, when it stands for a board part, one record per part pin (included or not,
// node, test and scores). Coverage scores per process category for the element as a whole.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/enums/devices.h"
#include "boardlib/enums/tests.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Circuit;
class CircuitBoard;
class Net;
class Part;

class CircuitElement {
 public:
  CircuitElement();
  ~CircuitElement();
  CircuitElement(const CircuitElement&) = delete;
  CircuitElement& operator=(const CircuitElement&) = delete;

  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& v) { tag_ = v; }
  const std::string& Description() const { return description_; }
  void SetDescription(const std::string& v) { description_ = v; }
  const std::string& Test() const { return test_; }
  void SetTest(const std::string& v) { test_ = v; }
  const std::string& Name() const { return name_; }
  // Ignores an empty text.
  void SetName(const std::string& v);
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& v) { key_ = v; }
  const std::string& ElementType() const { return elementType_; }
  void SetElementType(const std::string& v) { elementType_ = v; }
  int32_t NewIndex() const { return 0; }
  platform::KeyedCollection<qsb::Pin>& Pins() { return pins_; }
  const platform::KeyedCollection<qsb::Pin>& Pins() const { return pins_; }
  // Appends a value definition set from the text; returns its index.
  int32_t ValueDef(const std::string& HiValuePinRef, const std::string& LoValuePinRef,
                   std::string_view Value);
  int32_t ValueCount() const { return static_cast<int32_t>(valueDefs_.size()) - 1; }
  std::string HiValuePin(int32_t Index) const;
  void SetHiValuePin(int32_t Index, const std::string& v);
  std::string LoValuePin(int32_t Index) const;
  void SetLoValuePin(int32_t Index, const std::string& v);
  // The value of definition Index; ValueCount() + 1 first appends an empty definition; else none.
  std::shared_ptr<CircuitValue> Value(int32_t Index);
  // Adds or updates the pin description; none for an empty name.
  std::shared_ptr<qsb::Pin> PinDef(const std::string& PinName, std::string_view PinFunction,
                                   std::string_view Offset = {});
  bool NoTest() const { return noTest_; }
  void SetNoTest(bool v) { noTest_ = v; }
  bool Replaceable() const { return replaceable_; }
  void SetReplaceable(bool v) { replaceable_ = v; }
  int32_t IncludedPinsCount() const;
  // The bound board part (held weakly: a part the board lets go is no longer bound).
  std::shared_ptr<qsb::Part> Part() const { return part_.lock(); }
  // Binds the part (none changes nothing): name and type follow it, pin records are renewed.
  void SetPart(const std::shared_ptr<qsb::Part>& part);
  bool IncludePartPin(int32_t Index) const;
  void SetIncludePartPin(int32_t Index, bool include);
  void ClearIncludePins();
  qviPartTestType TestType() const { return testType_; }
  void SetTestType(qviPartTestType v) { testType_ = v; }
  // Joins the pin to a given node; raises the missing-object error without a node.
  void SetCBInterconnect(int32_t Index, const std::shared_ptr<CircuitNode>& ConnectTo, bool include);
  qviPartTestType PinTest(int32_t Index) const;
  void SetPinTest(int32_t Index, qviPartTestType v);
  std::shared_ptr<CircuitNode> PinNode(int32_t Index) const;
  // Kinds outside 0 to 3 raise the subscript error.
  qviTestScore PinScore(int32_t Index, qviSOQ SOQ) const;
  void SetPinScore(int32_t Index, qviSOQ SOQ, qviTestScore score);
  // Kinds outside 0 to 5 raise the subscript error.
  qviTestScore TestScore(qviPCOLA PCOLA) const;
  void SetTestScore(qviPCOLA PCOLA, qviTestScore score);

  // Reads the element's lines; the part named by the element is looked up on the board.
  void psReadCircuitElementXML(platform::TextReader& file, CircuitBoard* board);
  void psWriteCircuitElementXML(platform::TextWriter& file, std::string_view indent) const;
  void psSetElementCircuit(Circuit* circuit) { circuit_ = circuit; }
  Circuit* pfGetElementCircuit() const { return circuit_; }
  std::shared_ptr<Net> pfGetElementPinNet(int32_t Index) const;
  // Drops the pins, value definitions, pin records and both links.
  void psReleaseElement();

 private:
  struct PinRecord {
    bool include = false;
    std::string nodeKey;
    qviPartTestType test = qviPartTestType::qvPTTNone;
    std::array<int32_t, 4> scores{};
  };
  struct ValueDefinition {
    std::string hiPin;
    std::string loPin;
    std::shared_ptr<CircuitValue> value;
  };

  // The record of a pin index 0 .. pin count; none above; negative raises the subscript error.
  PinRecord* Record(int32_t Index);
  const PinRecord* Record(int32_t Index) const;
  int32_t AppendDefinition(const std::string& hi, const std::string& lo, std::shared_ptr<CircuitValue> value);

  std::array<int32_t, 6> scores_{};
  std::string key_;
  std::vector<PinRecord> pinRecords_ = std::vector<PinRecord>(1);
  std::string elementType_;
  std::string name_;
  std::string test_;
  std::string description_;
  std::string tag_;
  bool noTest_ = false;
  bool replaceable_ = false;
  Circuit* circuit_ = nullptr;
  std::weak_ptr<qsb::Part> part_;
  qviPartTestType testType_ = qviPartTestType::qvPTTNone;
  std::vector<ValueDefinition> valueDefs_ = std::vector<ValueDefinition>(1);
  platform::KeyedCollection<qsb::Pin> pins_;
};

}  // namespace qsb
