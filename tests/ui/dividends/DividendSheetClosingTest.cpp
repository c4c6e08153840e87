// Both dividend sheets close themselves once the company, the member or the dividend view right
// changes underneath them, and leave a word where the page can see it when a command was held.
#include "DividendFormFixture.h"

#include "dividends/DividendActionForm.h"
#include "dividends/DividendParticipantEditor.h"
#include "shared/DividendsCopy.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QPointer>

#include <functional>
#include <memory>

using namespace DividendFormFixtureData;

namespace {

// One sheet as the tests drive it: how to hold a command in it and whether it still holds one.
struct OpenSheet
{
    // Owns the sheet. The two functions below reach into it through a raw pointer, so they may be
    // called only while this struct still holds it.
    std::unique_ptr<CommandSheet> sheet;
    std::function<void()> hold;
    std::function<bool()> holds;
};

OpenSheet actionForm(LedgerStore &store, QWidget &window)
{
    // The window is the Qt parent while the unique_ptr owns the form. Deleting the form first
    // takes it out of the window's children, so it is not deleted twice.
    auto *form = new DividendActionForm(store, dividendRoute(DividendAction::kAdvance, "p1"), false,
                                        false, &window);
    return { std::unique_ptr<CommandSheet>(form),
             [form] {
                 // Written straight into the state without announcing a change, so the sheet is
                 // not told of the command here.
                 DividendCommand held{ "advance", 7, "2026-03-10", "K" };
                 held.currency = QStringLiteral("USD");
                 form->model().state().pending = held;
             },
             [form] {
                 return form->model().state().pending.has_value();
             } };
}

OpenSheet participantEditor(LedgerStore &store, QWidget &window)
{
    auto *editor = new DividendParticipantEditor(store, QStringLiteral("p1"), &window);
    return { std::unique_ptr<CommandSheet>(editor),
             [editor] {
                 editor->model().state().pending
                     = DividendCommand{ "setParticipant", 7, "2026-03-10", "K" };
             },
             [editor] {
                 return editor->model().state().pending.has_value();
             } };
}

} // namespace

TEST_F(DividendFormTest, BothSheetsCloseWithTheirCompanyAndReportAHeldCommand)
{
    const QString notice = DividendsCopy::text(QStringLiteral("uncertainClose"), "en-US");
    // Replaces the whole permission list, so the member can still view the company but no longer
    // the dividends.
    const auto withoutViewRight = [](LedgerSnapshot &s) {
        s.currentMember.permissions = QList<QString>{ QStringLiteral("viewCompany") };
    };
    struct Case
    {
        const char *name;
        // An empty function leaves the standard snapshot as it is. The loop tests for it because
        // calling an empty std::function throws.
        std::function<void(LedgerSnapshot &)> before; // the snapshot the sheet opens on
        std::function<void(LedgerSnapshot &)> change;
        bool closes;
    } cases[] = {
        { "company switch",
          {},
          [](LedgerSnapshot &s) { s.company.id = QStringLiteral("c2"); },
          true },
        { "member switch",
          {},
          [](LedgerSnapshot &s) { s.currentMember.id = QStringLiteral("m2"); },
          true },
        { "view right lost", {}, withoutViewRight, true },
        { "another record",
          {},
          [](LedgerSnapshot &s) { s.dividends->participants[1].name = QStringLiteral("Bo"); },
          false },
        // A sheet opened without the right shows its restriction instead of closing.
        { "right never held", withoutViewRight,
          [](LedgerSnapshot &s) { s.company.name = QStringLiteral("Renamed"); }, false },
    };
    SheetWindow window;
    // Two openers, five cases, and held or not give twenty runs, each with a new sheet on a reset
    // store.
    for (const auto open : { &actionForm, &participantEditor }) {
        for (const Case &c : cases) {
            for (const bool held : { false, true }) {
                SCOPED_TRACE(std::string(c.name) + (held ? ", held" : ""));
                LedgerSnapshot start = dividendSnapshot();
                if (c.before)
                    c.before(start);
                setSnapshot(start);
                // A notice left by the previous run would otherwise be taken for this one's.
                m_store->setErrorMessage(std::nullopt);
                OpenSheet opened = open(*m_store, window);
                opened.sheet->open();
                if (held)
                    opened.hold();
                changeSnapshot(c.change);
                QApplication::processEvents();
                EXPECT_EQ(opened.sheet->isVisible(), !c.closes);
                // A closing sheet must drop its command as well as hide. With "company switch"
                // held, the result is a hidden sheet, no command and the notice; with "another
                // record" held, the sheet stays visible, keeps its command and leaves no message.
                EXPECT_EQ(opened.holds(), held && !c.closes);
                EXPECT_EQ(m_store->errorMessage(),
                          held && c.closes ? std::optional<QString>(notice) : std::nullopt);
            }
        }
    }
}
