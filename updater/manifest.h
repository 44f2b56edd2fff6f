#pragma once
// The release manifest the update server publishes as update/manifest.json, with its detached signature
// update/manifest.json.sig:
//
//     {"product": "quibrel", "platform": "linux-x86_64", "sequence": 12, "expires": "2025-03-01T00:00:00Z",
//      "files": [{"path": "quibrel.mde", "size": 1234, "sha256": "<64 hex digits>"}, ...]}
//
// A manifest is used only when its exact bytes are signed by a trusted key and it is meant for this product and
// platform, is not older than what is installed and has not expired. Each file is then used only when its size
// and SHA-256 are those the manifest gives.
#include "updater/signify.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace updater {

// The product every manifest names.
QString productName();
// This build's platform as manifests name it: the kernel and the CPU ("linux-x86_64").
QString platformName();

struct ReleaseFile {
    QString path;       // relative to the server's update folder, '/' between folders
    qint64 size = 0;
    QByteArray sha256;  // 32 bytes
};

struct Manifest {
    QString product;
    QString platform;
    qint64 sequence = 0;
    QDateTime expires; // UTC
    QList<ReleaseFile> files;

    const ReleaseFile* file(const QString& path) const;
};

// What an accepted manifest must satisfy besides its signature.
struct Expectation {
    QList<PublicKey> trusted;
    QString platform;
    qint64 minimumSequence = 0; // the lowest sequence accepted
    QDateTime now;
};

// The manifest when it passes every check; nullopt with the reason otherwise.
std::optional<Manifest> acceptManifest(const QByteArray& manifest, const QByteArray& signature,
                                       const Expectation& expect, QString* why = nullptr);

// The sequence of the installed release: that of the signed manifest kept at manifestPath, its signature at
// signaturePath. 0 when there is none or it does not verify under trusted.
qint64 installedSequence(const QString& manifestPath, const QString& signaturePath, const QList<PublicKey>& trusted);

// Why bytes of the given size and SHA-256 are not the file the manifest lists, or empty when they are.
QString releaseFileFault(const ReleaseFile& expected, qint64 size, const QByteArray& sha256);

} // namespace updater
