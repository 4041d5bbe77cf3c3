#include "company/NewCompany.h"

#include "company/CompanyRegister.h"
#include "company/YearArchives.h"
#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/archive/Records.h"

#include <QCoreApplication>
#include <QThread>
#include <cmath>

namespace company {

namespace {

// Takes `code` when its lock is free and the slot, read afresh under the
// lock, still satisfies `free`.  A lock that cannot be taken at all (no lock
// file can be made) is a failure of its own, in `status`.
template <class Pred> bool tryTake(const QString& code, Pred free, qint16& status) {
    const vmx::Handle h = G.dataz.handle;
    const qint16 locked = vmx::VmxLock(h, code);
    if (locked != vmx::Ok) {
        if (locked != vmx::RecordLocked) status = locked;
        return false;  // another workstation is taking it
    }
    // The walk's reads may predate another workstation's entry: end them and
    // look at the slot again now that no one else can take it.
    vmx::VmxFlush(h);
    CompanyRecord now;
    if (FindCompanyByCode(code, now) == vmx::Ok && free(now)) return true;
    vmx::VmxUnlock(h, code);
    return false;
}

template <class Pred> QString searchPass(int& count, qint16& status, Pred free) {
    const vmx::Handle h = G.dataz.handle;
    if (vmx::VmxBOF(h, 0) != vmx::Ok) return {};
    CompanyRecord r;
    QString found, code;
    while (status == vmx::Ok && vmx::VmxGet(h, 0, vmx::Next, QString(), found, code, r) == vmx::Ok) {
        ++count;
        if (free(r) && tryTake(code, free, status)) return code;
    }
    return {};
}

bool storeCounters(const QString& name) {
    vmx::Handle own = 0;
    G.IsamStatus = vmx::VmxOpen(name, 0, 3, own, ArchivePassword());
    ReportArchiveError(OpOpen, 4, 707);
    if (G.IsamStatus != vmx::Ok) return false;
    bool ok = true;
    for (const CounterStart& c : NewCompanyCounters()) {
        CounterRecord r;
        r.counterValue = c.key == QLatin1String("conto") ? 50 : 0;
        G.IsamStatus = vmx::VmxPut(own, c.key, r, vmx::Store);
        ReportArchiveError(OpWrite, 4, c.position);
        if (G.IsamStatus != vmx::Ok) {
            ok = false;
            break;
        }
    }
    G.IsamStatus = vmx::VmxClose(own);
    ReportArchiveError(OpClose, 4, 769);
    return ok && G.IsamStatus == vmx::Ok;
}

// Every archive of the company with its first records, inside the caller's
// operation.
bool createArchives(const QString& year, const QString& code) {
    auto yearName = [&](const char* arc) { return CompanyYearArchiveName(year, code, QLatin1String(arc)); };
    auto companyName = [&](const char* arc) { return CompanyArchiveName(code, QLatin1String(arc)); };

    if (!CreateListedArchive(QStringLiteral("ct"), yearName("ct"), 2, 658)) return false;
    if (!StoreFirstRecord(yearName("ct"), QStringLiteral("1"), YearControlRecord{}, 2, 659, 660, 661)) return false;
    struct Step {
        const char* arc;
        bool company;
        int number;
        int position;
    };
    static const Step plain1[] = {{"pc", false, 1, 662}, {"iv", false, 5, 663}, {"ia", false, 6, 664},
                                  {"ic", false, 7, 665}, {"tt", false, 25, 666}};
    for (const Step& s : plain1)
        if (!CreateListedArchive(QLatin1String(s.arc), yearName(s.arc), s.number, s.position)) return false;
    if (!CreateListedArchive(QStringLiteral("si"), yearName("si"), 11, 670)) return false;
    if (!StoreFirstRecord(yearName("si"), QStringLiteral("1"), VatBalanceRecord{}, 11, 671, 672, 673)) return false;
    static const Step plain2[] = {{"sd", false, 17, 679}, {"ma", false, 14, 676}, {"mm", false, 15, 677},
                                  {"ssmod", true, 24, 669}, {"xx", false, 12, 674}};
    for (const Step& s : plain2)
        if (!CreateListedArchive(QLatin1String(s.arc), s.company ? companyName(s.arc) : yearName(s.arc), s.number, s.position))
            return false;
    if (!CreateListedArchive(QStringLiteral("cc"), yearName("cc"), 35, 678)) return false;
    BankAccountRecord cash;
    cash.bankAccountName = QStringLiteral("Cassa contante");
    if (!StoreFirstRecord(yearName("cc"), QStringLiteral("99999"), cash, 35, 678, 678, 678, vmx::Add)) return false;
    static const Step plain3[] = {{"cx", false, 36, 679}, {"sf", false, 19, 681}, {"ba", true, 34, 2339}};
    for (const Step& s : plain3)
        if (!CreateListedArchive(QLatin1String(s.arc), s.company ? companyName(s.arc) : yearName(s.arc), s.number, s.position))
            return false;
    if (!CreateListedArchive(QStringLiteral("pr"), yearName("pr"), 4, 706)) return false;
    if (!storeCounters(yearName("pr"))) return false;
    return true;
}

}  // namespace

double NewCompanyYearValue(const QString& yearText) { return Val(yearText); }

bool NewCompanyYearAcceptable(const QString& yearText) {
    const double v = NewCompanyYearValue(yearText);
    return v == 0 || (v >= kFirstNewCompanyYear && v <= kLastNewCompanyYear);
}

namespace {
// Makes the archives of `code` for `year` in one operation, after removing
// what a company that once held the slot left; `more` writes what must stand
// with them (the register entry).
template <class F> bool makeCompany(const QString& year, const QString& code, F more) {
    // A company that once held the slot may have left archives of other years
    // and its company archives: none of them may pass to the new company.
    RemoveSlotLeftovers(code);
    vmx::DatabaseUse companyDb(CompanyArchiveName(code, QStringLiteral("ba")), true);
    vmx::DatabaseUse yearDb(CompanyYearArchiveName(year, code, QStringLiteral("ct")), true);
    for (const qint16 st : {companyDb.status(), yearDb.status()})
        if (st != vmx::Ok) {
            G.IsamStatus = st;
            ReportArchiveError(OpCreate, 2, 658);
            return false;
        }
    vmx::Operation op;
    if (!createArchives(year, code) || !more()) return false;
    G.IsamStatus = op.commit();
    ReportArchiveError(OpWrite, 3, 654);
    return G.IsamStatus == vmx::Ok;
}
}  // namespace

bool CreateCompanyArchives(const QString& year, const QString& code) {
    return makeCompany(year, code, [] { return true; });
}

SlotClaim ClaimFreeSlot() {
    SlotClaim claim;
    claim.code = searchPass(claim.readCount, claim.status, [](const CompanyRecord& r) {
        return r.companyName.isEmpty() && r.slotEverUsed == 0;
    });
    if (claim.code.isEmpty() && claim.status == vmx::Ok)
        claim.code = searchPass(claim.readCount, claim.status, [](const CompanyRecord& r) { return r.companyName.isEmpty(); });
    return claim;
}

NameCheck CheckNameFree(const QString& name, int position) {
    CompanyRecord other;
    QString otherCode;
    const qint16 st = FindCompanyByName(name, otherCode, other);
    if (st == vmx::Ok) return NameCheck::Taken;
    // Only a register that answers "not there" clears the name: after any
    // other answer a second company of the same name could be made.
    if (st != vmx::NotFound) {
        G.IsamStatus = st;
        ReportArchiveError(OpRead, 3, position);
        return NameCheck::Failed;
    }
    return NameCheck::Free;
}

bool WaitForCreationLock(vmx::NamedLock& lock) {
    for (;;) {
        const qint16 st = lock.tryLock(CreationLockFile(), QStringLiteral("nuova azienda"));
        if (st == vmx::Ok) return true;
        if (st != vmx::RecordLocked) {
            G.IsamStatus = st;
            ReportArchiveError(OpCreate, 3, 654);
            return false;
        }
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(20);
    }
}

void ReleaseSlot(const QString& code) {
    if (!code.isEmpty()) vmx::VmxUnlock(G.dataz.handle, code);
}

NewCompanyOutcome CreateCompany(const NewCompanyInput& in, QString* codeOut) {
    const double yearValue = NewCompanyYearValue(in.yearText);
    if (yearValue == 0) {
        Beep();
        return NewCompanyOutcome::YearMissing;
    }
    if (yearValue < kFirstNewCompanyYear || yearValue > kLastNewCompanyYear || yearValue != std::floor(yearValue)) {
        Beep();
        return NewCompanyOutcome::YearOutOfRange;
    }
    const QString year = QString::number(int(yearValue));
    // A name of blanks alone could never be found again by name: it counts as
    // no name at all.
    if (in.name.trimmed().isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("La ragione sociale non è stata inserita"), MsgExclamation, QStringLiteral("Errore"));
        return NewCompanyOutcome::NameMissing;
    }
    // Companies are made one at a time on the whole data directory, and the
    // name is looked at once more under that lock: two workstations typing
    // the same name at once make one company.
    vmx::NamedLock creation;
    for (int pass = 0; pass < 2; ++pass) {
        const NameCheck name = CheckNameFree(in.name, 654);
        if (name == NameCheck::Taken) {
            Beep();
            ShowMessage(QStringLiteral("Archivi già creati"), MsgExclamation, QStringLiteral("Errore"));
            return NewCompanyOutcome::NameTaken;
        }
        if (name == NameCheck::Failed) return NewCompanyOutcome::Failed;
        if (pass == 0 && !WaitForCreationLock(creation)) return NewCompanyOutcome::Failed;
    }

    const SlotClaim claim = ClaimFreeSlot();
    if (claim.status != vmx::Ok) {
        // No lock could be taken at all: a fault of the disk, not a full register.
        G.IsamStatus = claim.status;
        ReportArchiveError(OpWrite, 3, 654);
        return NewCompanyOutcome::Failed;
    }
    if (claim.readCount == kSlotSearchLimit || claim.code.isEmpty()) {
        ReleaseSlot(claim.code);
        Beep();
        ShowMessage(QStringLiteral("Non si possono aprire più aziende"), MsgExclamation, QStringLiteral("Tavro"));
        return NewCompanyOutcome::NoSlot;
    }
    const QString code = claim.code;

    // The archives and the register entry stand together or not at all.
    const bool made = makeCompany(year, code, [&] {
        CompanyRecord entry;
        entry.companyName = in.name;
        entry.address = in.address;
        entry.city = in.city;
        entry.vatNumber = in.vatNumber;
        entry.slotEverUsed = 1;
        entry.companyActive = 1;
        G.dataz.wb = entry;
        G.IsamStatus = vmx::VmxPut(G.dataz.handle, code, G.dataz.wb, vmx::Replace);
        ReportArchiveError(OpWrite, 3, 654);
        return G.IsamStatus == vmx::Ok;
    });
    ReleaseSlot(code);
    if (!made) return NewCompanyOutcome::Failed;
    if (codeOut) *codeOut = code;
    return NewCompanyOutcome::Created;
}

}  // namespace company
