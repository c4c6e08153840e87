#pragma once

#include "dashboard/CurrencyFundsData.h"
#include "finance/FundsComparison.h"
#include "period/LedgerFlowDirection.h"

#include <QHash>
#include <QMap>
#include <QWidget>

#include <optional>

class DashboardFigureButton;
class DashboardPanel;
class QHBoxLayout;
class QLabel;
class LedgerFigureLabel;
class QScrollArea;

// The card of one currency: its name and book balance (which open the currency's funds), the
// period's income and expenses with their change against the compared range, and the surplus
// (each opening its records). A note follows when a figure of the period is missing.
class CurrencyReportCard : public QWidget
{
    Q_OBJECT

public:
    CurrencyReportCard(const CurrencyFundsSummary &row,
                       const std::optional<FundsComparison> &comparison, const QString &locale,
                       const QMap<QString, QString> &transactionColors = {},
                       QWidget *parent = nullptr);

    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] DashboardFigureButton *headButton() const { return m_head; }
    [[nodiscard]] DashboardFigureButton *incomeButton() const { return m_income; }
    [[nodiscard]] DashboardFigureButton *expenseButton() const { return m_expense; }
    [[nodiscard]] DashboardFigureButton *surplusButton() const { return m_surplus; }
    [[nodiscard]] QString balanceText() const;
    [[nodiscard]] QString noteText() const;
    // Of the fixed width the row gives it, a card asks for the height its wrapped texts take.
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void openCurrency();
    void openMetric(const QString &title, const QSet<QString> &ids, LedgerFlowDirection flow);

protected:
    void changeEvent(QEvent *event) override;

private:
    DashboardFigureButton *activityMetric(const QString &title, std::optional<qint64> amount,
                                          const MetricComparison *metric, const QSet<QString> &ids,
                                          const QString &kind, LedgerFlowDirection flow);
    void applyColors();

    QString m_currency;
    QString m_locale;
    QMap<QString, QString> m_colors;
    DashboardPanel *m_panel;
    DashboardFigureButton *m_head = nullptr;
    DashboardFigureButton *m_income = nullptr;
    DashboardFigureButton *m_expense = nullptr;
    DashboardFigureButton *m_surplus = nullptr;
    LedgerFigureLabel *m_balance = nullptr;
    QLabel *m_note = nullptr;
    QList<QPair<QLabel *, QString>> m_colored; // label, colour kind ("" ink, "muted")
};

// The funds of a period, one card per currency side by side, all of one width, in one row that
// scrolls sideways when the cards do not fit and comes to rest on a card's edge. A note under it
// tells when the compared history is incomplete. Both page kinds that show funds embed it with
// their rows and comparisons.
class DashboardFundsView : public QWidget
{
    Q_OBJECT

public:
    DashboardFundsView(QWidget *parent = nullptr);

    void setData(const QList<CurrencyFundsSummary> &rows,
                 const QHash<QString, FundsComparison> &comparisons, const QString &locale,
                 const QMap<QString, QString> &transactionColors = {});

    [[nodiscard]] qreal cardWidth() const;
    [[nodiscard]] QList<CurrencyReportCard *> cards() const { return m_cards; }
    [[nodiscard]] QString noteText() const;
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    // The height its row and note take at its width: a page holds the view to its hint.
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void openCurrency(const QString &currency);
    void openMetric(const QString &currency, const QString &title, const QSet<QString> &ids,
                    LedgerFlowDirection flow);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutCards();
    // The card row's height at `width`: the tallest card at the width each card takes there,
    // and the scroll bar when the cards are wider than `width`.
    [[nodiscard]] int rowHeight(int width) const;
    [[nodiscard]] QList<int> cardEdges() const;
    void scrollTo(int offset);
    void stepBy(int steps);
    void settle();

    qreal m_availableWidth = 0;
    QScrollArea *m_scroll;
    QWidget *m_strip;
    QHBoxLayout *m_stripLayout;
    int m_wheelAngle = 0;
    QLabel *m_note;
    QList<CurrencyReportCard *> m_cards;
};
