// RS-274X blocks, aperture statements, macro primitives and macro expressions.
#include "boardlib/gerber/rs274x.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qsb::rs274x {

namespace {
// The characters a block's text stops at (line ends, "%" and "*"), by character: the reader looks
// at every character of a file.
struct BlockStops {
  bool at[256];
  constexpr BlockStops() : at() {
    for (const char c : {'\r', '\n', '%', '*'}) at[static_cast<unsigned char>(c)] = true;
  }
};
constexpr BlockStops kBlockStops;
}  // namespace

bool BlockReader::Next(std::string& block) {
  block.clear();
  const size_t size = text_.size();
  if (pos_ >= size) return false;
  while (pos_ < size) {
    // The characters up to the next line end or terminator go in at once.
    size_t end = pos_;
    while (end < size && !kBlockStops.at[static_cast<unsigned char>(text_[end])]) ++end;
    if (end > pos_) {
      const size_t room = kMaxBlockLength - block.size();
      if (end - pos_ >= room) {
        // Too long: the characters that filled it are consumed, the block dropped.
        pos_ += room;
        block.clear();
        ++damaged_;
        return true;
      }
      block.append(text_.data() + pos_, end - pos_);
      pos_ = end;
      if (pos_ >= size) break;
    }
    const char c = text_[pos_++];
    if (c == '\r' || c == '\n') continue;
    if (c == '%') {
      if (block.empty()) {
        block.assign(1, '%');
      } else {
        block.push_back(c);
      }
      return true;
    }
    block.push_back(c);  // '*' ends the block
    return true;
  }
  // Cut off by the end of the text; trailing blanks alone are no damage.
  if (!Trim(block).empty()) ++damaged_;
  block.clear();
  return true;
}

bool BlockReader::Next(std::string_view& block, std::string& spill) {
  const size_t size = text_.size();
  if (pos_ >= size) return false;
  // Line ends before a block are passed over as Next passes them.
  while (pos_ < size && (text_[pos_] == '\r' || text_[pos_] == '\n')) ++pos_;
  if (pos_ >= size) {
    block = {};
    return true;
  }
  size_t end = pos_;
  while (end < size && !kBlockStops.at[static_cast<unsigned char>(text_[end])]) ++end;
  if (end < size && (text_[end] == '*' || text_[end] == '%') && end - pos_ < kMaxBlockLength) {
    block = text_.substr(pos_, end - pos_ + 1);
    pos_ = end + 1;
    return true;
  }
  const bool more = Next(spill);
  block = spill;
  return more;
}

FileBlockReader::FileBlockReader(const std::string& path, size_t pieceBytes)
    : path_(path), pieceBytes_(pieceBytes == 0 ? kPieceBytes : pieceBytes) {
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr)
    throw platform::Error(platform::err::kFileNotFound, "Gerber", "File not found: " + path);
}

FileBlockReader::FileBlockReader(std::FILE* file, const std::string& name, size_t pieceBytes)
    : path_(name), file_(file), pieceBytes_(pieceBytes == 0 ? kPieceBytes : pieceBytes) {
  if (file_ == nullptr)
    throw platform::Error(platform::err::kFileNotFound, "Gerber", "File not found: " + name);
}

FileBlockReader::~FileBlockReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool FileBlockReader::Refill() {
  piece_.clear();
  while (!atEnd_) {
    const size_t had = carry_.size();
    carry_.resize(had + pieceBytes_);
    const size_t n = std::fread(carry_.data() + had, 1, pieceBytes_, file_);
    carry_.resize(had + n);
    if (n < pieceBytes_) {
      if (std::ferror(file_))
        throw platform::Error(platform::err::kDeviceIO, "Gerber", "Could not read " + path_);
      atEnd_ = true;
      break;
    }
    // Up to the last block end read; the rest waits for the next piece.
    const size_t stop = carry_.find_last_of("*%", std::string::npos);
    if (stop != std::string::npos) {
      piece_.assign(carry_, 0, stop + 1);
      carry_.erase(0, stop + 1);
      return true;
    }
    if (carry_.size() >= kMaxPieceBytes) break;
  }
  piece_.swap(carry_);
  carry_.clear();
  return !piece_.empty();
}

bool FileBlockReader::Next(std::string_view& block, std::string& spill) {
  for (;;) {
    if (reader_.Next(block, spill)) return true;
    damaged_ += reader_.Damaged();
    base_ += piece_.size();
    reader_ = BlockReader(std::string_view{});
    if (!Refill()) return false;
    reader_ = BlockReader(piece_);
  }
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

namespace {

// Recursive descent over the expression grammar; depth bounds nested parentheses.
class ExpressionParser {
 public:
  ExpressionParser(std::string_view text, const std::vector<double>& variables)
      : text_(text), variables_(variables) {}

  bool Run(double& value) {
    if (!Sum(value, 0)) return false;
    Skip();
    return pos_ == text_.size() && std::isfinite(value);
  }

 private:
  static constexpr int kMaxDepth = 64;

  void Skip() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  char Peek() {
    Skip();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  bool Sum(double& value, int depth) {
    if (!Product(value, depth)) return false;
    for (char c = Peek(); c == '+' || c == '-'; c = Peek()) {
      ++pos_;
      double rhs = 0;
      if (!Product(rhs, depth)) return false;
      value = c == '+' ? value + rhs : value - rhs;
    }
    return true;
  }

  bool Product(double& value, int depth) {
    if (!Unary(value, depth)) return false;
    for (char c = Peek(); c == 'x' || c == 'X' || c == '/'; c = Peek()) {
      ++pos_;
      double rhs = 0;
      if (!Unary(rhs, depth)) return false;
      if (c == '/') {
        if (rhs != 0.0) value /= rhs;  // a zero divisor leaves the value as it was
      } else {
        value *= rhs;
      }
    }
    return true;
  }

  bool Unary(double& value, int depth) {
    const char c = Peek();
    if (c == '-' || c == '+') {
      if (depth >= kMaxDepth) return false;
      ++pos_;
      if (!Unary(value, depth + 1)) return false;
      if (c == '-') value = -value;
      return true;
    }
    return Operand(value, depth);
  }

  bool Operand(double& value, int depth) {
    const char c = Peek();
    if (c == '(') {
      if (depth >= kMaxDepth) return false;
      ++pos_;
      if (!Sum(value, depth + 1)) return false;
      if (Peek() != ')') return false;
      ++pos_;
      return true;
    }
    if (c == '$') {
      ++pos_;
      int64_t n = 0;
      const size_t start = pos_;
      while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
        if (n <= kMaxVariable) n = n * 10 + (text_[pos_] - '0');
        ++pos_;
      }
      if (pos_ == start) return false;
      value = (n >= 1 && static_cast<size_t>(n) <= variables_.size()) ? variables_[static_cast<size_t>(n - 1)]
                                                                      : 0.0;
      return true;
    }
    const size_t start = pos_;
    bool dot = false;
    while (pos_ < text_.size()) {
      const char d = text_[pos_];
      if (std::isdigit(static_cast<unsigned char>(d))) {
        ++pos_;
      } else if (d == '.' && !dot) {
        dot = true;
        ++pos_;
      } else {
        break;
      }
    }
    if (pos_ == start || (pos_ == start + 1 && dot)) return false;
    return platform::TryParseDouble(text_.substr(start, pos_ - start), value);
  }

  std::string_view text_;
  const std::vector<double>& variables_;
  size_t pos_ = 0;
};

std::vector<std::string> Split(std::string_view text, char delimiter) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(delimiter, start);
    items.emplace_back(
        Trim(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return items;
}

}  // namespace

bool Evaluate(std::string_view expression, const std::vector<double>& variables, double& value) {
  value = 0.0;
  double v = 0.0;
  if (!ExpressionParser(expression, variables).Run(v)) return false;
  value = v;
  return true;
}

size_t MinimumItems(int32_t code) {
  switch (code) {
    case 1: return 4;
    case 2:
    case 20: return 7;
    case 4: return 4;
    case 5: return 6;
    case 6: return 9;
    case 7: return 6;
    case 21:
    case 22: return 6;
    default: return 0;
  }
}

bool ParseMacroPrimitive(std::string_view block, MacroPrimitive& primitive, bool keepShort) {
  primitive = MacroPrimitive{};
  block = Trim(block);
  if (block.empty()) return false;
  if (block.front() == '$') {
    const size_t eq = block.find('=');
    if (eq == std::string_view::npos) return false;
    int32_t n = 0;
    if (!platform::TryParseInt32(Trim(block.substr(1, eq - 1)), n) || n < 1 || n > kMaxVariable) return false;
    primitive.Code = 100;
    primitive.Variable = n;
    primitive.Items.emplace_back(Trim(block.substr(eq + 1)));
    return true;
  }
  std::vector<std::string> items = Split(block, ',');
  int32_t code = 0;
  if (!platform::TryParseInt32(items.front(), code)) return false;
  const size_t minimum = MinimumItems(code);
  if (minimum == 0) return false;
  const bool isShort = items.size() - 1 < minimum;
  if (isShort && !keepShort) return false;
  primitive.Code = code;
  primitive.Short = isShort;
  primitive.Items.assign(items.begin() + 1, items.end());
  return true;
}

bool ParseApertureStatement(std::string_view text, ApertureStatement& statement, int32_t lowest) {
  statement = ApertureStatement{};
  text = Trim(text);
  size_t i = 0;
  // A "+" before the digits is the number's own.
  if (text.size() > 1 && text[0] == '+' && std::isdigit(static_cast<unsigned char>(text[1]))) text.remove_prefix(1);
  int64_t code = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    code = code * 10 + (text[i] - '0');
    if (code > std::numeric_limits<int32_t>::max()) return false;
    ++i;
  }
  // No digits at all is the number 0 (refused when `lowest` is above it). The number may carry
  // decimals ("11.0"): rounded, halves to even. A "." that no digit follows starts the name.
  if (i + 1 < text.size() && text[i] == '.' && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    const double rounded = platform::RoundHalfEven(platform::LeadingNumber(text.substr(0, i)));
    if (!(rounded <= std::numeric_limits<int32_t>::max())) return false;
    code = static_cast<int64_t>(rounded);
  }
  if (code < lowest) return false;
  const std::string_view rest = text.substr(i);
  const size_t comma = rest.find(',');
  statement.DCode = static_cast<int32_t>(code);
  statement.Name = std::string(Trim(rest.substr(0, comma)));
  // A name starts as an RS-274X macro name may: a letter, "_", "." or "$".
  const auto nameStart = [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$';
  };
  if (statement.Name.empty() || !nameStart(statement.Name.front())) return false;
  if (comma != std::string_view::npos) {
    const std::string_view mods = Trim(rest.substr(comma + 1));
    if (!mods.empty()) statement.Modifiers = Split(mods, 'X');
  }
  return true;
}

std::vector<double> ModifierValues(const std::vector<std::string>& modifiers, bool leadingNumber) {
  std::vector<double> values;
  values.reserve(modifiers.size());
  for (const std::string& m : modifiers) values.push_back(ModifierValue(m, leadingNumber));
  return values;
}

double ModifierValue(std::string_view modifier, bool leadingNumber) {
  double v = 0.0;
  if (!platform::TryParseDouble(modifier, v)) v = leadingNumber ? platform::LeadingNumber(modifier) : 0.0;
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace qsb::rs274x
