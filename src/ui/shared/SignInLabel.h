#pragma once

#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerWrappingLabel.h"

#include <QPushButton>
#include <QTextEdit>

// The theme colours a text of the signed-out pages is drawn in; resolved against the palette in
// force, so a change of scheme recolours every text by itself.
enum class SignInTone { ink, muted, accent, danger };

[[nodiscard]] QColor signInToneColour(SignInTone tone, const QPalette &palette);

// A plain-text label of the signed-out pages: one text style, one tone, wrapping when asked as
// every wrapping label does (LedgerWrappingLabel). Service and user texts go through it too, so it
// never interprets rich text.
class SignInLabel : public LedgerWrappingLabel
{
    Q_OBJECT

public:
    SignInLabel(LedgerTextSize::TextStyle style, SignInTone tone, bool wraps,
                QWidget *parent = nullptr);

    void setTone(SignInTone tone);
    [[nodiscard]] SignInTone tone() const { return m_tone; }
    void setWeight(QFont::Weight weight);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTone();

    SignInTone m_tone;
};

// A borderless text button in the accent colour, the links of the sign-in form; dimmed while
// disabled.
class SignInLink : public QPushButton
{
    Q_OBJECT

public:
    SignInLink(LedgerTextSize::TextStyle style, QWidget *parent = nullptr);
    void setTone(SignInTone tone);
    // A symbol drawn before the text, in the link's tone.
    void setSymbol(const QString &symbol);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTone();

    SignInTone m_tone = SignInTone::accent;
    QString m_symbol;
};

// A read-only value the user may select and copy, wrapping between any two characters when a
// word does not fit, so a long identifier or address is never cut.
class SignInValue : public QTextEdit
{
    Q_OBJECT

public:
    explicit SignInValue(QWidget *parent = nullptr);

    void setValue(const QString &value);
    [[nodiscard]] QString value() const { return toPlainText(); }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColours();
};
