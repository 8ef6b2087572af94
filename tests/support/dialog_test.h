#pragma once
// The fixture of the tests that run dialogs on the in-memory peer: the peer
// and a message-box recorder for the case and, when the case ends, the check
// that the peer recorded no failure (a dialog nobody expected, a script that
// left its dialog open, an act on a closed dialog or a missing control).
// Tests of the peer's own failure reports make a peer of their own instead.

#include "support/message_recorder.h"
#include "ui/memory_peer.h"

#include <gtest/gtest.h>

class DialogTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(peer.Failures().empty())
            << "the in-memory peer recorded failures: " << ::testing::PrintToString(peer.Failures());
    }

    CMemoryUiPeer peer;
    MessageRecorder messages;
};
