/*
 * Shows the colour of each transaction kind and a palette for the kind being edited, and sends a
 * changed colour to the store. Clicks change m_state first; render() then writes that state and
 * freshly read store facts into the widgets. A choice runs from choose() to save(), which waits
 * for the store, reports the outcome to m_state and renders again; a retry enters at save() with
 * the kept request. Store signals arrive through storeChanged(). The rows and cells paint
 * themselves, so their measuring code and their painting code must agree on the same distances.
 */
#include "settings/TransactionColorsView.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingButton.h"
#include "foundation/SymbolIcon.h"
#include "model/TransactionColorOptions.h"
#include "settings/TransactionColorsCopy.h"
#include "shared/EntryCopy.h"
#include "shared/ManagementMutation.h"
#include "store/LedgerStore.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

LedgerTheme::ColorScheme colorsSchemeOf(const QWidget *widget)
{
    return LedgerTheme::scheme(widget->palette());
}

// A row or palette cell is drawn antialiased, and faded while it takes no input.
LedgerTheme::ColorScheme prepareColorsControl(QPainter &painter, const QWidget *control)
{
    // The opacity stays on the painter, so everything the caller draws afterwards is faded too,
    // until paintColorsFocusRing() resets it.
    painter.setRenderHint(QPainter::Antialiasing);
    if (!control->isEnabled())
        painter.setOpacity(0.55);
    return colorsSchemeOf(control);
}

// The keyboard focus on a row or a palette cell: the accent around it.
void paintColorsFocusRing(QPainter &painter, const QRect &area, LedgerTheme::ColorScheme scheme)
{
    // Undoes a fade left by prepareColorsControl(), so the ring has full strength. The inset of 1
    // is half the pen's width: in an area 100 wide the line runs from 1 to 99 and its stroke
    // covers 0 to 100, with nothing cut off.
    painter.setOpacity(1.0);
    painter.setPen(QPen(LedgerTheme::accent(scheme), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(area).adjusted(1, 1, -1, -1), 6, 6);
}

// Transfer takes its title from another table; for the other kinds the kind string itself is the
// key, so a new kind needs a word under its own name.
QString colorsKindTitle(const QString &kind, const QString &locale)
{
    if (kind == QLatin1String("transfer"))
        return EntryCopy::text(QStringLiteral("entryTransferTitle"), locale);
    return L{ locale }(kind);
}

QString colorsKindSymbol(const QString &kind)
{
    if (kind == QLatin1String("expense"))
        return QStringLiteral("arrow.up.right");
    if (kind == QLatin1String("income"))
        return QStringLiteral("arrow.down.left");
    if (kind == QLatin1String("transfer"))
        return QStringLiteral("arrow.left.arrow.right");
    // Serves "exchange" and also any kind not named above.
    return QStringLiteral("arrow.triangle.swap");
}

// One kind: its symbol and title, the name of its colour in that colour, and a check mark on
// the kind the palette edits. The whole row answers the pointer.
class TransactionKindRow : public QAbstractButton
{
public:
    // A checkable button flips its own check mark on a click, before clicked is emitted. The rows
    // are not auto-exclusive, so render() has to set the mark on every row from the editing kind.
    TransactionKindRow(const QString &kind, QWidget *parent) : QAbstractButton(parent), m_kind(kind)
    {
        setObjectName(QStringLiteral("colorKind-") + kind);
        setCheckable(true);
        setAutoExclusive(false);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(44);
        // Its height follows its width: a title that does not fit on one line wraps.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setFont(ledgerFont(LedgerTextSize::TextStyle::body));
    }

    // The title is also given to the base class as its text, although painting uses m_title. The
    // accessible name adds the colour, as in "Income, Green". A longer title or name can change
    // the wrapping and so the height, hence updateGeometry() besides the repaint.
    void setLook(const QString &title, const QString &colorName, const QColor &swatch)
    {
        m_title = title;
        m_colorName = colorName;
        m_swatch = swatch;
        setText(title);
        setAccessibleName(colorName.isEmpty() ? title : title + QStringLiteral(", ") + colorName);
        updateGeometry();
        update();
    }

    [[nodiscard]] const QString &colorName() const { return m_colorName; }

    // Wide enough for the title on one line. With a title of 60 and a colour name of 40 the width
    // is 44 + 60 + 88 = 192, and titleWidth(192) gives the 60 back.
    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const int width = kTitleLeft + metrics.horizontalAdvance(m_title) + trailingWidth();
        return QSize(width, heightForWidth(width));
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }

    // Leaves 20 for the space above and below the lines, but never goes under 44: one line of 18
    // gives 38 and so 44, two lines of 36 give 56.
    [[nodiscard]] int heightForWidth(int width) const override
    {
        const QRect lines = titleLines(titleWidth(width));
        return std::max(44, lines.height() + 20);
    }

protected:
    // Places the parts from both edges inwards, the symbol from the left and the check mark and
    // colour name from the right; the title gets the room between. The focus ring comes last,
    // since it resets the opacity and lies over the rest.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const auto scheme = prepareColorsControl(painter, this);
        const QRect area = rect().adjusted(14, 0, -14, 0);
        const qreal ratio = devicePixelRatioF();
        painter.drawPixmap(
            area.left(), area.center().y() - 8,
            SymbolIcon::pixmap(colorsKindSymbol(m_kind), QSize(16, 16), m_swatch, ratio));
        const QFontMetrics metrics(font());
        // In a row 320 wide, area.right() is 305, as QRect counts the last pixel inside. The mark
        // then starts at 289, and a name 40 wide runs from 239 to 279. The mark's room is kept on
        // unchecked rows too, so names don't move when the selection does.
        const int checkLeft = area.right() - 16;
        const int nameWidth = metrics.horizontalAdvance(m_colorName);
        const int nameLeft = checkLeft - 10 - nameWidth;
        const int titleLeft = area.left() + 30;
        // Uses the same titleWidth() as heightForWidth(), so the title breaks into the same lines
        // that were measured.
        const QRect titleRect(titleLeft, 0, titleWidth(width()), height());
        painter.setPen(LedgerTheme::ink(scheme));
        painter.drawText(
            titleRect, Qt::AlignLeading | Qt::AlignVCenter | titleWrap(titleRect.width()), m_title);
        painter.setPen(m_swatch);
        painter.drawText(QRect(nameLeft, 0, nameWidth, height()), Qt::AlignVCenter, m_colorName);
        if (isChecked())
            painter.drawPixmap(checkLeft, area.center().y() - 8,
                               SymbolIcon::pixmap(QStringLiteral("checkmark"), QSize(16, 16),
                                                  LedgerTheme::accent(scheme), ratio));
        if (hasFocus())
            paintColorsFocusRing(painter, rect(), scheme);
    }

private:
    // The symbol's 20 points and 10 after it, inside the row's 14-point margin.
    static constexpr int kTitleLeft = 14 + 20 + 10;

    // What stands after the title: 8 points, the colour's name, 10, the check mark, the margin.
    [[nodiscard]] int trailingWidth() const
    {
        // These numbers mirror the distances in paintEvent(). Change them together, or the title
        // will run into the colour name or wrap too early.
        return 8 + QFontMetrics(font()).horizontalAdvance(m_colorName) + 10 + 16 + 14;
    }

    [[nodiscard]] int titleWidth(int rowWidth) const
    {
        // At least 1, so a very narrow row or a long colour name never yields a zero or negative
        // width to measure with.
        return std::max(1, rowWidth - kTitleLeft - trailingWidth());
    }

    // Between words, and inside a word only where one is wider than the room.
    [[nodiscard]] int titleWrap(int width) const
    {
        // Word wrapping can't break a word, so a word that is too long makes the measured
        // rectangle wider than the room. With room for 60 and a word of 75 the result is 75, and
        // the title is broken anywhere instead. The height of 100000 just keeps it from limiting
        // the measurement.
        const QFontMetrics metrics(font());
        const QRect byWords
            = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, m_title);
        return byWords.width() > width ? int(Qt::TextWrapAnywhere) : int(Qt::TextWordWrap);
    }

    [[nodiscard]] QRect titleLines(int width) const
    {
        return QFontMetrics(font()).boundingRect(QRect(0, 0, width, 100000), titleWrap(width),
                                                 m_title);
    }

    // Fixed at construction, where it names the object, and later used to pick the symbol. The
    // three members below are empty until setLook(), which the page's first render() calls.
    QString m_kind;
    QString m_title;
    QString m_colorName;
    QColor m_swatch;
};

// One palette colour: a filled circle (checked when it is the editing kind's colour) above the
// colour's name, on the selection fill when chosen.
class TransactionColorCell : public QAbstractButton
{
public:
    // The id goes into the object name and is not kept; the page's click handler holds its own
    // copy.
    TransactionColorCell(const QString &id, QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("colorOption-") + id);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        setFont(ledgerFont(LedgerTextSize::TextStyle::body));
    }

    // The name may wrap to another number of lines, so the layout is told as well as the painter.
    void setLook(const QString &name, const QColor &preview)
    {
        m_preview = preview;
        setText(name);
        setAccessibleName(name);
        updateGeometry();
        update();
    }

    // Supposes a cell 72 wide; the real height follows from the column's width through
    // heightForWidth().
    [[nodiscard]] QSize sizeHint() const override { return QSize(72, heightForWidth(72)); }
    [[nodiscard]] QSize minimumSizeHint() const override { return QSize(48, 58); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Adds up the painted parts: 8 above, a circle of 24, a gap of 6, the name and 8 below. A name
    // 16 high gives 62; one of 12 or less stays at the minimum of 58. The 8 taken from the width
    // are the margins of 4 that paintEvent() leaves on both sides.
    [[nodiscard]] int heightForWidth(int width) const override
    {
        const QFontMetrics metrics(font());
        const QRect text = metrics.boundingRect(QRect(0, 0, std::max(1, width - 8), 1000),
                                                Qt::AlignHCenter | Qt::TextWordWrap, this->text());
        return std::max(58, 8 + 24 + 6 + text.height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const auto scheme = prepareColorsControl(painter, this);
        // The selection fill has to come first, as the circle and the name are drawn on top of it.
        if (isChecked()) {
            QPainterPath fill;
            fill.addRoundedRect(QRectF(rect()), 6, 6);
            painter.fillPath(fill, LedgerTheme::selected(scheme));
        }
        // Centred across the cell: at a width of 72 it starts at 24 and ends at 48. The check mark
        // of 16 then sits 4 inside it on every side.
        const QRectF circle(width() / 2.0 - 12, 8, 24, 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_preview);
        painter.drawEllipse(circle);
        if (isChecked())
            painter.drawPixmap(QPointF(circle.left() + 4, circle.top() + 4),
                               SymbolIcon::pixmap(QStringLiteral("checkmark"), QSize(16, 16),
                                                  LedgerTheme::onAccent(scheme),
                                                  devicePixelRatioF()));
        painter.setPen(LedgerTheme::ink(scheme));
        // The name starts at 38, just under the circle and its gap, and may use the rest of the
        // height. These figures have to match heightForWidth().
        painter.drawText(QRect(4, 8 + 24 + 6, width() - 8, height() - 38),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
        if (hasFocus())
            paintColorsFocusRing(painter, rect(), scheme);
    }

private:
    QColor m_preview;
};

// The card behind the kind rows: the page background in a rounded rectangle.
class TransactionKindsCard : public QWidget
{
public:
    explicit TransactionKindsCard(QWidget *parent) : QWidget(parent) { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(shape, LedgerTheme::background(colorsSchemeOf(this)));
    }
};

// A divider between two kind rows, indented to the rows' titles.
class TransactionKindDivider : public QWidget
{
public:
    explicit TransactionKindDivider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // In a divider narrower than 42 the width becomes 0 and nothing is painted.
        painter.fillRect(QRect(42, 0, std::max(0, width() - 42), 1),
                         LedgerTheme::rule(colorsSchemeOf(this)));
    }
};

} // namespace

// Builds every widget once and leaves all that can vary to render(), called at the end when the
// rows, cells and labels exist. m_couldManage starts with the present right, so that
// storeChanged() can tell when it is lost.
TransactionColorsView::TransactionColorsView(LedgerStore &store, bool embeddedInSettings,
                                             QWidget *parent)
    : SettingsNavigationContainer(embeddedInSettings, parent), m_store(store),
      m_couldManage(store.canManage()), m_close(new QPushButton),
      m_paletteHeader(ledgerLabel(LedgerTextSize::TextStyle::body, false, true)),
      m_restore(new LedgerWrappingButton), m_savingRow(new QWidget),
      m_unknown(ledgerLabel(LedgerTextSize::TextStyle::body, true, true)), m_retry(new QPushButton),
      m_error(ledgerLabel(LedgerTextSize::TextStyle::body, false, true))
{
    setObjectName(QStringLiteral("transactionColors"));
    setPageSize(440, 520);
    const QString locale = store.locale();
    setTitle(TransactionColorsCopy::text(QStringLiteral("title"), locale));
    m_close->setObjectName(QStringLiteral("settingsClose"));
    m_close->setAutoDefault(false);
    m_close->setText(L{ locale }(QStringLiteral("close")));
    setActions({ { m_close, SettingsActionPlacement::cancellation } });
    connect(m_close, &QPushButton::clicked, this, &SettingsNavigationContainer::dismiss);

    auto *column = new QWidget;
    LedgerFormSurface::apply(column);
    column->setAutoFillBackground(true);
    auto *items = new QVBoxLayout(column);
    items->setContentsMargins(24, 8, 24, 20);
    items->setSpacing(12);

    QLabel *scope = ledgerLabel(LedgerTextSize::TextStyle::body, true, true);
    scope->setObjectName(QStringLiteral("colorScope"));
    scope->setText(TransactionColorsCopy::text(QStringLiteral("scope"), locale));
    items->addWidget(scope);

    auto *card = new TransactionKindsCard(column);
    auto *rows = edgeColumn(card, 0);
    const QList<QString> &kinds = TransactionColorsState::kinds();
    // Dividers go between rows, so four kinds get three of them.
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        if (i > 0)
            rows->addWidget(new TransactionKindDivider(card));
        const QString kind = kinds.at(i);
        auto *row = new TransactionKindRow(kind, card);
        // The handler keeps its own copy of the kind, since it outlives the loop. Choosing a kind
        // sends nothing; it changes which kind the palette edits. The render() also puts the check
        // back when the row already being edited is clicked, because that click has just cleared
        // it.
        connect(row, &QAbstractButton::clicked, this, [this, kind] {
            if (!m_state.choicesEnabled(facts()))
                return;
            m_state.setEditingKind(kind);
            render();
        });
        m_kindRows.insert(kind, row);
        rows->addWidget(row);
    }
    items->addWidget(card);

    m_paletteHeader->setObjectName(QStringLiteral("paletteHeader"));
    items->addWidget(m_paletteHeader);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    // At an accessibility text size four names no longer fit side by side.
    const int columns = LedgerTextSize::isAccessibilitySize() ? 2 : 4;
    const QList<TransactionColorOption> &options = TransactionColorOptions::options();
    // Fills the grid row by row. Option 5, counted from 0, lands in row 1, column 1 with four
    // columns, and in row 2, column 1 with two. The column count is taken at construction and
    // stays for the life of the page.
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString id = options.at(i).id;
        auto *cell = new TransactionColorCell(id, column);
        connect(cell, &QAbstractButton::clicked, this, [this, id] { choose(id); });
        m_colorButtons.insert(id, cell);
        grid->addWidget(cell, int(i / columns), int(i % columns));
    }
    // Equal stretch shares spare width evenly, so a long colour name doesn't claim it all.
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    items->addLayout(grid);

    m_restore->setObjectName(QStringLiteral("restoreColor"));
    m_restore->setFlat(true);
    m_restore->setAutoDefault(false);
    m_restore->setMinimumHeight(44);
    // A whole sentence: at an accessibility text size it wraps inside the sheet instead of
    // widening the sheet past its edge.
    m_restore->setText(TransactionColorsCopy::text(QStringLiteral("default"), locale));
    // Restoring is an ordinary choice of the default colour, so it goes through the same checks,
    // save and retry. A kind without a default does nothing.
    connect(m_restore, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> fallback = m_state.defaultColorID())
            choose(*fallback);
    });
    items->addWidget(m_restore, 0, Qt::AlignLeading);

    auto *savingLine = edgeRow(m_savingRow, 8);
    auto *spinner = new LedgerActivityIndicator(m_savingRow);
    QLabel *saving = ledgerLabel(LedgerTextSize::TextStyle::body, true, true, m_savingRow);
    saving->setObjectName(QStringLiteral("colorSaving"));
    saving->setText(TransactionColorsCopy::text(QStringLiteral("saving"), locale));
    // The spinner has no text of its own, so assistive tools get the words shown beside it.
    spinner->setAccessibleName(saving->text());
    savingLine->addWidget(spinner, 0, Qt::AlignVCenter);
    savingLine->addWidget(saving, 1);
    items->addWidget(m_savingRow);

    m_unknown->setObjectName(QStringLiteral("colorUnknown"));
    m_unknown->setText(TransactionColorsCopy::text(QStringLiteral("unknown"), locale));
    items->addWidget(m_unknown);
    m_retry->setObjectName(QStringLiteral("retryColor"));
    m_retry->setAutoDefault(false);
    m_retry->setMinimumHeight(44);
    m_retry->setText(TransactionColorsCopy::text(QStringLiteral("retry"), locale));
    // Retry calls save() directly and not choose(), which refuses while a request is waiting. A
    // QCoro task starts at once and keeps running after its Task object is gone, so the local may
    // be dropped.
    connect(m_retry, &QPushButton::clicked, this, [this] {
        auto task = save();
        Q_UNUSED(task);
    });
    items->addWidget(m_retry, 0, Qt::AlignLeading);
    m_error->setObjectName(QStringLiteral("colorError"));
    items->addWidget(m_error);
    items->addStretch(1);

    auto *scroll = verticalScroll(column);
    setContent(scroll);

    // Both signals lead to storeChanged(), because the rights, the chosen colours and the busy
    // flag all feed the same facts.
    for (auto signal : { &LedgerStore::snapshotChanged, &LedgerStore::isBusyChanged })
        connect(&m_store, signal, this, &TransactionColorsView::storeChanged);
    render();
}

TransactionColorsView::~TransactionColorsView() = default;

// Read from the store on each call and not cached, so a decision rests on the present state.
// Without a snapshot, chosen stays empty and every kind falls back to its default colour.
TransactionColorsFacts TransactionColorsView::facts() const
{
    TransactionColorsFacts facts;
    facts.canManage = m_store.canManage();
    facts.storeBusy = m_store.isBusy();
    if (const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot())
        facts.chosen = snapshot->company.transactionColors;
    return facts;
}

void TransactionColorsView::storeChanged()
{
    const bool canManage = m_store.canManage();
    // Only the loss of the right closes the page. Going from true to false dismisses it; a page
    // opened without the right stays open with its choices disabled. The flag is cleared before
    // dismiss(), so a further signal doesn't take this branch again.
    if (m_couldManage && !canManage) {
        m_couldManage = false;
        dismiss();
        return;
    }
    m_couldManage = canManage;
    render();
}

void TransactionColorsView::changeEvent(QEvent *event)
{
    SettingsNavigationContainer::changeEvent(event);
    // Icons, swatches and the error text hold colours worked out by render(), so a new palette
    // needs a full pass. The palette that render() sets on m_error raises its event on that label
    // and not on this page, so this does not loop.
    if (event->type() == QEvent::PaletteChange && m_error)
        render();
}

// Replaces the whole state and draws it without sending anything: a request in it is just shown,
// and waits for Retry.
void TransactionColorsView::showState(const TransactionColorsState &state)
{
    m_state = state;
    render();
}

// m_state records the change before save() asks for it. A refusal, whether for missing rights, a
// busy store, a waiting request or the same colour, ends here with nothing sent.
void TransactionColorsView::choose(const QString &colorID)
{
    if (!m_state.choose(colorID, facts()))
        return;
    auto task = save();
    Q_UNUSED(task);
}

// Sends the pending request, both the first time and on a retry. Each run that gets past
// beginSave() on a living page ends in saveSucceeded() or saveFailed(); otherwise m_saving would
// stay set and the page would remain locked.
QCoro::Task<void> TransactionColorsView::save()
{
    const std::optional<ColorRequest> request = m_state.beginSave(facts());
    if (!request)
        co_return;
    // Drawn before the wait, so the saving line appears and the controls are locked while the
    // store works.
    render();
    // The page may be deleted during the wait. After it, self must be tested before any member is
    // touched, and the store is reached through a local pointer.
    const QPointer<TransactionColorsView> self(this);
    LedgerStore *store = &m_store;
    std::exception_ptr failure;
    try {
        co_await store->setTransactionColor(request->kind, request->colorID);
    } catch (...) {
        // Kept for later, so that the check for a deleted page comes before either outcome is
        // handled.
        failure = std::current_exception();
    }
    // A page closed meanwhile drops its change; nothing is sent later on its behalf.
    if (!self)
        co_return;
    // The mutation helper judges whether the change may have been saved in spite of the error. If
    // so, the request is kept and Retry appears; if not, it is dropped and the palette opens
    // again.
    if (failure)
        m_state.saveFailed(managementMutationIsUncertain(failure),
                           ledgerError(failure, store->locale()));
    else
        m_state.saveSucceeded();
    render();
}

// Writes the whole page from m_state and the store, whatever changed, so callers need not know
// which widgets are affected. The facts are read once, so all widgets show the same moment.
void TransactionColorsView::render()
{
    const TransactionColorsFacts now = facts();
    const QString locale = m_store.locale();
    const auto scheme = LedgerTheme::scheme(palette());
    const QMap<QString, QString> chosen = now.chosen.value_or(QMap<QString, QString>());
    const bool choices = m_state.choicesEnabled(now);
    for (auto row = m_kindRows.cbegin(); row != m_kindRows.cend(); ++row) {
        const QString &kind = row.key();
        const std::optional<TransactionColorOption> option
            = TransactionColorOptions::option(now.colorID(kind));
        auto *kindRow = static_cast<TransactionKindRow *>(row.value());
        // A colour id that is not among the options leaves the name empty; the row then shows just
        // its title and swatch colour.
        kindRow->setLook(colorsKindTitle(kind, locale), option ? option->name(locale) : QString(),
                         LedgerTheme::transaction(kind, scheme, chosen));
        kindRow->setChecked(kind == m_state.editingKind());
        kindRow->setEnabled(choices);
    }
    const QString editing = m_state.editingKind();
    const QString current = now.colorID(editing);
    for (const TransactionColorOption &option : TransactionColorOptions::options()) {
        // The map was filled from the same option list in the constructor, which is why the lookup
        // is used without a null check. An option added to the list later in the run would break
        // that.
        auto *cell = static_cast<TransactionColorCell *>(m_colorButtons.value(option.id));
        // Passes a map with one entry, as if this option were already chosen for the editing kind.
        // The cell thus shows the colour that kind would get in the current scheme.
        cell->setLook(option.name(locale),
                      LedgerTheme::transaction(editing, scheme, { { editing, option.id } }));
        cell->setChecked(option.id == current);
        cell->setEnabled(choices);
    }
    m_paletteHeader->setText(colorsKindTitle(editing, locale) + QStringLiteral(" · ")
                             + TransactionColorsCopy::text(QStringLiteral("choose"), locale));
    m_restore->setEnabled(m_state.restoreEnabled(now));
    m_savingRow->setVisible(m_state.saving());
    m_unknown->setVisible(m_state.retryShown());
    m_retry->setVisible(m_state.retryShown());
    // Retry can be visible and still disabled: a waiting request shows it, while a busy store
    // holds it back.
    m_retry->setEnabled(m_state.idleEnough(now));
    m_close->setEnabled(m_state.idleEnough(now));
    m_error->setVisible(m_state.error().has_value());
    m_error->setText(m_state.error().value_or(QString()));
    QPalette danger = m_error->palette();
    danger.setColor(QPalette::WindowText, LedgerTheme::danger(scheme));
    m_error->setPalette(danger);

    // The two locks differ on a request that waits for its resend. Embedded, it still holds the
    // settings navigation, but the page can be dismissed, which gives the request up. A running
    // save or a busy store blocks both.
    publishNavigationLock(m_state.navigationLock(now, isEmbedded()));
    setDismissalBlocked(m_state.saving() || now.storeBusy);
}

QAbstractButton *TransactionColorsView::kindRow(const QString &kind) const
{
    // An unknown kind gives a null pointer, and kindColorName() relies on that.
    return m_kindRows.value(kind);
}

QAbstractButton *TransactionColorsView::colorButton(const QString &colorID) const
{
    return m_colorButtons.value(colorID);
}

QString TransactionColorsView::kindColorName(const QString &kind) const
{
    // Casting a null pointer leaves it null, so the check below covers an unknown kind.
    const auto *row = static_cast<const TransactionKindRow *>(m_kindRows.value(kind));
    return row ? row->colorName() : QString();
}

// Collects the texts of labels alone; the painted rows and cells and the buttons are not labels
// and are left out. isVisibleTo() asks whether a label would show if the page did, so this also
// works before the page is on screen.
QStringList TransactionColorsView::visibleTexts() const
{
    QStringList texts;
    for (const QLabel *label : content()->findChildren<QLabel *>()) {
        if (label->isVisibleTo(this) && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}
