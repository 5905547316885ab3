#include "boardlib/drawings/dxf_entities.h"

#include "platform/core/conversions.h"
#include "platform/core/text_file.h"

namespace qsb {

std::string gfFormatDXFNumber(float value) {
  std::string text = platform::FormatSingle(value);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

void gsWriteDXFLayer(platform::TextWriter& file, std::string_view layerName) {
  file.WriteLine("  8");
  file.WriteLine(std::string(layerName));
}

void gsWriteDXFVertex(platform::TextWriter& file, std::string_view layerName, float x, float y) {
  file.WriteLine("VERTEX");
  gsWriteDXFLayer(file, layerName);
  file.WriteLine(" 10");
  file.WriteLine(gfFormatDXFNumber(x));
  file.WriteLine(" 20");
  file.WriteLine(gfFormatDXFNumber(y));
  file.WriteLine(" 30");
  file.WriteLine("0.0");
  file.WriteLine("  0");
}

void gsWriteDXFCircle(platform::TextWriter& file, std::string_view layerName, float x, float y,
                      float radius) {
  file.WriteLine("CIRCLE");
  gsWriteDXFLayer(file, layerName);
  file.WriteLine(" 10");
  file.WriteLine(gfFormatDXFNumber(x));
  file.WriteLine(" 20");
  file.WriteLine(gfFormatDXFNumber(y));
  file.WriteLine(" 40");
  file.WriteLine(gfFormatDXFNumber(radius));
  file.WriteLine("  0");
}

void gsWriteDXFRectangle(platform::TextWriter& file, std::string_view layerName, float x1, float y1, float x2,
                         float y2) {
  file.WriteLine("POLYLINE");
  gsWriteDXFLayer(file, layerName);
  file.WriteLine(" 66");  // vertices follow
  file.WriteLine("1");
  file.WriteLine(" 70");  // closed
  file.WriteLine("1");
  file.WriteLine("  0");
  const float xs[] = {x1, x1, x2, x2, x1}, ys[] = {y1, y2, y2, y1, y1};
  for (int i = 0; i < 5; ++i) gsWriteDXFVertex(file, layerName, xs[i], ys[i]);
  file.WriteLine("SEQEND");
  file.WriteLine("  0");
}

}  // namespace qsb
