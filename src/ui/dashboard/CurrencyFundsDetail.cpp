#include "dashboard/CurrencyFundsDetail.h"

#include "dashboard/CurrencyDetailMetric.h"
#include "dashboard/CurrencyFundsCopy.h"
#include "dashboard/CurrencyFundsRules.h"
#include "dashboard/DashboardAccountsData.h"
#include "dashboard/DashboardFundsText.h"
#include "dashboard/DashboardKeys.h"
#include "finance/DashboardFigureButton.h"
#include "finance/FundsComparison.h"
#include "finance/OverviewMetric.h"
#include "finance/OverviewRecordsSheet.h"
#include "finance/OverviewValueRow.h"
#include "foundation/FocusChain.h"
#include "foundation/L.h"
#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DashboardPanel.h"
#include "shared/EntryWords.h"
#include "shared/FinanceCopy.h"
#include "shared/LedgerTypography.h"
#include "shared/OverviewAmount.h"
#include "shared/OverviewRule.h"
#include "store/LedgerStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Style = LedgerTypography::Style;
using CurrencyFundsRules::Figure;

// Colours are named by role and resolved against the palette in force, so a change of scheme
// repaints the sheet without rebuilding it.
const char *const kFundsRole = "fundsColorRole";

QLabel *fundsLabel(const QString &text, Style style, QFont::Weight weight = QFont::Normal,
                   const QString &role = QString(), bool wraps = true)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(LedgerTypography::font(style, weight));
    label->setWordWrap(wraps);
    if (!role.isEmpty())
        label->setProperty(kFundsRole, role);
    return label;
}

QLabel *fundsMuted(const QString &text, Style style)
{
    return fundsLabel(text, style, QFont::Normal, QStringLiteral("muted"));
}

void fundsApplyColors(QWidget *root, const QMap<QString, QString> &colors)
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(root->palette());
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        const QString role = widget->property(kFundsRole).toString();
        if (role.isEmpty())
            continue;
        QColor color;
        if (role == QLatin1String("muted"))
            color = LedgerTheme::muted(scheme);
        else if (role == QLatin1String("ink"))
            color = LedgerTheme::ink(scheme);
        else if (role == QLatin1String("accent"))
            color = LedgerTheme::accent(scheme);
        else
            color = LedgerTheme::transaction(role, scheme, colors);
        if (auto *amount = qobject_cast<OverviewAmount *>(widget)) {
            amount->setColor(color);
            continue;
        }
        if (auto *metric = qobject_cast<OverviewMetric *>(widget)) {
            metric->setColor(color);
            continue;
        }
        if (auto *row = qobject_cast<OverviewValueRow *>(widget)) {
            row->setColor(color);
            continue;
        }
        if (auto *tile = qobject_cast<CurrencyDetailMetric *>(widget)) {
            tile->setColor(color);
            continue;
        }
        // The sheet draws its text in the Text role of a form, buttons in ButtonText.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::Text, color);
        palette.setColor(QPalette::ButtonText, color);
        widget->setPalette(palette);
    }
}

QLabel *fundsChevron()
{
    auto *chevron = new QLabel;
    chevron->setProperty("fundsChevron", true);
    return chevron;
}

// The face of an account row's balance button: the name column, then the balance and a
// chevron on the same line while they fit, else the balance under the names.
class FundsAccountFace : public QWidget
{
public:
    FundsAccountFace(QWidget *names, OverviewAmount *amount, QLabel *chevron)
        : m_names(names), m_amount(amount), m_chevron(chevron)
    {
        for (QWidget *part :
             { names, static_cast<QWidget *>(amount), static_cast<QWidget *>(chevron) })
            part->setParent(this);
        m_chevron->setFixedSize(8, 12);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    [[nodiscard]] bool stackedAt(int width) const
    {
        return CurrencyFundsRules::accountRowStacks(namesWidth(), amountWidth(), m_chevron->width(),
                                                    width);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        const int width = namesWidth() + amountWidth() + m_chevron->width() + 36;
        return { width, heightForWidth(width) };
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        const int width = std::max(m_amount->minimumSizeHint().width(), 1);
        return { width, heightForWidth(width) };
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        if (!stackedAt(width))
            return std::max({ namesHeight(namesLineWidth(width)), m_amount->sizeHint().height(),
                              m_chevron->height() });
        return namesHeight(width) + 5 + m_amount->heightForWidth(width);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int w = width();
        const int content = heightForWidth(w);
        const int top = std::max(0, (height() - content) / 2);
        if (stackedAt(w)) {
            const int namesH = namesHeight(w);
            m_names->setGeometry(0, top, w, namesH);
            m_amount->setGeometry(0, top + namesH + 5, w, m_amount->heightForWidth(w));
            m_chevron->hide();
            return;
        }
        const int line = namesLineWidth(w);
        const int namesH = namesHeight(line);
        m_names->setGeometry(0, top + (content - namesH) / 2, line, namesH);
        const int amountH = m_amount->sizeHint().height();
        const int chevronLeft = w - m_chevron->width();
        m_amount->setGeometry(chevronLeft - 12 - amountWidth(), top + (content - amountH) / 2,
                              amountWidth(), amountH);
        m_chevron->move(chevronLeft, top + (content - m_chevron->height()) / 2);
        m_chevron->show();
    }

private:
    // The longest line of the name column, unwrapped.
    [[nodiscard]] int namesWidth() const
    {
        int widest = 0;
        for (const QLabel *label : m_names->findChildren<QLabel *>())
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(label->text()));
        return widest;
    }
    [[nodiscard]] int amountWidth() const { return m_amount->sizeHint().width(); }
    [[nodiscard]] int namesLineWidth(int width) const
    {
        return std::max(1, width - amountWidth() - m_chevron->width() - 24);
    }
    [[nodiscard]] int namesHeight(int width) const
    {
        return m_names->hasHeightForWidth() ? m_names->heightForWidth(width)
                                            : m_names->sizeHint().height();
    }

    QWidget *m_names;
    OverviewAmount *m_amount;
    QLabel *m_chevron;
};

QMap<QString, QString> fundsColors(const LedgerSnapshot &snapshot)
{
    return snapshot.currentMember.transactionColors.value_or(QMap<QString, QString>());
}

} // namespace

CurrencyFundsDetail::CurrencyFundsDetail(LedgerStore &store, const QString &currency,
                                         const LedgerPeriod &period, const QDateTime &capturedNow,
                                         PendingReceiptsBinding pendingReceipts, QWidget *parent)
    : LedgerSheet(parent, kSize, false), m_store(store), m_currency(currency), m_period(period),
      m_capturedNow(capturedNow), m_pending(std::move(pendingReceipts)), m_title(new QLabel(this)),
      m_toolbarClose(new QPushButton(this)), m_scroll(new QScrollArea(this)),
      m_footer(new QWidget(this)), m_footerLine(fundsLabel(QString(), Style::caption)),
      m_footerRange(fundsMuted(QString(), Style::caption)), m_footerClose(new QPushButton(this)),
      m_ledgerButton(new QPushButton(this))
{
    LedgerFormSurface::apply(this);
    keepRequestedSize();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 16, 10);
    m_toolbarClose->setAutoDefault(false);
    connect(m_toolbarClose, &QPushButton::clicked, this, &LedgerSheet::dismiss);
    m_title->setFont(LedgerTypography::font(Style::headline));
    bar->addWidget(m_toolbarClose);
    bar->addWidget(m_title, 1, Qt::AlignCenter);
    layout->addLayout(bar);

    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll, 1);

    // The footer stays under the scrolling content.
    auto *footerLayout = new QVBoxLayout(m_footer);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    footerLayout->setSpacing(0);
    footerLayout->addWidget(new OverviewRule(m_footer));
    auto *footerBar = new QHBoxLayout;
    footerBar->setContentsMargins(24, 12, 24, 12);
    footerBar->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(m_footerLine);
    texts->addWidget(m_footerRange);
    footerBar->addLayout(texts, 1);
    m_footerClose->setAutoDefault(false);
    connect(m_footerClose, &QPushButton::clicked, this, &LedgerSheet::dismiss);
    LedgerStyle::setButtonKind(m_ledgerButton, LedgerStyle::ButtonKind::primary);
    m_ledgerButton->setAutoDefault(false);
    connect(m_ledgerButton, &QPushButton::clicked, this, [this] {
        if (const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot())
            chooseLedger(*snapshot);
    });
    footerBar->addWidget(m_footerClose);
    footerBar->addWidget(m_ledgerButton);
    footerLayout->addLayout(footerBar);
    layout->addWidget(m_footer);

    connect(&m_store, &LedgerStore::snapshotChanged, this, &CurrencyFundsDetail::refresh);
    refresh();
}

CurrencyFundsDetail *
CurrencyFundsDetail::present(LedgerStore &store, const QString &currency,
                             const LedgerPeriod &period, const QDateTime &capturedNow,
                             PendingReceiptsBinding pendingReceipts, QWidget *parent,
                             std::function<void(const LedgerActivityRoute &)> openLedger)
{
    auto *sheet = new CurrencyFundsDetail(store, currency, period, capturedNow,
                                          std::move(pendingReceipts), parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(sheet, &QDialog::finished, sheet, [sheet, openLedger = std::move(openLedger)] {
        const std::optional<LedgerActivityRoute> route = sheet->chosenRoute();
        sheet->deleteLater();
        if (route && openLedger)
            openLedger(*route);
    });
    sheet->open();
    return sheet;
}

QString CurrencyFundsDetail::locale() const
{
    return m_store.locale();
}

QWidget *CurrencyFundsDetail::content() const
{
    return m_scroll->widget();
}

void CurrencyFundsDetail::setComparisonExpanded(bool expanded)
{
    m_comparisonExpanded = expanded;
    if (m_comparisonBody)
        m_comparisonBody->setVisible(expanded);
    if (auto *toggle = qobject_cast<QToolButton *>(m_comparisonToggle)) {
        toggle->setChecked(expanded);
        toggle->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    }
}

void CurrencyFundsDetail::openDrilldown(const OverviewDrilldown &request)
{
    if (m_records)
        m_records->deleteLater();
    m_records = new OverviewRecordsSheet(m_store, request, m_pending, this);
    m_records->setAttribute(Qt::WA_DeleteOnClose);
    m_records->open();
}

QString CurrencyFundsDetail::footerActivityText() const
{
    return m_footerLine->text();
}

QStringList CurrencyFundsDetail::contentTexts() const
{
    QStringList texts;
    if (!content())
        return texts;
    for (const QLabel *label : content()->findChildren<QLabel *>()) {
        if (label->isVisibleTo(content()) && !label->text().isEmpty())
            texts.append(label->text());
    }
    for (const OverviewAmount *amount : content()->findChildren<OverviewAmount *>())
        texts.append(amount->text());
    return texts;
}

QList<DashboardFigureButton *> CurrencyFundsDetail::figureButtons() const
{
    return content() ? content()->findChildren<DashboardFigureButton *>()
                     : QList<DashboardFigureButton *>();
}

void CurrencyFundsDetail::refresh()
{
    const QString lang = locale();
    const L l{ lang };
    m_title->setText(EntryWords::currency(m_currency, lang));
    setWindowTitle(m_title->text());
    m_toolbarClose->setText(l(QStringLiteral("close")));
    m_footerClose->setText(l(QStringLiteral("close")));
    m_ledgerButton->setText(CurrencyFundsCopy::text(QStringLiteral("allActivity"), lang));

    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    const bool mayView = snapshot && snapshot->currentMember.canViewCompany();
    m_toolbarClose->setVisible(!mayView);
    m_footer->setVisible(mayView);
    m_comparisonToggle = nullptr;
    m_comparisonBody = nullptr;

    QWidget *page = nullptr;
    if (!snapshot) {
        page = new QWidget;
        auto *box = new QVBoxLayout(page);
        box->setContentsMargins(24, 24, 24, 24);
        box->addWidget(new LedgerActivityIndicator(page), 0, Qt::AlignCenter);
    } else if (!mayView) {
        page = new EmptyLedgerView(FinanceCopy::text(QStringLiteral("companyViewRestricted"), lang),
                                   QString(), QStringLiteral("lock"));
    }
    if (page) {
        delete m_scroll->takeWidget();
        m_scroll->setWidget(page);
        return;
    }
    buildContent(*snapshot);
    buildFooter(*snapshot);
    keepFooterLastInTabOrder();
    fundsApplyColors(this, fundsColors(*snapshot));
    const QColor muted = LedgerTheme::muted(LedgerTheme::scheme(palette()));
    for (QLabel *chevron : findChildren<QLabel *>()) {
        if (chevron->property("fundsChevron").toBool())
            chevron->setPixmap(
                SymbolIcon::pixmap(QStringLiteral("chevron.right"), QSize(8, 12), muted));
    }
}

void CurrencyFundsDetail::keepFooterLastInTabOrder()
{
    // Rebuilt content joins the end of the window's chain, behind the footer that was built
    // once; Tab reads the figures first and reaches Close and "View ledger" last.
    QList<QWidget *> order;
    QWidget *step = nextInFocusChain();
    while (step && step != this) {
        if (content()->isAncestorOf(step) && (step->focusPolicy() & Qt::TabFocus))
            order.append(step);
        step = step->nextInFocusChain();
    }
    order.append({ m_footerClose, m_ledgerButton });
    chainFocus(order);
}

void CurrencyFundsDetail::buildContent(const LedgerSnapshot &snapshot)
{
    const QString lang = locale();
    const auto finance = [&](const char *key) {
        return FinanceCopy::text(QString::fromLatin1(key), lang);
    };
    const auto words = [&](const char *key) {
        return CurrencyFundsCopy::text(QString::fromLatin1(key), lang);
    };
    const FinanceOverviewData data(snapshot, m_period, QString(), m_currency, m_capturedNow, true,
                                   std::nullopt);
    const QList<DashboardAccountSummary> rows
        = CurrencyFundsRules::accountRows(snapshot, m_period, m_capturedNow, m_currency);

    auto *inner = new QWidget;
    auto *stack = new QVBoxLayout(inner);
    stack->setContentsMargins(24, 8, 24, 20);
    stack->setSpacing(16);
    stack->setSizeConstraint(QLayout::SetMinAndMaxSize);

    const auto metricButton = [&](const Figure &figure, const FinanceOverviewData &set,
                                  const QString &accountID, const std::optional<QString> &name) {
        auto *tile
            = new CurrencyDetailMetric(figure.title, figure.amount, m_currency, lang, QColor(),
                                       [this, figure, set, accountID, name] {
                                           openDrilldown(CurrencyFundsRules::figureDrilldown(
                                               figure, set, accountID, name, m_currency, locale()));
                                       });
        tile->setProperty(kFundsRole,
                          figure.colorKind.isEmpty() ? QStringLiteral("ink") : figure.colorKind);
        return tile;
    };
    const auto tilesOf = [&](const QList<Figure> &figures, const FinanceOverviewData &set,
                             const QString &accountID, const std::optional<QString> &name) {
        QWidget *tiles = nullptr;
        if (LedgerTextSize::isAccessibilitySize()) {
            tiles = new QWidget;
            auto *column = new QVBoxLayout(tiles);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(8);
            for (const Figure &figure : figures)
                column->addWidget(metricButton(figure, set, accountID, name));
        } else {
            auto *columns = new LedgerAdaptiveColumns(16);
            for (const Figure &figure : figures)
                columns->addWidget(metricButton(figure, set, accountID, name));
            tiles = columns;
        }
        return tiles;
    };
    const auto valueRow = [&](const Figure &figure, const FinanceOverviewData &set,
                              const QString &accountID, const std::optional<QString> &name) {
        auto *row = new OverviewValueRow(
            figure.title, figure.amount, m_currency, lang, [this, figure, set, accountID, name] {
                openDrilldown(CurrencyFundsRules::figureDrilldown(figure, set, accountID, name,
                                                                  m_currency, locale()));
            });
        row->setProperty(kFundsRole, QStringLiteral("ink"));
        return row;
    };

    if (rows.isEmpty()) {
        stack->addWidget(fundsMuted(words("noAccounts"), Style::subheadline));
        delete m_scroll->takeWidget();
        m_scroll->setWidget(inner);
        return;
    }

    // The summary box.
    const FinancialReportTotals totals = CurrencyFundsRules::totals(&snapshot, data);
    auto *summary = new DashboardPanel;
    summary->setRecessed(true);
    summary->setInset(14);
    auto *summaryBody = new QWidget;
    auto *summaryStack = new QVBoxLayout(summaryBody);
    summaryStack->setContentsMargins(0, 0, 0, 0);
    summaryStack->setSpacing(12);
    summaryStack->addWidget(new LedgerAdaptivePair(
        fundsMuted(LedgerDatePresentation::period(m_period, lang), Style::caption),
        fundsMuted(finance("asOf") + QLatin1Char(' ')
                       + LedgerDatePresentation::day(data.cutoffDate, lang),
                   Style::caption),
        12, 3));
    {
        auto *balance = new OverviewMetric(
            CurrencyFundsRules::balanceTitle(data, lang), totals.closingBalance, m_currency, lang,
            [this, data] {
                openDrilldown(CurrencyFundsRules::balanceDrilldown(
                    data, QString(), FinanceCopy::text(QStringLiteral("visibleAccounts"), locale()),
                    m_currency, locale()));
            });
        balance->setObjectName(QStringLiteral("funds.balance"));
        balance->setAmountFont(LedgerTypography::font(Style::title2, QFont::DemiBold));
        balance->setProperty(kFundsRole, QStringLiteral("ink"));
        summaryStack->addWidget(balance);
    }
    if (!data.isFuturePeriod) {
        summaryStack->addWidget(new OverviewRule);
        summaryStack->addWidget(tilesOf(CurrencyFundsRules::summaryTiles(data, totals, lang), data,
                                        QString(), std::nullopt));
    }
    summary->setContent(summaryBody);
    stack->addWidget(summary);

    // The notice.
    const CurrencyFundsRules::Notice notice = CurrencyFundsRules::notice(snapshot, data);
    if (notice != CurrencyFundsRules::Notice::none) {
        const bool caption = notice == CurrencyFundsRules::Notice::partialHistory
            || notice == CurrencyFundsRules::Notice::beforeStart
            || notice == CurrencyFundsRules::Notice::unconfirmedHistory;
        QLabel *label = fundsMuted(CurrencyFundsRules::noticeText(notice, lang),
                                   caption ? Style::caption : Style::subheadline);
        label->setObjectName(QStringLiteral("funds.notice"));
        stack->addWidget(label);
    }

    // Funds by account.
    auto *accounts = new QWidget;
    auto *accountStack = new QVBoxLayout(accounts);
    accountStack->setContentsMargins(0, 0, 0, 0);
    accountStack->setSpacing(8);
    {
        auto *header = new QHBoxLayout;
        header->addWidget(fundsLabel(words("accounts"), Style::headline, QFont::Medium, {}, false));
        header->addWidget(
            fundsMuted(QLocale::system().toString(qlonglong(rows.size())), Style::caption));
        header->addStretch(1);
        QLabel *title = fundsMuted(CurrencyFundsRules::balanceTitle(data, lang), Style::caption);
        title->setObjectName(QStringLiteral("funds.accountsBalanceTitle"));
        header->addWidget(title);
        accountStack->addLayout(header);
    }
    bool anyEmployee = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const DashboardAccountSummary &row = rows[i];
        const DashboardAccountCurrency *entry = row.entry(m_currency);
        if (!entry)
            continue;
        const Account &account = row.account;
        const FinanceOverviewData &set = entry->data;
        const FinancialReportTotals rowTotals = CurrencyFundsRules::totals(&snapshot, set);
        anyEmployee = anyEmployee || account.isEmployeeAccount();

        auto *rowBox = new QVBoxLayout;
        rowBox->setContentsMargins(0, 4, 0, 4);
        rowBox->setSpacing(6);
        auto *names = new QVBoxLayout;
        names->setSpacing(3);
        names->addWidget(fundsLabel(account.name, Style::subheadline, QFont::Medium));
        if (account.isEmployeeAccount())
            names->addWidget(fundsMuted(
                CurrencyFundsRules::employeeOwnerLabel(account, snapshot, lang), Style::caption));
        if (account.archived)
            names->addWidget(fundsMuted(L{ lang }(QStringLiteral("archived")), Style::caption));
        auto *nameColumn = new QWidget;
        names->setContentsMargins(0, 0, 0, 0);
        nameColumn->setLayout(names);
        auto *amount = new OverviewAmount(rowTotals.closingBalance, m_currency, lang);
        amount->setAmountFont(LedgerTypography::font(Style::subheadline, QFont::DemiBold));
        amount->setProperty(kFundsRole, QStringLiteral("ink"));
        auto *face = new QVBoxLayout;
        face->addWidget(new FundsAccountFace(nameColumn, amount, fundsChevron()));
        auto *balance = new DashboardFigureButton(face, 44);
        balance->setObjectName(QStringLiteral("funds.account.") + account.id);
        balance->setEnabled(rowTotals.closingBalance.has_value());
        balance->setAccessibleName(account.name + QLatin1Char(' ') + amount->text());
        balance->setAccessibleDescription(finance("openContributingRecords"));
        const QString accountID = account.id;
        const QString accountName = account.name;
        connect(balance, &QAbstractButton::clicked, this, [this, set, accountID, accountName] {
            openDrilldown(CurrencyFundsRules::balanceDrilldown(set, accountID, accountName,
                                                               m_currency, locale()));
        });
        rowBox->addWidget(balance);
        if (account.isEmployeeAccount() && !set.isFuturePeriod) {
            rowBox->addWidget(tilesOf(CurrencyFundsRules::employeeFigures(
                                          snapshot, set, rowTotals, accountID, m_currency, lang),
                                      set, accountID, accountName));
            if (const std::optional<Figure> refund
                = CurrencyFundsRules::legacyRefund(set, rowTotals, lang))
                rowBox->addWidget(valueRow(*refund, set, accountID, accountName));
        }
        if (!rowTotals.closingBalance && !set.isFuturePeriod)
            rowBox->addWidget(fundsMuted(words("accountUnknown"), Style::caption));
        accountStack->addLayout(rowBox);
        if (i + 1 < rows.size())
            accountStack->addWidget(new OverviewRule);
    }
    if (anyEmployee)
        accountStack->addWidget(fundsMuted(finance("reserveSubset"), Style::caption));
    stack->addWidget(accounts);

    if (!data.isFuturePeriod) {
        stack->addWidget(new OverviewRule);

        // Comparison with the previous period, closed until asked for.
        const FundsComparison comparison(snapshot, m_period, m_currency, m_capturedNow, QString(),
                                         FinancialComparisonBasis::previousPeriod, std::nullopt);
        auto *toggle = new QToolButton;
        toggle->setObjectName(QStringLiteral("funds.comparison"));
        toggle->setText(words("comparison"));
        toggle->setFont(LedgerTypography::font(Style::subheadline, QFont::Medium));
        toggle->setCheckable(true);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setAutoRaise(true);
        toggle->setMinimumHeight(44);
        connect(toggle, &QToolButton::toggled, this,
                [this](bool expanded) { setComparisonExpanded(expanded); });
        stack->addWidget(toggle);
        auto *body = new QWidget;
        auto *bodyStack = new QVBoxLayout(body);
        bodyStack->setContentsMargins(0, 8, 0, 0);
        bodyStack->setSpacing(12);
        const auto rangeOf = [&](const FinanceOverviewData &side) {
            return CurrencyFundsRules::countedRange(side, lang);
        };
        const QString dot = QStringLiteral(" \u00B7 ");
        bodyStack->addWidget(
            fundsMuted(words("current") + dot + rangeOf(comparison.current), Style::caption));
        bodyStack->addWidget(
            fundsMuted(words("previous") + dot + rangeOf(comparison.previous), Style::caption));
        if (!comparison.canCompare) {
            bodyStack->addWidget(fundsMuted(words("comparisonUnavailable"), Style::subheadline));
        } else {
            const auto compared = [&](const QString &title, const MetricComparison &metric) {
                auto *box = new QVBoxLayout;
                box->setSpacing(5);
                box->addWidget(fundsLabel(title, Style::subheadline, QFont::Medium));
                auto *values = new LedgerAdaptiveColumns(16);
                const auto value
                    = [&](const QString &caption, std::optional<qint64> amount, bool sign) {
                          auto *column = new QWidget;
                          auto *columnStack = new QVBoxLayout(column);
                          columnStack->setContentsMargins(0, 0, 0, 0);
                          columnStack->setSpacing(3);
                          columnStack->addWidget(fundsMuted(caption, Style::caption));
                          auto *shown = new OverviewAmount(amount, m_currency, lang);
                          shown->setShowsPositiveSign(sign);
                          shown->setAmountFont(LedgerTypography::font(Style::subheadline));
                          shown->setProperty(kFundsRole, QStringLiteral("ink"));
                          columnStack->addWidget(shown);
                          values->addWidget(column);
                      };
                value(words("current"), metric.current, false);
                value(words("previous"), metric.previous, false);
                value(words("difference"), metric.delta, true);
                box->addWidget(values);
                if (metric.state == MetricComparison::State::overflow)
                    box->addWidget(fundsMuted(words("differenceUnavailable"), Style::caption));
                bodyStack->addLayout(box);
            };
            compared(finance("income"), comparison.netReceipts);
            compared(finance("expense"), comparison.expense);
            if (comparison.alignment == ComparisonAlignment::shortPreviousMonth
                || comparison.alignment == ComparisonAlignment::leapDayMismatch)
                bodyStack->addWidget(fundsMuted(words("unequalRanges"), Style::caption));
        }
        stack->addWidget(body);
        m_comparisonToggle = toggle;
        m_comparisonBody = body;
        setComparisonExpanded(m_comparisonExpanded);

        // Records that still lack documentation.
        const QSet<QString> pending = CurrencyFundsRules::pendingIDs(data);
        if (!pending.isEmpty()) {
            auto *face = new QHBoxLayout;
            face->setSpacing(12);
            face->addWidget(fundsLabel(words("pendingMaterials") + dot
                                           + QLocale(lang).toString(qlonglong(pending.size()))
                                           + QLatin1Char(' ') + words("recordUnit"),
                                       Style::body, QFont::Normal, QStringLiteral("accent")),
                            1);
            face->addWidget(fundsChevron());
            auto *link = new DashboardFigureButton(face, 44);
            link->setObjectName(QStringLiteral("funds.pending"));
            link->setAccessibleName(words("pendingMaterials") + dot
                                    + QLocale(lang).toString(qlonglong(pending.size())));
            connect(link, &QAbstractButton::clicked, this, [this, data, pending] {
                openDrilldown(
                    CurrencyFundsRules::pendingDrilldown(data, pending, m_currency, locale()));
            });
            auto *pendingBox = new QVBoxLayout;
            pendingBox->setSpacing(3);
            pendingBox->addWidget(link);
            pendingBox->addWidget(fundsMuted(words("pendingScope"), Style::caption));
            stack->addLayout(pendingBox);
        }
    }
    stack->addStretch(1);
    delete m_scroll->takeWidget();
    m_scroll->setWidget(inner);
}

void CurrencyFundsDetail::buildFooter(const LedgerSnapshot &snapshot)
{
    const QString lang = locale();
    const FinanceOverviewData data(snapshot, m_period, QString(), m_currency, m_capturedNow, true,
                                   std::nullopt);
    const DashboardActivityData activity(snapshot, data, m_currency, QString(), 5);
    m_footerLine->setText(CurrencyFundsRules::footerActivityLine(
        data, CurrencyFundsRules::totals(&snapshot, data), int(activity.recordIDs.size()), lang));
    m_footerRange->setText(CurrencyFundsRules::countedRange(data, lang));
    m_ledgerButton->setEnabled(!data.isFuturePeriod);
}

void CurrencyFundsDetail::chooseLedger(const LedgerSnapshot &snapshot)
{
    const FinanceOverviewData data(snapshot, m_period, QString(), m_currency, m_capturedNow, true,
                                   std::nullopt);
    m_route = LedgerActivityRoute{ snapshot.company.id, m_currency, m_period, data.cutoffDate,
                                   QString() };
    dismiss();
}

void CurrencyFundsDetail::changeEvent(QEvent *event)
{
    LedgerSheet::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_store.snapshot())
        fundsApplyColors(this, fundsColors(*m_store.snapshot()));
}

void CurrencyFundsDetail::keyPressEvent(QKeyEvent *event)
{
    if (!DashboardKeys::pressFocusedButton(this, event))
        LedgerSheet::keyPressEvent(event);
}
