#pragma once
// Reading a large file from start to end on a second thread, so that the
// system's copying of the next piece overlaps the caller's work on this one.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

class CFile;

class CReadAhead {
public:
    // Reads the open `file` from where it stands, in pieces of `pieceSize`
    // bytes. A file shorter than a few pieces is read on the caller's thread
    // as it asks for each piece.
    CReadAhead(CFile& file, std::size_t pieceSize);
    // Stops the reading: the piece being read is finished and dropped.
    ~CReadAhead();
    CReadAhead(const CReadAhead&) = delete;
    CReadAhead& operator=(const CReadAhead&) = delete;

    // The next piece: `pieceSize` bytes, fewer only at the end of the file,
    // and nothing once it ended. Valid until the next call. Throws what
    // reading the file threw (CFileException), at the piece it failed in.
    std::string_view Next();

private:
    static constexpr int kPieces = 3;
    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        bool full = false; // read, not yet handed out and given back
        bool last = false; // the file ended in it, or reading failed
        std::exception_ptr failure;
    };

    void ReadPieces();

    CFile& m_file;
    const std::size_t m_pieceSize;
    Piece m_pieces[kPieces];
    int m_next = 0;           // the piece Next hands out next
    bool m_handedOut = false; // the one before it is still the caller's
    bool m_ended = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    std::thread m_reader;
};
