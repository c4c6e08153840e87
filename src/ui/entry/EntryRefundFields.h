#pragma once

#include "model/LedgerTransaction.h"

#include <QAbstractListModel>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class TransactionFormModel;

// The refund picker's choices: "use an external reference" first, then the refundable incomes,
// each as its date and note (or the income word), formatted only when a row is shown. A large
// company has tens of thousands of incomes.
class RefundIncomeList : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit RefundIncomeList(QObject *parent = nullptr);

    // Replaces the rows when the incomes or the language differ from those shown.
    void setIncomes(const QList<LedgerTransaction> &incomes, const QString &locale);
    // The row of an income id (0, the external choice, for an empty or unknown id).
    [[nodiscard]] int rowOf(const QString &incomeID) const;
    [[nodiscard]] QString idAt(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;

    // The text of one income's row.
    [[nodiscard]] static QString incomeText(const LedgerTransaction &income, const QString &locale);

private:
    QList<LedgerTransaction> m_incomes;
    QString m_locale;
};

// The refund block: its heading, the choice of the original income (when there is any), the
// external reference (while no income is chosen) and the hint.
class EntryRefundFields : public QWidget
{
    Q_OBJECT

public:
    explicit EntryRefundFields(TransactionFormModel &model, QWidget *parent = nullptr);
    void render();

    [[nodiscard]] QComboBox *originalPicker() const { return m_original; }
    [[nodiscard]] QLineEdit *referenceField() const { return m_reference; }
    [[nodiscard]] RefundIncomeList *incomes() const { return m_incomes; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TransactionFormModel &m_model;
    RefundIncomeList *m_incomes;
    QLabel *m_heading;
    QWidget *m_originalRow;
    QLabel *m_originalCaption;
    QComboBox *m_original;
    QLineEdit *m_reference;
    QLabel *m_hint;
};
