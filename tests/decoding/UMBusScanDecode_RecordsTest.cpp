// The data-record walk: structure, storage/tariff/subunit sums, variable lengths, special DIFs
// and records that do not fit.

#include "DecoderFixture.h"

namespace {

// The list is a member that decode() does not empty, so a test that decodes several blocks clears
// it in between.
class DataRecords : public DecoderTest {
 protected:
  // Decodes a heap copy of exactly the block.
  bool decode(const char* hex) {
    const std::vector<quint8> block = hexBytes(hex);
    // The second argument is the index of the last byte to read, not a count, hence the minus one.
    // The result is false only when the block announces more frames.
    return decoder.Decode_Data_Records(list, int(block.size()) - 1, block);
  }
  const TVariable_MBus& at(std::size_t i) const { return *list.at(i); }

  TVariable_MBus_List list;
};

TEST_F(DataRecords, OneIntegerRecordWithItsCodesAndTexts) {
  EXPECT_TRUE(decode("04 13 D2 04 00 80"));
  ASSERT_EQ(list.size(), 1u);
  const TVariable_MBus& v = at(0);
  EXPECT_EQ(v.dimension, 4);
  EXPECT_EQ(v.nbyte, 4);
  EXPECT_EQ(v.VIF, 0x13);
  EXPECT_EQ(v.vifvalue, 0x13);
  EXPECT_EQ(v.casovif, 0);
  EXPECT_EQ(v.storage_number, 0);
  EXPECT_EQ(v.numdife, 0);
  EXPECT_EQ(v.function_fild, 0);
  // Bytes D2 04 00 80 are put together lowest first. The top bit stays an ordinary bit of the
  // unsigned word, while totdati below keeps the bytes in the order received.
  EXPECT_EQ(v.dato_A, 0x800004D2u);
  EXPECT_EQ(v.DIF, "$04");
  EXPECT_EQ(v.DIFE, "");
  EXPECT_EQ(v.VIFE, "");
  EXPECT_EQ(v.totdati, "D2040080");
  EXPECT_EQ(v.DataFieldStr, "32 Bit Integer");
  EXPECT_EQ(v.descdim, "32 Bit Integer");
  EXPECT_EQ(v.FunctionFieldStr, "Istantaneous value");
  EXPECT_EQ(v.datagiorno, "14/03/2026");
  EXPECT_EQ(v.tempo, "09:26:53");
  EXPECT_TRUE(v.Real_Wireless_Var);
  EXPECT_FALSE(v.Is_BCD);
  EXPECT_FALSE(v.errata);
}

TEST_F(DataRecords, ManufacturerDataEndsTheWalkAndOnly0x1fAnnouncesMoreFrames) {
  // 0x0F starts manufacturer data, so 01 02 03 are not tried as records.
  EXPECT_TRUE(decode("01 FD 17 00  0F 01 02 03"));
  EXPECT_EQ(list.size(), 1u);
  list.clear();
  // What follows the 0x1F would make a complete record, yet it must not be read: only the first
  // record is kept.
  EXPECT_FALSE(decode("01 FD 17 00  1F 04 13 00 00 00 00"));
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(DataRecords, IdleFillersAreEntriesOnlyInWirelessTelegrams) {
  const char* block = "2F 01 FD 17 00 2F 2F 02 5B 10 00";
  // Without a bus type set, fillers are stepped over and the two real records remain. As wireless,
  // the three 2F bytes become entries 0, 2 and 3, with the records at 1 and 4.
  decode(block);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(at(0).Real_Wireless_Var && at(1).Real_Wireless_Var);

  list.clear();
  decoder.MBusType = mtWireless;
  decode(block);
  ASSERT_EQ(list.size(), 5u);
  for (std::size_t i : {0u, 2u, 3u}) {
    EXPECT_FALSE(at(i).Real_Wireless_Var) << i;
    EXPECT_FALSE(at(i).errata) << i;
    EXPECT_EQ(at(i).DIF, "$2F") << i;
    EXPECT_EQ(at(i).DataFieldStr, "Special Function") << i;
    EXPECT_EQ(at(i).FunctionFieldStr, "") << i;
  }
  EXPECT_EQ(at(4).Desc_Type_Data, "Flow Temperature \u00B0C");
}

TEST_F(DataRecords, StorageTariffAndSubunitSumTheDifeChain) {
  struct Case {
    const char* block;
    qint64 storage;
    quint16 tariff, subunit;
    const char* difes;
  };
  // The DIF gives storage bit 0; each DIFE adds four storage bits, two tariff bits and one subunit
  // bit above those before. For CB 92 63 storage is 1 + 2*2 + 3*32 = 101, tariff 1 + 2*4 = 9 and
  // subunit 0 + 1*2 = 2. Ten DIFEs full of storage bits need 41 bits, hence the 64-bit field.
  const Case cases[] = {
      {"8B 01 13 00 00 00", 2, 0, 0, "$01 "},
      {"CB 41 13 00 00 00", 3, 0, 1, "$41 "},
      {"CB 92 63 13 00 00 00", 101, 9, 2, "$92 $63 "},
      {"4B 13 00 00 00", 1, 0, 0, ""},
      {"8B 8F 8F 8F 8F 8F 8F 8F 8F 8F 0F 13 00 00 00", 2 * 0xFFFFFFFFFFLL, 0, 0,
       "$8F $8F $8F $8F $8F $8F $8F $8F $8F $0F "},
  };
  for (const Case& c : cases) {
    list.clear();
    decode(c.block);
    ASSERT_EQ(list.size(), 1u) << c.block;
    EXPECT_EQ(at(0).storage_number, c.storage) << c.block;
    EXPECT_EQ(at(0).tarif, c.tariff) << c.block;
    EXPECT_EQ(at(0).device, c.subunit) << c.block;
    EXPECT_EQ(at(0).DIFE, c.difes) << c.block;
    EXPECT_EQ(at(0).Is_BCD, true) << c.block;
  }
}

TEST_F(DataRecords, VariableLengthsAndTheirWordings) {
  struct Case {
    const char* block;
    int nbyte;
    const char* dataFieldStr;
    const char* descdim;
    const char* value;
  };
  // The byte after the VIF gives kind and length: C3 is positive BCD in 3 bytes, D2 negative BCD
  // in 2, 05 five characters, E2 binary in 2 bytes, F4 floating point in 4. BCD is read lowest
  // pair first, so 56 34 12 gives 123456. One text counts digits, the other bytes.
  const Case cases[] = {
      {"0D 78 C3 56 34 12", 3, "Variable Length - Positive BCD Number with 6 digits",
       "Variable length: Positive BCD number with 3 *2 digits", "123456"},
      {"0D 78 D2 34 12", 2, "Variable Length - Negative BCD Number with 4 digits",
       "Variable length: Negative BCD number with 2 *2 digits", "-1234"},
      {"0D 78 05 41 42 43 44 45", 5, "Variable Length - ASCII String with 5characters",
       "Variable length: ASCII string with 5 characters", "0"},
      {"0D 78 E2 01 02", 2, "Variable Length - Binary Number with 2 Bytes",
       "Variable length: Binary number with 2 bytes", "0"},
      {"0D 78 F4 00 00 80 3F", 4, "Variable Length - Floating Point Number with 4 Bytes",
       "Variable length: Floating Point number with 4 bytes", "0"},
      {"0D 78 FB", 0, "Variable Length - Reserved", "Variable length: Reserved", "0"},
  };
  for (const Case& c : cases) {
    list.clear();
    decode(c.block);
    ASSERT_EQ(list.size(), 1u) << c.block;
    EXPECT_EQ(at(0).nbyte, c.nbyte) << c.block;
    EXPECT_EQ(at(0).DataFieldStr, c.dataFieldStr) << c.block;
    EXPECT_EQ(at(0).descdim, c.descdim) << c.block;
    EXPECT_EQ(at(0).ValueStr, c.value) << c.block;
    EXPECT_FALSE(at(0).Is_BCD) << c.block;
  }
  // The list still holds the record of the last case, the reserved length FB.
  EXPECT_TRUE(at(0).errata);
  EXPECT_EQ(at(0).sterror, "Non analizabile");
}

TEST_F(DataRecords, LongDataSumsIntoBothWords) {
  decode("0D 78 0A 01 02 03 04 10 20 30 40 01 01");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(at(0).dato_A, 0x04030201u);
  // Ten data bytes: the first four fill dato_A, the next four dato_B, and the last two, 01 01, are
  // added to dato_B from its lowest byte again.
  EXPECT_EQ(at(0).dato_B, 0x40302010u + 0x0101u);
  EXPECT_EQ(at(0).totdati, "01020304102030400101");
}

TEST_F(DataRecords, VifKindsAndPlainTextUnits) {
  decode("01 FD 0E 01  01 FB 7B 02  01 7F 03  01 FF 00 04  01 7B 05  02 7C 03 6D 62 61 06 00");
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(std::pair(at(0).casovif, at(0).vifvalue), std::pair(quint8(1), 0x0E));
  EXPECT_EQ(std::pair(at(1).casovif, at(1).vifvalue), std::pair(quint8(2), 0x7B));
  EXPECT_EQ(std::pair(at(2).casovif, at(2).vifvalue), std::pair(quint8(100), -1));
  EXPECT_EQ(std::pair(at(3).casovif, at(3).vifvalue), std::pair(quint8(100), -1));
  // 7B without the extension bit is no extension table, unlike FB in the second record: the kind
  // stays 0 and there is no VIF value.
  EXPECT_EQ(std::pair(at(4).casovif, at(4).vifvalue), std::pair(quint8(0), -1));
  EXPECT_EQ(at(3).VIFE, "$00 ");
  EXPECT_EQ(at(3).PrinVIFE, 0);
  EXPECT_EQ(at(5).casovif, 101);
  // The unit text is sent last character first: 6D 62 61 is "mba" and is turned round to "abm".
  EXPECT_EQ(at(5).VIF_ASCII, "abm");
  EXPECT_EQ(at(5).type_data, 21);
  EXPECT_EQ(at(5).Desc_Type_Data, "Vif in following String");
  // The two data bytes come through as raw characters. The explicit length 2 is needed because the
  // second is a zero, which would otherwise end the text.
  EXPECT_EQ(at(5).ValueStr, QString::fromLatin1("\x06\x00", 2));
}

TEST_F(DataRecords, RecordsThatCannotBeAnalysedEndTheWalkOrAreSkipped) {
  struct Case {
    const char* block;
    std::size_t kept;
  };
  // Each row begins with a good record. One kept means the walk stopped at the bad one, or nothing
  // readable came after it; two means the bad one was skipped and 01 13 02 was still read.
  const Case cases[] = {
      {"01 13 01  8F 00 13  01 13 02", 2},                         // extension-bit special DIF: skipped
      {"01 13 01  3F 13  01 13 02", 1},                            // special type: walk ends
      {"01 13 01  08 13  01 13 02", 1},                            // selection for readout
      {"01 13 01  01 7E 00  01 13 02", 1},                         // any VIF
      {"01 13 01  01 FE 00 00  01 13 02", 1},                      // any VIF with an extension
      {"01 13 01  81 80 80 80 80 80 80 80 80 80 80 00 13 02", 1},  // eleven DIFEs
      {"01 13 01  01 93 80 80 80 80 80 80 80 80 80 80 00 02", 1},  // eleven VIFEs
      {"01 13 01  04 13 01 02 03", 1},                             // data past the end
      {"01 13 01  84 80", 1},                                      // DIFE chain past the end
      {"01 13 01  01", 1},                                         // no VIF
      {"01 13 01  0D 13", 1},                                      // no LVAR
      {"01 13 01  0D 13 05 41 42", 1},                             // LVAR past the end
      {"01 13 01  01 FC 05 41", 1},                                // unit text past the end
  };
  for (const Case& c : cases) {
    list.clear();
    decode(c.block);
    EXPECT_EQ(list.size(), c.kept) << c.block;
  }

  // A unit text longer than 192 characters.
  std::vector<quint8> block = {0x01, 0x7C, 193};
  block.insert(block.end(), 193, 'x');
  // The one data byte completes the record, so it is turned down for the length of its unit text
  // and not for running past the end.
  block.push_back(0x01);
  list.clear();
  decoder.Decode_Data_Records(list, int(block.size()) - 1, block);
  EXPECT_TRUE(list.empty());
}

TEST_F(DataRecords, OnlyTheBytesUpToTheLastIndexAreRead) {
  const std::vector<quint8> block = hexBytes("01 13 01  01 13 02");
  // A last index of -1 stands for an empty block. Index 4 cuts off the second record's data byte,
  // so one record is left; index 1000 is held to the block's real size and gives both.
  EXPECT_TRUE(decoder.Decode_Data_Records(list, -1, block));
  EXPECT_TRUE(list.empty());
  decoder.Decode_Data_Records(list, 4, block);
  EXPECT_EQ(list.size(), 1u);
  list.clear();
  decoder.Decode_Data_Records(list, 1000, block);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_TRUE(decoder.Decode_Data_Records(list, 5, std::span<const quint8>()));
}

TEST_F(DataRecords, TimeStampTextsFollowTheLocale) {
  // Set before decoding, because the date and time texts are written into each record during the
  // walk.
  decoder.Locale = QLocale(QLocale::German, QLocale::Germany);
  decode("01 13 01");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(at(0).datagiorno, "14.03.26");
  EXPECT_EQ(at(0).tempo, "09:26:53");
}

}  // namespace
