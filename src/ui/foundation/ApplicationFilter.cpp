/*
 * Wraps a callback in a QObject parented to the application and installs it there as an event
 * filter, with the object's name as the mark that one is already in place.
 */
#include "foundation/ApplicationFilter.h"

#include <QApplication>

namespace {

class ApplicationFilter : public QObject
{
public:
    ApplicationFilter(const QString &name, std::function<bool(QObject *, QEvent *)> filter,
                      QObject *parent)
        : QObject(parent), m_filter(std::move(filter))
    {
        setObjectName(name);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return m_filter(watched, event) || QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QObject *, QEvent *)> m_filter;
};

} // namespace

void installApplicationFilter(QApplication &application, const QString &name,
                              std::function<bool(QObject *watched, QEvent *event)> filter)
{
    // The search covers direct children, which is where the parent passed below puts the filter;
    // on a match the new callback is dropped unused.
    if (application.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    application.installEventFilter(new ApplicationFilter(name, std::move(filter), &application));
}
