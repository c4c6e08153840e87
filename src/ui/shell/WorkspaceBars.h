#pragma once

#include <QWidget>

class LedgerCornerEntryButton;
class QLabel;
class QPushButton;

// The banner a manager sees until the company's bookkeeping start date is set: a dimmed note
// and the button that opens the setup.
class BookkeepingStartBanner : public QWidget
{
    Q_OBJECT

public:
    explicit BookkeepingStartBanner(QWidget *parent = nullptr);

    void setTexts(const QString &note, const QString &setup);
    void setBusy(bool busy);
    [[nodiscard]] QPushButton *setupButton() const { return m_setup; }

signals:
    void setupRequested();

private:
    QLabel *m_symbol;
    QLabel *m_note;
    QPushButton *m_setup;
};

// The bar along the bottom of a screen holding the new-entry button at its trailing end, on an
// opaque surface.
class NewEntryBar : public QWidget
{
    Q_OBJECT

public:
    explicit NewEntryBar(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setBusy(bool busy);
    [[nodiscard]] LedgerCornerEntryButton *button() const { return m_button; }

signals:
    void newEntryRequested();

private:
    LedgerCornerEntryButton *m_button;
};
