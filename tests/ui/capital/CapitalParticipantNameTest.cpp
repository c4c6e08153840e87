// A capital participant's name, which every reader of the book sees: a refused name says why
// under the field and keeps the sheet from saving, so nothing is sent; a name nobody can see is
// asked for as an empty one is.
#include "CapitalFormFixture.h"

#include "capital/CapitalActionForm.h"
#include "foundation/FieldError.h"
#include "ui/ParticipantNameChecks.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QLineEdit>

using namespace CapitalFormFixtureData;

TEST_F(CapitalFormTest, AParticipantsRefusedNameSaysWhyUnderTheFieldAndNothingIsSent)
{
    for (const char *participant : { "", "p1" }) {
        SCOPED_TRACE(participant);
        setSnapshot(capitalSnapshot());
        SheetWindow window;
        CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kSetParticipant, participant),
                                false, &window);
        sheet.open();
        QApplication::processEvents();
        auto *name = sheet.findChild<QLineEdit *>(QStringLiteral("capitalName"));
        auto *problem = sheet.findChild<FieldError *>(QStringLiteral("capitalNameProblem"));
        ASSERT_TRUE(name && problem);
        expectParticipantNameRule(
            sheet, name, problem, [&] { return sheet.model().state().saving || m_store->isBusy(); },
            [&] { return sheet.model().state().errorMessage; });
        sheet.model().state().errorMessage.reset();
        sheet.dismiss();
    }
}
