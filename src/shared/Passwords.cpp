#include "shared/Passwords.h"

#include <QRandomGenerator>
#include <QStringList>
#include <array>

#include <openssl/evp.h>

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
// Slow enough to make guessing from a copied register costly, quick enough
// that the operator does not wait for the company to open.
constexpr int Iterations = 210000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// A stored count beyond this is not one we wrote: refuse it rather than
// spend minutes on it.
constexpr int MaxIterations = 10000000;

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool& accepted() {
    static bool a = false;
    return a;
}

}  // namespace

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    if (iterations < 1 || length < 1) return QByteArray();
    QByteArray out(length, '\0');
    // libcrypto's PBKDF2: the same derivation as the standard's, quick enough
    // that a check of 210,000 rounds stays well under a tenth of a second.
    const int done = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                       reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                       iterations, EVP_sha256(), length, reinterpret_cast<unsigned char*>(out.data()));
    if (done != 1) return QByteArray();
    return out;
}

QString HashCompanyPassword(const QString& plain) {
    const QString password = plain.trimmed();
    if (password.isEmpty()) return QString();
    std::array<quint32, SaltBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), SaltBytes);
    const QByteArray hash = Pbkdf2Sha256(password.toUtf8(), salt, Iterations, HashBytes);
    return Scheme + QLatin1Char('$') + QString::number(Iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool VerifyCompanyPassword(const QString& typed, const QString& stored) {
    const QString password = typed.trimmed();
    if (stored.isEmpty()) return password.isEmpty();
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != Scheme) return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > MaxIterations) return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != HashBytes) return false;
    if (password.isEmpty()) return false;
    return sameBytes(Pbkdf2Sha256(password.toUtf8(), salt.decoded, iterations, HashBytes), hash.decoded);
}

bool CompanyPasswordAccepted() { return accepted(); }
void SetCompanyPasswordAccepted(bool a) { accepted() = a; }
