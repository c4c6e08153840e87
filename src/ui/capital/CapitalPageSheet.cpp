#include "capital/CapitalPageSheet.h"

#include "foundation/LedgerSurfaces.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CapitalPageSheet::CapitalPageSheet(LedgerStore &store, CapitalPageState::Inputs inputs,
                                   QWidget *parent)
    : LedgerSheet(parent, QSize(900, 640), false)
{
    setObjectName(QStringLiteral("capitalPageSheet"));
    LedgerFormSurface::apply(this);
    CapitalView::Options options;
    options.inputs = std::move(inputs);
    m_page = new CapitalView(store, std::move(options), this);
    auto *close
        = new QPushButton(DividendsCopy::text(QStringLiteral("close"), store.locale()), this);
    close->setObjectName(QStringLiteral("capitalPageClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &LedgerSheet::dismiss);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 12, 16, 0);
    bar->addWidget(close);
    bar->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_page, 1);
}
