/*
 * Writes files of known bytes, reads them back through CReadAhead piece by piece and compares the
 * result. The open CFile is handed to the reader, which gives out pieces until an empty one marks
 * the end. The other tests make the read fail at once or drop the reader with most of the file
 * unread.
 */
#include "platform/read_ahead.h"

#include "platform/file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::size_t kPiece = 4096;

std::string Bytes(std::size_t size)
{
    std::string bytes(size, '\0');
    // The quotient shifts the pattern every 4099 bytes, so pieces out of order show: byte 3 is 21,
    // while byte 4099, at the same place in the second piece, is 22.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 4099) % 256);
    return bytes;
}

} // namespace

TEST(ReadAhead, PiecesMakeTheWholeFile)
{
    // Files read on the caller's thread and ahead on a second one, ending
    // inside a piece and at its end.
    TempFolder folder;
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, kPiece, 3 * kPiece + 5, 8 * kPiece, 40 * kPiece + 123, 64 * kPiece}) {
        const std::string bytes = Bytes(size);
        folder.Write("data", bytes);
        CFile file;
        ASSERT_TRUE(file.Open(folder.File("data"), CFile::modeRead));
        CReadAhead pieces(file, kPiece);
        std::string read;
        for (std::string_view piece = pieces.Next(); !piece.empty(); piece = pieces.Next()) {
            EXPECT_EQ(read.size() % kPiece, 0u) << "a short piece before the end, size " << size;
            read.append(piece);
        }
        EXPECT_TRUE(pieces.Next().empty());
        EXPECT_EQ(read.size(), size);
        EXPECT_TRUE(read == bytes) << "size " << size;
    }
}

TEST(ReadAhead, AFailedReadIsThrownToTheCaller)
{
    TempFolder folder;
    for (const std::size_t size : {3 * kPiece, 40 * kPiece}) {
        folder.Write("data", Bytes(size));
        CFile file;
        ASSERT_TRUE(file.Open(folder.File("data"), CFile::modeWrite)); // not for reading
        CReadAhead pieces(file, kPiece);
        EXPECT_THROW(pieces.Next(), CFileException) << "size " << size;
    }
}

TEST(ReadAhead, CallerStoppingEarlyStopsTheReading)
{
    TempFolder folder;
    folder.Write("data", Bytes(100 * kPiece));
    CFile file;
    ASSERT_TRUE(file.Open(folder.File("data"), CFile::modeRead));
    {
        // The block ends the reader before the file it reads from.
        CReadAhead pieces(file, kPiece);
        EXPECT_EQ(pieces.Next(), std::string_view(Bytes(kPiece)));
    }
    SUCCEED(); // the reader thread was joined
}
