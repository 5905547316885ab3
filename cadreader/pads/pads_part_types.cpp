// The *PARTTYPE* section: each part type a device of the product keyed by the type name, with
// its device type, its decal list in the tag and its pins 1 .. n named by the pin name lines.
#include <memory>
#include <string>
#include <vector>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/pins_values.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/device_values.h"
#include "cadreader/core/import_context.h"
#include "cadreader/pads/pads_frame.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qdr::pads {

namespace {

constexpr const char* kPartTypeSection = "PartType";

const std::string& Column(const std::vector<std::string>& fields, int32_t count, int32_t column) {
  if (column < 0 || column >= count) Fail("column beyond the line");
  return fields[static_cast<size_t>(column)];
}

class PartTypeReader {
 public:
  void Line(const SectionLine& line) {
    const Words& w = line.words;
    const int32_t n = w.Count();
    if (w.Param(0) == "*REMARK*") RecordColumns(w);
    // Every line is asked, remarks too: a remark that reads as a header ends gate skipping.
    const bool header = pfStartOfPartType(w.All(), n, columns_);
    if (header) skipping_ = false;
    if (skipping_) {
      // A line's fields: its words, or the 13 empty fields of a line of blanks.
      skipped_ += static_cast<int32_t>(w.All().size());
      if (skipped_ >= announced_) skipping_ = false;
      return;
    }
    if (line.remark) return;
    if (w.Param(0) == "G" && n == 3 && gfDRIsLong(w.Param(2))) {
      announced_ = WholeNumber(w.Param(2));
      skipped_ = 0;
      skipping_ = announced_ != 0;
      return;
    }
    if (header) {
      Complete();
      auto* devices = ImportContext().gDevices;
      if (!devices) Fail("no device library");
      device_ = devices->Add(w.Param(0), w.Param(0));
      if (device_) {
        // A type column past the line's end gives no type; the line is read all the same.
        if (columns_.type > 0 && columns_.type < n)
          device_->SetDeviceType(gfDRGetDeviceTypeFromDesc(w.Param(columns_.type), 0));
        device_->SetTag(w.Param(1));
      }
      pinNames_.clear();
      return;
    }
    if (w.Param(0) == "SIGPIN") return;
    if (n == 0) {
      // A line of blanks gives its 13 empty words.
      pinNames_.insert(pinNames_.end(), w.All().begin(), w.All().end());
      return;
    }
    for (int32_t i = 0; i < n; ++i)
      if (n > 1 || !w.Param(i).empty()) pinNames_.push_back(w.Param(i));
  }

  void Complete() {
    if (device_) {
      for (size_t j = 0; j < pinNames_.size(); ++j) {
        const int32_t index =
            device_->PinAdd(platform::FormatInt(static_cast<int64_t>(j + 1)), qsb::qviPinFunction{});
        device_->SetRenamePartPin(index, pinNames_[j]);
      }
    }
    device_.reset();
    pinNames_.clear();
  }

 private:
  void RecordColumns(const Words& w) {
    for (int32_t i = 1; i < w.Count(); ++i) {
      const std::string& c = w.Param(i);
      const int32_t at = i - 1;
      if (c == "NAME")
        columns_.name = at;
      else if (c == "DECALNM")
        columns_.decal = at;
      else if (c == "UNITS")
        columns_.units = at;
      else if (c == "TYPE")
        columns_.type = at;
      else if (c == "GATES")
        columns_.gates = at;
      else if (c == "SIGPINS")
        columns_.sigPins = at;
      else if (c == "FLAGS")
        columns_.flags = at;
      else if (c == "ECO")
        columns_.eco = at;
    }
  }

  PartTypeColumns columns_;
  std::shared_ptr<qsb::Device> device_;
  std::vector<std::string> pinNames_;
  bool skipping_ = false;
  int32_t announced_ = 0, skipped_ = 0;
};

}  // namespace

bool pfStartOfPartType(const std::vector<std::string>& fields, int32_t count,
                       const PartTypeColumns& columns) {
  if (count < 7) return false;
  try {
    const std::string& units = Column(fields, count, columns.units);
    if (units == "M" || units == "I") return true;
    return gfDRIsLong(Column(fields, count, columns.gates)) &&
           gfDRIsLong(Column(fields, count, columns.sigPins)) &&
           gfDRIsLong(Column(fields, count, columns.flags));
  } catch (const platform::Error&) {
    return false;
  }
}

void psParsePartTypes(Block& block) {
  PartTypeReader reader;
  WalkSection(block, kPartTypeSection, [&](const SectionLine& line) { reader.Line(line); });
  try {
    reader.Complete();
  } catch (const platform::Error&) {
    LogLineError(block, kPartTypeSection);
  }
}

}  // namespace qdr::pads
