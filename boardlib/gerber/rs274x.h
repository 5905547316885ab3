#pragma once
// The RS-274X pieces shared by every Gerber reader: the block reader, aperture macro
// definitions and their arithmetic expressions. Nothing here knows a layer or a board: a reader
// takes blocks, macro records and values and keeps its own output.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qsb::rs274x {

// The longest block taken; a longer run without a terminator is dropped.
inline constexpr size_t kMaxBlockLength = 32766;
// The highest macro variable number ($n) that can be set or read.
inline constexpr int32_t kMaxVariable = 9999;

// Cuts the text of a file into blocks: characters up to and including the first "*" or "%"
// ("%" alone is a block of its own); carriage returns and line feeds are dropped. A run of
// kMaxBlockLength characters without a terminator and a block cut off by the end of the text
// come back as one empty block, flagged by Damaged(). Returned blocks are not trimmed.
class BlockReader {
 public:
  explicit BlockReader(std::string_view text) : text_(text) {}
  // The next block; false at the end of the text.
  bool Next(std::string& block);
  // The same block as a view: into the text when it lies there whole (no line end inside it),
  // else into `spill`, which holds it.
  bool Next(std::string_view& block, std::string& spill);
  // Characters consumed so far.
  size_t Position() const { return pos_; }
  // Blocks dropped because they were too long or cut off.
  int32_t Damaged() const { return damaged_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int32_t damaged_ = 0;
};

// The blocks of a file as BlockReader gives them for its whole text, read a piece at a time: a
// piece ends just after a "*" or "%" (or at the end of the file), so no block is split between
// two pieces. Memory holds one piece, not the file: a run of kMaxPieceBytes without any "*" or
// "%" (no block of a Gerber file, only a damaged one) is cut there, as the end of a text cuts it.
class FileBlockReader {
 public:
  static constexpr size_t kPieceBytes = size_t(1) << 20;
  static constexpr size_t kMaxPieceBytes = size_t(16) << 20;
  // Opens the file; raises file-not-found when it cannot.
  explicit FileBlockReader(const std::string& path, size_t pieceBytes = kPieceBytes);
  // Reads a stream already open (owned from here on, closed with the reader); `name` is the
  // file's name in messages.
  FileBlockReader(std::FILE* file, const std::string& name, size_t pieceBytes = kPieceBytes);
  ~FileBlockReader();
  FileBlockReader(const FileBlockReader&) = delete;
  FileBlockReader& operator=(const FileBlockReader&) = delete;
  // The next block (see BlockReader); the view holds until the next call. False at the end of
  // the file. A read error raises device I/O.
  bool Next(std::string_view& block, std::string& spill);
  // Characters consumed so far.
  uint64_t Position() const { return base_ + reader_.Position(); }
  // Blocks dropped because they were too long or cut off.
  int32_t Damaged() const { return damaged_ + reader_.Damaged(); }

 private:
  // The next piece into `piece_`; false when the file has no more.
  bool Refill();

  std::string path_;
  std::FILE* file_ = nullptr;
  size_t pieceBytes_;
  std::string piece_, carry_;
  BlockReader reader_{std::string_view{}};
  uint64_t base_ = 0;
  int32_t damaged_ = 0;
  bool atEnd_ = false;
};

// Blanks (space, tab) removed from both ends.
std::string_view Trim(std::string_view text);

// The value of a macro expression: decimal numbers, "$n" variables (`variables[n - 1]`; an
// unset or out-of-range one counts 0), "+", "-", "x" or "X" and "/" ("x" and "/" bind first),
// unary minus and plus, and parentheses; blanks are ignored. A division by zero gives 0.
// False (and 0) for a text that is not such an expression.
bool Evaluate(std::string_view expression, const std::vector<double>& variables, double& value);

// One primitive of an aperture macro as the file states it: its code and its items after the
// code, as expression texts. Code 0 (comments) is not kept; a variable definition "$n=expr" is
// code 100 with `Variable` n and the expression as its only item.
struct MacroPrimitive {
  int32_t Code = 0;
  int32_t Variable = 0;
  std::vector<std::string> Items;
  // Fewer items than the code needs: kept only for a host that reads the missing ones as 0;
  // the board library's own macro shapes leave it out.
  bool Short = false;
};

struct MacroDefinition {
  std::string Name;
  std::vector<MacroPrimitive> Primitives;
};

// The least number of items after the code of each primitive kind; 0 for an unknown code.
size_t MinimumItems(int32_t code);
// Reads one macro body block (without "*" or "%"); false when it defines nothing (a comment,
// an unknown code, too few items or a variable number outside 1 .. kMaxVariable). With
// `keepShort` a known code with too few items is read too, marked `Short`.
bool ParseMacroPrimitive(std::string_view block, MacroPrimitive& primitive, bool keepShort = false);

// The aperture definition statement after "ADD": the D code (the digits before the first
// letter), the template name (up to the first ",") and its modifiers (split at "X", trimmed).
// False when there are no digits, the number is outside `lowest` (10 unless given) .. 2^31 - 1,
// or there is no name.
struct ApertureStatement {
  int32_t DCode = 0;
  std::string Name;
  std::vector<std::string> Modifiers;
};
bool ParseApertureStatement(std::string_view text, ApertureStatement& statement, int32_t lowest = 10);

// The modifier list of an aperture, as numbers: `macroParameters` start at $1.
std::vector<double> ModifierValues(const std::vector<std::string>& modifiers, bool leadingNumber = false);
// One modifier's value: the number its text is; a text that is not wholly a number is 0, or with
// `leadingNumber` the number it starts with ("0.02abc" is 0.02).
double ModifierValue(std::string_view modifier, bool leadingNumber = false);

}  // namespace qsb::rs274x
