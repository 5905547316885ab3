#include "cadreader/gencad/gencad_pending_gcparts.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/polygon_builders.h"
#include "cadreader/gencad/gencad_names.h"

namespace qdr::gencad::pending {

namespace {

// What the stand-ins were handed, kept as it comes: the six texts of every call one after
// another in one buffer, each led by its length, so that a call allocates nothing of its own.
// The records are made from the buffer when they are asked for.
class Journal {
 public:
  // One text of a call; `joined` makes it "first|second".
  struct Text {
    std::string_view first;
    std::string_view second = {};
    bool joined = false;
  };
  // The six texts of a call: What, Owner, A, B, C and D.
  void Add(std::initializer_list<Text> texts) {
    for (const Text& t : texts) {
      if (t.joined) {
        PutLength(t.first.size() + 1 + t.second.size());
        text_.append(t.first);
        text_ += '|';
        text_.append(t.second);
      } else {
        PutLength(t.first.size());
        text_.append(t.first);
      }
    }
    ++calls_;
  }
  void SetLastBuilder(std::shared_ptr<qsb::GCPolyLineBuilder> builder) {
    if (calls_ > 0) builders_.emplace_back(calls_ - 1, std::move(builder));
  }
  const std::vector<PendingRecord>& Records() {
    while (records_.size() < calls_) {
      PendingRecord r;
      for (std::string* field : {&r.What, &r.Owner, &r.A, &r.B, &r.C, &r.D}) Take(*field);
      records_.push_back(std::move(r));
    }
    for (; nextBuilder_ < builders_.size(); ++nextBuilder_)
      records_[builders_[nextBuilder_].first].Builder = builders_[nextBuilder_].second;
    return records_;
  }
  void Clear() {
    text_.clear();
    calls_ = 0;
    read_ = 0;
    builders_.clear();
    nextBuilder_ = 0;
    records_.clear();
  }

 private:
  void PutLength(size_t n) {
    const auto length = static_cast<uint32_t>(n);
    text_.append(reinterpret_cast<const char*>(&length), sizeof length);
  }
  void Take(std::string& field) {
    uint32_t length = 0;
    std::memcpy(&length, text_.data() + read_, sizeof length);
    read_ += sizeof length;
    field.assign(text_, read_, length);
    read_ += length;
  }

  std::string text_;
  size_t calls_ = 0;
  size_t read_ = 0;  // where the next call not yet made a record starts
  std::vector<std::pair<size_t, std::shared_ptr<qsb::GCPolyLineBuilder>>> builders_;  // by call
  size_t nextBuilder_ = 0;
  std::vector<PendingRecord> records_;
};

Journal& Store() {
  static Journal journal;
  return journal;
}
void Record(const char* what, std::string_view owner, std::string_view a, std::string_view b = {},
            std::string_view c = {}, std::string_view d = {}) {
  Store().Add({{what}, {owner}, {a}, {b}, {c}, {d}});
}
// As Record, with "left|right" as C.
void RecordJoined(const char* what, std::string_view owner, std::string_view a, std::string_view b,
                  std::string_view left, std::string_view right, std::string_view d) {
  Store().Add({{what}, {owner}, {a}, {b}, {left, right, true}, {d}});
}
}  // namespace

const std::vector<PendingRecord>& Records() { return Store().Records(); }
void ClearRecords() { Store().Clear(); }

std::shared_ptr<qsb::Part> PartsComponent(qsb::Parts& parts, const std::string& name,
                                          const std::string& layerRef, const std::string& place) {
  auto part = ReadNames().LookUpPart(parts, name);
  if (!part) part = parts.Component(name, layerRef, place);
  if (part) Record("Component", name, layerRef, place);
  return part;
}

void PartPatternRef(qsb::Part& part, const std::string& patternRef, const std::string& position) {
  part.PatternRef(patternRef, position);
  Record("PatternRef", part.Name(), patternRef, position);
}

void PartDeviceRef(qsb::Part& part, const std::string& partRef, const std::string& fabOrAssemble,
                   const std::string& position) {
  part.DeviceRef(partRef, fabOrAssemble, position);
  Record("DeviceRef", part.Name(), partRef, fabOrAssemble, position);
}

std::shared_ptr<qsb::Net> NetsRoute(qsb::Nets& nets, const std::string& name, const std::string& netClass) {
  return nets.Route(name, netClass);
}

void NetCompPin(qsb::Net& net, const std::string& component, const std::string& pin,
                const std::string& position, const std::string& layerRef) {
  net.CompPin(component, pin, position, layerRef);
  Record("CompPin", net.Name(), component, pin, position, layerRef);
}

std::shared_ptr<qsb::GCPolyLineBuilder> NetPath(qsb::Net& net, const std::string& layersRef,
                                                const std::string& lineDescRef,
                                                const std::string& profileRef) {
  auto builder = net.Path(layersRef, lineDescRef, profileRef);
  Record("Path", net.Name(), layersRef, lineDescRef, profileRef);
  Store().SetLastBuilder(builder);
  return builder;
}

void NetVia(qsb::Net& net, const std::string& name, const std::string& padStackRef,
            const std::string& layersRef, const std::string& testPoint, const std::string& position) {
  net.Via(name, padStackRef, layersRef, testPoint, position);
  RecordJoined("Via", net.Name(), name, padStackRef, layersRef, testPoint, position);
}

void NetTestPad(qsb::Net& net, const std::string& name, const std::string& padStackRef,
                const std::string& layersRef, const std::string& access, const std::string& position) {
  net.TestPad(name, padStackRef, layersRef, access, position);
  RecordJoined("TestPad", net.Name(), name, padStackRef, layersRef, access, position);
}

}  // namespace qdr::gencad::pending
