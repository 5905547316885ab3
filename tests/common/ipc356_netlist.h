#pragma once
// Reads the part, pin and net records of an IPC-D-356 netlist for comparisons in tests: pins
// named as the fixed columns hold them (designator cut to 6 and pin name to 4 characters, upper
// case), nets of two or more named pins; and the feature records with their drills, access codes
// and positions.
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace quorvex::test {

inline std::string IPC356PinKey(const std::string& part, const std::string& pin) {
  return platform::AsciiUpper(part.substr(0, 6)) + "-" + platform::AsciiUpper(pin.substr(0, 4));
}

struct IPC356Netlist {
  std::map<std::string, std::set<std::string>> parts;  // designator (cut) -> pin keys
  std::map<std::string, std::set<std::string>> nets;   // net name (cut) -> pin keys
};

// Calls `f` with each line of the file (without its line end).
template <typename F>
void ForEachIPC356Line(const std::string& path, F&& f) {
  const std::string text = platform::ReadWholeFile(path);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    f(line);
  }
}

// A 317, 327 or 367 record of at least `size` characters.
inline bool IsIPC356Feature(const std::string& line, size_t size) {
  return line.size() >= size &&
         (line.compare(0, 3, "317") == 0 || line.compare(0, 3, "327") == 0 || line.compare(0, 3, "367") == 0);
}

inline IPC356Netlist ReadIPC356Netlist(const std::string& path) {
  auto trimmed = [](const std::string& text) { return std::string(platform::TrimBlanks(text)); };
  IPC356Netlist out;
  ForEachIPC356Line(path, [&](const std::string& line) {
    if (!IsIPC356Feature(line, 32)) return;
    const std::string net = trimmed(line.substr(3, 14));
    const std::string ref = trimmed(line.substr(20, 6));
    if (ref == "VIA" || ref.empty()) return;
    auto& pins = out.parts[platform::AsciiUpper(ref)];
    if (line[26] != '-') return;  // a pad without a name (a hole)
    const std::string key = IPC356PinKey(ref, trimmed(line.substr(27, 4)));
    pins.insert(key);
    if (net != "N/C") out.nets[net].insert(key);
  });
  for (auto it = out.nets.begin(); it != out.nets.end();)
    it = it->second.size() < 2 ? out.nets.erase(it) : ++it;
  return out;
}

}  // namespace quorvex::test

namespace quorvex::test {

// One feature record of an IPC-D-356 file as its fixed columns hold it, lengths in the file's
// units (0.0001 inch under "UNITS CUST 0", 0.001 mm under "UNITS CUST 1").
struct IPC356FeatureRecord {
  std::string code, net, reference, pin;  // pin empty for a feature without a pin name
  int drill = -1;                         // -1: no drill field
  bool plated = false;
  std::string access;  // columns 39 to 41 ("A00", "A01", ...)
  long x = 0, y = 0;
  std::string mask;  // columns 73 and 74 ("S0" .. "S3"), empty without
};

struct IPC356Records {
  bool millimetres = false;  // "UNITS CUST 1"
  std::vector<IPC356FeatureRecord> records;
  double Units(double mm) const { return millimetres ? mm * 1000.0 : mm / 0.00254; }  // mm in file units
};

// The 317, 327 and 367 records of a file.
inline IPC356Records ReadIPC356Records(const std::string& path) {
  auto trimmed = [](const std::string& text) { return std::string(platform::TrimBlanks(text)); };
  auto number = [](const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
  };
  IPC356Records out;
  ForEachIPC356Line(path, [&](const std::string& line) {
    if (line.rfind("P  UNITS CUST 1", 0) == 0) out.millimetres = true;
    if (!IsIPC356Feature(line, 57)) return;
    IPC356FeatureRecord r;
    r.code = line.substr(0, 3);
    r.net = trimmed(line.substr(3, 14));
    r.reference = trimmed(line.substr(20, 6));
    if (line[26] == '-') r.pin = trimmed(line.substr(27, 4));
    if (line[32] == 'D') {
      long d = 0;
      if (number(line.substr(33, 4), d)) r.drill = static_cast<int>(d);
      r.plated = line[37] == 'P';
    }
    r.access = line.substr(38, 3);
    long x = 0, y = 0;
    if (line[41] != 'X' || line[49] != 'Y' || !number(line.substr(42, 7), x) || !number(line.substr(50, 7), y))
      return;
    r.x = x;
    r.y = y;
    if (line.size() >= 74 && line[72] == 'S') r.mask = line.substr(72, 2);
    out.records.push_back(std::move(r));
  });
  return out;
}

}  // namespace quorvex::test
