#pragma once

#include "dividends/DividendDetailData.h"

#include <QAbstractButton>

// The row of one allocation in the dividends page's list: period and settlement state, then the
// entitlement, the settled and the payable amounts and a chevron. The whole row is the button
// that opens the allocation.
class DividendBatchReportRow : public QAbstractButton
{
    Q_OBJECT

public:
    DividendBatchReportRow(const DividendBatch &batch, const DividendState &book,
                           const QString &locale, QWidget *parent = nullptr);

    [[nodiscard]] const QString &batchID() const { return m_batchID; }
    [[nodiscard]] const DividendBatchReport::Texts &texts() const { return m_texts; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_batchID;
    DividendBatchReport::Texts m_texts;
    QWidget *m_content;
};
