#pragma once
// The one error type that crosses library boundaries: a number, the source that raised it and a
// description. Standard numbers have one catalogue here so "raises error N" maps to one place.
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

namespace err {
// Standard runtime errors the model raises or traps.
inline constexpr int32_t kReturnWithoutGosub = 3;
inline constexpr int32_t kInvalidArgument = 5;  // "Invalid procedure call or argument"
inline constexpr int32_t kOverflow = 6;
inline constexpr int32_t kOutOfMemory = 7;
inline constexpr int32_t kSubscriptOutOfRange = 9;
inline constexpr int32_t kDivisionByZero = 11;
inline constexpr int32_t kTypeMismatch = 13;
inline constexpr int32_t kBadFileNameOrNumber = 52;
inline constexpr int32_t kFileNotFound = 53;
inline constexpr int32_t kBadFileMode = 54;
inline constexpr int32_t kFileAlreadyOpen = 55;
inline constexpr int32_t kDeviceIO = 57;
inline constexpr int32_t kFileAlreadyExists = 58;
inline constexpr int32_t kDiskFull = 61;
inline constexpr int32_t kInputPastEndOfFile = 62;
inline constexpr int32_t kPermissionDenied = 70;
inline constexpr int32_t kPathFileAccess = 75;
inline constexpr int32_t kPathNotFound = 76;
inline constexpr int32_t kObjectNotSet = 91;
inline constexpr int32_t kInvalidPropertyValue = 380;
inline constexpr int32_t kDuplicateKey = 457;
// First number of the range the libraries use for their own errors (message table entries).
inline constexpr int32_t kUserErrorBase = 1000;
}  // namespace err

// The standard description of a catalogued number; "Application-defined or object-defined error"
// for numbers outside the catalogue.
const char* StandardErrorDescription(int32_t number);

class Error : public std::runtime_error {
 public:
  // An empty description takes the standard one for the number.
  Error(int32_t number, std::string source = {}, std::string description = {});

  int32_t Number() const { return number_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }

  // Where reading a file failed, when a reader knows it: the line's number in the file (from 1)
  // and its text. Kept apart from the description, whose text users see unchanged.
  const std::optional<int64_t>& LineNumber() const { return lineNumber_; }
  const std::string& LineText() const { return lineText_; }
  // Sets the place unless one is known already (the innermost reader's place holds).
  void SetLineIfUnknown(int64_t number, std::string text);
  // Takes the place of `other`, when it has one and this error has none.
  void KeepLineOf(const Error& other);

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
  std::optional<int64_t> lineNumber_;
  std::string lineText_;
};

// A user's cancel of a long operation (a load, a compile). Not a failure: it is no Error, so no
// handler of failures takes it for one; the operation that offered the cancel catches it.
class Cancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "Cancelled by the user"; }
};

// Raises the standard error of a number, e.g. Raise(err::kSubscriptOutOfRange, "Layer").
[[noreturn]] void Raise(int32_t number, std::string source = {}, std::string description = {});

}  // namespace platform
