#include "shell/SignInPage.h"

#include "shell/DemoIdentitySelection.h"
#include "signin/SignInView.h"

QWidget *makeSignInPage(LedgerStore &store, QWidget *parent)
{
    auto *page = new SignInView(store, parent);
    page->setDemoChooserFactory([](QWidget *opener, const QString &locale,
                                   std::function<void(const QString &)> select) -> QDialog * {
        return new DemoIdentitySelection(locale, std::move(select), opener);
    });
    return page;
}
