// The dividend action form and participant settings in the screen gallery: creation on both
// tabs, an allocation with its preview, with the ratio warning and with the longest participant
// names, each movement, the held summaries, both correction tiles, the participant list, an
// editor with a locked identity and one with a refused name.
#include "dividends/DividendActionForm.h"
#include "dividends/DividendGalleryParts.h"
#include "dividends/DividendSettingsView.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "model/CommandTextLimits.h"
#include "money/Money.h"
#include "service/APIError.h"
#include "store/LedgerStore.h"

#include <QLineEdit>

namespace {

// A movement in rupiah, recorded on the morning the advance was.
DividendMovement dividendFormsMovement(const char *id, const char *kind, const char *participantID,
                                       qint64 amountMinor, const char *date,
                                       const char *transactionID)
{
    DividendMovement m = GallerySample::movement(id, kind, participantID, "IDR", amountMinor, date,
                                                 "2026-03-04T09:00:00.000Z");
    // Must equal the id of the booking made for this movement in dividendFormsCompany: "t1" for
    // the advance, "t2" for the payment.
    m.transactionID = QLatin1String(transactionID);
    return m;
}

// The sample company with a small dividend book.
LedgerSnapshot dividendFormsCompany()
{
    // The record kind passed here, "distribution", is also the kind of the transactions booked
    // below, so the account grant covers them.
    LedgerSnapshot s = DividendGalleryParts::company(
        { "viewCompany", "manageCompany", "viewDividends", "settleDividends", "postDividends",
          "correctDividends", "exportDividends" },
        QStringLiteral("distribution"));
    s.accounts[0].balances = { { "IDR", 1'250'000'000 }, { "USD", 5'000'000 } };
    DividendState book;
    book.revision = 6;
    // The ratios are in hundredths of a percent and come to 10000 in total: 6250 + 3750 + 0. The
    // third participant has no share and therefore no line in the batch.
    book.participants = {
        { "p1", "Dewi Lestari", QStringLiteral("m1"), 6250, false },
        { "p2", "Lotus Capital Partners", std::nullopt, 3750, false },
        { "p3", "Budi Santoso", std::nullopt, 0, true },
    };
    DividendBatch batch;
    batch.id = "b1";
    batch.period = "2026-02";
    batch.currency = "IDR";
    batch.amountMinor = 400'000'000;
    batch.date = "2026-03-02";
    batch.createdAt = "2026-03-02T09:00:00.000Z";
    // The lines follow the ratios and add up to the batch amount: 400'000'000 × 6250 / 10000 =
    // 250'000'000 for p1, and the remaining 150'000'000 for p2. Change the amount, the ratios and
    // the lines together.
    batch.lines = { { "p1", "Dewi Lestari", 6250, 250'000'000 },
                    { "p2", "Lotus Capital Partners", 3750, 150'000'000 } };
    book.batches = { batch };
    // An advance to p2 that names no batch, which gives the apply and return screens a record to
    // work on.
    const DividendMovement advance
        = dividendFormsMovement("v1", "advance", "p2", 50'000'000, "2026-03-04", "t1");
    DividendMovement payment
        = dividendFormsMovement("y1", "payment", "p1", 100'000'000, "2026-03-05", "t2");
    // Ties the payment to the batch, so p1 has 250'000'000 - 100'000'000 = 150'000'000 left unpaid
    // there. The held payment screen pays exactly that.
    payment.batchID = "b1";
    book.movements = { advance, payment };
    // Assigned once the book is complete, since this stores a copy: a later change to `book` would
    // not reach the snapshot.
    s.dividends = book;
    // Makes the ledger side of a movement. The leg is negative because both the advance and the
    // payment take money out of account a1, in the currency and on the day of the movement itself.
    const auto booking = [](const char *id, const DividendMovement &m) {
        LedgerTransaction t;
        t.id = QLatin1String(id);
        t.kind = QStringLiteral("distribution");
        t.date = m.date;
        t.legs = { { QStringLiteral("a1"), m.currency, -m.amountMinor } };
        return t;
    };
    s.transactions = { booking("t1", advance), booking("t2", payment) };
    return s;
}

std::unique_ptr<GalleryStoreHost> dividendFormsHost(const GalleryContext &context)
{
    // Each call makes a new host with its own company, so what one screen does to its model does
    // not show in another.
    return std::make_unique<GalleryStoreHost>(context.locale, dividendFormsCompany());
}

DividendActionForm *dividendGalleryForm(GalleryStoreHost &host, DividendActionRoute route,
                                        bool creation = false)
{
    // The form becomes a child of the host, which then owns it. The pointer returned is good only
    // while the host lives.
    return DividendGalleryParts::hosted(
        host, new DividendActionForm(host.store(), std::move(route), false, creation, nullptr));
}

// The parts left out stay empty strings, so a route names just the records its action needs. The
// currency is IDR for each, matching the sample batch and movements.
DividendActionRoute dividendGalleryRoute(const QString &action, const char *participant = "",
                                         const char *movement = "", const char *batch = "")
{
    DividendActionRoute route;
    route.action = action;
    route.currency = QStringLiteral("IDR");
    route.participantID = QLatin1String(participant);
    route.movementID = QLatin1String(movement);
    route.batchID = QLatin1String(batch);
    return route;
}

using DividendGalleryBuild = std::function<std::unique_ptr<QWidget>(const GalleryContext &)>;

DividendGalleryBuild dividendFormScreen(DividendActionRoute route, bool creation = false,
                                        std::function<void(DividendActionFormModel &)> prepare = {})
{
    // Captures by copy because the gallery calls this after the registration has returned. The
    // route is copied with its id, so building the same screen again presents the same route id.
    return [=](const GalleryContext &context) -> std::unique_ptr<QWidget> {
        auto host = dividendFormsHost(context);
        DividendActionForm *sheet = dividendGalleryForm(*host, route, creation);
        // `prepare` is an empty function by default, and calling it then would throw. It writes
        // the state directly, as a field does while the member types, so the model has to be told
        // with changed() afterwards.
        if (prepare) {
            prepare(sheet->model());
            sheet->model().changed();
        }
        return host;
    };
}

// A payment against an allocation whose period is as long as the books keep: the choice wraps
// in the sheet and keeps its day.
DividendGalleryBuild dividendLongestPeriodPayment()
{
    return [](const GalleryContext &context) -> std::unique_ptr<QWidget> {
        LedgerSnapshot company = dividendFormsCompany();
        // Needs the first batch of the sample company. The phrase has 48 characters, so five
        // copies give 240 and the cut at kShortText yields a period of full length as long as that
        // limit is 240 or less.
        company.dividends->batches[0].period
            = QString(QStringLiteral("Dividen kuartal keempat untuk para pendiri 2026 "))
                  .repeated(5)
                  .left(CommandTextLimits::kShortText);
        auto host = std::make_unique<GalleryStoreHost>(context.locale, company);
        dividendGalleryForm(*host, dividendGalleryRoute(QStringLiteral("pay"), "p2"));
        return host;
    };
}

// Participant names as long as the books keep, in words or as one run without a space.
QString dividendLongestName(const QString &start, bool spaced)
{
    QString name = start;
    // Fills up to the limit, counted in UTF-16 units. With `spaced`, a space goes in at each index
    // that leaves 11 when divided by 12: after "Dewi Lestari" (indexes 0 to 11) come eleven
    // letters, then a space at 23, another at 35. The spaces of `start` itself stay in both cases,
    // and a start already at the limit comes back unchanged.
    while (name.size() < CommandTextLimits::kShortText)
        name += spaced && name.size() % 12 == 11 ? QLatin1Char(' ') : QLatin1Char('m');
    return name;
}

// An allocation with the preview, its participants named at the length the books keep.
DividendGalleryBuild dividendLongestAllocation(bool spaced)
{
    return [spaced](const GalleryContext &context) -> std::unique_ptr<QWidget> {
        LedgerSnapshot company = dividendFormsCompany();
        // Only the participants are renamed; the lines of the sample batch keep the short names
        // they were recorded with. This comes before the host is made from the snapshot.
        for (DividendParticipant &participant : company.dividends->participants)
            participant.name = dividendLongestName(participant.name, spaced);
        auto host = std::make_unique<GalleryStoreHost>(context.locale, company);
        DividendActionForm *sheet
            = dividendGalleryForm(*host, dividendGalleryRoute(QStringLiteral("allocate")), true);
        // Written straight into the state, so changed() has to follow, as it does in
        // dividendFormScreen.
        sheet->model().state().amount = QStringLiteral("4000000");
        sheet->model().changed();
        return host;
    };
}

// A held command: sent once, its answer lost on the way.
void dividendGalleryHold(DividendActionFormModel &model, const QString &locale)
{
    // Builds the command from the drafts as they stand, so the callers fill in amount and note
    // first. If it yields nothing there is no command to hold, and finishSubmission is skipped.
    const auto sent = model.prepareSubmission();
    if (sent)
        model.finishSubmission(*sent, std::make_exception_ptr(APIError(0, "NETWORK")));
    // Set whether or not a command was made. "NETWORK" is among the failures
    // DividendDisplay::isUncertain counts as possibly having reached the service, which is why the
    // command is held and not dropped.
    model.state().errorMessage = APIError(0, QStringLiteral("NETWORK")).friendlyMessage(locale);
}

} // namespace

void registerDividendFormScreens(GalleryRegistry &registry)
{
    const QSize creation(560, 560);
    const QSize allocation(600, 580);
    const QSize movement(520, 520);
    const QSize correction(520, 340);
    // Written without separators, so the text does not depend on how a locale groups digits. At
    // the sample ratios 4,000,000 splits into 2,500,000 for p1 and 1,500,000 for p2.
    const auto typedAllocation = [](DividendActionFormModel &m) {
        m.state().amount = QStringLiteral("4000000");
    };
    // `true` opens the form for creation. The form sizes below are for a sheet opened on one given
    // action.
    registry.add({ QStringLiteral("dividend-form-create-allocate"), creation,
                   dividendFormScreen(dividendGalleryRoute(QStringLiteral("allocate")), true) });
    registry.add({ QStringLiteral("dividend-form-create-advance"), creation,
                   dividendFormScreen(dividendGalleryRoute(QStringLiteral("advance")), true) });
    registry.add({ QStringLiteral("dividend-form-allocate"), allocation,
                   dividendFormScreen(dividendGalleryRoute(QStringLiteral("allocate")), false,
                                      typedAllocation) });
    registry.add({ QStringLiteral("dividend-form-allocate-warning"), allocation,
                   dividendFormScreen(dividendGalleryRoute(QStringLiteral("allocate")), false,
                                      [](DividendActionFormModel &m) {
                                          // The ratios are keyed by participant id. Replacing the
                                          // 37.5 of p2 with 33.33 leaves 62.5 + 33.33 = 95.83
                                          // instead of 100, which brings up the warning.
                                          m.state().amount = QStringLiteral("4000000");
                                          m.state().ratios[QStringLiteral("p2")]
                                              = QStringLiteral("33.33");
                                      }) });
    // The longest names, in words and without a space, and at an accessibility text size.
    registry.add({ QStringLiteral("dividend-form-allocate-longest"), allocation,
                   dividendLongestAllocation(true) });
    registry.add({ QStringLiteral("dividend-form-allocate-unspaced"), allocation,
                   dividendLongestAllocation(false) });
    // The entry is filled by position, so the empty braces hold the place of the member before the
    // text size.
    registry.add({ QStringLiteral("dividend-form-allocate-longest-larger"),
                   allocation,
                   dividendLongestAllocation(true),
                   {},
                   LedgerTextSize::kAccessibilityFactor });
    // p2 serves all four actions: it has an advance on record and an allocation with nothing paid
    // against it. The action is also the last part of the screen's name.
    for (const char *action : { "advance", "pay", "apply", "return" }) {
        registry.add({ QStringLiteral("dividend-form-") + QLatin1String(action), movement,
                       dividendFormScreen(dividendGalleryRoute(QLatin1String(action), "p2")) });
    }
    registry.add({ QStringLiteral("dividend-form-pay-longest-period"), movement,
                   dividendLongestPeriodPayment() });
    registry.add({ QStringLiteral("dividend-form-pay-longest-period-larger"),
                   movement,
                   dividendLongestPeriodPayment(),
                   {},
                   LedgerTextSize::kAccessibilityFactor });
    // A payment one sen above what is left unpaid, refused as out of range when saved.
    registry.add({ QStringLiteral("dividend-form-pay-above-limit"), movement,
                   dividendFormScreen(dividendGalleryRoute(QStringLiteral("pay"), "p2"), false,
                                      [](DividendActionFormModel &m) {
                                          const QString locale = m.state().numericFormat.locale;
                                          // Needs the model to have a limit, which this route
                                          // gives by naming a participant with an unpaid
                                          // allocation. For p2 that is 150'000'000 with nothing
                                          // paid, so one more makes 150'000'001, typed as
                                          // 1500000.01.
                                          QString typed = Money::decimalString(*m.limit() + 1,
                                                                               m.state().currency);
                                          // Indonesian and Vietnamese write the decimals after a
                                          // comma, so the point becomes one: 1500000,01. Otherwise
                                          // the amount could be refused for its form and not for
                                          // its size.
                                          if (locale.startsWith(QLatin1String("id"))
                                              || locale.startsWith(QLatin1String("vi")))
                                              typed.replace(u'.', u',');
                                          // The amount must be in the state before the submission
                                          // is tried. The result is dropped because the refusal
                                          // left in the model is what the screen shows.
                                          m.state().amount = typed;
                                          (void)m.prepareSubmission();
                                      }) });
    registry.add({ QStringLiteral("dividend-form-held-allocation"), allocation,
                   [](const GalleryContext &context) -> std::unique_ptr<QWidget> {
                       // Built by hand and not through dividendFormScreen: the hold needs the
                       // locale of the context, which `prepare` does not receive, and no changed()
                       // should follow once the command is held.
                       auto host = dividendFormsHost(context);
                       DividendActionForm *sheet = dividendGalleryForm(
                           *host, dividendGalleryRoute(QStringLiteral("allocate")));
                       sheet->model().state().amount = QStringLiteral("4000000");
                       dividendGalleryHold(sheet->model(), context.locale);
                       return host;
                   } });
    registry.add({ QStringLiteral("dividend-form-held-payment"), movement,
                   [](const GalleryContext &context) -> std::unique_ptr<QWidget> {
                       auto host = dividendFormsHost(context);
                       DividendActionForm *sheet = dividendGalleryForm(
                           *host, dividendGalleryRoute(QStringLiteral("pay"), "p1"));
                       // 1,500,000 rupiah is 150'000'000 in the smallest unit, exactly what p1 has
                       // left unpaid in the batch. It reaches the limit without passing it.
                       sheet->model().state().amount = QStringLiteral("1500000");
                       // Part of the command, so it too has to be set before the hold.
                       sheet->model().state().note = GalleryLongest::text(
                           QStringLiteral("Transfer BCA 0412"), CommandTextLimits::kNote);
                       dividendGalleryHold(sheet->model(), context.locale);
                       return host;
                   } });
    registry.add({ QStringLiteral("dividend-form-reverse"), correction,
                   dividendFormScreen(dividendGalleryRoute(QStringLiteral("reverse"), "", "y1")) });
    // The two empty strings fill the places of participant and movement, since a cancellation
    // names only its batch.
    registry.add(
        { QStringLiteral("dividend-form-cancel"), correction,
          dividendFormScreen(dividendGalleryRoute(QStringLiteral("cancelBatch"), "", "", "b1")) });
    registry.add({ QStringLiteral("dividend-settings"), QSize(560, 520),
                   [](const GalleryContext &context) -> std::unique_ptr<QWidget> {
                       auto host = dividendFormsHost(context);
                       DividendGalleryParts::hosted(
                           *host, new DividendSettingsView(host->store(), nullptr));
                       return host;
                   } });
    registry.add(
        { QStringLiteral("dividend-editor-name-refused"), QSize(500, 380),
          [](const GalleryContext &context) -> std::unique_ptr<QWidget> {
              auto host = dividendFormsHost(context);
              // Without a participant id the editor starts on a new participant, so its name line
              // is empty until the text is inserted.
              auto *editor = new DividendParticipantEditor(host->store(), std::nullopt, nullptr);
              // The line is found by its object name. If that name changes, the screen still
              // builds but shows an empty editor and no refusal.
              DividendGalleryParts::hosted(*host, editor);
              // As pasted: a direction control turns the text after it.
              if (auto *name = editor->findChild<QLineEdit *>(QStringLiteral("dividendEditorName")))
                  name->insert(QStringLiteral("Lotus\u202e Fund"));
              return host;
          } });
    registry.add(
        { QStringLiteral("dividend-editor-locked"), QSize(500, 430),
          [](const GalleryContext &context) -> std::unique_ptr<QWidget> {
              // p1 is the participant with a member id, a line in the batch and a payment on
              // record, so its editor opens on an identity already in use.
              auto host = dividendFormsHost(context);
              DividendGalleryParts::hosted(
                  *host,
                  new DividendParticipantEditor(host->store(), QStringLiteral("p1"), nullptr));
              return host;
          } });
}
