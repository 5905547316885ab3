#pragma once
// Reads the nets, pin positions, drills and pad sides of a GenCAD 1.4 file for comparisons in
// tests, apart from the program's own reader: components placed from their shapes (Y negated
// when the SHAPE line says MIRRORX, X when it says MIRRORY, turned by ROTATION counter-clockwise,
// moved to PLACE), each
// pin's pad stack with its drill and the layers of its pads (TOP and BOTTOM swapped by FLIP).
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "tests/common/ipc356_netlist.h"

namespace quorvex::test {

struct GenCadPin {
  double x = 0, y = 0;  // in the file's units, on the board
  double drill = 0;     // the pin's pad stack's drill; 0 for none
  bool top = false, bottom = false;  // conductor pads on the outer layers, as placed
};

struct GenCadNetlist {
  std::map<std::string, std::vector<GenCadPin>> pins;  // pin key (IPC356PinKey) -> its pins
  std::map<std::string, std::set<std::string>> nets;   // net name -> pin keys
  int copperLayers = 0;                                // the copper layers the pad stacks name
  bool millimetres = false;                            // UNITS MM
};

inline std::vector<std::string> GenCadWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

inline GenCadNetlist ReadGenCadNetlist(const std::string& path) {
  struct Stack {
    double drill = 0;
    bool top = false, bottom = false;
  };
  struct ShapePin {
    std::string name, stack;
    double x = 0, y = 0;
  };
  struct Component {
    double x = 0, y = 0, rotation = 0;
    std::string shape;
    bool mirrorX = false, mirrorY = false, flip = false;
  };
  std::map<std::string, Stack> stacks;
  std::map<std::string, std::vector<ShapePin>> shapes;
  std::map<std::string, Component> components;
  std::set<std::string> copper;
  GenCadNetlist out;
  std::istringstream in(platform::ReadWholeFile(path));
  std::string line, section, stack, shape, component, net;
  auto value = [](const std::string& text) { return std::strtod(text.c_str(), nullptr); };
  auto isCopper = [](const std::string& layer) {
    const std::string u = platform::AsciiUpper(layer);
    return u == "TOP" || u == "BOTTOM" || u.rfind("INNER", 0) == 0 || u.rfind("POWER", 0) == 0 ||
           u.rfind("GROUND", 0) == 0 || u.rfind("LAYER", 0) == 0;
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = GenCadWords(line);
    if (w.empty()) continue;
    const std::string key = platform::AsciiUpper(w[0]);
    if (key[0] == '$') {
      section = key;
      continue;
    }
    if (section == "$HEADER" && key == "UNITS" && w.size() > 1) {
      out.millimetres = platform::EqualsNoCase(w[1], "MM");
    } else if (section == "$PADSTACKS") {
      if (key == "PADSTACK" && w.size() > 1) {
        stack = w[1];
        stacks[stack].drill = w.size() > 2 ? value(w[2]) : 0;
      } else if (key == "PAD" && w.size() > 2 && !stack.empty()) {
        const std::string layer = platform::AsciiUpper(w[2]);
        if (isCopper(layer)) copper.insert(layer);
        if (layer == "TOP" || layer == "ALL") stacks[stack].top = true;
        if (layer == "BOTTOM" || layer == "ALL") stacks[stack].bottom = true;
      }
    } else if (section == "$SHAPES") {
      if (key == "SHAPE" && w.size() > 1) {
        shape = w[1];
        shapes[shape];
      } else if (key == "PIN" && w.size() > 4 && !shape.empty()) {
        shapes[shape].push_back({w[1], w[2], value(w[3]), value(w[4])});
      }
    } else if (section == "$COMPONENTS") {
      if (key == "COMPONENT" && w.size() > 1) {
        component = w[1];
        components[component];
      } else if (!component.empty()) {
        Component& c = components[component];
        if (key == "PLACE" && w.size() > 2) {
          c.x = value(w[1]);
          c.y = value(w[2]);
        } else if (key == "ROTATION" && w.size() > 1) {
          c.rotation = value(w[1]);
        } else if (key == "SHAPE" && w.size() > 1) {
          c.shape = w[1];
          for (size_t i = 2; i < w.size(); ++i) {
            c.mirrorX = c.mirrorX || platform::EqualsNoCase(w[i], "MIRRORX");
            c.mirrorY = c.mirrorY || platform::EqualsNoCase(w[i], "MIRRORY");
            c.flip = c.flip || platform::EqualsNoCase(w[i], "FLIP");
          }
        }
      }
    } else if (section == "$SIGNALS") {
      if (key == "SIGNAL" && w.size() > 1) {
        net = w[1];
      } else if (key == "NODE" && w.size() > 2 && !net.empty()) {
        out.nets[net].insert(IPC356PinKey(w[1], w[2]));
      }
    }
  }
  out.copperLayers = static_cast<int>(copper.size());
  constexpr double kPi = 3.14159265358979323846;
  for (const auto& [name, c] : components) {
    const auto found = shapes.find(c.shape);
    if (found == shapes.end()) continue;
    const double a = c.rotation * kPi / 180.0;
    for (const ShapePin& p : found->second) {
      const double px = c.mirrorY ? -p.x : p.x, py = c.mirrorX ? -p.y : p.y;
      GenCadPin pin;
      pin.x = c.x + px * std::cos(a) - py * std::sin(a);
      pin.y = c.y + px * std::sin(a) + py * std::cos(a);
      const auto s = stacks.find(p.stack);
      if (s != stacks.end()) {
        pin.drill = s->second.drill;
        pin.top = c.flip ? s->second.bottom : s->second.top;
        pin.bottom = c.flip ? s->second.top : s->second.bottom;
      }
      out.pins[IPC356PinKey(name, p.name)].push_back(pin);
    }
  }
  for (auto it = out.nets.begin(); it != out.nets.end();)
    it = it->second.size() < 2 ? out.nets.erase(it) : ++it;
  return out;
}

}  // namespace quorvex::test
