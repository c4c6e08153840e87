#pragma once

#include <QPointer>
#include <QScrollArea>

// The flow panel's place on the ledger page: as tall as the panel needs at the page's width
// while the page has the room, and scrolling when it has not (the lines of a panel stacked at a
// large text size can outgrow a short window), so that its lines are never pressed together.
class LedgerFlowScroll : public QScrollArea
{
    Q_OBJECT

public:
    explicit LedgerFlowScroll(QWidget *content, QWidget *parent = nullptr);

    // Never taller than `share` of `page`'s height, so that the records below keep their room.
    void limitToShareOf(QWidget *page, double share);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_page;
    double m_share = 1;
};
