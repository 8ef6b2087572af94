// Two programs writing the product file at once, as a shop owner's scripts
// run them side by side: each one's products are either all kept or it said
// which program held the file, and nothing already there is lost.

#include "cli_fixture.h"
#include "platform/file_lock.h"
#include "settings/plugin_settings.h"
#include "settings/standalone_context.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

using ::testing::HasSubstr;

namespace {

CProductList NumberedCatalogue(const std::string& prefix, int count)
{
    CProductList catalogue;
    for (int i = 0; i < count; ++i) {
        CProduct product;
        product.SetId(prefix + std::to_string(i));
        product.SetName("Product " + std::to_string(i));
        product.SetPrice("100");
        catalogue.AddTail(product);
    }
    return catalogue;
}

std::string NumberedCsv(const std::string& prefix, int count)
{
    std::string csv = "id,name,price\r\n";
    for (int i = 0; i < count; ++i)
        csv += prefix + std::to_string(i) + ",New " + std::to_string(i) + ",200\r\n";
    return csv;
}

std::set<std::string> Ids(const CProductList& catalogue)
{
    std::set<std::string> ids;
    for (int i = 0; i < catalogue.GetCount(); ++i)
        ids.insert(catalogue.Peek(i).GetId());
    return ids;
}

} // namespace

TEST_F(CliTest, TwoImportsSideBySideKeepBothOrNameTheHolder)
{
    SaveCatalogue(NumberedCatalogue("OLD-", 3000));
    for (int round = 0; round < 4; ++round) {
        const std::string a = "A" + std::to_string(round) + "-";
        const std::string b = "B" + std::to_string(round) + "-";
        folder.Write("a.csv", NumberedCsv(a, 100));
        folder.Write("b.csv", NumberedCsv(b, 100));
        const std::set<std::string> before = Ids(LoadCatalogue());

        ProcessRun runA, runB;
        std::thread first([&] { runA = Cli({"import-csv", folder.File("a.csv")}); });
        std::thread second([&] { runB = Cli({"import-csv", folder.File("b.csv")}); });
        first.join();
        second.join();

        const std::set<std::string> after = Ids(LoadCatalogue());
        for (const std::string& id : before)
            EXPECT_TRUE(after.contains(id)) << id << " lost in round " << round;
        for (const auto& [run, prefix] : {std::pair{&runA, a}, std::pair{&runB, b}}) {
            const bool kept = after.contains(prefix + "0") && after.contains(prefix + "99");
            if (run->exitCode == 0)
                EXPECT_TRUE(kept) << prefix << " reported success but its products are gone";
            else
                EXPECT_THAT(run->err, HasSubstr("使用中")) << run->err;
        }
    }
}

TEST_F(CliTest, WritersWaitForTheHolderThenNameIt)
{
    {
        // The download belongs to product management; no server is reached.
        CStandaloneRunContext context;
        CPluginSettings* settings = context.GetSettings();
        settings->SetAccount("0");
        settings->SetUserID("shop01");
        settings->SetStock(1);
        ASSERT_EQ(settings->Save(), "");
    }
    SaveCatalogue(NumberedCatalogue("OLD-", 3));
    const std::string before = folder.Read("product.dat");
    folder.Write("a.csv", NumberedCsv("A-", 2));
    CFileLock holder;
    ASSERT_EQ(holder.Acquire(GetCatalogueFilePath()), CFileLock::Outcome::locked);

    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"import-csv", folder.File("a.csv")}, std::vector<std::string>{"download"}}) {
        const ProcessRun run = Cli(command);
        EXPECT_EQ(run.exitCode, 1) << command[0];
        // The holder is this test program, named with its process number.
        EXPECT_THAT(run.err, HasSubstr("cli_tests")) << command[0] << ": " << run.err;
        EXPECT_THAT(run.err, HasSubstr("使用中")) << command[0];
    }
    EXPECT_EQ(folder.Read("product.dat"), before);

    // Once the holder lets go, the same import goes through.
    holder.Release();
    EXPECT_EQ(Cli({"import-csv", folder.File("a.csv")}).exitCode, 0);
    EXPECT_EQ(LoadCatalogue().GetCount(), 5);
}
