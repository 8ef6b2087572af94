// Every lookup by product number that runs in a loop goes through an index;
// on random catalogues full of repeated and awkward numbers it must answer
// exactly as walking the catalogue from the start does.

#include "catalogue/catalogue_csv.h"
#include "catalogue/catalogue_merge.h"
#include "catalogue/catalogue_queries.h"
#include "catalogue/product_number_index.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Random picks that depend only on the seed, so the seed shown in a failure's trace brings the
// same catalogue back on the next run.
class Numbers {
public:
    explicit Numbers(unsigned seed) : m_random(seed) {}

    // Gives 0 to count - 1, both included; count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    // Prefixes of each other, letter case, an empty number, a double-byte
    // one, one with a NUL byte and one with a trailing blank.
    std::string Any()
    {
        // The length of 3 keeps the NUL and the x behind it, which a plain literal would lose. The
        // pool is small on purpose for the test's needs: a few draws soon repeat a number.
        static const std::vector<std::string> pool = {
            "A", "A1", "A12", "a1", "", Sjis("表1"), std::string("N\0x", 3), "B-2 ", "B-2", "z.9_"};
        return pool[static_cast<std::size_t>(Pick(static_cast<int>(pool.size())))];
    }

    // Numbers the entry checks accept, so that a CSV file can hold them.
    std::string Valid()
    {
        // "x,y" is here because a comma is allowed in a number, and so a CSV row must quote it.
        static const std::vector<std::string> pool = {"A", "A1", "A12", "a1", "B-2", "z.9_", "0", "00", "x,y"};
        return pool[static_cast<std::size_t>(Pick(static_cast<int>(pool.size())))];
    }

    CProductList Catalogue(bool valid)
    {
        CProductList list;
        // Makes 0 to 11 products, so the empty catalogue is tried as well.
        for (int n = Pick(12); n > 0; --n) {
            CProduct p;
            p.SetId(valid ? Valid() : Any());
            // The counter is raised here, so the first product gets "name0" with "memo1" and
            // "pic1". It runs on between calls: two catalogues from one object share no texts, and
            // a memo taken from the wrong product is noticed.
            p.SetName("name" + std::to_string(m_serial++));
            p.SetPrice("100");
            p.SetMemo("memo" + std::to_string(m_serial));
            p.SetImage("pic" + std::to_string(m_serial));
            list.AddTail(p);
        }
        return list;
    }

private:
    std::mt19937 m_random;
    int m_serial = 0;
};

std::vector<int> PlainPositions(const CProductList& catalogue, const std::string& id)
{
    // The reference for PositionsOf: positions in rising order, empty when the number is absent.
    std::vector<int> positions;
    for (int i = 0; i < catalogue.GetCount(); ++i)
        if (catalogue.Peek(i).GetId() == id)
            positions.push_back(i);
    return positions;
}

// The merge as the server import describes it, one walk per product.
void PlainMerge(CProductList& catalogue, const CProductList& fromServer)
{
    for (int i = 0; i < fromServer.GetCount(); ++i) {
        CProduct product = fromServer.GetAt(i);
        // Searched anew for each product, so one appended earlier in this loop is found too. If
        // the reply names A twice and the catalogue lacks it, the first is appended and the second
        // replaces it, keeping the first one's memo and image.
        const int at = FindProductById(catalogue, product.GetId());
        if (at < 0) {
            catalogue.AddTail(product);
            continue;
        }
        // Memo and image stay as the catalogue has them; the other values come from the server's
        // product.
        product.SetMemo(catalogue.GetAt(at).GetMemo());
        product.SetImage(catalogue.GetAt(at).GetImage());
        catalogue.SetAt(at, product);
    }
}

void ExpectSameCatalogue(const CProductList& got, const CProductList& expected)
{
    // Leaves just this helper when the counts differ, which keeps the loop within both lists. The
    // calling test goes on, so it asks HasFailure itself.
    ASSERT_EQ(got.GetCount(), expected.GetCount());
    for (int i = 0; i < got.GetCount(); ++i)
        EXPECT_EQ(got.GetAt(i), expected.GetAt(i)) << "position " << i;
}

TEST(ProductNumberIndexTest, AnswersAsTheWalkFromTheStartDoes)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Numbers numbers(seed);
        const CProductList catalogue = numbers.Catalogue(false);
        const CProductNumberIndex built(catalogue);
        // Filled one product at a time, and must answer like the index built from the whole
        // catalogue.
        CProductNumberIndex grown;
        for (int i = 0; i < catalogue.GetCount(); ++i)
            grown.Add(i, catalogue.Peek(i).GetIdRef());
        for (int n = 0; n < 20; ++n) {
            const std::string id = numbers.Any();
            EXPECT_EQ(built.First(id), FindProductById(catalogue, id));
            EXPECT_EQ(built.PositionsOf(id), PlainPositions(catalogue, id));
            EXPECT_EQ(grown.PositionsOf(id), PlainPositions(catalogue, id));
        }
        // "absent" is not in the pool, so this miss is tested with each seed, whatever was drawn
        // above.
        EXPECT_EQ(built.First("absent"), -1);
        EXPECT_TRUE(built.PositionsOf("absent").empty());
    }
}

TEST(ProductNumberIndexTest, ListedProductIsFoundByNumberNameAndCategory)
{
    CProductList catalogue;
    for (const auto& [id, name, category] :
         {std::tuple{"A", "x", "c"}, {"A", "y", "c"}, {"A", "y", "d"}, {"B", "y", "d"}}) {
        CProduct p;
        p.SetId(id);
        p.SetName(name);
        p.SetCategory(category);
        catalogue.AddTail(p);
    }
    const CProductNumberIndex index(catalogue);
    // Products 0 and 1 have the number A too, but differ in name or category, so the search must
    // go past them to 2.
    EXPECT_EQ(FindListedProduct(catalogue, index, "A", "y", "d"), 2);
    EXPECT_EQ(FindListedProduct(catalogue, index, "A", "y", "c"), 1);
    // B exists, but as "y" in "d"; a match of the number alone is not enough.
    EXPECT_EQ(FindListedProduct(catalogue, index, "B", "x", "c"), -1);
    EXPECT_EQ(FindListedProduct(catalogue, "B", "y", "d"), 3);
}

TEST(ProductNumberIndexTest, ServerMergeMatchesThePlainMerge)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Numbers numbers(seed);
        CProductList catalogue = numbers.Catalogue(false);
        // The reply may name a number twice, and numbers the catalogue lacks.
        const CProductList reply = numbers.Catalogue(false);
        // Copied before merging, since both merges change the catalogue they are given.
        CProductList expected = catalogue;
        PlainMerge(expected, reply);
        MergeServerProducts(catalogue, reply);
        ExpectSameCatalogue(catalogue, expected);
        // Ends at the first seed that fails, instead of repeating similar failures for the rest.
        if (HasFailure())
            return;
    }
}

TEST(ProductNumberIndexTest, CsvImportChangesTheFirstProductOfEachNumber)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Numbers numbers(seed);
        CProductList catalogue = numbers.Catalogue(true);

        // A file naming each number once, some of them already in the
        // catalogue (perhaps more than once), some new.
        std::string file = "id,name,price\r\n";
        CProductList expected = catalogue;
        std::vector<std::string> named;
        for (int n = numbers.Pick(8); n > 0; --n) {
            const std::string id = numbers.Valid();
            // A repeated draw is skipped, so there may be fewer rows than drawn, and expected is
            // changed at most once per number.
            if (std::find(named.begin(), named.end(), id) != named.end())
                continue;
            named.push_back(id);
            const std::string name = "row" + std::to_string(n);
            const std::string price = std::to_string(numbers.Pick(900) + 1);
            file += "\"" + id + "\"," + name + "," + price + "\r\n";

            const int at = FindProductById(expected, id);
            // A known product is changed in place of its first occurrence and keeps its memo and
            // image, which the file does not name; a new one starts from the defaults.
            CProduct product = at >= 0 ? expected.GetAt(at) : CProduct();
            product.SetId(id);
            product.SetName(name);
            product.SetPrice(price);
            // A row leaves its product out of step with the server either way. Beyond that, a
            // changed product waits for a page update, while a new one is marked as added in this
            // run.
            product.SetServerUpToDate(0);
            product.SetPageUpdatePending(at >= 0 ? 1 : 0);
            product.SetAddedThisRun(at >= 0 ? 0 : 1);
            if (at >= 0)
                expected.SetAt(at, product);
            else
                expected.AddTail(product);
        }

        const CsvImportResult result = ImportCatalogueCsv(file, CsvEncoding::shiftJis, false, catalogue);
        // The message after << is evaluated only when the assertion fails, that is, when there is
        // a first refusal to show.
        ASSERT_TRUE(result.refusals.empty()) << result.refusals.front().message;
        ExpectSameCatalogue(catalogue, expected);
        if (HasFailure())
            return;
    }
}

} // namespace
