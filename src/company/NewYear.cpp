#include "company/NewYear.h"

#include "company/YearArchives.h"
#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/archive/Records.h"

#include <cmath>

namespace company {

namespace {

// The range of a fixed-point number with four decimals.
constexpr double kFourDecimalLimit = 922337203685477.0;

double toFourDecimals(double v) { return RoundHalfEven(v, 4); }

QString nextName(const QString& arc) { return CompanyYearArchiveName(NextYearText(), G.CompanyCode, arc); }

// Walks `from` by primary key and adds each record, changed by `carry`, to
// the archive `to`.  The walk ends at the first status other than 0; an end
// other than "no further record" is a failure, reported with (5, number,
// position) like a failed add.
template <class R, class F>
bool carryAll(vmx::Handle from, vmx::Handle to, int number, int addPosition, F carry) {
    G.IsamStatus = vmx::VmxBOF(from, 0);
    R current;
    QString found, key;
    for (;;) {
        G.IsamStatus = vmx::VmxGet(from, 0, vmx::Next, QString(), found, key, current);
        if (G.IsamStatus != vmx::Ok) break;
        G.IsamStatus = vmx::VmxPut(to, key, carry(current), vmx::Add);
        ReportArchiveError(OpWrite, number, addPosition);
        if (G.IsamStatus != vmx::Ok) return false;
    }
    if (G.IsamStatus == vmx::NotFound) {
        G.IsamStatus = vmx::Ok;
        return true;
    }
    ReportArchiveError(OpRead, number, addPosition);
    return false;
}

bool openNext(const QString& arc, vmx::Handle& h, int number, int position) {
    G.IsamStatus = vmx::VmxOpen(nextName(arc), 0, 3, h, ArchivePassword());
    ReportArchiveError(OpOpen, number, position);
    return G.IsamStatus == vmx::Ok;
}

bool closeNext(vmx::Handle& h, int number, int position) {
    G.IsamStatus = vmx::VmxClose(h);
    ReportArchiveError(OpClose, number, position);
    return G.IsamStatus == vmx::Ok;
}

bool storeCounters(const qint32 conto, const qint32 ba) {
    vmx::Handle h = 0;
    if (!openNext(QStringLiteral("pr"), h, 4, 886)) return false;
    bool ok = true;
    for (const CounterStart& c : NewYearCounters()) {
        CounterRecord r;
        if (c.key == QLatin1String("conto")) r.counterValue = conto;
        if (c.key == QLatin1String("ba")) r.counterValue = ba;
        G.IsamStatus = vmx::VmxPut(h, c.key, r, vmx::Store);
        ReportArchiveError(OpWrite, 4, c.position);
        if (G.IsamStatus != vmx::Ok) {
            ok = false;
            break;
        }
    }
    return closeNext(h, 4, 950) && ok;
}

bool carryChart() {
    vmx::Handle h = 0;
    if (!openNext(QStringLiteral("pc"), h, 1, 951)) return false;
    const bool ok = carryAll<AccountRecord>(G.pc.handle, h, 1, 952, CarriedAccount);
    // The whole chart is committed at once when the archive closes.
    return closeNext(h, 1, 954) && ok;
}

bool carryArticles() {
    vmx::Handle h = 0;
    if (!openNext(QStringLiteral("ma"), h, 14, 955)) return false;
    OpenArticlesArchive();
    bool ok = G.IsamStatus == vmx::Ok;
    if (ok) ok = carryAll<ArticleRecord>(G.ma.handle, h, 14, 956, CarriedArticle);
    if (G.ma.handle) CloseArticlesArchive();
    return closeNext(h, 14, 958) && ok;
}

bool carryBankAccounts() {
    vmx::Handle h = 0;
    if (!openNext(QStringLiteral("cc"), h, 35, 1318)) return false;
    OpenBankAccountsArchive();
    bool ok = G.IsamStatus == vmx::Ok;
    // By key, not by name: an account whose name is empty has no place in
    // the name order and would be lost.
    if (ok) ok = carryAll<BankAccountRecord>(G.cc.handle, h, 35, 1953, CarriedBankAccount);
    if (G.cc.handle) CloseBankAccountsArchive();
    return closeNext(h, 35, 1318) && ok;
}

// The two counters the next year carries: without "conto" it would give out
// again the numbers of the accounts it carries.
bool readCarriedCounters(CounterRecord& conto, CounterRecord& ba) {
    QString found, primary;
    G.IsamStatus = vmx::VmxGet(G.pr.handle, 0, vmx::Find, QStringLiteral("conto"), found, primary, conto);
    ReportArchiveError(OpRead, 4, 900);
    if (G.IsamStatus != vmx::Ok) return false;
    // A year without "ba" carries 0; a "ba" that is there but cannot be read
    // stops the run, since 0 would give out again the numbers of the assets
    // the company keeps across its years.
    G.IsamStatus = vmx::VmxGet(G.pr.handle, 0, vmx::Find, QStringLiteral("ba"), found, primary, ba);
    if (G.IsamStatus == vmx::NotFound) {
        ba.counterValue = 0;
        G.IsamStatus = vmx::Ok;
    }
    ReportArchiveError(OpRead, 4, 900);
    return G.IsamStatus == vmx::Ok;
}

bool buildNextYear(const CounterRecord& conto, const CounterRecord& ba) {
    struct Step {
        const char* arc;
        int number;
        int position;
    };
    static const Step first[] = {{"pc", 1, 662}, {"iv", 5, 663}, {"ia", 6, 664}, {"ic", 7, 665},
                                 {"tt", 25, 666}, {"ma", 14, 676}, {"mm", 15, 677}, {"xx", 12, 674}};
    for (const Step& s : first)
        if (!CreateListedArchive(QLatin1String(s.arc), nextName(QLatin1String(s.arc)), s.number, s.position)) return false;
    if (!CreateListedArchive(QStringLiteral("si"), nextName(QStringLiteral("si")), 11, 873)) return false;
    if (!StoreFirstRecord(nextName(QStringLiteral("si")), QStringLiteral("1"), VatBalanceRecord{}, 11, 874, 875, 876))
        return false;
    static const Step second[] = {{"sd", 17, 679}, {"sf", 19, 681}, {"cc", 35, 678}, {"cx", 36, 679}, {"pr", 4, 885}};
    for (const Step& s : second)
        if (!CreateListedArchive(QLatin1String(s.arc), nextName(QLatin1String(s.arc)), s.number, s.position)) return false;
    if (!storeCounters(conto.counterValue, ba.counterValue)) return false;
    if (!carryChart() || !carryArticles() || !carryBankAccounts()) return false;

    // Last the year marker: only now does the next year exist.
    if (!CreateListedArchive(QStringLiteral("ct"), nextName(QStringLiteral("ct")), 2, 863)) return false;
    return StoreFirstRecord(nextName(QStringLiteral("ct")), QStringLiteral("1"), YearControlRecord{}, 2, 864, 865, 866);
}

}  // namespace

QString NextYearText() { return QStringLiteral("%1").arg(G.FiscalYear.toInt() + 1, 4, 10, QLatin1Char('0')); }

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
// True when the next year's marker opens: the year exists.  A marker that
// exists but cannot be opened still marks a year that exists: it is
// reported, and nothing of that year is replaced.
NewYearOutcome probeNextYear() {
    vmx::Handle probe = 0;
    G.IsamStatus = vmx::VmxOpen(nextName(QStringLiteral("ct")), 0, 3, probe, ArchivePassword());
    if (G.IsamStatus == vmx::Ok) {
        vmx::VmxClose(probe);
        Beep();
        ShowMessage(QStringLiteral("Archivi già aperti"), MsgExclamation, QStringLiteral("Errore"));
        return NewYearOutcome::AlreadyOpened;
    }
    if (G.IsamStatus != vmx::Missing) {
        ReportArchiveError(OpOpen, 2, 864);
        return NewYearOutcome::Failed;
    }
    return NewYearOutcome::Created;
}
}  // namespace

NewYearOutcome OpenNextYear() {
    const NewYearOutcome probed = probeNextYear();
    if (probed != NewYearOutcome::Created) return probed;
    // One workstation at a time opens a year of a company: the second is
    // told and changes nothing.
    vmx::NamedLock lock;
    const qint16 locked = lock.tryLock(CreationLockFile(), QStringLiteral("anno %1 %2").arg(G.CompanyCode, NextYearText()));
    if (locked == vmx::RecordLocked) {
        Beep();
        ShowMessage(QStringLiteral("Un'altra postazione sta aprendo lo stesso anno. Nessun archivio è stato creato."),
                    MsgExclamation, QStringLiteral("Errore"));
        return NewYearOutcome::Busy;
    }
    if (locked != vmx::Ok) {
        G.IsamStatus = locked;
        ReportArchiveError(OpCreate, 2, 863);
        return NewYearOutcome::Failed;
    }
    // The other workstation may have finished while this one waited.
    const NewYearOutcome again = probeNextYear();
    if (again != NewYearOutcome::Created) return again;
    // Archives of the next year that exist without its marker hold data
    // nobody may lose: nothing is created over them.
    QStringList present;
    for (const QString& arc : CompanyYearArchiveCodes())
        if (vmx::archiveExists(nextName(arc))) present << arc;
    if (!present.isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("L'anno %1 ha già gli archivi %2. Nessun archivio è stato sostituito.")
                        .arg(NextYearText(), present.join(QStringLiteral(", "))),
                    MsgExclamation, QStringLiteral("Errore"));
        return NewYearOutcome::Failed;
    }
    CounterRecord conto, ba;
    if (!readCarriedCounters(conto, ba)) return NewYearOutcome::Failed;
    // The whole year appears at once, or nothing of it.
    vmx::DatabaseUse next(nextName(QStringLiteral("ct")), true);
    if (next.status() != vmx::Ok) {
        G.IsamStatus = next.status();
        ReportArchiveError(OpCreate, 2, 863);
        return NewYearOutcome::Failed;
    }
    vmx::Operation op;
    if (!buildNextYear(conto, ba)) return NewYearOutcome::Failed;
    G.IsamStatus = op.commit();
    ReportArchiveError(OpWrite, 2, 865);
    return G.IsamStatus == vmx::Ok ? NewYearOutcome::Created : NewYearOutcome::Failed;
}

}  // namespace company
