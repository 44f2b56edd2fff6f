/*
 * Builds a program folder step by step: subfolders, two new database files, computed WAV tones
 * and, when a source folder is given, copies of three programs. Failed checks go through need(),
 * which throws and ends the run at that point; what was made before stays on disk. A second run on
 * the same folder is allowed, but it deletes both database files with the data in them before
 * creating new ones.
 */
#include "app/installer.h"

#include "db/connection.h"
#include "db/schema.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtMath>
#include <stdexcept>

namespace install {

namespace {

void need(bool ok, const QString& what)
{
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

// A short sine tone as 16-bit mono PCM WAV.
QByteArray tone(double hz, int ms)
{
    // Integer arithmetic drops the part sample: 90 ms gives 22050 * 90 / 1000 = 1984 samples, or
    // 3968 bytes. The product is an int, so ms has to stay below about 97,000.
    const int rate = 22050;
    const int samples = rate * ms / 1000;
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        // Ramps the volume over the first and last 5 ms, about 110 samples, so the tone does not
        // start or stop with a click; sample 55 gets about half the volume.
        const double fade = qMin(1.0, qMin(i, samples - i) / (rate * 0.005));
        const qint16 v = static_cast<qint16>(9000.0 * fade * qSin(2.0 * M_PI * hz * i / rate));
        pcm.append(static_cast<char>(v & 0xff));
        pcm.append(static_cast<char>((v >> 8) & 0xff));
    }
    QByteArray wav;
    QDataStream s(&wav, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the fmt chunk and
    // 8 for the data header make 36. A 90 ms tone gives 36 + 3968 = 4004.
    s << quint32(36 + pcm.size());
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << quint32(pcm.size());
    s.writeRawData(pcm.constData(), pcm.size());
    return wav;
}

void writeSounds(const QDir& root)
{
    need(root.mkpath(QStringLiteral("sound")), QStringLiteral("cannot make the sound folder"));
    struct Sound {
        QString name;
        double hz;
        int ms;
    };
    QList<Sound> sounds;
    for (int d = 0; d <= 9; ++d)
        sounds.append({QString::number(d), 440.0 + 60.0 * d, 90});
    sounds.append({QStringLiteral("beep"), 880, 120});
    sounds.append({QStringLiteral("de"), 330, 120});
    sounds.append({QStringLiteral("enter"), 660, 80});
    sounds.append({QStringLiteral("mu"), 550, 100});
    sounds.append({QStringLiteral("pl"), 740, 100});
    sounds.append({QStringLiteral("sound"), 990, 150});
    sounds.append({QStringLiteral("su"), 520, 180});
    for (const auto& s : sounds) {
        QFile f(root.filePath(QStringLiteral("sound/%1.wav").arg(s.name)));
        need(f.open(QIODevice::WriteOnly | QIODevice::Truncate), f.fileName() + QStringLiteral(": ") + f.errorString());
        f.write(tone(s.hz, s.ms));
    }
}

void makeBook(const QString& path, bool exchange)
{
    if (QFileInfo::exists(path))
        need(QFile::remove(path), QStringLiteral("cannot replace ") + path);
    auto c = db::Connection::create(path);
    if (exchange)
        db::schema::createExchangeTemplate(*c);
    else
        db::schema::createDatabase(*c);
}

} // namespace

void makeProgramFolder(const QString& dir, const QString& programsFolder)
{
    QDir root(dir);
    need(root.mkpath(QStringLiteral(".")), QStringLiteral("cannot make ") + dir);
    root.setPath(QFileInfo(dir).absoluteFilePath());
    for (const char* sub : {"db", "dbbackup", "dbautotime", "dbcompact", "lastdb", "export"})
        need(root.mkpath(QString::fromLatin1(sub)), QStringLiteral("cannot make the folder %1").arg(QLatin1String(sub)));
    makeBook(root.filePath(QStringLiteral("db/quibrel.mde")), false);
    makeBook(root.filePath(QStringLiteral("db/export.mdb")), true);
    writeSounds(root);
    if (!programsFolder.isEmpty()) {
        for (const char* prog : {"quibrel", "quibrelupdate", "replace"}) {
            const QString from = QDir(programsFolder).absoluteFilePath(QString::fromLatin1(prog));
            const QString to = root.filePath(QString::fromLatin1(prog));
            // Checked before the old copy is removed, so a missing source leaves that copy in
            // place.
            need(QFileInfo::exists(from), QStringLiteral("missing program ") + from);
            // QFile::copy refuses an existing target. The result is ignored because on a first run
            // there is nothing to remove; a file that could not be removed makes the copy fail.
            QFile::remove(to);
            // Copies, not links: the updater replaces the program file in its folder.
            need(QFile::copy(from, to), QStringLiteral("cannot copy ") + from);
            QFile(to).setPermissions(QFile(from).permissions());
        }
    }
}

} // namespace install
