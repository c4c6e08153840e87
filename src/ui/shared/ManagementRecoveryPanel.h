#pragma once

#include <QWidget>

class LedgerActivityIndicator;
class QLabel;
class QPushButton;

// The panel a management form shows while the outcome of its save is unconfirmed: the lock
// notice, and a borderless button that starts the form's check. While busy the button is
// disabled and a small indicator turns before it. It keeps no state beyond what it is given.
class ManagementRecoveryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ManagementRecoveryPanel(QWidget *parent = nullptr);

    void setLocale(const QString &locale);
    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return m_busy; }

    [[nodiscard]] QPushButton *checkButton() const { return m_check; }
    [[nodiscard]] QString notice() const;

signals:
    // The check button was pressed while the panel was not busy.
    void checkRequested();

private:
    QLabel *m_notice;
    LedgerActivityIndicator *m_indicator;
    QPushButton *m_check;
    bool m_busy = false;
};
