/*
 * Lets a member choose dates, accounts, currencies and kinds for a CSV export, previews the
 * outcome and runs it. Each edit is written to m_choices and ends in changed(), which evaluates
 * the choices once, refreshes the widgets through rebuild() and emits stateChanged. The widgets
 * only mirror m_choices, m_evaluation, m_errorMessage and m_exporting, so new state belongs in
 * such members and not in a widget. exportNow() is a coroutine that hands a request to the store,
 * and m_exporting keeps the buttons and the ways out locked while it waits.
 */
#include "exchange/LedgerExportView.h"

#include "exchange/ExchangeBadge.h"
#include "exchange/ExchangeCard.h"
#include "exchange/ExchangeSymbolLabel.h"
#include "exchange/LedgerExportCopy.h"
#include "exchange/LedgerExportMetrics.h"
#include "exchange/LedgerExportSelectionGroup.h"
#include "foundation/DatePickers.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerAdaptiveMenuRow.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTask.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "shared/SettingsNavigationLayout.h"
#include "store/LedgerStore.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using Style = LedgerTextSize::TextStyle;

namespace {

// Counts take the grouping of the system's regional format, not of the interface language.
QString exportCount(qsizetype count)
{
    // 12345 becomes "12,345" under a US regional format and "12.345" under a German one, whatever
    // language the words around it have.
    return QLocale::system().toString(qlonglong(count));
}

// Puts the count in place of each "%@" in the text. The test is for a null string, not an empty
// one: with count left out the text stays untouched, while an empty count would still remove the
// "%@".
QString exportWords(const QString &locale, const char *key, const QString &count = QString())
{
    QString text = LedgerExportCopy::text(QString::fromLatin1(key), locale);
    if (!count.isNull())
        text.replace(QStringLiteral("%@"), count);
    return text;
}

} // namespace

// The seed argument is moved into m_seed and the choices are worked out from m_seed, so the class
// has to declare m_seed ahead of m_choices: members are initialised in the order of their
// declaration, not of this list.
LedgerExportView::LedgerExportView(LedgerStore &store, std::optional<LedgerExportSeed> seed,
                                   bool embeddedInSettings, ExportAction onExport, QWidget *parent)
    : SettingsNavigationContainer(embeddedInSettings, parent), m_store(store),
      m_seed(std::move(seed)), m_onExport(std::move(onExport)),
      m_choices(
          LedgerExportPageModel::initialChoices(store.snapshot(), m_seed, QDate::currentDate())),
      m_canExport(store.canExport()), m_subtitle(ledgerLabel(Style::subheadline, true, true)),
      m_dateTitle(ledgerLabel(Style::body, false, true)), m_allHistory(new QPushButton),
      m_thisMonth(new QPushButton), m_thisYear(new QPushButton),
      m_startTitle(ledgerLabel(Style::subheadline, true, false)),
      m_endTitle(ledgerLabel(Style::subheadline, true, false)), m_start(new QDateEdit),
      m_end(new QDateEdit), m_presets(new LedgerAdaptiveMenuRow(6)),
      m_rangeWarning(
          new ExchangeSymbolLabel(QStringLiteral("exclamationmark.circle"), Style::caption, false)),
      m_csvDetail(ledgerLabel(Style::body, false, true)),
      m_csvHint(ledgerLabel(Style::caption, true, true)), m_receiptIndex(new QCheckBox),
      m_receiptHint(ledgerLabel(Style::caption, true, true)), m_previewBody(new QWidget),
      m_cancel(new QPushButton), m_export(new QPushButton)
{
    setObjectName(QStringLiteral("ledgerExport"));
    setPageSize(720, 680);
    m_export->setObjectName(QStringLiteral("exportRun"));
    m_cancel->setObjectName(QStringLiteral("exportCancel"));
    m_start->setObjectName(QStringLiteral("exportStart"));
    m_end->setObjectName(QStringLiteral("exportEnd"));
    m_rangeWarning->setObjectName(QStringLiteral("exportRangeWarning"));
    m_receiptIndex->setObjectName(QStringLiteral("exportReceiptIndex"));
    m_previewBody->setObjectName(QStringLiteral("exportPreview"));
    m_allHistory->setObjectName(QStringLiteral("exportAllHistory"));
    m_thisMonth->setObjectName(QStringLiteral("exportThisMonth"));
    m_thisYear->setObjectName(QStringLiteral("exportThisYear"));
    m_presets->setObjectName(QStringLiteral("exportPresets"));
    m_presets->menuButton()->setObjectName(QStringLiteral("exportPresetMenu"));
    m_presets->menuButton()->setFlat(true);
    m_presets->menuButton()->setMinimumHeight(32);
    m_presets->menuButton()->setFont(ledgerFont(Style::subheadline));
    // The chevron after the title says that the button opens a menu.
    m_presets->menuButton()->setLayoutDirection(Qt::RightToLeft);
    LedgerStyle::setButtonKind(m_export, LedgerStyle::ButtonKind::primary);
    for (QPushButton *button : { m_allHistory, m_thisMonth, m_thisYear }) {
        button->setFlat(true);
        button->setMinimumHeight(32);
        button->setFont(ledgerFont(Style::subheadline));
    }
    for (QPushButton *button : { m_allHistory, m_thisMonth, m_thisYear, m_cancel, m_export })
        button->setAutoDefault(false);
    // Return in the sheet runs the export, the page's one confirming action.
    m_export->setDefault(true);
    for (QDateEdit *edit : { m_start, m_end }) {
        // Set up before the fields are measured: they size themselves for the arrow once.
        DatePickers::setUp(edit, m_store.locale());
        // Year 100 is the lowest QDateEdit accepts; its default minimum lies in 1752 and would
        // clip earlier dates coming from m_choices.
        edit->setMinimumDate(QDate(100, 1, 1));
    }

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("exportContent"));
    QVBoxLayout *column = settingsPageColumn(content, LedgerExportMetrics::kSectionSpacing);
    column->addWidget(m_subtitle);

    // The scope card.
    QVBoxLayout *scopeItems = nullptr;
    column->addWidget(card(QStringLiteral("exportScopeCard"),
                           QStringLiteral("line.3.horizontal.decrease"), scopeItems, m_scopeTitle));
    auto *dates = new QVBoxLayout;
    dates->setSpacing(LedgerExportMetrics::kDateSpacing);
    auto *dateHeader = new QHBoxLayout;
    dateHeader->setSpacing(6);
    // The title wraps beside the presets' menu where a larger text size leaves it no room.
    m_dateTitle->setFont(ledgerFont(Style::body, QFont::Medium));
    dateHeader->addWidget(m_dateTitle);
    dateHeader->addStretch(1);
    // The presets in a row while it fits beside the title, otherwise a menu of the same three.
    for (QPushButton *button : { m_allHistory, m_thisMonth, m_thisYear })
        m_presets->addButton(button);
    dateHeader->addWidget(m_presets);
    dates->addLayout(dateHeader);
    // The two pickers side by side while they fit, otherwise one under the other.
    auto *pickers = new QWidget;
    pickers->setObjectName(QStringLiteral("exportPickers"));
    new LedgerAdaptiveLineLayout(AdaptiveGeometry::Arrangement::equal, 16, 10, pickers);
    for (auto [title, edit] :
         { std::pair{ m_startTitle, m_start }, std::pair{ m_endTitle, m_end } }) {
        // Title and field share one widget, so the line layout moves them as a pair when the
        // pickers are stacked.
        auto *picker = new QWidget;
        auto *pickerRow = new QHBoxLayout(picker);
        pickerRow->setContentsMargins(0, 0, 0, 0);
        pickerRow->setSpacing(8);
        pickerRow->addWidget(title);
        pickerRow->addWidget(edit, 1);
        pickers->layout()->addWidget(picker);
    }
    dates->addWidget(pickers);
    dates->addWidget(m_rangeWarning);
    scopeItems->addLayout(dates);
    for (Group group : { Group::accounts, Group::currencies, Group::kinds }) {
        scopeItems->addWidget(ledgerDivider(this));
        auto *box = new LedgerExportSelectionGroup;
        m_groups[int(group)] = box;
        scopeItems->addWidget(box);
        // The member's edit comes back as the whole next set, applied with one evaluation.
        connect(box->model(), &LedgerExportGroupModel::selectionRequested, this,
                [this, group](const QSet<QString> &next) { applyGroup(group, next); });
    }
    // These indices rely on Group counting accounts, currencies and kinds from 0. Reordering the
    // enum would swap the object names without a compile error.
    m_groups[0]->setObjectName(QStringLiteral("exportAccounts"));
    m_groups[1]->setObjectName(QStringLiteral("exportCurrencies"));
    m_groups[2]->setObjectName(QStringLiteral("exportKinds"));

    // The file-content card.
    QVBoxLayout *contentItems = nullptr;
    column->addWidget(card(QStringLiteral("exportContentCard"), QStringLiteral("doc.text"),
                           contentItems, m_contentTitle));
    auto *csvRow = new QHBoxLayout;
    csvRow->setSpacing(LedgerExportMetrics::kFileRowSpacing);
    auto *csvText = new QVBoxLayout;
    csvText->setSpacing(LedgerExportMetrics::kFileTextSpacing);
    m_csvDetail->setFont(ledgerFont(Style::body, QFont::Medium));
    csvText->addWidget(m_csvDetail);
    csvText->addWidget(m_csvHint);
    csvRow->addLayout(csvText, 1);
    auto *badge = new ExchangeBadge(QStringLiteral("CSV"));
    badge->setObjectName(QStringLiteral("exportBadge"));
    csvRow->addSpacing(LedgerExportMetrics::kBadgeGap);
    csvRow->addWidget(badge, 0, Qt::AlignTop);
    contentItems->addLayout(csvRow);
    contentItems->addWidget(ledgerDivider(this));
    auto *switchColumn = new QVBoxLayout;
    switchColumn->setSpacing(LedgerExportMetrics::kSwitchLineSpacing);
    switchColumn->addWidget(m_receiptIndex);
    switchColumn->addWidget(m_receiptHint);
    contentItems->addLayout(switchColumn);

    // The preview card.
    QVBoxLayout *previewItems = nullptr;
    column->addWidget(card(QStringLiteral("exportPreviewCard"), QStringLiteral("checklist"),
                           previewItems, m_previewTitle));
    // This layout is emptied and filled again on every change, unlike the rest of the page, whose
    // labels and fields are made once here.
    m_previewItems = edgeColumn(m_previewBody, LedgerExportMetrics::kCardSpacing);
    previewItems->addWidget(m_previewBody);
    column->addStretch(1);

    // The action bar stays below the scrolling content.
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("exportActionBar"));
    LedgerFormSurface::apply(bar);
    auto *barColumn = edgeColumn(bar, 0);
    barColumn->addWidget(ledgerDivider(bar));
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(
        LedgerExportMetrics::kBarSideInset, LedgerExportMetrics::kBarEdgeInset,
        LedgerExportMetrics::kBarSideInset, LedgerExportMetrics::kBarEdgeInset);
    buttons->setSpacing(LedgerExportMetrics::kBarSpacing);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_export);
    barColumn->addLayout(buttons);

    setContent(settingsPageWithFooter(verticalScroll(content), bar));

    const QDate today = QDate::currentDate();
    connect(m_allHistory, &QPushButton::clicked, this, [this, today] {
        LedgerExportPageModel::selectAllHistory(m_choices, m_store.snapshot(), today);
        changed();
    });
    connect(m_thisMonth, &QPushButton::clicked, this, [this] {
        LedgerExportPageModel::selectThisMonth(m_choices, QDate::currentDate());
        changed();
    });
    connect(m_thisYear, &QPushButton::clicked, this, [this] {
        LedgerExportPageModel::selectThisYear(m_choices, QDate::currentDate());
        changed();
    });
    // While rebuild() writes the fields m_updatingDates is set, so its own writes are not taken
    // for edits. The other end of the range comes from m_choices, not from the other field.
    connect(m_start, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (!m_updatingDates)
            setDates(d, m_choices.endDate);
    });
    connect(m_end, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (!m_updatingDates)
            setDates(m_choices.startDate, d);
    });
    connect(m_receiptIndex, &QCheckBox::toggled, this, &LedgerExportView::setIncludesReceiptIndex);
    connect(m_cancel, &QPushButton::clicked, this, &SettingsNavigationContainer::dismiss);
    connect(m_export, &QPushButton::clicked, this,
            [this] { ledgerTask([this]() { return exportNow(); }); });
    connect(&m_store, &LedgerStore::snapshotChanged, this, &LedgerExportView::watchPermission);
    // Comes last, because rebuild() uses the widgets, the groups and m_previewItems set up above.
    changed();
}

// Both references are outputs: items is the layout the caller fills below the heading, title the
// heading, whose text is set in rebuild(). The frame gets its parent when the caller adds it to a
// layout.
QWidget *LedgerExportView::card(const QString &objectName, const QString &symbol,
                                QVBoxLayout *&items, ExchangeSymbolLabel *&title)
{
    auto *frame = new ExchangeCard(true);
    frame->setObjectName(objectName);
    items = new QVBoxLayout(frame);
    const int inset = LedgerExportMetrics::kCardInset;
    items->setContentsMargins(inset, inset, inset, inset);
    items->setSpacing(LedgerExportMetrics::kCardSpacing);
    title = new ExchangeSymbolLabel(symbol, Style::headline, false);
    items->addWidget(title);
    return frame;
}

// A start after the end is kept as it is, neither swapped nor clipped; rebuild() then shows the
// range warning.
void LedgerExportView::setDates(const QDate &start, const QDate &end)
{
    m_choices.startDate = start;
    m_choices.endDate = end;
    changed();
}

// remove() returns false when the id was not in the set, and only then is it inserted: toggling b
// in {a, b} gives {a}, toggling it again {a, b}.
void LedgerExportView::toggleAccount(const QString &id)
{
    if (!m_choices.accountIDs.remove(id))
        m_choices.accountIDs.insert(id);
    // Has to run before changed(), so that the evaluation already sees the currencies that go with
    // the new accounts.
    LedgerExportPageModel::reconcileCurrencies(m_choices, m_store.snapshot());
    changed();
}

void LedgerExportView::setAccounts(const QSet<QString> &ids)
{
    m_choices.accountIDs = ids;
    LedgerExportPageModel::reconcileCurrencies(m_choices, m_store.snapshot());
    changed();
}

void LedgerExportView::setCurrencies(const QSet<QString> &codes)
{
    m_choices.currencies = codes;
    changed();
}

void LedgerExportView::setKinds(const QSet<QString> &kinds)
{
    m_choices.kinds = kinds;
    changed();
}

// Called by the check box and from code. From code, rebuild() ticks the box, whose toggled signal
// calls this once more with the same value; that nested round finds the box already set and no
// further signal follows.
void LedgerExportView::setIncludesReceiptIndex(bool on)
{
    m_choices.includesReceiptIndex = on;
    changed();
}

// Closes the page when the permission is lost, not when it is merely absent: a page opened without
// it starts with m_canExport false and is only refreshed. The old value has to be read before the
// new one is stored.
void LedgerExportView::watchPermission()
{
    const bool now = m_store.canExport();
    const bool before = m_canExport;
    m_canExport = now;
    if (before && !now) {
        dismiss();
        return;
    }
    changed();
}

// The order matters: rebuild() reads m_evaluation, and listeners of stateChanged find the page
// already up to date. A setter that left this call out would leave the figures of an earlier
// choice on the page.
void LedgerExportView::changed()
{
    // One selection per change: the preview, the Export title and its state all read it.
    m_evaluation = LedgerExportPageModel::evaluate(m_choices, m_store.snapshot(), m_store.locale());
    rebuild();
    emit stateChanged();
}

// Runs in three stages: checks without waiting, the store's work, the outcome. A failed check
// returns before m_exporting is set, so the page is not locked. The locale is read once, so a
// later error appears in the language the export began with.
QCoro::Task<> LedgerExportView::exportNow()
{
    // The event loop runs on while the store works, so a second call can arrive; it ends here.
    if (m_exporting)
        co_return;
    const QString locale = m_store.locale();
    std::optional<LedgerExportRequest> request;
    try {
        request.emplace(LedgerExportPageModel::makeRequest(m_choices, m_store.snapshot(), locale));
    } catch (...) {
        m_errorMessage = LedgerExportCopy::error(std::current_exception(), locale);
        changed();
        co_return;
    }
    // Checked on the request itself, because the button's enabled state rests on an earlier
    // evaluation and does not guard a call from code.
    if (request->preview().transactionCount < 1) {
        m_errorMessage = LedgerExportCopy::text(QStringLiteral("noRecords"), locale);
        changed();
        co_return;
    }
    // Set ahead of changed(), which turns it into disabled buttons, the title shown while
    // preparing and the locks. The previous attempt's message goes in the same refresh.
    m_exporting = true;
    m_errorMessage.reset();
    changed();
    // The page can be destroyed during the wait. This pointer lives in the coroutine's frame and
    // turns null then, so it can still be asked when the members no longer exist.
    QPointer<LedgerExportView> self(this);
    std::optional<QString> written;
    std::exception_ptr failure;
    try {
        // A named task: GCC 12 mishandles temporaries that live across a suspension.
        QCoro::Task<QString> writing = m_store.exportCSVAsync(std::move(*request), false);
        written = co_await std::move(writing);
    } catch (...) {
        // Only stored in a local: no member may be touched before self is checked, which happens
        // below for both outcomes.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (written) {
        if (m_onExport)
            m_onExport(*written);
        dismiss();
    } else {
        m_errorMessage = LedgerExportCopy::error(failure, locale);
    }
    // Cleared after a failure too, so that changed() lifts the locks, shows the message and offers
    // Export again if the choices allow it.
    m_exporting = false;
    changed();
}

// Writes the whole state into the widgets. Locale and palette are read anew on each call, so a new
// language or colour scheme shows with the next change.
void LedgerExportView::rebuild()
{
    const QString locale = m_store.locale();
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    setTitle(exportWords(locale, "title"));
    m_subtitle->setText(exportWords(locale, "subtitle"));
    m_scopeTitle->setText(exportWords(locale, "range"));
    m_dateTitle->setText(exportWords(locale, "dateRange"));
    m_allHistory->setText(exportWords(locale, "allHistory"));
    m_thisMonth->setText(exportWords(locale, "thisMonth"));
    m_thisYear->setText(exportWords(locale, "thisYear"));
    m_presets->setMenuTitle(exportWords(locale, "dateRange"));
    m_presets->menuButton()->setIcon(
        SymbolIcon::icon(QStringLiteral("chevron.down"), LedgerTheme::muted(scheme)));
    m_presets->rebuildMenu();
    m_startTitle->setText(exportWords(locale, "start"));
    m_endTitle->setText(exportWords(locale, "end"));
    for (QDateEdit *edit : { m_start, m_end })
        DatePickers::setUp(edit, locale);
    // setDate emits dateChanged when the date differs; without the flag it would enter setDates
    // and start another changed() in the middle of this one.
    m_updatingDates = true;
    m_start->setDate(m_choices.startDate);
    m_end->setDate(m_choices.endDate);
    m_updatingDates = false;
    const QColor warning = LedgerTheme::transaction(QStringLiteral("expense"), scheme, {});
    m_rangeWarning->setColor(warning);
    m_rangeWarning->setText(exportWords(locale, "invalidRange"));
    m_rangeWarning->setVisible(m_choices.startDate > m_choices.endDate);

    m_contentTitle->setText(exportWords(locale, "content"));
    m_csvDetail->setText(exportWords(locale, "csvDetail"));
    m_csvHint->setText(exportWords(locale, "csvHint"));
    m_receiptIndex->setText(exportWords(locale, "receiptIndex"));
    m_receiptIndex->setChecked(m_choices.includesReceiptIndex);
    m_receiptHint->setText(exportWords(locale, "receiptHint"));
    m_previewTitle->setText(exportWords(locale, "preview"));
    for (Group group : { Group::accounts, Group::currencies, Group::kinds })
        rebuildGroup(group);
    rebuildPreview();

    m_cancel->setText(L{ locale }(QStringLiteral("cancel")));
    m_cancel->setEnabled(!m_exporting);
    // The count in the title and the enabled state come from the same evaluation, so a title with
    // a count of 0 goes with a disabled button.
    m_export->setText(
        m_exporting ? exportWords(locale, "preparing")
                    : exportWords(locale, "export", exportCount(m_evaluation.transactionCount())));
    m_export->setEnabled(!m_exporting && m_evaluation.canExport());
    // Both locks are derived from m_exporting on each rebuild, so the refresh after an export
    // releases them without a separate unlock. The navigation lock applies only to a page embedded
    // in the settings.
    publishNavigationLock(isEmbedded() && m_exporting);
    setDismissalBlocked(m_exporting);
}

// Goes through the setters rather than writing m_choices, so that an edit of the accounts also
// reconciles the currencies.
void LedgerExportView::applyGroup(Group group, const QSet<QString> &next)
{
    switch (group) {
    case Group::accounts:
        setAccounts(next);
        break;
    case Group::currencies:
        setCurrencies(next);
        break;
    case Group::kinds:
        setKinds(next);
        break;
    }
}

// Gathers the offered values, the choice and the title key of one group, then hands them to its
// widget. The currencies on offer depend on the chosen accounts, so an edit in one group can
// change the list of another, and rebuild() refreshes the three together.
void LedgerExportView::rebuildGroup(Group group)
{
    const QString locale = m_store.locale();
    const auto &snapshot = m_store.snapshot();
    QList<LedgerExportGroupModel::Value> values;
    // Points into m_choices without a copy. The three cases each set it and titleKey; a new Group
    // value needs its own case, or the dereference below meets a null pointer.
    const QSet<QString> *selection = nullptr;
    const char *titleKey = nullptr;
    switch (group) {
    case Group::accounts:
        for (const Account &account : LedgerExportPageModel::visibleAccounts(snapshot))
            values.append({ account.id, account.name });
        selection = &m_choices.accountIDs;
        titleKey = "accounts";
        break;
    case Group::currencies:
        for (const QString &code :
             LedgerExportPageModel::availableCurrencies(snapshot, m_choices.accountIDs))
            values.append({ code, code });
        selection = &m_choices.currencies;
        titleKey = "currencies";
        break;
    // The untranslated kind stays the id, so the choice does not depend on the language; only the
    // label is translated.
    case Group::kinds:
        for (const QString &kind : LedgerExportPageModel::availableKinds(snapshot))
            values.append({ kind, L{ locale }(kind) });
        selection = &m_choices.kinds;
        titleKey = "types";
        break;
    }
    LedgerExportSelectionGroup *box = m_groups[int(group)];
    box->setTexts(exportWords(locale, titleKey), exportWords(locale, "selectAll"),
                  exportWords(locale, "clear"));
    // The count is the whole choice, also ids that are no longer offered.
    box->setCountText(exportWords(locale, "selected", QLocale(locale).toString(selection->size())));
    // Values go in before the choice. Cells made on a reset take their ticks from what the model
    // holds at that moment, and the choice set afterwards brings them in line with the page.
    box->model()->setValues(values);
    box->model()->setSelection(*selection);
}

// Shows the figures and hints when there is a preview, otherwise the validation message. The lines
// are made anew each time because their number and kind depend on the outcome.
void LedgerExportView::rebuildPreview()
{
    const QString locale = m_store.locale();
    // The old lines leave at once: deleted later, they would still be drawn where they stood
    // until the event loop comes round.
    const auto discard = [](QLayoutItem *item) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
    };
    // takeAt hands the item over, so it has to be deleted here. Deleting an item does not delete
    // its widget, which discard sees to first. The inner loop does the same for a layout nested
    // one level down.
    while (QLayoutItem *item = m_previewItems->takeAt(0)) {
        discard(item);
        if (item->layout()) {
            while (QLayoutItem *inner = item->layout()->takeAt(0)) {
                discard(inner);
                delete inner;
            }
        }
        delete item;
    }
    const QColor warning
        = LedgerTheme::transaction(QStringLiteral("expense"), LedgerTheme::scheme(palette()), {});
    const auto warningLabel = [&](const QString &text, const char *name) {
        auto *label = new ExchangeSymbolLabel(QStringLiteral("exclamationmark.circle"),
                                              Style::caption, false);
        label->setObjectName(QLatin1String(name));
        label->setColor(warning);
        label->setText(text);
        m_previewItems->addWidget(label);
    };
    // A preview with no transactions also takes this branch and shows its figures; canExport() is
    // then false and Export stays disabled.
    if (const auto &preview = m_evaluation.preview) {
        // One row while it fits the card, otherwise a column; a long list of currencies wraps.
        auto *figures = new QWidget;
        figures->setObjectName(QStringLiteral("exportFigures"));
        new LedgerAdaptiveLineLayout(AdaptiveGeometry::Arrangement::leading,
                                     LedgerExportMetrics::kFigureRowSpacing,
                                     LedgerExportMetrics::kFigureColumnSpacing, figures);
        const QStringList texts{
            exportWords(locale, "records", exportCount(preview->transactionCount)),
            exportWords(locale, "entries", exportCount(preview->entryCount)),
            exportWords(locale, "accountCount", exportCount(preview->accountCount)),
            QStringList(preview->currencies).join(QStringLiteral(" · ")),
        };
        // The labels are children of figures, so the next rebuild removes them by discarding that
        // one widget.
        for (const QString &text : texts) {
            QLabel *figure = ledgerLabel(Style::subheadline, false, true, figures);
            figure->setObjectName(QStringLiteral("exportFigure"));
            figure->setFont(ledgerFont(Style::subheadline, QFont::Medium));
            figure->setText(text);
            figures->layout()->addWidget(figure);
        }
        m_previewItems->addWidget(figures);
        // Depends on the choice, not on the number: with the index asked for, the line appears for
        // 0 receipts too.
        if (m_choices.includesReceiptIndex) {
            QLabel *receipts = ledgerLabel(Style::caption, true, true);
            receipts->setObjectName(QStringLiteral("exportReceipts"));
            receipts->setText(exportWords(locale, "receipts", exportCount(preview->receiptCount)));
            m_previewItems->addWidget(receipts);
        }
        for (const char *key : { "separateCurrencies", "permissionHint" }) {
            QLabel *hint = ledgerLabel(Style::caption, true, true);
            hint->setText(exportWords(locale, key));
            m_previewItems->addWidget(hint);
        }
    } else {
        warningLabel(m_evaluation.validationMessage, "exportValidation");
    }
    // The failure of an export is kept apart from the evaluation, so evaluating the choices again
    // does not wipe the message, and it can stand below the figures.
    if (m_errorMessage)
        warningLabel(*m_errorMessage, "exportError");
}
