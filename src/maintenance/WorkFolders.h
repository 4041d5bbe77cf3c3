#pragma once
// The working folders of backups and restores: the copies of the databases a
// backup zips, the files a restore extracts before it puts them in place.
// Each lies in the data folder under the name of its kind and a random part
// (its tag), and is marked by a lock its maker holds while it lives, seen by
// every process on the data folder: a folder whose lock nobody holds belongs
// to a backup or restore that was killed.  The files such a work makes
// outside its folder (the new zip beside the backup file, a restore's
// staging folder in another destination) carry the tag in their names, and
// the folders where they lie are written down in the working folder before
// they are made, so that the clean-up finds them too.

#include <QString>
#include <memory>

namespace vmx {
class UseLock;
}

namespace maintenance {

class WorkFolder {
public:
    // Makes a new folder in `dataPath` named `kind`, "-" and a random part,
    // holding its mark first: no clean-up can take it for a dead one.
    WorkFolder(const QString& dataPath, const QString& kind);
    // Removes the folder and every tagged file of the places written down,
    // unless kept.
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool isValid() const { return !path_.isEmpty(); }
    QString path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    // The folder's name: what the names of its files elsewhere carry.
    QString tag() const { return tag_; }
    // Writes down `folder` as a place where this work makes files named with
    // its tag (or a folder named as the tag), before they are made there.
    bool recordPlace(const QString& folder);
    // The folder outlives this object: a list on disk names it, and whoever
    // finishes that list removes it (see RemoveWorkFolder).
    void keep() { kept_ = true; }

private:
    QString dataPath_, path_, tag_;
    std::unique_ptr<vmx::UseLock> mark_;
    bool kept_ = false;
};

// True when `name` is the name of a working folder of a backup or restore.
bool IsWorkFolderName(const QString& name);

// Removes the working folder `folder` of `dataPath` and its tagged files in
// the data folder and the places it wrote down.  The caller holds its mark or
// knows its maker gone.
void RemoveWorkFolder(const QString& dataPath, const QString& folder);

// Removes, under the installation's lock, every working folder of `dataPath`
// whose maker is gone (its mark free), with what it left elsewhere, except
// those that the unfinished swap list of a restore still needs; the folders
// of a backup or restore still running here or on another workstation stay.
// Called at start and before every backup and restore.  Returns how many
// went.
int RemoveAbandonedWorkFolders(const QString& dataPath);

}  // namespace maintenance
