#include "foundation/LedgerError.h"

#include "language/AppLanguage.h"
#include "language/WordTable.h"

#include <QList>

namespace {

struct Registry
{
    QList<ErrorKinds::Translator> translators;
    QList<ErrorKinds::Matcher> cancellations;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

const LocalizedText kUnreachable{
    "尚未连接记账服务，请确认本地服务已启动并检查服务器地址。",
    "Layanan pembukuan belum tersambung. Periksa server lokal dan alamat koneksi.",
    "Chưa kết nối dịch vụ ghi sổ. Kiểm tra máy chủ cục bộ và địa chỉ kết nối.",
    "Cannot connect to the bookkeeping service. Check that the local service is running and the "
    "server address is correct."
};

// The general failure text; the same words as the service error table's "unknown" row.
const LocalizedText kUnknown{
    "操作未能完成。请重试；如果问题持续存在，请联系管理员。",
    "Tindakan tidak dapat diselesaikan. Coba lagi, dan hubungi admin jika masalah berlanjut.",
    "Không thể hoàn tất thao tác. Hãy thử lại và liên hệ quản trị viên nếu sự cố vẫn tiếp diễn.",
    "The action could not be completed. Try again, and contact your administrator if the issue "
    "persists."
};

} // namespace

namespace ErrorKinds {

void addTranslator(Translator translator)
{
    registry().translators.append(std::move(translator));
}

void addCancellationMatcher(Matcher matcher)
{
    registry().cancellations.append(std::move(matcher));
}

void reset()
{
    registry() = {};
}

std::optional<QString> translate(const std::exception_ptr &error, const QString &locale)
{
    for (const Translator &translator : std::as_const(registry().translators)) {
        if (auto message = translator(error, locale))
            return message;
    }
    return std::nullopt;
}

bool isCancellation(const std::exception_ptr &error)
{
    for (const Matcher &matcher : std::as_const(registry().cancellations)) {
        if (matcher(error))
            return true;
    }
    return false;
}

} // namespace ErrorKinds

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
    if (!error)
        return kUnknown.pick(locale);
    if (auto message = ErrorKinds::translate(error, locale))
        return *message;
    try {
        std::rethrow_exception(error);
    } catch (const NetworkReplyFailure &failure) {
        if (isConnectionFailure(failure.code)) {
            // Chosen by the whole locale, not its prefix: "en-GB" gets the Chinese text.
            if (locale == AppLanguage::kIndonesian)
                return QString::fromUtf8(kUnreachable.id);
            if (locale == AppLanguage::kVietnamese)
                return QString::fromUtf8(kUnreachable.vi);
            if (locale == AppLanguage::kEnglish)
                return QString::fromUtf8(kUnreachable.en);
            return QString::fromUtf8(kUnreachable.zh);
        }
    } catch (...) {
    }
    return kUnknown.pick(locale);
}
