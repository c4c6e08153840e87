// The entry sheets in the gallery: the entry form for each kind, its category browser, its
// receipts (one picked, one more uploading), an unconfirmed save, a note too long to keep, a member
// without accounts and one with two of the four kinds; the reversal sheet of a transfer and one
// refusing a reason too long to keep; the opening-balance form while
// editing, after the start date changed and with an unconfirmed request. Each over a store that
// shows a sample company and reaches no service.
#include "entry/EntryCategoryBrowser.h"
#include "entry/EntryReversalSheet.h"
#include "entry/OpeningBalanceForm.h"
#include "entry/OpeningBalanceModel.h"
#include "entry/TransactionForm.h"
#include "entry/TransactionFormModel.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "model/CommandTextLimits.h"
#include "receipts/ReceiptPicker.h"
#include "store/LedgerStore.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Transfers take two grants, one for each direction, so an account can be allowed to send money
// without being allowed to receive it.
const QList<QString> kEveryAction{ "view",     "income", "expense", "transferOut", "transferIn",
                                   "exchange", "refund", "correct", "opening" };

// Balances count hundredths, as the digit grouping shows: 4'250'00 stands for 4,250.00.
Account galleryAccount(const char *id, const char *name, const QList<QString> &currencies,
                       QMap<QString, qint64> balances)
{
    Account account = GallerySample::account(id, name, currencies, "operating");
    account.balances = std::move(balances);
    return account;
}

// The single leg is in IDR on a1, the account the entry sheets open on unless told otherwise.
LedgerTransaction galleryIncome(const char *id, const char *date, const char *note, qint64 amount)
{
    LedgerTransaction income
        = GallerySample::record(id, "income", date, "m1", { { "a1", "IDR", amount } });
    income.note = QString::fromUtf8(note);
    return income;
}

// A trading company whose finance member may book on its two accounts; categories from the
// catalog, one income to refund.
LedgerSnapshot galleryCompany(const QList<QString> &actions = kEveryAction)
{
    Member member = GallerySample::dewi("finance");
    member.email = QStringLiteral("dewi@example.com");
    member.permissions = QList<QString>{ QStringLiteral("exportData") };
    // Both accounts get the same list, so the one argument decides what the member may do
    // everywhere. A list holding just "view" leaves two accounts to look at and none to book on.
    member.accountGrants = QList<AccountGrant>{ { QStringLiteral("a1"), actions },
                                                { QStringLiteral("a2"), actions } };
    LedgerSnapshot s = GallerySample::company("PT Sinar Nusantara", { member });
    // USD is the one currency the two accounts share, which the transfer sample relies on.
    s.accounts = { galleryAccount("a1", "Kas Operasional", { "IDR", "USD" },
                                  { { "IDR", 125'000'000'00 }, { "USD", 4'250'00 } }),
                   galleryAccount("a2", "Rekening Valas", { "USD", "SGD" },
                                  { { "USD", 18'900'00 }, { "SGD", 2'300'00 } }) };
    // The samples below name these categories as "cat-" plus the preset, such as cat-courier, so a
    // preset renamed here has to be renamed there too. The nine that are not income are the nine
    // the pins sample goes through.
    const QStringList presets{ "goods",          "stationery",   "internet",      "rent",
                               "utilities",      "local-travel", "courier",       "advertising",
                               "business-meals", "sales-income", "service-income" };
    s.categories = GallerySample::catalogCategories(presets);
    // One income carries a note and one does not, so both cases are there to be looked at.
    s.transactions = { galleryIncome("t1", "2025-03-04", "Invoice 2025/031", 12'500'000'00),
                       galleryIncome("t2", "2025-03-11", "", 3'200'000'00) };
    return s;
}

// Builds a form over its own store, lets `arrange` bring its model into the wanted state, and
// hands it over. The default company is made anew on each call, so no sheet sees what another did
// to its data.
std::unique_ptr<QWidget> entrySheet(const GalleryContext &context, const QString &kind,
                                    const std::function<void(TransactionFormModel &)> &arrange,
                                    const LedgerSnapshot &company = galleryCompany(),
                                    const QString &account = QStringLiteral("a1"))
{
    GallerySheetStore owned(context.locale, company);
    auto form = std::make_unique<TransactionForm>(owned.store(), owned.settings(), kind, account);
    // An empty function is allowed and means the form as it opens; calling it unchecked would
    // throw std::bad_function_call.
    if (arrange)
        arrange(form->model());
    // The store belongs to a local that ends with this function while the form still refers to it,
    // so the form goes out through adoptedBy and not by itself.
    return owned.adoptedBy(std::move(form));
}

// Prepares the opening balance of a2 in SGD. Unlike entrySheet it also hands `arrange` the store,
// because one sample changes the company under a form that is already open.
std::unique_ptr<QWidget>
openingSheet(const GalleryContext &context,
             const std::function<void(OpeningBalanceModel &, LedgerStore &)> &arrange,
             const QString &startDate = QStringLiteral("2025-01-01"))
{
    LedgerSnapshot company = galleryCompany();
    // The settings need a value before the next line can reach into them with the arrow.
    company.financialSettings = FinancialSettings{};
    company.financialSettings->bookkeepingStartDate = startDate;
    GallerySheetStore owned(context.locale, company);
    auto form = std::make_unique<OpeningBalanceForm>(owned.store(), QStringLiteral("a2"),
                                                     QStringLiteral("SGD"));
    // The model is told it has appeared before anything is typed, in the order a member would meet
    // the form. The amount matches the 2'300'00 SGD that a2 holds.
    form->model().appear();
    form->model().setAmount(QStringLiteral("2300"));
    form->model().setNote(
        GalleryLongest::text(QStringLiteral("Saldo per 31 Desember"), CommandTextLimits::kNote));
    // Runs last so that a sample can replace the values above, as the refused amount does.
    if (arrange)
        arrange(form->model(), owned.store());
    return owned.adoptedBy(std::move(form));
}

// The fields are given by position, so their order here must follow the order in which Attachment
// declares them.
Attachment galleryEntryReceipt(const char *id, const char *name, const char *mime, qint64 bytes)
{
    return Attachment{
        QString::fromLatin1(id),   std::nullopt, GalleryLongest::file(QString::fromUtf8(name)),
        QString::fromLatin1(mime), bytes,        QStringLiteral("2025-03-12T08:00:00Z")
    };
}

// An expense with its receipts open: one photographed invoice picked on this sheet and, when
// `uploading`, a second one still on its way (the sheet then neither saves nor closes).
std::unique_ptr<QWidget> receiptSheet(const GalleryContext &context, bool uploading)
{
    LedgerSnapshot company = galleryCompany();
    const Attachment photo
        = galleryEntryReceipt("att_invoice", "IMG_20250312_0931.jpg", "image/jpeg", 1'204'388);
    // The photo goes into the company before the store is made from it, so the id attached below
    // names a receipt the store's snapshot has.
    company.attachments = { photo };
    GallerySheetStore owned(context.locale, company);
    auto form = std::make_unique<TransactionForm>(owned.store(), owned.settings(),
                                                  QStringLiteral("expense"), QStringLiteral("a1"));
    TransactionFormModel &model = form->model();
    model.selectCategory(QStringLiteral("cat-business-meals"));
    model.setAmount(QStringLiteral("385000"));
    // The model knows the receipt by id alone; the picker gets the whole record below. Both have
    // to name the same photo.
    model.setAttachments({ photo.id });
    model.toggleAccessory(TransactionFormModel::Accessory::receipts);
    ReceiptPicker::Arrangement arrangement;
    arrangement.uploaded = { photo };
    // The second size is read from the record, so it stays equal to the receipt's 1'204'388 bytes
    // if the sample is changed.
    arrangement.uploadSizes = { { photo.id, { 5'630'112, photo.byteCount } } };
    arrangement.uploading = uploading;
    form->receiptPicker()->arrange(arrangement);
    // The picker and the model each keep their own idea of a running upload. Both are set from the
    // same flag, or the picker would show an upload the form knows nothing about.
    model.setReceiptBusy(uploading);
    return owned.adoptedBy(std::move(form));
}

// The sheet at the size it opens with (the same for every kind it offers), as a window shows it.
QSize sheetSize(const QString &)
{
    // A default QSize is invalid, -1 by -1, so these sheets name no size of their own, unlike the
    // reversal and opening-balance samples. The argument has no effect on the result.
    return {};
}

} // namespace

// Adds each screen as a name, a size and a function that builds it. Nothing is built here: the
// functions capture nothing and make a fresh store and sheet whenever they are called. The pins
// sample adds a further function that works on the screen once it is built.
void registerEntryScreens(GalleryRegistry &registry)
{
    registry.add(
        { QStringLiteral("entry-expense"), sheetSize("expense"), [](const GalleryContext &c) {
             return entrySheet(c, "expense", [](TransactionFormModel &m) {
                 m.selectCategory(QStringLiteral("cat-business-meals"));
                 m.setAmount(QStringLiteral("385000"));
                 m.setNote(GalleryLongest::text(QStringLiteral("Makan siang klien"),
                                                CommandTextLimits::kNote));
             });
         } });
    registry.add(
        { QStringLiteral("entry-income"), sheetSize("income"), [](const GalleryContext &c) {
             return entrySheet(c, "income", [](TransactionFormModel &m) {
                 m.setIncomeHelp(true);
                 // Amounts are set as the text a member types, in whole units: this is the sum
                 // that the sample income t1 stores as 12'500'000'00.
                 m.setAmount(QStringLiteral("12500000"));
             });
         } });
    registry.add(
        { QStringLiteral("entry-transfer"), sheetSize("transfer"), [](const GalleryContext &c) {
             return entrySheet(c, "transfer", [](TransactionFormModel &m) {
                 // The flag names the side, false for the account the money leaves and true for
                 // the one it reaches. A transfer keeps its currency, and USD is the only one both
                 // accounts hold.
                 m.chooseCurrency(false, QStringLiteral("USD"));
                 m.chooseAccount(true, QStringLiteral("a2"));
                 m.setAmount(QStringLiteral("1200"));
             });
         } });
    registry.add(
        { QStringLiteral("entry-exchange"), sheetSize("exchange"), [](const GalleryContext &c) {
             return entrySheet(c, "exchange", [](TransactionFormModel &m) {
                 // The target becomes a2 before its currency is picked, as USD is one of that
                 // account's currencies. The two sums below give a rate of 15,800 to the dollar.
                 m.chooseAccount(true, QStringLiteral("a2"));
                 m.chooseCurrency(true, QStringLiteral("USD"));
                 m.setAmount(QStringLiteral("15800000"));
                 m.setTargetAmount(QStringLiteral("1000"));
             });
         } });
    registry.add(
        { QStringLiteral("entry-refund"), sheetSize("refund"), [](const GalleryContext &c) {
             return entrySheet(c, "refund", [](TransactionFormModel &m) {
                 // The amount is below either sample income, so it could be a part refund of one
                 // or the other; neither is picked here.
                 m.setAmount(QStringLiteral("250000"));
                 m.setRefundReference(QStringLiteral("RMA-2025-0142"));
             });
         } });
    registry.add(
        { QStringLiteral("entry-opening-kind"), sheetSize("opening"), [](const GalleryContext &c) {
             return entrySheet(c, "opening", {});
         } });
    registry.add(
        { QStringLiteral("entry-browser"), sheetSize("expense"), [](const GalleryContext &c) {
             return entrySheet(c, "expense", [](TransactionFormModel &m) {
                 // The browser is opened first, then switched to the pinned categories; the
                 // expense form itself stays without a category or an amount.
                 m.openCategoryBrowser();
                 m.setShowingPinnedCategories(true);
             });
         } });
    // Eight pins and a ninth refused, the keyboard on the second row's pin.
    registry.add({ QStringLiteral("entry-browser-pins"), sheetSize("expense"),
                   [](const GalleryContext &c) {
                       // The pins go in list order, so goods to advertising take the eight places
                       // and business-meals is the one turned away.
                       return entrySheet(c, "expense", [](TransactionFormModel &m) {
                           m.openCategoryBrowser();
                           for (const char *preset :
                                { "goods", "stationery", "internet", "rent", "utilities",
                                  "local-travel", "courier", "advertising", "business-meals" })
                               m.pinCategory(QStringLiteral("cat-") + QLatin1String(preset));
                       });
                   },
                   [](QWidget *screen) {
                       // Tab from the search field to the list, as a member at the keyboard.
                       auto *list = screen->findChild<EntryCategoryList *>();
                       if (auto *browser = screen->findChild<EntryCategoryBrowser *>())
                           browser->searchField()->setFocus();
                       // Stops as soon as the list has the focus. The limit of eight ends the loop
                       // if Tab never gets there, and without a list no Tab is sent.
                       for (int i = 0; i < 8 && list && !list->hasFocus(); ++i)
                           GalleryRenderer::pressKey(Qt::Key_Tab);
                       // Down has to come before Right: it picks the second row, and Right then
                       // moves from that row to its pin.
                       GalleryRenderer::pressKey(Qt::Key_Down);
                       GalleryRenderer::pressKey(Qt::Key_Right);
                   } });
    registry.add({ QStringLiteral("entry-browser-no-match"), sheetSize("expense"),
                   [](const GalleryContext &c) {
                       return entrySheet(c, "expense", [](TransactionFormModel &m) {
                           m.openCategoryBrowser();
                           // None of the preset names contains this text, so the search leaves the
                           // list empty.
                           m.setCategorySearch(QStringLiteral("zzz"));
                       });
                   } });
    registry.add(
        { QStringLiteral("entry-receipt"), sheetSize("expense"), [](const GalleryContext &c) {
             return receiptSheet(c, false);
         } });
    registry.add({ QStringLiteral("entry-receipt-uploading"), sheetSize("expense"),
                   [](const GalleryContext &c) {
                       // Differs from entry-receipt by this flag alone, so the two screens can be
                       // compared side by side.
                       return receiptSheet(c, true);
                   } });
    registry.add(
        { QStringLiteral("entry-uncertain"), sheetSize("expense"), [](const GalleryContext &c) {
             return entrySheet(c, "expense", [](TransactionFormModel &m) {
                 m.selectCategory(QStringLiteral("cat-courier"));
                 m.setAmount(QStringLiteral("75000"));
                 // The state is put up directly, since an unconfirmed save otherwise needs a
                 // request whose answer got lost, and this store sends none.
                 m.showUncertainPreview();
             });
         } });
    registry.add(
        { QStringLiteral("entry-no-account"), sheetSize("expense"), [](const GalleryContext &c) {
             // With "view" as the only grant there is no account to book on, so the form is also
             // given an empty account id in place of a1.
             return entrySheet(c, "expense", {}, galleryCompany({ "view" }), {});
         } });
    registry.add(
        { QStringLiteral("entry-two-kinds"), sheetSize("expense"), [](const GalleryContext &c) {
             // Two of the four kinds in the picker are granted here, which leaves transfer and
             // exchange disabled and brings up the selector's lines about availability.
             return entrySheet(c, "expense", {}, galleryCompany({ "view", "expense", "income" }));
         } });
    registry.add(
        { QStringLiteral("entry-reversal-transfer"), QSize(520, 380), [](const GalleryContext &c) {
             // The reversal sheet takes a finished transaction instead of a kind, so it is put
             // together here without entrySheet. The record is handed over directly and is not
             // among the company's own, t1 and t2.
             GallerySheetStore owned(c.locale, galleryCompany());
             LedgerTransaction transfer;
             transfer.id = QStringLiteral("t9");
             transfer.kind = QStringLiteral("transfer");
             transfer.date = QStringLiteral("2025-03-18");
             // The legs of a transfer cancel out: 1,200.00 USD leaves a1 and the same sum reaches
             // a2.
             transfer.legs = { { QStringLiteral("a1"), QStringLiteral("USD"), -120000 },
                               { QStringLiteral("a2"), QStringLiteral("USD"), 120000 } };
             return owned.adoptedBy(std::make_unique<EntryReversalSheet>(
                 owned.store(), transfer, QStringLiteral("Salah rekening")));
         } });
    registry.add({ QStringLiteral("entry-reversal-reason-too-long"), QSize(520, 380),
                   [](const GalleryContext &c) {
                       GallerySheetStore owned(c.locale, galleryCompany());
                       LedgerTransaction expense;
                       expense.id = QStringLiteral("t8");
                       expense.kind = QStringLiteral("expense");
                       expense.date = QStringLiteral("2025-03-18");
                       // An expense has a single leg, here 45.00 USD going out of a1.
                       expense.legs = { { QStringLiteral("a1"), QStringLiteral("USD"), -4500 } };
                       auto sheet = std::make_unique<EntryReversalSheet>(
                           owned.store(), expense,
                           QStringLiteral("Dicatat dua kali dari struk yang sama. ").repeated(60));
                       // The sentence is 39 characters with its space, so sixty of them make a
                       // reason of 2,340. The click runs the button's handlers at once, which
                       // means the refusal is in place before the sheet is handed over.
                       sheet->confirmButton()->click();
                       return owned.adoptedBy(std::move(sheet));
                   } });
    registry.add(
        { QStringLiteral("entry-note-too-long"), sheetSize("expense"), [](const GalleryContext &c) {
             return entrySheet(c, "expense", [](TransactionFormModel &m) {
                 m.selectCategory(QStringLiteral("cat-courier"));
                 m.setAmount(QStringLiteral("75000"));
                 m.setNote(QStringLiteral("Ongkos kirim dokumen ke kantor cabang. ").repeated(60));
                 // A category and an amount are set first, so that the note of 2,340 characters is
                 // what the submit stumbles over and not a field left empty.
                 m.submit();
             });
         } });
    registry.add({ QStringLiteral("opening-editing"), QSize(520, 420), [](const GalleryContext &c) {
                      return openingSheet(c, {});
                  } });
    registry.add(
        { QStringLiteral("opening-amount-refused"), QSize(520, 420), [](const GalleryContext &c) {
             return openingSheet(c, [](OpeningBalanceModel &m, LedgerStore &) {
                 // Replaces the 2300 set by openingSheet with three decimals, one more than the
                 // hundredths in which SGD is kept.
                 m.setAmount(QStringLiteral("2300.125"));
             });
         } });
    registry.add(
        { QStringLiteral("opening-date-changed"), QSize(520, 420), [](const GalleryContext &c) {
             return openingSheet(c, [](OpeningBalanceModel &, LedgerStore &store) {
                 // The snapshot is copied, changed and shown again while the form is open, so the
                 // form began with 1 January and now finds 1 February. The settings can be reached
                 // because openingSheet filled them.
                 LedgerSnapshot changed = *store.snapshot();
                 changed.financialSettings->bookkeepingStartDate = QStringLiteral("2025-02-01");
                 store.showPreview(changed);
             });
         } });
    // A start date that is no real day: nothing to record on, the load offered.
    registry.add(
        { QStringLiteral("opening-start-not-a-day"), QSize(520, 420), [](const GalleryContext &c) {
             // The text has the form of a date, but February 2025 ends on the 28th. It is passed
             // as the start date and not set by `arrange`, so the form opens with it.
             return openingSheet(c, {}, QStringLiteral("2025-02-30"));
         } });
    registry.add(
        { QStringLiteral("opening-unconfirmed"), QSize(520, 420), [](const GalleryContext &c) {
             return openingSheet(
                 c, [](OpeningBalanceModel &m, LedgerStore &) { m.showUnconfirmedPreview(); });
         } });
}
