// Company passwords: the stored value is a salted slow hash that verifies
// the password typed and nothing else.

#include "shared/Passwords.h"

#include <QStringList>
#include <gtest/gtest.h>

// The first three cases differ only in the iteration count, so a wrong number of rounds shows at
// once; each asks for 32 bytes and compares the lowercase hex that toHex gives.
TEST(Pbkdf2, KnownVectors) {
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        const char* hex;
    };
    const Case cases[] = {
        {"password", "salt", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pbkdf2Sha256(c.password, c.salt, c.iterations, 32).toHex(), QByteArray(c.hex)) << c.iterations;
    // Longer than one block of output, and a key longer than the hash block.
    EXPECT_EQ(Pbkdf2Sha256("password", "salt", 1, 40).left(32).toHex(),
              QByteArray("1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"));
    // Only the size is checked here: a 100-byte password is longer than the 64-byte HMAC-SHA-256
    // block, and the call must still return the 32 bytes asked for.
    EXPECT_EQ(Pbkdf2Sha256(QByteArray(100, 'k'), "salt", 3, 32).size(), 32);
}

TEST(CompanyPassword, RoundTrip) {
    // The stored value is four fields split by '$': the scheme tag, the iteration count (field 1,
    // pinned below), the salt (field 2) and the hash.
    const QString stored = HashCompanyPassword(QStringLiteral("Segreto1"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("Segreto1")));
    EXPECT_EQ(stored.split(QLatin1Char('$')).size(), 4);
    EXPECT_TRUE(VerifyCompanyPassword(QStringLiteral("Segreto1"), stored));
    // Blanks around the password do not count; case does.
    EXPECT_TRUE(VerifyCompanyPassword(QStringLiteral("  Segreto1 "), stored));
    // Case is kept, a prefix of the password is refused, and an empty typed password never matches
    // a stored hash.
    EXPECT_FALSE(VerifyCompanyPassword(QStringLiteral("segreto1"), stored));
    EXPECT_FALSE(VerifyCompanyPassword(QStringLiteral("Segreto"), stored));
    EXPECT_FALSE(VerifyCompanyPassword(QString(), stored));
}

TEST(CompanyPassword, SaltDiffersEachTime) {
    const QString a = HashCompanyPassword(QStringLiteral("uguale"));
    const QString b = HashCompanyPassword(QStringLiteral("uguale"));
    // Two hashes of one password differ in their salt field and both still verify, so verification
    // reads the salt from the stored value.
    EXPECT_NE(a, b);
    EXPECT_NE(a.section(QLatin1Char('$'), 2, 2), b.section(QLatin1Char('$'), 2, 2));
    EXPECT_TRUE(VerifyCompanyPassword(QStringLiteral("uguale"), a));
    EXPECT_TRUE(VerifyCompanyPassword(QStringLiteral("uguale"), b));
}

TEST(CompanyPassword, EmptyMeansNone) {
    // An empty or all-blank password stores an empty value, meaning no password; an empty stored
    // value then lets in only a typed password that is blank after trimming.
    EXPECT_TRUE(HashCompanyPassword(QString()).isEmpty());
    EXPECT_TRUE(HashCompanyPassword(QStringLiteral("     ")).isEmpty());
    EXPECT_TRUE(VerifyCompanyPassword(QString(), QString()));
    EXPECT_TRUE(VerifyCompanyPassword(QStringLiteral("  "), QString()));
    EXPECT_FALSE(VerifyCompanyPassword(QStringLiteral("qualcosa"), QString()));
}

TEST(CompanyPassword, FifteenCharactersAndAccents) {
    const QString longest = QStringLiteral("àèìòù-123456789");
    // The literal has fifteen UTF-16 characters, accented letters included; the assert stops the
    // test if that premise ever differs from CompanyPasswordMaxLength.
    ASSERT_EQ(longest.size(), CompanyPasswordMaxLength);
    const QString stored = HashCompanyPassword(longest);
    EXPECT_TRUE(VerifyCompanyPassword(longest, stored));
    EXPECT_FALSE(VerifyCompanyPassword(longest.left(14), stored));
}

TEST(CompanyPassword, MalformedStoredValuesMatchNothing) {
    const QString good = HashCompanyPassword(QStringLiteral("abc"));
    const QStringList parts = good.split(QLatin1Char('$'));
    // A bare word, a password in the clear, too few fields, an unknown scheme, a count of zero, a
    // count far beyond 210000, a salt that is not Base64 and a replaced hash; all but the first
    // three are built from a good value, so only one field is wrong.
    const QString bad[] = {
        QStringLiteral("hash"),
        QStringLiteral("abc"),                                     // a password in the clear
        QStringLiteral("pbkdf2-sha256$abc"),
        QStringLiteral("md5$1$") + parts[2] + QLatin1Char('$') + parts[3],
        parts[0] + QStringLiteral("$0$") + parts[2] + QLatin1Char('$') + parts[3],
        parts[0] + QStringLiteral("$999999999$") + parts[2] + QLatin1Char('$') + parts[3],
        parts[0] + QLatin1Char('$') + parts[1] + QStringLiteral("$!!!$") + parts[3],
        parts[0] + QLatin1Char('$') + parts[1] + QLatin1Char('$') + parts[2] + QStringLiteral("$AAAA"),
    };
    for (const QString& s : bad) EXPECT_FALSE(VerifyCompanyPassword(QStringLiteral("abc"), s)) << s.toStdString();
}

// Values the register already holds, hashed before the derivation moved to
// libcrypto: they must keep opening their companies.
TEST(CompanyPassword, StoredHashesStayValid) {
    struct Case {
        const char* password;
        const char* stored;
    };
    const Case cases[] = {
        {"Contabilità 2024",
         "pbkdf2-sha256$210000$VYq/Y5HJixgu7U2uhtK93g==$W8TLgd7ImzjjnABRONt0ecbO2c+1GmyUkml+KTgisvI="},
        {"x", "pbkdf2-sha256$210000$RO3ls9ndORfP5D33CTM7Lg==$TNCR1GAXDsoMsZDwXcfckLeTGIsW8BuKmdwTicXudzE="},
    };
    // Each must verify its password and refuse it with one character appended, so the derivation
    // keeps reading older hashes exactly.
    for (const Case& c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_TRUE(VerifyCompanyPassword(QString::fromUtf8(c.password), stored)) << c.password;
        EXPECT_FALSE(VerifyCompanyPassword(QString::fromUtf8(c.password) + QLatin1Char('!'), stored)) << c.password;
    }
}

TEST(CompanyPassword, StoresTheWorkFactorItChecksWith) {
    // The time of a check is measured by bench/password_bench; here the work
    // factor it depends on is pinned, so a change of it is a visible choice.
    const QString stored = HashCompanyPassword(QStringLiteral("tempo"));
    // 210000 is the same count the older stored values above carry.
    EXPECT_EQ(stored.section(QLatin1Char('$'), 1, 1), QStringLiteral("210000"));
    EXPECT_TRUE(VerifyCompanyPassword(QStringLiteral("tempo"), stored));
    EXPECT_FALSE(VerifyCompanyPassword(QStringLiteral("altro"), stored));
}
