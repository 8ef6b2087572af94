// Vitrine: the application object runs the launcher on the wxWidgets peer.
// The program takes no command-line arguments.

#include "app/plugin_app.h"
#include "ui/wx/wx_peer.h"

int main(int argc, char** argv)
{
    return RunWithWxPeer(argc, argv, [] {
        CPluginApp app;
        app.InitInstance();
        return app.ExitInstance();
    });
}
