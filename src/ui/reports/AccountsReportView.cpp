#include "reports/AccountsReportView.h"

#include "finance/FinancialReportData.h"
#include "finance/OverviewRecordsSheet.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTask.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "period/LedgerClock.h"
#include "period/LedgerDatePresentation.h"
#include "shared/AccountsReportCopy.h"
#include "shared/EntryWords.h"
#include "shared/LedgerPeriodControls.h"
#include "shared/OverviewAmount.h"
#include "store/LedgerStore.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using LedgerTextSize::TextStyle;

namespace {

QLabel *accountsReportText(const QString &text, TextStyle style, bool secondary,
                           std::optional<QFont::Weight> weight = std::nullopt)
{
    QLabel *label = ledgerLabel(style, secondary, true);
    if (weight)
        label->setFont(ledgerFont(style, weight));
    label->setText(text);
    return label;
}

QFrame *accountsReportRule()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

} // namespace

AccountsReportView::AccountsReportView(LedgerStore &store, AccountReportRoute route,
                                       bool offersLedger, QWidget *parent)
    : LedgerSheet(parent, QSize(620, 620), false), m_store(store), m_route(std::move(route)),
      m_offersLedger(offersLedger), m_period(LedgerPeriodKind::month, LedgerClock::now()),
      m_capturedNow(LedgerClock::now()), m_content(new QWidget),
      m_column(new QVBoxLayout(m_content)), m_refresh(new QPushButton)
{
    setObjectName(QStringLiteral("accountReport"));
    LedgerFormSurface::apply(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *toolbar = new QWidget;
    auto *bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(16, 10, 16, 10);
    const L l{ m_store.locale() };
    auto *close = new QPushButton(l(QStringLiteral("close")));
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &LedgerSheet::dismiss);
    bar->addWidget(close);
    QLabel *title = accountsReportText(word(QStringLiteral("detail")), TextStyle::headline, false);
    title->setAlignment(Qt::AlignCenter);
    bar->addWidget(title, 1);
    m_refresh->setObjectName(QStringLiteral("refresh"));
    m_refresh->setText(l(QStringLiteral("refresh")));
    m_refresh->setIcon(
        SymbolIcon::icon(QStringLiteral("arrow.clockwise"), palette().color(QPalette::ButtonText)));
    connect(m_refresh, &QPushButton::clicked, this, &AccountsReportView::refresh);
    bar->addWidget(m_refresh);
    layout->addWidget(toolbar);
    layout->addWidget(accountsReportRule());

    m_column->setContentsMargins(24, 8, 24, 20);
    m_column->setSpacing(20);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_content);
    layout->addWidget(scroll, 1);

    auto *bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("bottomBar"));
    auto *bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(0, 0, 0, 0);
    bottomColumn->setSpacing(0);
    bottomColumn->addWidget(accountsReportRule());
    auto *inset = new QHBoxLayout;
    inset->setContentsMargins(24, 10, 24, 10);
    m_periodButton = new QPushButton(
        word(m_offersLedger ? QStringLiteral("viewLedger") : QStringLiteral("viewRecords")));
    m_periodButton->setObjectName(QStringLiteral("periodRecords"));
    m_periodButton->setMinimumHeight(44);
    m_periodButton->setFont(ledgerFont(TextStyle::subheadline, QFont::Medium));
    m_periodButton->setIcon(SymbolIcon::icon(QStringLiteral("list.bullet.rectangle"),
                                             palette().color(QPalette::ButtonText)));
    inset->addWidget(m_periodButton);
    bottomColumn->addLayout(inset);
    layout->addWidget(bottom);
    connect(m_periodButton, &QPushButton::clicked, this, [this] {
        const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
        if (!snapshot)
            return;
        const FinancialReportScope scope{ m_period, m_route.accountID, std::nullopt,
                                          m_route.currency, m_capturedNow };
        const QString cutoff = scope.cutoffDate();
        for (const Account &account : snapshot->accounts) {
            if (account.id != m_route.accountID)
                continue;
            const FinancialAccountRow row(*snapshot, scope, account);
            const AccountReportPresentation shown(row, *snapshot, scope);
            if (!shown.canOpenPeriod)
                return;
            if (m_offersLedger) {
                emit ledgerRequested(
                    { m_route.companyID, m_route.currency, m_period, cutoff, m_route.accountID });
                dismiss();
                return;
            }
            OverviewDrilldown drilldown;
            drilldown.id = QUuid::createUuid();
            drilldown.title = word(QStringLiteral("viewRecords"));
            drilldown.dateLabel
                = LedgerDatePresentation::range(m_period.startID(), cutoff, m_store.locale());
            drilldown.accountID = account.id;
            drilldown.accountName = account.name;
            drilldown.currency = m_route.currency;
            drilldown.transactionIDs = shown.periodIDs;
            setDrilldown(drilldown);
            return;
        }
    });

    connect(&m_store, &LedgerStore::snapshotChanged, this, &AccountsReportView::rebuild);
    connect(&m_store, &LedgerStore::isBusyChanged, this,
            [this] { m_refresh->setEnabled(!m_store.isBusy()); });
    m_refresh->setEnabled(!m_store.isBusy());
    rebuild();
}

QString AccountsReportView::word(const QString &key) const
{
    return AccountsReportCopy::text(key, m_store.locale());
}

void AccountsReportView::setPeriod(const LedgerPeriod &period)
{
    m_period = period;
    rebuild();
}

void AccountsReportView::closeDrilldown()
{
    setDrilldown(std::nullopt);
}

OverviewRecordsSheet *AccountsReportView::recordsSheet() const
{
    return m_recordsSheet;
}

void AccountsReportView::setPendingReceipts(PendingReceiptsBinding pendingReceipts)
{
    m_pendingReceipts = std::move(pendingReceipts);
}

void AccountsReportView::setDrilldown(std::optional<OverviewDrilldown> drilldown)
{
    m_drilldown = std::move(drilldown);
    // Closing the records sheet, by any means, ends the request.
    OverviewRecordsSheet::replace(m_recordsSheet, m_store, m_drilldown, m_pendingReceipts, this,
                                  [this] {
                                      m_recordsSheet = nullptr;
                                      m_drilldown.reset();
                                      emit drilldownChanged();
                                  });
    emit drilldownChanged();
}

QPushButton *AccountsReportView::figureButton(const QString &id) const
{
    return m_figures.value(id);
}

void AccountsReportView::refresh()
{
    QPointer<AccountsReportView> self(this);
    LedgerStore *store = &m_store;
    const QString locale = m_store.locale();
    ledgerTask(
        [self, store]() -> QCoro::Task<> {
            co_await store->refresh(true);
            // Only a refresh that came back moves the report's moment on.
            if (!self)
                co_return;
            self->m_capturedNow = LedgerClock::now();
            self->rebuild();
        },
        [store](const QString &message) { store->setErrorMessage(message); },
        [locale](const std::exception_ptr &error) { return ledgerError(error, locale); });
}

void AccountsReportView::rebuild()
{
    m_figures.clear();
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QString locale = m_store.locale();
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    m_periodButton->setEnabled(false);
    if (!snapshot) {
        auto *progress = new QProgressBar;
        progress->setRange(0, 0);
        m_column->addWidget(progress);
        m_column->addStretch(1);
        return;
    }
    const Account *account = nullptr;
    for (const Account &candidate : snapshot->accounts) {
        if (candidate.id == m_route.accountID) {
            account = &candidate;
            break;
        }
    }
    if (snapshot->company.id != m_route.companyID
        || !snapshot->currentMember.can(QStringLiteral("view"), m_route.accountID) || !account
        || !account->currencies.contains(m_route.currency)) {
        auto *restricted = new EmptyLedgerView(word(QStringLiteral("restricted")), QString(),
                                               QStringLiteral("lock"));
        restricted->setObjectName(QStringLiteral("accountReportRestricted"));
        m_column->addWidget(restricted);
        m_column->addStretch(1);
        return;
    }

    const FinancialReportScope scope{ m_period, account->id, std::nullopt, m_route.currency,
                                      m_capturedNow };
    const FinancialAccountRow row(*snapshot, scope, *account);
    const AccountReportPresentation shown(row, *snapshot, scope);
    const QString start = m_period.startID();
    const QString last = m_period.dayID(m_period.end());
    const QString cutoff = scope.cutoffDate();
    const bool begun = !(cutoff < start);
    m_periodButton->setEnabled(shown.canOpenPeriod);

    // Header.
    {
        auto *header = new QWidget;
        auto *column = new QVBoxLayout(header);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(5);
        QLabel *name = accountsReportText(account->name, TextStyle::title3, false, QFont::DemiBold);
        name->setObjectName(QStringLiteral("accountName"));
        column->addWidget(name);
        column->addWidget(accountsReportText(EntryWords::currency(m_route.currency, locale),
                                             TextStyle::subheadline, true));
        if (account->archived)
            column->addWidget(accountsReportText(L{ locale }(QStringLiteral("archived")),
                                                 TextStyle::caption, true));
        const std::optional<QString> operatorID
            = account->operatorMemberID ? account->operatorMemberID : account->ownerMemberID;
        if (operatorID) {
            QLabel *line = accountsReportText(
                word(QStringLiteral("currentOperator")) + QStringLiteral(" \u00B7 ")
                    + overviewVisibleMemberName(*operatorID, *snapshot)
                          .value_or(QStringLiteral("\u2014")),
                TextStyle::caption, true);
            line->setObjectName(QStringLiteral("operatorLine"));
            column->addWidget(line);
        }
        m_column->addWidget(header);
    }

    // Period.
    {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        auto *toolbar = new LedgerPeriodToolbar(m_period, locale);
        connect(toolbar, &LedgerPeriodToolbar::periodChosen, this,
                [this](const LedgerPeriod &period) {
                    QMetaObject::invokeMethod(
                        this, [this, period] { setPeriod(period); }, Qt::QueuedConnection);
                });
        column->addWidget(toolbar);
        QLabel *span = accountsReportText(
            LedgerDatePresentation::range(start, begun ? cutoff : last, locale), TextStyle::caption,
            true);
        span->setObjectName(QStringLiteral("periodSpan"));
        column->addWidget(span);
        m_column->addWidget(box);
    }

    // Notices.
    {
        QStringList notices;
        if (!begun) {
            notices << word(QStringLiteral("future"));
        } else {
            switch (row.coverage) {
            case FinancialHistoryCoverage::unconfirmed:
                notices << word(QStringLiteral("unconfirmed"));
                break;
            case FinancialHistoryCoverage::beforeStart:
                notices << word(QStringLiteral("beforeStart"));
                break;
            case FinancialHistoryCoverage::partial:
                notices << word(QStringLiteral("partial"));
                break;
            case FinancialHistoryCoverage::complete:
                break;
            }
        }
        const bool missing
            = !row.totals.closingBalance || !row.flow || !row.flow->inflow || !row.flow->outflow;
        if (begun && row.coverage != FinancialHistoryCoverage::beforeStart && missing)
            notices << word(QStringLiteral("unknown"));
        for (const QString &notice : std::as_const(notices)) {
            QLabel *label = accountsReportText(notice, TextStyle::caption, true);
            label->setObjectName(QStringLiteral("notice"));
            m_column->addWidget(label);
        }
    }

    const auto scheme = LedgerTheme::scheme(palette());
    auto figureList = [&](const QString &titleKey, const QList<AccountReportMetric> &metrics) {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        column->addWidget(accountsReportText(word(titleKey), TextStyle::headline, false));
        for (qsizetype i = 0; i < metrics.size(); ++i) {
            const AccountReportMetric &metric = metrics[i];
            const QString title = metric.id == QLatin1String("closing") && cutoff != last
                ? word(QStringLiteral("asOfBalance"))
                : word(metric.id);
            QString date;
            if (metric.id == QLatin1String("opening"))
                date = word(QStringLiteral("before")) + QLatin1Char(' ')
                    + LedgerDatePresentation::day(start, locale);
            else if (metric.id == QLatin1String("closing"))
                date = word(QStringLiteral("asOf")) + QLatin1Char(' ')
                    + LedgerDatePresentation::day(cutoff, locale);
            const bool openable = !metric.transactionIDs.isEmpty();
            auto *button = new QPushButton;
            button->setObjectName(QStringLiteral("figure-") + metric.id);
            m_figures.insert(metric.id, button);
            button->setFlat(true);
            button->setMinimumHeight(44);
            button->setAccessibleDescription(openable ? word(QStringLiteral("knownRecords"))
                                                      : QString());
            auto *line = new QHBoxLayout(button);
            line->setContentsMargins(4, 4, 4, 4);
            line->setSpacing(16);
            auto *labels = new QVBoxLayout;
            labels->setSpacing(3);
            labels->addWidget(accountsReportText(title, TextStyle::subheadline, true));
            if (!date.isEmpty())
                labels->addWidget(accountsReportText(date, TextStyle::caption, true));
            labels->insertStretch(0);
            labels->addStretch();
            line->addLayout(labels, 1);
            auto *amount = new OverviewAmount(metric.amount, m_route.currency, locale);
            amount->setObjectName(QStringLiteral("amount"));
            amount->setAmountFont(metric.id == QLatin1String("closing")
                                      ? ledgerFont(TextStyle::title3, QFont::DemiBold)
                                      : ledgerFont(TextStyle::body, QFont::Medium));
            amount->setColor(LedgerTheme::ink(scheme));
            line->addWidget(amount);
            auto *chevron = new QLabel;
            if (openable)
                chevron->setPixmap(SymbolIcon::icon(QStringLiteral("chevron.right"),
                                                    palette().color(QPalette::PlaceholderText))
                                       .pixmap(10, 10));
            chevron->setFixedWidth(10);
            line->addWidget(chevron);
            for (QWidget *part : button->findChildren<QWidget *>())
                part->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The row is as tall as its content at the width it gets: a layout's own size
            // hint would count the amount's narrowest stacked form and leave a tall gap.
            button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            button->setAccessibleName(title + QStringLiteral(" \u00B7 ") + amount->text());
            button->setEnabled(openable);
            const LedgerFlowDirection flow = metric.id == QLatin1String("inflow")
                ? LedgerFlowDirection::inflow
                : metric.id == QLatin1String("outflow") ? LedgerFlowDirection::outflow
                                                        : LedgerFlowDirection::all;
            const QString dateLabel
                = date.isEmpty() ? LedgerDatePresentation::range(start, cutoff, locale) : date;
            connect(button, &QPushButton::clicked, this,
                    [this, title, dateLabel, flow, ids = metric.transactionIDs,
                     accountID = account->id, accountName = account->name] {
                        OverviewDrilldown drilldown;
                        drilldown.id = QUuid::createUuid();
                        drilldown.title = title;
                        drilldown.dateLabel = dateLabel;
                        drilldown.accountID = accountID;
                        drilldown.accountName = accountName;
                        drilldown.currency = m_route.currency;
                        drilldown.transactionIDs = ids;
                        drilldown.flow = flow;
                        setDrilldown(drilldown);
                    });
            column->addWidget(button);
            if (i + 1 < metrics.size())
                column->addWidget(accountsReportRule());
        }
        return box;
    };
    m_column->addWidget(figureList(QStringLiteral("movements"), shown.balances));
    if (!shown.employeeActivity.isEmpty()) {
        QWidget *employee = figureList(QStringLiteral("employeeTitle"), shown.employeeActivity);
        QLabel *hint
            = accountsReportText(word(QStringLiteral("operatorHint")), TextStyle::caption, true);
        hint->setContentsMargins(0, 6, 0, 0);
        employee->layout()->addWidget(hint);
        m_column->addWidget(employee);
    }

    // How the figures are made, opened and closed by its title.
    {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        auto *toggle = new QToolButton;
        toggle->setObjectName(QStringLiteral("basisToggle"));
        toggle->setAutoRaise(true);
        toggle->setCheckable(true);
        toggle->setChecked(m_showsBasis);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setArrowType(m_showsBasis ? Qt::DownArrow : Qt::RightArrow);
        toggle->setText(word(QStringLiteral("scope")));
        toggle->setFont(ledgerFont(TextStyle::subheadline));
        connect(toggle, &QToolButton::toggled, this, [this](bool shown) {
            m_showsBasis = shown;
            QMetaObject::invokeMethod(this, &AccountsReportView::rebuild, Qt::QueuedConnection);
        });
        column->addWidget(toggle);
        if (m_showsBasis) {
            QStringList keys{ QStringLiteral("flowHint"), QStringLiteral("openingHint"),
                              QStringLiteral("balanceHint") };
            if (account->isEmployeeAccount())
                keys << QStringLiteral("employeeHint");
            for (const QString &key : std::as_const(keys))
                column->addWidget(accountsReportText(word(key), TextStyle::caption, true));
        }
        m_column->addWidget(box);
    }
    m_column->addStretch(1);
}
