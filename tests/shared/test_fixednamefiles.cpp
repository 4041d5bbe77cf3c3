// Files at fixed names are written without following a link planted at the
// name: the file the link points to stays as it was, and the name ends up
// holding a file of its own.

#include "shared/FixedNameFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Returns "<missing>" when the file cannot be opened, so an absent file never matches expected
// content.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT inside a void helper returns from this helper only, and the calling test goes on after a
// failed open.
void writeAll(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// What sits at the fixed name before the write: nothing, a file of the program's own, a symbolic
// link to the outside file, a link to a path that does not exist, a link to the root folder, or a
// second hard link to the outside file.
enum class Planted { Nothing, OwnFile, SymlinkToFile, DanglingSymlink, SymlinkToFolder, HardLink };

struct Setting {
    QTemporaryDir root;
    QString folder, outside, name;
    // The name "www" lies inside "dati", while "fuori.txt", which must stay untouched, lies in the
    // root beside that folder.
    explicit Setting(Planted planted) {
        folder = root.filePath(QStringLiteral("dati"));
        outside = root.filePath(QStringLiteral("fuori.txt"));
        name = folder + QStringLiteral("/www");
        QDir().mkpath(folder);
        writeAll(outside, "da non toccare\n");
        const QByteArray n = QFile::encodeName(name);
        switch (planted) {
        case Planted::Nothing: break;
        case Planted::OwnFile: writeAll(name, "prima\n"); break;
        case Planted::SymlinkToFile: QFile::link(outside, name); break;
        // The link points at "nuovo.txt", which does not exist. A write that followed the link
        // would create that file, and expectOutsideUntouched looks for it.
        case Planted::DanglingSymlink: QFile::link(root.filePath(QStringLiteral("nuovo.txt")), name); break;
        case Planted::SymlinkToFolder: QFile::link(root.path(), name); break;
        // ::link is the POSIX call that makes a hard link. The name and "fuori.txt" then share one
        // file on disk, so writing into it in place would change the outside content as well.
        case Planted::HardLink: ::link(QFile::encodeName(outside).constData(), n.constData()); break;
        }
    }
    // Nothing is left outside the folder and no new file beside the name.
    void expectOutsideUntouched() const {
        EXPECT_EQ(readAll(outside), QByteArray("da non toccare\n"));
        EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("nuovo.txt"))));
        // Among plain files the root may hold only "fuori.txt", so nothing was created beside the
        // folder.
        EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("fuori.txt")});
        // Hidden entries are listed too, so a leftover temporary file beside the name fails this
        // check, dotted or not.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("www")});
        EXPECT_FALSE(QFileInfo(name).isSymLink());
        EXPECT_TRUE(QFileInfo(name).isFile());
    }
};

const Planted kAll[] = {Planted::Nothing,         Planted::OwnFile,         Planted::SymlinkToFile,
                        Planted::DanglingSymlink, Planted::SymlinkToFolder, Planted::HardLink};

}  // namespace

// Each planted case gets a fresh Setting. The replace must succeed, leave the new content at the
// name and pass every outside check.
TEST(FixedNameFiles, ReplacingNeverWritesThroughALink) {
    for (Planted p : kAll) {
        // Tags each failure with the enum's position, from 0 for Nothing up to 5 for HardLink.
        SCOPED_TRACE(int(p));
        Setting s(p);
        ASSERT_TRUE(ReplaceFixedNameFile(s.name, QByteArray("Rossi S.r.l.\n")));
        EXPECT_EQ(readAll(s.name), QByteArray("Rossi S.r.l.\n"));
        s.expectOutsideUntouched();
    }
}

TEST(FixedNameFiles, AppendingNeverWritesThroughALink) {
    for (Planted p : kAll) {
        SCOPED_TRACE(int(p));
        Setting s(p);
        ASSERT_TRUE(AppendToFixedNameFile(s.name, QByteArray("uno\r\n")));
        ASSERT_TRUE(AppendToFixedNameFile(s.name, QByteArray("due\r\n")));
        // The program's own log keeps what it held; a symbolic link's target
        // lends it nothing.
        QByteArray before;
        if (p == Planted::OwnFile) before = "prima\n";
        // With a hard link the name's file already holds the outside text, and the log keeps it as
        // its start. The outside file must still read the same afterwards, so the appended lines
        // went into a new file at the name.
        if (p == Planted::HardLink) before = "da non toccare\n";
        EXPECT_EQ(readAll(s.name), before + "uno\r\ndue\r\n");
        s.expectOutsideUntouched();
    }
}

TEST(FixedNameFiles, AFolderAtTheNameOrAMissingFolderFails) {
    QTemporaryDir root;
    const QString name = root.filePath(QStringLiteral("www"));
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("www")));
    // A folder at the name is refused by both calls and stays a folder, with nothing added beside
    // it. A name under a folder that does not exist is refused as well.
    EXPECT_FALSE(ReplaceFixedNameFile(name, QByteArray("x")));
    EXPECT_FALSE(AppendToFixedNameFile(name, QByteArray("x")));
    EXPECT_TRUE(QFileInfo(name).isDir());
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("www")});
    EXPECT_FALSE(ReplaceFixedNameFile(root.filePath(QStringLiteral("manca/www")), QByteArray("x")));
    EXPECT_FALSE(AppendToFixedNameFile(root.filePath(QStringLiteral("manca/www")), QByteArray("x")));
}

TEST(FixedNameFiles, AWriterThatFailsLeavesTheOldFile) {
    QTemporaryDir root;
    const QString name = root.filePath(QStringLiteral("Foglio1.XLS"));
    writeAll(name, "vecchio");
    QString given;
    // The writer receives a fresh path and must fill it. Returning false makes the replace fail.
    EXPECT_FALSE(ReplaceFixedNameFile(name, [&](const QString& fresh) {
        given = fresh;
        return false;
    }));
    // The fresh path lies in the same folder as the name.
    EXPECT_EQ(QFileInfo(given).absolutePath(), QFileInfo(name).absolutePath());
    EXPECT_EQ(readAll(name), QByteArray("vecchio"));
    // A failed writer leaves no fresh file behind, and the old content stays at the name.
    EXPECT_FALSE(QFile::exists(given));
    EXPECT_TRUE(ReplaceFixedNameFile(name, [](const QString& fresh) {
        QFile f(fresh);
        // Success needs both the open and all 5 bytes written.
        return f.open(QIODevice::WriteOnly) && f.write("nuovo") == 5;
    }));
    EXPECT_EQ(readAll(name), QByteArray("nuovo"));
}
