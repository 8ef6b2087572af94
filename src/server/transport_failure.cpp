#include "server/transport_failure.h"

#include "text/encoding.h"
#include "text/number.h"

#include <cstdint>

namespace {

// "サーバー cart.example（ポート 443）"
std::string Where(const TransportPlace& where)
{
    return Sjis("サーバー ") + where.host + Sjis("（ポート ") + std::to_string(where.port) + Sjis("）");
}

} // namespace

std::string DescribeTransportFailure(TransportFailure what, const TransportPlace& where, const std::string& detail)
{
    std::string text;
    switch (what) {
    case TransportFailure::badUrl:
        return Sjis("URLの分解に失敗しました。");
    case TransportFailure::outOfMemory:
        text = Sjis("メモリが不足しています。");
        break;
    case TransportFailure::cannotResolve:
        text = Where(where) + Sjis("が見つかりませんでした。");
        break;
    case TransportFailure::cannotConnect:
        text = Where(where) + Sjis("に接続できませんでした。");
        break;
    case TransportFailure::timedOut:
        text = Where(where) + Sjis("から時間内に応答がありませんでした。");
        break;
    case TransportFailure::connectionLost:
        text = Where(where) + Sjis("との接続が切れました。");
        break;
    case TransportFailure::aborted:
        text = Where(where) + Sjis("との通信が中断されました。");
        break;
    case TransportFailure::badReply:
        text = Where(where) + Sjis("から正しくない応答がありました。");
        break;
    case TransportFailure::certificateName:
        text = Where(where) + Sjis("の証明書がこのサーバーのものではありません。");
        break;
    case TransportFailure::certificateIssuer:
        text = Where(where) + Sjis("の証明書の発行元を確認できませんでした。");
        break;
    case TransportFailure::certificateDate:
        text = Where(where) + Sjis("の証明書は有効期限が切れているか、まだ有効ではありません。");
        break;
    case TransportFailure::certificateRevoked:
        text = Where(where) + Sjis("の証明書は失効しています。");
        break;
    case TransportFailure::revocationUnknown:
        text = Where(where) + Sjis("の証明書が失効していないか確認できませんでした。");
        break;
    case TransportFailure::certificateInvalid:
        text = Where(where) + Sjis("の証明書が正しくありません。");
        break;
    case TransportFailure::secureChannel:
        text = Where(where) + Sjis("と安全な接続を確立できませんでした。");
        break;
    case TransportFailure::other:
        text = Where(where) + Sjis("との通信でエラーが発生しました。");
        break;
    }
    if (!detail.empty())
        text += Sjis("（") + detail + Sjis("）");
    return text;
}

std::string RefusingStatusText(long status)
{
    return Sjis("データ送信時にエラーが発生しました。(エラーコード:") +
           sjis::FormatInt(static_cast<std::int32_t>(status)) + ")";
}

std::string ReplyTooLargeText(std::size_t limitBytes)
{
    return Sjis("サーバーからの応答が大きすぎます。(上限:") + std::to_string(limitBytes) + Sjis("バイト)");
}

std::string ExchangeTooLongText(long limitSeconds)
{
    return Sjis("サーバーとの通信が制限時間内に終わりませんでした。(制限時間:") + std::to_string(limitSeconds) +
           Sjis("秒)");
}
