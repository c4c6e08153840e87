// The dividend form refuses, before sending, a text longer than the books keep, and keeps it.
#include "DividendFormFixture.h"

using namespace DividendFormFixtureData;

// Each case builds a fresh model, fills in an account and an amount, and calls prepareSubmission
// once. The limits are inclusive: 2000 characters of note pass and 2001 fail, while reason and
// period turn at 200 and 201.
TEST_F(DividendFormTest, TextsLongerThanTheBooksKeepAreRefusedBeforeSending)
{
    // For a reversal the reason travels in the note field, so the 200 limit applies to note there
    // and the 2,000 limit applies to it for an advance. For an allocation a note of 2001
    // characters does not block sending.
    struct Case
    {
        const char *name;
        QString action;
        const char *movement;
        QString note;
        QString period;
        const char *message; // English; empty when the command is sent
    } cases[] = {
        { "advance note at the limit", DividendAction::kAdvance, "", QString(2000, 'n'), {}, "" },
        { "advance note over the limit",
          DividendAction::kAdvance,
          "",
          QString(2001, 'n'),
          {},
          "The note cannot be longer than 2,000 characters." },
        { "reason at the limit", DividendAction::kReverse, "v1", QString(200, 'r'), {}, "" },
        { "reason over the limit",
          DividendAction::kReverse,
          "v1",
          QString(201, 'r'),
          {},
          "The reason cannot be longer than 200 characters." },
        { "period at the limit", DividendAction::kAllocate, "", {}, QString(200, 'p'), "" },
        { "period over the limit",
          DividendAction::kAllocate,
          "",
          {},
          QString(201, 'p'),
          "The period cannot be longer than 200 characters." },
        { "allocation sends no note", DividendAction::kAllocate, "", QString(2001, 'n'),
          QStringLiteral("2026-02"), "" },
    };
    for (const Case &c : cases) {
        DividendActionRoute route = dividendRoute(c.action, "p1");
        route.movementID = QLatin1String(c.movement);
        auto model = form(route);
        model->state().accountID = QStringLiteral("a2");
        model->state().amount = QStringLiteral("100");
        model->state().note = c.note;
        // An empty period means the case does not set one, so the model keeps whatever period it
        // started with.
        if (!c.period.isEmpty())
            model->state().period = c.period;
        const auto sent = model->prepareSubmission();
        // The first character of message doubles as the expected outcome: an empty text starts
        // with the terminator, so !*c.message is true and a command must come back. With any
        // message it is false, and nothing may be sent or marked as submitting.
        EXPECT_EQ(sent.has_value(), !*c.message) << c.name;
        EXPECT_EQ(model->state().submitting, !*c.message) << c.name;
        EXPECT_EQ(model->state().errorMessage.value_or(QString()), QLatin1String(c.message))
            << c.name;
        // Preparing does not set pending by itself, even when the command is accepted.
        EXPECT_FALSE(model->state().pending) << c.name;
        // The text stays as typed after a refusal, neither cut to the limit nor cleared, so the
        // user can shorten it.
        EXPECT_EQ(model->state().note, c.note) << c.name;
        if (!c.period.isEmpty()) {
            EXPECT_EQ(model->state().period, c.period) << c.name;
        }
    }
}

// A name's length is the name field's error, which keeps the editor from saving at all.
TEST_F(DividendFormTest, ParticipantNamesLongerThanTheBooksKeepAreRefusedBeforeSending)
{
    struct Case
    {
        const char *name;
        QString typed;
        const char *message; // English; empty when the command is sent
    } cases[] = {
        { "at the limit", QString(200, 'a'), "" },
        { "at the limit once trimmed", QStringLiteral(" %1\n").arg(QString(200, 'b')), "" },
        { "one over the limit", QString(201, 'c'),
          "The name cannot be longer than 200 characters." },
        { "far over the limit", QString(2550, 'd'),
          "The name cannot be longer than 200 characters." },
    };
    for (const Case &c : cases) {
        // Every name is tried both without a participant id and with p2, so the limit has to hold
        // in both forms of the editor.
        for (const std::optional<QString> &participant :
             { std::optional<QString>(), std::optional<QString>(QStringLiteral("p2")) }) {
            auto model = editor(participant);
            // The trimmed case is 202 characters as typed, a blank, 200 letters and a line break,
            // and passes because 200 remain after trimming.
            model->state().name = c.typed;
            model->state().ratio = QStringLiteral("10");
            // The refusal and allowed() are read before prepareSave, because a successful
            // prepareSave turns saving on.
            EXPECT_EQ(model->nameRefusal().value_or(QString()), QLatin1String(c.message)) << c.name;
            EXPECT_EQ(model->allowed(), !*c.message) << c.name;
            const auto command = model->prepareSave();
            EXPECT_EQ(command.has_value(), !*c.message) << c.name;
            EXPECT_EQ(model->state().saving, !*c.message) << c.name;
            // A name that is too long leaves errorMessage empty, since its text comes from
            // nameRefusal instead.
            EXPECT_FALSE(model->state().errorMessage) << c.name;
            EXPECT_FALSE(model->state().pending) << c.name;
            EXPECT_EQ(model->state().name, c.typed) << c.name;
        }
    }
}
