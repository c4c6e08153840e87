#pragma once

#include "shared/CommandSheet.h"
#include "shared/DividendSharedViews.h"
#include "support/FormEditing.h"
#include "support/QStringPrinting.h"
#include "support/ShownNameCases.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// The name field of a capital or dividend participant's sheet under the rule of every name others
// see (ShownName, limit 200).
inline const QString kParticipantNameCharacter = QStringLiteral(
    "The name must not contain line breaks, tabs, text direction controls, or other control "
    "characters.");
inline const QString kParticipantNameTooLong
    = QStringLiteral("The name cannot be longer than 200 characters.");

// Types each kind of name into `field` of `sheet` and checks what its error line and save say;
// `sending` tells whether a command left.
inline void expectParticipantNameRule(CommandSheet &sheet, QLineEdit *field, QLabel *problem,
                                      const std::function<bool()> &sending,
                                      const std::function<std::optional<QString>()> &message)
{
    QPushButton *save = sheet.footer()->saveButton();
    pasteInto(field, QStringLiteral("Lotus Fund"));
    QApplication::processEvents();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(problem->isVisibleTo(&sheet));

    const auto refused = [&](const QString &name, const QString &why) {
        pasteInto(field, name);
        QApplication::processEvents();
        EXPECT_TRUE(problem->isVisibleTo(&sheet));
        EXPECT_EQ(problem->text(), why);
        EXPECT_FALSE(save->isEnabled());
        save->click();
        EXPECT_FALSE(sending()) << "nothing is sent";
    };
    for (const RefusedShownName &c : refusedShownNames()) {
        SCOPED_TRACE(c.label);
        if (!c.blank)
            refused(c.name, kParticipantNameCharacter);
    }
    refused(heapedLetter(), kParticipantNameTooLong);
    refused(QString(201, QLatin1Char('a')), kParticipantNameTooLong);

    // A blank name is an empty one: saving asks for the missing input, under no field.
    pasteInto(field, QStringLiteral("\u200b\u3164"));
    QApplication::processEvents();
    EXPECT_FALSE(problem->isVisibleTo(&sheet));
    ASSERT_TRUE(save->isEnabled());
    save->click();
    EXPECT_FALSE(sending()) << "nothing is sent";
    EXPECT_TRUE(message().has_value());

    for (const ShownNameCase &c : acceptedShownNames()) {
        SCOPED_TRACE(c.label);
        pasteInto(field, c.name);
        QApplication::processEvents();
        EXPECT_FALSE(problem->isVisibleTo(&sheet));
        EXPECT_TRUE(save->isEnabled());
    }
}
