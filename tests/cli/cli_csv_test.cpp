// export-csv and import-csv as a spreadsheet user runs them: what the file
// holds as Python's csv module reads it, the catalogue after a round trip,
// and an import that refuses rows changing nothing.

#include "cli_fixture.h"
#include "cli/command_line_help.h"
#include "text/encoding.h"
#include "support/product_builder.h"

#include <vitrine_version.h>

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// Every row of a CSV file as Python's csv module reads it, in UTF-8.
std::vector<std::vector<std::string>> ReadWithPython(const std::string& path, const std::string& encoding)
{
    // With -c, sys.argv[1] is the path and sys.argv[2] the codec. newline='' keeps CR LF inside
    // quoted fields as written, and strict=True makes malformed CSV an error instead of a guess.
    // Rows are joined by 0x1E and fields by 0x1F, so commas, quotes and line breaks in the data
    // need no escaping, and the binary buffer avoids any newline translation.
    const std::string script = "import csv, sys\n"
                               "with open(sys.argv[1], encoding=sys.argv[2], newline='') as f:\n"
                               "    rows = list(csv.reader(f, strict=True))\n"
                               "sys.stdout.buffer.write('\\x1e'.join('\\x1f'.join(r) for r in rows).encode('utf-8'))\n";
    const ProcessRun run = RunProcess(PythonProgram(), {"-c", script, path, encoding});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::vector<std::string>> rows;
    std::size_t at = 0;
    // The bound is <= because an output ending in a row separator still has one last row, holding
    // a single empty field. Empty output gives no rows at all.
    while (at <= run.out.size() && !run.out.empty()) {
        const std::size_t end = std::min(run.out.find('\x1e', at), run.out.size());
        std::vector<std::string> fields;
        std::size_t f = at;
        for (;;) {
            // The search may find a separator that belongs to a later row, or none; the minimum
            // cuts both back to this row's end. For "a", 0x1F, "b", 0x1E, "c" the first row ends
            // at 3 and gives "a" and "b", then at becomes 4 and the second row gives "c".
            const std::size_t cut = std::min(run.out.find('\x1f', f), end);
            fields.push_back(run.out.substr(f, cut - f));
            if (cut == end)
                break;
            f = cut + 1;
        }
        rows.push_back(fields);
        at = end + 1;
    }
    return rows;
}

// The export's column order. Tests below index rows by it: 1 is the name, 6 the category, 7 the
// memo and 8 the image.
const std::vector<std::string> kHeader = {
    "id",    "name",      "price",         "tax",         "rate",      "expoint",         "category",
    "memo",  "image",     "stock-managed", "stock",       "stock-rep", "stock-rep-count", "stock-rep-comment",
    "popup", "popup-url", "popup-width",   "popup-height"};

// Double-byte names, quotes, commas, line breaks inside a field, and numbers
// whose leading zeros must survive.
CProductList AwkwardCatalogue()
{
    // The two products complement each other: whatever column one leaves empty or at N, the other
    // fills, so all 18 columns carry a real value at least once. Tests rely on the order, 007 at
    // index 0 and M-2 at index 1.
    CProductList catalogue;
    CProduct tea = TestProduct("007")
                       .Name(Sjis("特選「玉露」, \"静岡\"産"))
                       .Price("0150")
                       .Category(Sjis("お茶,日本茶"))
                       .Memo(Sjis("一行目\r\n二行目\n三行目、\"引用\""))
                       .Image("/home/shop/pictures/tea.jpg");
    catalogue.AddTail(tea);
    CProduct mug = TestProduct("M-2");
    mug.SetName(Sjis("湯呑み ソ表")); // second bytes that are a backslash and a letter
    mug.SetPrice("800");
    mug.SetTax("40");
    mug.SetRate("5");
    mug.SetExpoint("0010");
    mug.SetStockManaged(1);
    mug.SetStock("012");
    mug.SetStockRep(1);
    mug.SetStockRepCount("3");
    mug.SetStockRepComment(Sjis("残りわずか"));
    mug.SetPopup(1);
    mug.SetPopupUrl("http://shop.example/mug.html?a=1,b=2");
    mug.SetPopupWidth("320");
    mug.SetPopupHeight("240");
    catalogue.AddTail(mug);
    return catalogue;
}

std::vector<std::string> Utf8Row(const std::vector<std::string>& sjisFields)
{
    // Expected values are written in Shift_JIS like the catalogue, while ReadWithPython returns
    // UTF-8, so they are converted before comparing.
    std::vector<std::string> row;
    for (const std::string& field : sjisFields)
        row.push_back(sjis::ToUtf8(field));
    return row;
}

struct EncodingCase {
    const char* option;      // --encoding
    const char* pythonCodec; // how Python reads it
    bool byteOrderMark;
};

class CsvEncodingTest : public CliTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(CsvEncodingTest, ExportIsReadBackByPythonFieldForField)
{
    SaveCatalogue(AwkwardCatalogue());
    const std::string csv = folder.File("out.csv");
    const ProcessRun run = Cli({"export-csv", "--encoding", GetParam().option, csv});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
    // with" test. Comparing it with the expected flag also fails when a mark appears where none
    // belongs.
    EXPECT_EQ(folder.Read("out.csv").rfind("\xEF\xBB\xBF", 0) == 0, GetParam().byteOrderMark);

    const auto rows = ReadWithPython(csv, GetParam().pythonCodec);
    // The heading and two products. The line breaks inside the first memo must not add rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], kHeader);
    // Flags that were not set are written as N, numbers that were not set as empty cells.
    EXPECT_EQ(rows[1], Utf8Row({"007", Sjis("特選「玉露」, \"静岡\"産"), "0150", "", "", "", Sjis("お茶,日本茶"),
                                Sjis("一行目\r\n二行目\n三行目、\"引用\""), "/home/shop/pictures/tea.jpg", "N", "", "N",
                                "", "", "N", "", "", ""}));
    EXPECT_EQ(rows[2], Utf8Row({"M-2", Sjis("湯呑み ソ表"), "800", "40", "5", "0010", "", "", "", "Y", "012", "Y", "3",
                                Sjis("残りわずか"), "Y", "http://shop.example/mug.html?a=1,b=2", "320", "240"}));
}

TEST_P(CsvEncodingTest, ImportOfTheExportGivesTheSameProductFileByteForByte)
{
    SaveCatalogue(AwkwardCatalogue());
    const std::string original = folder.Read("product.dat");
    const std::string csv = folder.File("out.csv");
    ASSERT_EQ(Cli({"export-csv", "--encoding", GetParam().option, csv}).exitCode, 0);

    // Import merges into what is there, so the catalogue is emptied first. Otherwise products left
    // from before could hide a loss in the CSV file.
    SaveCatalogue(CProductList());
    const ProcessRun run = Cli({"import-csv", "--encoding", GetParam().option, csv});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Equal bytes cover the order of products, leading zeros such as "0150" and both kinds of line
    // break in the memo in one comparison.
    EXPECT_EQ(folder.Read("product.dat"), original);
    // The import is no run of the log window.
    EXPECT_FALSE(HasFile("plugin.log"));
}

// The utf-8-sig codec drops the byte order mark; with plain utf-8 it would stay in the first
// heading cell, which would then not equal "id". The test names come from the flag because a name
// may hold only letters, digits and underscores, which rules out "utf-8".
INSTANTIATE_TEST_SUITE_P(Encodings, CsvEncodingTest,
                         ::testing::Values(EncodingCase{"shift_jis", "cp932", false},
                                           EncodingCase{"utf-8", "utf-8-sig", true}),
                         [](const auto& info) { return std::string(info.param.byteOrderMark ? "Utf8" : "ShiftJis"); });

// Export puts an apostrophe before a cell that starts with =, @ or -, so that a spreadsheet takes
// it as text, and import takes one off again. A cell that already starts with an apostrophe gets a
// second one: 'quoted goes out as ''quoted and returns as 'quoted. Without the doubling, import
// would strip the apostrophe that belongs to the data.
TEST_F(CliTest, FormulaLikeCellsReachTheSpreadsheetAsTextAndComeBackUnchanged)
{
    CProductList catalogue;
    CProduct link;
    link.SetId("F-1");
    link.SetName("=HYPERLINK(\"http://evil.example\",\"click\")");
    link.SetPrice("100");
    link.SetCategory("@SUM(A1)");
    link.SetMemo("-1+2");
    link.SetImage("'quoted");
    catalogue.AddTail(link);
    SaveCatalogue(catalogue);
    const std::string original = folder.Read("product.dat");
    const std::string csv = folder.File("out.csv");
    ASSERT_EQ(Cli({"export-csv", csv}).exitCode, 0);

    // No encoding was named, so the file is in the default Shift_JIS.
    const auto rows = ReadWithPython(csv, "shift_jis");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][1], "'=HYPERLINK(\"http://evil.example\",\"click\")");
    EXPECT_EQ(rows[1][6], "'@SUM(A1)");
    EXPECT_EQ(rows[1][7], "'-1+2");
    EXPECT_EQ(rows[1][8], "''quoted");

    SaveCatalogue(CProductList());
    ASSERT_EQ(Cli({"import-csv", csv}).exitCode, 0);
    EXPECT_EQ(folder.Read("product.dat"), original);
}

// Standard output that takes nothing: a full disk, and a pipe whose reader
// has gone. Python's subprocess sets both up as a script would.
class LostOutputTest : public CliTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LostOutputTest, ExportFailsWithAMessage)
{
#ifdef _WIN32
    // Returns from the test at once, so nothing below runs on Windows.
    GTEST_SKIP() << "/dev/full and POSIX pipes";
#endif
    CProductList catalogue;
    CProduct tea;
    tea.SetId("T-1");
    tea.SetName("tea");
    tea.SetPrice("100");
    catalogue.AddTail(tea);
    SaveCatalogue(catalogue);
    // Writes to /dev/full fail as on a disk without space. In the other branch the script closes
    // both its ends of the pipe, leaving the program a writing end with no reader. Standard error
    // is read to its end before wait, since a child blocked on a full error pipe would otherwise
    // never finish.
    const std::string script = "import os, subprocess, sys\n"
                               "cli, folder, how = sys.argv[1:4]\n"
                               "args = [cli, '--program-folder', folder, 'export-csv', '-']\n"
                               "if how == 'full':\n"
                               "    p = subprocess.run(args, stdout=open('/dev/full', 'wb'), stderr=subprocess.PIPE)\n"
                               "    code, err = p.returncode, p.stderr\n"
                               "else:\n"
                               "    # The reader is gone before the program starts, so that no write\n"
                               "    # can slip into the pipe first.\n"
                               "    r, w = os.pipe()\n"
                               "    os.close(r)\n"
                               "    p = subprocess.Popen(args, stdout=w, stderr=subprocess.PIPE)\n"
                               "    os.close(w)\n"
                               "    err = p.stderr.read(); code = p.wait()\n"
                               "sys.stdout.write(str(code) + '\\n')\n"
                               "sys.stdout.buffer.write(err)\n";
    const ProcessRun run = RunProcess(PythonProgram(), {"-c", script, kCliProgram, folder.Path(), GetParam()});
    // This is Python's own exit code; the program's code is part of the script's output and is
    // checked next.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Python starts a child with the default handling of SIGPIPE, which would end it with code -13
    // at the first write to the closed pipe. Code 1 shows that the program outlived the failed
    // write and reported it itself.
    EXPECT_EQ(run.out.substr(0, 2), "1\n") << run.out;
    EXPECT_THAT(run.out, HasSubstr("標準出力に書き込めませんでした")) << run.out;
}

// "full" selects the script's first branch; any other word would take the pipe.
INSTANTIATE_TEST_SUITE_P(Output, LostOutputTest, ::testing::Values("full", "closed-pipe"));

TEST_F(CliTest, ExportToStandardOutputIsShiftJisByDefault)
{
    SaveCatalogue(AwkwardCatalogue());
    const ProcessRun run = Cli({"export-csv", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // These six characters open the file directly, so there is no byte order mark before them, and
    // the headings are quoted.
    EXPECT_EQ(run.out.substr(0, 6), "\"id\",\"");
    // Quotes inside a field are doubled, as CSV asks: "静岡" in the name becomes ""静岡"" in the file.
    EXPECT_THAT(run.out, HasSubstr(Sjis("\"特選「玉露」, \"\"静岡\"\"産\"")));
    EXPECT_THAT(run.out, HasSubstr("\r\n\"M-2\","));
    EXPECT_THAT(run.out, ::testing::Not(HasSubstr("\r\r"))); // no line end made twice
}

TEST_F(CliTest, ImportWithRefusedRowsChangesNothingAndNamesEveryRowByItsLine)
{
    SaveCatalogue(AwkwardCatalogue());
    const std::string before = folder.Read("product.dat");
    folder.Write("in.csv", "id,name,price,memo\r\n"
                           "A-1,Good,100,\"two\r\nlines\"\r\n" // lines 2 and 3
                           "A-2,Bad price,1\x81\x43"
                           "000,\r\n"                  // line 4: a full-width comma
                           "\r\n"                      // line 5: empty, skipped
                           "A-1,Again,100,\r\n"        // line 6: the number again
                           "A 3,Blank inside,100,\r\n" // line 7
                           "A-4,,100,\r\n");           // line 8: no name
    const ProcessRun run = Cli({"import-csv", folder.File("in.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    const std::string file = folder.File("in.csv");
    EXPECT_THAT(run.err, HasSubstr(file + ":4: 商品単価には半角数字を入力してください\n"));
    EXPECT_THAT(run.err,
                HasSubstr(file + ":6: すでに同じ商品番号が存在しています。他の商品番号を入力してください。\n"));
    EXPECT_THAT(run.err, HasSubstr(file + ":7: 商品番号には英数字および記号(.,-_)を入力してください。\n"));
    EXPECT_THAT(run.err, HasSubstr(file + ":8: 商品名を入力してください。\n"));
    // The good row gets no message, yet it is not stored either: the import takes the whole file
    // or nothing, which the comparison of the product file confirms.
    EXPECT_THAT(run.err, ::testing::Not(HasSubstr(":2:")));
    EXPECT_EQ(folder.Read("product.dat"), before);
}

TEST_F(CliTest, ImportMergesByProductNumberKeepingWhatTheFileDoesNotName)
{
    SaveCatalogue(AwkwardCatalogue());
    // Only the price of 007 changes; M-2 is not in the file; N-3 is new.
    folder.Write("in.csv", "id,price,name\n007,200,\"新しい名前\"\nN-3,50,\"急須\"\n");
    const ProcessRun run = Cli({"import-csv", "--encoding", "UTF-8", folder.File("in.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // AwkwardCatalogue builds the same products on every call, so a fresh one can stand for the
    // state before the import.
    const CProductList before = AwkwardCatalogue();
    const CProductList after = LoadCatalogue();
    ASSERT_EQ(after.GetCount(), 3);
    CProduct tea = before.GetAt(0);
    // The file has its columns in the order id, price, name, unlike the export. Both new values
    // must arrive in the right field, so columns are found by their heading and not by position.
    tea.SetPrice("200");
    tea.SetName(Sjis("新しい名前"));
    EXPECT_EQ(after.GetAt(0).GetMemo(), tea.GetMemo());
    EXPECT_EQ(after.GetAt(0).GetImage(), tea.GetImage());
    EXPECT_EQ(after.GetAt(0).GetName(), tea.GetName());
    EXPECT_EQ(after.GetAt(0).GetCategory(), tea.GetCategory());
    EXPECT_EQ(CProduct(after.GetAt(0)).GetPrice(), "200");
    // A product the file does not mention stays equal in every compared field and keeps its place;
    // the new one is added after it at index 2.
    EXPECT_EQ(after.GetAt(1), before.GetAt(1));
    EXPECT_EQ(after.GetAt(2).GetId(), "N-3");
    EXPECT_EQ(after.GetAt(2).GetName(), Sjis("急須"));
}

TEST_F(CliTest, ReplaceLeavesOnlyTheFilesProducts)
{
    SaveCatalogue(AwkwardCatalogue());
    folder.Write("in.csv", "id,name,price\nZ-9,Kettle,300\n");
    // With --replace, 007 and M-2 disappear because the file does not list them. Without the
    // option they would have stayed.
    ASSERT_EQ(Cli({"import-csv", "--replace", folder.File("in.csv")}).exitCode, 0);
    const CProductList after = LoadCatalogue();
    ASSERT_EQ(after.GetCount(), 1);
    EXPECT_EQ(after.GetAt(0).GetId(), "Z-9");
}

TEST_F(CliTest, ImportFromStandardInput)
{
    SaveCatalogue(CProductList());
    // The file name "-" stands for standard input, and the second argument is the text fed to it.
    const ProcessRun run = Cli({"import-csv", "-"}, "id,name,price\nS-1,Spoon,20\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LoadCatalogue().GetCount(), 1);
}

// Files as a spreadsheet saves them, imported without --encoding: the bytes
// decide, and every field arrives as written.
struct SpreadsheetFile {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Held as a string and not a literal, since the contents are converted and joined at run time.
    std::string bytes;
    bool toldUtf8; // standard error says the file is read as UTF-8
};

class SpreadsheetFileTest : public CliTest, public ::testing::WithParamInterface<SpreadsheetFile> {};

TEST_P(SpreadsheetFileTest, IsImportedWithoutNamingItsEncoding)
{
    SaveCatalogue(CProductList());
    folder.Write("sheet.csv", GetParam().bytes);
    const ProcessRun run = Cli({"import-csv", folder.File("sheet.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Checked in both directions: the notice must appear for UTF-8 without a mark and must be
    // absent for the other two sheets.
    EXPECT_EQ(run.err.find("UTF-8のファイルとして読みます") != std::string::npos, GetParam().toldUtf8) << run.err;

    // Each product's fields the sheet names, in its column order.
    const std::vector<std::vector<std::string>> expected = {
        {"007", Sjis("煎茶"), "0150", Sjis("お茶,日本茶"), Sjis("一番摘み\r\n缶入り"), "N", ""},
        {"M-2", Sjis("湯呑み ソ表"), "800", Sjis("器"), Sjis("\"手作り\""), "Y", "12"},
        {"C-3", Sjis("抹茶碗①"), "1200", Sjis("器"), "", "N", ""},
    };
    CProductList catalogue = LoadCatalogue();
    // Asserted before the loop, which reads entries 0 to 2.
    ASSERT_EQ(catalogue.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CProduct product = catalogue.GetAt(i);
        const std::vector<std::string> fields = {product.GetId(),
                                                 product.GetName(),
                                                 product.GetPrice(),
                                                 product.GetCategory(),
                                                 product.GetMemo(),
                                                 product.GetStockManaged() ? "Y" : "N",
                                                 product.CProduct::GetStock()};
        EXPECT_EQ(Utf8Row(fields), Utf8Row(expected[i])) << "row " << i + 2;
    }
}

// The sheet's rows in program text: Japanese column names in the entry
// dialog's words and English ones in any case with blanks around them, as
// people type headers; quotes only where a field needs them.
std::string SheetRows()
{
    // In the M-2 row the outer quotes enclose the field and each doubled pair inside stands for
    // one, so the memo arrives as "手作り" with its quotes. The circled digit in 抹茶碗① belongs to code
    // page 932 but not to plain Shift_JIS, so a stricter decoder would refuse the sheet.
    return Sjis("商品番号, NAME ,税別価格,カテゴリー,詳細,Stock-Managed,在庫数\r\n"
                "007,煎茶,0150,\"お茶,日本茶\",\"一番摘み\r\n缶入り\",N,\r\n"
                "M-2,湯呑み ソ表,800,器,\"\"\"手作り\"\"\",Y,12\r\n"
                "C-3,抹茶碗①,1200,器,,N,\r\n");
}

// The same rows in three forms must give the same catalogue. A byte order mark already names the
// encoding, which is why the marked file brings no notice.
INSTANTIATE_TEST_SUITE_P(Sheets, SpreadsheetFileTest,
                         ::testing::Values(SpreadsheetFile{"Cp932WithCrLf", SheetRows(), false},
                                           SpreadsheetFile{"Utf8WithoutMark", sjis::ToUtf8(SheetRows()), true},
                                           SpreadsheetFile{"Utf8WithMark", "\xEF\xBB\xBF" + sjis::ToUtf8(SheetRows()),
                                                           false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The usual spellings of the two encodings.
TEST_F(CliTest, EncodingNamesAreTakenInTheirUsualSpellings)
{
    SaveCatalogue(AwkwardCatalogue());
    // A recognised UTF-8 name shows in the output by its leading byte order mark. Letter case, the
    // missing hyphen and blanks around the name make no difference.
    for (const char* name : {"utf8", "UTF-8", "utf-8", " Utf8 "}) {
        const ProcessRun run = Cli({"export-csv", "--encoding", name, "-"});
        ASSERT_EQ(run.exitCode, 0) << name << run.err;
        EXPECT_EQ(run.out.rfind("\xEF\xBB\xBF", 0), 0u) << name;
    }
    // These names are told by the product name appearing in its Shift_JIS bytes, which differ from
    // its UTF-8 ones.
    for (const char* name : {"sjis", "shift-jis", "shift_jis", "Shift_JIS", "cp932", "windows-31j"}) {
        const ProcessRun run = Cli({"export-csv", "--encoding", name, "-"});
        ASSERT_EQ(run.exitCode, 0) << name << run.err;
        EXPECT_NE(run.out.find(Sjis("湯呑み")), std::string::npos) << name;
    }
}

struct RefusedFile {
    const char* name;
    const char* bytes;
    const char* encoding;
    // Starts with the line number. The test puts the file's path and a colon before it, giving
    // "path:2: text".
    const char* message; // what standard error says, in UTF-8
};

class RefusedFileTest : public CliTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedFileTest, IsReportedWithItsLineAndChangesNothing)
{
    // The catalogue is filled first, so that a refused file has something it could damage.
    SaveCatalogue(AwkwardCatalogue());
    const std::string before = folder.Read("product.dat");
    folder.Write("in.csv", GetParam().bytes);
    const ProcessRun run = Cli({"import-csv", "--encoding", GetParam().encoding, folder.File("in.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr(folder.File("in.csv") + ":" + GetParam().message)) << run.err;
    EXPECT_EQ(folder.Read("product.dat"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedFile{"Empty", "", "shift_jis", "1: 見出しの行がありません。"},
        RefusedFile{"Utf8WithItsMarkReadAsShiftJis", "\xEF\xBB\xBFid,name,price\nA-1,x,1\n", "shift_jis",
                    "1: このファイルはShift_JISではありません(先頭にUTF-8のバイト順マークがあります)。"},
        RefusedFile{"UnknownColumn", "id,colour\n1,red\n", "shift_jis",
                    "1: 見出しの行に知らない列名があります: colour"},
        RefusedFile{"NoIdColumn", "name,price\nA,1\n", "shift_jis", "1: 見出しの行に商品番号の列(id)がありません。"},
        RefusedFile{"ShortRow", "id,name,price\nA-1,Cup\n", "shift_jis",
                    "2: 欄の数が見出しの行と違います(2欄、見出しは3欄)。"},
        RefusedFile{"UnclosedQuote", "id,name,price\nA-1,\"Cup,1\n\nB,2,3\n", "shift_jis",
                    "2: 引用符で始まる欄が閉じられていません。"},
        RefusedFile{"StrayQuote", "id,name,price\nA-1,C\"up,1\n", "shift_jis",
                    "2: 引用符で囲まれていない欄に引用符があるか、閉じる引用符の後に文字が続いています。"},
        // "煎茶" in UTF-8 passes for Shift_JIS byte by byte, as "辣手幻".
        RefusedFile{"Utf8ReadAsShiftJis", "id,name,price\nA-1,\xE7\x85\x8E\xE8\x8C\xB6,1\n", "shift_jis",
                    "1: このファイルはShift_JISではありません(UTF-8で書かれています)。"},
        RefusedFile{"NoShiftJis", "id,name,price\nA-1,x,1\nA-2,\x82,1\n", "sjis",
                    "3: このファイルはShift_JISではありません(Shift_JISとして読めないバイトがあります)。"},
        RefusedFile{"ShiftJisReadAsUtf8", "id,name,price\r\nA-1,\x90\xF7\x92\x83,1\r\n", "utf8",
                    "2: このファイルはUTF-8ではありません(UTF-8として読めないバイトがあります)。"},
        RefusedFile{"UnknownUtf8ColumnShownAsWritten", "id,\xE5\x80\xA4\xE6\xAE\xB5\n1,2\n", "UTF-8",
                    "1: 見出しの行に知らない列名があります: 値段"},
        RefusedFile{"NoShiftJisForm", "id,name,price\nA-1,\xF0\x9F\x8D\xB5,1\n", "utf-8",
                    "2: 商品名にShift_JISで書けない文字があります。"},
        RefusedFile{"FlagNotYesOrNo", "id,name,price,stock-managed\nA-1,Cup,1,yes\n", "shift_jis",
                    "2: 在庫管理を行うにはYかNを入力してください"},
        RefusedFile{"TooLongForTheProductFile", "id,name,price\nA-1,Cup,1234567\n", "shift_jis",
                    "2: 税別価格が長すぎます(半角6文字、全角3文字まで)"},
        RefusedFile{"StockMissingUnderStockManagement", "id,name,price,stock-managed,stock\nA-1,Cup,1,Y,\n",
                    "shift_jis", "2: 在庫数を入力してください"}),
    [](const auto& info) { return std::string(info.param.name); });

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
};

class UsageTest : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageTest, IsAUsageErrorOnStandardError)
{
    const ProcessRun run = Cli(GetParam().args);
    // Code 2 stands for a wrong command line; a refused file gives 1.
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr("--help"));
    // No catalogue was saved in this test, so a product file here would mean that the command had
    // started its work.
    EXPECT_FALSE(HasFile("product.dat"));
}

// Options are checked per command: --dry-run is refused for export-csv. A site folder that does
// not exist also counts as a usage error, like leaving it out.
INSTANTIATE_TEST_SUITE_P(CommandLines, UsageTest,
                         ::testing::Values(UsageCase{"NoCommand", {}}, UsageCase{"UnknownCommand", {"frobnicate"}},
                                           UsageCase{"MissingFile", {"export-csv"}},
                                           UsageCase{"UnknownEncoding",
                                                     {"export-csv", "--encoding", "latin1", "x.csv"}},
                                           UsageCase{"UnknownOption", {"import-csv", "--merge", "x.csv"}},
                                           UsageCase{"ExtraArgument", {"export-csv", "x.csv", "y.csv"}},
                                           UsageCase{"NoSiteFolder", {"update", "-n"}},
                                           UsageCase{"HelpOfTwoCommands", {"help", "update", "upload"}},
                                           UsageCase{"OptionOfAnotherCommand", {"export-csv", "--dry-run", "x.csv"}},
                                           UsageCase{"OptionWithoutItsValue", {"export-csv", "x.csv", "--encoding"}},
                                           UsageCase{"MissingSiteFolder", {"update", "/nonexistent/folder"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, VersionAndHelpOfACommandGoToStandardOutput)
{
    const ProcessRun version = Cli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("vitrine-cli ") + VITRINE_VERSION + "\n");
    EXPECT_EQ(version.err, "");

    const ProcessRun help = Cli({"help", "import-csv"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_THAT(help.out, HasSubstr("使い方: vitrine-cli import-csv"));
    // Both ways of asking must give the same text, so the help of a command cannot drift apart
    // between them.
    EXPECT_EQ(help.out, Cli({"import-csv", "--help"}).out);
    // Asked of a command, help does not run it: update wants its folder.
    const ProcessRun update = Cli({"help", "update"});
    EXPECT_EQ(update.exitCode, 0) << update.err;
    EXPECT_THAT(update.out, HasSubstr("使い方: vitrine-cli update [オプション] SITE_FOLDER [PAGE...]"));

    // An unknown word gives the same message and code whether it stands as the command or as the
    // topic of help.
    const ProcessRun unknown = Cli({"bogus"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_THAT(unknown.err, HasSubstr("vitrine-cli: 知らないコマンドです: bogus\n"));
    const ProcessRun unknownHelp = Cli({"help", "bogus"});
    EXPECT_EQ(unknownHelp.exitCode, 2);
    EXPECT_THAT(unknownHelp.err, HasSubstr("vitrine-cli: 知らないコマンドです: bogus\n"));
}

// The description column stands at the same place on the terminal on every
// line, kanji (two columns each) in the name column or not.
TEST_F(CliTest, HelpColumnsLineUpBesideWideCharacters)
{
    // Counts terminal columns, neither bytes nor characters. In the third check the brackets take
    // 1 each, the two kanji 2 each and the half-width katakana 1, which makes 7.
    EXPECT_EQ(DisplayWidth("abc"), 3u);
    EXPECT_EQ(DisplayWidth("必須"), 4u);
    EXPECT_EQ(DisplayWidth("(必須)ｱ"), 7u) << "half-width katakana take one column";
    for (const char* command : {"update", "import-csv"}) {
        const ProcessRun help = Cli({"help", command});
        // 0 means that no column is known yet; the first matching line sets it and the later ones
        // are compared with it.
        std::size_t column = 0;
        std::size_t at = 0;
        // Finds lines indented by two blanks. Stepping one on moves from the line feed to the
        // start of the line, so the next search meets the line feed that ends this line and misses
        // no neighbour.
        while ((at = help.out.find("\n  ", at)) != std::string::npos) {
            at += 1;
            const std::size_t end = help.out.find('\n', at);
            const std::string line = help.out.substr(at, end - at);
            // The first run of two blanks after the indent separates the name from its
            // description.
            const std::size_t gap = line.find("  ", 2);
            // Lines with no such gap have no description beside the name, and a third leading
            // blank marks a more deeply indented line. The position has already moved on, so
            // continuing cannot loop forever.
            if (gap == std::string::npos || line[2] == ' ')
                continue;
            std::size_t text = line.find_first_not_of(' ', gap);
            // Measures everything before the description, indent and padding included, in terminal
            // columns. Comparing byte offsets would fail for names with kanji, which take three
            // bytes in UTF-8 but two columns.
            const std::size_t shown = DisplayWidth(line.substr(0, text));
            if (column == 0)
                column = shown;
            EXPECT_EQ(shown, column) << command << ": " << line;
        }
        // Guards against an empty check: if the help's layout changed and no line matched, the
        // loop would compare nothing and pass.
        EXPECT_GT(column, 0u) << help.out;
    }
}

class HelpTest : public CliTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HelpTest, EveryCommandExplainsItselfOnStandardOutput)
{
    std::vector<std::string> args;
    // The empty parameter stands for the program itself, called with --help alone. The check for
    // the command's name then holds for any text, because an empty string is found everywhere.
    if (std::string(GetParam()) != "")
        args.push_back(GetParam());
    args.push_back("--help");
    const ProcessRun run = Cli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("使い方: vitrine-cli"));
    EXPECT_THAT(run.out, HasSubstr(GetParam()));
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Commands, HelpTest,
                         ::testing::Values("", "update", "export-csv", "import-csv", "upload", "download"),
                         [](const auto& info) {
                             // The empty parameter needs a name of its own, and hyphens may not
                             // appear in a test name, so "export-csv" becomes "exportcsv".
                             std::string name = *info.param ? info.param : "program";
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
