// The kind buttons of the entry sheet at the larger text sizes: where a kind's title wraps onto a
// second line, its button (and the row it stands in) is as tall as both lines need.
#include "entry/EntryKindSelector.h"
#include "entry/TransactionForm.h"
#include "support/TestFonts.h"
#include "ui/entry/EntryFormFixture.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string>

namespace {

class EntryKindTitleWrapTest : public EntryFormTest
{
};

TEST_F(EntryKindTitleWrapTest, AWrappedTitleGetsTheHeightOfItsLines)
{
    useApplicationStartup();
    bool wrapped = false;
    // 1.15, 1.3, 1.45, 1.6, 1.75 and 1.8 times the standard text size.
    for (const int pixels : { 15, 17, 19, 21, 23, 24 }) {
        const ScopedTextSize size(pixels);
        for (const int width : { 520, 650 }) {
            TransactionForm form(*m_store, m_store.settings(), QStringLiteral("expense"),
                                 QStringLiteral("A"));
            form.resize(width, 600);
            form.show();
            QApplication::processEvents();
            for (const EntryKindButton *button : form.kindSelector()->buttons()) {
                SCOPED_TRACE(button->text().toStdString() + " at " + std::to_string(pixels)
                             + " px in a sheet " + std::to_string(width) + " wide");
                EXPECT_GE(button->height(), button->heightForWidth(button->width()));
                wrapped = wrapped
                    || button->heightForWidth(button->width())
                        > button->heightForWidth(button->sizeHint().width());
            }
        }
    }
    EXPECT_TRUE(wrapped) << "no title took a second line: the cases show nothing";
}

} // namespace
