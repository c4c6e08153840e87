/*
 * Lays out categories as clickable tiles and passes their clicks and pin requests on as signals.
 * The grid builds a tile per category, measures one cell width for all the labels and gives that
 * to its layout. The tile measures its wrapped label the same way for its height and for painting,
 * so the two must change together. Chosen, pinned and colour states are pushed in from outside:
 * after setCategories() rebuilds the tiles, setSelection() and setKindColors() have to run again.
 */
#include "entry/EntryCategoryGrid.h"

#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerTextMetrics.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/PopupMenu.h"
#include "foundation/ShellFonts.h"
#include "foundation/SymbolIcon.h"
#include "shared/EntryCopy.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int kTilePadding = 6;
constexpr int kMinimumTileHeight = 46;
constexpr int kSymbolLabelSpacing = 2;

} // namespace

EntryCategoryTile::EntryCategoryTile(const Category &category, const QString &label,
                                     QWidget *parent)
    : QAbstractButton(parent), m_category(category)
{
    setText(label);
    setToolTip(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // Not fixed in height: a fixed policy caps the tile at its one-line hint, and a label that
    // wraps in a narrow cell would be cut off instead of making the row taller.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// A tile that was never chosen leaves at the first test, because m_chosen starts false, and so
// never becomes checkable. Once chosen it stays checkable, and later calls only move the checked
// flag.
void EntryCategoryTile::setChosen(bool chosen)
{
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    // The chosen tile reads as selected to assistive technology as well.
    setCheckable(true);
    setChecked(chosen);
    update();
}

void EntryCategoryTile::setKindColor(const QColor &color)
{
    m_kindColor = color;
    update();
}

void EntryCategoryTile::setLabelSize(double points)
{
    // The size feeds both sizeHint() and heightForWidth(), so the layout has to ask again.
    m_labelSize = points;
    updateGeometry();
}

QFont EntryCategoryTile::labelFont() const
{
    return ShellFonts::sized(font(), m_labelSize);
}

int EntryCategoryTile::symbolSize() const
{
    return LedgerTextSize::isAccessibilitySize() ? 18 : 14;
}

QSize EntryCategoryTile::sizeHint() const
{
    // The label wraps, so the tile asks for the grid's own measure of it (its longest word or a
    // third of it), not for the whole label on one line.
    const int width
        = int(std::ceil(LedgerTextMetrics::gridCellWidth(QStringList{ text() }, m_labelSize, 12)));
    return QSize(width, heightForWidth(width));
}

QSize EntryCategoryTile::minimumSizeHint() const
{
    return QSize(44, kMinimumTileHeight);
}

int EntryCategoryTile::heightForWidth(int width) const
{
    // At width 60 the text gets 60 - 12 = 48 pixels. With a 14-pixel symbol, a text 15 high gives
    // 14 + 2 + 15 + 12 = 43, raised to the minimum 46; a text 30 high gives 58. The floor of 1
    // keeps the text width positive in a very narrow cell.
    const int textWidth = std::max(width - 2 * kTilePadding, 1);
    const int textHeight = LedgerWrappedText::height(text(), labelFont(), textWidth);
    return std::max(kMinimumTileHeight,
                    symbolSize() + kSymbolLabelSpacing + textHeight + 2 * kTilePadding);
}

void EntryCategoryTile::paintEvent(QPaintEvent *)
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    const QColor ink = m_chosen ? m_kindColor : LedgerTheme::ink(scheme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel border on whole pixels; on the bare edge half of
    // the line would fall outside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_chosen) {
        QColor fill = m_kindColor;
        fill.setAlphaF(0.08);
        painter.setPen(QPen(m_kindColor, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(frame, 5, 5);
    }
    if (hasFocus()) {
        painter.setPen(QPen(LedgerTheme::accent(scheme), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 5, 5);
    }
    const int textWidth = std::max(width() - 2 * kTilePadding, 1);
    const int textHeight = LedgerWrappedText::height(text(), labelFont(), textWidth);
    const int contentHeight = symbolSize() + kSymbolLabelSpacing + textHeight;
    // Centres symbol and label as one block. Content 31 high in a tile of 46 starts at 7; when the
    // tile is too short the top stays at 6, so the overflow goes to the bottom and the symbol
    // remains visible.
    const int top = std::max(kTilePadding, (height() - contentHeight) / 2);
    const QSize symbol(symbolSize(), symbolSize());
    painter.drawPixmap(QPoint((width() - symbol.width()) / 2, top),
                       SymbolIcon::pixmap(m_category.symbol, symbol, ink, devicePixelRatioF()));
    painter.setPen(ink);
    LedgerWrappedText::draw(
        &painter,
        QRect(kTilePadding, top + symbol.height() + kSymbolLabelSpacing, textWidth, textHeight),
        text(), labelFont(), Qt::AlignHCenter | Qt::AlignTop);
}

void EntryCategoryTile::contextMenuEvent(QContextMenuEvent *event)
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    // Not held open under this handler: the sheet may go while the menu is up.
    auto *menu = new QMenu(this);
    QAction *action = menu->addAction(
        SymbolIcon::icon(m_pinned ? QStringLiteral("pin.slash") : QStringLiteral("pin"),
                         LedgerTheme::ink(scheme)),
        EntryCopy::text(m_pinned ? QStringLiteral("unpin") : QStringLiteral("pin"), m_locale));
    // Only asks for the change. m_pinned keeps its value until the grid's setSelection() passes
    // the new pinned ids.
    connect(action, &QAction::triggered, this, [this] { emit pinRequested(m_category.id); });
    popUpMenu(menu, event->globalPos());
}

void EntryCategoryTile::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

// The 60-pixel cell is a starting value, matching m_cellWidth; setCategories() replaces this
// layout with one measured from the labels.
EntryCategoryGrid::EntryCategoryGrid(QWidget *parent)
    : QWidget(parent), m_layout(new LedgerAdaptiveGridLayout(60, 4, 6, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void EntryCategoryGrid::setCategories(const QList<Category> &categories,
                                      const QMap<QString, QString> &labels, const QString &locale)
{
    if (categories == m_categories && labels == m_labels && locale == m_locale)
        return;
    m_categories = categories;
    m_labels = labels;
    m_locale = locale;
    // Tile pointers obtained earlier from tiles() or tile() are dangling after this, so callers
    // must fetch them again.
    qDeleteAll(m_tiles);
    m_tiles.clear();

    const double labelSize = LedgerTextSize::scaled(12);
    // One width for all cells, rounded up so that a fractional measure does not take a pixel from
    // the text.
    m_cellWidth = std::ceil(LedgerTextMetrics::gridCellWidth(labels.values(), labelSize, 12));
    // A widget holds one layout at a time, so the old one has to go before the new one is
    // installed on this widget.
    delete m_layout;
    m_layout = new LedgerAdaptiveGridLayout(m_cellWidth, 4, 6, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    for (const Category &category : categories) {
        auto *tile = new EntryCategoryTile(category, labels.value(category.id), this);
        // Set directly through friendship; the tile reads it when it words its context menu.
        tile->m_locale = locale;
        tile->setLabelSize(labelSize);
        // The id is captured by value, since the loop's category reference does not last until a
        // click.
        connect(tile, &QAbstractButton::clicked, this,
                [this, id = category.id] { emit categoryChosen(id); });
        connect(tile, &EntryCategoryTile::pinRequested, this, &EntryCategoryGrid::pinRequested);
        m_layout->addWidget(tile);
        // Shown now, not when the layout gets round to it: a hidden tile takes no room, and the
        // directory sizes its scroll area from this grid's height right after the rebuild.
        tile->setVisible(true);
        m_tiles.append(tile);
    }
    updateGeometry();
}

void EntryCategoryGrid::setSelection(const QString &selectedID, const QList<QString> &pinnedIDs)
{
    // An id that matches no tile leaves none chosen, which is also how an earlier choice is
    // cleared.
    for (EntryCategoryTile *tile : std::as_const(m_tiles)) {
        tile->setChosen(tile->categoryID() == selectedID);
        tile->setPinned(pinnedIDs.contains(tile->categoryID()));
    }
}

void EntryCategoryGrid::setKindColors(const std::function<QColor(const QString &kind)> &color)
{
    // The function is called for each tile, so it must hold a target as soon as the grid has
    // tiles.
    for (EntryCategoryTile *tile : std::as_const(m_tiles))
        tile->setKindColor(color(tile->m_category.kind));
}

EntryCategoryTile *EntryCategoryGrid::tile(const QString &categoryID) const
{
    for (EntryCategoryTile *tile : m_tiles) {
        if (tile->categoryID() == categoryID)
            return tile;
    }
    // Null for an id that has no tile in the current set.
    return nullptr;
}
