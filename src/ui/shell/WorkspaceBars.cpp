/*
 * Provides two bars that show the texts they are handed and report clicks through signals, leaving
 * access, locale and the resulting action to their owner. Both start with empty texts, so setTexts
 * or setTitle has to be called before they are shown and again when the locale changes. setBusy
 * disables the button but keeps the bar in place, so the layout does not jump.
 */
#include "shell/WorkspaceBars.h"

#include "foundation/LedgerControls.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

BookkeepingStartBanner::BookkeepingStartBanner(QWidget *parent)
    : QWidget(parent), m_symbol(new QLabel(this)), m_note(new QLabel(this)),
      m_setup(new QPushButton(this))
{
    setObjectName(QStringLiteral("bookkeepingStartBanner"));
    setMinimumHeight(40);
    const QFont caption = LedgerTextSize::font(font(), LedgerTextSize::TextStyle::caption);
    m_note->setFont(caption);
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setForegroundRole(QPalette::PlaceholderText);
    m_setup->setFont(caption);
    // The colour is drawn into the pixmap below, so unlike the note, which takes its colour from a
    // palette role, the symbol does not follow a later theme change.
    const QColor dimmed = LedgerTheme::muted(LedgerTheme::scheme(palette()));
    // The symbol stands beside the note as a glyph of its text would.
    const int side = QFontMetrics(caption).height();
    // The device pixel ratio is passed along so the symbol can be drawn sharply on scaled
    // displays.
    m_symbol->setPixmap(SymbolIcon::pixmap(QStringLiteral("calendar.badge.clock"),
                                           QSize(side, side), dimmed, devicePixelRatioF()));
    connect(m_setup, &QPushButton::clicked, this, &BookkeepingStartBanner::setupRequested);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 0, 24, 0);
    row->setSpacing(12);
    auto *label = new QHBoxLayout;
    label->setSpacing(6);
    label->addWidget(m_symbol);
    // The stretch here and on the enclosing row gives the note all spare width, so long notes get
    // the most room before they wrap.
    label->addWidget(m_note, 1);
    row->addLayout(label, 1);
    row->addSpacing(8);
    row->addWidget(m_setup);
}

void BookkeepingStartBanner::setTexts(const QString &note, const QString &setup)
{
    m_note->setText(note);
    m_setup->setText(setup);
}

void BookkeepingStartBanner::setBusy(bool busy)
{
    m_setup->setEnabled(!busy);
}

NewEntryBar::NewEntryBar(QWidget *parent)
    : QWidget(parent), m_button(new LedgerCornerEntryButton(QString(), this))
{
    setObjectName(QStringLiteral("newEntryBar"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    connect(m_button, &QPushButton::clicked, this, &NewEntryBar::newEntryRequested);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 8, 24, 8);
    row->setSpacing(0);
    // The stretch takes all free width and pushes the button to the trailing end, which Qt mirrors
    // in right-to-left layouts.
    row->addStretch(1);
    row->addWidget(m_button);
}

void NewEntryBar::setTitle(const QString &title)
{
    m_button->setTitle(title);
}

void NewEntryBar::setBusy(bool busy)
{
    m_button->setEnabled(!busy);
}
