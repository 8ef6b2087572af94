#pragma once
// The application object: owns the shared objects of a run (the settings, the
// catalogue and the progress log window), each made on first use and deleted
// at exit. Dialogs reach them through the one application object; the layers
// below reach them through the run context the application object is.

#include "catalogue/catalogue_file_guard.h"
#include "settings/run_context.h"

class CPluginSettings;
class CProductList;
class CLogDialog;

// How LoadCatalogue goes about it: silently, as the page insertion loads
// the catalogue, or as the product list does, saying when the file is
// missing and offering the import from the cart server.
enum class CatalogueLoad { silent, offeringImport };

class CPluginApp : public CRunContext {
public:
    // The newest constructed application object becomes the current one.
    CPluginApp();
    ~CPluginApp() override;
    CPluginApp(const CPluginApp&) = delete;
    CPluginApp& operator=(const CPluginApp&) = delete;

    // Start-up: runs the launcher modally. Returns false: when the launcher
    // closes, the program is to end (ExitInstance follows).
    virtual bool InitInstance();
    // End of run: deletes the settings, the catalogue and the log window, in
    // that order; returns the program's exit code.
    virtual int ExitInstance();

    // The shared settings, made and loaded from the profile on first call.
    CPluginSettings* GetSettings() override;

    // The progress log window, made (hidden, without a parent) on first call
    // and brought to the top.
    CLogDialog* GetLogDialog();

    // Reads the catalogue anew from the product file (an empty one when there
    // is none) and rewrites the file. Offering the import (the product
    // list's way): says when the file is missing and, with product management
    // on, offers the import from the cart server.
    void LoadCatalogue(CatalogueLoad mode);

    // The run context's view: the log window as the progress log.
    ILogSink* GetLog() override;

    // Rewrites the product file from m_pCatalogue; 0. When another program
    // has written the file since this one last read or wrote it, the
    // catalogue is read again and only `change`, the owner's one change, is
    // applied to it and saved; when that cannot be done the user is told why
    // and the catalogue is the file's.
    int SaveCatalogue(const CatalogueChange& change = CatalogueChange());

    // The product file as this run last read or wrote it.
    CatalogueFileStamp m_catalogueStamp;

    // 1 once an import of this run has ended with an empty or an accepted reply.
    int m_bCatalogueImported = 0;
    CProductList* m_pCatalogue = nullptr;
    CLogDialog* m_pLogDialog = nullptr;
    CPluginSettings* m_pSettings = nullptr;

protected:
    // Deletes the settings, the catalogue and the log window, in that order.
    void DeleteSharedObjects();

private:
    CPluginApp* m_pPrevious;
};

// The current application object (there is exactly one in the program; tests
// make their own).
CPluginApp* GetPluginApp();
