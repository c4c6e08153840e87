#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// One section of a grouped form: an optional header above a rounded box on the surface colour
// that holds the section's rows, and an optional footer below it. The form behind the sections
// is the page background, so the boxes stand out in both schemes.
class LedgerFormSection : public QWidget
{
    Q_OBJECT

public:
    explicit LedgerFormSection(QWidget *parent = nullptr);

    // An empty text hides the header or the footer.
    void setHeader(const QString &text);
    void setFooter(const QString &text);
    [[nodiscard]] QString header() const;
    [[nodiscard]] QString footer() const;

    // Rows are stacked in the box in the order they are added; the section takes them over.
    void addRow(QWidget *row);
    [[nodiscard]] QVBoxLayout *rows() const { return m_rows; }

private:
    QLabel *m_header;
    QWidget *m_box;
    QVBoxLayout *m_rows;
    QLabel *m_footer;
};
