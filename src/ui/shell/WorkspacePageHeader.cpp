/*
 * Puts a title label and a row of action widgets side by side, with the title taking the spare
 * width so that the actions stay at the trailing end. The label's text is the only copy of the
 * title: setTitle writes it and title() reads it back. The title's font is set once, in the
 * constructor.
 */
#include "shell/WorkspacePageHeader.h"

#include "foundation/LedgerTextSize.h"
#include "foundation/ShellFonts.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

WorkspacePageHeader::WorkspacePageHeader(QWidget *parent)
    : WindowDragArea(parent), m_title(new QLabel(this)), m_actions(new QHBoxLayout)
{
    setObjectName(QStringLiteral("workspacePageHeader"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMinimumHeight(56);

    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setForegroundRole(QPalette::Text);
    // Grows with the member's text size but never past its largest size.
    m_title->setFont(ShellFonts::sized(
        m_title->font(),
        std::min(LedgerTextSize::scaled(kTitlePointSize), double(kTitleMaximumPointSize)),
        QFont::DemiBold));
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);

    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(12);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 0, 24, 0);
    row->setSpacing(12);
    row->addWidget(m_title, 1);
    row->addLayout(m_actions);
}

void WorkspacePageHeader::setTitle(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

QString WorkspacePageHeader::title() const
{
    return m_title->text();
}

void WorkspacePageHeader::addAction(QWidget *action)
{
    // The action must not be null, since it is used at once. Adding it to the layout makes the
    // header its parent, which then owns it.
    action->setMinimumHeight(36);
    m_actions->addWidget(action, 0, Qt::AlignVCenter);
}
