#include "service/APIError.h"
#include "language/AppLanguage.h"
#include "service/APIErrorCopy.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString english(const char *key)
{
    return APIErrorCopy::table().find(QString::fromLatin1(key), AppLanguage::kEnglish).value();
}

TEST(APIErrorTest, ChoosesTheMessageByCodeThenStatusThenClientCode)
{
    struct Case
    {
        qint64 status;
        const char *code;
        const char *key;
    } const cases[] = {
        // A listed service code wins over any status.
        { 409, "insufficient_funds", "funds" },
        { 403, "company_pending", "companyPending" },
        { 500, "CATEGORY_ORDER_CHANGED", "categoryOrder" },
        { 0, "capital_baseline_coverage", "capitalBaseline" },
        { 422, "dividend_amount_limit", "balance" },
        // Then the status class.
        { 409, "something_new", "conflict" },
        { 403, "forbidden", "forbidden" },
        { 403, "not_listed", "forbidden" },
        { 401, "HTTP_ERROR", "auth" },
        { 404, "HTTP_ERROR", "missing" },
        { 413, "FILE_TOO_LARGE", "size" },
        { 429, "slow_down", "rate" },
        { 500, "HTTP_ERROR", "server" },
        { 502, "BUSY", "server" },
        { 599, "NETWORK", "server" },
        // Then the client's own codes, for any other status.
        { 0, "NETWORK", "network" },
        { 0, "NO_SESSION", "auth" },
        { 0, "BUSY", "busy" },
        { 0, "INVALID_SERVER_URL", "url" },
        { 0, "INVALID_RESPONSE", "response" },
        { 0, "KEYCHAIN_UNAVAILABLE", "keychain" },
        { 0, "KEYCHAIN_RESTORE_UNAVAILABLE", "keychainRestore" },
        { 0, "KEYCHAIN_LOGOUT_UNAVAILABLE", "keychainLogout" },
        { 400, "validation_error", "input" },
        { 0, "INVALID_INPUT", "input" },
        { 0, "invalid_input", "input" },
        // Codes compare with letter case; everything unlisted is "unknown".
        { 0, "Invalid_Input", "unknown" },
        { 409, "INSUFFICIENT_FUNDS", "conflict" },
        { 400, "HTTP_ERROR", "unknown" },
        { 302, "HTTP_ERROR", "unknown" },
        { 0, "ALREADY_AUTHENTICATED", "unknown" },
        { 0, "UNKNOWN", "unknown" },
        { 0, "", "unknown" },
    };
    for (const Case &c : cases) {
        const APIError error(c.status, QString::fromLatin1(c.code), QStringLiteral("from service"));
        EXPECT_EQ(error.messageKey(), QString::fromLatin1(c.key)) << c.status << " " << c.code;
        EXPECT_EQ(error.friendlyMessage(QStringLiteral("en-US")), english(c.key))
            << c.status << " " << c.code;
    }
}

// Every code the message selection knows leads to a row of its own, never to the fallback text.
TEST(APIErrorTest, EveryKnownCodeHasItsOwnRow)
{
    const char *codes[] = {
        "company_pending",
        "company_rejected",
        "invitation_used",
        "financial_settings_revision_conflict",
        "financial_settings_revision_limit",
        "financial_settings_initialized",
        "financial_start_date_conflict",
        "financial_before_start_date",
        "financial_opening_date_mismatch",
        "financial_opening_exists",
        "contributions_disabled",
        "dividends_disabled",
        "capital_revision_conflict",
        "capital_date_order",
        "capital_baseline_overlap",
        "capital_baseline_boundary",
        "capital_baseline_conflict",
        "capital_baseline_coverage",
        "capital_correction_required",
        "capital_ownership_missing",
        "capital_integrity",
        "capital_amount_limit",
        "dividend_revision_conflict",
        "dividend_date_order",
        "dividend_dependencies",
        "dividend_overapplication",
        "dividend_overpayment",
        "dividend_correction_required",
        "dividend_integrity",
        "dividend_amount_limit",
        "insufficient_funds",
        "nonzero_balance",
        "invalid_invitation",
        "email_exists",
        "already_reversed",
        "transaction_reversed",
        "unsupported_attachment",
        "inactive_member",
        "balance_limit",
        "exclusive_operator",
        "history_acknowledgement_required",
        "CATEGORY_ARCHIVED",
        "CATEGORY_ORDER_CHANGED",
        "CATEGORY_PARENT_INVALID",
        "CATEGORY_PARENT_INACTIVE",
        "CATEGORY_HAS_ACTIVE_CHILDREN",
        "invalid_refund_original",
        "refund_original_unavailable",
        "refund_reference_required",
        "refund_limit",
        "duplicate_refund",
        "refunds_exist",
        "BUSY",
        "INVALID_SERVER_URL",
        "KEYCHAIN_UNAVAILABLE",
        "KEYCHAIN_RESTORE_UNAVAILABLE",
        "KEYCHAIN_LOGOUT_UNAVAILABLE",
        "NO_SESSION",
        "NETWORK",
        "INVALID_RESPONSE",
        "INVALID_INPUT",
        "invalid_input",
        "validation_error",
        "CAPITAL_EXPORT_SCOPE_CHANGED",
    };
    QSet<QString> reached;
    for (const char *code : codes) {
        const APIError error(0, QString::fromLatin1(code));
        const QString key = error.messageKey();
        EXPECT_NE(key, "unknown") << code;
        EXPECT_TRUE(APIErrorCopy::table().contains(key)) << code << " -> " << key.toStdString();
        reached.insert(key);
    }
    for (const qint64 status : { 401, 403, 404, 409, 413, 429, 500 })
        reached.insert(APIError(status, QStringLiteral("x")).messageKey());
    reached.insert(QStringLiteral("unknown"));
    // The table holds exactly the keys the selection can produce.
    EXPECT_EQ(reached,
              QSet<QString>(APIErrorCopy::table().rows().keyBegin(),
                            APIErrorCopy::table().rows().keyEnd()));
}

TEST(APIErrorTest, EveryRowHasFourWrittenLanguages)
{
    const auto &rows = APIErrorCopy::table().rows();
    EXPECT_EQ(rows.size(), 60);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const LocalizedText &text = it.value();
        const QString zh = QString::fromUtf8(text.zh), id = QString::fromUtf8(text.id),
                      vi = QString::fromUtf8(text.vi), en = QString::fromUtf8(text.en);
        const std::string key = it.key().toStdString();
        EXPECT_FALSE(zh.trimmed().isEmpty()) << key;
        EXPECT_FALSE(id.trimmed().isEmpty()) << key;
        EXPECT_FALSE(vi.trimmed().isEmpty()) << key;
        EXPECT_FALSE(en.trimmed().isEmpty()) << key;
        // A column left in English is an untranslated row.
        EXPECT_NE(id, en) << key;
        EXPECT_NE(vi, en) << key;
        EXPECT_TRUE(std::any_of(zh.cbegin(), zh.cend(), [](QChar c) {
            return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
        })) << key;
    }
}

TEST(APIErrorTest, ChoosesTheColumnByTheLocalesLanguage)
{
    const APIError error(0, QStringLiteral("NETWORK"));
    const QString zh = QString::fromUtf8("无法连接服务，请检查服务地址与网络。当前数据尚未刷新。");
    const QString en = QStringLiteral(
        "Unable to connect. Check the service address and your network. The current data has "
        "not been refreshed.");
    const QString id
        = QStringLiteral("Tidak dapat terhubung. Periksa alamat layanan dan jaringan. Data belum "
                         "diperbarui.");
    const QString vi = QString::fromUtf8(
        "Không thể kết nối. Kiểm tra địa chỉ dịch vụ và mạng. Dữ liệu chưa được cập nhật.");
    struct Case
    {
        const char *locale;
        const QString &text;
    } const cases[] = {
        { "en", en },    { "en-US", en },      { "en-GB", en }, { "en_AU", en }, { "EN-us", en },
        { "id", id },    { "id-ID", id },      { "vi-VN", vi }, { "vi", vi },    { "zh-CN", zh },
        { "zh-TW", zh }, { "zh-Hant-HK", zh }, { "fr-FR", zh }, { "", zh },      { "english", zh },
    };
    for (const Case &c : cases)
        EXPECT_EQ(error.friendlyMessage(QString::fromLatin1(c.locale)), c.text) << c.locale;
}

TEST(APIErrorTest, DescriptionIsChineseAndNeverTheServiceMessage)
{
    const APIError error(409, QStringLiteral("insufficient_funds"),
                         QStringLiteral("account 7 has 12.00 left"));
    const QString chinese = error.friendlyMessage(QStringLiteral("zh-CN"));
    EXPECT_EQ(error.localizedDescription(), chinese);
    EXPECT_EQ(QString::fromUtf8(error.what()), chinese);
    for (const char *locale : { "zh-CN", "en-US", "id-ID", "vi-VN" })
        EXPECT_FALSE(error.friendlyMessage(QString::fromLatin1(locale)).contains("account 7"));
}

TEST(APIErrorTest, EqualWhenStatusCodeAndMessageAreEqual)
{
    const APIError a(409, QStringLiteral("conflict"), QStringLiteral("m"));
    EXPECT_EQ(a, APIError(409, QStringLiteral("conflict"), QStringLiteral("m")));
    EXPECT_FALSE(a == APIError(410, QStringLiteral("conflict"), QStringLiteral("m")));
    EXPECT_FALSE(a == APIError(409, QStringLiteral("Conflict"), QStringLiteral("m")));
    EXPECT_FALSE(a == APIError(409, QStringLiteral("conflict"), QStringLiteral("")));
}

TEST(APIErrorTest, ReadsTheErrorEnvelopeOrFallsBackToHTTPError)
{
    struct Case
    {
        const char *body;
        const char *code; // nullptr: not an envelope
        const char *message;
    } const cases[] = {
        { R"({"error":{"code":"insufficient_funds","message":"not enough"}})", "insufficient_funds",
          "not enough" },
        { R"({"error":{"message":"m","code":"x","detail":1},"trace":"t"})", "x", "m" },
        { R"({"error":{"code":"x","message":""}})", "x", "" },
        { R"({"error":{"code":"x"}})", nullptr, nullptr },
        { R"({"error":{"message":"m"}})", nullptr, nullptr },
        { R"({"error":{"code":7,"message":"m"}})", nullptr, nullptr },
        { R"({"error":{"code":"x","message":null}})", nullptr, nullptr },
        { R"({"error":"x"})", nullptr, nullptr },
        { R"({"code":"x","message":"m"})", nullptr, nullptr },
        { R"([1,2])", nullptr, nullptr },
        { "<html><body>Bad Gateway</body></html>", nullptr, nullptr },
        { "", nullptr, nullptr },
    };
    for (const Case &c : cases) {
        const APIError error = APIError::fromErrorAnswer(418, QByteArray(c.body));
        EXPECT_EQ(error.status(), 418) << c.body;
        if (c.code) {
            EXPECT_EQ(error.code(), QString::fromLatin1(c.code)) << c.body;
            EXPECT_EQ(error.message(), QString::fromLatin1(c.message)) << c.body;
        } else {
            EXPECT_EQ(error.code(), "HTTP_ERROR") << c.body;
            EXPECT_EQ(error.message(), "") << c.body;
        }
    }
}

} // namespace
