#pragma once

#include <QPlainTextEdit>

// A field for a note or a reason: as tall as its text at its width, between its least and most
// lines. Without a most it grows with every line, so the sheet around it scrolls and the field
// never does.
class LedgerNoteField : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit LedgerNoteField(QWidget *parent = nullptr);
    // Replaces the text only when it differs, so typing keeps its cursor.
    void showText(const QString &text);
    // The lines shown when the text is shorter (1 unless set).
    void setMinimumLines(int lines);
    // The lines shown before the field scrolls; 0 (the default) for no limit.
    void setMaximumLines(int lines);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeight();

    int m_minimumLines = 1;
    int m_maximumLines = 0;
};
