#pragma once
// The indexed-archive library: named archives of fixed-layout records with a
// primary key and secondary indexes, record locks shared by every process on
// the data directory, and walks in key order.  Built on SQLite, one database
// file per archive.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace vmx {

// Statuses returned by every call.
enum Status : qint16 {
    Ok = 0,
    NotFound = 1,       // no such key, or no further record in the order walked
    DuplicateKey = 2,   // add of a key that exists: nothing written
    BadHandle = 9,      // handle not open
    DiskFull = 11,
    OutOfMemory = 12,
    Missing = 13,       // the archive's file does not exist
    DiskError = 14,     // damaged file, I/O failure, no permission
    AlreadyExists = 17, // create over an existing archive: nothing touched
    TooManyFiles = 18,
    BadArgument = 22,   // unknown mode or key field, record of another layout
    RecordLocked = 107, // the record lock is held by another handle or process
    Busy = 108,         // another workstation kept the archive busy past the wait
};

// Read modes of VmxGet and write modes of VmxPut.
enum ReadMode { Find = 1, Next = 2, Previous = 4 };
enum WriteMode { Store = 0, Add = 1, Replace = 2 };

struct FieldDef {
    char type = '$';      // '$' text, '#' double, '%' 16-bit, '&' 32-bit
    int count = 0;        // 0 for a scalar, N for an array of N elements
    int indexWidth = 0;   // > 0: a text field that is also a secondary index
};

struct Layout {
    QString text;
    QVector<FieldDef> fields;  // fields[0] is field 1 of the layout
    // Parses a layout text ("x40$,$,A31$,#"); false when it is malformed.
    bool parse(const QString& layoutText);
    // The layout with the index prefixes left out: what a record type lists.
    QString signature() const;
    bool isIndexed(int fieldNo) const {
        return fieldNo >= 1 && fieldNo <= fields.size() && fields[fieldNo - 1].indexWidth > 0;
    }
};

using Handle = int;  // 0 = not open

// The file name suffix of an archive's database; nothing outside this library
// should rely on it: use archiveFiles().
QString databaseFile(const QString& name);
// The files that hold the archive named `name` (those that exist).
QStringList archiveFiles(const QString& name);
bool archiveExists(const QString& name);

qint16 VmxCreate(const QString& name, int keyLength, int sizeHint, int, int, const QString& layoutText);
qint16 VmxOpen(const QString& name, int, int, Handle& handle, const QString& password);
qint16 VmxClose(Handle& handle);
qint16 VmxKill(const QString& name);
qint16 VmxBOF(Handle handle, int keyField);
// Raw read: the record comes back as its encoded blob.
qint16 VmxGetRaw(Handle handle, int keyField, int mode, const QString& keySought, QString& keyFound,
                 QString& primaryKey, QByteArray& blob);
// Raw write: `indexTexts[n]` is the text of field n+1 for the indexed fields.
qint16 VmxPutRaw(Handle handle, const QString& primaryKey, const QByteArray& blob,
                 const QVector<QString>& indexTexts, int mode);
qint16 VmxDelete(Handle handle, const QString& primaryKey);
qint16 VmxLock(Handle handle, const QString& primaryKey);
qint16 VmxUnlock(Handle handle, const QString& primaryKey);
qint16 VmxFlush(Handle handle);

const Layout* layoutOf(Handle handle);
int keyLengthOf(Handle handle);
QString nameOf(Handle handle);

// Commits every pending transaction of this process: called before a message
// or dialog is shown and whenever control goes back to the event loop.
void commitAll();
// Number of handles open in this process (tests and leak checks).
int openHandleCount();

// How long a busy archive is waited for before a call answers Busy.
void setBusyTimeoutMs(int ms);

// Copies a live archive to a new file through SQLite's backup API; the target
// must not exist.  Returns a status.
qint16 copyArchive(const QString& fromName, const QString& toName);

}  // namespace vmx
