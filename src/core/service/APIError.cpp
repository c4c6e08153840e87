/*
 * Turns a status and an error code into the message a user reads, and converts failures to and
 * from the service's JSON error envelope. An error answer is decoded into an APIError, whose
 * constructor at once renders its Chinese description. The wording is picked in two steps: code
 * and status give a message key, and the key with a locale gives the text from the APIErrorCopy
 * table. The message the service sent is stored but has no part in that choice.
 */
#include "service/APIError.h"

#include "language/AppLanguage.h"
#include "model/JsonCodec.h"
#include "service/APIErrorCopy.h"

#include <QHash>

#include <utility>

namespace {

// Codes that choose their message whatever the status; compared with letter case.
const QHash<QString, QString> &serviceCodeKeys()
{
    // Several codes may share one key, as the four capital_baseline codes do. An entry here
    // overrides the wording of the status, so a code belongs here only if its message fits
    // whatever status it comes with.
    static const QHash<QString, QString> keys{
        { "company_pending", "companyPending" },
        { "company_rejected", "companyRejected" },
        { "invitation_used", "invitationUsed" },
        { "financial_settings_revision_conflict", "financialRevision" },
        { "financial_settings_revision_limit", "financialRevisionLimit" },
        { "financial_settings_initialized", "financialInitialized" },
        { "financial_start_date_conflict", "financialStartConflict" },
        { "financial_before_start_date", "financialBeforeStart" },
        { "financial_opening_date_mismatch", "financialOpeningDate" },
        { "financial_opening_exists", "financialOpeningExists" },
        { "contributions_disabled", "contributionsDisabled" },
        { "dividends_disabled", "dividendsDisabled" },
        { "capital_revision_conflict", "capitalRevision" },
        { "capital_date_order", "capitalDate" },
        { "capital_baseline_overlap", "capitalBaseline" },
        { "capital_baseline_boundary", "capitalBaseline" },
        { "capital_baseline_conflict", "capitalBaseline" },
        { "capital_baseline_coverage", "capitalBaseline" },
        { "capital_correction_required", "capitalCorrection" },
        { "capital_ownership_missing", "capitalOwnership" },
        { "capital_integrity", "capitalIntegrity" },
        { "capital_amount_limit", "balance" },
        { "dividend_revision_conflict", "dividendRevision" },
        { "dividend_date_order", "dividendDate" },
        { "dividend_dependencies", "dividendDependencies" },
        { "dividend_overapplication", "dividendBalance" },
        { "dividend_overpayment", "dividendBalance" },
        { "dividend_correction_required", "dividendCorrection" },
        { "dividend_integrity", "dividendIntegrity" },
        { "dividend_amount_limit", "balance" },
        { "insufficient_funds", "funds" },
        { "nonzero_balance", "nonzero" },
        { "invalid_invitation", "invitation" },
        { "email_exists", "email" },
        { "already_reversed", "reversed" },
        { "transaction_reversed", "reversed" },
        { "unsupported_attachment", "type" },
        { "inactive_member", "inactive" },
        { "balance_limit", "balance" },
        { "exclusive_operator", "operator" },
        { "history_acknowledgement_required", "handover" },
        { "CATEGORY_ARCHIVED", "categoryArchived" },
        { "CATEGORY_ORDER_CHANGED", "categoryOrder" },
        { "CATEGORY_PARENT_INVALID", "categoryParent" },
        { "CATEGORY_PARENT_INACTIVE", "categoryParentInactive" },
        { "CATEGORY_HAS_ACTIVE_CHILDREN", "categoryChildren" },
        { "invalid_refund_original", "refundOriginal" },
        { "refund_original_unavailable", "refundOriginal" },
        { "refund_reference_required", "refundOriginal" },
        { "refund_limit", "refundLimit" },
        { "duplicate_refund", "refundDuplicate" },
        { "refunds_exist", "refundsExist" },
    };
    return keys;
}

// The client's own codes; consulted only when neither the code nor the status decided.
const QHash<QString, QString> &clientCodeKeys()
{
    // An entry here shows only where statusKey() gives nothing: "validation_error" with status 422
    // reads as "input", but with 409 it reads as "conflict".
    static const QHash<QString, QString> keys{
        { "BUSY", "busy" },
        { "INVALID_SERVER_URL", "url" },
        { "KEYCHAIN_UNAVAILABLE", "keychain" },
        { "KEYCHAIN_RESTORE_UNAVAILABLE", "keychainRestore" },
        { "KEYCHAIN_LOGOUT_UNAVAILABLE", "keychainLogout" },
        { "NO_SESSION", "auth" },
        { "NETWORK", "network" },
        { "INVALID_RESPONSE", "response" },
        { "INVALID_INPUT", "input" },
        { "CAPITAL_EXPORT_SCOPE_CHANGED", "capitalExportScope" },
        { "invalid_input", "input" },
        { "validation_error", "input" },
    };
    return keys;
}

// Returns null when the status alone says too little, as for 0 (no usable answer), 302 or 422,
// which lets messageKey() go on to the client's codes. Everything from 500 up counts as "server".
const char *statusKey(qint64 status)
{
    switch (status) {
    case 401:
        return "auth";
    case 403:
        return "forbidden";
    case 404:
        return "missing";
    case 409:
        return "conflict";
    case 413:
        return "size";
    case 429:
        return "rate";
    default:
        return status >= 500 ? "server" : nullptr;
    }
}

struct ErrorBody
{
    QString code;
    QString message;
    // These names are the JSON member names, used by envelope() for writing and by
    // fromErrorAnswer() for reading, so a change here alters both directions.
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "code", &ErrorBody::code },
                           Json::Field{ "message", &ErrorBody::message } };
    }
};

// The service's error envelope; all three members are required.
struct ErrorEnvelope
{
    ErrorBody error;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "error", &ErrorEnvelope::error } };
    }
};

} // namespace

APIError::APIError(qint64 status, QString code, QString message)
    : m_status(status), m_code(std::move(code)), m_message(std::move(message))
{
    // Must run after the members are initialised, as the text is derived from m_status and m_code.
    // The bytes are kept in the object, so they last as long as the error does.
    m_description = localizedDescription().toUtf8();
}

QString APIError::messageKey() const
{
    // The find and the end test must use the same hash, which holds because serviceCodeKeys()
    // returns a reference to its one static table. With status 409, "refund_limit" ends here as
    // "refundLimit", while a code not listed goes on to become "conflict".
    if (const auto it = serviceCodeKeys().constFind(m_code); it != serviceCodeKeys().cend())
        return *it;
    if (const char *key = statusKey(m_status))
        return QString::fromLatin1(key);
    // Reached with status 0, for example: "NETWORK" gives "network", and a code in neither table
    // gives "unknown".
    return clientCodeKeys().value(m_code, QStringLiteral("unknown"));
}

QString APIError::friendlyMessage(const QString &locale) const
{
    // Every key messageKey() yields is a row of the table; a test walks both.
    return APIErrorCopy::table().textOrKey(messageKey(), AppLanguage::locale(locale));
}

QString APIError::localizedDescription() const
{
    return friendlyMessage(AppLanguage::kChinese);
}

QByteArray APIError::envelope(const QString &code, const QString &message)
{
    // The inner braces build the ErrorBody, giving {"error":{"code":…,"message":…}}, the same
    // shape fromErrorAnswer() reads.
    return Json::encode(ErrorEnvelope{ { code, message } });
}

APIError APIError::fromErrorAnswer(qint64 status, QByteArrayView body)
{
    try {
        const auto envelope = Json::decode<ErrorEnvelope>(body);
        return APIError(status, envelope.error.code, envelope.error.message);
    } catch (const Json::DecodeError &) {
        // A body that is not an envelope, such as a proxy's HTML page, still keeps its status, so
        // a 503 reads as "server".
        return APIError(status, APIErrorCode::kHTTPError);
    }
}

std::optional<APIError> APIError::from(const std::exception_ptr &failure)
{
    // Rethrowing is the way to reach the type behind an exception_ptr. The pointer must hold an
    // exception, as rethrowing a null one is undefined.
    try {
        std::rethrow_exception(failure);
    } catch (const APIError &error) {
        return error;
    } catch (...) {
        // Any other exception, APICancelled among them, gives nullopt, so the caller has to deal
        // with it separately.
        return std::nullopt;
    }
}

APIError APIError::forbidden()
{
    return APIError(403, APIErrorCode::kForbidden);
}

APIError APIError::invalidInput()
{
    // Status 0 decides no message, which leaves the choice to the code.
    return APIError(0, APIErrorCode::kInvalidInput);
}
