#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

// One money figure as every figure page shows it: the formatted amount on one line when it fits,
// otherwise the currency code in the caption style above the signed number, which may wrap. An
// absent figure is an em dash, never zero. Assistive technology always hears the one-line text.
class OverviewAmount : public QWidget
{
    Q_OBJECT

public:
    OverviewAmount(std::optional<qint64> amount, const QString &currency, const QString &locale,
                   QWidget *parent = nullptr);

    // The one-line text: "—" without an amount; the formatted amount, with "+" after the code's
    // blank for a positive amount when asked.
    [[nodiscard]] static QString text(std::optional<qint64> amount, const QString &currency,
                                      const QString &locale, bool showsPositiveSign);
    // The one-line text without the code and its blank; "—" without an amount.
    [[nodiscard]] static QString shortText(std::optional<qint64> amount, const QString &currency,
                                           const QString &locale, bool showsPositiveSign);

    void setAmountFont(const QFont &font);
    void setColor(const QColor &color);
    void setShowsPositiveSign(bool shows);

    [[nodiscard]] QString text() const;
    // Whether the current width shows the code above the number.
    [[nodiscard]] bool isStacked() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] QFont captionFont() const;
    [[nodiscard]] int stackedHeight(int width) const;
    void updateTexts();

    std::optional<qint64> m_amount;
    QString m_currency;
    QString m_locale;
    std::optional<QColor> m_color;
    bool m_showsPositiveSign = false;
    QString m_text;
    QString m_short;
};
