#include "platform/desktop/desktop_services.h"
#include "platform/paths.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <unistd.h>

namespace platform {

namespace {
// The entry form plays a handful of files (digits, enter, beep) over and over.
constexpr int cachedEffects = 16;

// Qt's audio on Linux goes through a PulseAudio server (PipeWire provides one too); asking for devices without one
// prints a connection error, so look for its socket first.
bool audioServerReachable()
{
    if (qEnvironmentVariableIsSet("PULSE_SERVER"))
        return true;
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = QStringLiteral("/run/user/%1").arg(getuid());
    for (const QString& socket : {runtime + QStringLiteral("/pulse/native"), QStringLiteral("/run/pulse/native"),
                                  QStringLiteral("/var/run/pulse/native")})
        if (QFileInfo::exists(socket))
            return true;
    return false;
}
} // namespace

QtSounds::~QtSounds() { qDeleteAll(m_effects); }

void QtSounds::play(const QString& file)
{
    const QString path = QFileInfo(Paths::resolve(programFolder(), file)).absoluteFilePath();
    if (file.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return;
    // Without an audio device a sound effect only complains; a missing device means silence.
    if (!audioServerReachable() || QMediaDevices::defaultAudioOutput().isNull())
        return;
    effectFor(path)->play();
}

QSoundEffect* QtSounds::effectFor(const QString& path)
{
    m_order.removeOne(path);
    m_order.append(path);
    if (QSoundEffect* e = m_effects.value(path))
        return e;
    if (m_effects.size() >= cachedEffects) {
        const QString oldest = m_order.takeFirst();
        delete m_effects.take(oldest);
    }
    auto* e = new QSoundEffect;
    e->setSource(QUrl::fromLocalFile(path));
    m_effects.insert(path, e);
    return e;
}

} // namespace platform
