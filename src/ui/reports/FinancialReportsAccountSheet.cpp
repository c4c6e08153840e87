#include "foundation/L.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerSheet.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerWrappingButton.h"
#include "reports/FinancialReportsView.h"
#include "reports/ReportSectionParts.h"
#include "reports/ReportsPageModel.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

// The sheet choosing the accounts the analysis covers: whole groups, or accounts one by one.

using ReportSection::TextStyle;

void FinancialReportsView::openAccountSheet()
{
    if (m_accountSheet)
        return;
    auto *sheet = new LedgerSheet(this, QSize(460, 460), false);
    sheet->setObjectName(QStringLiteral("accountSelection"));
    sheet->keepRequestedSize();
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowTitle(word(QStringLiteral("selectAccounts")));
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    m_accountContent = accountSelection();
    layout->addWidget(m_accountContent);
    LedgerFormSurface::apply(sheet);
    m_accountSheet = sheet;
    sheet->open();
}

void FinancialReportsView::refreshAccountSheet()
{
    // The sheet lists what the store holds now: a refresh, a change of rights or of language, or
    // the sheet's own choice builds its content afresh.
    if (!m_accountSheet || !m_accountContent)
        return;
    QWidget *root = m_accountContent;
    // Someone working through the list with the keyboard stays on the control they used.
    QWidget *focused = QApplication::focusWidget();
    const QString focusedName
        = focused && root->isAncestorOf(focused) ? focused->objectName() : QString();
    QLayout *layout = m_accountSheet->layout();
    // The fresh list stays where the member had scrolled the old one to.
    const auto *oldList = root->findChild<QScrollArea *>();
    const int scrolled = oldList ? oldList->verticalScrollBar()->value() : 0;
    QWidget *fresh = accountSelection();
    if (auto *list = fresh->findChild<QScrollArea *>(); list && scrolled > 0) {
        // The fresh list has its height once it is laid out.
        QTimer::singleShot(0, list,
                           [list, scrolled] { list->verticalScrollBar()->setValue(scrolled); });
    }
    // The layout hands back the old widget's item; it is ours to free.
    delete layout->replaceWidget(root, fresh);
    m_accountContent = fresh;
    m_accountSheet->setWindowTitle(word(QStringLiteral("selectAccounts")));
    // The switch or button whose own handler asked for this may still be on the stack: the old
    // content goes once control is back in the event loop, and answers nothing meanwhile.
    root->hide();
    root->setEnabled(false);
    root->deleteLater();
    if (focusedName.isEmpty())
        return;
    if (auto *same = fresh->findChild<QWidget *>(focusedName))
        same->setFocus(Qt::OtherFocusReason);
}

QWidget *FinancialReportsView::accountSelection()
{
    const QString locale = m_store.locale();
    QVBoxLayout *column = nullptr;
    QWidget *root = ReportSection::stack(8, &column);
    column->setContentsMargins(20, 16, 20, 16);

    auto *header = new QHBoxLayout;
    header->addWidget(
        ReportSection::text(word(QStringLiteral("selectAccounts")), TextStyle::headline, false), 1);
    auto *close = new QPushButton(L{ locale }(QStringLiteral("close")));
    close->setObjectName(QStringLiteral("closeAccounts"));
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_accountSheet)
            m_accountSheet->dismiss();
    });
    header->addWidget(close);
    column->addLayout(header);

    // The list scrolls under the header once its rows, a long name wrapping in each, are
    // taller than the sheet.
    QVBoxLayout *rows = nullptr;
    QWidget *list = ReportSection::stack(8, &rows);
    auto *scroll = verticalScroll(list);
    scroll->setObjectName(QStringLiteral("accountList"));
    column->addWidget(scroll, 1);
    addAccountChoices(rows);
    QLabel *scope = ReportSection::text(
        ReportsPage::accountName(m_store.snapshot(), m_browsing, locale), TextStyle::caption, true);
    scope->setObjectName(QStringLiteral("selectionScope"));
    rows->addWidget(scope);
    if (!ReportsPage::validScope(m_store.snapshot(), m_browsing)
        && !ReportsPage::currencies(m_store.snapshot(), m_browsing).isEmpty()) {
        QLabel *changed
            = ReportSection::text(word(QStringLiteral("scopeChanged")), TextStyle::caption, false);
        changed->setObjectName(QStringLiteral("selectionChanged"));
        rows->addWidget(changed);
    }
    rows->addStretch(1);
    return root;
}

void FinancialReportsView::addAccountChoices(QVBoxLayout *column)
{
    const struct
    {
        const char *key;
        ReportsPage::AccountGroup group;
    } groups[] = {
        { "visibleAccounts", ReportsPage::AccountGroup::allVisible },
        { "operatingAccounts", ReportsPage::AccountGroup::operating },
        { "reserveAccounts", ReportsPage::AccountGroup::employee },
    };
    for (const auto &group : groups) {
        auto *button = new QPushButton(word(QString::fromLatin1(group.key)));
        button->setObjectName(QStringLiteral("group-") + QString::fromLatin1(group.key));
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("text-align: left;"));
        button->setMinimumHeight(36);
        // The page's reaction to the written scope builds the sheet again.
        connect(button, &QPushButton::clicked, this, [this, which = group.group] {
            ReportBrowseState browsing = m_browsing;
            ReportsPage::chooseGroup(m_store.snapshot(), browsing, which);
            writeBrowsing(browsing);
        });
        column->addWidget(button);
    }
    column->addWidget(ledgerDivider());
    for (const Account &account : ReportsPage::visibleAccounts(m_store.snapshot())) {
        auto *toggle = new LedgerWrappingCheckBox(account.name);
        toggle->setObjectName(QStringLiteral("account-") + account.id);
        toggle->setMinimumHeight(32);
        toggle->setChecked(ReportsPage::accountInScope(m_browsing, account.id));
        // Judged against the accounts visible at the click, not those the list was built from.
        connect(toggle, &QCheckBox::toggled, this, [this, id = account.id](bool on) {
            ReportBrowseState browsing = m_browsing;
            if (ReportsPage::setAccount(m_store.snapshot(), browsing, id, on))
                writeBrowsing(browsing);
            else
                refreshAccountSheet();
        });
        column->addWidget(toggle);
    }
}
