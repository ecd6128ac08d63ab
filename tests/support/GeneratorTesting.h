#pragma once
// What the tests of the file generators share: an open project in a temporary folder, and
// parameterised cases over hand-written golden files in tests/data.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cctype>
#include <span>
#include <string>

#include "FormRegistration.h"
#include "TestSupport.h"
#include "UComon.h"

// An open project in a temporary folder with its "ParGen.xml" path set (the file itself is not
// there until parGen() writes it), and the texts of the forms one folder registers; no project is
// open again afterwards.
class TempProject {
 public:
  explicit TempProject(std::span<const FormRegistration> forms) {
    Set_Default_Texts(registeredTexts(forms));
    Load_Text_Table();
    Project_Dir = dir_.path();
    File_ParGen = file(QStringLiteral("ParGen.xml"));
  }
  ~TempProject() {
    Project_Dir.clear();
    File_ParGen.clear();
  }
  QString file(const QString& name) const { return dir_.filePath(name); }
  void parGen(const QByteArray& xml) const { writeFileBytes(File_ParGen, xml); }

 private:
  QTemporaryDir dir_;
};

// Names each case after its golden file (a case type with a `file` member).
template <class Case>
std::string goldenFileTestName(const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.file;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}
