// The dialog base class: modal runs, the notification table, file errors.

#include "platform/file_error.h"
#include "resources/resource_ids.h"
#include "support/dialog_test.h"
#include "text/encoding.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/memory_peer.h"

#include <gtest/gtest.h>

namespace {

// Logs each handler call in m_calls, so that a test can compare what ran and in which order. The
// handlers are registered in the constructor, before there is a window.
class SampleDlg : public CDialog {
public:
    SampleDlg() : CDialog(IDD_PRODUCT_LIST)
    {
        On(IDC_PRODUCT_LIST_ADD, Notify::click, &SampleDlg::OnAdd);
        On(IDC_PRODUCT_LIST_PRODUCTS, Notify::columnClick, &SampleDlg::OnColumn);
        On(IDC_PRODUCT_LIST_PAGE_UPDATE, Notify::click, &SampleDlg::OnFailingCommand);
    }
    std::vector<std::string> m_calls;
    // Has to be set before DoModal, as OnInitDialog reads it.
    bool m_bEndAtInit = false;

protected:
    void OnInitDialog() override
    {
        m_calls.push_back("init");
        // Ending here makes DoModal return 7 without a modal run being started on the peer.
        if (m_bEndAtInit)
            EndDialog(7);
    }
    void OnOK() override
    {
        m_calls.push_back("ok");
        // The base class ends the run with IDOK; without this call the dialog would stay open
        // after Enter.
        CDialog::OnOK();
    }

private:
    void OnAdd() { m_calls.push_back("add"); }
    void OnColumn(const NotifyArgs& args) { m_calls.push_back("column " + std::to_string(args.value)); }
    // The entry "before" shows that the handler was entered; the exception then leaves it for the
    // dialog layer to catch.
    void OnFailingCommand()
    {
        m_calls.push_back("before");
        throw CFileException(CFileException::writeFailed, "/x/y.dat", 28);
    }
};

TEST_F(DialogTest, NotificationsReachTheirHandlersAndOkEndsTheRun)
{
    SampleDlg dlg;
    // The script is queued first and runs inside DoModal, where it plays the user.
    peer.ExpectModal(IDD_PRODUCT_LIST, [](CMemoryDialog& w) {
        w.Click(IDC_PRODUCT_LIST_ADD);
        w.ColumnClick(IDC_PRODUCT_LIST_PRODUCTS, 2);
        w.Click(IDC_PRODUCT_LIST_CHANGE); // no handler: nothing happens
        w.FocusTo(IDC_PRODUCT_LIST_PRODUCTS);
        w.PressEnter(); // no default button in this dialog: the OK command
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_calls, (std::vector<std::string>{"init", "add", "column 2", "ok"}));
    EXPECT_EQ(dlg.Window(), nullptr);
}

TEST_F(DialogTest, EndingDuringInitialisationShowsNothing)
{
    SampleDlg dlg;
    dlg.m_bEndAtInit = true;
    EXPECT_EQ(dlg.DoModal(), 7);
    // No script is queued in this test, so a modal run would also be reported by the peer as
    // unexpected.
    EXPECT_TRUE(peer.ModalRuns().empty());
}

TEST_F(DialogTest, FileErrorEndsTheHandlerWithAMessageAndTheDialogGoesOn)
{
    SampleDlg dlg;
    // The exception must be caught between the handler and the script: the click returns normally,
    // the dialog is still open and the next command works. CloseBox then ends the run with
    // IDCANCEL, and OnOK is not called.
    peer.ExpectModal(IDD_PRODUCT_LIST, [](CMemoryDialog& w) {
        w.Click(IDC_PRODUCT_LIST_PAGE_UPDATE);
        EXPECT_FALSE(w.Ended());
        w.Click(IDC_PRODUCT_LIST_ADD);
        w.CloseBox();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_calls, (std::vector<std::string>{"init", "before", "add"}));
    // An assertion that stops the test, since the lines below index the first message.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, CFileException(CFileException::writeFailed, "/x/y.dat", 28).Describe());
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::ok);
}

TEST_F(DialogTest, NestedModalRunsFollowTheirScriptsInOrder)
{
    class Outer : public CDialog {
    public:
        Outer() : CDialog(IDD_MAIN_MENU) { On(IDC_MAIN_MENU_SETTINGS, Notify::click, &Outer::OnInner); }
        int m_nInner = 0;

    private:
        void OnInner()
        {
            CDialog inner(IDD_STARTUP);
            // Runs inside the outer dialog's click, so the inner run is over before the outer
            // script takes its next step.
            m_nInner = inner.DoModal();
        }
    } outer;
    // Scripts are used up in the order in which the dialogs start, so the outer one is queued
    // first.
    peer.ExpectModal(IDD_MAIN_MENU, [](CMemoryDialog& w) {
        w.Click(IDC_MAIN_MENU_SETTINGS);
        w.Click(IDC_MAIN_MENU_EXIT); // no handler and no command: the script must close it
        w.CloseBox();
    });
    peer.ExpectModal(IDD_STARTUP, [](CMemoryDialog& w) { w.Click(IDOK); });
    outer.DoModal();
    EXPECT_EQ(outer.m_nInner, IDOK);
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{IDD_MAIN_MENU, IDD_STARTUP}));
}

TEST_F(DialogTest, ModelessDialogHidesOnEndAndShowsAgain)
{
    CDialog log(IDD_LOG);
    // Create leaves the dialog hidden until ShowWindow is called.
    ASSERT_TRUE(log.Create());
    CMemoryDialog& w = *peer.FindWindow(IDD_LOG);
    EXPECT_FALSE(w.IsDialogVisible());
    log.ShowWindow(true);
    // For a modeless dialog OK only hides the window. It still exists, so it can be shown again
    // and w stays valid until DestroyWindow.
    w.Click(IDOK);
    EXPECT_FALSE(w.IsDialogVisible());
    log.ShowWindow(true);
    EXPECT_TRUE(log.IsWindowVisible());
    log.DestroyWindow();
    EXPECT_EQ(peer.FindWindow(IDD_LOG), nullptr);
}

TEST_F(DialogTest, ClientDcReplacesTheControlsDrawing)
{
    CDialog dlg(IDD_TEMPLATE_SELECT);
    dlg.Create();
    {
        // The inner blocks end the life of each dc before its drawing is read back.
        CClientDC dc(dlg, IDC_TEMPLATE_SELECT_PICTURE_0);
        EXPECT_EQ(dc.ClientRect().left, 0);
        dc.Rectangle(dc.ClientRect(), {0, 0, 0}, 2, {127, 127, 127});
        // Two bytes are no whole picture, but the test looks only at where the image is placed.
        dc.DrawImageAt(std::make_shared<std::string>("BM"), 16, 16, 40, 40);
    }
    const DrawList& drawn = peer.FindWindow(IDD_TEMPLATE_SELECT)->Drawing(IDC_TEMPLATE_SELECT_PICTURE_0);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].brush, (Colour{127, 127, 127}));
    EXPECT_EQ(drawn[1].where, RectAt(16, 16, 40, 40));
    {
        // A dc that draws nothing leaves an empty list: each new dc starts the control's drawing
        // afresh and does not add to the two earlier commands.
        CClientDC empty(dlg, IDC_TEMPLATE_SELECT_PICTURE_0);
    }
    EXPECT_TRUE(peer.FindWindow(IDD_TEMPLATE_SELECT)->Drawing(IDC_TEMPLATE_SELECT_PICTURE_0).empty());
}

} // namespace
