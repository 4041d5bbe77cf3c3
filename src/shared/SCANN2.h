#pragma once
// "Selezione directory": the one window in which the operator picks a
// folder.  The caller shows it modally and then reads SelectedFolder: the
// folder chosen, or the empty text when the operator cancelled.

#include "shared/Window.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// A drive list and a folder list that follows it: the destination lists of
// every window in which a folder is picked.  A drive that cannot be read
// puts the drive list back to the folder list's drive.
class FolderLists : public QObject {
    Q_OBJECT
public:
    // Starts on the program's current folder.
    FolderLists(QComboBox* drives, QListWidget* folders);
    // The folder open in the folder list (the one opened last, not one merely
    // highlighted).
    QString openFolder() const { return open_; }
    // Opens `folder`: its path, then its subfolders.  False (and nothing
    // changed) when it cannot be read.
    bool openFolderAt(const QString& folder);
    // Opens `folder` as the one proposed, its drive chosen in the drive list.
    bool proposeFolder(const QString& folder);
    // The text of the drive list's current line.
    QString driveText() const;

signals:
    // A drive was chosen and its root opened.
    void driveOpened(const QString& drive);

private:
    void fillDrives();
    void driveChanged(int index);
    void itemOpened(QListWidgetItem* item);
    int driveIndexOf(const QString& folder) const;

    QComboBox* Drive1;
    QListWidget* Dir1;
    QString open_;
    bool settingDrive_ = false;
};

class SCANN2 : public windows::Dialog {
    Q_OBJECT
public:
    explicit SCANN2(QWidget* parent = nullptr);

    QLabel* Label2;  // "Unità"
    QComboBox* Drive1;
    QLabel* Label1;  // "Directory"
    QListWidget* Dir1;
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    // The folder open in Dir1 (the one opened last, not one merely highlighted).
    QString openFolder() const { return lists_->openFolder(); }
    // Opens `folder` in Dir1: its path, then its subfolders.  False (and
    // nothing changed) when it cannot be read.
    bool openFolderAt(const QString& folder) { return lists_->openFolderAt(folder); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FolderLists* lists_;
};

// The folder as SelectedFolder holds it: the full path without a trailing
// separator, except for a drive's root.
QString SelectedFolderText(const QString& folder);
