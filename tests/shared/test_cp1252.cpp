// The Windows-1252 code page: one byte per character both ways, and a
// character the code page has not refused rather than written otherwise.

#include "shared/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteAndBack) {
    for (int b = 0; b < 256; ++b) {
        const QChar c = cp1252::FromByte(uchar(b));
        if (c == QChar(0xFFFD)) {
            EXPECT_TRUE(b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) << b;
            continue;
        }
        EXPECT_EQ(cp1252::ToByte(c), b) << b;
    }
    EXPECT_EQ(cp1252::ToByte(QChar(0x20AC)), 0x80);  // the euro sign
    EXPECT_EQ(cp1252::ToByte(QChar(0x0153)), 0x9C);  // œ
}

TEST(Cp1252, EncodeRefusesWhatItCannotHold) {
    QByteArray out("x");
    EXPECT_EQ(cp1252::Encode(QStringLiteral("Forlì €"), out), -1);
    EXPECT_EQ(out, QByteArray("xForl\xEC \x80"));
    EXPECT_EQ(cp1252::Encode(QStringLiteral("ab№c"), out), 2);
    EXPECT_EQ(out, QByteArray("xForl\xEC \x80"));  // left as it was
    EXPECT_FALSE(cp1252::CanEncode(QStringLiteral("Ωmega")));
    EXPECT_TRUE(cp1252::CanEncode(QStringLiteral("città")));
    EXPECT_EQ(cp1252::Decode(QByteArray("Forl\xEC \x80")), QStringLiteral("Forlì €"));
}
