#pragma once
// Loading the catalogue (CPluginApp::LoadCatalogue) and refreshing it from
// the cart server.

#include "catalogue/catalogue_file_guard.h"

class CPluginApp;

// Downloads the products that the cart server holds and merges them into the
// application's catalogue by product number, reporting in the log window.
// The catalogue must exist; it is not saved here. Returns the change to
// save: the merge of the server's products, or none.
CatalogueChange ImportCatalogueFromServer(CPluginApp& app);
