/*
 * Lays out the activation code display once and refills it from the form model on demand. The
 * constructor creates the labels without text; render() reads the model and must run before there
 * is anything to see. copyCode() puts the code on the clipboard and records the outcome in the
 * model, not on the button, so the button's text and icon change with the next render().
 * codeText() and texts() read the labels back and therefore report the last rendered state.
 */
#include "members/MemberInvitationSection.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerLabel.h"
#include "foundation/ShellCopy.h"
#include "foundation/SymbolIcon.h"
#include "members/MemberFormModel.h"
#include "shared/CompanyIdentityCopy.h"
#include "store/LedgerStore.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Clipboard managers of the Linux desktops leave out of their history what carries this hint.
const QString kPasswordManagerHint = QStringLiteral("x-kde-passwordManagerHint");

// Hands the same label back, so that it can wrap a label's creation in the constructor's
// initializer list.
QLabel *selectable(QLabel *label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

} // namespace

// m_grantLayout is built on m_grantLines, so m_grantLines has to stay declared before it in the
// class: members are initialized in declaration order.
MemberInvitationSection::MemberInvitationSection(MemberFormModel &model, QWidget *parent)
    : QWidget(parent), m_model(model),
      m_created(ledgerLabel(LedgerTextSize::TextStyle::headline, false, true, this)),
      m_email(selectable(ledgerLabel(LedgerTextSize::TextStyle::subheadline, false, true, this))),
      m_permissions(ledgerLabel(LedgerTextSize::TextStyle::caption, true, true, this)),
      m_grantLines(new QWidget(this)), m_grantLayout(new QVBoxLayout(m_grantLines)),
      m_validity(ledgerLabel(LedgerTextSize::TextStyle::caption, true, true, this)),
      m_code(selectable(ledgerLabel(LedgerTextSize::TextStyle::body, false, true, this))),
      m_copy(new QPushButton(this)),
      m_hint(ledgerLabel(LedgerTextSize::TextStyle::subheadline, true, true, this))
{
    // The fixed-width system font comes with a size of its own; taking the body style's pixel size
    // keeps the code in step with the surrounding text.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(ledgerFont(LedgerTextSize::TextStyle::body).pixelSize());
    m_code->setFont(mono);
    m_permissions->setObjectName(QStringLiteral("invitationPermissions"));
    // Inside a dialog a push button is auto-default, and Enter could then trigger the copy.
    m_copy->setAutoDefault(false);
    connect(m_copy, &QPushButton::clicked, this, &MemberInvitationSection::copyCode);
    m_grantLayout->setContentsMargins(0, 0, 0, 0);
    m_grantLayout->setSpacing(2);

    auto *createdIcon = new QLabel(this);
    // No member holds this label; render() finds it by this name, so both places must use the same
    // string.
    createdIcon->setObjectName(QStringLiteral("createdIcon"));
    auto *created = new QHBoxLayout;
    created->setSpacing(6);
    created->addWidget(createdIcon, 0, Qt::AlignTop);
    created->addWidget(m_created, 1);

    auto *layout = edgeColumn(this, 8);
    layout->addLayout(created);
    layout->addWidget(m_email);
    layout->addWidget(m_permissions);
    layout->addWidget(m_grantLines);
    layout->addWidget(m_validity);
    layout->addWidget(m_code);
    // The alignment keeps the button at its natural width on the leading edge; without it the
    // column would stretch it.
    layout->addWidget(m_copy, 0, Qt::AlignLeading);
    layout->addWidget(m_hint);
}

// Locale and ink colour are read anew on each call, so another call is enough to pick up a changed
// language or palette.
void MemberInvitationSection::render()
{
    const QString locale = m_model.store().locale();
    const QColor ink = palette().color(QPalette::WindowText);
    m_created->setText(CompanyIdentityCopy::text(QStringLiteral("created"), locale));
    if (auto *icon = findChild<QLabel *>(QStringLiteral("createdIcon"))) {
        // The symbol is part of the headline: as tall as its line, growing with the text.
        const int side = m_created->fontMetrics().height();
        icon->setPixmap(SymbolIcon::pixmap(QStringLiteral("checkmark.circle"), QSize(side, side),
                                           ink, devicePixelRatioF()));
    }
    m_email->setText(m_model.email());
    m_email->setVisible(!m_email->text().isEmpty());
    // Present even without permissions, so the summary keeps its shape.
    m_permissions->setText(m_model.invitationPermissionsLine());
    // takeAt() only detaches the layout item, while the label remains a child of m_grantLines, so
    // both are deleted. Otherwise old lines would pile up with each render, and texts() would
    // still find them. The loop ends when takeAt() returns null.
    while (QLayoutItem *item = m_grantLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString &line : m_model.invitationGrantLines()) {
        QLabel *text = ledgerLabel(LedgerTextSize::TextStyle::caption, false, true, m_grantLines);
        text->setText(line);
        m_grantLayout->addWidget(text);
    }
    m_validity->setText(ShellCopy::text(QStringLiteral("managementInviteValidity"), locale));
    m_code->setText(m_model.invitation().value_or(QString()));
    const bool copied = m_model.invitationCopied();
    m_copy->setText(ShellCopy::text(
        copied ? QStringLiteral("managementCopied") : QStringLiteral("copyInvitation"), locale));
    m_copy->setIcon(
        SymbolIcon::icon(copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"), ink));
    m_hint->setText(CompanyIdentityCopy::text(QStringLiteral("activationHint"), locale));
}

// Without a code the clipboard keeps what it held. Otherwise the text and the hint travel in one
// QMimeData, which the clipboard owns after setMimeData(). A read-back that differs sets the flag
// to false, even after an earlier successful copy.
void MemberInvitationSection::copyCode()
{
    const std::optional<QString> &code = m_model.invitation();
    if (!code)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto *data = new QMimeData;
    data->setText(*code);
    data->setData(kPasswordManagerHint, QByteArrayLiteral("secret"));
    clipboard->setMimeData(data);
    // Only what the clipboard gives back counts as copied.
    m_model.setInvitationCopied(clipboard->text() == *code);
}

QString MemberInvitationSection::codeText() const
{
    return m_code->text();
}

QStringList MemberInvitationSection::texts() const
{
    // findChildren() lists the grant labels in the order render() created them, so the result
    // follows the section from top to bottom.
    QStringList all{ m_created->text(), m_email->text(), m_permissions->text() };
    for (const QLabel *line : m_grantLines->findChildren<QLabel *>())
        all.append(line->text());
    all << m_validity->text() << m_code->text() << m_copy->text() << m_hint->text();
    return all;
}
