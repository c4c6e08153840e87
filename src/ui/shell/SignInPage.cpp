#include "shell/SignInPage.h"

#include "foundation/L.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTask.h"
#include "foundation/ShellCopy.h"
#include "shell/DemoIdentitySelection.h"
#include "store/LedgerStore.h"

#include "shell/ShellFonts.h"
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The signed-out page: the product and the way into the sample company.
class SignInPlaceholder : public QWidget
{
public:
    SignInPlaceholder(LedgerStore &store, QWidget *parent) : QWidget(parent), m_store(store)
    {
        setObjectName(QStringLiteral("signIn"));
        const QString locale = store.locale();
        auto *name = new QLabel(L{ locale }(QStringLiteral("app")), this);
        name->setTextFormat(Qt::PlainText);
        QFont font = ShellFonts::scaled(name->font(), 1.8);
        font.setWeight(QFont::DemiBold);
        name->setFont(font);
        auto *purpose = new QLabel(ShellCopy::text(QStringLiteral("authPurpose"), locale), this);
        purpose->setTextFormat(Qt::PlainText);
        purpose->setWordWrap(true);
        purpose->setAlignment(Qt::AlignCenter);
        purpose->setForegroundRole(QPalette::PlaceholderText);
        auto *tryDemo
            = new QPushButton(ShellCopy::text(QStringLiteral("tryExample"), locale), this);
        tryDemo->setObjectName(QStringLiteral("tryExample"));
        LedgerStyle::setButtonKind(tryDemo, LedgerStyle::ButtonKind::primary);
        connect(tryDemo, &QPushButton::clicked, this, [this] { chooseIdentity(); });
        connect(&store, &LedgerStore::isBusyChanged, tryDemo,
                [tryDemo, &store] { tryDemo->setEnabled(!store.isBusy()); });

        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(48, 48, 48, 48);
        column->setSpacing(16);
        column->addStretch(1);
        column->addWidget(name, 0, Qt::AlignHCenter);
        column->addWidget(purpose);
        column->addWidget(tryDemo, 0, Qt::AlignHCenter);
        column->addStretch(1);
    }

private:
    void chooseIdentity()
    {
        const QString locale = m_store.locale();
        QPointer<LedgerStore> store(&m_store);
        auto *sheet = new DemoIdentitySelection(
            locale,
            [store, locale](const QString &profile) {
                ledgerTask(
                    [store, locale, profile]() -> QCoro::Task<> {
                        if (store)
                            co_await store->startDemo(locale, profile);
                    },
                    [store](const QString &message) {
                        if (store)
                            store->setErrorMessage(message);
                    },
                    [locale](const std::exception_ptr &failure) {
                        return ledgerError(failure, locale);
                    });
            },
            this);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    }

    LedgerStore &m_store;
};

} // namespace

QWidget *makeSignInPage(LedgerStore &store, QWidget *parent)
{
    return new SignInPlaceholder(store, parent);
}
