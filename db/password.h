#pragma once
#include <QString>
#include <QVariant>

namespace db {

// The old checksum of a password: h := (h + byte) * 7 over the code-page-874 bytes, 32-bit wrap, signed;
// 0 for a text of fewer than two characters. Still read from older files.
qint32 PasswordDigest(const QString& text);

// The form kept in pass.pass and for the settings password: a salted PBKDF2-SHA256 digest that fits 50 characters,
// "p2$<iterations>$<salt>$<key>" (base64).
QString makePasswordHash(const QString& password);
// True when the stored text is the old decimal digest.
bool isLegacyDigest(const QString& stored);
// Checks a typed password against either stored form.
bool passwordMatches(const QString& stored, const QString& typed);

class Connection;
// The program password as the book keeps it (pass.pass, either form); empty when the row holds none. Throws
// DbError (also when pass has no row).
QString storedPassword(Connection& c);
// Keeps stored as the program password. Throws DbError.
void storePassword(Connection& c, const QVariant& stored);

} // namespace db
