#pragma once

// What the benchmarks of the capital pages share: the gallery's capital company with a long
// record book, and letting a page's queued redraws and layouts run.
#include "capital/CapitalGalleryParts.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QDate>

namespace CapitalBench {

// The gallery's capital company with `records` IDR records of Lotus Capital Partners, one a day
// back from 2026-03-10 over four years, each twentieth reversed by the record made after it.
// `booked` gives each record its ledger entry on the fund account, as the service books it.
inline LedgerSnapshot recordsCompany(int records, bool booked = false)
{
    LedgerSnapshot s = CapitalGalleryParts::company();
    // Without the baseline the records reach back before, the summary adds up every one of them.
    s.capital->baselines.clear();
    QList<CapitalContribution> &book = s.capital->contributions;
    book.clear();
    const QDate last(2026, 3, 10);
    for (int i = 0; i < records; ++i) {
        CapitalContribution c;
        c.id = QStringLiteral("k%1").arg(i);
        c.participantID = QStringLiteral("p2");
        c.participantName = QStringLiteral("Lotus Capital Partners");
        c.currency = QStringLiteral("IDR");
        c.amountMinor = 1'000'00 + qint64(i % 997) * 7'919'31;
        c.date = last.addDays(-(i % 1461)).toString(Qt::ISODate);
        c.createdAt
            = c.date + QStringLiteral("T09:%1:00.000Z").arg(i % 60, 2, 10, QLatin1Char('0'));
        c.transactionID = QStringLiteral("t%1").arg(i);
        if (i % 20 == 19) {
            CapitalContribution &reversal = book.last();
            reversal.reversalOf = c.id;
            reversal.amountMinor = c.amountMinor;
            c.reversedBy = reversal.id;
        }
        book.append(c);
    }
    if (booked) {
        s.transactions.clear();
        for (const CapitalContribution &c : std::as_const(book)) {
            LedgerTransaction t;
            t.id = *c.transactionID;
            t.kind = QStringLiteral("capitalContribution");
            t.date = c.date;
            t.legs = { { QStringLiteral("a1"), c.currency,
                         c.reversalOf ? -c.amountMinor : c.amountMinor } };
            s.transactions.append(t);
        }
    }
    return s;
}

// Runs the redraws and layouts a change queued, as the event loop would before the next paint.
inline void settle()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// A change anyone makes: the book's revision moves on, its records stay; the pages showing it
// redraw.
inline void moveRevisionOn(LedgerStore &store, LedgerSnapshot &company)
{
    company.capital->revision += 1;
    store.showPreview(company);
    settle();
}

} // namespace CapitalBench
