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
    // Stacked blocks instead of the grid; by default at the accessibility text sizes.
    void setStacked(bool stacked);
    [[nodiscard]] bool isStacked() const { return m_stacked; }
    [[nodiscard]] QToolButton *header() const { return m_header; }
    [[nodiscard]] QStringList warningLines() const;
    // The texts of the grid's cells, row by row (header row first); empty while stacked.
    [[nodiscard]] QList<QStringList> gridTexts() const;
    // The explanation popup; built when first opened.
    [[nodiscard]] QFrame *scopePopup() const { return m_popup; }
    void toggleScope();

private:
    void rebuild();

    QString m_locale;
    QList<LedgerCurrencyFlow> m_totals;
    bool m_stacked;
    QToolButton *m_header;
    QWidget *m_figures;
    QVBoxLayout *m_column;
    QFrame *m_popup = nullptr;
    QList<QLabel *> m_warnings;
    QList<QList<QLabel *>> m_grid;
};
