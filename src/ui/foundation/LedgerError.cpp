/*
 * Turns a failure caught as an exception pointer into the one text a page shows, in the locale it
 * is given. ledgerError rethrows the pointer and its handlers pick the text by type; a failure
 * that none of them answers drops to the general text at the end. It does not ask about
 * cancellation, so a page that wants to stay silent on one asks isCancellation first.
 */
#include "foundation/LedgerError.h"

#include "language/AppLanguage.h"
#include "language/WordTable.h"
#include "money/MoneyError.h"
#include "service/APICancelled.h"
#include "service/APIError.h"

namespace {

// Filled by position: the order Chinese, Indonesian, Vietnamese, English has to stay that of the
// struct's fields.
const LocalizedText kUnreachable{
    "尚未连接记账服务，请确认本地服务已启动并检查服务器地址。",
    "Layanan pembukuan belum tersambung. Periksa server lokal dan alamat koneksi.",
    "Chưa kết nối dịch vụ ghi sổ. Kiểm tra máy chủ cục bộ và địa chỉ kết nối.",
    "Cannot connect to the bookkeeping service. Check that the local service is running and the "
    "server address is correct."
};

QString unreachable(const QString &locale)
{
    // Chosen by the whole locale, not its prefix: "en-GB" gets the Chinese text.
    if (locale == AppLanguage::kIndonesian)
        return QString::fromUtf8(kUnreachable.id);
    if (locale == AppLanguage::kVietnamese)
        return QString::fromUtf8(kUnreachable.vi);
    if (locale == AppLanguage::kEnglish)
        return QString::fromUtf8(kUnreachable.en);
    return QString::fromUtf8(kUnreachable.zh);
}

QString generalFailure(const QString &locale)
{
    // A throwaway error with the unknown code lends its text.
    return APIError(0, APIErrorCode::kUnknown).friendlyMessage(locale);
}

} // namespace

bool isConnectionFailure(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return true;
    default:
        return false;
    }
}

QString ledgerError(const std::exception_ptr &error, const QString &locale)
{
    // std::rethrow_exception needs a pointer that holds an exception, so an empty one is answered
    // before the try.
    if (!error)
        return generalFailure(locale);
    try {
        std::rethrow_exception(error);
    } catch (const APIError &failure) {
        return failure.friendlyMessage(locale);
    } catch (const MoneyError &failure) {
        return failure.friendlyMessage(locale);
    } catch (const NetworkReplyFailure &failure) {
        // A transport code outside that group leaves this handler without returning and reaches
        // the general text below.
        if (isConnectionFailure(failure.code))
            return unreachable(locale);
    } catch (...) {
    }
    return generalFailure(locale);
}

bool isCancellation(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const APICancelled &) {
        return true;
    } catch (...) {
        return false;
    }
}
