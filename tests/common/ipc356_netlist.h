#pragma once
// Reads the part, pin and net records of an IPC-D-356 netlist for comparisons in tests: pins
// named as the fixed columns hold them (designator cut to 6 and pin name to 4 characters, upper
// case), nets of two or more named pins.
#include <map>
#include <set>
#include <string>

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

inline IPC356Netlist ReadIPC356Netlist(const std::string& path) {
  auto trimmed = [](const std::string& text) { return std::string(platform::TrimBlanks(text)); };
  IPC356Netlist out;
  std::string text = platform::ReadWholeFile(path);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 32 ||
        (line.compare(0, 3, "317") != 0 && line.compare(0, 3, "327") != 0 && line.compare(0, 3, "367") != 0))
      continue;
    const std::string net = trimmed(line.substr(3, 14));
    const std::string ref = trimmed(line.substr(20, 6));
    if (ref == "VIA" || ref.empty()) continue;
    auto& pins = out.parts[platform::AsciiUpper(ref)];
    if (line[26] != '-') continue;  // a pad without a name (a hole)
    const std::string key = IPC356PinKey(ref, trimmed(line.substr(27, 4)));
    pins.insert(key);
    if (net != "N/C") out.nets[net].insert(key);
  }
  for (auto it = out.nets.begin(); it != out.nets.end();)
    it = it->second.size() < 2 ? out.nets.erase(it) : ++it;
  return out;
}

}  // namespace quorvex::test
