// A dividend participant's name, which every reader of the book sees: a refused name says why
// under the field and keeps the editor from saving, so nothing is sent; a name nobody can see is
// asked for as an empty one is.
#include "DividendFormFixture.h"

#include "dividends/DividendParticipantEditor.h"
#include "foundation/FieldError.h"
#include "ui/ParticipantNameChecks.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QLineEdit>

using namespace DividendFormFixtureData;

TEST_F(DividendFormTest, AParticipantsRefusedNameSaysWhyUnderTheFieldAndNothingIsSent)
{
    for (const std::optional<QString> &participant :
         { std::optional<QString>(), std::optional<QString>(QStringLiteral("p2")) }) {
        SCOPED_TRACE(participant.value_or(QStringLiteral("new")).toStdString());
        setSnapshot(dividendSnapshot());
        SheetWindow window;
        DividendParticipantEditor editor(*m_store, participant, &window);
        editor.open();
        QApplication::processEvents();
        auto *name = editor.findChild<QLineEdit *>(QStringLiteral("dividendEditorName"));
        ASSERT_TRUE(name);
        ASSERT_EQ(editor.nameProblem(),
                  editor.findChild<FieldError *>(QStringLiteral("dividendEditorNameProblem")));
        expectParticipantNameRule(
            editor, name, editor.nameProblem(),
            [&] { return editor.model().state().saving || m_store->isBusy(); },
            [&] { return editor.model().state().errorMessage; });
        editor.model().state().errorMessage.reset();
        editor.dismiss();
    }
}
