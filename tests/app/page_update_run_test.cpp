// The page update run over a saved site: the folder browser, the file
// selection, the confirmation, the engine over every ticked page, and what
// the log window, plugin.log, the pages and the pictures hold afterwards.

#include "app/page_update_run.h"
#include "app/run_log.h"
#include "app/shell_fixture.h"
#include "catalogue/product_list.h"
#include "platform/file_error.h"
#include "platform/path.h"
#include "resources/resource_ids.h"
#include "text/encoding.h"
#include "ui/dialog.h"
#include "support/test_pictures.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The product list dialog as far as the run needs it: button 1009.
class OwnerDlg : public CDialog {
public:
    OwnerDlg() : CDialog(IDD_PRODUCT_LIST) { On(IDC_PRODUCT_LIST_PAGE_UPDATE, Notify::click, &OwnerDlg::OnPageUpdate); }

private:
    // RunPageUpdate runs inside the click handler, so a script's Click on this button returns
    // after the folder browser, the file selection and the question are over. That is why the
    // scripts can call CloseBox directly after it.
    void OnPageUpdate() { RunPageUpdate(*this); }
};

// Builds one product block as it stands in a page: Block("T1", "x") gives <!-- PRODUCTID:T1
// -->x<!-- /PRODUCTID:T1 -->. The pages before the run and the expected pages after it both come
// from here, so comparing them also proves that the run leaves the markers in place.
std::string Block(const std::string& id, const std::string& inner)
{
    return "<!-- PRODUCTID:" + id + " -->" + inner + "<!-- /PRODUCTID:" + id + " -->";
}

// The price span inside a block. Unlike the block markers these have no blanks inside the comment
// signs. The run is expected to exchange the value between them and keep the markers themselves.
std::string Price(const std::string& value)
{
    return "<!--VIEWPRC-->" + value + "<!--/VIEWPRC-->";
}

// The report for one updated block. It carries no line break of its own, so the reports of a page
// with two blocks follow each other directly within a single log message.
std::string Updated(const std::string& id)
{
    return Sjis("商品番号:") + id + Sjis("を更新しました。");
}

// Both texts are UTF-8 here. The title is converted with Sjis before it is compared, because the
// peer hands back the raw title, while the question is compared through TextsUtf8 and stays as it
// is.
const char* const kBrowserTitle = "更新する商品のホームページファイルを保存している\nフォルダを選択してください";
const char* const kQuestion = "現在、登録の商品情報に更新します。\n"
                              "差し込み範囲内で、プラグイン以外(ホームページ・ビルダー上での直接\n"
                              "編集も含む)から修正を加えていた場合、修正部分も初期化されます。";

class PageUpdateRunTest : public ShellTest {
protected:
    void SetUp() override
    {
        // With stock off and no tax calculation the tests expect the catalogue price on the page
        // unchanged: "1200" is written as 1200.
        CPluginSettings* settings = app.GetSettings();
        settings->SetStock(0);
        settings->SetTaxCalc(TaxRounding::none);
        fs::create_directories(folder.Path() + "pictures");
        folder.Write("pictures/tea.jpg", JpegFile("tea picture"));
        folder.Write("pictures/mug.jpg", JpegFile("mug picture"));
        // The list must exist before AddProduct, which appends to it. T1 lands at position 0 and
        // M2 at position 1, and later tests reach M2 through GetAt(1) and Peek(1).
        app.m_pCatalogue = new CProductList;
        AddProduct("T1", "1200", folder.File("pictures/tea.jpg"));
        AddProduct("M2", "800", folder.File("pictures/mug.jpg"));
    }

    void AddProduct(const std::string& id, const std::string& price, const std::string& image)
    {
        CProduct product;
        product.SetId(id);
        product.SetName("Name " + id);
        product.SetPrice(price);
        product.SetImage(image);
        // Starts as pending, so that a test can tell a page that was written (flag back to 0) from
        // one that was not reached (flag still 1).
        product.SetPageUpdatePending(1);
        app.m_pCatalogue->AddTail(product);
    }

    // The saved site: pages at two depths in both letter cases, a backup
    // copy, a text file, a page that fails, a link back up the tree and a
    // rewrite's leftover.
    void MakeSite()
    {
        fs::create_directories(site + "/img");
        fs::create_directories(site + "/sub");
        // The old prices 1000 and 700 differ from the catalogue's 1200 and 800, and the old
        // picture names from tea.jpg and mug.jpg, so an update shows in both places.
        Page("index.htm", Block("T1", Price("1000") + "<img src=\"img/old-tea.jpg\">"));
        // An upper-case tag with a source that starts at the site root: /img must be taken as the
        // img folder of the picked folder, not of the disk.
        Page("SHOP.HTM", Block("M2", Price("700") + "<IMG SRC=\"/img/old-mug.jpg\">"));
        // Seen from site/sub, ../img is the site's own img folder, while ../../elsewhere climbs
        // past the site. The first picture may be copied, the second may not.
        Page("sub/item.html", Block("T1", Price("1000") + "<img src=\"../img/t.jpg\">") +
                                  Block("M2", Price("700") + "<img src=\"../../elsewhere/m.jpg\">"));
        Page("old.htm.bak", "<p>no blocks</p>");
        Page("readme.txt", "text");
        // An opening marker without its closing one. The run reports a failed replacement for this
        // page, leaves it alone and goes on with the next.
        Page("broken.html", "<!-- PRODUCTID:T1 --><p>cut off");
        Page("index.htm.vitrine-tmp-Ab3dE9", "half a page");
        // The link in site/sub points to "..", which is the site itself. A folder walk that
        // followed it would come across the same pages again below sub/loop.
        if (path::kSeparator != '\\') // symbolic links need an administrator on Windows
            fs::create_directory_symlink("..", site + "/sub/loop");
    }

    void Page(const std::string& name, const std::string& text) { folder.Write("site/" + name, text); }
    std::string ReadPage(const std::string& name) { return folder.Read("site/" + name); }
    // A file of the site as the run names it: the picked folder, then the
    // platform's separators.
    std::string Path(std::string name)
    {
        // Changes the separators of the name but not of the site. On Windows sub/item.html becomes
        // sub\item.html. Parts such as ".." are kept unresolved, which the note about the outside
        // picture depends on.
        std::replace(name.begin(), name.end(), '/', path::kSeparator);
        return site + path::kSeparator + name;
    }

    // Picks the site in the browser, ticks every line and confirms.
    void RunOverTheWholeSite()
    {
        // Answers and scripts are queued before DoModal, because everything runs inside that call:
        // the product list opens, its button asks for the folder, then the selection opens on top.
        // The question gets no queued answer here, and the recorder's default lets the run go on.
        peer.AnswerFolder(site);
        peer.ExpectModal(IDD_PRODUCT_LIST, [](CMemoryDialog& owner) {
            owner.Click(IDC_PRODUCT_LIST_PAGE_UPDATE);
            owner.CloseBox();
        });
        peer.ExpectModal(IDD_SELECT_FILE, [this](CMemoryDialog& select) {
            for (std::size_t i = 0; i < select.Control(IDC_SELECT_FILE_FILES).lines.size(); ++i)
                select.TickLine(IDC_SELECT_FILE_FILES, static_cast<int>(i));
            select.Click(IDOK);
            // After a run that completes, OK closes the selection. A run stopped by a file error
            // or a refused question leaves it open instead.
            EXPECT_TRUE(select.Ended());
            EXPECT_EQ(select.Result(), IDOK);
        });
        OwnerDlg owner;
        owner.DoModal();
    }

    // Initialised from the base fixture's folder, which is constructed before this member. Path()
    // already ends in a separator, so the name is simply appended.
    std::string site = folder.Path() + "site";
};

TEST_F(PageUpdateRunTest, FileSelectionListsThePagesOfTheSiteSortedAndUnticked)
{
    MakeSite();
    peer.AnswerFolder(site);
    peer.ExpectModal(IDD_PRODUCT_LIST, [](CMemoryDialog& owner) {
        owner.Click(IDC_PRODUCT_LIST_PAGE_UPDATE);
        owner.CloseBox();
    });
    peer.ExpectModal(IDD_SELECT_FILE, [this](CMemoryDialog& select) {
        const MemoryControl& list = select.Control(IDC_SELECT_FILE_FILES);
        std::vector<std::string> lines;
        int widest = 0;
        for (const MemoryControl::Line& line : list.lines) {
            lines.push_back(line.text);
            EXPECT_EQ(line.check, 0) << line.text;
            // The expected scroll width is the widest line plus one average character as a margin.
            widest = std::max(widest, select.MeasureTextWidth(IDC_SELECT_FILE_FILES, line.text) +
                                          select.AverageCharWidth(IDC_SELECT_FILE_FILES));
        }
        // The order ignores letter case: by byte value SHOP.HTM would come first. The backup copy
        // is listed, but readme.txt, the rewrite's leftover and anything below sub/loop are not.
        EXPECT_EQ(lines, (std::vector<std::string>{Path("broken.html"), Path("index.htm"), Path("old.htm.bak"),
                                                   Path("SHOP.HTM"), Path("sub/item.html")}));
        EXPECT_EQ(list.horizontalExtent, widest);
        // Makes sure the extent follows the longest path and not just some line of the list.
        EXPECT_GT(widest, select.MeasureTextWidth(IDC_SELECT_FILE_FILES, Path("index.htm")));
        select.Click(IDCANCEL);
    });
    OwnerDlg owner;
    owner.DoModal();
    EXPECT_EQ(peer.FolderTitles(), (std::vector<std::string>{Sjis(kBrowserTitle)}));
    EXPECT_TRUE(messages.Messages().empty());
    // The log window does not appear as long as no run has been confirmed.
    EXPECT_EQ(peer.FindWindow(IDD_LOG), nullptr);
}

TEST_F(PageUpdateRunTest, WholeRunUpdatesTheTickedPagesAndLogsEachReportUnderItsPath)
{
    MakeSite();
    const std::string brokenBefore = ReadPage("broken.html");
    RunOverTheWholeSite();

    // ASSERT, because the next line indexes the first message.
    ASSERT_EQ(messages.TextsUtf8(), (std::vector<std::string>{kQuestion}));
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::okCancel);

    // The outside path is the page's folder joined with the new source, without resolving the
    // dots. The file name in it is already the catalogue's mug.jpg, not the old m.jpg.
    const std::string note = Sjis("  商品番号：M2の画像は、選択したフォルダの外（") +
                             Path("sub/../../elsewhere/mug.jpg") + Sjis("）を指しているため、コピーしませんでした。") +
                             "\r\n";
    const std::vector<std::string> expected = {
        Sjis("ホームページの商品情報の更新を開始します。"),
        Path("broken.html"),
        Sjis("置換に失敗しました。") + "\r\n",
        Path("index.htm"),
        Updated("T1"),
        Path("SHOP.HTM"),
        Updated("M2"),
        Path("sub/item.html"),
        Updated("T1") + note + Updated("M2"),
        Sjis("ホームページの商品情報の更新が完了しました。") + "\r\n",
        Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n",
    };
    EXPECT_EQ(WindowMessages(peer), expected);
    EXPECT_EQ(LogMessages(folder.Read("plugin.log"), "\n"), expected);
    EXPECT_TRUE(peer.FindWindow(IDD_LOG)->IsDialogVisible());

    // The pages: prices and picture sources regenerated, the failing page
    // and what was not ticked untouched.
    EXPECT_EQ(ReadPage("index.htm"), Block("T1", Price("1200") + "<img src=\"img/tea.jpg\">"));
    // The letter case of the tag and the leading /img/ survive. Only the price and the file name
    // are exchanged.
    EXPECT_EQ(ReadPage("SHOP.HTM"), Block("M2", Price("800") + "<IMG SRC=\"/img/mug.jpg\">"));
    EXPECT_EQ(ReadPage("sub/item.html"), Block("T1", Price("1200") + "<img src=\"../img/tea.jpg\">") +
                                             Block("M2", Price("800") + "<img src=\"../../elsewhere/mug.jpg\">"));
    EXPECT_EQ(ReadPage("old.htm.bak"), "<p>no blocks</p>");
    EXPECT_EQ(ReadPage("broken.html"), brokenBefore);
    // The leftover of an earlier, killed rewrite of index.htm is not listed,
    // and the page's own good save removes it.
    EXPECT_FALSE(fs::exists(Path("index.htm.vitrine-tmp-Ab3dE9")));

    // The pictures: copied into the site's img folder, relative and
    // site-root sources alike, and nowhere outside the picked folder.
    EXPECT_EQ(folder.Read("site/img/tea.jpg"), JpegFile("tea picture"));
    EXPECT_EQ(folder.Read("site/img/mug.jpg"), JpegFile("mug picture"));
    EXPECT_FALSE(fs::exists(folder.Path() + "elsewhere"));
    // A folder here would mean that ../img had been taken from the wrong starting point.
    EXPECT_FALSE(fs::exists(site + "/sub/img"));

    // The pages written cleared the flags; the catalogue file is not written.
    for (int i = 0; i < app.m_pCatalogue->GetCount(); ++i)
        EXPECT_EQ(app.m_pCatalogue->Peek(i).GetPageUpdatePending(), 0) << i;
    EXPECT_FALSE(fs::exists(folder.File("product.dat")));
}

// The run logs a path only together with a report: a.htm has no block and is passed over, whereas
// b.htm has one. Its block holds no picture, so no copying is mentioned either.
TEST_F(PageUpdateRunTest, FilesWithoutReportsLogNothingButTheFrame)
{
    fs::create_directories(site);
    Page("a.htm", "<p>no blocks</p>");
    Page("b.htm", Block("M2", Price("700")));
    RunOverTheWholeSite();
    EXPECT_EQ(WindowMessages(peer), (std::vector<std::string>{
                                        Sjis("ホームページの商品情報の更新を開始します。"),
                                        Path("b.htm"),
                                        Updated("M2"),
                                        Sjis("ホームページの商品情報の更新が完了しました。") + "\r\n",
                                        Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n",
                                    }));
}

TEST_F(PageUpdateRunTest, SecondRunAddsItsLinesBelowTheFirst)
{
    fs::create_directories(site);
    Page("a.htm", Block("M2", Price("700")));
    RunOverTheWholeSite();
    // The product is changed in a copy and put back with SetAt. Without the new price the second
    // run would have nothing visible to write, as the first has already turned 700 into 800.
    CProduct mug = app.m_pCatalogue->GetAt(1);
    mug.SetPrice("900");
    app.m_pCatalogue->SetAt(1, mug);
    RunOverTheWholeSite();
    const std::vector<std::string> run = {
        Sjis("ホームページの商品情報の更新を開始します。"),
        Path("a.htm"),
        Updated("M2"),
        Sjis("ホームページの商品情報の更新が完了しました。") + "\r\n",
        Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n",
    };
    std::vector<std::string> twice = run;
    // The same lines twice in one window: a new run neither clears the log nor opens a fresh one.
    twice.insert(twice.end(), run.begin(), run.end());
    EXPECT_EQ(WindowMessages(peer), twice);
    EXPECT_EQ(ReadPage("a.htm"), Block("M2", Price("900")));
}

TEST_F(PageUpdateRunTest, FileErrorStopsTheRunAndLeavesTheSelectionOpen)
{
    MakeSite();
    // The catalogue still names the picture, so the run fails while updating T1 and not while the
    // folder is listed.
    fs::remove(folder.File("pictures/tea.jpg"));
    peer.AnswerFolder(site);
    peer.ExpectModal(IDD_PRODUCT_LIST, [](CMemoryDialog& owner) {
        owner.Click(IDC_PRODUCT_LIST_PAGE_UPDATE);
        owner.CloseBox();
    });
    peer.ExpectModal(IDD_SELECT_FILE, [](CMemoryDialog& select) {
        // The indexes follow the sorted list: 0 broken.html, 1 index.htm, 2 old.htm.bak, 3
        // SHOP.HTM, 4 sub/item.html.
        select.TickLine(IDC_SELECT_FILE_FILES, 0); // broken.html
        select.TickLine(IDC_SELECT_FILE_FILES, 1); // index.htm: its picture is gone
        select.TickLine(IDC_SELECT_FILE_FILES, 3); // SHOP.HTM: not reached
        select.Click(IDOK);
        EXPECT_FALSE(select.Ended());
        select.Click(IDCANCEL);
    });
    OwnerDlg owner;
    owner.DoModal();

    // The question comes first and the file error second.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[1].text,
              CFileException(CFileException::openFailed, folder.File("pictures/tea.jpg"), ENOENT).Describe());
    // The file error is in the log too, with the run said to have stopped.
    const std::vector<std::string> expected = {
        Sjis("ホームページの商品情報の更新を開始します。"),
        Path("broken.html"),
        Sjis("置換に失敗しました。") + "\r\n",
        messages.Messages()[1].text,
        Sjis("ホームページの商品情報の更新を中断しました。") + "\r\n",
    };
    // The path of index.htm is missing from the log, because the error struck before that page had
    // a report to log under it.
    EXPECT_EQ(WindowMessages(peer), expected);
    EXPECT_EQ(LogMessages(folder.Read("plugin.log"), "\n"), expected);
    // The page keeps its old text although its block was sound: a picture that cannot be copied
    // keeps the page from being written.
    EXPECT_EQ(ReadPage("index.htm"), Block("T1", Price("1000") + "<img src=\"img/old-tea.jpg\">"));
    EXPECT_EQ(ReadPage("SHOP.HTM"), Block("M2", Price("700") + "<IMG SRC=\"/img/old-mug.jpg\">"));
    EXPECT_EQ(app.m_pCatalogue->Peek(1).GetPageUpdatePending(), 1);
}

TEST_F(PageUpdateRunTest, OkWithoutATickAsksForOneAndCancelOnTheQuestionDoesNothing)
{
    MakeSite();
    peer.AnswerFolder(site);
    // The answers are used up in the order they are queued, so they must match the order of the
    // two messages.
    messages.AnswerNext(MessageAnswer::ok);     // the missing tick
    messages.AnswerNext(MessageAnswer::cancel); // the confirmation
    peer.ExpectModal(IDD_PRODUCT_LIST, [](CMemoryDialog& owner) {
        owner.Click(IDC_PRODUCT_LIST_PAGE_UPDATE);
        owner.CloseBox();
    });
    peer.ExpectModal(IDD_SELECT_FILE, [](CMemoryDialog& select) {
        select.Click(IDOK);
        EXPECT_FALSE(select.Ended());
        select.TickLine(IDC_SELECT_FILE_FILES, 1);
        select.Click(IDOK);
        // Refusing the question leads back to the selection, which has to be closed by hand.
        EXPECT_FALSE(select.Ended());
        select.CloseBox();
    });
    OwnerDlg owner;
    owner.DoModal();
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{"更新対象ファイルが選択されていません。", kQuestion}));
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::ok);
    EXPECT_EQ(peer.FindWindow(IDD_LOG), nullptr);
    EXPECT_EQ(ReadPage("index.htm"), Block("T1", Price("1000") + "<img src=\"img/old-tea.jpg\">"));
}

TEST_F(PageUpdateRunTest, EmptyFolderSaysSoListsNothingAndOkAsksForATick)
{
    fs::create_directories(site);
    peer.AnswerFolder(site);
    peer.ExpectModal(IDD_PRODUCT_LIST, [](CMemoryDialog& owner) {
        owner.Click(IDC_PRODUCT_LIST_PAGE_UPDATE);
        owner.CloseBox();
    });
    peer.ExpectModal(IDD_SELECT_FILE, [](CMemoryDialog& select) {
        EXPECT_TRUE(select.Control(IDC_SELECT_FILE_FILES).lines.empty());
        // With no lines there is no margin either: the extent is 0, not one character width.
        EXPECT_EQ(select.Control(IDC_SELECT_FILE_FILES).horizontalExtent, 0);
        select.Click(IDOK);
        EXPECT_FALSE(select.Ended());
        select.Click(IDCANCEL);
    });
    OwnerDlg owner;
    owner.DoModal();
    // The notice about the empty folder appears without a click, ahead of the one that OK brings
    // up.
    EXPECT_EQ(messages.TextsUtf8(),
              (std::vector<std::string>{
                  "選択したフォルダには、更新できるページ（拡張子が .htm または .html のファイル）がありません。",
                  "更新対象ファイルが選択されていません。"}));
}

TEST_F(PageUpdateRunTest, CancelledBrowserEndsWithoutAWord)
{
    MakeSite();
    // No value stands for a cancelled browser. No selection script is queued, and ModalRuns
    // confirms that the product list was the sole dialog opened.
    peer.AnswerFolder(std::nullopt);
    peer.ExpectModal(IDD_PRODUCT_LIST, [](CMemoryDialog& owner) {
        owner.Click(IDC_PRODUCT_LIST_PAGE_UPDATE);
        owner.CloseBox();
    });
    OwnerDlg owner;
    owner.DoModal();
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{IDD_PRODUCT_LIST}));
    EXPECT_TRUE(messages.Messages().empty());
}

} // namespace
