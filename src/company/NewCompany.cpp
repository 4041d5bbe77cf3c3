#include "company/NewCompany.h"

#include "company/CompanyChoice.h"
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

// Every archive of the company with its first records, inside the caller's
// operation.
qint16 createArchives(const ArchivePaths& p) {
    struct Step {
        const char* arc;
        int number;
        int position;
    };
    if (const qint16 st = CreateListedArchive(p, "ct", 2, 658)) return st;
    if (const qint16 st = StoreFirstRecord(p, "ct", QStringLiteral("1"), YearControlRecord{}, 659, 660, 661)) return st;
    static const Step plain1[] = {{"pc", 1, 662}, {"iv", 5, 663}, {"ia", 6, 664}, {"ic", 7, 665}, {"tt", 25, 666}, {"si", 11, 670}};
    for (const Step& s : plain1)
        if (const qint16 st = CreateListedArchive(p, s.arc, s.number, s.position)) return st;
    if (const qint16 st = StoreFirstRecord(p, "si", QStringLiteral("1"), VatBalanceRecord{}, 671, 672, 673)) return st;
    static const Step plain2[] = {{"sd", 17, 679}, {"ma", 14, 676}, {"mm", 15, 677}, {"ssmod", 24, 669}, {"xx", 12, 674}, {"cc", 35, 678}};
    for (const Step& s : plain2)
        if (const qint16 st = CreateListedArchive(p, s.arc, s.number, s.position)) return st;
    BankAccountRecord cash;
    cash.bankAccountName = QStringLiteral("Cassa contante");
    if (const qint16 st = StoreFirstRecord(p, "cc", QStringLiteral("99999"), cash, 678, 678, 678, vmx::Add)) return st;
    static const Step plain3[] = {{"cx", 36, 679}, {"sf", 19, 681}, {"ba", 34, 2339}, {"pr", 4, 706}};
    for (const Step& s : plain3)
        if (const qint16 st = CreateListedArchive(p, s.arc, s.number, s.position)) return st;
    return StoreCounters(p, NewCompanyCounters(), [](const QString& key) { return key == QLatin1String("conto") ? 50 : 0; },
                         707, 769);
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
    const ArchivePaths p{G.DataPath, code, year};
    // A company that once held the slot may have left archives of other years
    // and its company archives: none of them may pass to the new company.
    RemoveSlotLeftovers(code);
    vmx::DatabaseUse companyDb(p.archive(QStringLiteral("ba")), true);
    vmx::DatabaseUse yearDb(p.archive(QStringLiteral("ct")), true);
    for (const qint16 st : {companyDb.status(), yearDb.status()})
        if (ReportStatus(st, OpCreate, 2, 658) != vmx::Ok) return false;
    vmx::Operation op;
    if (createArchives(p) != vmx::Ok || !more()) return false;
    return ReportStatus(op.commit(), OpWrite, 3, 654) == vmx::Ok;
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
        ReportStatus(st, OpRead, 3, position);
        return NameCheck::Failed;
    }
    return NameCheck::Free;
}

bool WaitForCreationLock(vmx::NamedLock& lock) {
    for (;;) {
        const qint16 st = lock.tryLock(CreationLockFile(), CompanyCreationLockName());
        if (st == vmx::Ok) return true;
        if (st != vmx::RecordLocked) {
            ReportStatus(st, OpCreate, 3, 654);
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
        ReportStatus(claim.status, OpWrite, 3, 654);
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
        return ReportStatus(vmx::VmxPut(G.dataz.handle, code, G.dataz.wb, vmx::Replace), OpWrite, 3, 654) == vmx::Ok;
    });
    ReleaseSlot(code);
    if (!made) return NewCompanyOutcome::Failed;
    if (codeOut) *codeOut = code;
    return NewCompanyOutcome::Created;
}

}  // namespace company
