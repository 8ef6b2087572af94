#pragma once
// Loading the catalogue (CPluginApp::LoadCatalogue) and refreshing it from
// the cart server.

class CPluginApp;

// Downloads the products that the cart server holds and merges them into the
// application's catalogue by product number, reporting in the log window.
// The catalogue must exist; it is not saved here.
void ImportCatalogueFromServer(CPluginApp& app);
