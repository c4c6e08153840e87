/*
 * Builds the capital settings sheet from the store's snapshot and opens the further sheets in
 * which changes are made. The constructor sets up the frame once; rebuild() then makes the
 * scrolled content anew from the current book, at the start and after changes the watcher reports
 * as still valid. What has to outlast a rebuild is kept in the view: whether the history is open,
 * and guarded pointers to the open sheets. Section buttons pass a route to openForm() or open a
 * dividend sheet. When the watcher reports the page lost, clearAndDismiss() closes those sheets
 * before the page itself.
 */
#include "capital/CapitalSettingsView.h"

#include "capital/CapitalActionForm.h"
#include "capital/CapitalActionFormModel.h"
#include "capital/CapitalPageParts.h"
#include "capital/CapitalSettingsData.h"
#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendPersonDetail.h"
#include "dividends/DividendSettingsView.h"
#include "dividends/DividendsView.h"
#include "foundation/CompanyChangeWatcher.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerDisclosureButton.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/SheetTitleBar.h"
#include "foundation/SymbolIcon.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using CapitalTextStyle::Role;

namespace {

// The sheet that holds the dividend records page, with its own Close.
class CapitalDividendRecordsSheet : public LedgerSheet
{
public:
    CapitalDividendRecordsSheet(QWidget *page, const QString &locale, QWidget *parent)
        : LedgerSheet(parent, QSize(840, 600), false)
    {
        LedgerFormSurface::apply(this);
        CapitalPageParts::framePage(this, page, locale, QStringLiteral("dividendRecordsClose"), -1);
    }
};

// Takes a label in the subheadline style and sets the same role's font again at medium weight, so
// a heading differs from plain subheadline text by weight alone.
QLabel *capitalSettingsHeading(const QString &text)
{
    QLabel *label = CapitalTextStyle::label(text, Role::subheadline);
    label->setFont(CapitalTextStyle::font(Role::subheadline, QFont::Medium));
    return label;
}

} // namespace

// The title bar and scroll area made here stay for the sheet's life; later rebuilds replace just
// the scroll area's content. The view and its watcher hold the store by reference, so the store
// must outlive the sheet.
CapitalSettingsView::CapitalSettingsView(LedgerStore &store, const QString &initialCurrency,
                                         bool historyMode, QWidget *parent)
    : LedgerSheet(parent, QSize(620, 600), false), m_store(store),
      m_initialCurrency(initialCurrency), m_historyMode(historyMode),
      m_watcher(new CompanyChangeWatcher(
          store, [&store] { return store.canViewCapital(); }, this)),
      m_rebuild(this, [this] { rebuild(); }), m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("capitalSettings"));
    LedgerFormSurface::apply(this);
    setWindowTitle(copy("manage"));
    makeVerticalScroll(m_scroll);

    QPushButton *close = CapitalPageParts::closeButton(this, store.locale(),
                                                       QStringLiteral("capitalSettingsClose"));
    fillSheetUnderBar(this,
                      sheetTitleBar(close, CapitalTextStyle::label(copy("manage"), Role::headline),
                                    QMargins(16, 12, 16, 8)),
                      m_scroll);

    connect(m_watcher, &CompanyChangeWatcher::lost, this, &CapitalSettingsView::clearAndDismiss);
    // A change goes through m_rebuild instead of calling rebuild() directly, because a rebuild
    // deletes the widgets of the present content.
    connect(m_watcher, &CompanyChangeWatcher::stillValid, this,
            &CapitalSettingsView::scheduleRebuild);
    // Busy changes switch the listed buttons in place, without a rebuild. The list holds plain
    // pointers into the scrolled content, so it must be cleared whenever that content is replaced.
    connect(&m_store, &LedgerStore::isBusyChanged, this, [this] {
        for (QPushButton *button : std::as_const(m_busyButtons))
            button->setEnabled(!m_store.isBusy());
    });
    rebuild();
}

// Deletes open sheets while this class's members still exist. Left to QWidget's clean-up of
// children, they would go after the members are destroyed, and a signal sent on their way out
// could reach a half-destroyed view; the disconnect before each delete cuts that path as well.
CapitalSettingsView::~CapitalSettingsView()
{
    // The guarded pointers differ in type, so each is cast to QWidget to share one list. A sheet
    // that is already gone reads as null and is passed over.
    for (QWidget *sheet :
         { static_cast<QWidget *>(m_form), static_cast<QWidget *>(m_dividendSettings),
           static_cast<QWidget *>(m_dividendRecords) }) {
        if (sheet) {
            disconnect(sheet, nullptr, this, nullptr);
            delete sheet;
        }
    }
}

// Looks the key up in the store's locale at the time of the call, so the section texts follow the
// locale at each rebuild.
QString CapitalSettingsView::copy(const char *key) const
{
    return CapitalCopy::text(QLatin1String(key), m_store.locale());
}

CapitalActionForm *CapitalSettingsView::form() const
{
    // Null when no form is open: the guarded pointer clears itself once the closed form has been
    // deleted.
    return m_form;
}

void CapitalSettingsView::clearAndDismiss()
{
    // Each pointer is tested because its sheet may never have been opened or may already be
    // deleted. The page goes last, as it is the parent of these sheets.
    if (m_form)
        m_form->dismiss();
    if (m_dividendSettings)
        m_dividendSettings->reject();
    if (m_dividendRecords)
        m_dividendRecords->reject();
    dismiss();
}

void CapitalSettingsView::watchSheet(QDialog *sheet, bool dividends)
{
    // Deletion on close is what resets the guarded pointers to null, and the open functions test
    // those to decide whether a new sheet may be made. Without it a closed sheet would block its
    // successor.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    if (dividends) {
        // The page's own watcher tests the capital view right, so a dividend sheet needs a second
        // one for the dividend right. Its parent is the sheet, and it is destroyed along with it.
        auto *watcher = new CompanyChangeWatcher(
            m_store, [this] { return m_store.canViewDividends(); }, sheet);
        // Another company or member has already closed every sheet with the page.
        connect(watcher, &CompanyChangeWatcher::lost, sheet, [this, sheet] {
            if (!m_watcher->isLost())
                sheet->reject();
        });
    }
    // open() shows the sheet as window-modal and returns at once, so the page beneath can still be
    // rebuilt while the sheet is up.
    sheet->open();
}

void CapitalSettingsView::openForm(const CapitalFormRoute &route)
{
    // A request that arrives while a form still exists is dropped together with its route; nothing
    // keeps it for later.
    if (m_form)
        return;
    m_form = new CapitalActionForm(m_store, route, m_historyMode, this);
    watchSheet(m_form);
}

void CapitalSettingsView::openDividendSettings()
{
    if (m_dividendSettings)
        return;
    m_dividendSettings = new DividendSettingsView(m_store, this);
    // The flag adds the watcher that closes this sheet when the dividend right is lost, even if
    // the capital right and the page remain.
    watchSheet(m_dividendSettings, true);
}

// Opens the records page inside a framing sheet, one at a time. Two conditions feed the page's
// last argument: with m_historyMode false and dividends switched off, false || true passes true,
// the same value as when this page itself is in history mode.
void CapitalSettingsView::openDividendRecords()
{
    if (m_dividendRecords)
        return;
    // A switched-off dividend book still shows its records, as history.
    auto *page = new DividendsView(m_store, std::nullopt, m_initialCurrency, false,
                                   m_historyMode || !m_store.dividendsEnabled());
    m_dividendRecords = new CapitalDividendRecordsSheet(page, m_store.locale(), this);
    watchSheet(m_dividendRecords, true);
}

void CapitalSettingsView::rebuild()
{
    // The position is read before the content is replaced and set again at the end, so a change in
    // the store does not throw the reader back to the top. The scroll bar limits the value to its
    // range if the new content is shorter.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // Must come before setWidget(), which deletes the old content and its buttons; pointers left
    // in the list would be dangling at the next busy change.
    m_busyButtons.clear();
    const auto &snapshot = m_store.snapshot();
    // The order matters: the snapshot is tested before its capital book is looked into, and the
    // dereference below relies on both. On this path the busy list stays empty and
    // m_historyExpanded keeps its value for a later rebuild.
    if (!m_store.canViewCapital() || !snapshot || !snapshot->capital) {
        m_scroll->setWidget(
            new EmptyLedgerView(DividendsCopy::text(QStringLiteral("restricted"), m_store.locale()),
                                QString(), QStringLiteral("lock")));
        return;
    }
    // The book is borrowed from the snapshot for this call. Click handlers outlive the call, so
    // they copy the IDs and currency codes they need instead of keeping references into it.
    const CapitalState &book = *snapshot->capital;
    auto *content = CapitalPageParts::stack(24, 24, 8, 24, 20);
    QLayout *column = content->layout();
    if (m_historyMode)
        column->addWidget(new CapitalFeatureBanner(m_store.locale(), QStringLiteral("historyMode"),
                                                   QStringLiteral("financialSettingsHint")));
    else
        column->addWidget(
            CapitalTextStyle::label(copy("financialSettingsHint"), Role::caption, true));
    column->addWidget(ledgerDivider());
    column->addWidget(participants(book));
    column->addWidget(ledgerDivider());
    column->addWidget(ownership());
    column->addWidget(baselines(book));
    // Needs both the right to view dividends and a dividend book in the snapshot; the sections
    // above depend on the capital book alone.
    if (m_store.canViewDividends() && snapshot->dividends)
        column->addWidget(dividendRules());

    auto *historyBlock = CapitalPageParts::stack(0);
    auto *toggle = new LedgerDisclosureButton;
    toggle->setObjectName(QStringLiteral("capitalHistoryToggle"));
    toggle->setText(copy("capitalHistory"));
    toggle->setFont(CapitalTextStyle::font(Role::subheadline));
    // Set before the connection below, so restoring the remembered state does not run the handler.
    toggle->setChecked(m_historyExpanded);
    historyBlock->layout()->addWidget(toggle);
    // The entries are built even while collapsed, so the toggle has only to show or hide them and
    // needs no rebuild.
    QWidget *entries = history(book);
    entries->setVisible(m_historyExpanded);
    historyBlock->layout()->addWidget(entries);
    connect(toggle, &QToolButton::toggled, this, [this, entries](bool open) {
        // Remembered in the view because the toggle and the entries are both replaced at the next
        // rebuild.
        m_historyExpanded = open;
        entries->setVisible(open);
    });
    column->addWidget(historyBlock);
    // The cast relies on stack() laying its children out in a QVBoxLayout. The stretch takes the
    // spare height, which keeps the sections together at the top of a tall sheet.
    static_cast<QVBoxLayout *>(column)->addStretch(1);
    m_scroll->setWidget(content);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Lists the participants in the book's order, archived ones included, and counts them all in the
// heading: two active and one archived give 3. The add and edit buttons exist only with the right
// to manage capital.
QWidget *CapitalSettingsView::participants(const CapitalState &book)
{
    const QString locale = m_store.locale();
    const bool manage = m_store.canManageCapital();
    const bool busy = m_store.isBusy();
    auto *section = new CapitalSection(copy("capitalPeople") + QStringLiteral(" · ")
                                           + QString::number(book.participants.size()),
                                       std::nullopt, 12);
    section->setObjectName(QStringLiteral("settingsPeople"));
    section->addWidget(CapitalTextStyle::label(
        DividendsCopy::text(QStringLiteral("participantHint"), locale), Role::caption, true));
    if (manage) {
        auto *add = new QPushButton(
            SymbolIcon::icon(QStringLiteral("plus"), palette().color(QPalette::ButtonText)),
            DividendsCopy::text(QStringLiteral("addPerson"), locale));
        add->setObjectName(QStringLiteral("addPerson"));
        // Push buttons in a dialog are auto-default by nature; switching this off keeps Return
        // from pressing the button.
        add->setAutoDefault(false);
        add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The busy signal tells of later changes only, so a button built while the store is busy
        // has to start out disabled.
        add->setEnabled(!busy);
        // Adding and editing share one action: here the route's participant ID is left empty,
        // while the pencil button passes the ID of its row.
        connect(add, &QPushButton::clicked, this,
                [this] { openForm(CapitalSettingsData::route(CapitalAction::kSetParticipant)); });
        m_busyButtons.append(add);
        section->addWidget(add);
    }
    for (const CapitalParticipant &person : book.participants) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("settingsPerson-") + person.id);
        row->setMinimumHeight(44);
        auto *line = edgeRow(row, 12);
        line->addWidget(CapitalPageParts::symbol(QStringLiteral("person"), 15));
        auto *names = CapitalPageParts::stack(3);
        names->layout()->addWidget(capitalSettingsHeading(person.name));
        if (person.archived)
            names->layout()->addWidget(CapitalTextStyle::label(
                DividendsCopy::text(QStringLiteral("archived"), locale), Role::caption, true));
        // The name block keeps its lines 3 points apart, centred in the row's height.
        line->addWidget(names, 1, Qt::AlignVCenter);
        if (manage) {
            auto *edit = new QPushButton(
                SymbolIcon::icon(QStringLiteral("pencil"), palette().color(QPalette::ButtonText)),
                QString());
            edit->setObjectName(QStringLiteral("editPerson"));
            edit->setFlat(true);
            // The pencil is set in a 14-point font: it grows with the text, its frame does not.
            edit->setIconSize(QSize(14, 14) * CapitalTextStyle::scale());
            edit->setFixedSize(36, 44);
            // The button shows just an icon, so the accessible name carries the meaning and adds
            // the person's name to tell the rows apart. The tooltip reuses it.
            edit->setAccessibleName(DividendsCopy::text(QStringLiteral("editPerson"), locale)
                                    + QLatin1Char(' ') + person.name);
            edit->setToolTip(edit->accessibleName());
            edit->setEnabled(!busy);
            const QString id = person.id;
            connect(edit, &QPushButton::clicked, this, [this, id] {
                openForm(CapitalSettingsData::route(CapitalAction::kSetParticipant, id));
            });
            m_busyButtons.append(edit);
            line->addWidget(edit);
        }
        section->addWidget(row);
        // Puts a divider between rows but not after the last. The comparison is by ID and so
        // relies on IDs being unique; last() is reached only inside the loop, hence never on an
        // empty list.
        if (person.id != book.participants.last().id)
            section->addWidget(ledgerDivider());
    }
    return section;
}

// Takes no book, since latestOwnership() works out the version in force from the store. With no
// version a "notSet" line stands in for the date and shares, and the change button is still
// offered to those who manage capital.
QWidget *CapitalSettingsView::ownership()
{
    const QString locale = m_store.locale();
    auto *section = new CapitalSection(copy("ownership"), copy("ownershipHint"), 12);
    section->setObjectName(QStringLiteral("settingsOwnership"));
    const std::optional<CapitalOwnershipVersion> version
        = CapitalSettingsData::latestOwnership(m_store);
    if (!version) {
        section->addWidget(CapitalTextStyle::label(copy("notSet"), Role::subheadline, true));
    } else {
        section->addWidget(
            CapitalTextStyle::label(copy("effectiveDate") + QLatin1Char(' ')
                                        + LedgerDatePresentation::day(version->date, locale),
                                    Role::caption, true));
        for (const CapitalOwnershipLine &line : version->entries)
            section->addWidget(new CapitalReadOnlyRow(
                line.participantName, CapitalActionFormModel::percentText(line.ownershipBps)));
    }
    if (m_store.canManageCapital()) {
        QPushButton *change = CapitalPageParts::textButton(copy("changeOwnership"),
                                                           QStringLiteral("changeOwnership"));
        change->setEnabled(!m_store.isBusy());
        connect(change, &QPushButton::clicked, this,
                [this] { openForm(CapitalSettingsData::route(CapitalAction::kSetOwnership)); });
        m_busyButtons.append(change);
        section->addWidget(change);
    }
    return section;
}

// Makes a row per currency of the book, not per baseline. With currencies EUR and USD and a single
// baseline in EUR, the EUR row shows its through date and "edit", the USD row "notSet" and "set".
// The "historyMissing" line appears only when the book has no baseline at all.
QWidget *CapitalSettingsView::baselines(const CapitalState &book)
{
    const QString locale = m_store.locale();
    auto *section = new CapitalSection(copy("historyBasis"), copy("historyBasisHint"), 12);
    section->setObjectName(QStringLiteral("settingsBaselines"));
    if (book.baselines.isEmpty())
        section->addWidget(
            CapitalTextStyle::label(copy("historyMissing"), Role::subheadline, true));
    for (const QString &code : book.currencies) {
        const std::optional<CapitalBaseline> latest
            = CapitalSettingsData::latestBaseline(book, code);
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("baseline-") + code);
        row->setMinimumHeight(44);
        auto *line = edgeRow(row, 8);
        auto *texts = CapitalPageParts::stack(3);
        texts->layout()->addWidget(capitalSettingsHeading(code));
        QLabel *through = CapitalTextStyle::label(
            latest ? copy("scope") + QLatin1Char(' ')
                    + LedgerDatePresentation::day(latest->throughDate, locale)
                   : copy("notSet"),
            Role::caption, true);
        through->setObjectName(QStringLiteral("baselineThrough"));
        texts->layout()->addWidget(through);
        line->addWidget(texts, 1, Qt::AlignVCenter);
        if (m_store.canManageCapital()) {
            // Setting a baseline is only prepared here; the form checks the busy store itself.
            QPushButton *set = CapitalPageParts::textButton(latest ? copy("edit") : copy("set"),
                                                            QStringLiteral("setBaseline"));
            connect(set, &QPushButton::clicked, this, [this, code] {
                openForm(CapitalSettingsData::route(CapitalAction::kSetBaseline, {}, code));
            });
            line->addWidget(set);
        }
        section->addWidget(row);
    }
    return section;
}

// The buttons have separate conditions: copying follows mayCopy(), the ratios need canManage() and
// not the capital right, and the records are open to whoever sees the section. Just the copy
// button is tied to the busy state; it opens the capital form, the others open dividend sheets.
QWidget *CapitalSettingsView::dividendRules()
{
    auto *section = new CapitalSection(copy("dividendRules"), std::nullopt, 12);
    section->setObjectName(QStringLiteral("settingsDividendRules"));
    section->addWidget(CapitalTextStyle::label(copy("copyOwnershipHint"), Role::caption, true));
    if (CapitalSettingsData::mayCopy(m_store)) {
        QPushButton *fill
            = CapitalPageParts::textButton(copy("copyOwnership"), QStringLiteral("copyOwnership"));
        fill->setEnabled(!m_store.isBusy());
        connect(fill, &QPushButton::clicked, this,
                [this] { openForm(CapitalSettingsData::route(CapitalAction::kCopyOwnership)); });
        m_busyButtons.append(fill);
        section->addWidget(fill);
    }
    if (m_store.canManage()) {
        QPushButton *ratios
            = CapitalPageParts::textButton(copy("dividendRatio"), QStringLiteral("dividendRatio"));
        connect(ratios, &QPushButton::clicked, this, &CapitalSettingsView::openDividendSettings);
        section->addWidget(ratios);
    }
    QPushButton *records
        = CapitalPageParts::textButton(copy("openDividend"), QStringLiteral("openDividendRecords"));
    connect(records, &QPushButton::clicked, this, &CapitalSettingsView::openDividendRecords);
    section->addWidget(records);
    return section;
}

// Lists all ownership versions first and then all baselines, each group newest first; the two are
// not merged by date. Names are taken from the entry lines themselves and not looked up among the
// book's participants.
QWidget *CapitalSettingsView::history(const CapitalState &book)
{
    const QString locale = m_store.locale();
    auto *list = CapitalPageParts::stack(14, 0, 12, 0, 0);
    list->setObjectName(QStringLiteral("capitalHistory"));
    for (const CapitalOwnershipVersion &version : CapitalSettingsData::versionsNewestFirst(book)) {
        auto *entry = CapitalPageParts::stack(5);
        entry->setObjectName(QStringLiteral("historyVersion-") + version.id);
        entry->layout()->addWidget(
            capitalSettingsHeading(copy("ownership") + QStringLiteral(" · ")
                                   + LedgerDatePresentation::day(version.date, locale)));
        for (const CapitalOwnershipLine &line : version.entries)
            entry->layout()->addWidget(CapitalTextStyle::label(
                line.participantName + QStringLiteral(" · ")
                    + CapitalActionFormModel::percentText(line.ownershipBps),
                Role::caption, true));
        list->layout()->addWidget(entry);
    }
    for (const CapitalBaseline &baseline : CapitalSettingsData::baselinesNewestFirst(book)) {
        auto *entry = CapitalPageParts::stack(5);
        entry->setObjectName(QStringLiteral("historyBaseline-") + baseline.id);
        // The heading carries the baseline's own date, while the line below gives the day it
        // reaches to. The two are separate fields, and the baselines section shows just the
        // second.
        entry->layout()->addWidget(capitalSettingsHeading(
            copy("historyBasis") + QStringLiteral(" · ") + baseline.currency + QStringLiteral(" · ")
            + LedgerDatePresentation::day(baseline.date, locale)));
        entry->layout()->addWidget(
            CapitalTextStyle::label(copy("scope") + QLatin1Char(' ')
                                        + LedgerDatePresentation::day(baseline.throughDate, locale),
                                    Role::caption, true));
        // Amounts are formatted in the baseline's own currency, so entries in different currencies
        // can stand in one list.
        for (const CapitalAmountLine &line : baseline.entries)
            entry->layout()->addWidget(CapitalTextStyle::label(
                line.participantName + QStringLiteral(" · ")
                    + Money::format(line.amountMinor, baseline.currency, locale),
                Role::caption));
        list->layout()->addWidget(entry);
    }
    return list;
}
