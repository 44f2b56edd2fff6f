#pragma once
// The implementations of this machine that need a desktop session (a QApplication): boxes, sounds, printers and
// the desktop shell. Tests that need the real thing (a box shown offscreen, starting a script) make one directly,
// never through the accessors.
#include "platform/platform.h"

#include <QHash>
#include <QStringList>

class QSoundEffect;

namespace platform {

// Installs the implementations of this machine for every service (called by each program's main(), once its
// QApplication exists). Until then an accessor of platform/platform.h stops the program with a message. Under
// test (QUIBREL_TEST_SERVICES=1, or once a platform::TestServices was made) it leaves the test doubles in place.
void installSystemServices();

class QtDialogs : public Dialogs {
public:
    Answer message(const QString& text, BoxKind kind, Buttons buttons, const QString& caption) override;
    void beep() override;
    std::optional<QString> inputOrCancel(const QString& caption, const QString& prompt, const QString& defaultText,
                                         Echo echo = Echo::Normal) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override;
    void timedMessage(const QString& text, const QString& caption, int ms) override;
};

class LinuxShell : public Shell {
public:
    bool open(const QString& target) override;
    bool start(const QString& program, const QStringList& arguments) override;
    QString lastError() const override { return m_lastError; }

private:
    QString m_lastError;
};

class QtSounds : public Sounds {
public:
    ~QtSounds() override;
    void play(const QString& file) override;

private:
    QSoundEffect* effectFor(const QString& path);
    QHash<QString, QSoundEffect*> m_effects;
    QStringList m_order; // least recently played first
};

class CupsPrinters : public Printers {
public:
    QStringList names() override;
    QString defaultPrinter() override;
    bool setDefaultPrinter(const QString& name) override;
};

} // namespace platform
