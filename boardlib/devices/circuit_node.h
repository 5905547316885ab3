#pragma once
// The wiring of a circuit: a node with its connections to pins of elements or sub-circuits, the
// connection itself, and a pin description of an element. Each writes and reads its own element.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/enums/pins_values.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitConnection {
 public:
  const std::string& ConnectType() const { return connectType_; }
  void SetConnectType(const std::string& v) { connectType_ = v; }
  const std::string& Key() const { return key_; }
  const std::string& ItemRef() const { return itemRef_; }
  void SetItemRef(const std::string& v) { itemRef_ = v; }
  const std::string& ObjectRef() const { return objectRef_; }
  void SetObjectRef(const std::string& v) { objectRef_ = v; }
  const std::string& CircuitBoardKey() const { return boardKey_; }
  void SetCircuitBoardKey(const std::string& v) { boardKey_ = v; }

  void psSetConnectionKey(const std::string& key) { key_ = key; }
  void psWriteConnectionXML(platform::TextWriter& file, std::string_view indent) const;
  // Reads up to "</Connect>"; stops quietly at the first failure.
  void psReadConnectionXML(platform::TextReader& file);

 private:
  std::string key_;
  std::string itemRef_;
  std::string objectRef_;
  std::string connectType_;
  std::string boardKey_;
};

class Pin {
 public:
  const std::string& Key() const { return key_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& v) { name_ = v; }
  qviPinFunction PinFunction() const { return function_; }
  void SetPinFunction(qviPinFunction v) { function_ = v; }
  float X() const { return x_; }
  void SetX(float v) { x_ = v; }
  float Y() const { return y_; }
  void SetY(float v) { y_ = v; }

  void psSetPinKey(const std::string& key) { key_ = key; }
  // Reads up to "</Pin>"; stops quietly at the first failure.
  void psReadPinXML(platform::TextReader& file);
  void psWritePinXML(platform::TextWriter& file, std::string_view indent) const;
  void psCopyPinTo(Pin& target) const;

 private:
  std::string name_;
  std::string key_;
  qviPinFunction function_ = qviPinFunction::qvPFNone;
  float x_ = 0.0f;
  float y_ = 0.0f;
};

class CircuitNode {
 public:
  using ConnectionList = platform::KeyedCollection<CircuitConnection>;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& v) { name_ = v; }
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& v) { key_ = v; }
  const std::string& Access() const { return access_; }
  void SetAccess(const std::string& v) { access_ = v; }
  // Defines (or finds) the connection to the object's item; a type holding "NOCONNECT" removes it
  // and gives none.
  std::shared_ptr<CircuitConnection> ConnectDef(const std::string& ObjectRef, const std::string& ItemRef,
                                                const std::string& ConnectType);
  float X() const { return x_; }
  void SetX(float v) { x_ = v; }
  float Y() const { return y_; }
  void SetY(float v) { y_ = v; }
  // The connection to the object's item (compared without regard to case); none for an empty text.
  std::shared_ptr<CircuitConnection> Connected(std::string_view ObjectRef, std::string_view ItemRef) const;
  ConnectionList& Connections() { return connections_; }
  const ConnectionList& Connections() const { return connections_; }
  int32_t ID() const { return id_; }
  void SetID(int32_t v) { id_ = v; }
  std::shared_ptr<CircuitConnection> CBInterConnectDef(const std::string& CBInstanceName,
                                                       const std::string& ObjectRef,
                                                       const std::string& ItemRef,
                                                       const std::string& ConnectType);

  void psWriteCircuitNodeXML(platform::TextWriter& file, std::string_view indent) const;
  // Reads up to "</CircuitNode>"; stops quietly at the first failure.
  void psReadCircuitNodeXML(platform::TextReader& file);
  void psRemoveNodeConnection(std::string_view ObjectRef, std::string_view ItemRef);
  void psCopyCircuitNodeTo(CircuitNode& target) const;

 private:
  std::string key_;
  std::string name_;
  std::string access_;
  float x_ = 0.0f;
  float y_ = 0.0f;
  int32_t id_ = 0;
  ConnectionList connections_;
};

}  // namespace qsb
