#pragma once
// One suite of cases that every peer of the dialog layer must pass. Each test
// executable instantiates it for its peer:
//
//     INSTANTIATE_TEST_SUITE_P(Memory, PeerContractTest, ::testing::Values(PeerKind::memory));

#include "ui/memory_peer.h"

#include <gtest/gtest.h>

#include <memory>

enum class PeerKind {
    memory,    // the test makes an in-memory peer
    installed, // the peer that the test program installed (the wxWidgets one)
};

class PeerContractTest : public ::testing::TestWithParam<PeerKind> {
protected:
    void SetUp() override
    {
        if (GetParam() == PeerKind::memory)
            m_pMemory = std::make_unique<CMemoryUiPeer>();
    }
    void TearDown() override
    {
        if (m_pMemory) {
            EXPECT_TRUE(m_pMemory->Failures().empty()) << ::testing::PrintToString(m_pMemory->Failures());
        }
    }

private:
    std::unique_ptr<CMemoryUiPeer> m_pMemory;
};
