#pragma once
// The file selection of the page update run: every page file below the
// picked folder in a sorted check list; OK brings the ticked pages up to date
// with the catalogue and reports in the progress log window.

#include "resources/resource_ids.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <string>

// Said when the chosen folder holds no page to update.
inline constexpr const char* kNoPagesMessage =
    "選択したフォルダには、更新できるページ（拡張子が .htm または .html のファイル）がありません。";

class CSelectFile : public CDialog {
public:
    explicit CSelectFile(CDialog* parent = nullptr);

    // The folder to search; set before DoModal.
    std::string m_strFolder;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    CCheckListBox m_list{*this, IDC_SELECT_FILE_FILES};
};
