#pragma once

#include "period/LedgerPeriod.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class LedgerPeriodToolbar;
class QComboBox;
class QLabel;
class QPushButton;

// The scope line at the top of a capital tab: the period toolbar and, when asked, the currency
// choice. One currency shows as plain text; none or several as a menu that starts with "All
// currencies" (the empty code). It changes nothing but what it reports.
class CapitalScopeControl : public QWidget
{
    Q_OBJECT

public:
    CapitalScopeControl(const QString &locale, const QStringList &currencies,
                        const QString &currency, const LedgerPeriod &period, bool showsCurrency,
                        QWidget *parent = nullptr);

    // The picker, or none when a single code is shown as text or the choice is hidden.
    [[nodiscard]] QComboBox *currencyPicker() const { return m_picker; }
    [[nodiscard]] QLabel *currencyText() const { return m_text; }
    [[nodiscard]] LedgerPeriodToolbar *periodToolbar() const { return m_toolbar; }

signals:
    void currencyChosen(const QString &currency);
    void periodChosen(const LedgerPeriod &period);

private:
    LedgerPeriodToolbar *m_toolbar;
    QComboBox *m_picker = nullptr;
    QLabel *m_text = nullptr;
};

// Gives a capital page its title and its entry to the capital settings, by where the page sits:
// embedded in the workspace (which draws both itself) it adds nothing; with inline actions the
// entry is a bar above the content; otherwise a title bar with the entry as a symbol button.
class CapitalNavigationChrome : public QWidget
{
    Q_OBJECT

public:
    enum class Mode { embedded, inlineBar, toolbar };
    [[nodiscard]] static Mode mode(bool embedded, bool inlineActions);

    CapitalNavigationChrome(QWidget *content, const QString &title, bool embedded,
                            bool inlineActions, bool canManage, const QString &manageLabel,
                            std::function<void()> openSettings, QWidget *parent = nullptr);

    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QPushButton *manageButton() const { return m_manage; }

private:
    QLabel *m_title = nullptr;
    QPushButton *m_manage = nullptr;
};
