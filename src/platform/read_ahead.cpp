#include "platform/read_ahead.h"

#include "platform/file.h"

namespace {

// Below this many pieces the thread costs more than it saves.
constexpr std::size_t kPiecesWorthAThread = 8;

} // namespace

CReadAhead::CReadAhead(CFile& file, std::size_t pieceSize) : m_file(file), m_pieceSize(pieceSize)
{
    const bool ahead = file.GetLength() >= kPiecesWorthAThread * pieceSize;
    for (Piece& piece : m_pieces) {
        piece.bytes = std::make_unique_for_overwrite<char[]>(pieceSize);
        if (!ahead)
            break; // the caller's thread reads into the first alone
    }
    if (ahead)
        m_reader = std::thread([this] { ReadPieces(); });
}

CReadAhead::~CReadAhead()
{
    if (!m_reader.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_reader.join();
}

std::string_view CReadAhead::Next()
{
    if (m_ended)
        return {};
    if (!m_reader.joinable()) {
        // Read here and now, into the first piece.
        Piece& piece = m_pieces[0];
        piece.size = m_file.Read(piece.bytes.get(), m_pieceSize);
        m_ended = piece.size < m_pieceSize;
        return {piece.bytes.get(), piece.size};
    }
    Piece& piece = m_pieces[m_next];
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_handedOut) {
            // The caller is done with the piece it had: the reader may fill it.
            m_pieces[(m_next + kPieces - 1) % kPieces].full = false;
            m_changed.notify_all();
        }
        m_changed.wait(lock, [&] { return piece.full; });
    }
    m_handedOut = true;
    m_next = (m_next + 1) % kPieces;
    if (piece.last) {
        m_ended = true;
        if (piece.failure)
            std::rethrow_exception(piece.failure);
    }
    return {piece.bytes.get(), piece.size};
}

void CReadAhead::ReadPieces()
{
    for (int index = 0;; index = (index + 1) % kPieces) {
        Piece& piece = m_pieces[index];
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stop || !piece.full; });
            if (m_stop)
                return;
        }
        // The piece is this thread's alone until it is marked full.
        try {
            piece.size = m_file.Read(piece.bytes.get(), m_pieceSize);
            piece.last = piece.size < m_pieceSize;
        } catch (...) {
            piece.size = 0;
            piece.last = true;
            piece.failure = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            piece.full = true;
        }
        m_changed.notify_all();
        if (piece.last)
            return;
    }
}
