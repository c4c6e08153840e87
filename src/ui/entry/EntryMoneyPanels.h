#pragma once

#include "foundation/LedgerFigureLabel.h"
#include "foundation/LedgerWrappingButton.h"

#include <QLineEdit>
#include <QWidget>

class EntryNoticeLines;
class QLabel;
class QMenu;
class TransactionFormModel;

// A chooser drawn as its text and a small chevron in the accent colour; a press opens its menu of
// options with a check mark at the chosen one, as every menu button of the product opens its menu
// (ButtonMenu). A name longer than its place wraps, the chevron beside its lines.
class EntryMenuButton : public LedgerWrappingToolButton
{
    Q_OBJECT

public:
    struct Option
    {
        QString value;
        QString title;
    };

    explicit EntryMenuButton(QWidget *parent = nullptr);
    void setOptions(const QList<Option> &options, const QString &chosen);
    [[nodiscard]] const QList<Option> &options() const { return m_options; }
    // Picks an option as the menu would.
    void choose(const QString &value);

signals:
    void chosen(const QString &value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateIcon();
    void fillMenu();

    QMenu *m_menu;
    QList<Option> m_options;
    QString m_chosen;
    bool m_recoloring = false;
};

// A plain amount field: large medium digits in the kind's colour, smaller once the text passes
// twelve characters.
class EntryAmountField : public QLineEdit
{
    Q_OBJECT

public:
    explicit EntryAmountField(QWidget *parent = nullptr);
    void setKindColor(const QColor &color);
    // Replaces the text only when it differs, so typing keeps its cursor.
    void showText(const QString &text);
    // The sizes at the standard text size, for up to twelve characters and beyond.
    void setPointSizes(double regular, double longText);

private:
    void fitFont();

    double m_regular = 28;
    double m_long = 22;
};

// The money panel of expense, income, refund and opening entries: the account with its available
// balance, the currency and amount, and the balance after the entry.
class EntryMoneyPanel : public QWidget
{
    Q_OBJECT

public:
    explicit EntryMoneyPanel(TransactionFormModel &model, QWidget *parent = nullptr);
    void render();

    [[nodiscard]] EntryMenuButton *accountMenu() const { return m_account; }
    [[nodiscard]] EntryMenuButton *currencyMenu() const { return m_currency; }
    [[nodiscard]] EntryAmountField *amountField() const { return m_amount; }
    [[nodiscard]] QLabel *availableLabel() const { return m_available; }
    [[nodiscard]] QLabel *projectedLabel() const { return m_projected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TransactionFormModel &m_model;
    QLabel *m_accountCaption;
    EntryMenuButton *m_account;
    QLabel *m_available;
    QLabel *m_amountCaption;
    EntryMenuButton *m_currency;
    EntryAmountField *m_amount;
    QLabel *m_projected;
};

// One side of a transfer or exchange: sent (`receiving` false) or received.
class EntryPairedSide : public QWidget
{
    Q_OBJECT

public:
    EntryPairedSide(TransactionFormModel &model, bool receiving, QWidget *parent = nullptr);
    void render();

    [[nodiscard]] EntryMenuButton *accountMenu() const { return m_account; }
    [[nodiscard]] EntryMenuButton *currencyMenu() const { return m_currency; }
    [[nodiscard]] QLabel *currencyText() const { return m_currencyText; }
    [[nodiscard]] EntryAmountField *amountField() const { return m_amount; }
    [[nodiscard]] QLabel *repeatedAmount() const { return m_repeated; }
    [[nodiscard]] QLabel *previewLabel() const { return m_preview; }

private:
    TransactionFormModel &m_model;
    bool m_receiving;
    QLabel *m_caption;
    EntryMenuButton *m_account;
    EntryMenuButton *m_currency;
    QLabel *m_currencyText;
    EntryAmountField *m_amount;
    LedgerFigureLabel *m_repeated;
    QLabel *m_preview;
};

// Both sides of a transfer or exchange, their notices and the exchange rate the amounts imply.
class EntryPairedPanels : public QWidget
{
    Q_OBJECT

public:
    explicit EntryPairedPanels(TransactionFormModel &model, QWidget *parent = nullptr);
    void render();

    [[nodiscard]] EntryPairedSide *sent() const { return m_sent; }
    [[nodiscard]] EntryPairedSide *received() const { return m_received; }
    [[nodiscard]] EntryNoticeLines *warnings() const { return m_warnings; }
    [[nodiscard]] QLabel *reselectLine() const { return m_reselect; }
    [[nodiscard]] QLabel *rateLine() const { return m_rate; }
    [[nodiscard]] QLabel *rateHint() const { return m_rateHint; }

private:
    TransactionFormModel &m_model;
    EntryPairedSide *m_sent;
    EntryPairedSide *m_received;
    EntryNoticeLines *m_warnings;
    QLabel *m_reselect;
    QLabel *m_rate;
    QLabel *m_rateHint;
};

// Keeps a field's keyboard focus in step with the form's amount focus.
void followAmountFocus(EntryAmountField *field, bool wanted);
