#pragma once
// The agenda's pages: one diary page a day for each user, kept in `gg` under
// the day's number and the user.  The store here is the one way a page is
// written; the search walks the pages in key order, which is time order.

#include "shared/Table.h"
#include "shared/records/DiaryRecord.h"

#include <QDate>
#include <QString>
#include <optional>

namespace office {

// The days the agenda's calendar offers: 1 January 1995 to 31 December 2050.
constexpr qint32 kFirstDiaryDay = 34700;
constexpr qint32 kLastDiaryDay = 55153;

// Whole days since 30 December 1899, and back.
qint32 DayNumber(const QDate& date);
QDate DateOfDayNumber(qint32 day);

// The key of a page: the day number as eight digits, then the user.
QString DiaryKey(qint32 day, const QString& user);

// Stores the page of `day` for `user` in one small operation (insert or
// overwrite).  A page whose plain text is empty writes nothing, so emptying
// a page keeps what was stored for that day; answers 0 then.  Answers the
// status of the write otherwise.
qint16 StoreDiaryPage(Table<DiaryRecord>& gg, qint32 day, const QString& user, const QString& plainText,
                      const QString& richText);

// A page the search found: its day, the page and where the text starts in
// its plain text (from 0).
struct DiaryHit {
    qint32 day = 0;
    DiaryRecord page;
    int position = 0;
};

// Walks the pages from the shown day (never the shown day itself) forward or
// backward in key order, passing other users' pages, to the first whose
// plain text holds `text`, without regard to case and literally.  The walk
// ends at the first read that does not answer 0, so a failed archive never
// keeps it going.  Nothing for an empty text.
std::optional<DiaryHit> SearchDiary(Table<DiaryRecord>& gg, qint32 shownDay, const QString& user, const QString& text,
                                    bool forward);

// Creates `gg` when it is missing; an existing archive is never created
// over (the archive library refuses it).  Answers the status.
qint16 CreateDiaryArchive();

}  // namespace office
