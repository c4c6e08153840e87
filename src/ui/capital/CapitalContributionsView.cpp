/*
 * Builds the contributions page: filters, a card of figures for each currency, and the list of
 * records in a section, with a bar for recording a new one. A changed filter, a change of the
 * store or a width that calls for other columns schedules a rebuild, which makes the widgets anew
 * but moves the one list widget into the new section. The records are read again only when the
 * filter, the language or the store has changed. The section reports its width once laid out, and
 * that width decides between table and compact rows, so the first build stays undrawn until it is
 * known.
 */
#include "capital/CapitalContributionsView.h"

#include "capital/CapitalActionForm.h"
#include "capital/CapitalContributionDetail.h"
#include "capital/CapitalContributionsList.h"
#include "capital/CapitalScopeControl.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerNameChooser.h"
#include "foundation/LedgerTextMetrics.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/SymbolIcon.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendSharedViews.h"
#include "store/LedgerStore.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A picker as wide as its longest entry where the line has room; narrower, its choice wraps in
// its field rather than hold the page wider than its place.
QComboBox *fittedBox()
{
    return new LedgerWrappingChooser;
}

// A menu whose label is not drawn but still names it for screen readers.
QComboBox *contributionsPicker(QComboBox *picker, const QString &name, const QString &objectName)
{
    picker->setObjectName(objectName);
    picker->setAccessibleName(name);
    picker->setToolTip(name);
    // Maximum lets the picker shrink below its size hint but not grow beyond it.
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Fixed, QSizePolicy::ComboBox);
    // The new policy replaces the picker's own as a whole. Its height-for-width flag has to be
    // carried over, or a picker that wraps its choice would not get the height for it.
    policy.setHeightForWidth(picker->sizePolicy().hasHeightForWidth());
    picker->setSizePolicy(policy);
    return picker;
}

} // namespace

CapitalContributionsView::CapitalContributionsView(LedgerStore &store, const QString &currency,
                                                   const LedgerPeriod &period, bool historyMode,
                                                   QWidget *parent)
    : CapitalPage(store, QStringLiteral("capitalContributions"), parent), m_currency(currency),
      m_period(period), m_historyMode(historyMode), m_export(new BookCSVExport(store, this)),
      m_couldExport(store.canExportCapital()),
      m_bottomBar(addBar(QStringLiteral("capitalContributionsBar"))),
      m_list(new CapitalContributionsList(store, this))
{
    // The list starts as a hidden child of the page and shows only once a section has taken it in.
    m_list->hide();
    // Connected once, as the list outlives each build of the page.
    connect(m_list, &CapitalContributionsList::recordOpened, this,
            &CapitalContributionsView::openDetail);
    setReportsWhileHidden(true);
    auto *record = new CapitalNewLabel(copy("recordContribution"), m_bottomBar);
    record->setObjectName(QStringLiteral("recordContribution"));
    connect(record, &QAbstractButton::clicked, this,
            &CapitalContributionsView::openNewContribution);
    m_bottomBar->layout()->addWidget(record);
    // Lives in the bar, outside what rebuild() replaces, so updateEnabled() can use it without a
    // check.
    m_record = record;
    addRefreshShortcut();

    connect(m_export, &BookCSVExport::presentationChanged, this,
            &CapitalContributionsView::updatePresentation);
    // A busy store only switches buttons off and on; it does not call for a rebuild.
    connect(&m_store, &LedgerStore::isBusyChanged, this, &CapitalContributionsView::updateEnabled);
    // Comes last because the build uses the list, the bar and the record button made above.
    rebuild();
}

CapitalContributionsView::~CapitalContributionsView()
{
    // Without telling the builder about a page that is going away.
    deleteSheets({ m_form, m_detail });
}

CapitalContributions::Filter CapitalContributionsView::filter() const
{
    // Put together from the present choices at each call, so a setter has only to change its field
    // and schedule a build.
    return CapitalContributions::filter(m_allDates, m_period, m_currency, m_participantID);
}

// Reads the store anew at each call; what the page shows is the copy in m_listed.
QList<CapitalContribution> CapitalContributionsView::records() const
{
    return CapitalContributions::records(m_store, filter());
}

// No value means compact rows. Until the section has reported a width, the table width asked about
// is still the initial one.
std::optional<CapitalContributionColumns> CapitalContributionsView::columns() const
{
    // The amounts were measured when the list was made; a new width only places them.
    return CapitalContributions::columns(m_requiredAmountWidth, m_tableWidth,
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
    // One of the three is enough: the form, the detail or the export.
    return m_form || m_detail || m_export->presented();
}

void CapitalContributionsView::setCurrency(const QString &currency)
{
    if (currency == m_currency)
        return;
    m_currency = currency;
    // The field is set before the signal goes out, so a listener that asks the page finds the new
    // currency.
    emit currencyChanged(currency);
    scheduleRebuild();
}

void CapitalContributionsView::setPeriod(const LedgerPeriod &period)
{
    // There is no comparison with the old period here: each call emits the signal and schedules a
    // build.
    m_period = period;
    emit periodChanged(period);
    scheduleRebuild();
}

void CapitalContributionsView::setAllDates(bool allDates)
{
    if (allDates == m_allDates)
        return;
    // Changes more than the records: the next build swaps the currency choice among the filters
    // for the scope control or back, and words the titles to match.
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

void CapitalContributionsView::updateEnabled()
{
    const bool busy = m_store.isBusy();
    // There is no export button while the page is locked or the store does not allow exporting.
    if (m_exportButton)
        m_exportButton->setEnabled(!busy);
    m_record->setEnabled(!busy);
}

void CapitalContributionsView::onStoreChanged()
{
    // The filters may be just as they were, so only dropping the key makes the next build read the
    // changed book.
    m_listedFor.reset();
    const bool canExport = m_store.canExportCapital();
    // Only the step from allowed to not allowed drops a running export. A store that did not allow
    // it before and still does not changes nothing.
    const bool lostExport = m_couldExport && !canExport;
    m_couldExport = canExport;
    if (lostExport) {
        m_export->drop();
        updatePresentation();
    }
    scheduleRebuild();
}

void CapitalContributionsView::clear()
{
    if (m_form)
        m_form->dismiss();
    if (m_detail)
        m_detail->dismiss();
    // Cleared at once, however long the sheets take to close, so that presentationActive() no
    // longer counts them when updatePresentation() runs below.
    m_form = nullptr;
    m_detail = nullptr;
    m_export->drop();
    // Currency, period and the choice of all dates stay as they are. No build is scheduled here;
    // the next one sees the changed filter and reads the records again.
    m_participantID.clear();
    updatePresentation();
}

void CapitalContributionsView::onSectionWidth(int width)
{
    // A section that has been replaced may still report a width, so only the current one is heard.
    // Stopping at an unchanged width also ends the round in which a rebuild makes a new section
    // that reports the same width again.
    if (!m_section || sender() != m_section || double(width) == m_tableWidth)
        return;
    m_tableWidth = width;
    // Only a width that changes the columns is worth a new build. In compact form both sides are
    // without columns and count as equal, so the content is simply shown and lays itself out.
    if (columns() != m_builtColumns)
        scheduleRebuild();
    else if (m_content)
        showMeasured(true);
}

void CapitalContributionsView::showMeasured(bool measured)
{
    // Not drawn, and not covering the page behind it either, which is drawn blank instead of
    // keeping what the tab showed before.
    m_content->setAutoFillBackground(measured);
    m_content->setUpdatesEnabled(measured);
}

void CapitalContributionsView::rebuild()
{
    // Both pointers are cleared first, as they point into content about to be replaced: a late
    // width report is then ignored, and updateEnabled() does not reach for an old button.
    m_section = nullptr;
    m_exportButton = nullptr;
    const auto &snapshot = m_store.snapshot();
    // All three are checked before the capital is dereferenced below. The helpers that build the
    // parts rely on this and must not be called without it.
    const bool shows = m_store.canViewCapital() && snapshot && snapshot->capital;
    m_bottomBar->setVisible(m_store.canPostCapital() && m_store.contributionsEnabled()
                            && !m_historyMode);

    if (!shows) {
        // What was built and listed is forgotten, so a page that is shown again reads its records
        // afresh.
        m_builtColumns.reset();
        m_listed.clear();
        m_listedFor.reset();
        // Has to come before the content is replaced, or the list would go with the section it
        // sits in.
        parkList();
        m_content = showLocked();
        updateEnabled();
        return;
    }
    const CapitalState &book = *snapshot->capital;
    // A new width alone lays the same records out again; the book is read again only after a
    // change of the store, the filters, the day or the language.
    const Listed wanted{ filter(), m_store.locale() };
    // After a change of the store the key is empty, and an empty optional differs from every
    // value, so the records are read even with the same filter and language.
    const bool newRecords = m_listedFor != wanted;
    if (newRecords) {
        m_listed = CapitalContributions::records(m_store, wanted.filter);
        // Measured together with the records because it depends on their amounts. Later builds at
        // other widths use the kept result.
        m_requiredAmountWidth = CapitalContributions::requiredAmountWidth(
            m_listed, wanted.locale, CapitalTextStyle::tableFigureSize(),
            [](const QString &text, double size, QFont::Weight weight) {
                return LedgerTextMetrics::width(text, size, weight);
            });
        m_listedFor = wanted;
    }
    // Must follow the measuring above, since columns() reads the required amount width.
    m_builtColumns = columns();
    // Noted before the list moves to another parent, as a widget loses the keyboard focus when it
    // is moved.
    const bool focused = m_list->hasFocus();

    auto *stack = new QWidget;
    auto *column = new QVBoxLayout(stack);
    column->setContentsMargins(24, 8, 24, 20);
    column->setSpacing(24);
    // In the history mode the hint about disabled contributions is left out, and the bar for
    // recording is hidden too.
    if (!m_store.contributionsEnabled() && !m_historyMode)
        column->addWidget(new CapitalFeatureBanner(m_store.locale(),
                                                   QStringLiteral("contributionsDisabled"),
                                                   QStringLiteral("disabledSettlementHint")));
    column->addWidget(header(book));
    // By period, currency and dates are chosen here. For all dates this control is absent and the
    // filters carry the currency instead.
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
    column->addWidget(contributionsSection(newRecords));
    column->addStretch(1);
    // By now the new section has taken the list out of the old one, so replacing the old content
    // does not take the list along.
    m_content = showContent(stack);
    m_content->setBackgroundRole(QPalette::Base);
    // Until the section has a width of its own the table cannot be measured: the page is not
    // drawn laid out for no width, the records in a narrow column, and waits for the next build.
    showMeasured(m_tableWidth > 0);
    // An empty list is hidden and could not hold the focus, so it is given back only when there
    // are records.
    if (focused && !m_listed.isEmpty())
        m_list->setFocus(Qt::OtherFocusReason);
    updateEnabled();
}

// Makes the page the list's parent again. A Qt parent deletes its children, so a list left in the
// old section would be destroyed with it.
void CapitalContributionsView::parkList()
{
    m_list->hide();
    m_list->setParent(this);
}

QWidget *CapitalContributionsView::header(const CapitalState &book)
{
    QWidget *controls = filters(book);
    QWidget *exportButton = nullptr;
    // The button is made anew with each build and kept in a field for updateEnabled(); rebuild()
    // has set that field to null before.
    if (m_store.canExportCapital()) {
        m_exportButton = new QPushButton(copy("export"));
        m_exportButton->setObjectName(QStringLiteral("exportCapital"));
        m_exportButton->setFlat(true);
        m_exportButton->setIcon(SymbolIcon::icon(QStringLiteral("square.and.arrow.up"),
                                                 palette().color(QPalette::ButtonText)));
        m_exportButton->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline));
        connect(m_exportButton, &QPushButton::clicked, this,
                &CapitalContributionsView::exportRecords);
        exportButton = m_exportButton;
    }
    // Without the right to export, the filters stand alone and need no pair around them.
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

    QComboBox *range
        = contributionsPicker(fittedBox(), copy("period"), QStringLiteral("contributionRange"));
    // The item's data carries the value for setAllDates(). The order matters too: index 0 is all
    // dates and index 1 by period, as the line setting the current index assumes.
    range->addItem(copy("allContributions"), true);
    range->addItem(copy("byPeriod"), false);
    range->setCurrentIndex(m_allDates ? 0 : 1);
    // QComboBox::activated comes only from the user's choice, so setting the current index above
    // does not call the setter.
    connect(range, &QComboBox::activated, this,
            [this, range](int index) { setAllDates(range->itemData(index).toBool()); });
    line->addWidget(range);

    if (m_allDates) {
        // With a single currency there is nothing to choose, and its code stands as plain text.
        // With none or several the picker is shown.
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
            QComboBox *currency = contributionsPicker(fittedBox(), copy("currency"),
                                                      QStringLiteral("contributionCurrency"));
            currency->addItem(copy("allCurrencies"), QString());
            for (const QString &code : book.currencies)
                currency->addItem(code, code);
            // findData() gives -1 for a currency the book does not list, and the picker then shows
            // no choice.
            currency->setCurrentIndex(currency->findData(m_currency));
            connect(currency, &QComboBox::activated, this, [this, currency](int index) {
                setCurrency(currency->itemData(index).toString());
            });
            line->addWidget(currency);
        }
    }

    // A name wider than the page shortens on the closed picker and stays whole in its list: the
    // picker never holds the page wider than its place.
    QComboBox *person = contributionsPicker(new LedgerNameChooser, copy("name"),
                                            QStringLiteral("contributionPerson"));
    // Replaces the policy set by the helper, including its height-for-width flag, as this picker
    // shortens a long name instead of wrapping it.
    person->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    person->addItem(copy("all"), QString());
    for (const CapitalParticipant &participant : book.participants)
        person->addItem(participant.name, participant.id);
    person->setCurrentIndex(person->findData(m_participantID));
    // The entries show names but carry ids, so two participants of the same name still filter
    // apart.
    connect(person, &QComboBox::activated, this,
            [this, person](int index) { setParticipantID(person->itemData(index).toString()); });
    line->addWidget(person);
    return group;
}

QWidget *CapitalContributionsView::cards(const CapitalState &book)
{
    auto *grid = new CapitalCurrencyGrid;
    grid->setObjectName(QStringLiteral("contributionCards"));
    // Each currency of the book gets its card, whichever one the filter has chosen.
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
    // Uses the same filter as the list, so cards and records speak of the same dates and
    // participant. The snapshot is dereferenced without a check, which rebuild() has already made.
    const CapitalContributions::CardFigures figures
        = CapitalContributions::cardFigures(*m_store.snapshot()->capital, currency, filter());
    const QString mainTitle = copy(m_allDates ? "newCashTotal" : "periodContribution");
    const QString mainText = CapitalContributions::figureText(figures.main, currency, locale);
    const QString recordedText
        = CapitalContributions::figureText(figures.recorded, currency, locale);

    auto *block = new QWidget;
    auto *stack = edgeColumn(block, 12);
    // The cards follow the form of the list: with table columns both figures stand in columns and
    // are both shown, while compactly the second is a smaller line that may be left out.
    if (m_builtColumns) {
        auto *pair = new LedgerAdaptiveColumns(24);
        pair->addWidget(new DividendMetric(mainTitle, mainText, true));
        pair->addWidget(new DividendMetric(copy("contributed"), recordedText, false));
        stack->addWidget(pair);
    } else {
        stack->addWidget(new DividendMetric(mainTitle, mainText, true));
        // Left to the figures and the choice of dates, so the compact card can do without the
        // second figure where the table form would still show it.
        if (CapitalContributions::showsRecordedLine(figures, m_allDates)) {
            auto *line = new QWidget;
            line->setObjectName(QStringLiteral("recordedLine"));
            auto *lineLayout
                = new LedgerAdaptiveLineLayout(AdaptiveGeometry::Arrangement::leading, 12, 4, line);
            lineLayout->setContentsMargins(0, 0, 0, 0);
            lineLayout->addWidget(CapitalTextStyle::label(
                copy("contributed"), CapitalTextStyle::Role::subheadline, true));
            lineLayout->addWidget(new CapitalAmount(
                recordedText, CapitalTextStyle::font(CapitalTextStyle::Role::subheadline)));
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

QWidget *CapitalContributionsView::contributionsSection(bool newRecords)
{
    const QString locale = m_store.locale();
    const CapitalContributions::Filter shown = filter();
    const QList<CapitalContribution> &listed = m_listed;
    // The count is that of the filtered records, so 12 listed records end the title in \" · 12\".
    const QString title
        = copy("contributions") + QStringLiteral(" · ") + QString::number(listed.size());
    // For all dates only the closing day is named. By period both ends are, and a filter without a
    // first day passes an empty text for it.
    const QString detail = m_allDates
        ? copy("scope") + QLatin1Char(' ') + LedgerDatePresentation::day(shown.cutoff, locale)
        : LedgerDatePresentation::range(shown.fromDay.value_or(QString()), shown.cutoff, locale);
    m_section = new CapitalSection(title, detail, 0);
    m_section->setObjectName(QStringLiteral("contributionsSection"));
    m_section->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Connected after m_section is set, since onSectionWidth() accepts reports only from the
    // section stored there.
    connect(m_section, &CapitalSection::widthChanged, this,
            &CapitalContributionsView::onSectionWidth);

    if (m_builtColumns) {
        const CapitalContributionColumns &c = *m_builtColumns;
        auto *headerRow = new QWidget;
        headerRow->setObjectName(QStringLiteral("contributionsHeader"));
        // The columns follow the section's width, never hold it: a narrower window narrows the
        // section, which lays the table out again (or compactly).
        headerRow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *cells = new QHBoxLayout(headerRow);
        cells->setContentsMargins(0, 0, 0, 8);
        cells->setSpacing(int(c.spacing));
        // The order has to be that in which the delegate places its cells: day, participant,
        // account, amount. Each key names the text of the heading.
        const std::pair<const char *, double> heads[] = { { "date", c.date },
                                                          { "name", c.person },
                                                          { "account", c.account },
                                                          { "amount", c.amount } };
        for (const auto &[key, width] : heads) {
            QLabel *cell
                = CapitalTextStyle::label(copy(key), CapitalTextStyle::Role::caption, true);
            // Cut to a whole number as in the delegate's layout: a column of 120.7 is 120 wide in
            // the header and in the rows.
            cell->setFixedWidth(int(width));
            // The amounts in the table stand at the right of their column, so their heading is set
            // to the trailing side.
            if (QLatin1String(key) == QLatin1String("amount"))
                cell->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            cells->addWidget(cell);
        }
        // Takes up the width left over, so the fixed cells keep to the leading edge instead of
        // being spread apart.
        cells->addStretch(1);
        m_section->addWidget(headerRow);
        m_section->addWidget(ledgerDivider());
    }
    // The note takes the place of the rows; the header above it stays when there are columns.
    if (listed.isEmpty()) {
        QLabel *empty = CapitalTextStyle::label(copy("noContributions"),
                                                CapitalTextStyle::Role::subheadline, true);
        empty->setObjectName(QStringLiteral("noContributions"));
        empty->setContentsMargins(0, 20, 0, 20);
        m_section->addWidget(empty);
    }
    m_list->setAccessibleName(copy("contributions"));
    // New records reset the list's model. For the same records only the columns change, which
    // spares the reset and leaves the keyboard's row alone.
    if (newRecords)
        m_list->setRecords(listed, locale, m_builtColumns, CapitalTextStyle::tableFigureSize());
    else
        m_list->setColumns(m_builtColumns, CapitalTextStyle::tableFigureSize());
    // Adding the list to the section also takes it out of the one it was in before.
    m_section->addWidget(m_list);
    // Has to be said outright: the list was hidden when it was made or parked, and a widget hidden
    // that way does not appear just because its parent does.
    m_list->setVisible(!listed.isEmpty());
    return m_section;
}

void CapitalContributionsView::openNewContribution()
{
    // One form at a time, and none while the store is busy, even if the call does not come from
    // the button, which is switched off then.
    if (m_form || m_store.isBusy())
        return;
    CapitalFormRoute route;
    route.action = CapitalAction::kContribute;
    // The form starts from the currency chosen on the page.
    route.currency = m_currency;
    present(m_form, new CapitalActionForm(m_store, route, m_historyMode, this));
}

void CapitalContributionsView::openDetail(const QString &contributionID)
{
    // A second record is not opened over the first. Unlike the form, a detail may be opened while
    // the store is busy.
    if (m_detail)
        return;
    present(m_detail, new CapitalContributionDetail(m_store, contributionID, this));
}

void CapitalContributionsView::exportRecords()
{
    BookCSVExport::Request request;
    // Captures the store and not the page. The page's filters are not passed on, so they do not
    // narrow what is asked for.
    request.fetch = [store = &m_store] {
        return store->exportCapitalCSVAsync();
    };
    // The viewer is taken now, when the export starts, and compared with the store each time the
    // question is asked, so the answer can change while the export is under way.
    request.stillApplies = [store = &m_store, started = CapitalContributions::viewer(m_store)] {
        return CapitalContributions::exportStillApplies(*store, started);
    };
    request.words = &CapitalCopy::text;
    request.fileName = QStringLiteral("capital");
    // The request is moved in and must not be used here afterwards.
    m_export->start(std::move(request));
}
