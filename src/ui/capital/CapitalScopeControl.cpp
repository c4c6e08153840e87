/*
 * Builds what surrounds a capital page's content: a line of period and currency choices, and a bar
 * for the title and the settings button. Both widgets are put together in their constructors, and
 * the arguments decide which children exist, so the accessors for the picker, the currency text,
 * the title and the button can return null. Choices leave as signals, or through the
 * `openSettings` callback, and are acted on elsewhere.
 */
#include "capital/CapitalScopeControl.h"

#include "capital/CapitalPageParts.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/LedgerPeriodControls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CapitalScopeControl::CapitalScopeControl(const QString &locale, const QStringList &currencies,
                                         const QString &currency, const LedgerPeriod &period,
                                         bool showsCurrency, QWidget *parent)
    : QWidget(parent), m_toolbar(new LedgerPeriodToolbar(period, locale))
{
    setObjectName(QStringLiteral("capitalScope"));
    auto *line = new LedgerAdaptiveLineLayout(AdaptiveGeometry::Arrangement::leading, 12, 8, this);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(m_toolbar);
    connect(m_toolbar, &LedgerPeriodToolbar::periodChosen, this,
            &CapitalScopeControl::periodChosen);
    // Leaving here keeps both `m_picker` and `m_text` null; the period toolbar is already in place
    // and connected.
    if (!showsCurrency)
        return;
    // A single code leaves nothing to choose: it is shown whatever `currency` holds, and
    // `currencyChosen` is not emitted because no picker is made.
    if (currencies.size() == 1) {
        m_text = CapitalTextStyle::label(currencies.first(), CapitalTextStyle::Role::subheadline);
        m_text->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium));
        m_text->setWordWrap(false);
        line->addWidget(m_text);
        line->setAlignment(m_text, Qt::AlignVCenter);
        return;
    }
    m_picker = new QComboBox;
    m_picker->setObjectName(QStringLiteral("capitalScopeCurrency"));
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The code travels as item data apart from the label, so the handler below reports a code and
    // not the translated words.
    m_picker->addItem(CapitalCopy::text(QStringLiteral("allCurrencies"), locale), QString());
    for (const QString &code : currencies)
        m_picker->addItem(code, code);
    // A code that is not on offer leaves the menu without a choice; the page clears it.
    m_picker->setCurrentIndex(m_picker->findData(currency));
    // `activated` fires for a user's pick and not for `setCurrentIndex`, so the initial selection
    // reports nothing. Picking the entry already shown does report it again.
    connect(m_picker, &QComboBox::activated, this,
            [this](int index) { emit currencyChosen(m_picker->itemData(index).toString()); });
    QWidget *titled = CapitalPageParts::titledMenu(
        CapitalCopy::text(QStringLiteral("currency"), locale), m_picker);
    line->addWidget(titled);
    line->setAlignment(titled, Qt::AlignVCenter);
}

CapitalNavigationChrome::Mode CapitalNavigationChrome::mode(bool embedded, bool inlineActions)
{
    // Embedding outranks inline actions: `mode(true, true)` is `embedded`.
    if (embedded)
        return Mode::embedded;
    return inlineActions ? Mode::inlineBar : Mode::toolbar;
}

CapitalNavigationChrome::CapitalNavigationChrome(QWidget *content, const QString &title,
                                                 bool embedded, bool inlineActions, bool canManage,
                                                 const QString &manageLabel,
                                                 std::function<void()> openSettings,
                                                 QWidget *parent)
    : QWidget(parent)
{
    auto *layout = edgeColumn(this, 0);
    const Mode shown = mode(embedded, inlineActions);
    if (shown != Mode::embedded) {
        auto *bar = new QHBoxLayout;
        if (shown == Mode::toolbar) {
            bar->setContentsMargins(20, 10, 20, 10);
            m_title = CapitalTextStyle::label(title, CapitalTextStyle::Role::headline);
            m_title->setObjectName(QStringLiteral("capitalTitle"));
            m_title->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::headline));
            bar->addWidget(m_title, 1);
            setWindowTitle(title);
        } else {
            // Without the button this bar holds only a stretch, so its margins drop to 0 and no
            // empty band is left above the content; with it they are 20 at the sides and 10 above
            // and below.
            bar->setContentsMargins(canManage ? 20 : 0, canManage ? 10 : 0, canManage ? 20 : 0,
                                    canManage ? 10 : 0);
            bar->addStretch(1);
        }
        if (canManage) {
            m_manage = new QPushButton;
            m_manage->setObjectName(QStringLiteral("capitalManage"));
            m_manage->setIcon(SymbolIcon::icon(QStringLiteral("slider.horizontal.3"),
                                               palette().color(QPalette::ButtonText)));
            // In toolbar mode the button shows a symbol alone, so its name for assistive
            // technology and its tooltip are what carry the label.
            m_manage->setAccessibleName(manageLabel);
            m_manage->setToolTip(manageLabel);
            if (shown == Mode::inlineBar)
                m_manage->setText(manageLabel);
            // The callback is captured by copy, so it outlives the constructor's argument. An
            // empty one is skipped, since calling it would throw.
            connect(m_manage, &QPushButton::clicked, this, [openSettings] {
                if (openSettings)
                    openSettings();
            });
            bar->addWidget(m_manage);
        }
        layout->addLayout(bar);
    }
    // Runs in every mode; when embedded, the content is all the column holds. The stretch gives it
    // the height the bar does not need.
    layout->addWidget(content, 1);
}
