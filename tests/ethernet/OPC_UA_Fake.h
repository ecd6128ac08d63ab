#pragma once
// The fake OPC UA browse library (tests/libraries) put into the temporary program folder, and
// what it was handed at the last browse.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include "OPC_UA_Search.h"
#include "TestSupport.h"

class FakeBrowseLibrary {
 public:
  enum Build { Whole, Lacking };
  // Into the program folder in force (a TempBaseDir of the test).
  explicit FakeBrowseLibrary(Build build = Whole) {
    const QString built =
        QStringLiteral(VELTANOR_OPC_UA_FAKE "/%1/").arg(build == Whole ? "whole" : "lacking") +
        QFileInfo(OPC_UA_Search_Path()).fileName();
    EXPECT_TRUE(QFile::copy(built, OPC_UA_Search_Path())) << built.toStdString();
    qputenv("OPC_UA_FAKE_RECORD", recordPath().toLocal8Bit());
  }
  ~FakeBrowseLibrary() { qunsetenv("OPC_UA_FAKE_RECORD"); }

  // The record's line `key` ("address", "user", "returned", ...) as its bytes; empty when the
  // line is missing.
  QByteArray received(const char* key) const {
    for (const QByteArray& line : readFileBytes(recordPath()).split('\n'))
      if (line.startsWith(QByteArray(key) + '=')) return line.mid(qsizetype(std::strlen(key)) + 1);
    return {};
  }

 private:
  QString recordPath() const { return dir_.filePath(QStringLiteral("received.txt")); }
  QTemporaryDir dir_;
};
