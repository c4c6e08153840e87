#include "signin/DemoIdentitySelection.h"

#include "foundation/AccessCopy.h"
#include "foundation/ActivationKeys.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SheetTitleBar.h"
#include "foundation/SymbolIcon.h"
#include "signin/DemoIdentities.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kRowInset = 6;

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A button that Return and the keypad's Enter press while it has the keyboard, as Space does.
// Left to the dialog, they would press its default button; the sheet has none, so with the
// keyboard on no such button they press nothing.
template <typename Button> class ReturnPressed : public Button
{
public:
    using Button::Button;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (ActivationKeys::isReturn(*event)) {
            event->accept();
            this->click();
            return;
        }
        Button::keyPressEvent(event);
    }
};

// A row of the list: title over description, a chevron at the trailing end; the whole row
// takes the click and the keys that pick it.
class IdentityRow : public ReturnPressed<QAbstractButton>
{
public:
    IdentityRow(const QString &title, const QString &description, QWidget *parent)
        : ReturnPressed<QAbstractButton>(parent)
    {
        setText(title);
        setAccessibleName(title);
        setAccessibleDescription(description);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        const auto scheme = LedgerTheme::scheme(palette());

        auto *titleLabel = plainLabel(title, this);
        titleLabel->setFont(LedgerTextSize::font(
            titleLabel->font(), LedgerTextSize::TextStyle::subheadline, QFont::Medium));
        auto *descriptionLabel = plainLabel(description, this);
        descriptionLabel->setFont(
            LedgerTextSize::font(descriptionLabel->font(), LedgerTextSize::TextStyle::caption));
        descriptionLabel->setForegroundRole(QPalette::PlaceholderText);
        auto *chevron = new QLabel(this);
        // An 11-point symbol, growing with the member's text size as the texts beside it do.
        const int side = LedgerTextSize::scaledPixels(11);
        chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), QSize(side, side),
                                              LedgerTheme::accent(scheme), devicePixelRatioF()));
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);

        // Title and description stay 3 points apart however tall the row is; the room a short
        // row has left goes above and below them.
        auto *texts = new QVBoxLayout;
        texts->setSpacing(3);
        texts->addStretch(1);
        texts->addWidget(titleLabel);
        texts->addWidget(descriptionLabel);
        texts->addStretch(1);
        auto *row = new QHBoxLayout(this);
        // 6 points at the sides leave room for the focus ring; the list's margin is that much
        // narrower, so the texts stay where the layout puts them.
        row->setContentsMargins(kRowInset, 5, kRowInset, 5);
        row->setSpacing(12);
        row->addLayout(texts, 1);
        row->addSpacing(4);
        row->addWidget(chevron);
        setMinimumHeight(48);
    }

    QSize sizeHint() const override { return layout()->sizeHint().expandedTo({ 0, 48 }); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        return std::max(48, layout()->totalHeightForWidth(width));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        LedgerStyle::drawFocusRingFor(&painter, this, 6);
    }
};

} // namespace

DemoIdentitySelection::DemoIdentitySelection(const QString &locale,
                                             std::function<void(const QString &)> select,
                                             QWidget *parent)
    : LedgerSheet(parent, QSize(kWidth, kHeight), false), m_select(std::move(select))
{
    setObjectName(QStringLiteral("demoIdentitySelection"));
    const QString title = AccessCopy::text(QStringLiteral("demoChoose"), locale);
    setWindowTitle(title);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto *cancel = new ReturnPressed<QPushButton>(L{ locale }(QStringLiteral("cancel")), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Escape cancels; Return is for picking a row or the button that has the keyboard, so the
    // dialog has no default button for it to press while neither has it.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_cancel = cancel;
    auto *heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(LedgerTextSize::font(heading->font(), LedgerTextSize::TextStyle::headline));
    QHBoxLayout *bar = sheetTitleBar(cancel, heading, QMargins(16, 12, 16, 8));

    auto *list = new QWidget;
    list->setBackgroundRole(QPalette::Base);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(16 - kRowInset, 8, 16 - kRowInset, 8);
    rows->setSpacing(0);
    const QStringList &identities = DemoIdentities::ids();
    for (const QString &id : identities) {
        auto *row = new IdentityRow(DemoIdentities::title(id, locale),
                                    DemoIdentities::description(id, locale), list);
        row->setObjectName(QStringLiteral("identity-") + id);
        connect(row, &QAbstractButton::clicked, this, [this, id] { choose(id); });
        rows->addWidget(row);
        if (id != identities.constLast()) {
            QFrame *divider = ledgerDivider(list);
            auto *dividerRow = new QHBoxLayout;
            dividerRow->setContentsMargins(kRowInset, 0, kRowInset, 0);
            dividerRow->addWidget(divider);
            rows->addLayout(dividerRow);
        }
    }
    auto *note = new QLabel(DemoIdentities::description(QStringLiteral("isolated"), locale), list);
    note->setObjectName(QStringLiteral("isolated"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    note->setFont(LedgerTextSize::font(note->font(), LedgerTextSize::TextStyle::caption));
    note->setContentsMargins(kRowInset, 10, kRowInset, 0);
    rows->addWidget(note);
    rows->addStretch(1);

    auto *scroll = makeVerticalScroll(new QScrollArea(this));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(list);

    auto *column = edgeColumn(this, 0);
    column->addLayout(bar);
    column->addWidget(scroll, 1);
}

QAbstractButton *DemoIdentitySelection::row(const QString &id) const
{
    return findChild<QAbstractButton *>(QStringLiteral("identity-") + id);
}

void DemoIdentitySelection::choose(const QString &id)
{
    if (m_chosen)
        return;
    m_chosen = true;
    if (m_select)
        m_select(id);
    accept();
}
