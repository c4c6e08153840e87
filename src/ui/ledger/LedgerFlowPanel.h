#pragma once

#include "shared/LedgerFlowData.h"

#include <QList>
#include <QString>
#include <QWidget>

class QFrame;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The period's cash flow: a line of inflow, outflow and net per currency (stacked blocks at the
// accessibility text sizes), a header that explains what the figures cover, and a warning line
// for each currency whose figures are withheld. It shows what it is given and computes nothing.
class LedgerFlowPanel : public QWidget
{
    Q_OBJECT

public:
    LedgerFlowPanel(const QList<LedgerCurrencyFlow> &totals, const QString &locale,
                    QWidget *parent = nullptr);

    void setTotals(const QList<LedgerCurrencyFlow> &totals);
    // Stacked blocks instead of the grid at any width; by default at the accessibility text
    // sizes. Otherwise the panel stacks where it is narrower than the grid at its least.
    void setStacked(bool stacked);
    [[nodiscard]] bool isStacked() const { return m_stacked; }
    [[nodiscard]] QToolButton *header() const { return m_header; }
    [[nodiscard]] QStringList warningLines() const;
    // The texts of the grid's cells, row by row (header row first); empty while stacked.
    [[nodiscard]] QList<QStringList> gridTexts() const;
    // The explanation popup; built when first opened.
    [[nodiscard]] QFrame *scopePopup() const { return m_popup; }
    void toggleScope();

    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    // Stacks or unstacks for the width the panel has.
    void arrange();
    // The least width the grid takes: each figure at its smallest, the columns' gaps between.
    [[nodiscard]] int gridLeastWidth() const;

    QString m_locale;
    QList<LedgerCurrencyFlow> m_totals;
    bool m_stacked;
    bool m_alwaysStacked;
    QToolButton *m_header;
    QWidget *m_figures;
    QVBoxLayout *m_column;
    QFrame *m_popup = nullptr;
    QList<QLabel *> m_warnings;
    QList<QList<QLabel *>> m_grid;
};
