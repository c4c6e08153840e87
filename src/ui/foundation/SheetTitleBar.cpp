#include "foundation/SheetTitleBar.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerWrappedText.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The bar's parts in the order leading button, title, trailing button.
class SheetTitleBarLayout : public LedgerAdaptiveLayoutBase
{
public:
    SheetTitleBarLayout(QLabel *title, QWidget *parent)
        : LedgerAdaptiveLayoutBase(parent), m_title(title)
    {
    }

    [[nodiscard]] bool titleBeside(double width) const
    {
        return m_bar.titleBesideButtons(queries(), titleLeastWidth(), width);
    }

protected:
    [[nodiscard]] QSizeF geometrySize(std::optional<double> width) const override
    {
        return m_bar.size(queries(), titleLeastWidth(), width);
    }
    [[nodiscard]] QList<QRectF> geometryFrames(const QRectF &bounds) const override
    {
        return m_bar.place(queries(), titleLeastWidth(), bounds);
    }

private:
    // The title's longest word, which it must hold on a line of its own.
    [[nodiscard]] double titleLeastWidth() const
    {
        const QMargins margins = m_title->contentsMargins();
        return LedgerWrappedText::widestWordWidth(m_title->text(), m_title->font()) + margins.left()
            + margins.right() + 2 * m_title->margin() + 1;
    }

    QLabel *m_title;
    AdaptiveGeometry::TitleBarLayout m_bar;
};

} // namespace

SheetTitleBar::SheetTitleBar(QAbstractButton *leading, QLabel *title, QAbstractButton *trailing,
                             QWidget *parent)
    : QWidget(parent), m_title(title)
{
    setObjectName(QStringLiteral("sheetTitleBar"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    auto *layout = new SheetTitleBarLayout(title, this);
    layout->addWidget(leading);
    layout->addWidget(title);
    if (trailing)
        layout->addWidget(trailing);
    // Its height follows its width through the layout; a fixed policy would hold it to one line's.
}

bool SheetTitleBar::titleBesideButtons() const
{
    return static_cast<const SheetTitleBarLayout *>(layout())->titleBeside(width());
}

QHBoxLayout *sheetTitleBar(QAbstractButton *leading, QLabel *title, const QMargins &margins)
{
    return sheetTitleBar(leading, title, nullptr, margins);
}

QHBoxLayout *sheetTitleBar(QAbstractButton *leading, QLabel *title, QAbstractButton *trailing,
                           const QMargins &margins)
{
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(margins);
    // In the sheet the leading button already belongs to, where the sheet has made it: the bar
    // takes the button's place in the order the keyboard goes through the sheet.
    bar->addWidget(new SheetTitleBar(leading, title, trailing, leading->parentWidget()));
    return bar;
}

void fillSheetUnderBar(QWidget *sheet, QLayout *bar, QWidget *body)
{
    auto *layout = edgeColumn(sheet, 0);
    layout->addLayout(bar);
    layout->addWidget(body, 1);
}
