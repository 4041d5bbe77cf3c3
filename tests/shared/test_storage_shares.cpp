// The data folder's file system: a local one, or a network mount that
// forwards locks to its server, lets the program go on; a mount that keeps
// locks to itself, and any FUSE file system, is one the operator must hear
// about.  The mount entries are read from a file, as from
// /proc/self/mountinfo.

#include "shared/archive/Shares.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

namespace storagesharestest {

const char kMountInfo[] =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
    "30 22 0:40 / /srv/ufficio rw,relatime shared:7 - cifs //nas/ufficio rw,vers=3.1.1,cache=strict,username=anna,"
    "uid=1000,noforceuid,gid=1000,addr=192.168.1.10,file_mode=0755,dir_mode=0755,soft,nounix,serverino,mapposix,"
    "rsize=4194304,wsize=4194304\n"
    "31 22 0:41 / /srv/nobrl rw,relatime shared:8 - cifs //nas/contab rw,vers=3.0,nobrl,soft,serverino\n"
    "32 22 0:42 / /mnt/nfs rw,relatime shared:9 - nfs 10.0.0.2:/export/dati "
    "rw,vers=3,rsize=1048576,wsize=1048576,namlen=255,hard,proto=tcp,timeo=600,retrans=2,sec=sys,mountaddr=10.0.0.2\n"
    "33 22 0:43 / /mnt/nfs-nolock rw,relatime - nfs 10.0.0.2:/export/dati rw,vers=3,hard,nolock,proto=tcp\n"
    "34 22 0:44 / /mnt/nfs4 rw,relatime - nfs4 10.0.0.3:/dati rw,vers=4.2,hard,proto=tcp,local_lock=none\n"
    "35 22 0:45 / /mnt/nfs4-local rw,relatime - nfs4 10.0.0.3:/dati rw,vers=4.2,hard,local_lock=posix\n"
    "36 22 0:46 / /media/smb rw,nosuid,nodev,relatime shared:10 - fuse.smbnetfs smbnetfs rw,user_id=1000,group_id=1000\n"
    "37 22 0:47 / /media/fuse rw,nosuid,nodev - fuse /dev/fuse rw,user_id=0,group_id=0\n"
    "38 22 0:48 / /home/anna/Dati\\040condivisi rw - fuse.sshfs anna@server:/dati rw,user_id=1000\n"
    "39 30 0:49 / /srv/ufficio/locale rw - ext4 /dev/sdb1 rw\n"
    "40 22 0:50 / /mnt/smb3 rw - smb3 //nas/dati rw,vers=3.1.1\n"
    "this line is no entry\n";

struct Case {
    const char* folder;
    const char* fsType;
    vmx::LockSharing sharing;
};

TEST(StorageShares, MountEntriesTellWhetherLocksReachTheOtherComputers) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mountinfo"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kMountInfo);
    }
    using S = vmx::LockSharing;
    const Case cases[] = {
        {"/home/anna/tavro/dati/", "ext4", S::Shared},
        {"/srv/ufficio/tavro/", "cifs", S::Shared},
        {"/srv/ufficio", "cifs", S::Shared},
        {"/srv/ufficiox/tavro/", "ext4", S::Shared},  // a name that only begins like a mount point
        {"/srv/ufficio/locale/dati/", "ext4", S::Shared},
        {"/srv/nobrl/tavro/", "cifs", S::Dropped},
        {"/mnt/nfs/dati/", "nfs", S::Shared},
        {"/mnt/nfs-nolock/dati/", "nfs", S::Dropped},
        {"/mnt/nfs4/dati/", "nfs4", S::Shared},
        {"/mnt/nfs4-local/dati/", "nfs4", S::Dropped},
        {"/mnt/smb3/dati/", "smb3", S::Shared},
        {"/media/smb/ufficio/dati/", "fuse.smbnetfs", S::Dropped},
        {"/media/fuse/dati/", "fuse", S::Dropped},
        {"/home/anna/Dati condivisi/tavro/", "fuse.sshfs", S::Dropped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        QString type;
        EXPECT_EQ(vmx::FolderLockSharing(QString::fromUtf8(c.folder), file, &type), c.sharing);
        EXPECT_EQ(type.toStdString(), c.fsType);
    }
}

// Without a mount table to read, a folder counts as sharing its locks: the
// operator is told only of what is known.
TEST(StorageShares, AFolderWhoseMountCannotBeToldGoesOn) {
    QTemporaryDir dir;
    QString type = QStringLiteral("x");
    EXPECT_EQ(vmx::FolderLockSharing(dir.path(), dir.filePath(QStringLiteral("missing")), &type), vmx::LockSharing::Shared);
    EXPECT_TRUE(type.isEmpty());
}

}  // namespace storagesharestest
