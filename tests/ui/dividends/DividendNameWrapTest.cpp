// A participant's name as long as the books keep and without a space wraps inside itself on the
// dividends page's people table and in an allocation's lines, wide and compact, instead of being
// cut at the edge of its column.
#include "DividendPagesFixture.h"

#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendsView.h"
#include "foundation/LedgerWrappingLabel.h"
#include "rules/ShownName.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString &unbrokenName()
{
    static const QString name(ShownName::kParticipantName, QLatin1Char('W'));
    return name;
}

LedgerSnapshot unbrokenSnapshot()
{
    LedgerSnapshot s = dividendPagesSnapshot();
    s.dividends->participants[0].name = unbrokenName();
    s.dividends->batches[0].lines[0].participantName = unbrokenName();
    return s;
}

// The visible labels showing the name that cannot show it whole: a label that breaks only between
// words and is narrower than the name, or any label shorter than its lines.
QStringList cutNames(const QWidget &root)
{
    QStringList cut;
    for (const QLabel *label : root.findChildren<const QLabel *>()) {
        if (!label->isVisible() || label->text() != unbrokenName())
            continue;
        const QRect area = label->contentsRect();
        const bool breaksWords = dynamic_cast<const LedgerWrappingLabel *>(label) != nullptr;
        if (!breaksWords
            && QFontMetrics(label->font()).horizontalAdvance(label->text()) > area.width())
            cut.append(
                QStringLiteral("%1 px wide, no line break inside the name").arg(area.width()));
        else if (label->hasHeightForWidth()
                 && label->heightForWidth(label->width()) > label->height())
            cut.append(QStringLiteral("%1 px high, needs %2")
                           .arg(label->height())
                           .arg(label->heightForWidth(label->width())));
    }
    return cut;
}

} // namespace

TEST(DividendNameWrapTest, AnUnbrokenNameWrapsInThePeopleTableAndTheAllocationLines)
{
    useApplicationStartup();
    OfflineStore store(unbrokenSnapshot());
    struct Case
    {
        const char *view;
        QSize size;
        std::function<std::unique_ptr<QWidget>()> make;
    } cases[] = {
        { "people table", QSize(1000, 1500),
          [&] {
              auto page = std::make_unique<DividendsView>(*store, std::nullopt, std::nullopt, true,
                                                          false);
              page->setTimeScope(DividendTimeScope::all);
              return std::unique_ptr<QWidget>(std::move(page));
          } },
        { "allocation, wide", QSize(900, 760),
          [&] {
              return std::make_unique<DividendBatchDetail>(*store, QStringLiteral("b1"));
          } },
        { "allocation, compact", QSize(420, 760),
          [&] {
              return std::make_unique<DividendBatchDetail>(*store, QStringLiteral("b1"));
          } },
    };
    for (const Case &c : cases) {
        std::unique_ptr<QWidget> view = c.make();
        view->resize(c.size);
        view->show();
        QApplication::processEvents();
        // The people table opens as a person opens it.
        if (auto *page = dynamic_cast<DividendsView *>(view.get());
            page && page->participantsToggle())
            page->participantsToggle()->click();
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
        bool shown = false;
        for (const QLabel *label : view->findChildren<const QLabel *>())
            shown = shown || (label->isVisible() && label->text() == unbrokenName());
        EXPECT_TRUE(shown) << c.view;
        EXPECT_EQ(cutNames(*view), QStringList()) << c.view;
    }
}
