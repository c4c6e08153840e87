#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;

// The width a line edit gives its text, as QLineEdit lays it out: its contents less its text
// margins and the two pixels it keeps free on either side.
[[nodiscard]] int lineEditTextRoom(const QLineEdit *edit);

// The example a one-line field gives of what it takes. It is the field's placeholder while the
// whole of it fits the field; where it does not (a narrow sheet, a larger text size) it is a
// caption under the field that wraps, so the member reads the whole example either way and a
// placeholder is never cut short. The caption is the caller's to place.
class FieldExample : public QObject
{
public:
    FieldExample(QLineEdit *field, QLabel *caption);

    void setText(const QString &example);
    // Whether the whole example fits the field on one line at the field's width now.
    [[nodiscard]] bool fitsField() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QLineEdit *m_field;
    QLabel *m_caption;
    QString m_example;
};
