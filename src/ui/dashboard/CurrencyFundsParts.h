#pragma once

#include "shared/LedgerTypography.h"

#include <QFont>
#include <QMap>
#include <QString>
#include <QWidget>

class OverviewAmount;
class QLabel;

// The pieces of the one-currency funds sheet. Colours are named by role ("muted", "ink",
// "accent" or a transaction kind) and resolved against the palette in force, so a change of
// scheme repaints the sheet without rebuilding it.
namespace CurrencyFundsParts {

using Style = LedgerTypography::Style;

// The property naming a widget's colour role.
inline constexpr const char *kRole = "fundsColorRole";

// A plain-text label in a style and weight, wrapping unless told not to, in `role` when given.
[[nodiscard]] QLabel *label(const QString &text, Style style, QFont::Weight weight = QFont::Normal,
                            const QString &role = QString(), bool wraps = true);
// A wrapping label in the muted colour.
[[nodiscard]] QLabel *muted(const QString &text, Style style);
// An empty chevron, a symbol the size of `style` growing with the member's text size, to be
// drawn in the muted colour or, for a link, the accent colour; paintChevrons draws every chevron
// under a root.
enum class ChevronColor { muted, accent };
[[nodiscard]] QLabel *chevron(Style style, ChevronColor color);

// Resolves the colour role of every widget under `root` against its palette.
void applyColors(QWidget *root, const QMap<QString, QString> &colors);
// Draws every chevron under `root` in its colour from the palette's scheme.
void paintChevrons(QWidget *root);

// The face of an account row's balance button: the name column, then the balance and a
// chevron on the same line while they fit, else the balance under the names.
class AccountFace : public QWidget
{
public:
    AccountFace(QWidget *names, OverviewAmount *amount, QLabel *chevron);

    [[nodiscard]] bool stackedAt(int width) const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The longest line of the name column, unwrapped.
    [[nodiscard]] int namesWidth() const;
    [[nodiscard]] int amountWidth() const;
    [[nodiscard]] int namesLineWidth(int width) const;
    [[nodiscard]] int namesHeight(int width) const;

    QWidget *m_names;
    OverviewAmount *m_amount;
    QLabel *m_chevron;
};

} // namespace CurrencyFundsParts
