#include "capital/CapitalContributionsView.h"

#include "capital/CapitalActionForm.h"
#include "capital/CapitalContributionDetail.h"
#include "capital/CapitalContributionRow.h"
#include "capital/CapitalScopeControl.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTask.h"
#include "foundation/LedgerTextMetrics.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendSharedViews.h"
#include "store/FileSystemError.h"
#include "store/LedgerStore.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QFrame *contributionsDivider()
{
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    rule->setForegroundRole(QPalette::Mid);
    return rule;
}

// A menu whose label is not drawn but still names it for screen readers.
QComboBox *contributionsPicker(const QString &name, const QString &objectName)
{
    auto *picker = new QComboBox;
    picker->setObjectName(objectName);
    picker->setAccessibleName(name);
    picker->setToolTip(name);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return picker;
}

} // namespace

CapitalContributionsView::CapitalContributionsView(LedgerStore &store, const QString &currency,
                                                   const LedgerPeriod &period, bool historyMode,
                                                   QWidget *parent)
    : QWidget(parent), m_store(store), m_currency(currency), m_period(period),
      m_historyMode(historyMode), m_viewer(CapitalContributions::viewer(store)),
      m_couldView(store.canViewCapital()), m_couldExport(store.canExportCapital()),
      m_scroll(new QScrollArea(this)), m_bottomBar(new QWidget(this))
{
    setObjectName(QStringLiteral("capitalContributions"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    m_bottomBar->setObjectName(QStringLiteral("capitalContributionsBar"));
    m_bottomBar->setBackgroundRole(QPalette::Base);
    m_bottomBar->setAutoFillBackground(true);
    auto *bar = new QHBoxLayout(m_bottomBar);
    bar->setContentsMargins(24, 8, 24, 8);
    bar->addStretch(1);
    auto *record = new CapitalNewLabel(copy("recordContribution"), m_bottomBar);
    record->setObjectName(QStringLiteral("recordContribution"));
    connect(record, &QAbstractButton::clicked, this,
            &CapitalContributionsView::openNewContribution);
    bar->addWidget(record);
    m_record = record;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_bottomBar);

    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] {
        ledgerTask([this]() -> QCoro::Task<> { co_await m_store.refreshFromUser(); },
                   [this](const QString &message) { m_store.setErrorMessage(message); },
                   [locale = m_store.locale()](const std::exception_ptr &error) {
                       return ledgerError(error, locale);
                   });
    });

    connect(&m_store, &LedgerStore::snapshotChanged, this,
            &CapitalContributionsView::onStoreChanged);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &CapitalContributionsView::updateEnabled);
    rebuild();
}

CapitalContributionsView::~CapitalContributionsView()
{
    // Open sheets are children of the page: they go now, while the page can still hear of it,
    // and without telling the builder about a page that is going away.
    for (QWidget *sheet : { static_cast<QWidget *>(m_form), static_cast<QWidget *>(m_detail) }) {
        if (sheet) {
            disconnect(sheet, nullptr, this, nullptr);
            delete sheet;
        }
    }
}

QString CapitalContributionsView::copy(const char *key) const
{
    return CapitalCopy::text(QLatin1String(key), m_store.locale());
}

double CapitalContributionsView::amountFontSize() const
{
    return 15 * CapitalTextStyle::scale();
}

CapitalContributions::Filter CapitalContributionsView::filter() const
{
    return CapitalContributions::filter(m_allDates, m_period, m_currency, m_participantID);
}

QList<CapitalContribution> CapitalContributionsView::records() const
{
    return CapitalContributions::records(m_store, filter());
}

std::optional<CapitalContributionColumns> CapitalContributionsView::columns() const
{
    const double required = CapitalContributions::requiredAmountWidth(
        records(), m_store.locale(), amountFontSize(),
        [](const QString &text, double size, QFont::Weight weight) {
            return LedgerTextMetrics::width(text, size, weight);
        });
    return CapitalContributions::columns(required, m_tableWidth,
                                         LedgerTextSize::isAccessibilitySize());
}

CapitalActionForm *CapitalContributionsView::form() const
{
    return m_form;
}

CapitalContributionDetail *CapitalContributionsView::detail() const
{
    return m_detail;
}

bool CapitalContributionsView::presentationActive() const
{
    return m_form || m_detail || m_exportPresented;
}

QList<CapitalContributionRow *> CapitalContributionsView::rows() const
{
    return m_content ? m_content->findChildren<CapitalContributionRow *>()
                     : QList<CapitalContributionRow *>();
}

void CapitalContributionsView::setCurrency(const QString &currency)
{
    if (currency == m_currency)
        return;
    m_currency = currency;
    emit currencyChanged(currency);
    scheduleRebuild();
}

void CapitalContributionsView::setPeriod(const LedgerPeriod &period)
{
    m_period = period;
    emit periodChanged(period);
    scheduleRebuild();
}

void CapitalContributionsView::setAllDates(bool allDates)
{
    if (allDates == m_allDates)
        return;
    m_allDates = allDates;
    scheduleRebuild();
}

void CapitalContributionsView::setParticipantID(const QString &participantID)
{
    if (participantID == m_participantID)
        return;
    m_participantID = participantID;
    scheduleRebuild();
}

void CapitalContributionsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updatePresentation();
}

void CapitalContributionsView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_reportedPresentation = false;
    emit actionPresentationChanged(false);
}

void CapitalContributionsView::updatePresentation()
{
    const bool active = presentationActive();
    if (m_reportedPresentation == active)
        return;
    m_reportedPresentation = active;
    emit actionPresentationChanged(active);
}

void CapitalContributionsView::updateEnabled()
{
    const bool busy = m_store.isBusy();
    if (m_export)
        m_export->setEnabled(!busy);
    m_record->setEnabled(!busy);
}

void CapitalContributionsView::onStoreChanged()
{
    const CapitalContributions::Viewer now = CapitalContributions::viewer(m_store);
    const bool canView = m_store.canViewCapital();
    const bool canExport = m_store.canExportCapital();
    if ((m_couldView && !canView) || now != m_viewer)
        clear();
    else if (m_couldExport && !canExport)
        m_document = DividendCSVDocument{};
    m_viewer = now;
    m_couldView = canView;
    m_couldExport = canExport;
    scheduleRebuild();
}

void CapitalContributionsView::clear()
{
    if (m_form)
        m_form->dismiss();
    if (m_detail)
        m_detail->dismiss();
    m_form = nullptr;
    m_detail = nullptr;
    m_exportPresented = false;
    m_document = DividendCSVDocument{};
    m_participantID.clear();
    updatePresentation();
}

void CapitalContributionsView::scheduleRebuild()
{
    // Changes arrive from the page's own controls: never tear them down under their own signal.
    if (m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_rebuildQueued = false;
            rebuild();
        },
        Qt::QueuedConnection);
}

void CapitalContributionsView::onSectionWidth(int width)
{
    if (!m_section || sender() != m_section || double(width) == m_tableWidth)
        return;
    m_tableWidth = width;
    if (columns() != m_builtColumns)
        scheduleRebuild();
}

void CapitalContributionsView::rebuild()
{
    const int scrolled = m_scroll->verticalScrollBar()->value();
    m_section = nullptr;
    m_export = nullptr;
    const auto &snapshot = m_store.snapshot();
    const bool shows = m_store.canViewCapital() && snapshot && snapshot->capital;
    m_bottomBar->setVisible(m_store.canPostCapital() && m_store.contributionsEnabled()
                            && !m_historyMode);

    if (!shows) {
        m_builtColumns.reset();
        m_content = new EmptyLedgerView(copy("viewPermissionRequired"), QString(),
                                        QStringLiteral("lock"));
        m_scroll->setWidget(m_content);
        updateEnabled();
        return;
    }
    const CapitalState &book = *snapshot->capital;
    m_builtColumns = columns();

    auto *stack = new QWidget;
    auto *column = new QVBoxLayout(stack);
    column->setContentsMargins(24, 8, 24, 20);
    column->setSpacing(24);
    if (!m_store.contributionsEnabled() && !m_historyMode)
        column->addWidget(new CapitalFeatureBanner(m_store.locale(),
                                                   QStringLiteral("contributionsDisabled"),
                                                   QStringLiteral("disabledSettlementHint")));
    column->addWidget(header(book));
    if (!m_allDates) {
        auto *scope = new CapitalScopeControl(m_store.locale(), book.currencies, m_currency,
                                              m_period, true);
        connect(scope, &CapitalScopeControl::currencyChosen, this,
                &CapitalContributionsView::setCurrency);
        connect(scope, &CapitalScopeControl::periodChosen, this,
                &CapitalContributionsView::setPeriod);
        column->addWidget(scope);
    }
    column->addWidget(cards(book));
    column->addWidget(contributionsSection());
    column->addStretch(1);
    stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_content = ledgerPageFrame(stack);
    m_content->setBackgroundRole(QPalette::Base);
    m_scroll->setWidget(m_content);
    m_scroll->verticalScrollBar()->setValue(scrolled);
    updateEnabled();
}

QWidget *CapitalContributionsView::header(const CapitalState &book)
{
    QWidget *controls = filters(book);
    QWidget *exportButton = nullptr;
    if (m_store.canExportCapital()) {
        m_export = new QPushButton(copy("export"));
        m_export->setObjectName(QStringLiteral("exportCapital"));
        m_export->setFlat(true);
        m_export->setIcon(SymbolIcon::icon(QStringLiteral("square.and.arrow.up"),
                                           palette().color(QPalette::ButtonText)));
        m_export->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline));
        connect(m_export, &QPushButton::clicked, this, &CapitalContributionsView::exportRecords);
        exportButton = m_export;
    }
    if (!exportButton)
        return controls;
    auto *pair = new LedgerAdaptivePair(controls, exportButton, 12, 8);
    // Stacked under the filters, the button keeps to the leading edge.
    pair->layout()->setAlignment(exportButton, Qt::AlignLeading | Qt::AlignTop);
    return pair;
}

QWidget *CapitalContributionsView::filters(const CapitalState &book)
{
    auto *group = new QWidget;
    auto *line = new LedgerAdaptiveLineLayout(AdaptiveGeometry::Arrangement::leading, 12, 8, group);
    line->setContentsMargins(0, 0, 0, 0);

    QComboBox *range = contributionsPicker(copy("period"), QStringLiteral("contributionRange"));
    range->addItem(copy("allContributions"), true);
    range->addItem(copy("byPeriod"), false);
    range->setCurrentIndex(m_allDates ? 0 : 1);
    connect(range, &QComboBox::activated, this,
            [this, range](int index) { setAllDates(range->itemData(index).toBool()); });
    line->addWidget(range);

    if (m_allDates) {
        if (book.currencies.size() == 1) {
            QLabel *code = CapitalTextStyle::label(book.currencies.first(),
                                                   CapitalTextStyle::Role::subheadline);
            code->setFont(
                CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium));
            code->setWordWrap(false);
            code->setObjectName(QStringLiteral("contributionCurrencyText"));
            line->addWidget(code);
            line->setAlignment(code, Qt::AlignVCenter);
        } else {
            QComboBox *currency
                = contributionsPicker(copy("currency"), QStringLiteral("contributionCurrency"));
            currency->addItem(copy("allCurrencies"), QString());
            for (const QString &code : book.currencies)
                currency->addItem(code, code);
            currency->setCurrentIndex(currency->findData(m_currency));
            connect(currency, &QComboBox::activated, this, [this, currency](int index) {
                setCurrency(currency->itemData(index).toString());
            });
            line->addWidget(currency);
        }
    }

    QComboBox *person = contributionsPicker(copy("name"), QStringLiteral("contributionPerson"));
    person->addItem(copy("all"), QString());
    for (const CapitalParticipant &participant : book.participants)
        person->addItem(participant.name, participant.id);
    person->setCurrentIndex(person->findData(m_participantID));
    connect(person, &QComboBox::activated, this,
            [this, person](int index) { setParticipantID(person->itemData(index).toString()); });
    line->addWidget(person);
    return group;
}

QWidget *CapitalContributionsView::cards(const CapitalState &book)
{
    auto *grid = new CapitalCurrencyGrid;
    grid->setObjectName(QStringLiteral("contributionCards"));
    for (const QString &code : book.currencies) {
        auto *card = new CapitalCurrencyCard(code);
        card->addWidget(contributionSummary(code));
        grid->addCard(card);
    }
    return grid;
}

QWidget *CapitalContributionsView::contributionSummary(const QString &currency)
{
    const QString locale = m_store.locale();
    const CapitalContributions::CardFigures figures
        = CapitalContributions::cardFigures(*m_store.snapshot()->capital, currency, filter());
    const QString mainTitle = copy(m_allDates ? "newCashTotal" : "periodContribution");
    const QString mainText = CapitalContributions::figureText(figures.main, currency, locale);
    const QString recordedText
        = CapitalContributions::figureText(figures.recorded, currency, locale);

    auto *block = new QWidget;
    auto *stack = new QVBoxLayout(block);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    if (m_builtColumns) {
        auto *pair = new LedgerAdaptiveColumns(24);
        pair->addWidget(new DividendMetric(mainTitle, mainText, true));
        pair->addWidget(new DividendMetric(copy("contributed"), recordedText, false));
        stack->addWidget(pair);
    } else {
        stack->addWidget(new DividendMetric(mainTitle, mainText, true));
        if (CapitalContributions::showsRecordedLine(figures, m_allDates)) {
            auto *line = new QWidget;
            line->setObjectName(QStringLiteral("recordedLine"));
            auto *lineLayout
                = new LedgerAdaptiveLineLayout(AdaptiveGeometry::Arrangement::leading, 12, 4, line);
            lineLayout->setContentsMargins(0, 0, 0, 0);
            lineLayout->addWidget(CapitalTextStyle::label(
                copy("contributed"), CapitalTextStyle::Role::subheadline, true));
            lineLayout->addWidget(
                CapitalTextStyle::label(recordedText, CapitalTextStyle::Role::subheadline));
            stack->addWidget(line);
        }
    }
    if (figures.historyMissing) {
        QLabel *note = CapitalTextStyle::label(copy("historyMissing"),
                                               CapitalTextStyle::Role::caption, true);
        note->setObjectName(QStringLiteral("historyMissing"));
        stack->addWidget(note);
    }
    return block;
}

QWidget *CapitalContributionsView::contributionsSection()
{
    const QString locale = m_store.locale();
    const CapitalContributions::Filter shown = filter();
    const QList<CapitalContribution> listed = CapitalContributions::records(m_store, shown);
    const QString title
        = copy("contributions") + QStringLiteral(" · ") + QString::number(listed.size());
    const QString detail = m_allDates
        ? copy("scope") + QLatin1Char(' ') + LedgerDatePresentation::day(shown.cutoff, locale)
        : LedgerDatePresentation::range(shown.fromDay.value_or(QString()), shown.cutoff, locale);
    m_section = new CapitalSection(title, detail, 0);
    m_section->setObjectName(QStringLiteral("contributionsSection"));
    m_section->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(m_section, &CapitalSection::widthChanged, this,
            &CapitalContributionsView::onSectionWidth);

    if (m_builtColumns) {
        const CapitalContributionColumns &c = *m_builtColumns;
        auto *headerRow = new QWidget;
        headerRow->setObjectName(QStringLiteral("contributionsHeader"));
        auto *cells = new QHBoxLayout(headerRow);
        cells->setContentsMargins(0, 0, 0, 8);
        cells->setSpacing(int(c.spacing));
        const std::pair<const char *, double> heads[] = { { "date", c.date },
                                                          { "name", c.person },
                                                          { "account", c.account },
                                                          { "amount", c.amount } };
        for (const auto &[key, width] : heads) {
            QLabel *cell
                = CapitalTextStyle::label(copy(key), CapitalTextStyle::Role::caption, true);
            cell->setFixedWidth(int(width));
            if (QLatin1String(key) == QLatin1String("amount"))
                cell->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            cells->addWidget(cell);
        }
        cells->addStretch(1);
        m_section->addWidget(headerRow);
        m_section->addWidget(contributionsDivider());
    }
    if (listed.isEmpty()) {
        QLabel *empty = CapitalTextStyle::label(copy("noContributions"),
                                                CapitalTextStyle::Role::subheadline, true);
        empty->setObjectName(QStringLiteral("noContributions"));
        empty->setContentsMargins(0, 20, 0, 20);
        m_section->addWidget(empty);
    }
    for (qsizetype i = 0; i < listed.size(); ++i) {
        auto *row
            = new CapitalContributionRow(m_store, listed[i], m_builtColumns, amountFontSize());
        const QString id = listed[i].id;
        connect(row, &QAbstractButton::clicked, this, [this, id] { openDetail(id); });
        m_section->addWidget(row);
        if (i + 1 < listed.size())
            m_section->addWidget(contributionsDivider());
    }
    return m_section;
}

void CapitalContributionsView::openNewContribution()
{
    if (m_form || m_store.isBusy())
        return;
    CapitalFormRoute route;
    route.action = CapitalAction::kContribute;
    route.currency = m_currency;
    m_form = new CapitalActionForm(m_store, route, m_historyMode, this);
    m_form->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_form, &QObject::destroyed, this, [this] {
        m_form = nullptr;
        updatePresentation();
    });
    m_form->open();
    updatePresentation();
}

void CapitalContributionsView::openDetail(const QString &contributionID)
{
    if (m_detail)
        return;
    m_detail = new CapitalContributionDetail(m_store, contributionID, this);
    m_detail->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_detail, &QObject::destroyed, this, [this] {
        m_detail = nullptr;
        updatePresentation();
    });
    m_detail->open();
    updatePresentation();
}

void CapitalContributionsView::exportRecords()
{
    const CapitalContributions::Viewer started = CapitalContributions::viewer(m_store);
    const QString locale = m_store.locale();
    QPointer<CapitalContributionsView> self(this);
    LedgerStore *store = &m_store;
    ledgerTask(
        [self, store, started]() -> QCoro::Task<> {
            const QString path = co_await store->exportCapitalCSVAsync();
            if (!self || !CapitalContributions::exportStillApplies(*store, started))
                co_return;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw FileSystemError(QStringLiteral("cannot read ") + path);
            self->m_document = DividendCSVDocument::fromBytes(file.readAll());
            self->m_exportPresented = true;
            self->updatePresentation();
            // The rights are asked again once the dialog returns: a file chosen after they were
            // withdrawn is not written.
            CSVFileExporter guarded([self, store,
                                     started](QWidget *parent, const QString &title,
                                              const QString &proposed) -> std::optional<QString> {
                if (!self)
                    return std::nullopt;
                std::optional<QString> chosen = self->m_exporter.choose(parent, title, proposed);
                if (!self || !CapitalContributions::exportStillApplies(*store, started))
                    return std::nullopt;
                return chosen;
            });
            const CSVFileExporter::Outcome outcome
                = guarded.save(self, CapitalCopy::text(QStringLiteral("export"), store->locale()),
                               QStringLiteral("capital"), self->m_document);
            if (!self)
                co_return;
            self->m_exportPresented = false;
            self->updatePresentation();
            if (outcome == CSVFileExporter::Outcome::failed)
                throw FileSystemError(QStringLiteral("cannot write the chosen file"));
        },
        [store](const QString &message) { store->setErrorMessage(message); },
        [locale](const std::exception_ptr &error) { return ledgerError(error, locale); });
}
