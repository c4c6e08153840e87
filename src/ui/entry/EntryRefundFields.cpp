/*
 * Passes state both ways between the refund block's widgets and the form model. render() reads the
 * locale, incomes, chosen id, reference and lock from the model, while picking a row, typing and
 * focus changes go back through the model's setters. The constructor sets no texts and nothing
 * here calls render(), so the block is blank until its owner calls it and stale until it is called
 * again after a model change.
 */
#include "entry/EntryRefundFields.h"

#include "entry/TransactionFormModel.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/ShellFonts.h"
#include "period/LedgerDatePresentation.h"
#include "shared/EntryCopy.h"
#include "store/LedgerStore.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

RefundIncomeList::RefundIncomeList(QObject *parent) : QAbstractListModel(parent) { }

void RefundIncomeList::setIncomes(const QList<LedgerTransaction> &incomes, const QString &locale)
{
    // The list is shared with the form's own, so an unchanged list is the same list.
    if (incomes.constData() == m_incomes.constData() && incomes.size() == m_incomes.size()
        && locale == m_locale)
        return;
    // A reset may change the current row of the combo box attached to this model, which is why
    // render() looks up and sets the row after calling setIncomes().
    beginResetModel();
    // Holding this copy keeps the shared buffer alive, so a later, different list cannot turn up
    // at the same address and pass the pointer comparison above.
    m_incomes = incomes;
    m_locale = locale;
    endResetModel();
}

int RefundIncomeList::rowOf(const QString &incomeID) const
{
    if (incomeID.isEmpty())
        return 0;
    // Rows run one ahead of the list because row 0 is the external choice: the income at index 2
    // is in row 3.
    for (qsizetype i = 0; i < m_incomes.size(); ++i) {
        if (m_incomes[i].id == incomeID)
            return int(i + 1);
    }
    return 0;
}

QString RefundIncomeList::idAt(int row) const
{
    // With three incomes, row 3 gives the income at index 2, while -1, 0 and 4 give an empty id,
    // which the model takes as no chosen income.
    return row >= 1 && row <= m_incomes.size() ? m_incomes[row - 1].id : QString();
}

int RefundIncomeList::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children under a valid parent. The extra row is the external choice, so
    // an empty list still has one row.
    return parent.isValid() ? 0 : int(m_incomes.size() + 1);
}

QVariant RefundIncomeList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    if (index.row() == 0)
        return RefundEntryCopy::text(QStringLiteral("external"), m_locale);
    // value() gives a default transaction for an index outside the list, where at() would assert.
    return incomeText(m_incomes.value(index.row() - 1), m_locale);
}

QString RefundIncomeList::incomeText(const LedgerTransaction &income, const QString &locale)
{
    const QString note
        = income.note.isEmpty() ? L{ locale }(QStringLiteral("income")) : income.note;
    return LedgerDatePresentation::day(income.date, locale) + QStringLiteral(" \u00B7 ") + note;
}

EntryRefundFields::EntryRefundFields(TransactionFormModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_incomes(new RefundIncomeList(this)),
      m_heading(new QLabel(this)), m_originalRow(new QWidget(this)),
      m_originalCaption(new QLabel(m_originalRow)), m_original(new QComboBox(m_originalRow)),
      m_reference(new QLineEdit(this)), m_hint(new QLabel(this))
{
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setFont(ShellFonts::sized(
        m_heading->font(), LedgerTextSize::points(LedgerTextSize::TextStyle::subheadline),
        QFont::Medium));
    m_originalCaption->setTextFormat(Qt::PlainText);
    m_original->setModel(m_incomes);
    // The width comes from the 16 characters set below and not from measuring every row, which
    // would format the text of each income.
    m_original->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_original->setMinimumContentsLength(16);
    m_reference->setMinimumHeight(44);
    // QLineEdit has no signal for gaining focus, so eventFilter() watches the field and tells the
    // model.
    m_reference->installEventFilter(this);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    m_hint->setFont(LedgerTextSize::font(m_hint->font(), LedgerTextSize::TextStyle::caption));
    m_hint->setForegroundRole(QPalette::PlaceholderText);

    auto *row = edgeRow(m_originalRow, 8);
    row->addWidget(m_originalCaption);
    row->addWidget(m_original, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);
    layout->addWidget(m_heading);
    layout->addWidget(m_originalRow);
    layout->addWidget(m_reference);
    layout->addWidget(m_hint);

    // activated is emitted for a member's choice only, so setCurrentIndex() in render() does not
    // write back to the model.
    connect(m_original, &QComboBox::activated, this,
            [this](int row) { m_model.setOriginalIncomeID(m_incomes->idAt(row)); });
    // textEdited, unlike textChanged, stays silent on setText(), so render() can fill the field
    // without reporting an edit.
    connect(m_reference, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model.setRefundReference(text); });
}

void EntryRefundFields::render()
{
    const QString locale = m_model.locale();
    m_heading->setText(RefundEntryCopy::text(QStringLiteral("basis"), locale));
    m_originalCaption->setText(RefundEntryCopy::text(QStringLiteral("original"), locale));
    QList<LedgerTransaction> incomes = m_model.refundableIncomes();
    // The chosen income stays listed once it is no longer refundable (reversed, or its currency
    // out of view): only a held command keeps such a link, and its retry sends it.
    const QString &original = m_model.originalIncomeID();
    const auto &snapshot = m_model.store().snapshot();
    // Checked first so that an original still among the refundable incomes does not get a second
    // row.
    const bool listed = std::any_of(incomes.cbegin(), incomes.cend(),
                                    [&](const LedgerTransaction &t) { return t.id == original; });
    if (!original.isEmpty() && snapshot && !listed) {
        for (const LedgerTransaction &transaction : snapshot->transactions) {
            if (transaction.id == original) {
                incomes.append(transaction);
                break;
            }
        }
    }
    // Tested after the original may have been appended, so the picker also shows when that one
    // income is all there is.
    m_originalRow->setVisible(!incomes.isEmpty());
    if (!incomes.isEmpty()) {
        m_incomes->setIncomes(incomes, locale);
        // Looked up only once the new rows are in place, as the same income can stand in another
        // row than before. An id that is not listed selects the external choice.
        const int row = m_incomes->rowOf(m_model.originalIncomeID());
        if (m_original->currentIndex() != row)
            m_original->setCurrentIndex(row);
    }
    m_original->setEnabled(!m_model.locked());

    const QString placeholder = RefundEntryCopy::text(QStringLiteral("reference"), locale);
    m_reference->setPlaceholderText(placeholder);
    m_reference->setAccessibleName(placeholder);
    // setText() moves the cursor to the end and clears the undo history, so the field is left
    // alone while it already holds the model's text, as it does during typing.
    if (m_reference->text() != m_model.refundReference())
        m_reference->setText(m_model.refundReference());
    m_reference->setVisible(m_model.originalIncomeID().isEmpty());
    m_reference->setReadOnly(m_model.locked());
    m_hint->setText(RefundEntryCopy::text(QStringLiteral("hint"), locale));
}

bool EntryRefundFields::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_reference) {
        if (event->type() == QEvent::FocusIn)
            m_model.setRefundReferenceFocused(true);
        else if (event->type() == QEvent::FocusOut)
            m_model.setRefundReferenceFocused(false);
    }
    // The event is only observed: passing it on lets the field handle its focus as usual.
    return QWidget::eventFilter(watched, event);
}
