/*
 * Converts dates to whole-day numbers counted from a fixed day zero and back, builds page keys
 * from a day and a user, stores one page inside a vmx operation, and searches pages by walking the
 * table from a shown day's key. The eight-digit day at the head of each key is what makes key
 * order time order.
 */
#include "office/Diary.h"

#include "shared/Catalogue.h"
#include "shared/archive/Vmx.h"

namespace office {

namespace {
const QDate kDayZero(1899, 12, 30);
}

qint32 DayNumber(const QDate& date) { return qint32(kDayZero.daysTo(date)); }

QDate DateOfDayNumber(qint32 day) { return kDayZero.addDays(day); }

QString DiaryKey(qint32 day, const QString& user) {
    // Day 45000 gives "00045000" followed by the user.
    return QStringLiteral("%1").arg(day, 8, 10, QLatin1Char('0')) + user;
}

qint16 StoreDiaryPage(Table<DiaryRecord>& gg, qint32 day, const QString& user, const QString& plainText,
                      const QString& richText) {
    if (plainText.isEmpty()) return vmx::Ok;
    vmx::Operation op;
    const DiaryRecord page{plainText, richText};
    const qint16 st = gg.put(DiaryKey(day, user), page, vmx::Store);
    // The operation is committed only after a put that answered Ok; otherwise the put's status
    // comes back.
    return st == vmx::Ok ? op.commit() : st;
}

std::optional<DiaryHit> SearchDiary(Table<DiaryRecord>& gg, qint32 shownDay, const QString& user, const QString& text,
                                    bool forward) {
    if (text.isEmpty()) return std::nullopt;
    DiaryRecord page;
    // Where the walk starts; whether the shown day has a page does not matter.
    gg.find(DiaryKey(shownDay, user), page);
    for (;;) {
        QString key;
        const qint16 st = forward ? gg.next(page, &key) : gg.previous(page, &key);
        if (st != vmx::Ok) return std::nullopt;
        QString owner = key.mid(8);
        while (owner.endsWith(QLatin1Char(' '))) owner.chop(1);
        if (owner != user) continue;
        const int at = page.plainText.indexOf(text, 0, Qt::CaseInsensitive);
        if (at < 0) continue;
        bool ok = false;
        const qint32 day = key.left(8).toInt(&ok);
        if (!ok) continue;
        return DiaryHit{day, page, at};
    }
}

qint16 CreateDiaryArchive() {
    const QString code = QStringLiteral("gg");
    return CreateArchive(code, ArchiveName(code));
}

}  // namespace office
