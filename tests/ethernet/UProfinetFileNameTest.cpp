#include "UProfinetFileName.h"

#include <gtest/gtest.h>

#include "UComon.h"

namespace {

TEST(GsdmlFileName, UserPartJoinsWithOneUnderscoreAndOnlyWhenNotBlank) {
  const QString first = gsdmlFirstFixedPart(QStringLiteral("Veltanor"));
  const QString second = gsdmlSecondFixedPart(QDate(2026, 3, 7));
  EXPECT_EQ(first, QStringLiteral("GSDML-V2.25-Veltanor-"));
  EXPECT_EQ(second, QStringLiteral("-20260307.xml"));

  const struct {
    const char* user;
    const char* name;
  } cases[] = {
      {"", "GSDML-V2.25-Veltanor--20260307.xml"},
      {" \t ", "GSDML-V2.25-Veltanor--20260307.xml"},
      {"_A", "GSDML-V2.25-Veltanor-_A-20260307.xml"},
      {"A", "GSDML-V2.25-Veltanor-_A-20260307.xml"},
      {" A ", "GSDML-V2.25-Veltanor-_ A -20260307.xml"},
      {"Line4", "GSDML-V2.25-Veltanor-_Line4-20260307.xml"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(composeGsdmlFileName(first, QString::fromUtf8(c.user), second), QString::fromUtf8(c.name))
        << c.user;
}

}  // namespace
