#pragma once
// The one writer of DXF group-code / value pairs that every DXF output of the library uses: the
// code line (right-aligned in three columns, or plain), the value line, numbers and the header
// and layer-table sections every drawing starts with. Points are mirrored about a fulcrum by the
// one mirror of the library, gsMirrorPoint (boardlib/util/value_conversions.h).
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextWriter;
}  // namespace platform

namespace qsb {

// A number as the drawings write it: its shortest text (at most seven significant digits, "."),
// never in exponent form, with ".0" added to a whole number: 1 as "1.0", 1E-05 as "0.00001".
std::string gfDXFNumber(float value);

class DXFPairWriter {
 public:
  // plainCodes: "8" rather than "  8". xmlNumbers: numbers in the model files' form ("1", "0.5")
  // rather than gfDXFNumber's ("1.0").
  explicit DXFPairWriter(platform::TextWriter& file, bool plainCodes = false, bool xmlNumbers = false)
      : file_(file), plainCodes_(plainCodes), xmlNumbers_(xmlNumbers) {}

  void Pair(int code, std::string_view value) const;
  // A code line alone (the "  0" that ends an entity and introduces the next item) and a value
  // line alone (the entity name written after it).
  void Code(int code) const;
  void Value(std::string_view value) const;
  void Number(int code, float value) const;
  std::string Num(float value) const;
  // "SECTION"/"HEADER" with $DIMSCALE 1.0, then the layer table listing the layers in order, by
  // name only.
  void HeaderAndLayerTable(const std::vector<std::string>& layers) const;
  platform::TextWriter& File() const { return file_; }

 private:
  platform::TextWriter& file_;
  bool plainCodes_;
  bool xmlNumbers_;
};

}  // namespace qsb
