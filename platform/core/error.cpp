/*
 * Builds the program's exceptions from an error number, filling in a standard text where the
 * caller gives none, and lets the place of a failed read be added while the error travels up.
 */
#include "platform/core/error.h"

namespace platform {

// The result is a string literal, never null and valid for the whole run; 1000 (kUserErrorBase)
// has no case and takes the default text.
const char* StandardErrorDescription(int32_t number) {
  switch (number) {
    case err::kReturnWithoutGosub: return "Return without GoSub";
    case err::kInvalidArgument: return "Invalid procedure call or argument";
    case err::kOverflow: return "Overflow";
    case err::kOutOfMemory: return "Out of memory";
    case err::kSubscriptOutOfRange: return "Subscript out of range";
    case err::kDivisionByZero: return "Division by zero";
    case err::kTypeMismatch: return "Type mismatch";
    case err::kBadFileNameOrNumber: return "Bad file name or number";
    case err::kFileNotFound: return "File not found";
    case err::kBadFileMode: return "Bad file mode";
    case err::kFileAlreadyOpen: return "File already open";
    case err::kDeviceIO: return "Device I/O error";
    case err::kFileAlreadyExists: return "File already exists";
    case err::kDiskFull: return "Disk full";
    case err::kInputPastEndOfFile: return "Input past end of file";
    case err::kPermissionDenied: return "Permission denied";
    case err::kPathFileAccess: return "Path/File access error";
    case err::kPathNotFound: return "Path not found";
    case err::kObjectNotSet: return "Object variable or With block variable not set";
    case err::kInvalidPropertyValue: return "Invalid property value";
    case err::kDuplicateKey: return "This key is already associated with an element of this collection";
    default: return "Application-defined or object-defined error";
  }
}

static std::string DescriptionOrStandard(int32_t number, std::string description) {
  return description.empty() ? std::string(StandardErrorDescription(number)) : description;
}

// The base class is initialised before the members, so it gets a copy of the description and only
// description_ may move from it; what() and Description() thus hold the same text.
Error::Error(int32_t number, std::string source, std::string description)
    : std::runtime_error(DescriptionOrStandard(number, description)),
      number_(number),
      source_(std::move(source)),
      description_(DescriptionOrStandard(number, std::move(description))) {}

void Error::SetLineIfUnknown(int64_t number, std::string text) {
  if (lineNumber_) return;
  lineNumber_ = number;
  lineText_ = std::move(text);
}

// The test comes first because dereferencing an empty optional is undefined.
void Error::KeepLineOf(const Error& other) {
  if (other.lineNumber_) SetLineIfUnknown(*other.lineNumber_, other.lineText_);
}

// Raise(err::kOverflow) throws number 6 with an empty source and the description "Overflow".
void Raise(int32_t number, std::string source, std::string description) {
  throw Error(number, std::move(source), std::move(description));
}

}  // namespace platform
