#include "platform/core/error.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(Error, CarriesNumberSourceAndStandardDescription) {
  struct Case {
    int32_t number;
    const char* description;
  } cases[] = {{err::kInvalidArgument, "Invalid procedure call or argument"},
               {err::kOverflow, "Overflow"},
               {err::kSubscriptOutOfRange, "Subscript out of range"},
               {err::kTypeMismatch, "Type mismatch"},
               {err::kFileNotFound, "File not found"},
               {err::kInputPastEndOfFile, "Input past end of file"},
               {err::kDuplicateKey, "This key is already associated with an element of this collection"},
               {1011, "Application-defined or object-defined error"}};
  for (const auto& c : cases) {
    Error e(c.number, "Layer");
    EXPECT_EQ(e.Number(), c.number);
    EXPECT_EQ(e.Source(), "Layer");
    EXPECT_EQ(e.Description(), c.description);
    EXPECT_STREQ(e.what(), c.description);
  }
  Error own(1011, "Products", "Bad Line, Products, Line: <x>");
  EXPECT_EQ(own.Description(), "Bad Line, Products, Line: <x>");
  EXPECT_THROW(Raise(err::kOverflow), Error);
}

}  // namespace
