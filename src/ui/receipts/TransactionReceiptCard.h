#pragma once

#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "receipts/TransactionReceiptDocument.h"

#include <QWidget>

#include <optional>

class QBoxLayout;
class QLabel;
class QSpacerItem;

// The one picture of a digital receipt: wordmark, headline, the account legs with their signed
// amounts, who recorded it and when, reference, note and record id. It only displays; every
// text comes from the document as it stands, captions in the document's own locale. On screen
// it follows the window's scheme and text size; the shared image fixes both (`Appearance`).
class TransactionReceiptCard : public QWidget
{
    Q_OBJECT

public:
    struct Appearance
    {
        LedgerTheme::ColorScheme scheme;
        double textScale; // 1 is the standard text size
    };

    explicit TransactionReceiptCard(const TransactionReceiptDocument &document,
                                    QWidget *parent = nullptr,
                                    std::optional<Appearance> fixed = std::nullopt);

    [[nodiscard]] const TransactionReceiptDocument &document() const { return m_document; }
    [[nodiscard]] LedgerTheme::ColorScheme scheme() const;
    // Whether the receipt label sits below the wordmark because the width is too small.
    [[nodiscard]] bool isHeaderStacked() const { return m_stacked; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    static constexpr int kPadding = 20;
    static constexpr int kCornerRadius = 12;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    void applyColours();
    void arrangeHeader(int width);
    [[nodiscard]] double textScale() const;
    // A text style of the interface's ramp, or a size the card gives in standard points, at the
    // card's text size.
    [[nodiscard]] QFont font(LedgerTextSize::TextStyle style) const;
    [[nodiscard]] QFont font(double points, QFont::Weight weight) const;
    QLabel *text(const QString &value, const QFont &drawn, bool secondary);
    void field(const QString &caption, const QString &value);

    TransactionReceiptDocument m_document;
    std::optional<Appearance> m_fixed;
    bool m_stacked = false;
    bool m_applying = false;
    QBoxLayout *m_column = nullptr;
    QBoxLayout *m_header = nullptr;
    QSpacerItem *m_headerGap = nullptr;
    QWidget *m_wordmark = nullptr;
    QLabel *m_receiptLabel = nullptr;
    QLabel *m_statusIcon = nullptr;
    QList<QLabel *> m_secondary;
    QList<QWidget *> m_rules;
};
