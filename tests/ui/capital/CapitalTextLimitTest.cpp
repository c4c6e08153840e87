// The capital form refuses, before sending, a text longer than the books keep, and keeps it.
#include "CapitalFormFixture.h"

#include "shared/CommandTextLimit.h"

using namespace CapitalFormFixtureData;

TEST_F(CapitalFormTest, TextsLongerThanTheBooksKeepAreRefusedBeforeSending)
{
    // One character past the note limit, while the row with exactly 2000 must still be sent.
    const QString overNote = QString(2001, QLatin1Char('n'));
    struct Case
    {
        const char *name;
        QString action;
        const char *participant;
        // A reversal's reason is this same text, measured two ways: trimmed against 200, and
        // untrimmed against 2,000. "r" with 2000 spaces trims to one character, a fitting reason,
        // but is 2001 long as a note and is refused.
        QString note;
        QString personName;
        const char *message; // English; empty when the command is sent
    } cases[] = {
        { "note at the limit", CapitalAction::kContribute, "", QString(2000, 'n'), {}, "" },
        { "note over the limit",
          CapitalAction::kContribute,
          "",
          overNote,
          {},
          "The note cannot be longer than 2,000 characters." },
        { "reason at the limit", CapitalAction::kReverse, "", QString(200, 'r'), {}, "" },
        { "reason at the limit once trimmed",
          CapitalAction::kReverse,
          "",
          QStringLiteral("  %1\n").arg(QString(200, 'r')),
          {},
          "" },
        { "reason over the limit",
          CapitalAction::kReverse,
          "",
          QString(201, 'r'),
          {},
          "The reason cannot be longer than 200 characters." },
        { "reason within, note over the limit",
          CapitalAction::kReverse,
          "",
          QStringLiteral("r") + QString(2000, ' '),
          {},
          "The note cannot be longer than 2,000 characters." },
        { "name at the limit", CapitalAction::kSetParticipant, "p1", {}, QString(200, 'a'), "" },
        { "name over the limit",
          CapitalAction::kSetParticipant,
          "p1",
          {},
          QString(201, 'a'),
          "The name cannot be longer than 200 characters." },
    };
    for (const Case &c : cases) {
        const auto model = form(formRoute(c.action, c.participant));
        // The amount is the same in every case, so the rows differ only in action, participant and
        // texts.
        model->state().amount = QStringLiteral("25");
        model->state().note = c.note;
        // Only the two name rows fill this in. Their refusal is read from the name field, that of
        // the others from the form's error message.
        const bool named = !c.personName.isEmpty();
        if (named) {
            model->state().name = c.personName;
            // An empty message starts with the terminating zero, so !*c.message is true exactly
            // for the rows that must be sent.
            EXPECT_EQ(model->allowed(), !*c.message) << c.name;
        }
        const std::optional<CapitalCommand> sent = model->prepareSubmission();
        EXPECT_EQ(sent.has_value(), !*c.message) << c.name;
        // An accepted submission marks the form as saving at once, while a refused one must not
        // leave it in that state.
        EXPECT_EQ(model->state().saving, !*c.message) << c.name;
        // A name's length is the name field's error, which keeps the form from sending at all.
        EXPECT_EQ(named ? model->nameRefusal().value_or(QString())
                        : model->state().errorMessage.value_or(QString()),
                  QLatin1String(c.message))
            << c.name;
        if (named) {
            EXPECT_FALSE(model->state().errorMessage) << c.name;
        }
        EXPECT_FALSE(model->state().pending) << c.name;
        // The text stays as typed even when it is accepted: the reason with spaces and a line
        // break around it passes at 200 once trimmed, but the field keeps all 203 characters.
        EXPECT_EQ(model->state().note, c.note) << c.name;
        if (!c.personName.isEmpty()) {
            EXPECT_EQ(model->state().name, c.personName) << c.name;
        }
    }
}

TEST(CommandTextLimitTest, MessagesSpeakEveryLanguageWithItsOwnDigits)
{
    // Only the note is set, one character over, so the message in each language is the note's.
    const CommandTexts longNote{ QString(2001, 'n') };
    const struct
    {
        const char *locale;
        const char *message;
    } cases[] = {
        { "zh-CN", "备注不能超过 2,000 个字符。" },
        { "en-US", "The note cannot be longer than 2,000 characters." },
        { "id-ID", "Catatan tidak boleh lebih dari 2.000 karakter." },
        { "vi-VN", "Ghi chú không được dài quá 2.000 ký tự." },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CommandTextLimit::refusal(longNote, QLatin1String(c.locale)),
                  QString::fromUtf8(c.message))
            << c.locale;
    }
    // Each text in each language needs the %1 mark where the limit goes; a translation without it
    // would show a refusal that names no number.
    for (auto it = CommandTextLimit::table().rows().cbegin();
         it != CommandTextLimit::table().rows().cend(); ++it) {
        for (const char *text : { it->zh, it->id, it->vi, it->en })
            EXPECT_TRUE(QString::fromUtf8(text).contains(QLatin1String("%1")))
                << it.key().toStdString();
    }
}
