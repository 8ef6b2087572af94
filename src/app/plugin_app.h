#pragma once
// The application object: owns the shared objects of a run (the settings, the
// catalogue and the progress log window), each made on first use and deleted
// at exit. Dialogs reach them through the one application object.

class CPluginSettings;
class CProductList;
class CLogDialog;

class CPluginApp {
public:
    // The newest constructed application object becomes the current one.
    CPluginApp();
    virtual ~CPluginApp();
    CPluginApp(const CPluginApp&) = delete;
    CPluginApp& operator=(const CPluginApp&) = delete;

    // Start-up: runs the launcher modally. Returns false: when the launcher
    // closes, the program is to end (ExitInstance follows).
    virtual bool InitInstance();
    // End of run: deletes the settings, the catalogue and the log window, in
    // that order; returns the program's exit code.
    virtual int ExitInstance();

    // The shared settings, made and loaded from the profile on first call.
    CPluginSettings* GetSettings();

    // The progress log window, made (hidden, without a parent) on first call
    // and brought to the top.
    CLogDialog* GetLogDialog();

    // (Re)loads m_pCatalogue from the product file, or starts an empty
    // catalogue when there is none, and writes the file back. Mode 0 is the
    // silent load; mode 1 tells the user when the file is missing.
    void LoadCatalogue(int mode);

    // Rewrites the product file from m_pCatalogue; 0.
    int SaveCatalogue();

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
