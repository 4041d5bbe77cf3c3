// The line of `rr`: any folder name reads back whole, with its separator.

#include "shared/RrFile.h"

#include <gtest/gtest.h>

// RrItem returns the first comma-separated item without the line end. A quoted item may hold
// commas, a doubled quote stands for one quote, and an unclosed quote runs to the end of the line.
// An empty line gives an empty item.
TEST(RrFile, FirstItemOfTheLine) {
    struct Case {
        const char* line;
        const char* item;
    };
    const Case cases[] = {
        {"mono", "mono"},
        {"mono\r\n", "mono"},
        {"mono,altro\n", "mono"},
        {"/srv/tavro/\r\n", "/srv/tavro/"},
        {"\"/home/anna/dati, 2024/\"\r\n", "/home/anna/dati, 2024/"},
        {"\"/home/anna/dati, 2024/\",altro", "/home/anna/dati, 2024/"},
        {"\"/home/anna/\"\"x\"\"/\"", "/home/anna/\"x\"/"},
        {"\"/senza/chiusura/", "/senza/chiusura/"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RrItem(QString::fromUtf8(c.line)), QString::fromUtf8(c.item)) << c.line;
}

// RrLineFor quotes an item only when it holds a comma or starts with a quote, and then doubles its
// inner quotes. Quotes inside an item with no comma stay bare. Each line then reads back, even
// with CR LF added.
TEST(RrFile, WhatIsWrittenReadsBackWhole) {
    struct Case {
        const char* item;
        const char* line;
    };
    const Case cases[] = {
        {"mono", "mono"},
        {"/srv/tavro/", "/srv/tavro/"},
        {"/home/anna/dati, 2024/", "\"/home/anna/dati, 2024/\""},
        {"\"/citato/", "\"\"\"/citato/\""},
        {"/home/anna/\"x\"/", "/home/anna/\"x\"/"},
        {"/home/anna/a,\"b\"/", "\"/home/anna/a,\"\"b\"\"/\""},
    };
    for (const Case& c : cases) {
        const QString item = QString::fromUtf8(c.item);
        EXPECT_EQ(RrLineFor(item), QString::fromUtf8(c.line)) << c.item;
        EXPECT_EQ(RrItem(RrLineFor(item) + QStringLiteral("\r\n")), item) << c.item;
    }
}

// A slash is added only when it is missing, and an empty folder stays empty.
TEST(RrFile, FolderGetsItsFinalSeparator) {
    EXPECT_EQ(RrFolder(QStringLiteral("/srv/tavro")), QStringLiteral("/srv/tavro/"));
    EXPECT_EQ(RrFolder(QStringLiteral("/srv/tavro/")), QStringLiteral("/srv/tavro/"));
    EXPECT_EQ(RrFolder(QStringLiteral("/srv/dati, 2024")), QStringLiteral("/srv/dati, 2024/"));
    EXPECT_EQ(RrFolder(QString()), QString());
}
