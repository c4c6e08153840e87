#pragma once

#include "capital/CapitalOverviewData.h"
#include "capital/CapitalTabPolicy.h"

#include <QSet>
#include <QWidget>

class LedgerStore;
class QBoxLayout;
class QToolButton;

// One currency of the capital overview: the compact card of the grid, or the full section with
// the contribution panel beside (from 940 points) or above the dividend panel. Figures come from
// CapitalSectionFigures; the only thing that leaves the section is the request to open a
// participant.
class CapitalOverviewCurrencySection : public QWidget
{
    Q_OBJECT

public:
    // `expanded` holds the dividend rows the member opened, by participant id; it belongs to the
    // page so it survives new snapshots and relayouts.
    CapitalOverviewCurrencySection(LedgerStore &store, const CapitalState &book,
                                   const LedgerSnapshot &snapshot, const QString &currency,
                                   const LedgerPeriod &period, bool summaryOnly,
                                   QSet<QString> *expanded, QWidget *parent = nullptr);

    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] bool sideBySide() const { return m_sideBySide; }

signals:
    void personRequested(const CapitalPersonRoute &route);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *card(const CapitalSectionFigures &figures);
    QWidget *full(const CapitalSectionFigures &figures, const CapitalState &book);
    QWidget *contributions(const CapitalSectionFigures &figures, const CapitalState &book);
    QWidget *settlements(const CapitalSectionFigures &figures);
    QWidget *locked();
    QWidget *empty(const QString &key);
    QWidget *dividendRow(const CapitalSectionFigures &figures, const DividendParticipant &person);
    [[nodiscard]] QString text(const char *key) const;
    void arrange();

    LedgerStore &m_store;
    QString m_currency;
    LedgerPeriod m_period;
    QSet<QString> *m_expanded;
    QBoxLayout *m_panels = nullptr;
    bool m_sideBySide = false;
};
