#include "shared/Passwords.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>
#include <array>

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
constexpr int BlockSize = 64;  // SHA-256 block

// HMAC-SHA-256 with the key's padded blocks prepared once, since PBKDF2
// calls it hundreds of thousands of times with the same key.
class HmacSha256 {
public:
    explicit HmacSha256(QByteArray key) {
        if (key.size() > BlockSize) key = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
        key.resize(BlockSize, '\0');
        inner_ = key;
        outer_ = key;
        for (int i = 0; i < BlockSize; ++i) {
            inner_[i] = char(inner_[i] ^ 0x36);
            outer_[i] = char(outer_[i] ^ 0x5c);
        }
    }
    QByteArray mac(const QByteArray& message) {
        hash_.reset();
        hash_.addData(inner_);
        hash_.addData(message);
        const QByteArray in = hash_.result();
        hash_.reset();
        hash_.addData(outer_);
        hash_.addData(in);
        return hash_.result();
    }

private:
    QByteArray inner_, outer_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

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
    HmacSha256 hmac(password);
    QByteArray out;
    for (quint32 block = 1; out.size() < length; ++block) {
        QByteArray first = salt;
        first.append(char(block >> 24)).append(char(block >> 16)).append(char(block >> 8)).append(char(block));
        QByteArray u = hmac.mac(first);
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            u = hmac.mac(u);
            for (int k = 0; k < t.size(); ++k) t[k] = char(t[k] ^ u[k]);
        }
        out.append(t);
    }
    out.truncate(length);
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
