/*
 * Checks the exact bytes CrLfLines returns for text, empty and blank lines.
 */
#include "CrLfLines.h"

#include <gtest/gtest.h>

TEST(CrLfLines, EveryLineTheLastOneAndBlankOnesTooEndsWithCrLf) {
  platform::CrLfLines out;
  out.add("[FileInfo]");
  out.add({"a=1", ""});
  out.blank(2);
  // Without an argument this adds one empty line, the last of four in a row.
  out.add();
  EXPECT_EQ(out.take(), QByteArray("[FileInfo]\r\na=1\r\n\r\n\r\n\r\n\r\n"));
}
