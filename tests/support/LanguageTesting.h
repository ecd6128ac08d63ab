#pragma once
// English chosen over a temporary language folder, with the default texts of the test's layer;
// the text table is loaded again from them afterwards.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestSupport.h"
#include "UComon.h"
#include "ULanguage.h"

class LanguageFolder : public ::testing::Test {
 protected:
  explicit LanguageFolder(std::vector<DefaultTextBlock> texts) : texts_(std::move(texts)) {}

  void SetUp() override {
    Set_Default_Texts(texts_);
    Language_Dir = base.path();
    Language_Name = QStringLiteral("English");
  }
  void TearDown() override { Load_Text_Table(); }

  QString writeLanguage(const QString& name, const QByteArray& bytes) {
    const QString path = base.file(name + QStringLiteral(".lng"));
    writeFileBytes(path, bytes);
    return path;
  }

  TempBaseDir base;

 private:
  std::vector<DefaultTextBlock> texts_;
};
