// Public M-Bus sample files, read in place: wired frames against the records another decoder
// found in them, wireless telegrams against the meter identity and totals another decoder
// printed, and malformed frames that must decode without harm.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "DecoderFixture.h"
#include "TestSupport.h"

namespace {

const QString kMBus = corporaPath(QStringLiteral("mbus"));

// A file that cannot be opened reads as empty, so a missing XML file or key table gives no records
// or keys instead of an error here.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<quint8> hexFile(const QString& path) {
  QByteArray text = readAll(path);
  text.replace(' ', "").replace('\n', "").replace('\r', "");
  return hexBytes(text.constData());
}

// Sorted by name, so the order of the frames does not depend on the file system. A folder that
// does not exist gives an empty list, which the callers catch by counts or an emptiness check.
QStringList filesIn(const QString& folder, const QString& pattern) {
  const QDir dir(folder);
  QStringList paths;
  for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name)) paths << dir.filePath(name);
  return paths;
}

class CorpusTest : public DecoderTest {
 protected:
  // Placed in SetUp, so that a skip raised here keeps the bodies of the derived tests from
  // running.
  void SetUp() override { SKIP_WITHOUT_CORPORA(); }
};

// --- wired frames -----------------------------------------------------------------------------

struct ExpectedRecord {
  QString function;
  qint64 storage = 0, tariff = 0, device = 0;
  // Kept as text, because a value need not be an integer; the test converts it where rawInteger
  // has a result to set against it.
  QString value;
};

// The data records of the other decoder's output, without the manufacturer-specific ones, which
// this program does not keep.
std::vector<ExpectedRecord> expectedRecords(const QString& xmlPath) {
  std::vector<ExpectedRecord> records;
  QXmlStreamReader xml(readAll(xmlPath));
  // Points at the record being filled and is set again after each emplace_back, which may move the
  // vector's storage. While it is null, elements ahead of the first DataRecord are passed over.
  ExpectedRecord* current = nullptr;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QLatin1String("DataRecord")) {
      records.emplace_back();
      current = &records.back();
    } else if (current && name == QLatin1String("Function")) {
      current->function = xml.readElementText();
    } else if (current && name == QLatin1String("StorageNumber")) {
      current->storage = xml.readElementText().toLongLong();
    } else if (current && name == QLatin1String("Tariff")) {
      current->tariff = xml.readElementText().toLongLong();
    } else if (current && name == QLatin1String("Device")) {
      current->device = xml.readElementText().toLongLong();
    } else if (current && name == QLatin1String("Value")) {
      current->value = xml.readElementText();
    }
  }
  // Done after the loop, because a record's function is known only once its child element has been
  // read, and erasing earlier would leave `current` dangling. A parse error also ends the loop, so
  // the records read up to then are returned.
  std::erase_if(records, [](const ExpectedRecord& r) {
    return r.function.startsWith("Manufacturer specific") || r.function.startsWith("More records follow");
  });
  return records;
}

// The mask keeps the index within the four words, whatever the decoder put in the function field.
QString functionWord(int function) {
  static const char* const kWords[] = {"Instantaneous value", "Maximum value", "Minimum value",
                                       "Value during error state"};
  return QString::fromLatin1(kWords[function & 3]);
}

// The integer in a record's data bytes as the other decoder prints it: signed little-endian or
// BCD. Nothing for reals, dates, texts and variable lengths.
std::optional<QString> rawInteger(const TVariable_MBus& v) {
  const std::vector<quint8> data = hexBytes(v.totdati.toLatin1().constData());
  if (v.type_data == 20 || data.empty()) return std::nullopt;
  if (v.Is_BCD) {
    QString digits;
    // The lowest digits come first in the data, so the bytes are walked from the last: 78 56 34 12
    // becomes "12345678". A top nibble F stands for minus: 34 F2 gives "f234", then "-234".
    for (auto b = data.rbegin(); b != data.rend(); ++b)
      digits += QStringLiteral("%1").arg(*b, 2, 16, QLatin1Char('0'));
    if (digits.startsWith(QLatin1Char('f'))) digits.replace(0, 1, QLatin1Char('-'));  // the sign nibble
    return digits;
  }
  if (v.dimension == 5 || v.dimension == 0xD || data.size() > 8) return std::nullopt;
  quint64 bits = 0;
  // The last byte is the highest, so it is shifted in first.
  for (std::size_t i = data.size(); i-- > 0;) bits = bits << 8 | data[i];
  const int width = int(data.size()) * 8;
  // Moves the value's top bit to bit 63 and back, which spreads the sign: FE FF gives 0xFFFE with
  // a width of 16, and after the shifts by 48 the result is -2.
  const qint64 value = width == 64 ? qint64(bits) : qint64(bits << (64 - width)) >> (64 - width);
  return QString::number(value);
}

class WiredCorpus : public CorpusTest {};

TEST_F(WiredCorpus, RecordsMatchTheOtherDecoderOnStructureAndRawData) {
  int framesCompared = 0, valuesCompared = 0;
  for (const QString& hexPath : filesIn(kMBus + "/libmbus/test-frames", "*.hex")) {
    const std::vector<quint8> frame = hexFile(hexPath);
    // Only answers with the fixed header this program reads (CI 0x72).
    if (frame.size() < 21 || frame[0] != 0x68 || frame[6] != 0x72) continue;
    // LVAR 0xF0 announces a real of no bytes; the other decoder reads the rest as its data.
    if (hexPath.endsWith(QLatin1String("example_binary16_lvar.hex"))) continue;
    QString xmlPath = hexPath;
    xmlPath.replace(QLatin1String(".hex"), QLatin1String(".xml"));
    const std::vector<ExpectedRecord> expected = expectedRecords(xmlPath);

    // Emptied for each file, so that wired[0] below belongs to this frame.
    wired.clear();
    bool last = false;
    ASSERT_EQ(decoder.addWiredFrame(frame, -1, last), 0) << hexPath.toStdString();
    const TVariable_MBus_List& got = wired[0]->List_Var;
    // Records are paired by index, so after a difference in count the pairs would no longer belong
    // together; the frame is reported once and the loop goes on with the next file.
    if (got.size() != expected.size()) {
      ADD_FAILURE() << hexPath.toStdString() << ": " << got.size() << " records, expected "
                    << expected.size();
      continue;
    }
    ++framesCompared;
    for (std::size_t i = 0; i < got.size(); ++i) {
      const TVariable_MBus& v = *got[i];
      const ExpectedRecord& e = expected[i];
      EXPECT_EQ(functionWord(v.function_fild), e.function) << hexPath.toStdString() << " record " << i;
      EXPECT_EQ(v.storage_number, e.storage) << hexPath.toStdString() << " record " << i;
      EXPECT_EQ(v.tarif, e.tariff) << hexPath.toStdString() << " record " << i;
      EXPECT_EQ(v.device, e.device) << hexPath.toStdString() << " record " << i;
      // Compares the unscaled integer. Both sides go through toLongLong, so leading zeros of BCD
      // text do not matter: "00001234" equals "1234".
      if (const auto raw = rawInteger(v); raw && !v.VIFE.contains("$")) {
        EXPECT_EQ(raw->toLongLong(), e.value.toLongLong())
            << hexPath.toStdString() << " record " << i << " " << v.totdati.toStdString();
        ++valuesCompared;
      }
    }
  }
  // Lower bounds on the work done, since the skips above, or an empty folder, would otherwise let
  // the test pass without comparing anything.
  EXPECT_GE(framesCompared, 70);
  EXPECT_GE(valuesCompared, 500);
}

TEST_F(WiredCorpus, MalformedFramesAndEveryPrefixDecodeWithoutHarm) {
  const QStringList paths = filesIn(kMBus + "/libmbus/error-frames", "*.hex");
  ASSERT_FALSE(paths.isEmpty());
  for (const QString& path : paths + filesIn(kMBus + "/libmbus/test-frames", "*.hex")) {
    const std::vector<quint8> frame = hexFile(path);
    // Runs from the empty frame to the whole one, so a frame of 30 bytes gives 31 calls.
    for (std::size_t n = 0; n <= frame.size(); ++n) {
      wired.clear();
      bool last = false;
      // The return value is ignored, because a cut frame may be accepted or refused; what counts
      // is that the call comes back. The vector holds exactly n bytes, so a memory checker can
      // notice a read past the cut.
      decoder.addWiredFrame(std::vector<quint8>(frame.begin(), frame.begin() + std::ptrdiff_t(n)), -1, last);
    }
  }
}

// --- wireless telegrams -----------------------------------------------------------------------

struct Simulated {
  std::vector<quint8> telegram;
  QJsonObject json;
  bool computedValues = false;  // the printed values went through formulas or a shell of the test
};

std::vector<Simulated> simulatedTelegrams() {
  std::vector<Simulated> all;
  // The class contains the bar itself, so the greedy match runs to the last bar it can reach, and
  // text behind that is left out: "telegram=|2E44_9315|+5" captures "|2E44_9315|", which becomes
  // 2E449315 once the separators are removed.
  const QRegularExpression telegramLine(QStringLiteral("^telegram=(\\|?[0-9A-Fa-f_|# ]+\\|)"));
  for (const QString& path : filesIn(kMBus + "/wmbus", "simulation_*.txt")) {
    const QStringList lines = QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const auto match = telegramLine.match(lines[i]);
      if (!match.hasMatch()) continue;
      QString hex = match.captured(1);
      hex.remove(QRegularExpression(QStringLiteral("[|_# ]")));
      Simulated s;
      s.computedValues = path.contains(QLatin1String("shell")) || path.contains(QLatin1String("formulas"));
      s.telegram = hexBytes(hex.toLatin1().constData());
      // The expected output is the line right after the telegram. Without one the object stays
      // empty, its id reads as "", and the test makes neither the identity nor the total
      // comparison.
      if (i + 1 < lines.size() && lines[i + 1].startsWith(QLatin1Char('{')))
        s.json = QJsonDocument::fromJson(lines[i + 1].toUtf8()).object();
      // Short telegrams are dropped so that the CI byte at index 10 exists. s.telegram has to be
      // tested before s is moved.
      if (s.telegram.size() > 11) all.push_back(std::move(s));
    }
  }
  return all;
}

std::map<QString, TAESKey128> meterKeys() {
  std::map<QString, TAESKey128> keys;
  for (const QByteArray& line : readAll(kMBus + "/wmbus/meters_from_tests.tsv").split('\n')) {
    const QList<QByteArray> fields = line.trimmed().split('\t');
    // Trimming also removes a trailing tab, so a line with an empty key has fewer than six fields
    // and drops out. The key must be 32 digits long, which fills the 16 bytes exactly. If an id
    // occurs again, the later line replaces the earlier key.
    if (fields.size() == 6 && fields[5].size() == 32 && fields[0] != "simulation_bad_keys.txt")
      keys[QString::fromLatin1(fields[4])] = hexArray<16>(fields[5].constData());
  }
  return keys;
}

class WirelessCorpus : public CorpusTest {};

TEST_F(WirelessCorpus, MetersAreIdentifiedAndPlainTotalsRead) {
  const std::vector<Simulated> telegrams = simulatedTelegrams();
  ASSERT_GT(telegrams.size(), 100u);
  const std::map<QString, TAESKey128> keys = meterKeys();
  int identified = 0, totals = 0;
  for (const Simulated& s : telegrams) {
    const QString id = s.json.value("id").toString();
    // Ten link-layer bytes come first: length, C, two of the maker, four of the identity, version
    // and type.
    const quint8 ci = s.telegram[10];
    wireless.clear();
    // The text from toHex is a temporary that lives to the end of this statement, so the pointer
    // must not be kept beyond it.
    receive(telit(reinterpret_cast<const char*>(toHex(s.telegram).constData())));
    ASSERT_EQ(wireless.size(), 1u);
    // The key is stored on the slave entry, which exists only after a first reception. The
    // telegram is therefore received once without the key and again with it.
    if (const auto key = keys.find(id); key != keys.end()) {
      slave().Key = key->second;
      slave().Enable_Key = true;
      receive(telit(reinterpret_cast<const char*>(toHex(s.telegram).constData())));
    }
    // The link layer names the meter unless a long header follows the CI directly.
    const bool linkNames = ci == 0x7A || (ci == 0x8C && s.telegram[13] != 0x72) ||
                           (ci == 0x8D && s.telegram.size() > 19 && s.telegram[19] != 0x72);
    // The other decoder prints one maker's meters (HYD) by the bytes two places later.
    const bool shiftedIdentity = s.telegram[2] == 0x24 && s.telegram[3] == 0x23;
    // After CI 0x8C two bytes precede the next CI, hence index 13; after 0x8D there are eight,
    // hence 19. Telegrams with another CI, or without a printed id, are received but not compared.
    if (!id.isEmpty() && (linkNames || ci == 0x72) && !shiftedIdentity) {
      // The address holds one decimal digit per nibble, so eight zero-padded hex digits give the
      // printed id: 0x00012345 reads "00012345".
      EXPECT_EQ(QStringLiteral("%1").arg(quint32(slave().ALA_Address), 8, 16, QLatin1Char('0')), id)
          << toHex(s.telegram).constData();
      ++identified;
    }
    // A telegram still encrypted after the second reception has no readable total, and computed
    // values need not equal a record of the telegram.
    if (!s.json.contains("total_m3") || slave().Cripted || s.computedValues) continue;
    for (const auto& v : slave().List_Var) {
      // Function 0 is the instantaneous value; together with storage 0 and tariff 0 this picks the
      // current total, not a stored or tariff reading. The first match ends the search, so a
      // telegram adds at most one to `totals`.
      if (v->type_data == 2 && v->storage_number == 0 && v->tarif == 0 && v->function_fild == 0 &&
          v->Desc_Type_Data == "Volume m3") {
        EXPECT_NEAR(v->ValueStr.toDouble(), s.json.value("total_m3").toDouble(), 1e-9)
            << toHex(s.telegram).constData();
        ++totals;
        break;
      }
    }
  }
  // Guards against passing on skips alone, as in the wired test.
  EXPECT_GE(identified, 85);
  EXPECT_GE(totals, 30);
}

}  // namespace
