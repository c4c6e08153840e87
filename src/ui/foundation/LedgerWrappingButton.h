#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

// A push button whose text wraps (LedgerWrappedText) when its place is narrower than the text on
// one line, and grows in height for it, instead of widening its place: a sentence, a name, a long
// word in another language. It asks for its text on one line and makes do with about a
// character a line. Drawn by LedgerStyle like every push button, in any of its kinds; the text
// is plain.
class LedgerWrappingButton : public QPushButton
{
    Q_OBJECT

public:
    explicit LedgerWrappingButton(const QString &text = {}, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    // The button around a text block of `text`: how it measures itself around its lines.
    [[nodiscard]] QSize around(QSize text) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// A check box whose label wraps as a LedgerWrappingButton's text does, beside its box: a switch
// labelled with a name at its field's limit. The whole label takes the click, as one line does.
// Drawn by LedgerStyle.
class LedgerWrappingCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit LedgerWrappingCheckBox(const QString &text = {}, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    // The check box around a text block of `text`.
    [[nodiscard]] QSize around(QSize text) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    [[nodiscard]] bool hitButton(const QPoint &position) const override;
};

// A tool button whose text wraps as a LedgerWrappingButton's does, its icon beside the lines on
// the side its layout direction puts it: a menu's label that shows a name at its field's limit.
// It shows its text beside its icon, or its text alone; it asks for its text on one line and
// for no more width than that, and makes do with about a character a line. Drawn by LedgerStyle.
class LedgerWrappingToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit LedgerWrappingToolButton(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

    [[nodiscard]] QSize around(QSize text) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
