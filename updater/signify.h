#pragma once
// Detached Ed25519 signatures in the signify format (the files signify-openbsd writes and reads), verified with
// OpenSSL's libcrypto. A key or signature file is two lines: "untrusted comment: ..." and the base64 of the
// algorithm "Ed", an 8-byte key number and the 32-byte public key or the 64-byte signature. The key number only
// picks the trusted key; the signature must then verify under that key.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace updater {

struct PublicKey {
    QByteArray keyNumber; // 8 bytes
    QByteArray key;       // 32 bytes
};

// A public key from the text of a signify .pub file (or from its base64 line alone); nullopt with why.
std::optional<PublicKey> parsePublicKey(const QByteArray& text, QString* why = nullptr);

// True when signatureText (a signify .sig file) is a signature over exactly message by one of trusted; false with why.
bool verifySignature(const QByteArray& message, const QByteArray& signatureText, const QList<PublicKey>& trusted,
                     QString* why = nullptr);

} // namespace updater
