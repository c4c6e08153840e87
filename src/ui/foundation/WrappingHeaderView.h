#pragma once

#include <QHeaderView>

// A table's column heads, each free to wrap over several lines at its full height: a heading
// wider than its column goes on onto more lines (between words, and inside a word wider than the
// column) instead of being cut, and the header grows to the lines of its tallest heading. Every
// table whose headings may not fit its columns (a long word in one language, a large text size,
// a narrow page) takes it as its horizontal header.
class WrappingHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit WrappingHeaderView(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    void setModel(QAbstractItemModel *model) override;

    // The lines of the heading of `logicalIndex` in its place at the current section width.
    [[nodiscard]] QStringList headingLines(int logicalIndex) const;
    // Where the heading of `logicalIndex` stands within its section `section`: the section less
    // the style's header margin on either side. A table whose cells place their content otherwise
    // puts the heading over it.
    [[nodiscard]] virtual QRect headingRect(const QRect &section, int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    bool event(QEvent *event) override;
    // The room above and below a heading together: by default the style's, as Qt's own header
    // keeps it; a table whose heads are padded otherwise gives its own.
    [[nodiscard]] virtual int verticalPadding() const;

private:
    [[nodiscard]] QString heading(int logicalIndex) const;
    [[nodiscard]] Qt::Alignment headingAlignment(int logicalIndex) const;
    // The heading's room at the section's current width.
    [[nodiscard]] int headingWidth(int logicalIndex) const;
};
