// The start looks at the data folder's file system: where locks do not reach
// the other computers the operator is told once, in plain words, and the
// error log keeps it; elsewhere the start says nothing.

#include "app/StartupLogic.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One mount of the data folder as the table would list it: its file system type, its mount
// options, and whether the start is expected to warn the operator about it.
struct Case {
    const char* type;
    const char* options;
    bool told;
};

TEST(StorageStart, TheStartTellsOnceWhenTheDataFolderDropsLocks) {
    // Expected outcomes in this table: cifs with nobrl, nfs with nolock and fuse.sshfs warn, while
    // ext4, cifs with soft and nfs with hard stay quiet.
    const Case cases[] = {
        {"ext4", "rw,errors=remount-ro", false},
        {"cifs", "rw,vers=3.1.1,soft", false},
        {"cifs", "rw,vers=3.0,nobrl", true},
        {"nfs", "rw,vers=3,hard,proto=tcp", false},
        {"nfs", "rw,vers=3,nolock", true},
        {"fuse.sshfs", "rw,user_id=1000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.options);
        testsupport::TestData data(false);
        // Any message with no queued answer fails the case, so a quiet case that speaks is caught
        // even before the checks below.
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
        // The data folder as a mount point of its own, below the root.
        const QString folder = QFileInfo(data.dir()).canonicalFilePath();
        // The mount table is written into the data folder and handed to
        // WarnIfDataFolderDropsLocks, so the result does not depend on the machine's own mounts.
        const QString table = data.dir() + QStringLiteral("mountinfo");
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Lines follow the mountinfo layout: mount id, parent id, device, root, mount point,
        // options, "-", type, source, options. Mount 40 sits under root mount 22 at the folder's
        // canonical path, with links resolved.
        f.write("22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n");
        f.write(QStringLiteral("40 22 0:50 / %1 rw,relatime - %2 server:/dati %3\n")
                    .arg(folder, QLatin1String(c.type), QLatin1String(c.options))
                    .toUtf8());
        f.close();
        // An OK answer is queued only when a warning is expected, which leaves every other message
        // unexpected.
        if (c.told) data.responder.answer(AnswerOk);
        app::WarnIfDataFolderDropsLocks(table);
        if (!c.told) {
            EXPECT_TRUE(data.responder.messages().empty());
            EXPECT_TRUE(data.errorLog().isEmpty());
            continue;
        }
        // Told once: exactly one message for one start.
        ASSERT_EQ(data.responder.messages().size(), 1u);
        const testsupport::RecordedMessage& m = data.responder.messages()[0];
        EXPECT_EQ(m.title, QStringLiteral("Attenzione"));
        EXPECT_EQ(m.text, QStringLiteral("La cartella dei dati si trova su un disco (%1) che non fa valere i blocchi dei "
                                         "file tra computer diversi: il programma non può impedire che due postazioni "
                                         "modifichino gli stessi dati nello stesso momento. Questa cartella non può essere "
                                         "condivisa in modo sicuro tra più postazioni: va usata da una sola postazione "
                                         "alla volta.")
                              .arg(QLatin1String(c.type)));
        // The log keeps a shorter line with the same file system type; on failure the whole log is
        // printed.
        EXPECT_TRUE(data.errorLog().contains(QStringLiteral("Cartella dei dati su un disco (%1) che non fa valere i "
                                                            "blocchi dei file tra computer diversi: va usata da una sola "
                                                            "postazione alla volta")
                                                 .arg(QLatin1String(c.type))))
            << data.errorLog().toStdString();
    }
}

}  // namespace
