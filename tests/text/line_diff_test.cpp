// Unified diffs of page texts: the hunks patch reads, checked by exact cases
// and by letting patch itself turn random old texts into the new ones.

#include "text/line_diff.h"

#include "support/process_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct DiffCase {
    const char* name;
    const char* oldText;
    const char* newText;
    const char* hunks; // everything after the two header lines
};

class LineDiffCase : public ::testing::TestWithParam<DiffCase> {};

TEST_P(LineDiffCase, GivesTheHunksDiffUWrites)
{
    const std::string diff = UnifiedDiff(GetParam().oldText, GetParam().newText, "a.html", "b.html");
    EXPECT_EQ(diff, std::string("--- a.html\n+++ b.html\n") + GetParam().hunks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineDiffCase,
    ::testing::Values(DiffCase{"OneLineInTheMiddle", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", "1\n2\n3\n4\nV\n6\n7\n8\n9\n",
                               "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+V\n 6\n 7\n 8\n"},
                      DiffCase{"AddedInFrontAndLastLineLosesItsLineFeed", "a\nb\nc\n", "x\na\nb\nc",
                               "@@ -1,3 +1,4 @@\n+x\n a\n b\n-c\n+c\n\\ No newline at end of file\n"},
                      DiffCase{"EverythingRemoved", "a\nb\n", "", "@@ -1,2 +0,0 @@\n-a\n-b\n"},
                      DiffCase{"IntoAnEmptyText", "", "a\n", "@@ -0,0 +1 @@\n+a\n"},
                      DiffCase{"FarApartChangesMakeTwoHunks", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
                               "X\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\nY\n",
                               "@@ -1,4 +1,4 @@\n-1\n+X\n 2\n 3\n 4\n@@ -9,4 +9,4 @@\n 9\n 10\n 11\n-12\n+Y\n"},
                      DiffCase{"CloseChangesShareAHunk", "1\n2\n3\n4\n5\n6\n7\n8\n", "X\n2\n3\n4\n5\n6\n7\nY\n",
                               "@@ -1,8 +1,8 @@\n-1\n+X\n 2\n 3\n 4\n 5\n 6\n 7\n-8\n+Y\n"},
                      DiffCase{"CrLfLinesKeepTheirEnds", "a\r\nb\r\n", "a\r\nc\r\n",
                               "@@ -1,2 +1,2 @@\n a\r\n-b\r\n+c\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineDiff, EqualTextsHaveNoDiff)
{
    EXPECT_EQ(UnifiedDiff("a\nb\n", "a\nb\n", "x", "y"), "");
}

// Random texts of few distinct lines, so that lines repeat and the shortest
// edit has choices to make; patch must make exactly the new text of the old.
TEST(LineDiff, PatchTurnsTheOldTextIntoTheNewOne)
{
    if (RunProcess("/usr/bin/patch", {"--version"}).exitCode != 0)
        GTEST_SKIP() << "patch is not installed";
    std::mt19937 random(18);
    const char* const lines[] = {"a\n", "b\n", "c\n", "<p>\x88\xEA</p>\r\n", "\n"};
    const auto text = [&](int most) {
        std::string t;
        const int count = static_cast<int>(random() % (most + 1));
        for (int i = 0; i < count; ++i)
            t += lines[random() % 5];
        if (!t.empty() && random() % 4 == 0)
            t.pop_back(); // a last line without its line feed
        return t;
    };
    TempFolder folder(false);
    for (int round = 0; round < 150; ++round) {
        const std::string oldText = text(20);
        std::string newText = oldText;
        // Edits of the old text, so that the two share most lines.
        for (int edits = static_cast<int>(random() % 4); edits > 0; --edits) {
            const std::size_t at = newText.empty() ? 0 : random() % newText.size();
            const std::size_t lineStart =
                newText.rfind('\n', at) == std::string::npos ? 0 : newText.rfind('\n', at) + 1;
            newText.insert(lineStart, text(3));
        }
        if (random() % 3 == 0)
            newText = text(20);
        folder.Write("page", oldText);
        folder.Write("page.diff", UnifiedDiff(oldText, newText, "page", "page"));
        if (oldText == newText)
            continue;
        const ProcessRun run =
            RunProcess("/usr/bin/patch", {"--quiet", "--binary", folder.File("page"), folder.File("page.diff")});
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err << folder.Read("page.diff");
        ASSERT_EQ(folder.Read("page"), newText) << folder.Read("page.diff");
    }
}

} // namespace
