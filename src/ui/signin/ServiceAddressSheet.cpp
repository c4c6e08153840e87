/*
 * Lets the user edit the service address and hands it to the store once it passes validation.
 * Saving runs in one line: validate the text, set it on the store, read it back to see that it was
 * taken, then close the sheet. A failure at one of these steps is thrown, turned into a message in
 * m_error and shown by render() below the field. The next edit of the field clears that message.
 */
#include "signin/ServiceAddressSheet.h"

#include "foundation/L.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextMetrics.h"
#include "foundation/ShellCopy.h"
#include "service/APIClient.h"
#include "service/APIError.h"
#include "shared/SignInLabel.h"
#include "store/LedgerStore.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The pointer parameters are outputs: the constructor passes its members m_address and
// m_errorLabel, which are unset until this returns. The content starts without a parent and is
// then given to setContent().
QWidget *makeContent(QLineEdit *&address, SignInLabel *&error, SignInLabel *&hint,
                     SignInLabel *&label)
{
    auto *content = new QWidget;
    LedgerFormSurface::apply(content);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    label = new SignInLabel(LedgerTextSize::TextStyle::subheadline, SignInTone::ink, true, content);
    label->setWeight(QFont::Medium);
    address = new QLineEdit(content);
    address->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText
                                 | Qt::ImhUrlCharactersOnly);
    error = new SignInLabel(LedgerTextSize::TextStyle::caption, SignInTone::danger, true, content);
    hint = new SignInLabel(LedgerTextSize::TextStyle::caption, SignInTone::muted, true, content);
    layout->addWidget(label);
    layout->addWidget(address);
    layout->addWidget(error);
    layout->addWidget(hint);
    layout->addStretch(1);
    return content;
}

} // namespace

// The save callback is handed to the base class before m_store is bound and the field exists, so
// it must not run until this constructor has finished.
ServiceAddressSheet::ServiceAddressSheet(LedgerStore &store, QWidget *parent)
    : SheetChrome(parent, ShellCopy::text(QStringLiteral("connection"), store.locale()),
                  store.locale(), nullptr, [this] { saveConnection(); }),
      m_store(store)
{
    SignInLabel *hint = nullptr;
    SignInLabel *label = nullptr;
    QWidget *content = makeContent(m_address, m_errorLabel, hint, label);
    setContent(content);
    const L words{ store.locale() };
    label->setText(words(QStringLiteral("localServer")));
    m_address->setAccessibleName(label->text());
    hint->setText(LedgerTextMetrics::keepingAddressesWhole(words(QStringLiteral("serverHint"))));
    // Opened with the address in use, so a small correction needs no retyping.
    m_address->setText(store.serverURL());
    // The sheet is opened to type an address.
    m_address->setFocus(Qt::OtherFocusReason);
    // Connected after the field has been filled, so that the first text does not count as an edit.
    connect(m_address, &QLineEdit::textChanged, this, [this] {
        m_error.reset();
        render();
    });
    // The signal reports later changes only, so the present state is applied by hand first.
    setBusy(store.isBusy());
    connect(&store, &LedgerStore::isBusyChanged, this, [this] { setBusy(m_store.isBusy()); });
    render();
}

void ServiceAddressSheet::saveConnection()
{
    try {
        // The store receives the validated URL's text, not the typed one, and the comparison below
        // uses that same text.
        const QString address = APIClient::validatedURL(m_address->text()).toString();
        m_store.setServerURL(address);
        // The store keeps its address while an operation runs; that is no success.
        if (m_store.serverURL() != address)
            throw APIError(0, APIErrorCode::kBusy);
        accept();
    } catch (...) {
        // Every exception from the steps above ends here, so none leaves through the button's
        // callback, and accept() is skipped.
        m_error = ledgerError(std::current_exception(), m_store.locale());
        render();
    }
}

void ServiceAddressSheet::render()
{
    // With no error the label is hidden as well as emptied.
    m_errorLabel->setVisible(m_error.has_value());
    m_errorLabel->setText(m_error.value_or(QString()));
}
