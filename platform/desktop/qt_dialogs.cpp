/*
 * Shows the program's boxes with Qt's modal dialogs and translates between the platform enums and
 * Qt's. message() builds a box from iconOf(), buttonsOf() and defaultOf(), then maps the pressed
 * button back to an Answer, with closedAnswer() for a box that ended without one. Each dialog
 * takes the active window as parent and blocks its caller in a nested event loop, so timers and
 * other events still run meanwhile.
 */
#include "platform/desktop/desktop_services.h"
#include "platform/paths.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

namespace platform {

namespace {

QString captionOr(const QString& caption)
{
    // The message, timed and file dialogs use this; the input box shows its caption as given, even
    // when empty.
    return caption.isEmpty() ? applicationTitle() : caption;
}

QMessageBox::Icon iconOf(BoxKind kind)
{
    // Without a default label the compiler can warn when a BoxKind is added and not handled; the
    // return below serves values outside the enum.
    switch (kind) {
    case BoxKind::Plain: return QMessageBox::NoIcon;
    case BoxKind::Information: return QMessageBox::Information;
    case BoxKind::Warning: return QMessageBox::Warning;
    case BoxKind::Error: return QMessageBox::Critical;
    case BoxKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A new Buttons value needs a case here, in defaultOf() and in closedAnswer(), or it falls to
// their last returns and shows a lone Ok button.
QMessageBox::StandardButtons buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::Retry: return QMessageBox::Retry;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// The first button is the default one.
QMessageBox::StandardButton defaultOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return QMessageBox::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return QMessageBox::Yes;
    case Buttons::RetryCancel:
    case Buttons::Retry: return QMessageBox::Retry;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort;
    }
    return QMessageBox::Ok;
}

// What closing the box without a button means: its Cancel, else its only or "No" button.
Answer closedAnswer(Buttons buttons)
{
    // Differs from the default button: a YesNo box starts on Yes, but closing it counts as No.
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::Retry: return Answer::Retry;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel: return Answer::Cancel;
    }
    return Answer::Cancel;
}

QString startFolder(const QString& folder)
{
    // An empty folder stays empty, which leaves the starting place to Qt instead of forcing the
    // program folder.
    return folder.isEmpty() ? QString() : Paths::resolve(programFolder(), folder);
}

} // namespace

Answer QtDialogs::message(const QString& text, BoxKind kind, Buttons buttons, const QString& caption)
{
    QMessageBox box(iconOf(kind), captionOr(caption), text, buttonsOf(buttons), QApplication::activeWindow());
    box.setDefaultButton(defaultOf(buttons));
    // exec() gives the StandardButton value of the pressed button; any other result goes to
    // closedAnswer().
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: return closedAnswer(buttons);
    }
}

void QtDialogs::beep() { QApplication::beep(); }

std::optional<QString> QtDialogs::inputOrCancel(const QString& caption, const QString& prompt,
                                                const QString& defaultText, Echo echo)
{
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextEchoMode(echo == Echo::Password ? QLineEdit::Password : QLineEdit::Normal);
    box.setTextValue(defaultText);
    // nullopt keeps a cancelled box apart from OK on an empty field, which gives an empty string.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

QString QtDialogs::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    // Cancelling gives an empty string, so callers must test for it before using the name.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), captionOr(caption), startFolder(folder), filter);
}

QString QtDialogs::saveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), captionOr(caption), startFolder(folder), filter);
}

void QtDialogs::timedMessage(const QString& text, const QString& caption, int ms)
{
    QMessageBox box(QMessageBox::Information, captionOr(caption), text, QMessageBox::Ok, QApplication::activeWindow());
    // A negative ms counts as 0, which closes the box as soon as its event loop runs. The box is
    // also the timer's context object: if the user presses OK first, the box is destroyed and the
    // lambda never runs on a dead reference.
    QTimer::singleShot(qMax(0, ms), &box, [&box] { box.done(QMessageBox::Ok); });
    box.exec();
}

} // namespace platform
