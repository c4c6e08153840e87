#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;

// A segmented picker: equal segments side by side, one of them chosen, drawn as the style draws
// a checked button of a group (the chosen segment on the accent fill, the others on the plain
// fill). A press chooses its segment and reports its index through `group()`'s idClicked.
class LedgerSegmentedControl : public QWidget
{
    Q_OBJECT

public:
    explicit LedgerSegmentedControl(QWidget *parent = nullptr);

    // Adds a segment showing `title`; its index is its place among the segments.
    QAbstractButton *addSegment(const QString &title);
    void setCurrentIndex(int index);
    [[nodiscard]] int currentIndex() const;
    [[nodiscard]] QAbstractButton *segment(int index) const;
    [[nodiscard]] QButtonGroup *group() const { return m_group; }

private:
    QButtonGroup *m_group;
};
