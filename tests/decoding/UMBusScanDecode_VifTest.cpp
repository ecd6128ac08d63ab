// VIF and VIFE meanings: groups, extension codes, descriptions, scaling and value texts.

#include "DecoderFixture.h"

namespace {

class VifMeanings : public DecoderTest {
 protected:
  // The only record of a block.
  const TVariable_MBus& record(const char* hex) {
    list.clear();
    const std::vector<quint8> block = hexBytes(hex);
    decoder.Decode_Data_Records(list, int(block.size()) - 1, block);
    EXPECT_EQ(list.size(), 1u) << hex;
    if (list.empty()) list.push_back(std::make_unique<TVariable_MBus>());
    return *list[0];
  }

  TVariable_MBus_List list;
};

struct Meaning {
  const char* block;
  int group;
  int extension;
  const char* description;
  const char* value;
};

TEST_F(VifMeanings, TableRowsGiveGroupCodeDescriptionAndScaledValue) {
  const Meaning cases[] = {
      {"04 13 D2 04 00 00", 2, 0, "Volume m3", "1.234"},
      {"09 05 12", 0, 0, "Energy Wh", "1200"},
      {"0B 05 56 34 12", 0, 0, "Energy Wh", "12345600"},
      {"0A 78 23 F1", 23, 0, "Fabrication No", "-123"},
      {"0E 09 01 00 00 00 00 01", 1, 0, "Energy J", "100000000010"},
      {"01 23 FF", 4, 0, "On Time Days", "-1"},
      {"02 5A E8 03", 12, 0, "Flow Temperature \u00B0C", "100"},
      {"03 3F 00 00 80", 8, 0, "Volume Flow m3/h", "-83886080"},
      {"06 4F 01 00 00 00 00 00", 10, 0, "Volume Flow ext. m3/s", "0.01"},
      {"05 13 00 00 C0 3F", 2, 0, "Volume m3", "0.0015"},
      {"07 07 FF FF FF FF FF FF FF 7F", 0, 0, "Energy Wh", "9.22337203685478E+22"},
      {"01 6E 07", 22, 0, "Units for H.C.A.", "7"},
      {"01 6F 07", 65535, 0, "", "7"},
      {"01 7A 07", 25, 0, "Bus Address", "7"},
      {"04 FD 0E 01 02 03 04", 19, 9, "Metrology (Firmware) Version Number", "67305985"},
      {"01 FD 19 00", 19, 126, "Security Key", "0"},
      {"01 FD 4F 01", 19, 38, "Electric Units Volts", "1000000"},
      {"01 FD 50 05", 19, 39, "Electric Units A", "5E-12"},
      {"01 FD 23 05", 19, 0, "Reserved", "5"},
      {"01 FD 31 05", 19, 33, "Duration of Tariff Minute(s)", "5"},
      {"01 FB 7B 05", 19, 69, "Cum. Max. of Active Power W", "5"},
      {"01 FB 01 05", 19, 51, "Energy MWh", "5"},
      {"01 FB 11 05", 19, 53, "Volume m3", "5000"},
      {"01 FB 06 05", 19, 0, "Reserved", "5"},
      {"04 96 3B 07 00 00 00", 2, 95,
       "Volume m3 - Accumulation Only if Positive Contributions (Forward Flow Contribution)", "7"},
      {"01 84 08 05", 0, 0, " - Reserved", "50"},
      {"01 84 88 3B 05", 0, 95,
       " - Reserved - Accumulation Only if Positive Contributions (Forward Flow Contribution)", "50"},
      {"01 93 75 05", 2, 103, "Volume m3 - Moltiplicative Correction Factor: 10^(-1)", "0.0005"},
      {"01 93 FD 22 05", 2, 105, "Volume m3 - Multiplicative Cerrection Factor: 10^(3) - Per Hour", "5"},
      {"01 FD C8 FC 01 05", 19, 38, "Electric Units Volts - At Phase L1", "0.5"},
      {"01 FD C8 FC 90 3B 05", 19, 38,
       "Electric Units Volts - Accumulation of abs. Value for Both Positive and Negative Contribution "
       "(Absolute "
       "Count) - Accumulation Only if Positive Contributions (Forward Flow Contribution)",
       "0.5"},
      {"01 FD C8 FC 08 05", 19, 38, "Electric Units Volts", "0.5"},
      {"01 FD 8E 22 05", 19, 9, "Metrology (Firmware) Version Number - Per Hour", "5"},
      {"01 FD 0E 05", 19, 9, "Metrology (Firmware) Version Number", "5"},
      {"01 FF 22 05", 65535, 0, "Manufacturer Specific", "5"},
  };
  for (const Meaning& c : cases) {
    const TVariable_MBus& v = record(c.block);
    EXPECT_EQ(v.type_data, c.group) << c.block;
    EXPECT_EQ(v.Type_Data_Vife, c.extension) << c.block;
    EXPECT_EQ(v.Desc_Type_Data, QString::fromUtf8(c.description)) << c.block;
    EXPECT_EQ(v.ValueStr, c.value) << c.block;
  }
}

TEST_F(VifMeanings, DatesAndTimesByDataFieldCode) {
  const Meaning cases[] = {
      {"04 6D 1E 0C 35 3A", 20, 0, "Time Point Date and Time (Type F)", "21/10/25 12:30"},
      {"02 6C 35 3A", 20, 0, "Time Point Date (Type G)", "21/10/25"},
      {"03 6D 05 04 03", 20, 0, "Time Point Extended Time Point (Type J)", "03:04:05"},
      {"06 6D 05 04 63 35 3A 00", 20, 0, "Time Point Extended Date and Time Point (Type I)",
       "Wednesday 21/10/25 03:04:05"},
      {"06 6D 05 04 03 35 3A 00", 20, 0, "Time Point Extended Date and Time Point (Type I)",
       "21/10/25 03:04:05"},
      {"01 6D 05", 20, 0, "", "5"},
      {"04 ED 42 1E 0C 35 3A", 20, 99,
       "Time Point Date and Time (Type F) - Date(/Time) of Begin of First Lower Limit Exceed",
       "21/10/25 12:30"},
      {"02 EC 6A 35 3A", 20, 102, "Time Point Date (Type G) - Date(/Time) of Begin of First", "21/10/25"},
      {"03 ED 42 05 04 03", 20, 99,
       "Time Point Extended Time Point (Type J) - Date(/Time) of Begin of First Lower Limit Exceed",
       "197637"},
  };
  for (const Meaning& c : cases) {
    const TVariable_MBus& v = record(c.block);
    EXPECT_EQ(v.type_data, c.group) << c.block;
    EXPECT_EQ(v.Type_Data_Vife, c.extension) << c.block;
    EXPECT_EQ(v.Desc_Type_Data, c.description) << c.block;
    EXPECT_EQ(v.ValueStr, c.value) << c.block;
  }
}

TEST_F(VifMeanings, ValuesUseTheRegionalDecimalSeparatorWithoutGroups) {
  for (const auto& [locale, volume, big] :
       {std::tuple{QLocale(QLocale::English, QLocale::UnitedStates), "1.234", "1234567"},
        std::tuple{QLocale(QLocale::German, QLocale::Germany), "1,234", "1234567"},
        std::tuple{QLocale(QLocale::French, QLocale::France), "1,234", "1234567"}}) {
    decoder.Locale = locale;
    EXPECT_EQ(record("04 13 D2 04 00 00").ValueStr, volume) << locale.name().toStdString();
    EXPECT_EQ(record("04 78 87 D6 12 00").ValueStr, big) << locale.name().toStdString();
  }
}

TEST_F(VifMeanings, BcdNibblesAndPowersOfTen) {
  const auto bcd = [&](const char* hex, int n) {
    decoder.App_Data_Val = {};
    const std::vector<quint8> bytes = hexBytes(hex);
    std::copy(bytes.begin(), bytes.end(), decoder.App_Data_Val.begin());
    return decoder.BCD_To_Int64(n);
  };
  EXPECT_EQ(bcd("56 34 12", 3), 123456);
  EXPECT_EQ(bcd("23 F1", 2), -123);
  EXPECT_EQ(bcd("F1", 1), -1);
  EXPECT_EQ(bcd("1A", 1), 20);  // a nibble above 9 counts with its face value
  EXPECT_EQ(bcd("99 99 99 99 99 99 99 99 99", 9), 999999999999999999);
  EXPECT_EQ(bcd("12", 0), 0);
  bcd(std::string(512, 'F').c_str(), 256);  // far beyond 64 bits: no overflow trap

  EXPECT_EQ(MBusScanDecoding::Pow10_Int(0), 1);
  EXPECT_EQ(MBusScanDecoding::Pow10_Int(18), 1000000000000000000);
  EXPECT_EQ(MBusScanDecoding::Two_Digits(7), "07");
  EXPECT_EQ(MBusScanDecoding::Two_Digits(0), "00");
  EXPECT_EQ(MBusScanDecoding::Two_Digits(123), "123");
}

TEST_F(VifMeanings, WithoutTextsTheCodesStay) {
  decoder.Record_Texts = false;
  const TVariable_MBus& v = record("04 96 3B 07 00 00 00");
  EXPECT_EQ(v.type_data, 2);
  EXPECT_EQ(v.Type_Data_Vife, 95);
  EXPECT_EQ(v.dato_A, 7u);
  EXPECT_TRUE(v.Desc_Type_Data.isEmpty() && v.ValueStr.isEmpty() && v.DIF.isEmpty());
}

}  // namespace
