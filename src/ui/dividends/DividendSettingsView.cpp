/*
 * Builds the sheet from a header that stays and a scrolling page whose single widget, m_content,
 * rebuild() throws away and makes anew from the store. A change of the busy state and a watched
 * change that leaves the view right intact both lead to rebuild(), while a lost right dismisses
 * the sheet. Add and edit clicks meet in openEditor(), which keeps the route in m_editing until
 * the editor finishes. The rows hold no input of their own, so a rebuild loses nothing typed.
 */
#include "dividends/DividendSettingsView.h"

#include "foundation/CompanyChangeWatcher.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Wraps the page so that it takes the viewport's width and grows downwards. The page paints its
// own background: its Window colour is set to the surface of the scheme read from `palette`, and
// autofill makes that colour show.
QScrollArea *dividendSettingsScroll(QWidget *content, const QPalette &palette)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    QPalette surface = content->palette();
    surface.setColor(QPalette::Window, LedgerTheme::surface(LedgerTheme::scheme(palette)));
    content->setPalette(surface);
    content->setAutoFillBackground(true);
    return scroll;
}

QFrame *dividendSettingsRule()
{
    return dividendRule();
}

} // namespace

DividendSettingsView::DividendSettingsView(LedgerStore &store, QWidget *parent)
    : LedgerSheet(parent, QSize(560, 520), false), m_store(store)
{
    setWindowTitle(copy("settings"));
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 8, 12, 4);
    auto *close = new QPushButton(copy("close"));
    close->setObjectName(QStringLiteral("dividendSettingsClose"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &DividendSettingsView::dismiss);
    auto *title = CapitalTextStyle::label(copy("settings"), CapitalTextStyle::Role::headline);
    title->setAlignment(Qt::AlignCenter);
    headerRow->addWidget(close);
    headerRow->addWidget(title, 1);
    // As wide as the close button on the other side, so the stretched title is centred in the
    // whole header and not just in the space left of it.
    headerRow->addSpacing(close->sizeHint().width());

    auto *page = new QWidget;
    m_host = new QVBoxLayout(page);
    m_host->setContentsMargins(0, 0, 0, 0);
    auto *layout = edgeColumn(this, 0);
    layout->addWidget(header);
    layout->addWidget(dividendSettingsScroll(page, palette()), 1);

    // The watcher is a child of the sheet, so the `this` its check captures lives as long as it
    // does. The store is asked again at each check, not once here.
    auto *watcher = new CompanyChangeWatcher(
        store, [this] { return m_store.canViewDividends(); }, this);
    // The open editor closes itself on the same change; the page goes with it.
    connect(watcher, &CompanyChangeWatcher::lost, this, [this] {
        m_editing.reset();
        dismiss();
    });
    connect(watcher, &CompanyChangeWatcher::stillValid, this, &DividendSettingsView::rebuild);
    // The add button is enabled by the busy state at build time, so a change of that state has to
    // build the page again.
    connect(&store, &LedgerStore::isBusyChanged, this, &DividendSettingsView::rebuild);
    // Comes last because rebuild() fills m_host, which must exist by now.
    rebuild();
}

QString DividendSettingsView::copy(const char *key) const
{
    return DividendsCopy::text(QString::fromLatin1(key), m_store.locale());
}

// Stores the route first, since the editor is built from the id inside it; the argument has been
// moved from by then. open() returns at once, so the route is cleared by the finished signal and
// not after the call. The editor deletes itself on closing, and m_editor, a QPointer, then turns
// null by itself.
void DividendSettingsView::openEditor(std::optional<QString> participantID)
{
    m_editing = DividendPersonEditorRoute{ QUuid::createUuid(), std::move(participantID) };
    m_editor = new DividendParticipantEditor(m_store, m_editing->participantID, this);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_editor, &QDialog::finished, this, [this] { m_editing.reset(); });
    m_editor->open();
}

void DividendSettingsView::rebuild()
{
    // The old content leaves the layout and the screen at once, but is only deleted when control
    // is back in the event loop. Deleting it here could destroy a button whose click is still
    // being delivered.
    if (m_content) {
        m_host->removeWidget(m_content);
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    const auto &snapshot = m_store.snapshot();
    // The right is checked before the data, and a snapshot without a dividend book counts as
    // restricted too. Past this point `snapshot->dividends` can be read without another check.
    if (!m_store.canViewDividends() || !snapshot || !snapshot->dividends) {
        m_content = new EmptyLedgerView(copy("restricted"), QString(), QStringLiteral("lock"));
        m_host->addWidget(m_content, 1);
        return;
    }
    m_content = new QWidget;
    auto *stack = new QVBoxLayout(m_content);
    stack->setContentsMargins(24, 8, 24, 20);
    stack->setSpacing(24);
    stack->addWidget(CapitalTextStyle::label(
        CapitalCopy::text(QStringLiteral("financialSettingsHint"), m_store.locale()),
        CapitalTextStyle::Role::caption, true));
    stack->addWidget(dividendSettingsRule());

    const bool manages = m_store.canManage();
    QWidget *add = nullptr;
    if (manages) {
        auto *button = new QPushButton(
            SymbolIcon::icon(QStringLiteral("plus"), palette().color(QPalette::ButtonText)),
            copy("addPerson"));
        button->setObjectName(QStringLiteral("dividendAddPerson"));
        button->setEnabled(!m_store.isBusy());
        connect(button, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
        add = button;
    } else {
        // An empty widget fills the second place of the pair, so the heading is laid out by the
        // same code with or without the button.
        add = new QWidget;
    }
    stack->addWidget(new LedgerAdaptivePair(
        CapitalTextStyle::label(copy("participants"), CapitalTextStyle::Role::headline), add, 12,
        6));
    stack->addWidget(
        CapitalTextStyle::label(copy("participantHint"), CapitalTextStyle::Role::caption, true));

    // Each row and the rule under it stand in the page's own column, as far apart as its blocks.
    for (const DividendParticipant &participant : snapshot->dividends->participants) {
        auto *leading = new QWidget;
        // Without the edit button there is nothing 44 high to line up with, so the least height
        // drops to 0 and the row is as low as its text.
        auto *leadingRow = edgeRow(leading, 8);
        // As tall as the edit button beside it, so the name lines up with its ratio.
        leading->setMinimumHeight(manages ? 44 : 0);
        leading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *icon = new QLabel;
        // The symbols are sized as text is, growing with it.
        const double scale = CapitalTextStyle::scale();
        // At a scale of 2 the 15 by 15 symbol is rendered at 30 by 30. The device pixel ratio is
        // passed along so that it stays sharp on dense screens.
        icon->setPixmap(SymbolIcon::pixmap(QStringLiteral("person"), QSize(15, 15) * scale,
                                           palette().color(QPalette::PlaceholderText),
                                           devicePixelRatioF()));
        leadingRow->addWidget(icon, 0, Qt::AlignVCenter);
        auto *names = new QVBoxLayout;
        names->setSpacing(4);
        auto *name = CapitalTextStyle::nameLabel(
            participant.name, CapitalTextStyle::Role::subheadline, QFont::Medium);
        names->addWidget(name);
        if (participant.archived)
            names->addWidget(
                CapitalTextStyle::label(copy("archived"), CapitalTextStyle::Role::caption, true));
        leadingRow->addLayout(names, 1);

        auto *trailing = new QWidget;
        auto *trailingRow = edgeRow(trailing, 8);
        // The ratio is kept in hundredths of a percent: 6000 stands for 60 percent.
        auto *ratio = CapitalTextStyle::label(CommandSheetModel::percentText(participant.ratioBps),
                                              CapitalTextStyle::Role::subheadline);
        ratio->setObjectName(QStringLiteral("dividendRatio-") + participant.id);
        // The ratio stays on one line, and digits of equal width keep the figures of different
        // rows comparable.
        ratio->setWordWrap(false);
        ratio->setFont(LedgerTextSize::monospacedDigits(ratio->font()));
        trailingRow->addWidget(ratio);
        if (manages) {
            auto *edit = new QToolButton;
            edit->setObjectName(QStringLiteral("dividendEdit-") + participant.id);
            edit->setAutoRaise(true);
            edit->setIcon(
                SymbolIcon::icon(QStringLiteral("pencil"), palette().color(QPalette::ButtonText)));
            edit->setIconSize(QSize(14, 14) * scale);
            // Only the icon grows with the text; the button stays 44 by 44, the height the leading
            // side reckons with.
            edit->setFixedSize(44, 44);
            edit->setAccessibleName(copy("editPerson") + QLatin1Char(' ') + participant.name);
            // The click may come after the snapshot has been replaced, when `participant` would
            // refer to nothing, so the handler keeps its own copy of the id.
            const QString id = participant.id;
            connect(edit, &QToolButton::clicked, this, [this, id] { openEditor(id); });
            trailingRow->addWidget(edit);
        }
        auto *row = new LedgerAdaptivePair(leading, trailing, 12, 6);
        row->setObjectName(QStringLiteral("dividendParticipant-") + participant.id);
        stack->addWidget(row);
        stack->addWidget(dividendSettingsRule());
    }
    // Takes up the spare height, so a short list stays at the top.
    stack->addStretch(1);
    m_host->addWidget(m_content, 1);
}
