// The shared DXF pair writer: code columns, the two number forms and the entity records.
#include <gtest/gtest.h>

#include "boardlib/drawings/dxf_entities.h"
#include "boardlib/drawings/dxf_pairs.h"
#include "platform/core/text_file.h"

namespace qsb {
namespace {

TEST(DXFPairWriterTest, CodesAndNumbersInBothForms) {
  platform::MemoryTextWriter padded, plain;
  DXFPairWriter(padded).Number(10, 1.0f);
  DXFPairWriter(padded).Pair(0, "EOF");
  DXFPairWriter(plain, true, true).Number(10, 1.0f);
  DXFPairWriter(plain, true, true).Pair(100, "X");
  EXPECT_EQ(padded.Text(), " 10\r\n1.0\r\n  0\r\nEOF\r\n");
  EXPECT_EQ(plain.Text(), "10\r\n1\r\n100\r\nX\r\n");
}

TEST(DXFPairWriterTest, EntityRecordsKeepExponentNumbersValid) {
  // A tiny radius is written in plain decimals, never in exponent form.
  platform::MemoryTextWriter out;
  gsWriteDXFCircle(out, "Cutouts", 2.0f, 0.5f, 1e-5f);
  EXPECT_EQ(out.Text(), "CIRCLE\r\n  8\r\nCutouts\r\n 10\r\n2.0\r\n 20\r\n0.5\r\n 40\r\n0.00001\r\n  0\r\n");
}

TEST(DXFPairWriterTest, NumbersAreShortestPlainDecimals) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{1, "1.0"},
               {0.5f, "0.5"},
               {-2, "-2.0"},
               {0, "0.0"},
               {0.034f, "0.034"},
               {1.5e-5f, "0.000015"},
               {-1e-6f, "-0.000001"},
               {12345678, "12345680.0"},
               {1e10f, "10000000000.0"},
               {0.0385f, "0.0385"}};
  for (const Case& c : cases) EXPECT_EQ(gfDXFNumber(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace qsb
