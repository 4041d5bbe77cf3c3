#pragma once
// Writing the files the program keeps at fixed names in its folders (`www`,
// `rr`, the error logs, `sugg6.dat`, the files it leaves in `Temp`) without
// following a symbolic link or a hard link planted at that name: whoever can
// write into the data directory must not be able to make the program
// overwrite, or append to, a file elsewhere.  A new file is made beside the
// old one and renamed over it, so the name ends up holding a file of its
// own, and the file the link pointed to stays as it was.  A working folder
// of the data directory (`Temp` and the others) that is itself a link is
// never written into: whatever went there would land outside the data folder.

#include <QByteArray>
#include <QString>
#include <functional>

// True when `path` lies in a folder below the data directory that is, or
// lies under, a symbolic link.  The data directory itself may be reached
// through a link: that is where the operator put it.
bool LeavesDataFolder(const QString& path);

// Replaces the file at `path` with `content`.  False when the folder cannot
// take the new file, or `path` names a folder; nothing is left behind then.
// The new file is named "." and the file's name, ".", `tag` and "." when a
// tag is given, then a random part and ".tmp": a work that may be killed
// while it writes tags its files so that what it leaves can be told apart.
bool ReplaceFixedNameFile(const QString& path, const QByteArray& content, const QString& tag = QString());

// The same for writers that need a file name (a PDF or workbook writer):
// `write` receives the name of a new, empty file in the same folder and
// returns whether it wrote it whole; only then is it renamed to `path`.
bool ReplaceFixedNameFile(const QString& path, const std::function<bool(const QString& newFile)>& write,
                          const QString& tag = QString());

// Appends `content` to the file at `path`, making it when it is not there.
// A regular file of its own is appended to in place, so that workstations
// appending at once lose nothing; a link (symbolic or hard) or anything else
// at that name is replaced by a file of its own, which starts with what the
// old one held when it was a regular file and was not a symbolic link.
bool AppendToFixedNameFile(const QString& path, const QByteArray& content);
