// The folder chooser.
#include "shared/SCANN2.h"

#include "shared/State.h"
#include "shared/Twips.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QStyle>

namespace {

constexpr int PathRole = Qt::UserRole;

bool isUnder(const QString& folder, const QString& root) {
    if (root == QLatin1String("/")) return folder.startsWith(QLatin1Char('/'));
    return folder == root || folder.startsWith(root + QLatin1Char('/'));
}

}  // namespace

QString SelectedFolderText(const QString& folder) {
    if (folder.isEmpty()) return QString();
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

SCANN2::SCANN2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SCANN2"));
    setWindowTitle(QStringLiteral("Selezione directory"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(4485), twips(4560));

    Label2 = new QLabel(QStringLiteral("Unità"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(240), twips(120), twips(2000), twips(255));
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(twips(240), twips(390), twips(4005), twips(330));

    Label1 = new QLabel(QStringLiteral("Directory"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(240), twips(840), twips(2000), twips(255));
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(twips(240), twips(1110), twips(4005), twips(2745));

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(twips(720), twips(4020), twips(1335), twips(375));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(2430), twips(4020), twips(1335), twips(375));

    // The lists start on the program's current folder.
    fillDrives();
    if (!openFolderAt(QDir::currentPath())) openFolderAt(QDir::rootPath());
    settingDrive_ = true;
    Drive1->setCurrentIndex(driveIndexOf(open_));
    settingDrive_ = false;

    connect(Drive1, &QComboBox::currentIndexChanged, this, &SCANN2::driveChanged);
    connect(Dir1, &QListWidget::itemActivated, this, &SCANN2::itemOpened);
    connect(command1, &QPushButton::clicked, this, [this] {
        G.SelectedFolder = SelectedFolderText(open_);
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        G.SelectedFolder.clear();
        reject();
    });
    G.SelectedFolder.clear();
}

void SCANN2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    windows::applyWindowBackground(this);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize size = frameGeometry().size();
    move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

void SCANN2::closeEvent(QCloseEvent* e) {
    // Closed without "OK": nothing was chosen.
    if (result() != QDialog::Accepted) G.SelectedFolder.clear();
    QDialog::closeEvent(e);
}

void SCANN2::fillDrives() {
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
    roots.removeDuplicates();
    roots.sort();
    Drive1->clear();
    for (const QString& r : roots) {
        const QStorageInfo info(r);
        QString text = r;
        const QString name = info.displayName();
        if (!name.isEmpty() && name != r) text += QStringLiteral(" [") + name + QLatin1Char(']');
        Drive1->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), text, r);
    }
}

int SCANN2::driveIndexOf(const QString& folder) const {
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

bool SCANN2::openFolderAt(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isReadable()) return false;
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    QDir dir(path);
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);

    // The folders of the path from its drive's root, then the subfolders.
    const int drive = driveIndexOf(path);
    const QString root = drive >= 0 ? Drive1->itemData(drive).toString() : QDir::rootPath();
    QStringList chain;
    for (QString p = path;; p = QFileInfo(p).path()) {
        chain.prepend(p);
        if (p == root || QDir(p).isRoot()) break;
    }
    Dir1->clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int level = 0;
    for (const QString& p : chain) {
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

void SCANN2::driveChanged(int index) {
    if (settingDrive_ || index < 0) return;
    const QString root = Drive1->itemData(index).toString();
    if (openFolderAt(root)) return;
    // A drive that cannot be read (no disc, a network drive that does not
    // answer): back to the drive of the folder open, silently.
    settingDrive_ = true;
    Drive1->setCurrentIndex(driveIndexOf(open_));
    settingDrive_ = false;
}

void SCANN2::itemOpened(QListWidgetItem* item) {
    if (!item) return;
    openFolderAt(item->data(PathRole).toString());
}

TAVRO_REGISTER_WINDOW(SCANN2, Modal)
