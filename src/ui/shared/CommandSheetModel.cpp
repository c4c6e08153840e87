/*
 * Carries the parts of sending and reloading that the command sheets' models have in common, and
 * turns percentages, amounts and failures into text for a form. An operation begins by noting the
 * company and member on screen; when its answer returns, `answerTo` compares that note with the
 * store and sorts the answer into one outcome. The header's `endSend` sets or drops the held
 * command by that outcome before it asks for the failure's wording, so the wording depends on
 * whether a command is held by then.
 */
#include "shared/CommandSheetModel.h"

#include "foundation/LedgerError.h"
#include "model/LedgerDay.h"
#include "money/Money.h"
#include "period/LedgerClock.h"
#include "service/APIError.h"
#include "shared/DividendsCopy.h"
#include "shared/ResultUncertainty.h"
#include "store/LedgerStore.h"

#include <QUuid>

namespace {

// Percentages are written and read as an amount of two decimals.
const QString kPercentScale = QStringLiteral("CNY");

} // namespace

// The store is kept by reference and must outlive the model. `rules.canView` has to be set, since
// it is called without a test; `ownMessage` may stay empty.
CommandSheetModel::CommandSheetModel(LedgerStore &store, Rules rules, QObject *parent)
    : QObject(parent), m_store(store), m_rules(std::move(rules))
{
}

QString CommandSheetModel::locale() const
{
    return m_store.locale();
}

CommandSheetModel::Identity CommandSheetModel::identity() const
{
    return Identity::of(m_store.snapshot());
}

bool CommandSheetModel::canView() const
{
    return m_rules.canView(m_store);
}

QCoro::Task<void> CommandSheetModel::reload()
{
    if (!beginReload())
        co_return;
    // The sheet may delete this model while the refresh is awaited; the pointer then reads null
    // and no member is touched afterwards.
    QPointer<CommandSheetModel> self(this);
    LedgerStore &store = m_store;
    std::exception_ptr failure;
    try {
        co_await store.refresh(false);
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs after a failed refresh as well, because the second half is also what ends the busy
    // state.
    if (self)
        finishReload(failure);
}

QString CommandSheetModel::percentText(qint64 basisPoints)
{
    // The sign is split off first because -5 / 100 is 0 and would lose it: -5 gives "-", 0 and 05,
    // so "-0.05%".
    const qint64 magnitude = basisPoints < 0 ? -basisPoints : basisPoints;
    return QStringLiteral("%1%2.%3%")
        .arg(basisPoints < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString CommandSheetModel::editableDecimal(qint64 minor, const QString &currency,
                                           const QString &numericLocale)
{
    QString text = Money::decimalString(minor, currency);
    // Matching the prefix covers "id" as well as "id-ID". The swap is enough only because the text
    // has no grouping marks.
    if (numericLocale.startsWith(QLatin1String("id"))
        || numericLocale.startsWith(QLatin1String("vi")))
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString CommandSheetModel::editablePercent(qint64 basisPoints, const QString &numericLocale)
{
    return editableDecimal(basisPoints, kPercentScale, numericLocale);
}

qint64 CommandSheetModel::parsePercent(const QString &text, const QString &numericLocale)
{
    // The minor unit of a two-decimal amount is a hundredth of a percent, which is one basis
    // point: 12.50 is 1250.
    return Money::parse(text, kPercentScale, numericLocale);
}

QString CommandSheetModel::today()
{
    return LedgerDay::localGregorian(LedgerClock::now(), LedgerClock::timeZone());
}

QString CommandSheetModel::idempotencyKey()
{
    // Each call gives a new random key, so a retry must resend the key its command already
    // carries; a fresh one would make it a different command.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString CommandSheetModel::failureMessage(const std::exception_ptr &failure) const
{
    return ledgerError(failure, locale());
}

void CommandSheetModel::startOperation(bool &working)
{
    // Only one identity is kept, so a second operation started before the first has ended would
    // replace what the first answer is compared with.
    m_started = identity();
    working = true;
}

CommandSheetModel::Answer CommandSheetModel::answerTo(const std::exception_ptr &failure) const
{
    // After a switch of company or member, or with the book out of sight, the answer belongs to
    // nobody on screen.
    if (identity() != m_started || !canView())
        return Answer::elsewhere;
    if (!failure)
        return Answer::saved;
    // Tested before the conflict code, so an uncertain result keeps the command held whatever code
    // it carries.
    if (resultIsUncertain(failure))
        return Answer::held;
    const std::optional<APIError> error = APIError::from(failure);
    if (error && error->code() == m_rules.conflictCode)
        return Answer::released;
    // `endSend` leaves the held command as it was for this outcome: a refused retry stays held, a
    // refused first send holds nothing.
    return Answer::refused;
}

QString CommandSheetModel::sendFailureMessage(const std::exception_ptr &failure, bool holding) const
{
    const std::optional<APIError> error = APIError::from(failure);
    // A refused retry says nothing about whether the first attempt went through.
    if (holding && error && error->status() == 403)
        return DividendsCopy::text(QStringLiteral("unknownPermission"), locale());
    // Comes after the 403 case, so a sheet's own wording cannot hide that the first attempt is
    // still unresolved.
    if (error && m_rules.ownMessage) {
        if (const std::optional<QString> own = m_rules.ownMessage(*error))
            return *own;
    }
    return failureMessage(failure);
}
