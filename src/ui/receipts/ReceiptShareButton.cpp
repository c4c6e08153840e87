/*
 * Puts a two-entry menu on a button and runs a choice as one coroutine, run(), which gets the file
 * from m_prepare, asks mayDeliver(), then either fills the clipboard or passes the path to
 * m_choose. The button is disabled from the start of a choice until its end, so two choices do not
 * overlap. The wait, m_failed and saveFailed can each end with the button destroyed, so its
 * QPointer is tested again after them.
 */
#include "receipts/ReceiptShareButton.h"

#include "foundation/ButtonMenu.h"
#include "foundation/FileChooser.h"
#include "foundation/L.h"
#include "store/FileCopy.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QStandardPaths>

namespace {

void chooseReceiptTarget(QWidget *parent, const QString &suggested, const QString &caption,
                         const QString &locale, const std::function<bool(const QString &)> &chosen)
{
    FileChoice choice;
    choice.locale = locale;
    choice.objectName = QStringLiteral("receiptImageChooser");
    choice.title = caption;
    choice.usualFolder = QStandardPaths::PicturesLocation;
    choice.proposedName = suggested;
    choice.contentType = QStringLiteral("image/png");
    chooseAndSave(parent, choice, chosen);
}

} // namespace

ReceiptShareButton::ReceiptShareButton(const QString &title, const QString &locale, QWidget *parent)
    : QPushButton(title, parent), m_locale(locale), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("receiptShareButton"));
    setMinimumHeight(36);
    const L words{ locale };
    QAction *save = m_menu->addAction(words(QStringLiteral("saveImageAs")));
    save->setObjectName(QStringLiteral("saveReceiptImage"));
    QAction *copy = m_menu->addAction(words(QStringLiteral("copyImage")));
    copy->setObjectName(QStringLiteral("copyReceiptImage"));
    connect(save, &QAction::triggered, this, &ReceiptShareButton::saveImage);
    connect(copy, &QAction::triggered, this, &ReceiptShareButton::copyImage);
    ButtonMenu::attach(this, m_menu);
    // The default chooser holds its caption and locale by value, so it does not depend on the
    // local `words`; setChooseTarget() replaces it.
    m_choose = [caption = words(QStringLiteral("saveImageAs")),
                locale](QWidget *parent, const QString &suggested,
                        const std::function<bool(const QString &)> &chosen) {
        chooseReceiptTarget(parent, suggested, caption, locale, chosen);
    };
}

void ReceiptShareButton::saveImage()
{
    run(QPointer(this), Action::save);
}

void ReceiptShareButton::copyImage()
{
    run(QPointer(this), Action::copy);
}

// Without an m_validate the answer is no, so nothing goes out until the owner has called
// setValidate().
bool ReceiptShareButton::mayDeliver() const
{
    // A button whose sheet was closed while the file was being made delivers nothing.
    return window() && window()->isVisible() && m_validate && m_validate();
}

// Static, with the button in a QPointer parameter that lives in the coroutine frame; a member
// coroutine would keep a bare `this` across the wait.
QCoro::Task<> ReceiptShareButton::run(QPointer<ReceiptShareButton> self, Action action)
{
    if (!self || !self->isEnabled() || !self->m_prepare)
        co_return;
    self->setEnabled(false);
    QString path;
    // A flag carries the failure out of the handler, so `self` is tested before any callback runs,
    // however the wait ended.
    bool prepared = true;
    try {
        path = co_await self->m_prepare();
    } catch (...) {
        prepared = false;
    }
    if (!self)
        co_return;
    auto end = [&] {
        self->setEnabled(true);
        emit self->finished();
    };
    if (!prepared) {
        if (self->m_failed)
            self->m_failed();
        if (self)
            end();
        co_return;
    }
    if (!self->mayDeliver()) {
        end();
        co_return;
    }
    if (action == Action::copy) {
        const QImage image(path);
        // A file that does not decode gives a null image: m_failed hears of it and the clipboard
        // keeps what it had.
        if (image.isNull()) {
            if (self->m_failed)
                self->m_failed();
        } else {
            QGuiApplication::clipboard()->setImage(image);
        }
        if (self)
            end();
        co_return;
    }
    if (!self->m_choose) {
        end();
        co_return;
    }
    // The chooser answers later; a button gone meanwhile took it along, unanswered.
    self->m_choose(self, QString::fromLatin1("Brinvale-receipt.png"),
                   [self, path](const QString &target) {
                       if (!self)
                           return false;
                       bool written = false;
                       // An empty target means cancelled: nothing is written and saveFailed is not
                       // emitted, but the button is still enabled again below.
                       if (!target.isEmpty() && self->mayDeliver()) {
                           written = FileCopy::whole(path, target);
                           self->m_saveFailed = !written;
                           if (self->m_saveFailed)
                               emit self->saveFailed();
                       }
                       if (!self)
                           return written;
                       self->setEnabled(true);
                       emit self->finished();
                       return written;
                   });
}
