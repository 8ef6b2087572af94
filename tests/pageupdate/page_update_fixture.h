#pragma once
// What the page update tests share: a temporary program folder with its own
// run context and settings, a catalogue, a log, and makers of blocks.

#include "catalogue/product_list.h"
#include "settings/plugin_settings.h"
#include "settings/standalone_context.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

class PageUpdateTest : public ::testing::Test {
protected:
    void SetUp() override;

    TempFolder folder;
    CStandaloneRunContext context;
    CPluginSettings* settings = nullptr;
    CProductList catalogue;
    std::string log;
};

// A product with the given number and price, a plain name and
// pageUpdatePending set.
CProduct MakeProduct(const std::string& id, const std::string& price = "1000");

// "<!-- PRODUCTID:id -->" inner "<!-- /PRODUCTID:id -->".
std::string Block(const std::string& id, const std::string& inner);
// A marked section: "<!--NAME-->" content "<!--/NAME-->".
std::string Marked(const std::string& name, const std::string& content);

// The log texts, as the engine writes them.
std::string UpdatedText(const std::string& id);
std::string SectionFailureText(const std::string& id);
std::string StockFailureText(const std::string& id);
std::string MissingEndText();
