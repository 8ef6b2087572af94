#include "ui/ui_peer.h"

#include <cstdio>
#include <cstdlib>

namespace {

IUiPeer*& Peer()
{
    static IUiPeer* peer = nullptr;
    return peer;
}

} // namespace

IUiPeer* SetUiPeer(IUiPeer* peer)
{
    IUiPeer* previous = Peer();
    Peer() = peer;
    return previous;
}

IUiPeer& GetUiPeer()
{
    if (!Peer()) {
        // A dialog without a peer is a programming error of the start-up code.
        std::fprintf(stderr, "no user-interface peer installed\n");
        std::abort();
    }
    return *Peer();
}
