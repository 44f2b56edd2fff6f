/*
 * Reads signify keys and signatures and checks Ed25519 signatures with libcrypto. parsePublicKey
 * and verifySignature both go through decodedBody, which settles the layout and the length, so the
 * slices they cut from its result need no further checks. verifySignature then finds the trusted
 * key by its number and lets ed25519Verifies decide.
 */
#include "updater/signify.h"

#include <openssl/evp.h>

#include <memory>

namespace updater {

namespace {

constexpr int KeyNumberSize = 8;
constexpr int KeySize = 32;
constexpr int SignatureSize = 64;
// Built during static initialization, so no static object of another source file may parse a key
// while it is itself being constructed.
const QByteArray algorithm("Ed");

bool fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

// The decoded second line of a signify file of the given payload size ("Ed" + key number + payload), or empty.
// A bare base64 line is taken as well, for a key compiled into the program.
QByteArray decodedBody(const QByteArray& text, int payloadSize, QString* why)
{
    // One closing newline leaves an empty last part, which is dropped. Any further blank line
    // makes the count wrong and the text is refused.
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QByteArray body;
    if (lines.size() == 2 && lines.first().startsWith("untrusted comment: "))
        body = lines.at(1);
    else if (lines.size() == 1 && !lines.first().startsWith("untrusted comment"))
        body = lines.first();
    else {
        fail(why, QStringLiteral("ไม่ใช่ไฟล์ลายเซ็น signify: ต้องมีบรรทัดหมายเหตุและบรรทัด base64"));
        return {};
    }
    const auto decoded = QByteArray::fromBase64Encoding(body, QByteArray::AbortOnBase64DecodingErrors);
    // The length must be exact: 2 + 8 + 32 = 42 bytes for a key, 2 + 8 + 64 = 74 for a signature.
    // A good body is therefore never empty, and callers can take empty as failure.
    if (!decoded || decoded.decoded.size() != algorithm.size() + KeyNumberSize + payloadSize) {
        fail(why, QStringLiteral("บรรทัด base64 ไม่มีกุญแจหรือลายเซ็นขนาดที่ถูกต้อง"));
        return {};
    }
    if (!decoded.decoded.startsWith(algorithm)) {
        fail(why, QStringLiteral("ลายเซ็นไม่ใช่แบบ Ed25519"));
        return {};
    }
    return decoded.decoded;
}

struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Ed25519 does its own hashing, so no digest is named and the message goes in whole, in one call.
// EVP_DigestVerify can return 0 or a negative value on failure, hence the comparison with 1.
bool ed25519Verifies(const QByteArray& key, const QByteArray& signature, const QByteArray& message)
{
    std::unique_ptr<EVP_PKEY, PkeyFree> pkey(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), size_t(key.size())));
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char*>(message.constData()),
                            size_t(message.size()))
           == 1;
}

} // namespace

std::optional<PublicKey> parsePublicKey(const QByteArray& text, QString* why)
{
    const QByteArray body = decodedBody(text, KeySize, why);
    if (body.isEmpty())
        return std::nullopt;
    return PublicKey{body.mid(algorithm.size(), KeyNumberSize), body.mid(algorithm.size() + KeyNumberSize)};
}

bool verifySignature(const QByteArray& message, const QByteArray& signatureText, const QList<PublicKey>& trusted,
                     QString* why)
{
    const QByteArray body = decodedBody(signatureText, SignatureSize, why);
    if (body.isEmpty())
        return false;
    const QByteArray keyNumber = body.mid(algorithm.size(), KeyNumberSize);
    const QByteArray signature = body.mid(algorithm.size() + KeyNumberSize);
    // The first trusted key with the right number decides: when it does not verify, no later key
    // is tried. An empty list ends in the unknown-key fault.
    for (const PublicKey& k : trusted) {
        if (k.keyNumber != keyNumber)
            continue;
        if (ed25519Verifies(k.key, signature, message))
            return true;
        return fail(why, QStringLiteral("ลายเซ็นไม่ตรงกับรายการupdate"));
    }
    return fail(why, QStringLiteral("ลายเซ็นทำด้วยกุญแจที่โปรแกรมนี้ไม่เชื่อถือ (กุญแจหมายเลข %1)")
                         .arg(QString::fromLatin1(keyNumber.toHex())));
}

} // namespace updater
