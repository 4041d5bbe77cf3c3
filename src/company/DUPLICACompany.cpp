#include "company/DUPLICACompany.h"

#include "company/CompanyRegister.h"
#include "company/NewCompany.h"
#include "company/YearArchives.h"
#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/archive/Records.h"

#include <memory>
#include <vector>

namespace company {

namespace {

constexpr int kNameLength = 40;

// Archives the current company may never have made: their absence is no
// failure, the new company makes them on first use as the current one would.
bool optionalArchive(const QString& code) {
    return code == QLatin1String("cc") || code == QLatin1String("cx") || code == QLatin1String("fx");
}

struct Copy {
    QString code;
    QString from;
    QString to;
};

QList<Copy> copiesFor(const QString& newCode) {
    QList<Copy> out;
    for (const QString& arc : DuplicatedYearArchives())
        out.push_back({arc, CompanyYearArchiveName(G.FiscalYear, G.CompanyCode, arc),
                       CompanyYearArchiveName(G.FiscalYear, newCode, arc)});
    for (const QString& arc : DuplicatedCompanyArchives())
        out.push_back({arc, CompanyArchiveName(G.CompanyCode, arc), CompanyArchiveName(newCode, arc)});
    return out;
}

QString shortName(const QString& archiveName) {
    return archiveName.startsWith(G.DataPath) ? archiveName.mid(G.DataPath.size()) : archiveName;
}

}  // namespace

QString DuplicateNameProposal() {
    CompanyRecord current;
    const QString name =
        FindCompanyByCode(G.CompanyCode, current) == vmx::Ok ? current.companyName : G.dataz.rb.companyName;
    return (QStringLiteral("COPIA ") + name).left(kNameLength);
}

const QStringList& DuplicatedYearArchives() {
    static const QStringList codes = {QStringLiteral("ct"), QStringLiteral("pc"), QStringLiteral("iv"),
                                      QStringLiteral("ia"), QStringLiteral("ic"), QStringLiteral("tt"),
                                      QStringLiteral("si"), QStringLiteral("sd"), QStringLiteral("sf"),
                                      QStringLiteral("pr"), QStringLiteral("ma"), QStringLiteral("mm"),
                                      QStringLiteral("xx"), QStringLiteral("cc"), QStringLiteral("cx")};
    return codes;
}

const QStringList& DuplicatedCompanyArchives() {
    static const QStringList codes = {QStringLiteral("ssmod"), QStringLiteral("fx")};
    return codes;
}

DuplicationResult DuplicateCompany(const QString& name, const std::function<void(bool)>& busy) {
    DuplicationResult result;
    // A name of blanks alone could never be found again by name.
    if (name.trimmed().isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("Non è stata inserita la descrizione"), MsgExclamation, QStringLiteral("Errore"));
        result.outcome = DuplicationOutcome::NameMissing;
        return result;
    }
    if (ShowMessage(QStringLiteral("Confermare l'operazione ?"), MsgYesNoDefaultNo, QString()) != AnswerYes) {
        result.outcome = DuplicationOutcome::NotConfirmed;
        return result;
    }
    // The searches read into records of their own: the register's read
    // buffer keeps the current company throughout.  Companies are made one
    // at a time, and the name is looked at once more under that lock.
    vmx::NamedLock creation;
    for (int pass = 0; pass < 2; ++pass) {
        const NameCheck check = CheckNameFree(name, 654);
        if (check == NameCheck::Taken) {
            Beep();
            ShowMessage(QStringLiteral("Archivi già creati con la stessa descrizione"), MsgExclamation,
                        QStringLiteral("Errore"));
            result.outcome = DuplicationOutcome::NameTaken;
            return result;
        }
        if (check == NameCheck::Failed || (pass == 0 && !WaitForCreationLock(creation))) {
            result.outcome = DuplicationOutcome::Failed;
            return result;
        }
    }
    // The slot stays locked until the operation ends, so no other
    // workstation can take it meanwhile.
    const SlotClaim claim = ClaimFreeSlot();
    if (claim.status != vmx::Ok) {
        ReportStatus(claim.status, OpWrite, 3, 654);
        result.outcome = DuplicationOutcome::Failed;
        return result;
    }
    if (claim.readCount == kSlotSearchLimit || claim.code.isEmpty()) {
        ReleaseSlot(claim.code);
        Beep();
        ShowMessage(QStringLiteral("Non si possono aprire più aziende"), MsgExclamation, QString());
        result.outcome = DuplicationOutcome::NoSlot;
        return result;
    }
    const QString code = claim.code;
    if (busy) busy(true);

    // The copies and the register entry stand together or not at all; the
    // databases they reach are kept on the connection for the operation.
    const QList<Copy> copies = copiesFor(code);
    std::vector<std::unique_ptr<vmx::DatabaseUse>> reach;
    for (const Copy& c : {copies.first(), copies.last()}) {
        reach.push_back(std::make_unique<vmx::DatabaseUse>(c.from, false));
        reach.push_back(std::make_unique<vmx::DatabaseUse>(c.to, true));
    }

    CloseArchiveAt(G.pc, 1, 655);
    CloseArchiveAt(G.pr, 4, 656);
    CloseArchiveAt(G.ct, 2, 657);

    // Whatever a company that once held the slot left behind is removed: the
    // new company starts from the copies alone.
    RemoveSlotLeftovers(code);
    qint16 registered = vmx::DiskError;
    {
        vmx::Operation op;
        for (const Copy& c : copies) {
            if (!vmx::archiveExists(c.from)) {
                if (!optionalArchive(c.code)) result.failed << c.from;
                continue;
            }
            // A live archive is copied inside the database, never as a file:
            // the copy is always a consistent archive.
            if (vmx::copyArchive(c.from, c.to) == vmx::Ok) result.copied << c.to;
            else result.failed << c.from;
        }
        if (result.failed.isEmpty()) {
            CompanyRecord entry;
            entry.companyName = name;
            entry.slotEverUsed = 1;
            entry.companyActive = 1;
            G.dataz.wb = entry;
            registered = vmx::VmxPut(G.dataz.handle, code, G.dataz.wb, vmx::Replace);
            if (registered == vmx::Ok) registered = op.commit();
        }
    }
    reach.clear();

    OpenArchiveAt(G.pc, QStringLiteral("pc"), 1, 770);
    OpenArchiveAt(G.pr, QStringLiteral("pr"), 4, 771);
    OpenArchiveAt(G.ct, QStringLiteral("ct"), 2, 772);

    if (!result.failed.isEmpty()) {
        result.copied.clear();
        ReleaseSlot(code);
        if (busy) busy(false);
        QStringList names;
        for (const QString& n : result.failed) names << shortName(n);
        Beep();
        ShowMessage(QStringLiteral("Non è stato possibile copiare gli archivi: ") + names.join(QStringLiteral(", ")) +
                        QStringLiteral(".\nLa nuova azienda non è stata creata."),
                    MsgExclamation, QStringLiteral("Errore"));
        result.outcome = DuplicationOutcome::CopyFailed;
        return result;
    }
    if (busy) busy(false);
    if (registered != vmx::Ok) {
        ReportStatus(registered, OpWrite, 3, 654);
        ReleaseSlot(code);
        result.copied.clear();
        result.outcome = DuplicationOutcome::Failed;
        return result;
    }
    ReleaseSlot(code);

    G.PendingLogText = QStringLiteral("Copiata nuova azienda ") + name + QLatin1Char(' ') + code;
    AppendErrorLog();
    result.code = code;
    result.outcome = DuplicationOutcome::Duplicated;
    return result;
}

}  // namespace company
