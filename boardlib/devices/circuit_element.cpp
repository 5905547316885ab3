/*
 * Builds, queries, saves and reloads one element of a circuit, with its value definitions and, for
 * a bound board part, a record per part pin. Binding a part sizes the pin records, so it has to
 * happen before pins are included. Including or excluding a pin also calls the owning circuit,
 * when there is one, to connect or disconnect it; the record keeps the node's key, through which
 * the node is found later. Definitions and part pins count from 1: slot 0 of both vectors is a
 * filler that counts and files leave out.
 */
#include "boardlib/devices/circuit_element.h"

#include <exception>

#include "boardlib/devices/circuit.h"
#include "boardlib/devices/element_reading.h"
#include "boardlib/devices/part_links.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/part_types.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

using element_reading::NextLine;
using element_reading::TextAt;
using element_reading::ValueAt;
using platform::ContainsNoCase;

CircuitElement::CircuitElement() = default;
CircuitElement::~CircuitElement() = default;

void CircuitElement::SetName(const std::string& v) {
  if (!v.empty()) name_ = v;
}

// Because of the filler in slot 0, ValueCount() after the push is exactly the new entry's index:
// the first definition makes the size 2 and returns 1. The value must not be null, since writing
// the element calls through it untested.
int32_t CircuitElement::AppendDefinition(const std::string& hi, const std::string& lo,
                                         std::shared_ptr<CircuitValue> value) {
  valueDefs_.push_back(ValueDefinition{hi, lo, std::move(value)});
  return ValueCount();
}

int32_t CircuitElement::ValueDef(const std::string& HiValuePinRef, const std::string& LoValuePinRef,
                                 std::string_view Value) {
  auto value = std::make_shared<CircuitValue>();
  value->ValueDef(Value);
  return AppendDefinition(HiValuePinRef, LoValuePinRef, std::move(value));
}

std::string CircuitElement::HiValuePin(int32_t Index) const {
  return Index >= 1 && Index <= ValueCount() ? valueDefs_[static_cast<size_t>(Index)].hiPin : std::string();
}
void CircuitElement::SetHiValuePin(int32_t Index, const std::string& v) {
  if (Index >= 1 && Index <= ValueCount()) valueDefs_[static_cast<size_t>(Index)].hiPin = v;
}
std::string CircuitElement::LoValuePin(int32_t Index) const {
  return Index >= 1 && Index <= ValueCount() ? valueDefs_[static_cast<size_t>(Index)].loPin : std::string();
}
void CircuitElement::SetLoValuePin(int32_t Index, const std::string& v) {
  if (Index >= 1 && Index <= ValueCount()) valueDefs_[static_cast<size_t>(Index)].loPin = v;
}

// With 2 definitions, Value(3) appends a third with empty pin names and returns its value, while
// Value(0) and Value(4) give null. Code that just looks should stop at ValueCount().
std::shared_ptr<CircuitValue> CircuitElement::Value(int32_t Index) {
  if (Index >= 1 && Index <= ValueCount()) return valueDefs_[static_cast<size_t>(Index)].value;
  if (Index != ValueCount() + 1) return nullptr;
  auto value = std::make_shared<CircuitValue>();
  AppendDefinition({}, {}, value);
  return value;
}

std::shared_ptr<qsb::Pin> CircuitElement::PinDef(const std::string& PinName, std::string_view PinFunction,
                                                 std::string_view /*Offset*/) {
  if (PinName.empty()) return nullptr;
  // The name doubles as the collection key, so a repeated name updates the function of the pin
  // already there and returns that same object.
  auto pin = pins_.Item(PinName);
  if (!pin) {
    pin = std::make_shared<qsb::Pin>();
    pins_.Add(pin, PinName);
  }
  pin->psSetPinKey(PinName);
  pin->SetName(PinName);
  pin->SetPinFunction(gfGetPinFunctionFromName(PinFunction));
  return pin;
}

int32_t CircuitElement::IncludedPinsCount() const {
  int32_t count = 0;
  for (size_t i = 1; i < pinRecords_.size(); ++i)
    if (pinRecords_[i].include) ++count;
  return count;
}

void CircuitElement::SetPart(const std::shared_ptr<qsb::Part>& part) {
  if (!part) return;
  part_ = part;
  name_ = part_links::Name(*part);
  elementType_ = part_links::PartType(*part);
  const int32_t pins = part_links::PinCount(*part);
  // Old records go, with their node keys, tests and scores, even when the same part is bound
  // again. A part with 14 pins gets 15 records, so that pin numbers serve as indexes; a count of
  // zero or less leaves just record 0.
  pinRecords_.assign(static_cast<size_t>(pins > 0 ? pins : 0) + 1, PinRecord{});
}

// With 15 records, index 14 is the last one found and 15 gives null, which callers must test. The
// pointer is good until SetPart or psReleaseElement renews the records.
CircuitElement::PinRecord* CircuitElement::Record(int32_t Index) {
  if (Index < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "CircuitElement");
  return Index < static_cast<int32_t>(pinRecords_.size()) ? &pinRecords_[static_cast<size_t>(Index)]
                                                          : nullptr;
}
const CircuitElement::PinRecord* CircuitElement::Record(int32_t Index) const {
  return const_cast<CircuitElement*>(this)->Record(Index);
}

bool CircuitElement::IncludePartPin(int32_t Index) const {
  const PinRecord* rec = Record(Index);
  return rec && rec->include;
}

// The flag is set first and holds even without a circuit; in that case no connection is made and
// the node key stays as it was.
void CircuitElement::SetIncludePartPin(int32_t Index, bool include) {
  PinRecord* rec = Record(Index);
  if (!rec) return;
  rec->include = include;
  if (!circuit_) return;
  if (include) {
    circuit_->psConnectElementPin(*this, Index);
    // The key comes from the net at the bound part's pin. When no net is found, the record keeps
    // the key it had.
    if (auto net = pfGetElementPinNet(Index)) rec->nodeKey = net->Key();
  } else {
    // The circuit is called while the node key is still in the record, so PinNode can find the
    // node during that call; clearing first would prevent it.
    circuit_->psDisconnectElementPin(*this, Index);
    rec->nodeKey.clear();
  }
}

// Resets the flags alone: node keys, tests and scores stay, and the circuit is not called, unlike
// SetIncludePartPin with false.
void CircuitElement::ClearIncludePins() {
  for (size_t i = 1; i < pinRecords_.size(); ++i) pinRecords_[i].include = false;
}

// The caller supplies the node, so neither the part's net nor the owning circuit is consulted. An
// index above the records returns quietly even without a node. With include false the node's key
// is still stored, but the node's connections are left alone.
void CircuitElement::SetCBInterconnect(int32_t Index, const std::shared_ptr<CircuitNode>& ConnectTo,
                                       bool include) {
  PinRecord* rec = Record(Index);
  if (!rec) return;
  rec->include = include;
  if (!ConnectTo) platform::Raise(platform::err::kObjectNotSet, "CircuitElement");
  rec->nodeKey = ConnectTo->Key();
  // The node refers to this element by key and to the pin by its number as text: pin 3 of an
  // element keyed R1 becomes object R1, item 3. The key therefore has to be set beforehand.
  if (include) ConnectTo->ConnectDef(key_, platform::FormatInt(Index), "Pin");
}

qviPartTestType CircuitElement::PinTest(int32_t Index) const {
  const PinRecord* rec = Record(Index);
  return rec ? rec->test : qviPartTestType::qvPTTNone;
}
void CircuitElement::SetPinTest(int32_t Index, qviPartTestType v) {
  if (PinRecord* rec = Record(Index)) rec->test = v;
}

// Checks the range itself instead of through Record, so a negative index gives null here, not an
// error.
std::shared_ptr<CircuitNode> CircuitElement::PinNode(int32_t Index) const {
  if (Index < 0 || Index >= static_cast<int32_t>(pinRecords_.size()) || !circuit_) return nullptr;
  const std::string& key = pinRecords_[static_cast<size_t>(Index)].nodeKey;
  // Asking pfNodeExists first avoids Nodes(), which would create the circuit's collection just for
  // a lookup.
  return circuit_->pfNodeExists(key) ? circuit_->Nodes().Item(key) : nullptr;
}

// The kind is checked before the index, so a bad kind raises even for a pin without a record. Kind
// 0 can be set and read in memory, but the file carries kinds 1 to 3.
qviTestScore CircuitElement::PinScore(int32_t Index, qviSOQ SOQ) const {
  const int32_t kind = static_cast<int32_t>(SOQ);
  if (kind < 0 || kind > 3) platform::Raise(platform::err::kSubscriptOutOfRange, "CircuitElement");
  const PinRecord* rec = Record(Index);
  return rec ? static_cast<qviTestScore>(rec->scores[static_cast<size_t>(kind)]) : qviTestScore::qvTSNoScore;
}
void CircuitElement::SetPinScore(int32_t Index, qviSOQ SOQ, qviTestScore score) {
  const int32_t kind = static_cast<int32_t>(SOQ);
  if (kind < 0 || kind > 3) platform::Raise(platform::err::kSubscriptOutOfRange, "CircuitElement");
  if (PinRecord* rec = Record(Index)) rec->scores[static_cast<size_t>(kind)] = static_cast<int32_t>(score);
}

qviTestScore CircuitElement::TestScore(qviPCOLA PCOLA) const {
  const int32_t kind = static_cast<int32_t>(PCOLA);
  if (kind < 0 || kind > 5) platform::Raise(platform::err::kSubscriptOutOfRange, "CircuitElement");
  return static_cast<qviTestScore>(scores_[static_cast<size_t>(kind)]);
}
void CircuitElement::SetTestScore(qviPCOLA PCOLA, qviTestScore score) {
  const int32_t kind = static_cast<int32_t>(PCOLA);
  if (kind < 0 || kind > 5) platform::Raise(platform::err::kSubscriptOutOfRange, "CircuitElement");
  scores_[static_cast<size_t>(kind)] = static_cast<int32_t>(score);
}

// Goes from part to net number to board to net and gives null when a link is missing: an expired
// part, a number of zero or below, a part without a board. Exceptions become null too, so callers
// cannot tell a failed lookup from an unconnected pin.
std::shared_ptr<Net> CircuitElement::pfGetElementPinNet(int32_t Index) const {
  try {
    auto part = part_.lock();
    if (!part) return nullptr;
    const int32_t id = part_links::PinNetID(*part, Index);
    if (id <= 0) return nullptr;
    CircuitBoard* board = part_links::Board(*part);
    return board ? part_links::LookUpNetID(*board, id) : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

void CircuitElement::psReleaseElement() {
  pins_.Clear();
  // The filler entry must remain: with an empty vector ValueCount() would return -1. The element's
  // name, key, other texts and own scores are not touched by the release.
  valueDefs_.resize(1);
  pinRecords_.assign(1, PinRecord{});
  part_.reset();
  circuit_ = nullptr;
}

void CircuitElement::psWriteCircuitElementXML(platform::TextWriter& file, std::string_view indent) const {
  using platform::FormatInt;
  gsWriteXMLTag(file, "CircuitElement", true, indent);
  // The name has to precede the type and the included pins. On reading it binds the part, which
  // sets the part's type and renews the records; the stored type then overrides, and the pins find
  // their records.
  gsWriteXMLElement(file, "Name", gfEncodeXMLChars(name_), indent);
  gsWriteXMLElementIfSet(file, "Key", gfEncodeXMLChars(key_), indent);
  gsWriteXMLElementIfSet(file, "Desc", gfEncodeXMLChars(description_), indent);
  gsWriteXMLElementIfSet(file, "Type", gfEncodeXMLChars(elementType_), indent);
  gsWriteXMLElementIfSet(file, "ElementTest", gfEncodeXMLChars(test_), indent);
  gsWriteXMLBooleanIfTrue(file, "NoTest", noTest_, indent);
  gsWriteXMLBooleanIfTrue(file, "Replaceable", replaceable_, indent);
  gsWriteXMLElementIfSet(file, "Tag", gfEncodeXMLChars(tag_), indent);
  gsWriteXMLElement(file, "TestType", FormatInt(static_cast<int32_t>(testType_)), indent);
  // The position gives the kind, so zeros are written as well: scores_ of {0, 2, 0, 1, 0, 0}
  // becomes 2|0|1|0|0.
  std::string scores;
  for (size_t kind = 1; kind <= 5; ++kind) {
    if (kind > 1) scores += '|';
    scores += FormatInt(scores_[kind]);
  }
  gsWriteXMLElement(file, "Score", scores, indent);
  gsWriteXMLTag(file, "IncludePins", true, indent);
  for (size_t i = 1; i < pinRecords_.size(); ++i) {
    const PinRecord& rec = pinRecords_[i];
    if (!rec.include) continue;
    // Pin 3 with scores 1, 0 and 2 is written as 3|1|0|2. Node key and pin test are not part of
    // the line.
    gsWriteXMLElement(file, "Pin",
                      FormatInt(static_cast<int64_t>(i)) + "|" + FormatInt(rec.scores[1]) + "|" +
                          FormatInt(rec.scores[2]) + "|" + FormatInt(rec.scores[3]),
                      indent);
  }
  gsWriteXMLTag(file, "IncludePins", false, indent);
  for (size_t i = 1; i < valueDefs_.size(); ++i) {
    const ValueDefinition& def = valueDefs_[i];
    gsWriteXMLTag(file, "ValueDef", true, indent);
    // Both names share one line split at the bar, hence the joined-text encoding; the reader
    // splits first and then decodes each half.
    gsWriteXMLElement(file, "HiLoPinRef", gfEncodeJoinedText(def.hiPin) + "|" + gfEncodeJoinedText(def.loPin),
                      indent);
    def.value->psWriteCircuitValueXML(file, indent);
    gsWriteXMLTag(file, "ValueDef", false, indent);
  }
  gsWriteXMLTag(file, "ElementPins", true, indent);
  for (const auto& pin : pins_) pin->psWritePinXML(file, indent);
  gsWriteXMLTag(file, "ElementPins", false, indent);
  gsWriteXMLTag(file, "CircuitElement", false, indent);
}

// Works line by line until the closing tag or an exception. The number passed to TextAt and
// ValueAt is the length of the opening tag, 5 for <Key>, and must change with the tag.
void CircuitElement::psReadCircuitElementXML(platform::TextReader& file, CircuitBoard* board) {
  bool includeMode = false;
  const auto flag = [](const std::string& text) {
    bool v = false;
    if (!platform::TryParseBool(text, v)) platform::Raise(platform::err::kTypeMismatch, "CircuitElement");
    return v;
  };
  try {
    for (;;) {
      std::string line = NextLine(file);
      if (ContainsNoCase(line, "</CircuitElement>")) return;
      if (ContainsNoCase(line, "<Key>")) {
        key_ = TextAt(line, 5);
      } else if (ContainsNoCase(line, "<TestType>")) {
        testType_ = static_cast<qviPartTestType>(platform::TextToInt32(ValueAt(line, 10)));
      } else if (ContainsNoCase(line, "<Name>")) {
        name_ = TextAt(line, 6);
        if (board) {
          // Without a board or a matching part, the name stays as read and the pin records stay as
          // they are.
          if (auto part = part_links::LookUp(*board->Parts(), name_)) SetPart(part);
        }
      } else if (ContainsNoCase(line, "<Desc>")) {
        description_ = TextAt(line, 6);
      } else if (ContainsNoCase(line, "<Type>")) {
        elementType_ = TextAt(line, 6);
      } else if (ContainsNoCase(line, "<Score>")) {
        const std::string value = ValueAt(line, 7);
        const auto fields = gfSplitFields(value, "|");
        // Kinds 1 to 5 are stored field by field; a sixth field fails after them.
        for (size_t i = 0; i < fields.size(); ++i) {
          if (i >= 5) platform::Raise(platform::err::kSubscriptOutOfRange, "CircuitElement");
          scores_[i + 1] = platform::TextToInt32(fields[i]);
        }
      } else if (ContainsNoCase(line, "<ElementTest>")) {  // whole tag: a Tag may hold the word
        test_ = TextAt(line, 13);
      } else if (ContainsNoCase(line, "<NoTest>")) {
        noTest_ = flag(ValueAt(line, 8));
      } else if (ContainsNoCase(line, "<Replaceable>")) {
        replaceable_ = flag(ValueAt(line, 13));
      } else if (ContainsNoCase(line, "<Tag>")) {
        tag_ = gfDecodeXMLChars(gfGetXMLValue(line, "<Tag>"));
      } else if (ContainsNoCase(line, "<IncludePins>")) {
        includeMode = true;
      } else if (ContainsNoCase(line, "</IncludePins>")) {
        includeMode = false;
      } else if (includeMode && ContainsNoCase(line, "<Pin>")) {
        const std::string value = ValueAt(line, 5);
        const auto fields = gfSplitFields(value, "|");
        const int32_t index = platform::TextToInt32(fields[0]);
        // An index above the records changes nothing, which is the case for pins 1 and up when no
        // part was ever bound. A line with just the index includes the pin and leaves its scores
        // alone.
        SetIncludePartPin(index, true);
        if (fields.size() == 4) {
          if (PinRecord* rec = Record(index)) {
            for (size_t k = 1; k <= 3; ++k) rec->scores[k] = platform::TextToInt32(fields[k]);
          }
        }
      } else if (ContainsNoCase(line, "<ValueDef>")) {
        auto value = std::make_shared<CircuitValue>();
        const int32_t index = AppendDefinition({}, {}, value);
        // This reference points into the vector, so the loop below must not append another
        // definition: growth could move the entries.
        ValueDefinition& def = valueDefs_[static_cast<size_t>(index)];
        for (line = NextLine(file); line.find("</ValueDef>") == std::string::npos; line = NextLine(file)) {
          if (ContainsNoCase(line, "<HiLoPinRef>")) {  // whole tag: a value text may hold the word
            const std::string refs = ValueAt(line, 12);
            const auto fields = gfSplitFields(refs, "|");
            if (fields.size() < 2) platform::Raise(platform::err::kSubscriptOutOfRange, "CircuitElement");
            def.hiPin = gfDecodeJoinedText(fields[0]);
            def.loPin = gfDecodeJoinedText(fields[1]);
          } else if (ContainsNoCase(line, "<Value>")) {
            def.value->psReadCircuitValueXML(line);
          }
        }
      } else if (ContainsNoCase(line, "<ElementPins>")) {
        // This loop consumes the lines up to its closing tag, so the pin descriptions don't reach
        // the branch for included pins, which uses the same <Pin> tag.
        for (line = NextLine(file); !ContainsNoCase(line, "</ElementPins>"); line = NextLine(file)) {
          if (!ContainsNoCase(line, "<Pin>")) continue;
          auto pin = std::make_shared<qsb::Pin>();
          pin->psReadPinXML(file);
          // The key is known only after the pin has been read. A repeated key ends the reading of
          // the element, and the first pin stays.
          if (!pins_.Add(pin, pin->Key())) platform::Raise(platform::err::kDuplicateKey, "CircuitElement");
        }
      }
    }
  } catch (const std::exception&) {
    // What was read stays; the enclosing reader goes on from here.
  }
}

}  // namespace qsb
