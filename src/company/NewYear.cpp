#include "company/NewYear.h"

#include "company/CompanyChoice.h"
#include "company/YearArchives.h"
#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Records.h"

#include <cmath>

namespace company {

namespace {

// The range of a fixed-point number with four decimals.
constexpr double kFourDecimalLimit = 922337203685477.0;

double toFourDecimals(double v) { return RoundHalfEven(v, 4); }

// Walks `from` by primary key and adds each record, changed by `carry`, to
// `to`.  The walk ends at the first status other than 0; an end other than
// "no further record" is a failure, reported with (5, number, position) like
// a failed add.
template <class R, class F> qint16 carryAll(Table<R>& from, Table<R>& to, int addPosition, F carry) {
    R current;
    QString key;
    qint16 st = from.first(current, &key);
    for (; st == vmx::Ok; st = from.next(current, &key)) {
        const qint16 added = to.report(to.put(key, carry(current), vmx::Add), OpWrite, addPosition);
        if (added != vmx::Ok) return added;
    }
    return st == vmx::NotFound ? qint16(vmx::Ok) : from.report(st, OpRead, addPosition);
}

// Opens both years' archive `code`, carries every record, closes the next
// year's (the closes commit nothing: the operation does).
template <class R, class F>
qint16 carry(const char* code, const ArchivePaths& current, const ArchivePaths& next, int openPos, int fromPos, int addPos,
             int closePos, F change) {
    Table<R> to(code, next);
    qint16 st = to.open(openPos);
    if (st != vmx::Ok) return st;
    Table<R> from(code, current);
    st = from.open(fromPos);
    if (st == vmx::Ok) st = carryAll(from, to, addPos, change);
    const qint16 closed = to.close(closePos);
    return st != vmx::Ok ? st : closed;
}

// The two counters the next year carries: without "conto" it would give out
// again the numbers of the accounts it carries.  A year without "ba" carries
// 0; a "ba" that is there but cannot be read stops the run, since 0 would give
// out again the numbers of the assets the company keeps across its years.
qint16 readCarriedCounters(const ArchivePaths& current, qint32& conto, qint32& ba) {
    Table<CounterRecord> pr("pr", current);
    qint16 st = pr.open(1302);
    if (st != vmx::Ok) return st;
    CounterRecord r;
    st = pr.report(pr.find(QStringLiteral("conto"), r), OpRead, 900);
    if (st != vmx::Ok) return st;
    conto = r.counterValue;
    st = pr.find(QStringLiteral("ba"), r);
    if (st == vmx::NotFound) r.counterValue = 0;
    else if (pr.report(st, OpRead, 900) != vmx::Ok) return st;
    ba = r.counterValue;
    return vmx::Ok;
}

qint16 buildNextYear(const ArchivePaths& current, const ArchivePaths& next, qint32 conto, qint32 ba) {
    struct Step {
        const char* arc;
        int number;
        int position;
    };
    static const Step first[] = {{"pc", 1, 662}, {"iv", 5, 663}, {"ia", 6, 664}, {"ic", 7, 665},
                                 {"tt", 25, 666}, {"ma", 14, 676}, {"mm", 15, 677}, {"xx", 12, 674}, {"si", 11, 873}};
    for (const Step& s : first)
        if (const qint16 st = CreateListedArchive(next, s.arc, s.number, s.position)) return st;
    if (const qint16 st = StoreFirstRecord(next, "si", QStringLiteral("1"), VatBalanceRecord{}, 874, 875, 876)) return st;
    static const Step second[] = {{"sd", 17, 679}, {"sf", 19, 681}, {"cc", 35, 678}, {"cx", 36, 679}, {"pr", 4, 885}};
    for (const Step& s : second)
        if (const qint16 st = CreateListedArchive(next, s.arc, s.number, s.position)) return st;
    const auto carried = [&](const QString& key) {
        return key == QLatin1String("conto") ? conto : key == QLatin1String("ba") ? ba : 0;
    };
    if (const qint16 st = StoreCounters(next, NewYearCounters(), carried, 886, 950)) return st;
    if (const qint16 st = carry<AccountRecord>("pc", current, next, 951, 1305, 952, 954, CarriedAccount)) return st;
    if (const qint16 st = carry<ArticleRecord>("ma", current, next, 955, 26, 956, 958, CarriedArticle)) return st;
    // By key, not by name: an account whose name is empty has no place in
    // the name order and would be lost.  A year that never had its bank
    // archives makes them first.
    if (const qint16 st = EnsureBankArchives()) return st;
    if (const qint16 st = carry<BankAccountRecord>("cc", current, next, 1318, 1318, 1953, 1318, CarriedBankAccount)) return st;
    // Last the year marker: only now does the next year exist.
    if (const qint16 st = CreateListedArchive(next, "ct", 2, 863)) return st;
    return StoreFirstRecord(next, "ct", QStringLiteral("1"), YearControlRecord{}, 864, 865, 866);
}

}  // namespace

QString NextYearOf(const QString& year) { return QStringLiteral("%1").arg(year.toInt() + 1, 4, 10, QLatin1Char('0')); }
QString NextYearText() { return NextYearOf(G.FiscalYear); }

double ArticleAverageCost(const ArticleRecord& a) {
    const double qSum = a.initialQuantity + a.loadedQuantity;
    const double vSum = a.loadedValue + a.initialValue;
    // Beyond the range of the four-decimal conversion the plain doubles are
    // used rather than stopping the year's opening on one article.
    const bool inRange = std::fabs(qSum) <= kFourDecimalLimit && std::fabs(vSum) <= kFourDecimalLimit;
    const double q = inRange ? toFourDecimals(qSum) : qSum;
    const double v = inRange ? toFourDecimals(vSum) : vSum;
    if (q == 0) return 0;
    const double avg = v / q;
    return std::fabs(avg) <= kFourDecimalLimit ? toFourDecimals(avg) : avg;
}

ArticleRecord CarriedArticle(const ArticleRecord& cur) {
    ArticleRecord next;
    int no = 0;
    std::vector<void*> targets;
    next.fields([&](auto& f) { targets.push_back(&f); });
    const_cast<ArticleRecord&>(cur).fields([&](auto& f) {
        ++no;
        using T = std::remove_reference_t<decltype(f)>;
        T& to = *static_cast<T*>(targets[std::size_t(no - 1)]);
        if (no <= 9 || (no >= 15 && no <= 18) || (no >= 23 && no <= 37)) to = f;
    });
    for (std::size_t i = 1; i < next.priceList.size(); ++i) next.priceList[i] = cur.priceList[i];
    next.initialQuantity = cur.stockQuantity;
    next.initialValue = ArticleAverageCost(cur) * cur.stockQuantity;
    return next;
}

AccountRecord CarriedAccount(const AccountRecord& cur) {
    AccountRecord next;
    int no = 0;
    std::vector<void*> targets;
    next.fields([&](auto& f) { targets.push_back(&f); });
    const_cast<AccountRecord&>(cur).fields([&](auto& f) {
        ++no;
        using T = std::remove_reference_t<decltype(f)>;
        if (no > 25) return;
        T& to = *static_cast<T*>(targets[std::size_t(no - 1)]);
        if constexpr (std::is_same_v<T, std::array<QString, 31>>) {
            for (std::size_t i = 1; i < f.size(); ++i) to[i] = f[i];
        } else {
            to = f;
        }
    });
    return next;
}

BankAccountRecord CarriedBankAccount(const BankAccountRecord& cur) {
    BankAccountRecord next = cur;
    next.balance = 0;
    next.balanceAddend = 0;
    return next;
}

namespace {
// The next year exists when its marker opens.  A marker that exists but
// cannot be opened still marks a year that exists: it is reported, and
// nothing of that year is replaced.
NewYearOutcome probeNextYear(const ArchivePaths& next) {
    Table<YearControlRecord> ct("ct", next);
    const qint16 st = ct.open();
    if (st == vmx::Ok) {
        Beep();
        ShowMessage(QStringLiteral("Archivi già aperti"), MsgExclamation, QStringLiteral("Errore"));
        return NewYearOutcome::AlreadyOpened;
    }
    if (st != vmx::Missing) {
        ct.report(st, OpOpen, 864);
        return NewYearOutcome::Failed;
    }
    return NewYearOutcome::Created;
}
}  // namespace

NewYearOutcome OpenNextYear(const ArchivePaths& current) {
    const ArchivePaths next{current.dataPath, current.company, NextYearOf(current.year)};
    const NewYearOutcome probed = probeNextYear(next);
    if (probed != NewYearOutcome::Created) return probed;
    // One workstation at a time opens a year of a company: the second is
    // told and changes nothing.
    vmx::NamedLock lock;
    const qint16 locked = lock.tryLock(CreationLockFile(), YearCreationLockName(next.company, next.year));
    if (locked == vmx::RecordLocked) {
        Beep();
        ShowMessage(QStringLiteral("Un'altra postazione sta aprendo lo stesso anno. Nessun archivio è stato creato."),
                    MsgExclamation, QStringLiteral("Errore"));
        return NewYearOutcome::Busy;
    }
    if (ReportStatus(locked, OpCreate, 2, 863) != vmx::Ok) return NewYearOutcome::Failed;
    // The other workstation may have finished while this one looked.
    const NewYearOutcome again = probeNextYear(next);
    if (again != NewYearOutcome::Created) return again;
    // Archives of the next year that exist without its marker hold data
    // nobody may lose: nothing is created over them.
    QStringList present;
    for (const QString& arc : CompanyYearArchiveCodes())
        if (vmx::archiveExists(next.archive(arc))) present << arc;
    if (!present.isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("L'anno %1 ha già gli archivi %2. Nessun archivio è stato sostituito.")
                        .arg(next.year, present.join(QStringLiteral(", "))),
                    MsgExclamation, QStringLiteral("Errore"));
        return NewYearOutcome::Failed;
    }
    // The whole year appears at once, or nothing of it; the counters it
    // carries are read inside it, so that no number drawn meanwhile is lost.
    vmx::DatabaseUse nextDb(next.archive(QStringLiteral("ct")), true);
    vmx::DatabaseUse currentDb(current.archive(QStringLiteral("ct")), false);
    if (ReportStatus(nextDb.status(), OpCreate, 2, 863) != vmx::Ok) return NewYearOutcome::Failed;
    vmx::Operation op;
    qint32 conto = 0, ba = 0;
    if (readCarriedCounters(current, conto, ba) != vmx::Ok) return NewYearOutcome::Failed;
    if (buildNextYear(current, next, conto, ba) != vmx::Ok) return NewYearOutcome::Failed;
    return ReportStatus(op.commit(), OpWrite, 2, 865) == vmx::Ok ? NewYearOutcome::Created : NewYearOutcome::Failed;
}

}  // namespace company
