// The Gerber object: binding to a layer, the quick scan, the layer properties and the entries
// of the parse.
#include "boardlib/gerber/gerber.h"

#include <filesystem>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qsb {

namespace {
constexpr int32_t kScanBlocks = 300;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && platform::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}
}  // namespace

// The length of a Gerber file to be read (it is read a piece at a time, so any length will do);
// raises file-not-found.
uintmax_t gfGerberFileLength(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) throw platform::Error(platform::err::kFileNotFound, "Gerber", "File not found: " + path);
  return size;
}

Gerber::Gerber(Layer* layer, CircuitBoard* board) : layer_(layer), board_(board) {}

bool Gerber::ScanFile(const std::string& filePath) {
  filePath_ = filePath;
  scanMinX_ = scanMinY_ = 1000000.0f;
  scanMaxX_ = scanMaxY_ = -1000000.0f;
  std::unique_ptr<rs274x::FileBlockReader> reader;
  try {
    gfGerberFileLength(filePath);
    reader = std::make_unique<rs274x::FileBlockReader>(filePath);
  } catch (const platform::Error&) {
    return false;
  }
  return ScanBlocks(*reader);
}

bool Gerber::ScanBlocks(rs274x::FileBlockReader& reader) {
  scanMinX_ = scanMinY_ = 1000000.0f;
  scanMaxX_ = scanMaxY_ = -1000000.0f;
  bool stated = false, parameterMode = false;
  // The G code stays current from word to word until another one comes or it resets itself.
  int32_t g = 0;
  std::string spill;
  std::string_view block;
  blockNumber_ = 0;
  // A read that fails part-way gives no format to propose, whatever the blocks before it stated.
  auto next = [&]() {
    try {
      return reader.Next(block, spill);
    } catch (const platform::Error&) {
      stated = false;
      return false;
    }
  };
  for (int32_t n = 0; n < kScanBlocks && next(); ++n) {
    ++blockNumber_;
    const std::string_view b = rs274x::Trim(block);
    // Empty blocks (a file's closing "%", a block cut off by the end) say nothing, as in the parse.
    if (b.empty()) continue;
    if (b == "%") {
      parameterMode = !parameterMode;
      continue;
    }
    if (StartsWithNoCase(b, "G04")) continue;
    if (parameterMode) {
      if (StartsWithNoCase(b, "FS")) psParseFormatStatement(b.substr(2));
      // Only a unit statement sets units, as in the parse: a layer name holding "MOMM" does not.
      if (StartsWithNoCase(b, "MOIN")) format_.SetUnits(qviUnits::qvInches);
      if (StartsWithNoCase(b, "MOMM")) format_.SetUnits(qviUnits::qvMilliMeters);
      if (b.find('%') != std::string_view::npos) parameterMode = false;
      stated = true;
      continue;
    }
    // A data block: fields X, Y and G; D, I, J, M and N start fields the scan does not use.
    std::string field[3];
    int active = -1;
    auto finish = [&]() {
      if (active < 0) return;
      // A coordinate that does not read counts as 0, as in the parse.
      float v = 0;
      if (!field[0].empty()) {
        format_.ConvertToSingle(field[0], v);
        scanMinX_ = std::min(scanMinX_, v);
        scanMaxX_ = std::max(scanMaxX_, v);
      }
      if (!field[1].empty()) {
        format_.ConvertToSingle(field[1], v);
        scanMinY_ = std::min(scanMinY_, v);
        scanMaxY_ = std::max(scanMaxY_, v);
      }
      int32_t read = 0;
      if (!field[2].empty() && platform::TryParseInt32(field[2], read)) g = read;
      switch (g) {
        case 4: case 28: case 59: case 74: case 75: g = 0; break;
        case 36: case 37: case 54: case 55: g = 1; break;
        case 70: case 72: format_.SetUnits(qviUnits::qvInches); stated = true; break;
        case 71: format_.SetUnits(qviUnits::qvMilliMeters); stated = true; break;
        case 90: absolute_ = true; break;
        case 91: absolute_ = false; break;
        default: break;
      }
      for (auto& f : field) f.clear();
      active = -1;
    };
    for (const char c : b) {
      const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (u == 'X')
        active = 0;
      else if (u == 'Y')
        active = 1;
      else if (u == 'G')
        active = 2;
      else if (u == 'D' || u == 'I' || u == 'J' || u == 'M' || u == 'N')
        active = 3;
      else if (c == '$' && active < 0)
        break;  // a "$" with no field open: the rest of the block is skipped
      else if (c == ' ' || c == '*' || c == '$')
        finish();
      else if (active >= 0 && active < 3)
        field[active].push_back(c);
    }
    finish();
  }
  return stated;
}

float Gerber::Metric(qviMetric whichMetric, qviAxes axis) const {
  auto seen = [](float v) { return v == 1000000.0f || v == -1000000.0f ? 0.0f : v; };
  const bool x = axis == qviAxes::qvXAxis, y = axis == qviAxes::qvYAxis;
  if (whichMetric == qviMetric::qvMEMin) return x ? seen(scanMinX_) : y ? seen(scanMinY_) : 0.0f;
  if (whichMetric == qviMetric::qvMEMax) return x ? seen(scanMaxX_) : y ? seen(scanMaxY_) : 0.0f;
  return 0.0f;
}

std::string Gerber::MacroValue(std::string_view mDef, const std::vector<std::string>& params) {
  if (mDef.empty() || mDef.front() != '$') return std::string(mDef);
  // n is the digits after the "$", up to the first other character.
  size_t n = 0, i = 1;
  for (; i < mDef.size() && mDef[i] >= '0' && mDef[i] <= '9'; ++i) {
    n = n * 10 + static_cast<size_t>(mDef[i] - '0');
    if (n > params.size()) return {};
  }
  if (i == 1 || n < 1) return {};
  return params[n - 1];
}

void Gerber::psParseFormatStatement(std::string_view text) {
  formatStated_ = true;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    // The letters count as they stand: a lower-case letter is one of the skipped characters.
    const char c = text[i];
    if (c == '*' && i > 0) break;
    switch (c) {
      case 'L': format_.SetPackingStyle(qviPackingStyle::qvPSSuppressLeadingZeros); break;
      case 'T': format_.SetPackingStyle(qviPackingStyle::qvPSSuppressTrailingZeros); break;
      case 'D': format_.SetPackingStyle(qviPackingStyle::qvPSAbsolute); break;
      case 'A': absolute_ = true; break;
      case 'I': absolute_ = false; break;
      case 'X':
        format_.SetFormatString(text.substr(i + 1, 2));
        if (hooks_.FormatXSetsLeadingZeros) {
          if (format_.PackingStyle() == qviPackingStyle::qvPSAbsolute)
            format_.SetPackingStyle(qviPackingStyle::qvPSSuppressLeadingZeros);
        } else if (format_.PackingStyle() == qviPackingStyle::qvPSNotSet) {
          format_.SetPackingStyle(qviPackingStyle::qvPSSuppressTrailingZeros);
        }
        i += 2;
        break;
      default: break;
    }
  }
}

void Gerber::AddQuorvexLayer(CircuitBoard& cb, const std::string& name) {
  auto layer = cb.Layers()->Add(name, qviLayerTypes::qvLTOther, "TOP");
  if (!layer) return;
  layer_ = layer.get();
  // An object bound to no board would make no shapes, and every flash of its load would be lost.
  if (board_ == nullptr) board_ = &cb;
  layer_->SetDataSource(qviDataSource::qvDSGerber);
}

void Gerber::SetLayerType(const std::string& text) {
  layerTypeText_ = text;
  if (layer_ == nullptr) return;
  static const std::pair<const char*, qviLayerTypes> kWords[] = {
      {"Trace", qviLayerTypes::qvLTTrace},
      {"Power", qviLayerTypes::qvLTPower},
      {"Ground", qviLayerTypes::qvLTGround},
      {"Silk Screen", qviLayerTypes::qvLTSilkScreen},
      {"Paste Mask", qviLayerTypes::qvLTPasteMask},
      {"Solder Mask", qviLayerTypes::qvLTSolderMask},
      {"Board Outline", qviLayerTypes::qvLTOutline},
      {"Fabrication", qviLayerTypes::qvLTFabrication},
      {"Other", qviLayerTypes::qvLTOther}};
  for (const auto& [word, type] : kWords) {
    if (text.find(word) != std::string::npos) {
      layer_->SetLayerType(type);
      return;
    }
  }
}

void Gerber::SetLayerSort(const std::string& text) {
  layerSortText_ = text;
  if (layer_ == nullptr) return;
  if (platform::ContainsNoCase(text, "Top"))
    layer_->SetSurface(qviSides::qvTop);
  else if (platform::ContainsNoCase(text, "Bottom"))
    layer_->SetSurface(qviSides::qvBottom);
  else if (platform::ContainsNoCase(text, "Mid"))
    layer_->SetSurface(qviSides::qvInternal);
}

void Gerber::SetLayerPolarity(const std::string& text) {
  layerPolarityText_ = text;
  if (layer_ != nullptr) layer_->SetPosPolarity(platform::ContainsNoCase(text, "Pos"));
}

void Gerber::psRunError(const std::string& description) {
  runErrorDescription_ = description;
  psMessage(description);
}

int16_t Gerber::Load(const std::string& filePath) {
  filePath_ = filePath;
  runErrorDescription_.clear();
  const int16_t err = pfParseFile(filePath);
  if (err == 0 && layer_ != nullptr) {
    layer_->psTrimLineArray();
    layer_->psBuildPadTraceIndex();
    layer_->psBuildPadSearchIndex();
  }
  return err;
}

int16_t Gerber::LoadSave(const std::string& filePath) {
  filePath_ = filePath;
  runErrorDescription_.clear();
  return pfParseFile(filePath);
}

bool Gerber::RunParse(int16_t& runError) {
  // What the layer held before, so that a "No" below takes the parse off again.
  LineArray linesBefore;
  PadList padsBefore;
  if (layer_ != nullptr) {
    // The records in use, taken without trimming the layer itself: a run parse leaves the layer's
    // arrays as the parse leaves them, finished off by nothing.
    const LineArray& lines = layer_->Lines();
    const int32_t next = layer_->NextRecordIndex();
    size_t usedLines = lines.size();
    if (next > 0 && static_cast<size_t>(next) < lines.size())
      usedLines = static_cast<size_t>(lines[static_cast<size_t>(next)].Pen != 0 ? next : next - 1) + 1;
    linesBefore.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(usedLines));
    const PadList& pads = layer_->Pads();
    const size_t usedPads = std::min(pads.size(), static_cast<size_t>(std::max(layer_->PadCount(), 0)) + 1);
    padsBefore.assign(pads.begin(), pads.begin() + static_cast<std::ptrdiff_t>(usedPads));
  }
  const std::string path = filePath_;
  runError = LoadSave(path);
  if (runError == 0) return false;
  // The text of the error number (the raised description, with its details, is the load
  // message's).
  const platform::MsgBoxResult answer = platform::MsgBox(
      "Error parsing layer " + path + "!  " + platform::StandardErrorDescription(runError) +
          ". Do you want to save the layer?",
      platform::MsgBoxStyle::YesNo, "Load Gerber Layer");
  // The layer is not finished off: it rebuilds its lists when next asked.
  if (layer_ != nullptr && answer == platform::MsgBoxResult::No) layer_->psCopyLayerArrays(linesBefore, padsBefore);
  return false;
}

int32_t Gerber::AddAperature(int32_t& d, int32_t& lid) const {
  d = aperture_;
  lid = layer_ != nullptr ? layer_->ID() : 0;
  return 0;
}

void Gerber::ProcessAM(std::string_view line, int64_t lineNumber) {
  blockNumber_ = lineNumber;
  std::string statement;
  for (const char c : line)
    if (c != '%' && c != '*') statement.push_back(c);
  const std::string_view s = rs274x::Trim(statement);
  if (StartsWithNoCase(s, "AM") || inMacro_) psParameter(s);
  // A block that closes the parameter statement closes the definition.
  const std::string_view whole = rs274x::Trim(line);
  if (!whole.empty() && whole.back() == '%' && !StartsWithNoCase(s, "AM")) inMacro_ = false;
}

int32_t Gerber::AddMacro(const std::string& name, int32_t dCode, const std::string& parameters) {
  const rs274x::MacroDefinition* found = nullptr;
  for (const auto& m : macros_)
    if (m.Name == name) found = &m;
  if (found == nullptr || dCode < 10) return 0;
  rs274x::ApertureStatement a;
  a.DCode = dCode;
  a.Name = name;
  size_t start = 0;
  while (!parameters.empty() && start <= parameters.size()) {
    const size_t x = parameters.find('X', start);
    a.Modifiers.emplace_back(rs274x::Trim(std::string_view(parameters).substr(start, x - start)));
    if (x == std::string::npos) break;
    start = x + 1;
  }
  // Defined as a parse's "AD" statement would define it.
  psDefineAperture(a);
  return apertures_[dCode].ShapeCode;
}

}  // namespace qsb
