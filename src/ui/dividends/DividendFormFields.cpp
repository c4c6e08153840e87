/*
 * Builds the parts that the dividend sheets have in common: words from the dividend table, the
 * currency picker, the amount field and a painted box. The picker and the field fill themselves
 * from the model's draft when they are built and write back to it as the member acts. A currency
 * choice goes through the model's setter and then asks for a rebuild, while a typed amount goes
 * straight into the state and only reports an edit.
 */
#include "dividends/DividendFormFields.h"

#include "foundation/LedgerTheme.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendsCopy.h"
#include "shared/EntryWords.h"
#include "store/LedgerStore.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

QString DividendFormWords::operator()(const char *key) const
{
    return DividendsCopy::text(QString::fromLatin1(key), locale);
}

namespace DividendFormFields {

QWidget *currencyPicker(DividendActionFormModel &model, const SheetFieldHooks &hooks)
{
    const DividendFormWords words{ model.locale() };
    auto *box = new QComboBox;
    box->setObjectName(QStringLiteral("dividendCurrencyBox"));
    box->setAccessibleName(words("currency"));
    const auto &snapshot = model.store().snapshot();
    if (snapshot) {
        for (const QString &code : DividendDisplay::currencies(*snapshot))
            box->addItem(EntryWords::currency(code, words.locale), code);
    }
    // A currency the list lacks gives index -1, which leaves the box with no choice. The signal is
    // connected only after this line, so filling and preselecting do not set off a rebuild.
    box->setCurrentIndex(box->findData(model.state().currency));
    // The sheet is the context object, so the connection ends with it. The hooks are copied
    // because the lambda outlives this call; the model is held by reference and must outlive the
    // sheet.
    QObject::connect(box, &QComboBox::currentIndexChanged, hooks.sheet, [&model, box, hooks] {
        model.setCurrency(box->currentData().toString());
        hooks.rebuild();
    });
    return new CapitalReadOnlyRow(words("currency"), fitted(box));
}

QWidget *amountField(DividendActionFormModel &model, const QString &label,
                     const SheetFieldHooks &hooks)
{
    auto *group = new SheetFieldGroup(8);
    group->column()->addWidget(
        CapitalTextStyle::label(label, CapitalTextStyle::Role::caption, true));
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // Read once, so another currency shows here only when the field is built again.
    auto *code = CapitalTextStyle::label(model.state().currency,
                                         CapitalTextStyle::Role::subheadline, true);
    code->setWordWrap(false);
    QLineEdit *amount = CommandSheet::amountLine(model.state().amount);
    amount->setObjectName(QStringLiteral("dividendAmount"));
    amount->setAccessibleName(label);
    // textEdited follows the member's typing and not setText, so filling the line from code does
    // not count as an edit.
    QObject::connect(amount, &QLineEdit::textEdited, hooks.sheet,
                     [&model, hooks](const QString &text) {
                         model.state().amount = text;
                         hooks.edited();
                     });
    row->addWidget(code, 0, Qt::AlignBaseline);
    row->addWidget(amount, 1);
    group->column()->addLayout(row);
    return group;
}

QComboBox *fitted(QComboBox *box)
{
    // The size hint depends on the items, so call this after the box is filled. A font 16 high
    // adds 8 to the width.
    box->setMinimumWidth(box->sizeHint().width() + box->fontMetrics().height() / 2);
    return box;
}

} // namespace DividendFormFields

DividendFundBox::DividendFundBox()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(12);
}

QVBoxLayout *DividendFundBox::column() const
{
    // The cast holds because the constructor installs a QVBoxLayout; another kind of layout there
    // would break it.
    return static_cast<QVBoxLayout *>(layout());
}

void DividendFundBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(LedgerTheme::background(LedgerTheme::scheme(palette())));
    painter.drawRoundedRect(rect(), 10, 10);
}
