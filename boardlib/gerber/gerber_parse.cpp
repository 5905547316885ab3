// The Gerber parse: blocks, parameter statements and data blocks into the bound layer.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

uintmax_t gfGerberFileLength(const std::string& path);

namespace {
constexpr int32_t kMaxMessages = 100;

bool ParseStartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && platform::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool Steps(int32_t pen) { return pen == pen::kDraw || pen == pen::kMove || pen == pen::kFlash; }

// The emission of an aperture selection, made only for a host that takes the objects: no record
// of the layer's.
constexpr int32_t kSelectPen = -1;

// The circular interpolation codes: 2, 20 and 21 clockwise, 3, 30 and 31 counter-clockwise; the
// arc record is 8000 + the code.
bool CircularMode(int32_t g) { return g == 2 || g == 3 || g == 20 || g == 21 || g == 30 || g == 31; }

// The word letters of a data block, either case: 0 X, 1 Y, 2 D, 3 G, 4 I, 5 J, kIgnoredWord for
// M and N; -1 for any other character.
constexpr int kIgnoredWord = 6;
// The letters' numbers by character, found once: a data block's characters are looked at one by
// one, and a table costs less than the tests.
struct WordLetters {
  int8_t of[256];
  bool endsField[256];  // a letter, a blank or "*"
  constexpr WordLetters() : of(), endsField() {
    for (int i = 0; i < 256; ++i) of[i] = -1;
    const char letters[] = "XYDGIJ";
    for (int k = 0; k < 6; ++k) {
      of[static_cast<unsigned char>(letters[k])] = static_cast<int8_t>(k);
      of[static_cast<unsigned char>(letters[k] - 'A' + 'a')] = static_cast<int8_t>(k);
    }
    for (const char c : {'M', 'm', 'N', 'n'}) of[static_cast<unsigned char>(c)] = kIgnoredWord;
    for (int i = 0; i < 256; ++i) endsField[i] = of[i] >= 0 || i == ' ' || i == '*';
    // The engine's scan: upper-case field letters only, and "$" ends a word too.
    for (int i = 0; i < 256; ++i) engine[i] = -1;
    for (int k = 0; k < 6; ++k) engine[static_cast<unsigned char>(letters[k])] = static_cast<int8_t>(k);
    for (int i = 0; i < 256; ++i) endsEngineText[i] = engine[i] >= 0 || i == ' ' || i == '*' || i == '$';
  }
  int8_t engine[256];
  bool endsEngineText[256];
};
constexpr WordLetters kWordLetters;
int WordLetter(char c) { return kWordLetters.of[static_cast<unsigned char>(c)]; }

// The G codes whose word the engine's reading carries out nothing of: G4 (G04, a comment) and
// codes of other machines (G28, G59, G52, G53, G56 to G58). The word's coordinates are still read.
bool InertInEngine(int32_t g) { return g == 4 || g == 28 || g == 59 || g == 52 || g == 53 || (g >= 56 && g <= 58); }

// A D or G code as the engine reads it: the leading number of the text, rounded half to even;
// false for one beyond the code range.
bool LeadingCode(std::string_view text, int32_t& out) {
  const double v = platform::RoundHalfEven(platform::LeadingNumber(text));
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return false;
  out = static_cast<int32_t>(v);
  return true;
}
}  // namespace

void Gerber::psNeedFormat() {
  if (formatChecked_ || !hooks_.FormatNeeded) return;
  hooks_.FormatNeeded();
  formatChecked_ = true;
}

void Gerber::psMessage(const std::string& text) {
  if (static_cast<int32_t>(messages_.size()) >= kMaxMessages) return;
  std::string entry = "block " + platform::FormatInt(blockNumber_) + ": " + text;
  if (static_cast<int32_t>(messages_.size()) == kMaxMessages - 1) entry = "further problems not listed";
  messages_.push_back(entry);
  gsAddParseError("Gerber", filePath_, entry, loaderr::kErrorLoadingLayer);
}

int16_t Gerber::pfParseFile(const std::string& filePath) {
  psStartProductLibrary();
  macros_.clear();
  inMacro_ = false;
  apertures_.clear();
  lookedUp_ = nullptr;
  messages_.clear();
  curX_ = curY_ = lastX_ = lastY_ = 0;
  interpolation_ = 1;
  operation_ = aperture_ = lastKind_ = previousOperation_ = 0;
  pendingI_.clear();
  pendingJ_.clear();
  quadrantStated_ = clearPolarity_ = clearWarned_ = stepOpen_ = penAway_ = false;
  stepped_.clear();
  steppedMade_ = 0;
  blockNumber_ = 0;
  stopped_ = false;
  formatChecked_ = false;
  host_ = HostPen{};
  defaulted_.clear();
  usedApertures_.clear();
  drawnApertures_.clear();

  // The file is read a piece at a time, never whole.
  uintmax_t length = 0;
  std::unique_ptr<rs274x::FileBlockReader> opened;
  try {
    length = gfGerberFileLength(filePath);
    opened = std::make_unique<rs274x::FileBlockReader>(filePath);
  } catch (const platform::Error& e) {
    psRunError(e.Description());
    return static_cast<int16_t>(e.Number());
  }
  rs274x::FileBlockReader& reader = *opened;
  if (layer_ != nullptr) layer_->SetDataSource(qviDataSource::qvDSGerber);
  try {
    bool parameterMode = false;
    uintmax_t charactersRead = 0;  // of the blocks as trimmed
    int32_t sinceProgress = 0;     // non-empty blocks since the progress was raised
    std::string spill;
    std::string_view block;
    while (!stopped_ && reader.Next(block, spill)) {
      ++blockNumber_;
      if (hooks_.Pump && hooks_.PumpEvery > 0 && blockNumber_ % hooks_.PumpEvery == 0 && !hooks_.Pump()) {
        stopped_ = true;
        break;
      }
      const std::string_view b = rs274x::Trim(block);
      charactersRead += b.size();
      if (!b.empty()) ++sinceProgress;
      // Every tenth block read, empty ones counted, unless the host counts non-empty ones.
      const bool progressDue = hooks_.ProgressAfterNonEmpty > 0 ? sinceProgress > hooks_.ProgressAfterNonEmpty
                                                                : blockNumber_ % 10 == 0;
      if (progressDue) {
        sinceProgress = 0;
        if (layer_ != nullptr && length > 0)
          layer_->psRaiseLoadProgress(100.0f * static_cast<float>(charactersRead) / static_cast<float>(length));
      }
      if (b.empty()) continue;
      // A lone "D02*" only makes the next coordinates moves: it draws nothing, not even a move to
      // the current point.
      const bool loneMove = hooks_.UpperCaseOnly
                                ? b == "D02*" || b == "D2*"
                                : platform::EqualsNoCase(b, "D02*") || platform::EqualsNoCase(b, "D2*");
      // Taken before anything else, inside a parameter too.
      if (loneMove) {
        operation_ = 2;
        // The engine's reading moves there at once.
        if (hooks_.LoneMoveMoves) psDrawOperation();
        continue;
      }
      if (b == "%") {
        parameterMode = !parameterMode;
        if (!parameterMode) inMacro_ = false;
        continue;
      }
      if ((b[0] == 'G' || b[0] == 'g') && ParseStartsWithNoCase(b, "G04")) continue;
      if (parameterMode) {
        std::string statement;
        for (const char c : b)
          if (c != '%' && c != '*') statement.push_back(c);
        psParameter(rs274x::Trim(statement));
        if (b.find('%') != std::string_view::npos) {
          parameterMode = false;
          inMacro_ = false;
        }
        continue;
      }
      psDataBlock(b);
    }
    if (stepOpen_ && !stopped_) psCloseStepRepeat();
    if (hooks_.DefaultApertures && !stopped_) psFinishDefaultApertures();
    if (stopped_ && hooks_.StopMakesNoDefaults) psDropDefaultApertures();
    if (reader.Damaged() > 0)
      psMessage(platform::FormatInt(reader.Damaged()) +
                " blocks too long or cut off by the end of the file dropped");
  } catch (const platform::Error& e) {
    psRunError(e.Description());
    psDropDefaultsOfFailedParse();
    return static_cast<int16_t>(e.Number());
  } catch (const std::bad_alloc&) {
    psRunError("out of memory");
    psDropDefaultsOfFailedParse();
    return static_cast<int16_t>(platform::err::kOutOfMemory);
  }
  return 0;
}

void Gerber::psStartProductLibrary() {
  // The apertures' library primitives take their size texts as inches, whatever units the
  // product's GenCAM input was in. The GenCAM working tables are not reset: they hold the
  // definitions of the primitives already in the library (those of the layers read before).
  State().gencamUnitFactor = 1.0f;
  int32_t layerID = 0;
  Product* product = pfNamingProduct(layerID);
  // A "Fill" of the product's own (one a GenCAM file gave) is kept.
  if (product != nullptr && !product->Primitives().pfPrimitiveExists("Fill"))
    product->Primitives().PaintDesc("Fill", "FILL", "", ".01");
}

void Gerber::psDropDefaultsOfFailedParse() {
  // A parse that ended early never reached the end of the file, where the defaults are made.
  if (!hooks_.StopMakesNoDefaults) return;
  try {
    psDropDefaultApertures();
  } catch (const std::bad_alloc&) {
    // The run error already told stays the one reported.
  }
}

void Gerber::psParameter(std::string_view s) {
  if (ParseStartsWithNoCase(s, "FS")) {
    psNeedFormat();
    // The statement comes without its "*": read as it stands its last character is left unread,
    // unless the host reads it with its "*".
    if (hooks_.FormatReadsLastCharacter)
      psParseFormatStatement(std::string(s.substr(2)) + "*");
    else
      psParseFormatStatement(s.substr(2));
  } else if (ParseStartsWithNoCase(s, "ADD")) {
    if (hooks_.ApertureStatement) hooks_.ApertureStatement();
    psNeedFormat();
    psDefineAperture(s.substr(3));
  } else if (ParseStartsWithNoCase(s, "AM")) {
    // A last entry without a name can never be named by an aperture: it is taken for this one.
    rs274x::MacroDefinition opened{std::string(rs274x::Trim(s.substr(2))), {}};
    if (!macros_.empty() && macros_.back().Name.empty())
      macros_.back() = std::move(opened);
    else
      macros_.push_back(std::move(opened));
    inMacro_ = true;
  } else if (inMacro_) {
    rs274x::MacroPrimitive p;
    if (rs274x::ParseMacroPrimitive(s, p, hooks_.KeepShortMacroStatements)) {
      macros_.back().Primitives.push_back(std::move(p));
    } else if (!s.empty() && s.front() != '0') {
      psMessage("macro line not read: " + std::string(s.substr(0, 60)));
    }
  } else if (ParseStartsWithNoCase(s, "MOIN")) {
    psNeedFormat();
    format_.SetUnits(qviUnits::qvInches);
  } else if (ParseStartsWithNoCase(s, "MOMM")) {
    psNeedFormat();
    format_.SetUnits(qviUnits::qvMilliMeters);
  } else if (ParseStartsWithNoCase(s, "SR")) {
    psStepRepeat(s.substr(2));
  } else if (ParseStartsWithNoCase(s, "IP")) {
    // The image polarity: a negative image draws its objects as clear areas.
    if (layer_ != nullptr && !hooks_.KeepLayerPolarity)
      layer_->SetPosPolarity(!ParseStartsWithNoCase(rs274x::Trim(s.substr(2)), "NEG"));
  } else if (ParseStartsWithNoCase(s, "LP")) {
    clearPolarity_ = s.size() > 2 && (s[2] == 'C' || s[2] == 'c');
  }
}

int32_t Gerber::pfCurrentShape() const {
  if (lookedUp_ && lookedUpCode_ == aperture_ && lookedUpIn_ == &apertures_) return lookedUp_->ShapeCode;
  const auto it = apertures_.find(aperture_);
  if (it == apertures_.end()) return 0;
  lookedUp_ = &it->second;
  lookedUpIn_ = &apertures_;
  lookedUpCode_ = aperture_;
  return it->second.ShapeCode;
}

namespace {
constexpr float kDefaultFlashInches = 0.04f;
constexpr float kDefaultDrawInches = 0.01f;

rs274x::ApertureStatement DefaultCircle(int32_t dCode, float inches) {
  rs274x::ApertureStatement a;
  a.DCode = dCode;
  a.Name = "C";
  a.Modifiers.push_back(platform::FormatDouble(inches));
  return a;
}

// An aperture the file never defined (or defined by a macro it never gave): no shape of its own.
bool Undefined(const std::unordered_map<int32_t, Gerber::ApertureEntry>& apertures, int32_t dCode) {
  const auto it = apertures.find(dCode);
  return it == apertures.end() || (it->second.ShapeCode == 0 && !it->second.Defaulted);
}
}  // namespace

int32_t Gerber::pfShapeForUse(bool flash) {
  const int32_t shape = pfCurrentShape();
  if (shape != 0 || !hooks_.DefaultApertures || aperture_ < 10 || !Undefined(apertures_, aperture_))
    return shape;
  // Made now, so that what is flashed and drawn with it has a shape; sized again at the end of the
  // file, when it is known whether it was ever drawn with.
  const float size = flash ? kDefaultFlashInches : kDefaultDrawInches;
  const rs274x::ApertureStatement a = DefaultCircle(aperture_, size);
  ApertureEntry entry;
  entry.ShapeCode = board_ != nullptr ? pfStandardAperture(a) : 0;
  entry.Defaulted = true;
  // In inches whatever the file's units.
  psSizeDefaultAperture(entry.ShapeCode, size);
  apertures_[aperture_] = entry;
  defaulted_.emplace_back(aperture_, size);
  psNameAperture(a, {size}, false);
  return entry.ShapeCode;
}

void Gerber::psSizeDefaultAperture(int32_t shapeCode, float inches) {
  if (board_ == nullptr || shapeCode < shapecode::kPrimitives1 || shapeCode >= shapecode::kPrimitives2)
    return;
  std::vector<Primitive1Entry>& table = board_->pfShapeTables().Primitives1;
  const auto i = static_cast<size_t>(shapeCode - shapecode::kPrimitives1);
  if (i < table.size()) table[i].D1 = table[i].D2 = inches;
}

void Gerber::psFinishDefaultApertures() {
  for (auto& [dCode, size] : defaulted_) {
    const float wanted = drawnApertures_.count(dCode) != 0 ? kDefaultDrawInches : kDefaultFlashInches;
    if (wanted == size) continue;
    size = wanted;
    psSizeDefaultAperture(apertures_[dCode].ShapeCode, wanted);
    psNameAperture(DefaultCircle(dCode, wanted), {wanted}, false);
  }
  if (usedApertures_.empty() || *usedApertures_.rbegin() < 10) return;
  const int32_t highest = *usedApertures_.rbegin();
  const auto name = [&](int32_t n) {
    if (!Undefined(apertures_, n)) return;
    const float size = drawnApertures_.count(n) != 0 ? kDefaultDrawInches : kDefaultFlashInches;
    defaulted_.emplace_back(n, size);
    psNameAperture(DefaultCircle(n, size), {size}, false);
  };
  if (highest - 10 < kMaxDefaultedNumbers) {
    for (int32_t n = 10; n <= highest; ++n) name(n);
    return;
  }
  // Beyond the bound the file's number alone would decide the work: only the numbers used (a
  // selection that was never flashed or drawn with among them) are named.
  psMessage("aperture numbers up to " + platform::FormatInt(highest) +
            ": default apertures made only for the numbers used");
  for (const int32_t n : usedApertures_)
    if (n >= 10) name(n);
}

void Gerber::psDataBlock(std::string_view block) {
  // Fields: 0 X, 1 Y, 2 D, 3 G, 4 I, 5 J; M and N words are read and ignored. A field is the run
  // of characters after its letter, up to the next letter, blank or "*".
  std::string_view field[6];
  size_t fieldStart = 0;
  // The words present, bit k for field k (one word, not six flags: the flags were written one by
  // one and read together, which the processor cannot forward).
  unsigned present = 0;
  auto has = [&](int k) { return (present >> k & 1u) != 0; };
  int active = -1;
  bool commentRest = false;
  const bool engine = hooks_.EngineWords;
  auto word = [&]() {
    const bool any = present != 0;
    if (any) {
      bool drawing = false;
      float v = 0;
      for (int k = 0; k < 2; ++k) {
        if (!has(k)) continue;
        // An empty X or Y keeps the value it had.
        if (field[k].empty()) continue;
        if (!field[k].empty()) psNeedFormat();
        drawing = drawing || !field[k].empty();
        if (!format_.ConvertToSingle(field[k], v)) psMessage("coordinate not read: " + std::string(field[k]));
        (k == 0 ? lastX_ : lastY_) = v;
      }
      // Every word checks the coordinate values as they stand, not only one that changed them.
      if (hooks_.Coordinate && !hooks_.Coordinate(lastX_, lastY_, block)) {
        stopped_ = true;
        return;
      }
      int32_t g = -1;
      if (has(3) && engine) {
        if (!field[3].empty() && !LeadingCode(field[3], g))
          psMessage("G code not read: " + std::string(field[3]));
      } else if (has(3) && !platform::TryParseInt32(field[3], g)) {
        psMessage("G code not read: " + std::string(field[3]));
      }
      const bool inert = engine && InertInEngine(g);
      // A G4 word is a comment to the end of its block.
      if (engine && g == 4) commentRest = true;
      int32_t d = 0;
      bool selectionMove = false;
      bool dRead = has(2);
      if (dRead && engine) {
        dRead = !field[2].empty() && LeadingCode(field[2], d);
        if (!field[2].empty() && !dRead) psMessage("D code not read: " + std::string(field[2]));
      } else if (dRead) {
        // An empty D field neither selects nor operates; one that is no whole number is 0.
        dRead = !field[2].empty();
        if (dRead && !platform::TryParseInt32(field[2], d)) {
          d = 0;
          psMessage("D code " + std::string(field[2]) + " read as 0");
        }
      }
      if (dRead && d == 0 && hooks_.ZeroDTakesPrevious && (previousOperation_ == 1 || previousOperation_ == 2))
        d = previousOperation_;
      if (dRead && inert) {
        // Nothing is selected or operated; the number still counts as used, and an operation
        // code (not a comment's) is the one in force for the words after it.
        if (d >= 10 && hooks_.DefaultApertures) usedApertures_.insert(d);
        if (d < 10 && g != 4) operation_ = d;
        dRead = false;
      }
      if (dRead) {
        if (d >= 10) {
          aperture_ = d;
          if (hooks_.DefaultApertures) usedApertures_.insert(d);
          if (hooks_.Objects) psEmitSelect();
          // The word moves the current point and draws nothing; the operation in force stays for
          // the words after it.
          selectionMove = hooks_.SelectionIsOperation && drawing;
        } else if (d >= 0 || engine) {
          // The engine takes a negative code too: no operation, until another D code comes.
          operation_ = d;
          drawing = true;
        }
      }
      if (inert) drawing = false;
      float i = 0, j = 0;
      bool offsets = true;
      if (hooks_.ArcNeedsOffsets) {
        if (has(4)) pendingI_.assign(field[4]);
        if (has(5)) pendingJ_.assign(field[5]);
        offsets = !pendingI_.empty() || !pendingJ_.empty();
      } else {
        if ((has(4) && !field[4].empty()) || (has(5) && !field[5].empty())) psNeedFormat();
        if (has(4) && !format_.ConvertToSingle(field[4], i)) psMessage("I not read: " + std::string(field[4]));
        if (has(5) && !format_.ConvertToSingle(field[5], j)) psMessage("J not read: " + std::string(field[5]));
      }
      switch (g) {
        case 0:
          if (hooks_.ZeroGDrawsStraight) interpolation_ = 1;
          break;
        case 1:
        case 2:
        case 3:
        case 20:
        case 21:
        case 30:
        case 31:
        case 10:
        case 11:
        case 12:
        case 60: interpolation_ = g; break;
        case 36: psEmit(0, 0, pen::kRegionStart, 0); break;
        case 72:
          // Not a units code of RS-274X: the engine leaves the units.
          if (!engine) format_.SetUnits(qviUnits::qvInches);
          break;
        case 70: format_.SetUnits(qviUnits::qvInches); break;
        case 71: format_.SetUnits(qviUnits::qvMilliMeters); break;
        case 74:
        case 75:
          quadrantStated_ = true;
          psEmit(0, 0, g == 74 ? pen::kSingleQuadrant : pen::kMultiQuadrant, 0);
          break;
        case 90: absolute_ = true; break;
        case 91: absolute_ = false; break;
        default: break;
      }
      if (selectionMove) {
        const int32_t kept = operation_;
        operation_ = 0;
        psDrawOperation();
        operation_ = kept;
      } else if (drawing) {
        if (CircularMode(interpolation_) && operation_ == 1 && offsets) {
          if (hooks_.ArcNeedsOffsets) psTakeOffsets(i, j);
          psArcOperation(interpolation_, i, j);
        } else {
          psDrawOperation();
        }
      }
      if (g == 37) psEmit(0, 0, pen::kRegionEnd, 0);
      // A selection is the previous D code of the next word: a D0 after it takes no draw or move.
      if (dRead && d >= 10) previousOperation_ = d;
    }
    for (int k = 0; k < 6; ++k) field[k] = {};
    present = 0;
    active = -1;
  };
  if (engine) {
    for (size_t at = 0; at < block.size(); ++at) {
      if (stopped_) return;
      const char c = block[at];
      const int letter = kWordLetters.engine[static_cast<unsigned char>(c)];
      if (letter >= 0) {
        active = letter;
        present |= 1u << active;
        // The text runs up to the next field letter, blank, "*" or "$", whatever lies between.
        size_t end = at + 1;
        while (end < block.size() && !kWordLetters.endsEngineText[static_cast<unsigned char>(block[end])])
          ++end;
        field[active] = block.substr(at + 1, end - at - 1);
        at = end - 1;
      } else if (c == '*' || c == ' ' || c == '$') {
        // A blank with no text open is passed over (a second blank between words must not lose
        // the rest of the block).
        if (active < 0 && c == ' ') continue;
        if (active < 0) {
          // No text open: the rest of the block is skipped, told when it holds more than ends.
          const std::string_view rest = block.substr(at + 1);
          if (rest.find_first_not_of(" *$") != std::string_view::npos)
            psMessage("rest of data block skipped: " + std::string(block.substr(0, 60)));
          return;
        }
        word();
        if (commentRest) return;
      }
      // Any other character outside a text is dropped.
    }
    // A word that no "*", blank or "$" ended is not read.
    if (!stopped_ && active >= 0) psMessage("data block without an end not read: " + std::string(block.substr(0, 60)));
    return;
  }
  for (size_t at = 0; at < block.size(); ++at) {
    if (stopped_) return;
    const char c = block[at];
    const int letter = WordLetter(c);
    if (letter >= 0 && letter < 6) {
      active = letter;
      present |= 1u << active;
      fieldStart = at + 1;
      // The field runs up to the next letter, blank or "*": taken at once.
      size_t end = fieldStart;
      while (end < block.size() && !kWordLetters.endsField[static_cast<unsigned char>(block[end])]) ++end;
      field[active] = block.substr(fieldStart, end - fieldStart);
      at = end - 1;  // the loop goes on at the character that ended the field
    } else if (letter == kIgnoredWord) {
      active = -1;
    } else if (c == ' ' || c == '*') {
      word();
    } else if (active >= 0) {
      field[active] = block.substr(fieldStart, at + 1 - fieldStart);
    }
    // Any other character, with no field open, belongs to no field and is dropped.
  }
  if (!stopped_) word();
}

void Gerber::psDrawOperation() {
  float x = lastX_, y = lastY_;
  if (!absolute_) {
    x = curX_ + lastX_;
    y = curY_ + lastY_;
    lastX_ = lastY_ = 0;
  }
  switch (interpolation_) {
    case 10:
      x *= 10;
      y *= 10;
      break;
    case 11:
      x *= 0.1f;
      y *= 0.1f;
      break;
    case 12:
      x *= 0.01f;
      y *= 0.01f;
      break;
    case 60:
      x *= 100;
      y *= 100;
      break;
    default: break;
  }
  if (!psPointIsNumber(x, y)) return;
  const int32_t shape =
      operation_ == 1 || operation_ == 3 ? pfShapeForUse(operation_ == 3) : pfCurrentShape();
  switch (operation_) {
    case 1:
      if (hooks_.DefaultApertures) drawnApertures_.insert(aperture_);
      if (lastKind_ == 3 || penAway_) psEmit(curX_, curY_, pen::kMove, shape);
      psEmit(x, y, pen::kDraw, shape);
      break;
    case 2: psEmit(x, y, pen::kMove, shape); break;
    case 3: psEmit(x, y, pen::kFlash, shape); break;
    default: break;
  }
  if (operation_ >= 1 && operation_ <= 3) {
    lastKind_ = operation_;
    penAway_ = false;
  }
  previousOperation_ = operation_;
  curX_ = x;
  curY_ = y;
}

void Gerber::psTakeOffsets(float& i, float& j) {
  psNeedFormat();
  // An empty text is 0.
  if (!pendingI_.empty() && !format_.ConvertToSingle(pendingI_, i)) psMessage("I not read: " + pendingI_);
  if (!pendingJ_.empty() && !format_.ConvertToSingle(pendingJ_, j)) psMessage("J not read: " + pendingJ_);
  pendingI_.clear();
  pendingJ_.clear();
}

void Gerber::psArcOperation(int32_t gCode, float i, float j) {
  float x = lastX_, y = lastY_;
  if (!absolute_) {
    x = curX_ + lastX_;
    y = curY_ + lastY_;
    lastX_ = lastY_ = 0;
  }
  if (!psPointIsNumber(x, y)) return;
  // An arc leaves the drawn marks as they are: only a straight draw sizes a default as a line's.
  const int32_t shape = pfShapeForUse(false);
  // After a flash the records need a move to the arc's start; a host's arc starts there itself
  // (a move too would make an empty sub-path), except inside a region, which stays records.
  if ((lastKind_ == 3 || penAway_) && !(hooks_.Objects && !host_.Region)) psEmit(curX_, curY_, pen::kMove, shape);
  // Files that never state the quadrant mode draw their arcs in single-quadrant mode.
  if (!quadrantStated_) {
    quadrantStated_ = true;
    psEmit(0, 0, pen::kSingleQuadrant, 0);
  }
  psEmit(i, j, 8000 + gCode, shape);
  psEmit(x, y, pen::kDraw, 0);
  lastKind_ = 1;
  penAway_ = false;
  curX_ = x;
  curY_ = y;
}

bool Gerber::psPointIsNumber(float x, float y) {
  // An incremental step or a scale code can carry a point past the float range.
  if (std::isfinite(x) && std::isfinite(y)) return true;
  psMessage("operation beyond the number range left out");
  return false;
}

void Gerber::psEmit(float x, float y, int32_t pen, int32_t shape) {
  // The quadrant mode is no object: left out under clear polarity, the arcs after it would turn
  // about the wrong centre.
  const bool mode = pen == pen::kSingleQuadrant || pen == pen::kMultiQuadrant;
  if (clearPolarity_ && !mode) {
    if (!clearWarned_) {
      clearWarned_ = true;
      psMessage("objects under clear polarity (LPC) are left out");
    }
    return;
  }
  if (stepOpen_) stepped_.push_back(Emission{x, y, pen, shape, aperture_, curX_, curY_});
  psEmitNow(x, y, pen, shape, aperture_, curX_, curY_);
}

void Gerber::psEmitSelect() {
  // A selection is no object: clear polarity does not leave it out.
  if (stepOpen_) stepped_.push_back(Emission{0, 0, kSelectPen, 0, aperture_, curX_, curY_});
  psEmitNow(0, 0, kSelectPen, 0, aperture_, curX_, curY_);
}

void Gerber::psEmitNow(float x, float y, int32_t pen, int32_t shape, int32_t dCode, float fromX,
                       float fromY) {
  if (hooks_.Objects) {
    psHandToHost(x, y, pen, shape, dCode, fromX, fromY);
    return;
  }
  if (layer_ == nullptr || pen == kSelectPen) return;
  if (pen == pen::kFlash) {
    if (shape != 0) layer_->pfAddPad(x, y, shape, 0, 0, -1, 0, "", "", 0, 0);
    return;
  }
  layer_->pfAddLineArrayRecord(x, y, pen, shape, 0);
}

void Gerber::psHandToHost(float x, float y, int32_t pen, int32_t shape, int32_t dCode, float fromX,
                          float fromY) {
  HostPen& h = host_;
  auto record = [&](float rx, float ry, int32_t rpen, int32_t rshape) {
    if (layer_ != nullptr) layer_->pfAddLineArrayRecord(rx, ry, rpen, rshape, 0);
  };
  ParseObject o;
  o.DCode = dCode;
  o.FromX = fromX;
  o.FromY = fromY;
  o.AfterOperation = lastKind_ != 0;
  if (pen == kSelectPen) {
    hooks_.Objects(o);
    return;
  }
  if (pen == pen::kSingleQuadrant || pen == pen::kMultiQuadrant) {
    h.SingleQuadrant = pen == pen::kSingleQuadrant;
    return;
  }
  if (pen == pen::kRegionStart || pen == pen::kRegionEnd) {
    h.Region = pen == pen::kRegionStart;
    h.ArcPending = false;
    record(x, y, pen, shape);
    return;
  }
  if (pen::IsArc(pen)) {
    // The offsets wait for the end point, which the next draw gives.
    h.ArcPending = true;
    h.ArcPen = pen;
    h.ArcShape = shape;
    h.Clockwise = pen::IsClockwiseArc(pen);
    h.I = x;
    h.J = y;
    return;
  }
  if (pen == pen::kDraw && h.ArcPending) {
    h.ArcPending = false;
    // The arc starts at the parse's current point.
    double cx = static_cast<double>(fromX) + h.I, cy = static_cast<double>(fromY) + h.J;
    if (h.SingleQuadrant) gsSingleQuadrantCentre(fromX, fromY, x, y, h.I, h.J, h.Clockwise, cx, cy);
    float centreX = 0, centreY = 0, offsetX = 0, offsetY = 0;
    if (!platform::TryNarrowToSingle(cx, centreX) || !platform::TryNarrowToSingle(cy, centreY) ||
        !platform::TryNarrowToSingle(cx - fromX, offsetX) ||
        !platform::TryNarrowToSingle(cy - fromY, offsetY)) {
      psMessage("arc with a centre beyond the number range left out");
      return;
    }
    if (h.Region) {
      // Written with the centre's own offsets: the layer stays in its multi-quadrant mode.
      record(offsetX, offsetY, h.ArcPen, h.ArcShape);
      record(x, y, pen, shape);
    } else {
      o.What = ParseObject::Kind::Arc;
      o.X = x;
      o.Y = y;
      o.CentreX = centreX;
      o.CentreY = centreY;
      o.Clockwise = h.Clockwise;
      hooks_.Objects(o);
    }
  } else if (h.Region) {
    record(x, y, pen, shape);
  } else if (Steps(pen)) {
    o.What = pen == pen::kFlash  ? ParseObject::Kind::Flash
             : pen == pen::kMove ? ParseObject::Kind::Move
                                 : ParseObject::Kind::Draw;
    o.X = x;
    o.Y = y;
    hooks_.Objects(o);
  }
}

void Gerber::psStepRepeat(std::string_view statement) {
  if (stepOpen_) psCloseStepRepeat();
  std::string value[4];
  int active = -1;
  for (const char c : statement) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u == 'X')
      active = 0;
    else if (u == 'Y')
      active = 1;
    else if (u == 'I')
      active = 2;
    else if (u == 'J')
      active = 3;
    else if (active >= 0)
      value[active].push_back(c);
  }
  int32_t nx = 1, ny = 1;
  double dx = 0, dy = 0;
  // Counts are rounded ("X2.0" is two copies).
  if (!value[0].empty() && !platform::TryParseInt32(value[0], nx)) nx = 1;
  if (!value[1].empty() && !platform::TryParseInt32(value[1], ny)) ny = 1;
  if (!value[2].empty() && !platform::TryParseDouble(value[2], dx)) dx = 0;
  if (!value[3].empty() && !platform::TryParseDouble(value[3], dy)) dy = 0;
  if (nx < 1 || ny < 1) {
    psMessage("step and repeat with a count below 1 ignored");
    return;
  }
  // The work of a repeat is its copies times the records of its block, an empty block counting
  // one: copies past the records one parse may add can never be made, whatever the block holds.
  const int64_t copies = int64_t(nx) * ny;
  if (copies > kMaxSteppedRecords)
    throw platform::Error(platform::err::kOverflow, "Gerber",
                          "Step and repeat of " + platform::FormatInt(copies) + " copies exceeds " +
                              platform::FormatInt(kMaxSteppedRecords));
  float stepX = 0, stepY = 0;
  if (!platform::TryNarrowToSingle(dx, stepX) || !platform::TryNarrowToSingle(dy, stepY)) {
    psMessage("step and repeat with a step beyond the number range ignored");
    return;
  }
  if (int64_t(nx) * ny <= 1) return;
  const float stepDX = format_.ConvertAbsValToInches(stepX), stepDY = format_.ConvertAbsValToInches(stepY);
  // The last copy's offset is a number too.
  float farX = 0, farY = 0;
  if (!platform::TryNarrowToSingle(double(stepDX) * (nx - 1), farX) ||
      !platform::TryNarrowToSingle(double(stepDY) * (ny - 1), farY)) {
    psMessage("step and repeat with a step beyond the number range ignored");
    return;
  }
  stepOpen_ = true;
  stepNX_ = nx;
  stepNY_ = ny;
  stepDX_ = stepDX;
  stepDY_ = stepDY;
  stepped_.clear();
}

void Gerber::psCloseStepRepeat() {
  stepOpen_ = false;
  std::vector<Emission> block;
  block.swap(stepped_);
  if (block.empty()) return;
  const int64_t copies = int64_t(stepNX_) * stepNY_ - 1;
  const int64_t adds = copies * static_cast<int64_t>(block.size());
  if (adds > kMaxSteppedRecords - steppedMade_) {
    psMessage("step and repeat of " + platform::FormatInt(copies + 1) + " copies too large; one copy kept");
    return;
  }
  // Every copy's points are numbers: the block's farthest point moved by the last offset.
  double reachX = 0, reachY = 0;
  for (const Emission& e : block) {
    reachX = std::max({reachX, std::fabs(double(e.FromX)), Steps(e.Pen) ? std::fabs(double(e.X)) : 0.0});
    reachY = std::max({reachY, std::fabs(double(e.FromY)), Steps(e.Pen) ? std::fabs(double(e.Y)) : 0.0});
  }
  float farX = 0, farY = 0;
  if (!platform::TryNarrowToSingle(reachX + std::fabs(double(stepDX_) * (stepNX_ - 1)), farX) ||
      !platform::TryNarrowToSingle(reachY + std::fabs(double(stepDY_) * (stepNY_ - 1)), farY)) {
    psMessage("step and repeat beyond the number range; one copy kept");
    return;
  }
  // The layer's records of a copy follow those of the copy before: a block whose first drawing
  // record is a draw or an arc start gets a move to its own shifted start point before it (a host
  // that takes the objects starts each one where the parse's current point was).
  const bool records = !hooks_.Objects;
  size_t first = block.size();
  for (size_t k = 0; k < block.size() && first == block.size(); ++k)
    if (Steps(block[k].Pen) || pen::IsArc(block[k].Pen)) first = k;
  const bool startsDrawing =
      records && first < block.size() && (block[first].Pen == pen::kDraw || pen::IsArc(block[first].Pen));
  steppedMade_ += adds;
  for (int32_t a = 0; a < stepNX_; ++a) {
    for (int32_t b = 0; b < stepNY_; ++b) {
      if (a == 0 && b == 0) continue;
      const float ox = stepDX_ * static_cast<float>(a), oy = stepDY_ * static_cast<float>(b);
      for (size_t k = 0; k < block.size(); ++k) {
        const Emission& e = block[k];
        if (k == first && startsDrawing)
          psEmitNow(e.FromX + ox, e.FromY + oy, pen::kMove, e.Shape, e.DCode, e.FromX + ox, e.FromY + oy);
        if (Steps(e.Pen)) {
          psEmitNow(e.X + ox, e.Y + oy, e.Pen, e.Shape, e.DCode, e.FromX + ox, e.FromY + oy);
        } else {
          psEmitNow(e.X, e.Y, e.Pen, e.Shape, e.DCode, e.FromX + ox, e.FromY + oy);
        }
      }
    }
  }
  // The last copy's end is not the file's current point (the block's own end).
  if (records && first < block.size()) penAway_ = true;
}

}  // namespace qsb
