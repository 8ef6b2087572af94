#pragma once
// Filling a product layout with one product, given the settings that a run
// reads once: the product-management switch and the shared settings.

#include "catalogue/product.h"
#include "pagegen/split_layout.h"

#include <string>

class CPluginSettings;

// The product-management switch as read from the profile when the basic
// settings were never saved.
inline constexpr int kStockNeverSaved = -1;

// The switch as product blocks are made with it: "Stock" of section "Tessera",
// read from the profile itself so that "never saved" is told apart from "off".
int ReadStockSwitch();

// The layout with its placeholders replaced one after the other, each in one
// pass over the whole text: the plain way that CSplitProductLayout must match.
std::string FillProductLayoutByPasses(const std::string& layout, const PlaceholderValues& values);

// The product block, filled by passes; empty when `stock` is kStockNeverSaved.
std::string FillProductLayout(const std::string& layout, const CProduct& product, int stock,
                              const CPluginSettings& settings);
