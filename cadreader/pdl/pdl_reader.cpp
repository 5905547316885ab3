/*
 * Builds a circuit of elements, nodes and nested sub-circuits from a text file, one line at a
 * time. A line is classed by its leading words and passed to a handler that adds to the circuit;
 * many element lines also set the type of the device. A node line sets the current node and the
 * connection lines after it attach pins to that node, so order matters: an element or sub-circuit
 * must exist before a line connects it. Pin library lines send another file down the same path
 * into a sub-circuit, sharing the device, the nesting depth and the set of open files.
 */
#include "cadreader/pdl/pdl_reader.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/value_texts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::pdl {

namespace {

namespace fs = std::filesystem;
using platform::ContainsNoCase;
using platform::EqualsNoCase;

// None is for lines that match no entry of the table, and Comment is given by Handle itself; the
// other kinds come from kKinds.
enum class LineKind {
  None,
  Comment,
  ExternalPins,
  InternalNode,
  Connection,
  Resistor,
  Capacitor,
  Switch,
  Diode,
  Inductor,
  Fet,
  Fuse,
  Jumper,
  Zener,
  Potentiometer,
  PinLibrary
};

struct KindWord {
  LineKind kind;
  const char* first;
  const char* second;      // a second leading word, or none
  const char* deviceType;  // set on the device after an element line; none for no change
};

// Handle sets the device type after every element line that has one here, so the last such line
// decides, including lines in pin libraries, which share the device. The FET entry is the
// N-channel case; Handle replaces it for a P-channel one.
constexpr KindWord kKinds[] = {{LineKind::ExternalPins, "external", "pins", nullptr},
                               {LineKind::InternalNode, "internal", "node", nullptr},
                               {LineKind::PinLibrary, "pin", "library", nullptr},
                               {LineKind::Connection, "device", nullptr, nullptr},
                               {LineKind::Resistor, "resistor", nullptr, "RPCK"},
                               {LineKind::Capacitor, "capacitor", nullptr, "CPCK"},
                               {LineKind::Switch, "switch", nullptr, "SWITCH"},
                               {LineKind::Diode, "diode", nullptr, "DPCK"},
                               {LineKind::Inductor, "inductor", nullptr, "IND"},
                               {LineKind::Fet, "fet", nullptr, "NFET"},
                               {LineKind::Fuse, "fuse", nullptr, "FUSE"},
                               {LineKind::Jumper, "jumper", nullptr, "JUMPER"},
                               {LineKind::Zener, "zener", nullptr, "ZENER"},
                               {LineKind::Potentiometer, "potentiometer", nullptr, nullptr}};

// Plain ASCII letters only, whatever the locale. A quote or digit therefore ends a leading word
// even without a blank between them.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The run of letters starting at `at` (after blanks); `at` moves past it.
std::string_view LeadingWord(std::string_view line, size_t& at) {
  while (at < line.size() && line[at] == ' ') ++at;
  // Taken after the blanks are skipped. If no letter follows, the word is empty and KindOf finds
  // no kind.
  const size_t start = at;
  while (at < line.size() && IsLetter(line[at])) ++at;
  return line.substr(start, at - start);
}

// The kind of a line by its leading words (letter case ignored); where the kind's words end.
const KindWord* KindOf(std::string_view line, size_t& end) {
  // The end position is written only when a kind is found, so callers may use it only with a
  // non-null result.
  size_t at = 0;
  const std::string_view first = LeadingWord(line, at);
  if (first.empty()) return nullptr;
  for (const KindWord& k : kKinds) {
    if (!EqualsNoCase(first, k.first)) continue;
    if (!k.second) {
      end = at;
      return &k;
    }
    // The second word is read with a copy of the position, so a mismatch leaves the place after
    // the first word unchanged for later entries.
    size_t next = at;
    if (EqualsNoCase(LeadingWord(line, next), k.second)) {
      end = next;
      return &k;
    }
  }
  return nullptr;
}

// There is always at least one field: empty text gives one empty field, and each comma adds one
// more, so "R1, 100," gives "R1", "100" and "".
std::vector<std::string> SplitFields(std::string_view text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string_view piece =
        text.substr(start, comma == std::string_view::npos ? comma : comma - start);
    fields.emplace_back(platform::TrimBlanks(piece));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

// A field that the line may not have reads as empty.
const std::string& Field(const std::vector<std::string>& fields, size_t i) {
  // Static, because the function returns a reference that must outlive the call. The other result
  // refers into the caller's list and lives only as long as that.
  static const std::string kEmpty;
  return i < fields.size() ? fields[i] : kEmpty;
}

float Leading(const std::string& text) { return gfDRSingle(pfLeadingNumber(text)); }

float Value(const std::string& text) { return ConvEngFormatToSng(text, kValueTextsPDL); }

// One state serves a whole load. The nested FileRead objects hold it by reference, so it must
// outlive them, and a library file changes the same device as the file that names it.
struct ReadState {
  std::shared_ptr<qsb::Device> device;
  std::set<std::string> active;  // the files being read, outermost first
  int depth = 0;
};

// One object per file being read. It keeps its own circuit, folder and current node, so reading a
// library in the middle of a file leaves the outer file's node as it was.
class FileRead {
 public:
  FileRead(ReadState& state, std::shared_ptr<qsb::Circuit> circuit, fs::path folder)
      : s_(state), circuit_(std::move(circuit)), folder_(std::move(folder)) {}

  // Handles one line; its kind, for the caller's flag.
  LineKind Handle(const std::string& line);

 private:
  void Options(qsb::CircuitElement& element, const std::vector<std::string>& fields) const;
  void ValuedElement(const std::vector<std::string>& fields, const char* type, const char* unit);
  void ExternalPins(const std::string& line);
  void InternalNode(const std::string& line);
  void Connection(const std::string& line);
  void Diode(const std::vector<std::string>& fields);
  // True for a P-channel FET.
  bool Fet(const std::vector<std::string>& fields);
  void Fuse(const std::vector<std::string>& fields);
  void Switch(std::vector<std::string> fields);
  void Jumper(std::vector<std::string> fields);
  void PinLibrary(const std::vector<std::string>& fields);
  // The element of that name, and whether it is new.
  std::shared_ptr<qsb::CircuitElement> Make(const std::string& name, const char* type,
                                            const std::string& valueText, bool& added);

  ReadState& s_;
  std::shared_ptr<qsb::Circuit> circuit_;
  fs::path folder_;
  // The node that connection lines attach to. Null until a node line sets it, and while it is null
  // connection lines are ignored.
  std::shared_ptr<qsb::CircuitNode> node_;
};

// The list is cut or filled to the count the splitter reports, so its size can be relied on; a
// count of zero or less gives an empty list.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  const int32_t n = gfDRGetSpaceDelimitedParams(line, words, false);
  words.resize(static_cast<size_t>(n > 0 ? n : 0));
  return words;
}

std::string WithoutSemicolons(std::string text) {
  std::string out;
  for (char c : text)
    if (c != ';') out += c;
  return out;
}

// The node and connection handlers get the whole line and split it at blanks, so their word
// numbers include the leading words. The others get comma fields that begin after those words, so
// field 0 is the element's name.
LineKind FileRead::Handle(const std::string& line) {
  if (!line.empty() && line.front() == '!') {
    s_.device->SetDescription(s_.device->Description() + line + "\r\n");
    return LineKind::Comment;
  }
  size_t end = 0;
  const KindWord* kind = KindOf(line, end);
  if (!kind) return LineKind::None;
  const std::vector<std::string> fields = SplitFields(std::string_view(line).substr(end));
  const char* deviceType = kind->deviceType;
  switch (kind->kind) {
    case LineKind::ExternalPins: ExternalPins(line); break;
    case LineKind::InternalNode: InternalNode(line); break;
    case LineKind::Connection: Connection(line); break;
    case LineKind::Resistor: ValuedElement(fields, "RES", "OHM"); break;
    case LineKind::Capacitor: ValuedElement(fields, "CAP", "FARAD"); break;
    case LineKind::Inductor: ValuedElement(fields, "IND", "HENRY"); break;
    case LineKind::Potentiometer: ValuedElement(fields, "VRES", "OHM"); break;
    case LineKind::Zener: ValuedElement(fields, "ZENER", "VOLT"); break;
    case LineKind::Diode: Diode(fields); break;
    case LineKind::Fet:
      // The channel is known only after the fields are read, so the table's type is overruled
      // here, before it is set on the device below.
      if (Fet(fields)) deviceType = "PFET";
      break;
    case LineKind::Fuse: Fuse(fields); break;
    case LineKind::Switch: Switch(fields); break;
    case LineKind::Jumper: Jumper(fields); break;
    case LineKind::PinLibrary: PinLibrary(fields); break;
    default: break;
  }
  if (deviceType) s_.device->SetDeviceType(deviceType);
  return kind->kind;
}

// A word of nothing but ";" (the one after a quoted name: "A 1"; noconnect).
bool OnlySemicolons(const std::string& word) {
  return !word.empty() && word.find_first_not_of(';') == std::string::npos;
}

void FileRead::ExternalPins(const std::string& line) {
  const std::vector<std::string> words = Words(line);
  // Only the device's own circuit gives the device pins. In a sub-circuit the same line just makes
  // external nodes.
  const bool top = circuit_ == s_.device->Circuit();
  std::shared_ptr<qsb::CircuitNode> last;
  for (size_t i = 2; i < words.size(); ++i) {
    std::string word = words[i];
    if (top) {
      // In the device's own circuit a ";" standing apart belongs to the word before it.
      if (OnlySemicolons(word)) continue;
      word = WithoutSemicolons(word);
      const bool noConnect = EqualsNoCase(word, "NoConnect");
      // A pin's function depends on the next word that is not just semicolons: in "external pins A
      // ; NoConnect" pin A is added as not connected, while in "external pins A;" nothing follows
      // and A is analog.
      size_t next = i + 1;
      while (next < words.size() && OnlySemicolons(words[next])) ++next;
      if (next < words.size()) {
        s_.device->PinAdd(word, EqualsNoCase(words[next], "NoConnect") ? qsb::qviPinFunction::qvPFIntNC
                                                                       : qsb::qviPinFunction::qvPFAnalog);
      } else if (!noConnect) {
        s_.device->PinAdd(word, qsb::qviPinFunction::qvPFAnalog);
      }
    }
    last = circuit_->Node(word, "EXT");
  }
  // The last node on the line becomes the current one; a line without pin names leaves no current
  // node.
  node_ = last;
}

void FileRead::InternalNode(const std::string& line) {
  const std::vector<std::string> words = Words(line);
  // A line without a name clears the node, so that the connections after it are not joined to the
  // node before.
  node_ = words.size() >= 3 ? circuit_->Node(WithoutSemicolons(words[2]), "INT") : nullptr;
}

void FileRead::Connection(const std::string& line) {
  if (!node_) return;
  // Words 1 and 3 are the name and the pin, and word 2 is not looked at: "device Q1 pin B"
  // connects pin B of Q1.
  const std::vector<std::string> words = Words(line);
  const std::string& name = Field(words, 1);
  const std::string& pin = Field(words, 3);
  // A line without its pin word connects nothing: no pin of an empty name.
  if (name.empty() || pin.empty()) return;
  // Elements are looked up before sub-circuits, so an element wins when both have the name. A name
  // that is neither connects nothing.
  if (circuit_->pfElementExists(name)) {
    auto element = circuit_->Elements().Item(name);
    std::string function = "Analog";
    const std::string& type = element->ElementType();
    // For these types the function follows the pin's letter, in either case: "a" on a ZENER is
    // "Anode", and a pin other than A, C or B gets an empty function.
    if (EqualsNoCase(type, "DIODE") || EqualsNoCase(type, "ZENER") || EqualsNoCase(type, "NPN")) {
      function.clear();
      if (EqualsNoCase(pin, "A"))
        function = "Anode";
      else if (EqualsNoCase(pin, "C"))
        function = "Cathode";
      else if (EqualsNoCase(pin, "B"))
        function = "Base";
    } else if (EqualsNoCase(type, "SWITCH")) {
      function.clear();
    }
    // A pin the element already has is not defined again, so the "NCLOSED" and "NOPEN" functions
    // given by Switch are kept.
    if (!pin.empty() && !element->Pins().Contains(pin)) element->PinDef(pin, function);
    node_->ConnectDef(name, pin, "ELEMENT");
  } else if (circuit_->Circuits().Contains(name)) {
    node_->ConnectDef(name, pin, "CIRCUIT");
  }
}

std::shared_ptr<qsb::CircuitElement> FileRead::Make(const std::string& name, const char* type,
                                                    const std::string& valueText, bool& added) {
  // Must be asked before the call below, which creates the element. Diode, Switch and Jumper use
  // the answer to set up values only the first time a name appears.
  added = !circuit_->pfElementExists(name);
  return circuit_->Element(name, type, valueText, "TST");
}

// The options may stand in any field but must match in exact lower case. No-test is only ever
// switched on here, while replaceable is written each time, so a repeated line without "nr" sets
// it to true again.
void FileRead::Options(qsb::CircuitElement& element, const std::vector<std::string>& fields) const {
  bool noTest = false, replaceable = true;
  for (const std::string& f : fields) {
    if (f == "nt") noTest = true;
    if (f == "nr") replaceable = false;
  }
  if (noTest) element.SetNoTest(true);
  element.SetReplaceable(replaceable);
}

// The line gives the plus tolerance in field 2 and the minus in field 3, but the value text wants
// minus first: "R1", 100, 5, 10 gives "100,OHM,10,5".
void FileRead::ValuedElement(const std::vector<std::string>& fields, const char* type, const char* unit) {
  const std::string name = gfDRTrimQuotes(Field(fields, 0));
  const float value = Value(Field(fields, 1));
  const std::string text =
      pfBuildCircuitValueStr(value, unit, Leading(Field(fields, 3)), Leading(Field(fields, 2)));
  bool added = false;
  if (auto element = Make(name, type, text, added)) Options(*element, fields);
}

void FileRead::Diode(const std::vector<std::string>& fields) {
  std::string text;
  float first = 0, second = 0;
  // Fields 1 and 2 are two voltage limits, turned into a midpoint with tolerances in percent: 6
  // and 2 give a midpoint of 4 and 50 percent each way, so "4,VOLT,50,50". With fewer fields the
  // diode is made with an empty value text.
  if (fields.size() >= 3) {
    first = Value(fields[1]);
    second = Value(fields[2]);
    const float mid = (first - second) / 2 + second;
    float tolFirst = first, tolSecond = second;
    // A midpoint of zero, as from limits 1 and -1, would mean dividing by zero; the limits
    // themselves then stand in as tolerances.
    if (mid != 0) {
      tolFirst = std::fabs((mid - first) / mid) * 100;
      tolSecond = std::fabs((mid - second) / mid) * 100;
    }
    text = pfBuildCircuitValueStr(mid, "VOLT", tolSecond, tolFirst);
  }
  bool added = false;
  auto element = Make(gfDRTrimQuotes(Field(fields, 0)), "DIODE", text, added);
  if (!element) return;
  Options(*element, fields);
  // The library writer gives back the limits themselves, not the midpoint's.
  if (added && !text.empty() && element->ValueCount() >= 1)
    if (auto value = element->Value(1)) value->SetReadLimits(first, second);
}

bool FileRead::Fet(const std::vector<std::string>& fields) {
  const float value = Value(Field(fields, 1));
  // The library writer's form carries the tolerances as a resistor line does, the channel in field
  // 4 and the options (fet "Q1", 100, 50, 95, p, f, nt); the older form carries the channel in
  // field 3 and no options (fet Q1, 5, 2, p).
  const std::string& channel = Field(fields, 4);
  // A channel letter in field 4 marks the library writer's form. For "Q1", 100, 50, 95, p the text
  // is "100,BETA,95,50" and the result is true; with no channel letter in either place the FET is
  // N-channel.
  const bool written = EqualsNoCase(channel, "n") || EqualsNoCase(channel, "p");
  bool p = false;
  std::string text;
  if (written) {
    p = EqualsNoCase(channel, "p");
    text = pfBuildCircuitValueStr(value, "BETA", Leading(Field(fields, 3)), Leading(Field(fields, 2)));
  } else {
    p = fields.size() >= 4 && EqualsNoCase(fields[3], "p");
    text = pfBuildCircuitValueStr(value, "BETA", Leading(Field(fields, 1)), Leading(Field(fields, 2)));
  }
  bool added = false;
  auto element = Make(gfDRTrimQuotes(Field(fields, 0)), p ? "PFET" : "NFET", text, added);
  if (written && element) Options(*element, fields);
  return p;
}

void FileRead::Fuse(const std::vector<std::string>& fields) {
  // Zero tolerances are left out of the text, so a fuse of 2 reads "2,AMP".
  const std::string text = pfBuildCircuitValueStr(Value(Field(fields, 1)), "AMP", 0, 0);
  bool added = false;
  if (auto element = Make(gfDRTrimQuotes(Field(fields, 0)), "FUSE", text, added)) Options(*element, fields);
}

// Works on its own copy so that the quotes can be stripped in place. S1, 1, 2 makes pin 1
// "NCLOSED" and pin 2 "NOPEN"; S1, 1, OFF makes pin 1 only and takes the other value text.
void FileRead::Switch(std::vector<std::string> fields) {
  for (std::string& f : fields) f = gfDRTrimQuotes(f);
  bool added = false;
  auto element = Make(Field(fields, 0), "SWITCH", {}, added);
  // A shorter line still makes the switch, but without pins, value or options.
  if (!element || fields.size() < 3) return;
  element->PinDef(fields[1], "NCLOSED");
  // The value is defined only for a new switch; a later line of the same name adds its pins and
  // leaves the value alone.
  if (added) {
    if (ContainsNoCase(fields[2], "OFF")) {
      element->ValueDef({}, {}, "10000,ONOFF,0,0");
    } else {
      element->PinDef(fields[2], "NOPEN");
      element->ValueDef({}, {}, "0, ONOFF,0,0");
    }
  } else if (!ContainsNoCase(fields[2], "OFF")) {
    element->PinDef(fields[2], "NOPEN");
  }
  Options(*element, fields);
}

void FileRead::Jumper(std::vector<std::string> fields) {
  for (std::string& f : fields) f = gfDRTrimQuotes(f);
  bool added = false;
  auto element = Make(Field(fields, 0), "JUMPER", {}, added);
  if (!element) return;
  Options(*element, fields);
  // A repeated jumper line may change the options but not the state set by the first one.
  if (!added) return;
  // The library writer puts the state right after the name (jumper "J1", Open, nr); the older
  // form carries it as the third field (jumper J1, x, Open).
  const std::string& state = Field(fields, 1);
  if (EqualsNoCase(state, "Open") || EqualsNoCase(state, "Closed"))
    element->ValueDef({}, {}, EqualsNoCase(state, "Open") ? "1e10,OHM,0,0" : "0,OHM,0,0");
  else if (fields.size() >= 3)
    element->ValueDef({}, {}, ContainsNoCase(fields[2], "Open") ? "1e10,OHM,0,0" : "0,OHM,0,0");
}

// A pin library's file name as written ("\" or "/"), relative names against the naming file's folder.
fs::path ResolveLibrary(const std::string& name, const fs::path& folder) {
  std::string n = name;
  for (char& c : n)
    if (c == '\\') c = '/';
  // The slashes are changed before the path is built, because on systems other than Windows a
  // backslash is an ordinary character in a name and would not separate folders.
  fs::path p(n);
  if (p.is_relative() && !folder.empty()) p = folder / p;
  return p;
}

// Different spellings of one file must give one key, or a library that names itself by another
// route would not be recognized. If the file system reports an error, the path is only tidied as
// text, so "lib/../a.pdl" becomes "a.pdl".
std::string CanonicalKey(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal().string() : c.string();
}

// Declared ahead because PinLibrary and ReadFile call each other.
bool ReadFile(ReadState& state, const fs::path& path, const std::shared_ptr<qsb::Circuit>& circuit);

void FileRead::PinLibrary(const std::vector<std::string>& fields) {
  const std::string name = gfDRTrimQuotes(Field(fields, 0));
  for (size_t i = 1; i < fields.size(); ++i) {
    const std::string& f = fields[i];
    // Only fields that begin with "pn" name a file, and the rest of the field is that name:
    // pn"a.pdl" gives a.pdl. A line may have several, each handled in turn.
    if (f.size() < 2 || !platform::StartsWithNoCase(f, "pn")) continue;
    const std::string file = gfDRTrimQuotes(f.substr(2));
    // The line names the sub-circuit; one without a name takes the file's, never an empty one.
    auto sub = circuit_->CircuitRef(name.empty() ? file : name, {});
    if (!sub) continue;
    sub->SetTag(file);
    const fs::path path = ResolveLibrary(file, folder_);
    // A missing or empty file is no error: the sub-circuit stays, with its tag but without
    // contents. The result of the nested read is not used, so pins found there do not count for
    // the outer file.
    if (pfFileExists(path.string())) ReadFile(s_, path, sub);
  }
}

bool ReadFile(ReadState& state, const fs::path& path, const std::shared_ptr<qsb::Circuit>& circuit) {
  const std::string key = CanonicalKey(path);
  // A file already being read (a library naming itself, directly or through others) and nesting
  // beyond the limit are skipped.
  if (state.depth >= kMaxPinLibraryDepth || state.active.count(key)) return false;
  cFileReader reader;
  reader.SetfbvNoProgress(true);
  if (reader.OpenFile(path.string()) == 0) return false;
  // The key is held only while the file is being read. Just loops are refused, and the same
  // library can be read again for another sub-circuit later on.
  state.active.insert(key);
  ++state.depth;
  bool hadPins = false;
  FileRead read(state, circuit, path.parent_path());
  std::vector<std::string> lines;
  try {
    while (reader.GetLines(lines)) {
      circuit->SetDescription({});
      for (std::string& line : lines) {
        // Carriage returns are dropped so that none sticks to the last word of a line or is
        // doubled in the description, where Handle adds its own line end.
        std::string clean;
        for (char c : line)
          if (c != '\r') clean += c;
        if (read.Handle(clean) == LineKind::ExternalPins) hadPins = true;
      }
    }
  } catch (...) {
    // A line the model refuses ends this file; what was built stays.
  }
  reader.CloseFile();
  // Exceptions from the loop have been caught above, so the depth and the set of active files are
  // put back on that path too.
  --state.depth;
  state.active.erase(key);
  return hadPins;
}

}  // namespace

std::vector<std::string> psGetParams(std::string_view line, std::string_view word) {
  // As many characters as the word has are dropped, without checking that the line begins with it.
  // The smaller of the two lengths keeps substr from throwing on a line shorter than the word.
  const size_t skip = std::min(line.size(), word.size());
  return SplitFields(line.substr(skip));
}

std::string pfBuildCircuitValueStr(float value, std::string_view unit, float minusTol, float plusTol) {
  std::string text = platform::FormatSingle(value);
  text += ',';
  text += unit;
  // The minus place is written even as 0 when only a plus tolerance is given, because the two are
  // told apart by position: plus 5 gives "100,OHM,0,5" and minus 5 gives "100,OHM,5".
  if (minusTol != 0 || plusTol != 0) {
    text += ',';
    text += platform::FormatSingle(minusTol);
  }
  if (plusTol != 0) {
    text += ',';
    text += platform::FormatSingle(plusTol);
  }
  return text;
}

// True only for a regular file with content. Errors go to the code instead of being thrown, so a
// missing path is simply false.
bool pfFileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return !ec && fs::is_regular_file(path, ec) && size > 0;
}

// True means that a line of external pins was handled in this file itself. False also covers a
// null argument and a file that could not be opened, so it does not prove that nothing was built.
bool LoadPDLFile(const std::string& path, const std::shared_ptr<qsb::Device>& device,
                 const std::shared_ptr<qsb::Circuit>& circuit) {
  if (!device || !circuit) return false;
  ReadState state;
  state.device = device;
  return ReadFile(state, fs::path(path), circuit);
}

bool LoadPDLDevice(const std::string& path, const std::shared_ptr<qsb::Device>& device) {
  if (!device) return false;
  auto circuit = device->Circuit();
  // A device without a circuit gets one named after its part; one that it already has is used and
  // added to.
  if (!circuit) circuit = device->CircuitRef(device->PartName());
  return LoadPDLFile(path, device, circuit);
}

}  // namespace qdr::pdl
