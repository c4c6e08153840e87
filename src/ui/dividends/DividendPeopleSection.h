#pragma once

#include "books/DividendSummary.h"
#include "shared/DividendSharedViews.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

class LedgerStore;

// The participants of one currency with their net paid amount in the page's scope and what is
// payable and unapplied today: a four-column table when the section is wide enough, compact cards
// otherwise. Tapping a participant asks the page to open their detail.
class DividendPeopleSection : public DividendSection
{
    Q_OBJECT

public:
    DividendPeopleSection(const LedgerStore &store, const DividendState &state,
                          const QString &currency, std::optional<DividendSummary> current,
                          std::optional<DividendSummary> period,
                          std::function<void(const QString &)> openPerson,
                          QWidget *parent = nullptr);

    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] double valueWidth() const { return m_valueWidth; }
    [[nodiscard]] bool showsTable() const { return m_showsTable; }
    // The row buttons, in participant order.
    [[nodiscard]] QList<QAbstractButton *> rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();

    const LedgerStore &m_store;
    DividendState m_state;
    QString m_currency;
    std::optional<DividendSummary> m_current;
    std::optional<DividendSummary> m_period;
    std::function<void(const QString &)> m_openPerson;
    double m_valueWidth = 96;
    double m_reportWidth = 0;
    bool m_showsTable = false;
    QWidget *m_body = nullptr;
    QList<QAbstractButton *> m_rows;
};
