/*
 * Turns the options into the server's command line, has the platform backend run it, and reads
 * back the files the server records. The folder goes by two names: arguments carry the server's
 * name for it, while files opened here use this process's own. A failed start and the destructor
 * share one clean-up path.
 */
#include "cart_server_process.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

CartServerProcess::CartServerProcess(const CartServerOptions& options)
{
    // Comes first because ServerPath and the record argument below need the folder's name.
    MakeFolder();
    std::vector<std::string> args = {VITRINE_CART_SERVER_PATH,
                                     "--user",
                                     options.userId,
                                     "--password",
                                     options.password,
                                     "--ca-out",
                                     ServerPath("ca.pem"),
                                     "--status",
                                     std::to_string(options.status),
                                     "--record",
                                     m_strServerFolder,
                                     "--max-requests",
                                     std::to_string(options.maxRequests),
                                     "--lifetime",
                                     std::to_string(options.lifetimeSeconds)};
    if (!options.body.empty()) {
        // The temporary stream closes at the end of this statement, so the body is on disk before
        // the server starts and reads it.
        std::ofstream(m_strFolder + "/body.bin", std::ios::binary) << options.body;
        args.insert(args.end(), {"--body-file", ServerPath("body.bin")});
    }
    if (options.slow)
        args.push_back("--slow");
    if (options.trickle)
        args.push_back("--trickle");
    if (options.chunked)
        args.push_back("--chunked");
    if (options.cut)
        args.push_back("--cut");
    if (options.cart)
        args.push_back("--cart");
    if (!options.certificateNames.empty())
        args.insert(args.end(), {"--names", options.certificateNames});
    // The destructor does not run for an object whose constructor throws, so a half-started server
    // and its folder are cleared here.
    try {
        Start(std::move(args), options.cart);
    } catch (...) {
        Shutdown();
        throw;
    }
}

CartServerProcess::~CartServerProcess()
{
    Shutdown();
}

void CartServerProcess::Shutdown()
{
    // The server is stopped before its folder goes, so it cannot write into it during removal. The
    // error code keeps removal failures from throwing out of the destructor.
    Stop();
    if (!m_strFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strFolder, ec);
        m_strFolder.clear();
    }
}

std::vector<std::string> CartServerProcess::ReadRecords(const std::string& prefix)
{
    std::vector<std::string> texts;
    // Numbering starts at 1 and a gap hides what follows: with files 1, 2 and 4, two texts are
    // returned.
    for (int n = 1;; ++n) {
        std::ifstream in(prefix + std::to_string(n) + ".txt", std::ios::binary);
        if (!in)
            return texts;
        std::ostringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
}

std::vector<std::string> CartServerProcess::Requests() const
{
    return ReadRecords(m_strFolder + "/request-");
}

std::string CartServerProcess::Url(const std::string& scheme) const
{
    return scheme + "://" + Host() + ":" + std::to_string(m_nPort) + "/upload.cgi";
}

std::string CartServerProcess::CartBase() const
{
    return std::string("http://") + Host() + ":" + std::to_string(m_nCartPort);
}
