/*
 * Builds the page that shows a registered company application, and fills it in a separate step.
 * The constructor creates the labels and value fields without text, then refresh() writes both the
 * wording for the store's locale and the values of the record held in m_record. That record
 * arrives through setRecord(); the page does not read it from the store. The button clears the
 * store's pending registration and then emits backToLogin, which leaves the change of page to the
 * listener.
 */
#include "signin/PendingApplicationView.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "shared/SignInLabel.h"
#include "signin/AuthEntryCopy.h"
#include "store/LedgerStore.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The clock badge: the symbol in the accent colour on a filled circle of the selection colour.
class PendingBadge : public QWidget
{
public:
    // The circle keeps this size at each text size; only the symbol drawn in it grows.
    explicit PendingBadge(QWidget *parent) : QWidget(parent) { setFixedSize(48, 48); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Colours are looked up at each paint and not kept, so a repaint is enough to follow a
        // palette change.
        const auto scheme = LedgerTheme::scheme(palette());
        painter.setPen(Qt::NoPen);
        painter.setBrush(LedgerTheme::selected(scheme));
        painter.drawEllipse(rect());
        // A 24-point symbol, growing with the member's text size, centred in the circle.
        const int side = LedgerTextSize::scaledPixels(24);
        const QPixmap symbol
            = SymbolIcon::pixmap(QStringLiteral("clock.badge.checkmark"), QSize(side, side),
                                 LedgerTheme::accent(scheme), devicePixelRatioF());
        // The offset is worked out from the scaled side: a side of 24 in the 48-point circle
        // starts at 12, a side of 30 at 9.
        painter.drawPixmap((width() - side) / 2, (height() - side) / 2, symbol);
    }
};

} // namespace

PendingApplicationView::PendingApplicationView(LedgerStore &store, QWidget *parent)
    : QWidget(parent), m_store(store)
{
    auto *column = edgeColumn(this, 20);

    m_icon = new PendingBadge(this);
    m_icon->setAccessibleName(QString());
    column->addWidget(m_icon, 0, Qt::AlignLeading);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    m_title = new SignInLabel(LedgerTextSize::TextStyle::title2, SignInTone::ink, true, this);
    m_title->setWeight(QFont::DemiBold);
    m_status
        = new SignInLabel(LedgerTextSize::TextStyle::subheadline, SignInTone::accent, true, this);
    m_status->setWeight(QFont::Medium);
    m_hint = new SignInLabel(LedgerTextSize::TextStyle::subheadline, SignInTone::muted, true, this);
    texts->addWidget(m_title);
    texts->addWidget(m_status);
    texts->addWidget(m_hint);
    column->addLayout(texts);

    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(0, 4, 0, 4);
    fields->setSpacing(14);
    // Both parameters are references to pointers, so each call sets the two members passed to it.
    // The order of the calls below is the order of the fields on the page.
    auto addField = [&](SignInLabel *&label, SignInValue *&value) {
        auto *field = new QVBoxLayout;
        field->setSpacing(4);
        label = new SignInLabel(LedgerTextSize::TextStyle::caption, SignInTone::muted, true, this);
        value = new SignInValue(this);
        field->addWidget(label);
        field->addWidget(value);
        fields->addLayout(field);
    };
    addField(m_companyLabel, m_companyValue);
    addField(m_emailLabel, m_emailValue);
    addField(m_idLabel, m_idValue);
    column->addLayout(fields);

    m_back = new QPushButton(this);
    LedgerStyle::setButtonKind(m_back, LedgerStyle::ButtonKind::primary);
    m_back->setMinimumHeight(44);
    m_back->setFont(LedgerTextSize::font(LedgerTextSize::TextStyle::body, QFont::DemiBold));
    column->addWidget(m_back);
    // The store is cleared before the signal goes out, so a listener that looks at the store while
    // handling backToLogin meets the state after the clearing. m_record is left alone here and
    // changes only through setRecord().
    connect(m_back, &QPushButton::clicked, this, [this] {
        m_store.clearPendingCompanyRegistration();
        emit backToLogin();
    });
    // No record has been set yet, so this first call writes the wording and leaves the three
    // values empty.
    refresh();
}

void PendingApplicationView::setBusy(bool busy)
{
    // Only the way back is blocked while a request runs; the texts stay as they are.
    m_back->setEnabled(!busy);
}

void PendingApplicationView::refresh()
{
    const QString locale = m_store.locale();
    const L words{ locale };
    m_title->setText(AuthEntryCopy::text(QStringLiteral("pendingTitle"), locale));
    m_status->setText(AuthEntryCopy::text(QStringLiteral("pendingStatus"), locale));
    m_hint->setText(AuthEntryCopy::text(QStringLiteral("pendingHint"), locale));
    m_companyLabel->setText(words(QStringLiteral("companyName")));
    m_emailLabel->setText(words(QStringLiteral("email")));
    m_idLabel->setText(AuthEntryCopy::text(QStringLiteral("applicationID"), locale));
    m_back->setText(AuthEntryCopy::text(QStringLiteral("backLogin"), locale));
    // Without a record the three values are blanked, so details of an earlier application do not
    // stay on the page.
    const auto &pending = m_record;
    m_companyValue->setValue(pending ? pending->companyName : QString());
    m_emailValue->setValue(pending ? pending->email : QString());
    m_idValue->setValue(pending ? pending->applicationID : QString());
}

void PendingApplicationView::setRecord(const std::optional<PendingCompanyRegistration> &record)
{
    // Two empty records also count as equal. Because an unchanged record returns here, calling
    // this again does not renew the texts after a change of language; that takes a direct call to
    // refresh().
    if (record == m_record)
        return;
    m_record = record;
    refresh();
}

QString PendingApplicationView::companyNameText() const
{
    return m_companyValue->value();
}

QString PendingApplicationView::emailText() const
{
    return m_emailValue->value();
}

QString PendingApplicationView::applicationIDText() const
{
    return m_idValue->value();
}

void PendingApplicationView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The badge paints itself with colours derived from the palette, so it is asked to repaint
    // when the palette changes.
    if (event->type() == QEvent::PaletteChange)
        m_icon->update();
}

PendingApplicationView::~PendingApplicationView()
{
    // Children are destroyed after this object's members; their last signals (focus and text
    // changes as they go) must not reach the half-destroyed page.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}
