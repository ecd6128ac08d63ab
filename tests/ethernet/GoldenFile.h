#pragma once
// Parameterised tests over hand-written golden files in tests/data.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names each case after its golden file (a case type with a `file` member).
template <class Case>
std::string goldenFileTestName(const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.file;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}
