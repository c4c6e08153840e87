#include "entry/EntryCategoryBrowser.h"

#include "entry/EntryStatusViews.h"
#include "entry/TransactionFormModel.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "rules/CategoryDirectory.h"
#include "shared/CategoryLibraryCopy.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "shared/LedgerCategoryIcon.h"
#include "store/LedgerStore.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 44;
constexpr int kPinSide = 44;
constexpr int kIconWidth = 20;
constexpr int kSpacing = 10;

} // namespace

// ---- Rows -------------------------------------------------------------------------------------

EntryCategoryRows::EntryCategoryRows(QObject *parent) : QAbstractListModel(parent) { }

void EntryCategoryRows::setRows(const QList<Row> &rows)
{
    if (rows == m_rows)
        return;
    if (rows.size() == m_rows.size()) {
        // Same length: a pin or the choice changed; the view keeps its scroll position.
        m_rows = rows;
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size() - 1)));
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int EntryCategoryRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant EntryCategoryRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.name;
    case IdRole:
        return row.category.id;
    case SymbolRole:
        return row.category.symbol;
    case KindRole:
        return row.category.kind;
    case ChosenRole:
        return row.chosen;
    case PinnedRole:
        return row.pinned;
    case PinLabelRole:
        return row.pinLabel;
    default:
        return {};
    }
}

// ---- Delegate ---------------------------------------------------------------------------------

QRect EntryCategoryRowDelegate::pinRect(const QRect &row)
{
    return QRect(row.right() - kPinSide + 1, row.top() + (row.height() - kPinSide) / 2, kPinSide,
                 kPinSide);
}

QSize EntryCategoryRowDelegate::sizeHint(const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    const int textWidth
        = std::max(option.rect.width() - kIconWidth - 3 * kSpacing - kPinSide - 24, 40);
    const int textHeight = option.fontMetrics
                               .boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap,
                                             index.data(Qt::DisplayRole).toString())
                               .height();
    return QSize(option.rect.width(), std::max(kRowHeight, textHeight + 12));
}

void EntryCategoryRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(option.palette);
    const bool chosen = index.data(EntryCategoryRows::ChosenRole).toBool();
    const bool pinned = index.data(EntryCategoryRows::PinnedRole).toBool();
    const QColor ink = LedgerTheme::ink(scheme);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) {
        QColor hover = LedgerTheme::selected(scheme);
        painter->fillRect(option.rect, hover);
    }
    const QRect row = option.rect;
    const QRect pin = pinRect(row);
    int x = row.left() + 4;
    // Only the chosen category shows its kind's colour.
    const QColor iconColor
        = chosen && m_color ? m_color(index.data(EntryCategoryRows::KindRole).toString()) : ink;
    const QRect icon(
        QPoint(x, row.top() + (row.height() - LedgerCategoryIcon::kFrame.height()) / 2),
        LedgerCategoryIcon::kFrame);
    LedgerCategoryIcon::paint(painter, icon, index.data(EntryCategoryRows::SymbolRole).toString(),
                              iconColor);
    x += kIconWidth + kSpacing;
    const int checkWidth = chosen ? 16 + 4 : 0;
    const QRect text(x, row.top() + 6, pin.left() - kSpacing - checkWidth - x, row.height() - 12);
    painter->setPen(ink);
    painter->setFont(option.font);
    painter->drawText(text, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextWordWrap,
                      index.data(Qt::DisplayRole).toString());
    if (chosen)
        painter->drawPixmap(QPoint(text.right() + 4, row.top() + (row.height() - 16) / 2),
                            SymbolIcon::pixmap(QStringLiteral("checkmark"), QSize(16, 16),
                                               LedgerTheme::accent(scheme),
                                               painter->device()->devicePixelRatioF()));
    const QColor pinColor = pinned ? LedgerTheme::accent(scheme) : LedgerTheme::muted(scheme);
    painter->drawPixmap(pin.center() - QPoint(8, 8),
                        SymbolIcon::pixmap(QStringLiteral("pin"), QSize(16, 16), pinColor,
                                           painter->device()->devicePixelRatioF()));
    painter->restore();
}

bool EntryCategoryRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *,
                                           const QStyleOptionViewItem &option,
                                           const QModelIndex &index)
{
    const QString id = index.data(EntryCategoryRows::IdRole).toString();
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (pinRect(option.rect).contains(mouse->position().toPoint()))
            emit pinRequested(id);
        else
            emit chooseRequested(id);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            emit chooseRequested(id);
            return true;
        }
    }
    return false;
}

bool EntryCategoryRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                         const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && pinRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(),
                           index.data(EntryCategoryRows::PinLabelRole).toString(), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// ---- Browser ----------------------------------------------------------------------------------

EntryCategoryBrowser::EntryCategoryBrowser(TransactionFormModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_back(new QPushButton), m_search(new QLineEdit),
      m_add(new QPushButton), m_pinsSwitch(new QToolButton), m_count(new QLabel),
      m_hint(new QLabel), m_feedback(new EntryNoticeLines), m_list(new QListView),
      m_rows(new EntryCategoryRows(this)), m_delegate(new EntryCategoryRowDelegate(this)),
      m_emptyBox(new QWidget),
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
    for (QLabel *label : { m_count, m_hint }) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(LedgerTextSize::font(label->font(), LedgerTextSize::TextStyle::caption));
        label->setForegroundRole(QPalette::PlaceholderText);
    }
    m_pinsSwitch->setFont(m_count->font());

    m_list->setModel(m_rows);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setUniformItemSizes(false);
    m_list->setWordWrap(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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

    auto *empty = new QVBoxLayout(m_emptyBox);
    empty->addStretch(1);
    empty->addWidget(m_empty, 0, Qt::AlignHCenter);
    empty->addWidget(m_clear, 0, Qt::AlignHCenter);
    empty->addStretch(1);
    auto *listStack = new QStackedLayout;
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
    connect(m_search, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model.setCategorySearch(text); });
    connect(m_add, &QPushButton::clicked, this,
            [this] { m_model.beginCategoryCreation(m_model.categorySearch()); });
    connect(m_pinsSwitch, &QToolButton::clicked, this,
            [this] { m_model.setShowingPinnedCategories(!m_model.showingPinnedCategories()); });
    connect(m_clear, &QPushButton::clicked, this, [this] { m_model.setCategorySearch(QString()); });
    connect(m_delegate, &EntryCategoryRowDelegate::chooseRequested, this,
            [this](const QString &id) { m_model.selectCategory(id); });
    connect(m_delegate, &EntryCategoryRowDelegate::pinRequested, this,
            [this](const QString &id) { m_model.pinCategory(id); });
    m_delegate->setKindColor([this](const QString &kind) {
        return entryKindColor(m_model.store(), kind, LedgerTheme::scheme(palette()));
    });
    recolor();
}

void EntryCategoryBrowser::render()
{
    const QString locale = m_model.locale();
    m_back->setText(EntryCopy::text(QStringLiteral("back"), locale));
    m_search->setPlaceholderText(EntryWords::text(QStringLiteral("searchCategory"), locale));
    if (m_search->text() != m_model.categorySearch())
        m_search->setText(m_model.categorySearch());
    m_add->setText(CategoryLibraryCopy::text(QStringLiteral("add"), locale));
    m_add->setVisible(m_model.canAddCategory());

    const bool pinnedOnly = m_model.showingPinnedCategories();
    m_pinsSwitch->setText(EntryCopy::text(pinnedOnly ? QStringLiteral("showCompanyDirectory")
                                                     : QStringLiteral("showPersonalPins"),
                                          locale));
    m_pinsSwitch->setAccessibleDescription(EntryCopy::text(
        pinnedOnly ? QStringLiteral("showPersonalPins") : QStringLiteral("showCompanyDirectory"),
        locale));
    m_count->setText(EntryCopy::text(QStringLiteral("pinnedCount"), locale)
                     + QStringLiteral(" \u00B7 ")
                     + QLocale(locale).toString(m_model.activePinCount()) + QStringLiteral(" / 8"));
    m_hint->setText(EntryCopy::text(QStringLiteral("personalPinsOnly"), locale));
    m_feedback->setLines(EntryStatusLines::pinFeedback(m_model));
    recolor();

    const auto &snapshot = m_model.store().snapshot();
    const CategoryDirectory directory(snapshot ? snapshot->categories : QList<Category>());
    const QList<QString> &pinned = m_model.preferences().pinnedCategoryIDs;
    QList<EntryCategoryRows::Row> rows;
    for (const Category &category : m_model.matchingCategories()) {
        const QString name = directory.pathName(category, locale);
        const bool isPinned = pinned.contains(category.id);
        rows.append(
            { category, name, category.id == m_model.categoryID(), isPinned,
              EntryCopy::text(isPinned ? QStringLiteral("unpin") : QStringLiteral("pin"), locale)
                  + QLatin1Char(' ') + name });
    }
    m_rows->setRows(rows);

    const bool empty = rows.isEmpty();
    m_emptyBox->setVisible(empty);
    m_list->setVisible(!empty);
    const QString search = m_model.categorySearch();
    m_empty->setTexts(EntryCopy::text(pinnedOnly && search.isEmpty()
                                          ? QStringLiteral("noPersonalPins")
                                          : QStringLiteral("noCategoryMatch"),
                                      locale),
                      search);
    m_clear->setText(EntryCopy::text(QStringLiteral("clearSearch"), locale));
    m_clear->setVisible(!search.isEmpty());
    setEnabled(!m_model.locked());
}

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
    if (event->type() == QEvent::PaletteChange)
        recolor();
}
