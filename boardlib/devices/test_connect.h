#pragma once
// Ties a net to a point on another board of the fixture product: a pin of a part there, or a net
// of that board by its ID.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Net;
class Product;

class TestConnect {
 public:
  const std::string& ToCircuitBoard() const { return toCircuitBoard_; }
  void SetToCircuitBoard(const std::string& value) { toCircuitBoard_ = value; }
  const std::string& ToPart() const { return toPart_; }
  void SetToPart(const std::string& value) { toPart_ = value; }
  int32_t ToPin() const { return toPin_; }
  void SetToPin(int32_t value) { toPin_ = value; }
  // The target net on the fixture product's board: by ToNetID when set, else through the part's
  // pin (the net found is then remembered in ToNetID); none where a look-up finds nothing.
  std::shared_ptr<Net> ToNet(Product* fixture);
  int32_t ToNetID() const { return toNetID_; }
  void SetToNetID(int32_t value) { toNetID_ = value; }
  const std::string& Key() const { return key_; }
  void SetKey(std::string key) { key_ = std::move(key); }

 private:
  friend void psReadTestConnectXML(TestConnect& connect, platform::TextReader& file);
  std::string toCircuitBoard_;
  std::string toPart_;
  int32_t toNetID_ = 0;
  int32_t toPin_ = 0;
  std::string key_;
};

// Nothing when the connection has no target board.
void psWriteTestConnectXML(const TestConnect& connect, platform::TextWriter& file, std::string_view indent);
// Reads one element after its "<TestConnect>" line, up to its closing line (any case) or the end.
void psReadTestConnectXML(TestConnect& connect, platform::TextReader& file);

}  // namespace qsb
