#pragma once
// What the maintenance tests read of a backup zip: one entry's bytes and the
// size of all its entries, uncompressed.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <zip.h>

namespace zipkit {

// The bytes of the entry `entry` of `zipFile` opened with `openFlags`;
// nothing when the zip cannot be opened or the entry found or read whole.
inline std::optional<QByteArray> EntryBytes(const QString& zipFile, const QString& entry, int openFlags = ZIP_RDONLY) {
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipFile).constData(), openFlags, &err);
    if (!za) return std::nullopt;
    const QByteArray name = entry.toUtf8();
    std::optional<QByteArray> out;
    zip_stat_t st;
    if (zip_stat(za, name.constData(), 0, &st) == 0) {
        if (zip_file_t* zf = zip_fopen(za, name.constData(), 0)) {
            QByteArray data(qsizetype(st.size), '\0');
            if (zip_fread(zf, data.data(), st.size) == zip_int64_t(st.size)) out = data;
            zip_fclose(zf);
        }
    }
    zip_discard(za);
    return out;
}

// What the entries of a zip hold, uncompressed (0 when it cannot be opened).
inline qint64 EntriesSize(const QString& zipFile) {
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY, &err);
    if (!za) return 0;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) == 0) total += qint64(st.size);
    }
    zip_discard(za);
    return total;
}

}  // namespace zipkit
