// The smoke tests run inside the wxWidgets peer, on a virtual display when
// there is no real one.

#include "ui/wx/wx_peer.h"
#include "xvfb_session.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest does it while building) needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    XvfbSession display;
    if (!display.Ok()) {
        std::fprintf(stderr, "no display: %s\n", display.Error().c_str());
        return 1;
    }
    return RunWithWxPeer(argc, argv, [] { return RUN_ALL_TESTS(); });
}
