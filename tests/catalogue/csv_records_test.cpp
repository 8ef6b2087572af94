// Reading CSV records with the line each starts on, and writing them.

#include "catalogue/csv_records.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

TEST(CsvRecords, EachRecordKnowsTheLineItStartsOn)
{
    const CsvReadResult read = ReadCsvRecords("h1,h2\r\n"
                                              "\"a\r\nb\",c\r\n"  // lines 2-3
                                              "\r\n\n"            // 4 and 5: nothing
                                              " d , e \n"         // 6: blanks kept
                                              "\"\",\"x\"\"y\"\r" // 7, a lone CR ends it
                                              "last,one");        // 8, no line end
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.records.size(), 5u);
    EXPECT_EQ(read.records[0].line, 1);
    EXPECT_EQ(read.records[1].line, 2);
    EXPECT_EQ(read.records[1].fields, (Fields{"a\r\nb", "c"}));
    EXPECT_EQ(read.records[2].line, 6);
    EXPECT_EQ(read.records[2].fields, (Fields{" d ", " e "}));
    EXPECT_EQ(read.records[3].line, 7);
    EXPECT_EQ(read.records[3].fields, (Fields{"", "x\"y"}));
    EXPECT_EQ(read.records[4].line, 8);
    EXPECT_EQ(read.records[4].fields, (Fields{"last", "one"}));
}

TEST(CsvRecords, ShiftJisPassesThroughByteForByte)
{
    // "ソ" ends in a backslash byte, "表" too; neither is a separator.
    const CsvReadResult read = ReadCsvRecords("\x83\x5C,\"\x95\x5C\"\n");
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].fields, (Fields{"\x83\x5C", "\x95\x5C"}));
}

TEST(CsvRecords, AFaultStopsTheReadingAtItsLine)
{
    const CsvReadResult stray = ReadCsvRecords("a,b\nc,d\"e\nf,g\n");
    EXPECT_EQ(stray.errorLine, 2);
    EXPECT_FALSE(stray.error.empty());
    EXPECT_EQ(stray.records.size(), 1u);

    const CsvReadResult open = ReadCsvRecords("a,b\n\n\"c\nd\n");
    EXPECT_EQ(open.errorLine, 3);
    EXPECT_FALSE(open.error.empty());
}

TEST(CsvRecords, WrittenRecordsReadBackTheSame)
{
    const std::vector<Fields> records = {{"id", "name"}, {"007", "a,\"b\"\r\nc"}, {"", " x "}};
    std::string text;
    for (const Fields& record : records)
        AppendCsvRecord(text, record);
    EXPECT_EQ(text.substr(0, 13), "\"id\",\"name\"\r\n");
    const CsvReadResult read = ReadCsvRecords(text);
    ASSERT_EQ(read.records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(read.records[i].fields, records[i]);
}

// A cell a spreadsheet would run as a formula is written with "'" in front;
// reading removes exactly that mark.
struct GuardCase {
    const char* field;
    const char* written; // the field as the file holds it, in its quotes
};

class CsvFormulaGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(CsvFormulaGuard, IsWrittenAndRemovedExactly)
{
    const GuardCase& c = GetParam();
    std::string text;
    AppendCsvRecord(text, {c.field});
    EXPECT_EQ(text, std::string("\"") + c.written + "\"\r\n");
    const CsvReadResult read = ReadCsvRecords(text);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].fields, Fields{c.field});
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CsvFormulaGuard,
    ::testing::Values(GuardCase{"=HYPERLINK(\"http://x.example\")", "'=HYPERLINK(\"\"http://x.example\"\")"},
                      GuardCase{"+1", "'+1"}, GuardCase{"-5", "'-5"}, GuardCase{"@SUM(A1)", "'@SUM(A1)"},
                      GuardCase{"\tx", "'\tx"}, GuardCase{"\rx", "'\rx"},
                      // A text that begins with the mark itself gets one more.
                      GuardCase{"'=x", "''=x"}, GuardCase{"'", "''"}, GuardCase{"'plain", "''plain"},
                      // Anywhere but at the start nothing is guarded.
                      GuardCase{"a=b", "a=b"}, GuardCase{" =x", " =x"}, GuardCase{"", ""}));

TEST(CsvRecords, AHandWrittenQuoteMarkBeforePlainTextStays)
{
    // Only the guard's own form is taken for it.
    const CsvReadResult read = ReadCsvRecords("'abc,'=x,''\r\n");
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].fields, (Fields{"'abc", "=x", "'"}));
}

} // namespace
