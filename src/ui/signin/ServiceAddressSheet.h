#pragma once

#include "foundation/LedgerSheet.h"

#include <optional>

class LedgerStore;
class QLineEdit;
class SignInLabel;

// Points the signed-out client at another service address. Only an address the service client
// accepts is taken (https, or http on this machine); anything else keeps the sheet open with
// the reason, and the typed text stays for correcting.
class ServiceAddressSheet : public SheetChrome
{
    Q_OBJECT

public:
    ServiceAddressSheet(LedgerStore &store, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *addressField() const { return m_address; }
    [[nodiscard]] std::optional<QString> connectionError() const { return m_error; }
    // Validates the typed address and, when it is usable, hands it to the store and closes.
    void saveConnection();

private:
    void render();

    LedgerStore &m_store;
    QLineEdit *m_address;
    SignInLabel *m_errorLabel;
    std::optional<QString> m_error;
};
