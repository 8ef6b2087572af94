// vitrine-cli killed at random moments of a page update and of a catalogue
// save, as a power cut or a killed job would end it: every page, every
// picture and the product file are afterwards whole, either as they were or
// as the finished run makes them, and no file of the owner's is gone.

#include "cli_fixture.h"
#include "support/test_pictures.h"
#include "text/encoding.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>

namespace fs = std::filesystem;

namespace {

// Runs vitrine-cli with `args` and kills it (SIGKILL) after `seconds`; what
// Python's subprocess does for a scheduler that ends a job.
void RunAndKill(const std::vector<std::string>& args, double seconds)
{
    const std::string script =
        "import subprocess, sys, time\n"
        "p = subprocess.Popen(sys.argv[2:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)\n"
        "time.sleep(float(sys.argv[1]))\n"
        "p.kill()\n"
        "p.wait()\n";
    std::vector<std::string> command = {"-c", script, std::to_string(seconds), kCliProgram};
    command.insert(command.end(), args.begin(), args.end());
    const ProcessRun run = RunProcess(PythonProgram(), command);
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every regular file below `folder`, by its path relative to it.
std::map<std::string, std::string> FilesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] = ReadWholeFile(entry.path().string());
    return files;
}

class KillTest : public CliTest {
protected:
    void SetUp() override
    {
#ifdef _WIN32
        GTEST_SKIP() << "killed through POSIX signals";
#endif
    }
    std::mt19937 random{20270102};
};

std::string Page(int i, const std::string& price)
{
    return "<html><body><p>page " + std::to_string(i) + "</p><!-- PRODUCTID:T1 --><p><!--VIEWPRC-->" + price +
           "<!--/VIEWPRC--></p><img src=\"img/old.jpg\"><!-- /PRODUCTID:T1 --></body></html>\n" +
           std::string(20000, ' ') + "\n";
}

} // namespace

TEST_F(KillTest, AnUpdateKilledAnywhereLeavesEveryPageAndPictureWholeOldOrNew)
{
    // A picture large enough for a kill to land inside its copy.
    folder.Write("pictures/tea.jpg", JpegFile(std::string(6 << 20, 'p')));
    CProductList catalogue;
    CProduct tea;
    tea.SetId("T1");
    tea.SetName("tea");
    tea.SetPrice("1500");
    tea.SetImage(folder.File("pictures/tea.jpg"));
    catalogue.AddTail(tea);
    SaveCatalogue(catalogue);

    const auto makeSite = [&](const std::string& name) {
        fs::remove_all(folder.File(name));
        fs::create_directories(folder.File(name + "/img"));
        for (int i = 0; i < 120; ++i)
            folder.Write(name + "/page" + std::to_string(i) + ".html", Page(i, "100"));
        folder.Write(name + "/page0.html.tmp-backup", "the owner's");
        folder.Write(name + "/notes.vitrine-tmp", "the owner's too");
    };
    // What a run that is not killed makes of the site.
    makeSite("finished");
    double duration = 0;
    duration = SecondsOf([&] { ASSERT_EQ(Cli({"update", folder.File("finished")}).exitCode, 0); });
    const auto oldFiles = [&] {
        makeSite("old");
        return FilesBelow(folder.File("old"));
    }();
    const auto newFiles = FilesBelow(folder.File("finished"));
    ASSERT_EQ(newFiles.at("img/tea.jpg"), folder.Read("pictures/tea.jpg"));

    std::uniform_real_distribution<double> moment(0.0, duration * 1.2);
    for (int kill = 0; kill < 10; ++kill) {
        makeSite("site");
        const double at = moment(random);
        RunAndKill({"--program-folder", folder.Path(), "update", folder.File("site")}, at);
        const auto files = FilesBelow(folder.File("site"));
        for (const auto& [name, bytes] : oldFiles)
            ASSERT_TRUE(files.contains(name)) << name << " gone after a kill at " << at << " s";
        for (const auto& [name, bytes] : files) {
            if (name.find(".vitrine-tmp-") != std::string::npos || name == ".vitrine-update.lock")
                continue; // what the killed run left of its own, no page's or picture's name
            const bool whole = (oldFiles.contains(name) && oldFiles.at(name) == bytes) ||
                               (newFiles.contains(name) && newFiles.at(name) == bytes);
            EXPECT_TRUE(whole) << name << " is cut after a kill at " << at << " s";
        }
        // The next run finishes the work and clears what the killed one left.
        ASSERT_EQ(Cli({"update", folder.File("site")}).exitCode, 0);
        auto after = FilesBelow(folder.File("site"));
        after.erase(".vitrine-update.lock");
        auto expected = newFiles;
        expected.erase(".vitrine-update.lock");
        EXPECT_EQ(after, expected) << "after the kill at " << at << " s";
    }
}

TEST_F(KillTest, ASaveKilledAnywhereLeavesTheProductFileWholeOldOrNew)
{
    CProductList catalogue;
    for (int i = 0; i < 3000; ++i) {
        CProduct p;
        p.SetId("OLD-" + std::to_string(i));
        p.SetName("old product");
        p.SetPrice("100");
        p.SetMemo(std::string(400, 'm'));
        catalogue.AddTail(p);
    }
    SaveCatalogue(catalogue);
    const std::string oldFile = folder.Read("product.dat");
    std::string csv = "id,name,price,memo\r\n";
    for (int i = 0; i < 3000; ++i)
        csv += "NEW-" + std::to_string(i) + ",new product,200," + std::string(400, 'n') + "\r\n";
    folder.Write("in.csv", csv);

    double duration = 0;
    duration = SecondsOf([&] { ASSERT_EQ(Cli({"import-csv", folder.File("in.csv")}).exitCode, 0); });
    const std::string newFile = folder.Read("product.dat");
    ASSERT_NE(newFile, oldFile);

    std::uniform_real_distribution<double> moment(0.0, duration * 1.2);
    for (int kill = 0; kill < 10; ++kill) {
        folder.Write("product.dat", oldFile);
        const double at = moment(random);
        RunAndKill({"--program-folder", folder.Path(), "import-csv", folder.File("in.csv")}, at);
        const std::string now = folder.Read("product.dat");
        EXPECT_TRUE(now == oldFile || now == newFile) << "cut product file after a kill at " << at << " s";
        EXPECT_TRUE(folder.Read("in.csv") == csv);
    }
}
