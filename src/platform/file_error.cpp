/*
 * Builds the two texts of a file error: a UTF-8 one for what() and a Shift-JIS one for the user.
 */
#include "platform/file_error.h"

#include "text/encoding.h"

#include <cstring>

namespace {

std::string CauseText(CFileException::Cause cause)
{
    switch (cause) {
    case CFileException::openFailed:
        return Sjis("を開けませんでした。");
    case CFileException::readFailed:
        return Sjis("を読み込めませんでした。");
    case CFileException::writeFailed:
        return Sjis("に書き込めませんでした。");
    case CFileException::seekFailed:
        return Sjis("の位置を移動できませんでした。");
    case CFileException::closeFailed:
        return Sjis("を閉じられませんでした。");
    case CFileException::renameFailed:
        return Sjis("を置き換えられませんでした。");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

} // namespace

// The base class is initialised first, so the path is read for what() before it is moved into the
// member.
CFileException::CFileException(Cause cause, std::string sjisPath, int osError)
    : std::runtime_error(sjis::ToUtf8(sjisPath) + ": " + std::strerror(osError)), m_cause(cause),
      m_strFileName(std::move(sjisPath)), m_nOsError(osError)
{
}

std::string CFileException::Describe() const
{
    // The cause texts continue the sentence after the name: openFailed on a.txt gives
    // ファイル「a.txt」を開けませんでした。
    std::string text = Sjis("ファイル「") + m_strFileName + Sjis("」") + CauseText(m_cause);
    if (m_nOsError != 0) {
        // strerror speaks the C locale, which is plain ASCII: safe as Shift-JIS.
        text += "\n(";
        text += std::strerror(m_nOsError);
        text += ")";
    }
    return text;
}
