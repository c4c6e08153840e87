#pragma once

#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerWrappingButton.h"
#include "foundation/LedgerWrappingLabel.h"

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

// Text styles of the capital and dividend pages: the interface's one ramp, each style growing
// with the member's text size.
namespace CapitalTextStyle {
using Role = LedgerTextSize::TextStyle;
// Pixels per standard point at the member's text size.
[[nodiscard]] double scale();
// A style in its own weight where the text names none (the headline's semibold), else in `weight`.
[[nodiscard]] QFont font(Role role, QFont::Weight weight = QFont::Normal);
// A label of plain text that wraps (inside a word longer than its line too), in a role and
// optionally the muted colour.
[[nodiscard]] QLabel *label(const QString &text, Role role, bool muted = false,
                            QWidget *parent = nullptr);
// The size of a table's figures: 15 points at the standard text size, growing with the other
// styles. An amount column is measured at it, so its figures are drawn at it too.
[[nodiscard]] double tableFigureSize();
[[nodiscard]] QFont tableFigureFont(QFont::Weight weight = QFont::Normal);
// A name or title in a role and weight: on one line where its place allows, wrapped (inside a
// word too) where not, so a name at its field's limit never widens its page.
[[nodiscard]] LedgerWrappingLabel *nameLabel(const QString &text, Role role,
                                             QFont::Weight weight = QFont::Normal,
                                             QWidget *parent = nullptr);
} // namespace CapitalTextStyle

// A label and its value side by side, stacked when they do not fit: the look of every read-only
// value of the capital and dividend editors. The label is muted, both wrap.
class CapitalReadOnlyRow : public QWidget
{
    Q_OBJECT

public:
    CapitalReadOnlyRow(const QString &label, const QString &value, QWidget *parent = nullptr);
    // A label beside a widget of the caller's (a field, a switch).
    CapitalReadOnlyRow(const QString &label, QWidget *value, QWidget *parent = nullptr);

    [[nodiscard]] QString labelText() const;
    [[nodiscard]] QString valueText() const;
    // Sets the label and a text value in `role` where the row stands in a block of that style.
    void setTextStyle(CapitalTextStyle::Role role);
    // Digits of one width in the value, for figures read down a column.
    void setMonospacedDigits();

private:
    QLabel *m_label;
    QLabel *m_value = nullptr;
};

// An information symbol beside a title and a message, both CapitalCopy keys; no frame of its own.
class CapitalFeatureBanner : public QWidget
{
    Q_OBJECT

public:
    CapitalFeatureBanner(const QString &locale, const QString &titleKey, const QString &messageKey,
                         QWidget *parent = nullptr);
};

// A titled block of a capital page: the title, an optional detail line below it, then the
// content stacked at the leading edge `spacing` points apart.
class CapitalSection : public QWidget
{
    Q_OBJECT

public:
    CapitalSection(const QString &title, const std::optional<QString> &detail, double spacing,
                   QWidget *parent = nullptr);

    void addWidget(QWidget *child);
    void setTitle(const QString &title);
    void setDetail(const QString &detail);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString detail() const;

signals:
    // The section's width after a layout change, for pages whose table follows it.
    void widthChanged(int width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_detail;
    QVBoxLayout *m_content;
};

// Currency cards in as many columns of at least 300 points as the width allows.
class CapitalCurrencyGrid : public QWidget
{
    Q_OBJECT

public:
    explicit CapitalCurrencyGrid(QWidget *parent = nullptr);
    void addCard(QWidget *card);
};

// The card of one currency: the code in the accent colour above the body, on the surface colour
// inside a rounded outline.
class CapitalCurrencyCard : public QWidget
{
    Q_OBJECT

public:
    explicit CapitalCurrencyCard(const QString &currency, QWidget *parent = nullptr);
    void addWidget(QWidget *child);
    [[nodiscard]] QString currency() const { return m_currency; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_currency;
    QVBoxLayout *m_body;
};

// An amount already formatted; large when emphasised. A figure is never shortened nor split: wider
// than its place, the amount wraps between its words (the code goes above the figure), and a
// figure wider than a whole line is drawn smaller, just small enough to stand whole on it.
class CapitalAmount : public LedgerWrappingLabel
{
    Q_OBJECT

public:
    CapitalAmount(const QString &value, bool emphasis, QWidget *parent = nullptr);
    // A figure in a style of its place's own (a metric's, a summary line's), kept whole the same
    // way.
    CapitalAmount(const QString &value, const QFont &font, QWidget *parent = nullptr);

    // Shows another amount, at its own size again wherever it fits.
    void setValue(const QString &value);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The font the amount is drawn in where its text has `width`.
    [[nodiscard]] QFont fontAt(int width) const;
    [[nodiscard]] int sides() const;

    QFont m_font;
};

// The face of a circular creation button: a plus on the creation colour. The title is not drawn;
// it names the button for screen readers and as its tooltip.
class CapitalNewLabel : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CapitalNewLabel(const QString &title, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One choice among the kinds of record to create: its symbol and title in the subheadline style
// at the leading edge, 8 points in from either side, on a button as wide as its list and at least
// 44 points tall. The title wraps where the list is narrower; pressed, the option fades to 60 %.
class CapitalCreationOption : public LedgerWrappingButton
{
    Q_OBJECT

public:
    CapitalCreationOption(const QIcon &symbol, const QString &title, QWidget *parent = nullptr);

    static constexpr int kPadding = 8;

protected:
    void paintEvent(QPaintEvent *event) override;
};
