// The folder chooser.
#include "shared/SCANN2.h"

#include "shared/State.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>

namespace {

// Each row of the folder list keeps its full path under this role; openFolderAt and itemOpened
// read it back.
constexpr int PathRole = Qt::UserRole;

// True when `folder` is `root` or lies inside it, compared on whole path parts: "/media/usb/docs"
// is under "/media/usb", "/media/usbkey" is not. The root "/" needs its own test, since "/" plus a
// separator would give "//".
bool isUnder(const QString& folder, const QString& root) {
    if (root == QLatin1String("/")) return folder.startsWith(QLatin1Char('/'));
    return folder == root || folder.startsWith(root + QLatin1Char('/'));
}

}  // namespace

// Drops a trailing separator and any "." or ".." parts, then uses native separators; an empty
// folder stays empty.
QString SelectedFolderText(const QString& folder) {
    if (folder.isEmpty()) return QString();
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

SCANN2::SCANN2(QWidget* parent)
    : windows::Dialog({.name = "SCANN2", .title = QStringLiteral("Selezione directory"), .twipsSize = {4485, 4560},
                       .placement = windows::Placement::Screen,
                       .flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint},
                      parent) {
    Label2 = add<QLabel>("Label2", QStringLiteral("Unità"), {240, 120, 2000, 255});
    Drive1 = add<QComboBox>("Drive1", {240, 390, 4005, 330});
    Label1 = add<QLabel>("Label1", QStringLiteral("Directory"), {240, 840, 2000, 255});
    Dir1 = add<QListWidget>("Dir1", {240, 1110, 4005, 2745});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {720, 4020, 1335, 375});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {2430, 4020, 1335, 375});

    lists_ = new FolderLists(Drive1, Dir1);
    connect(command1, &QPushButton::clicked, this, [this] {
        // Takes the folder last opened, not the highlighted row, so a row only selected and never
        // activated is not chosen.
        G.SelectedFolder = SelectedFolderText(lists_->openFolder());
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        G.SelectedFolder.clear();
        reject();
    });
    // Starts empty so that a window closed any way but OK leaves no folder from an earlier use.
    G.SelectedFolder.clear();
}

void SCANN2::closeEvent(QCloseEvent* e) {
    // Closed without "OK": nothing was chosen.
    if (result() != QDialog::Accepted) G.SelectedFolder.clear();
    QDialog::closeEvent(e);
}

FolderLists::FolderLists(QComboBox* drives, QListWidget* folders) : QObject(drives), Drive1(drives), Dir1(folders) {
    fillDrives();
    // The current folder when readable, else the filesystem root. The connections come after this
    // so that filling the drive list and proposing the folder do not run driveChanged.
    if (!proposeFolder(QDir::currentPath())) proposeFolder(QDir::rootPath());
    connect(Drive1, &QComboBox::currentIndexChanged, this, &FolderLists::driveChanged);
    connect(Dir1, &QListWidget::itemActivated, this, &FolderLists::itemOpened);
}

QString FolderLists::driveText() const { return Drive1->currentData().toString(); }

void FolderLists::fillDrives() {
    // The machine's "drives": the root, the removable and network volumes
    // mounted under the usual places, and the volume of the current folder.
    QStringList roots{QDir::rootPath()};
    const QString here = QStorageInfo(QDir::currentPath()).rootPath();
    if (!here.isEmpty()) roots << here;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString r = v.rootPath();
        if (r.startsWith(QLatin1String("/media/")) || r.startsWith(QLatin1String("/mnt/")) ||
            r.startsWith(QLatin1String("/run/media/")))
            roots << r;
    }
    // The current folder's volume can also be the root or a mounted volume, so duplicates are
    // removed before sorting.
    roots.removeDuplicates();
    roots.sort();
    Drive1->clear();
    for (const QString& r : roots) {
        const QStorageInfo info(r);
        QString text = r;
        const QString name = info.displayName();
        if (!name.isEmpty() && name != r) text += QStringLiteral(" [") + name + QLatin1Char(']');
        // The shown text may carry the volume's name, but the item data keeps the bare root, which
        // driveIndexOf and driveText read.
        Drive1->addItem(Drive1->style()->standardIcon(QStyle::SP_DriveHDIcon), text, r);
    }
}

// The drive whose root holds `folder`, the longest root winning: "/media/usb/docs" is under "/"
// and "/media/usb", and the second (10 characters against 1) is chosen. -1 when no root holds it.
int FolderLists::driveIndexOf(const QString& folder) const {
    int best = -1, bestLength = -1;
    for (int i = 0; i < Drive1->count(); ++i) {
        const QString root = Drive1->itemData(i).toString();
        if (isUnder(folder, root) && root.size() > bestLength) {
            best = i;
            bestLength = int(root.size());
        }
    }
    return best;
}

bool FolderLists::proposeFolder(const QString& folder) {
    if (!openFolderAt(folder)) return false;
    // Keeps driveChanged from reopening the drive's root over the folder just opened.
    settingDrive_ = true;
    Drive1->setCurrentIndex(driveIndexOf(open_));
    settingDrive_ = false;
    return true;
}

bool FolderLists::openFolderAt(const QString& folder) {
    const QFileInfo info(folder);
    // Checked before the list is cleared, so a false answer leaves both lists as they were.
    if (folder.isEmpty() || !info.isDir() || !info.isReadable()) return false;
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    QDir dir(path);
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);

    // The folders of the path from its drive's root, then the subfolders.
    const int drive = driveIndexOf(path);
    const QString root = drive >= 0 ? Drive1->itemData(drive).toString() : QDir::rootPath();
    QStringList chain;
    // Climbs parent by parent to the drive's root (or the filesystem root), putting each in front:
    // "/media/usb/a/b" under "/media/usb" gives "/media/usb", "/media/usb/a", "/media/usb/a/b".
    for (QString p = path;; p = QFileInfo(p).path()) {
        chain.prepend(p);
        if (p == root || QDir(p).isRoot()) break;
    }
    Dir1->clear();
    const QIcon openIcon = Drive1->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = Drive1->style()->standardIcon(QStyle::SP_DirClosedIcon);
    int level = 0;
    for (const QString& p : chain) {
        // The first row shows the whole root, the rest their own names, three spaces deeper per
        // level: "/media/usb", "   a", "      b".
        const QString name = (p == chain.first()) ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(openIcon, QString(level * 3, QLatin1Char(' ')) + name, Dir1);
        item->setData(PathRole, p);
        ++level;
    }
    Dir1->setCurrentRow(int(chain.size()) - 1);
    for (const QString& s : subfolders) {
        auto* item = new QListWidgetItem(closedIcon, QString(level * 3, QLatin1Char(' ')) + s, Dir1);
        item->setData(PathRole, dir.filePath(s));
    }
    open_ = path;
    return true;
}

void FolderLists::driveChanged(int index) {
    // Ignores changes made by proposeFolder or the restore below, and -1 when the list is cleared.
    if (settingDrive_ || index < 0) return;
    const QString root = Drive1->itemData(index).toString();
    if (openFolderAt(root)) {
        emit driveOpened(root);
        return;
    }
    // A drive that cannot be read (no disc, a network drive that does not
    // answer): back to the drive of the folder open, silently.
    settingDrive_ = true;
    Drive1->setCurrentIndex(driveIndexOf(open_));
    settingDrive_ = false;
}

void FolderLists::itemOpened(QListWidgetItem* item) {
    // A chain row opens that ancestor; a subfolder row opens one level down.
    if (!item) return;
    openFolderAt(item->data(PathRole).toString());
}

TAVRO_REGISTER_WINDOW(SCANN2)
