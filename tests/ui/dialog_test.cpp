// The dialog base class: modal runs, the notification table, file errors.

#include "platform/file_error.h"
#include "support/message_recorder.h"
#include "text/encoding.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/memory_peer.h"

#include <gtest/gtest.h>

namespace {

class SampleDlg : public CDialog {
public:
    SampleDlg() : CDialog(129)
    {
        On(1000, Notify::click, &SampleDlg::OnAdd);
        On(1005, Notify::columnClick, &SampleDlg::OnColumn);
        On(1009, Notify::click, &SampleDlg::OnFailingCommand);
    }
    std::vector<std::string> m_calls;
    bool m_bEndAtInit = false;

protected:
    void OnInitDialog() override
    {
        m_calls.push_back("init");
        if (m_bEndAtInit)
            EndDialog(7);
    }
    void OnOK() override
    {
        m_calls.push_back("ok");
        CDialog::OnOK();
    }

private:
    void OnAdd() { m_calls.push_back("add"); }
    void OnColumn(const NotifyArgs& args) { m_calls.push_back("column " + std::to_string(args.value)); }
    void OnFailingCommand()
    {
        m_calls.push_back("before");
        throw CFileException(CFileException::writeFailed, "/x/y.dat", 28);
    }
};

class DialogTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(peer.Failures().empty()) << ::testing::PrintToString(peer.Failures()); }
    CMemoryUiPeer peer;
    MessageRecorder messages;
};

TEST_F(DialogTest, NotificationsReachTheirHandlersAndOkEndsTheRun)
{
    SampleDlg dlg;
    peer.ExpectModal(129, [](CMemoryDialog& w) {
        w.Click(1000);
        w.ColumnClick(1005, 2);
        w.Click(1007); // no handler: nothing happens
        w.FocusTo(1005);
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
    EXPECT_TRUE(peer.ModalRuns().empty());
}

TEST_F(DialogTest, FileErrorEndsTheHandlerWithAMessageAndTheDialogGoesOn)
{
    SampleDlg dlg;
    peer.ExpectModal(129, [](CMemoryDialog& w) {
        w.Click(1009);
        EXPECT_FALSE(w.Ended());
        w.Click(1000);
        w.CloseBox();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_calls, (std::vector<std::string>{"init", "before", "add"}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, CFileException(CFileException::writeFailed, "/x/y.dat", 28).Describe());
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::ok);
}

TEST_F(DialogTest, NestedModalRunsFollowTheirScriptsInOrder)
{
    class Outer : public CDialog {
    public:
        Outer() : CDialog(102) { On(1003, Notify::click, &Outer::OnInner); }
        int m_nInner = 0;

    private:
        void OnInner()
        {
            CDialog inner(136);
            m_nInner = inner.DoModal();
        }
    } outer;
    peer.ExpectModal(102, [](CMemoryDialog& w) {
        w.Click(1003);
        w.Click(1004); // no handler and no command: the script must close it
        w.CloseBox();
    });
    peer.ExpectModal(136, [](CMemoryDialog& w) { w.Click(IDOK); });
    outer.DoModal();
    EXPECT_EQ(outer.m_nInner, IDOK);
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{102, 136}));
}

TEST_F(DialogTest, ModelessDialogHidesOnEndAndShowsAgain)
{
    CDialog log(135);
    ASSERT_TRUE(log.Create());
    CMemoryDialog& w = *peer.FindWindow(135);
    EXPECT_FALSE(w.IsDialogVisible());
    log.ShowWindow(true);
    w.Click(IDOK);
    EXPECT_FALSE(w.IsDialogVisible());
    log.ShowWindow(true);
    EXPECT_TRUE(log.IsWindowVisible());
    log.DestroyWindow();
    EXPECT_EQ(peer.FindWindow(135), nullptr);
}

TEST_F(DialogTest, ClientDcReplacesTheControlsDrawing)
{
    CDialog dlg(130);
    dlg.Create();
    {
        CClientDC dc(dlg, 1047);
        EXPECT_EQ(dc.ClientRect().left, 0);
        dc.Rectangle(dc.ClientRect(), {0, 0, 0}, 2, {127, 127, 127});
        dc.DrawImageAt(std::make_shared<std::string>("BM"), 16, 16, 40, 40);
    }
    const DrawList& drawn = peer.FindWindow(130)->Drawing(1047);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].brush, (Colour{127, 127, 127}));
    EXPECT_EQ(drawn[1].where, RectAt(16, 16, 40, 40));
    { CClientDC empty(dlg, 1047); }
    EXPECT_TRUE(peer.FindWindow(130)->Drawing(1047).empty());
}

} // namespace
