#pragma once
// A program folder of its own for each test, which vitrine-cli is pointed at
// with --program-folder, and which this process uses too, so that the test
// writes the profile and the product file the same way the programs do.

#include "cli_process.h"
#include "catalogue/product_file.h"
#include "catalogue/product_list.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

class CliTest : public ::testing::Test {
protected:
    // vitrine-cli on this test's program folder.
    ProcessRun Cli(std::vector<std::string> args, const std::string& input = {},
                   const std::string& locale = "C.UTF-8") const
    {
        args.insert(args.begin(), {"--program-folder", folder.Path()});
        return RunCli(args, input, locale);
    }

    void SaveCatalogue(const CProductList& catalogue) const
    {
        ASSERT_TRUE(WriteCatalogueFile(GetCatalogueFilePath(), catalogue));
    }

    CProductList LoadCatalogue() const
    {
        std::unique_ptr<CProductList> catalogue = ReadCatalogueFile(GetCatalogueFilePath());
        return catalogue ? *catalogue : CProductList();
    }

    bool HasFile(const std::string& name) const;

    TempFolder folder;
};

inline bool CliTest::HasFile(const std::string& name) const
{
    return std::ifstream(folder.File(name)).good();
}
