/*
 * Shows the categories a transaction form can choose from, with a search field, a switch between
 * the pinned categories and the whole directory, and an empty state in the list's place. The form
 * model holds the search text, the pinned-only mode and the choice; the widgets only mirror them.
 * User input goes from the widgets' signals into model setters, and render() brings the result
 * back by reading the model afresh. No handler here calls render() itself, so it has to run after
 * a model change for the page to follow. Icons are the exception: they are also redrawn when the
 * palette changes.
 */
#include "entry/EntryCategoryBrowser.h"

#include "entry/EntryStatusViews.h"
#include "entry/TransactionFormModel.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "rules/CategoryDirectory.h"
#include "shared/CategoryLibraryCopy.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

// ---- Browser ----------------------------------------------------------------------------------

EntryCategoryBrowser::EntryCategoryBrowser(TransactionFormModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_back(new QPushButton), m_search(new QLineEdit),
      m_add(new QPushButton), m_pinsSwitch(new QToolButton), m_count(new QLabel),
      m_hint(new QLabel), m_feedback(new EntryNoticeLines), m_list(new EntryCategoryList),
      m_rows(new EntryCategoryRows(this)), m_delegate(new EntryCategoryRowDelegate(this)),
      m_empty(new EmptyLedgerView(QString(), QString(), QStringLiteral("magnifyingglass"))),
      m_clear(new QPushButton)
{
    m_back->setFlat(true);
    m_back->setMinimumHeight(44);
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(140);
    m_add->setFlat(true);
    m_add->setMinimumHeight(44);
    m_add->setFont(LedgerTextSize::font(m_add->font(), LedgerTextSize::TextStyle::subheadline));
    m_pinsSwitch->setAutoRaise(true);
    m_pinsSwitch->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pinsSwitch->setMinimumHeight(44);
    // Plain text keeps markup characters in a label from being read as formatting. The colour is
    // set as a palette role, so it follows a palette change without help from recolor().
    for (QLabel *label : { m_count, m_hint }) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(LedgerTextSize::font(label->font(), LedgerTextSize::TextStyle::caption));
        label->setForegroundRole(QPalette::PlaceholderText);
    }
    // Must come after the loop: before it, m_count still has its default font and the switch would
    // not match the caption beside it.
    m_pinsSwitch->setFont(m_count->font());

    m_list->setModel(m_rows);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    // Rows may differ in height because names wrap, so the view must measure each one. Adjust lays
    // them out again when the width changes, which is what lets wrapping stand in for the
    // horizontal scroll bar.
    m_list->setUniformItemSizes(false);
    m_list->setWordWrap(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view keeps no selection of its own. The chosen category is a flag in the row data, set
    // by render() from the model's categoryID().
    m_list->setSelectionMode(QAbstractItemView::NoSelection);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 16, 0);
    header->addWidget(m_back);
    header->addStretch(1);

    auto *searchRow = new LedgerAdaptivePair(m_search, m_add, 12, 8);
    auto *searchBox = new QVBoxLayout;
    searchBox->setContentsMargins(16, 0, 16, 0);
    searchBox->addWidget(searchRow);

    auto *pinLine = new LedgerAdaptivePair(m_pinsSwitch, m_count, 8, 2);
    auto *pins = new QVBoxLayout;
    pins->setContentsMargins(16, 0, 16, 0);
    pins->setSpacing(6);
    pins->addWidget(pinLine);
    pins->addWidget(m_hint);
    pins->addWidget(m_feedback);

    auto *emptyContent = new QWidget;
    auto *empty = new QVBoxLayout(emptyContent);
    empty->addStretch(1);
    // Centred between stretches rather than by alignment: a column asks an aligned item's height
    // at the column's whole width, and the state's lines, narrower, need more than that.
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(m_empty);
    centred->addStretch(1);
    empty->addLayout(centred);
    empty->addWidget(m_clear, 0, Qt::AlignHCenter);
    empty->addStretch(1);
    // Where the list's place is lower than the empty state (a long search named in its message,
    // a large text size), the state scrolls instead of being cut.
    m_emptyBox = verticalScroll(emptyContent);
    auto *listStack = new QStackedLayout;
    // StackAll lets both pages share one place without the layout hiding the one that isn't
    // current; render() decides by setVisible() which of them is seen.
    listStack->setStackingMode(QStackedLayout::StackAll);
    listStack->addWidget(m_emptyBox);
    listStack->addWidget(m_list);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(header);
    layout->addLayout(searchBox);
    layout->addLayout(pins);
    layout->addLayout(listStack, 1);

    connect(m_back, &QPushButton::clicked, this, [this] { m_model.setChoosingCategory(false); });
    // textEdited is emitted for the user's edits but not for setText(), so when render() writes
    // the model's search into the field it does not come back here as a new search.
    connect(m_search, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model.setCategorySearch(text); });
    // The current search text is handed on as the start of the new category, so a name that was
    // searched for need not be typed again.
    connect(m_add, &QPushButton::clicked, this,
            [this] { m_model.beginCategoryCreation(m_model.categorySearch()); });
    connect(m_pinsSwitch, &QToolButton::clicked, this,
            [this] { m_model.setShowingPinnedCategories(!m_model.showingPinnedCategories()); });
    connect(m_clear, &QPushButton::clicked, this, [this] { m_model.setCategorySearch(QString()); });
    connect(m_list, &EntryCategoryList::chooseRequested, this,
            [this](const QString &id) { m_model.selectCategory(id); });
    connect(m_list, &EntryCategoryList::pinRequested, this,
            [this](const QString &id) { m_model.pinCategory(id); });
    // The scheme is read from the palette at each call, so the delegate gets colours for the
    // current theme without being given a new function after a change.
    m_delegate->setKindColor([this](const QString &kind) {
        return entryKindColor(m_model.store(), kind, LedgerTheme::scheme(palette()));
    });
    recolor();
}

// Rebuilds texts, rows and visibility from the model on each call, keeping nothing from the
// previous one, so it can be repeated at any time.
void EntryCategoryBrowser::render()
{
    const QString locale = m_model.locale();
    m_back->setText(EntryCopy::text(QStringLiteral("back"), locale));
    m_search->setPlaceholderText(EntryWords::text(QStringLiteral("searchCategory"), locale));
    // Writing only on a difference protects typing: setText() moves the cursor to the end, so
    // correcting a letter in the middle of a word would throw the caret out of place at each
    // keystroke.
    if (m_search->text() != m_model.categorySearch())
        m_search->setText(m_model.categorySearch());
    m_add->setText(CategoryLibraryCopy::text(QStringLiteral("add"), locale));
    m_add->setVisible(m_model.canAddCategory());

    const bool pinnedOnly = m_model.showingPinnedCategories();
    // The switch is labelled with the list a click leads to, and its accessible description names
    // the list shown now. With pins showing, the label is "showCompanyDirectory" and the
    // description "showPersonalPins".
    m_pinsSwitch->setText(EntryCopy::text(pinnedOnly ? QStringLiteral("showCompanyDirectory")
                                                     : QStringLiteral("showPersonalPins"),
                                          locale));
    m_pinsSwitch->setAccessibleDescription(EntryCopy::text(
        pinnedOnly ? QStringLiteral("showPersonalPins") : QStringLiteral("showCompanyDirectory"),
        locale));
    // With three active pins this reads as the caption, a middle dot and "3 / 8". Only the count
    // is formatted for the locale; the 8 is fixed text and does not follow the model.
    m_count->setText(EntryCopy::text(QStringLiteral("pinnedCount"), locale)
                     + QStringLiteral(" \u00B7 ")
                     + QLocale(locale).toString(m_model.activePinCount()) + QStringLiteral(" / 8"));
    m_hint->setText(EntryCopy::text(QStringLiteral("personalPinsOnly"), locale));
    m_feedback->setLines(EntryStatusLines::pinFeedback(m_model));
    recolor();

    const auto &snapshot = m_model.store().snapshot();
    // Without a snapshot the directory is built over an empty list, so the lookup below never
    // reaches into a missing one.
    const CategoryDirectory directory(snapshot ? snapshot->categories : QList<Category>());
    const QList<QString> &pinned = m_model.preferences().pinnedCategoryIDs;
    QList<EntryCategoryRows::Row> rows;
    // Rows keep the order matchingCategories() gives. The last field joins the pin action with the
    // path name, so a pinned row gets the "unpin" word followed by its own name and can be told
    // from its neighbours.
    for (const Category &category : m_model.matchingCategories()) {
        const QString name = directory.pathName(category, locale);
        const bool isPinned = pinned.contains(category.id);
        rows.append(
            { category, name, category.id == m_model.categoryID(), isPinned,
              EntryCopy::text(isPinned ? QStringLiteral("unpin") : QStringLiteral("pin"), locale)
                  + QLatin1Char(' ') + name });
    }
    m_rows->setRows(rows);

    // Exactly one of the two stacked pages is shown. Both calls must stay paired, since the layout
    // would otherwise leave the pages lying over each other.
    const bool empty = rows.isEmpty();
    m_emptyBox->setVisible(empty);
    m_list->setVisible(!empty);
    const QString search = m_model.categorySearch();
    // The "no pins" wording needs both the pinned list and an empty search. A search for "abc"
    // without results says "noCategoryMatch" in either list and passes "abc" along to be shown
    // with it.
    m_empty->setTexts(EntryCopy::text(pinnedOnly && search.isEmpty()
                                          ? QStringLiteral("noPersonalPins")
                                          : QStringLiteral("noCategoryMatch"),
                                      locale),
                      search);
    m_clear->setText(EntryCopy::text(QStringLiteral("clearSearch"), locale));
    m_clear->setVisible(!search.isEmpty());
    // Disabling the browser disables its children too, so while the model is locked the back
    // button, search and list all stop taking input.
    setEnabled(!m_model.locked());
}

// The icons are made for one accent colour, so they have to be made again when the scheme changes.
// The switch's icon also depends on the pinned-only mode, which is why render() calls this as
// well; like the label, it stands for the list a click leads to.
void EntryCategoryBrowser::recolor()
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    const QColor accent = LedgerTheme::accent(scheme);
    m_back->setIcon(SymbolIcon::icon(QStringLiteral("chevron.left"), accent));
    m_add->setIcon(SymbolIcon::icon(QStringLiteral("plus"), accent));
    m_pinsSwitch->setIcon(SymbolIcon::icon(m_model.showingPinnedCategories()
                                               ? QStringLiteral("square.grid.2x2")
                                               : QStringLiteral("pin"),
                                           accent));
}

void EntryCategoryBrowser::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the icons need renewing here; texts and rows do not depend on the palette and wait for
    // the next render().
    if (event->type() == QEvent::PaletteChange)
        recolor();
}
