// Adding, renaming, deleting and viewing the summary accounts and accounts of
// the chart.
#include "accounts/AccountEntry.h"

#include "shared/Table.h"

#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"

namespace accounts {

namespace {

const QString kError = QStringLiteral("Errore");

void refuse(const QString& text, const QString& title) {
    Beep();
    ShowMessage(text, MsgExclamation, title);
}

// Counts the entries of the chart whose group is `groupCode`, in name order,
// up to `enough`.
int countInGroup(const QString& groupCode, int enough) {
    AccountRecord r;
    QString found, primary;
    int count = 0;
    vmx::VmxBOF(G.pc.handle, kNameIndex);
    qint16 st = vmx::VmxGet(G.pc.handle, kNameIndex, vmx::Next, QString(), found, primary, r);
    while (st == vmx::Ok) {
        if (r.groupCode == groupCode && ++count >= enough) break;
        st = vmx::VmxGet(G.pc.handle, kNameIndex, vmx::Next, QString(), found, primary, r);
    }
    return count;
}

// Whether a line of the register `code` names `key` on one of `fields`; false
// in `checked` when the register could not be opened (reported with the
// position of its open routine).
template <class R>
bool registerNames(const char* code, int openPosition, std::initializer_list<int> fields, const QString& key,
                   bool& checked) {
    Table<R> t(code);
    if (t.open(openPosition) != vmx::Ok) {
        checked = false;
        return false;
    }
    R line;
    for (int field : fields)
        if (t.find(key, line, field) == vmx::Ok) return true;
    return false;
}

// Whether a VAT register line names the entry, as counter-account or party.
// False in `checked` when a register could not be opened (reported).
bool namedByRegisters(const QString& code, bool& checked) {
    checked = true;
    bool named = registerNames<PurchaseRegisterLine>("ia", 23, {12, 5}, code, checked);
    named = registerNames<SalesRegisterLine>("iv", 25, {11, 4}, code, checked) || named;
    named = registerNames<ReceiptsRegisterLine>("ic", 24, {9}, code, checked) || named;
    return named;
}

}  // namespace

AddOutcome AddChartAccount(const NewChartAccount& in, QString& accountCode, QString& storedName) {
    const QString name = in.name.trimmed();
    if (name.isEmpty()) {
        refuse(QStringLiteral("Non è stata inserita nessuna descrizione"), kError);
        return AddOutcome::NameMissing;
    }
    AccountRecord other;
    if (FindNameHolder(G.pc.handle, name, QString(), other) == vmx::Ok) {
        refuse(QStringLiteral("Descrizione già registrata"), kError);
        return AddOutcome::NameTaken;
    }
    if (!in.summary && in.summaryName.isEmpty()) {
        refuse(QStringLiteral("Non è stato associato nessun mastro"), kError);
        return AddOutcome::NoSummaryAccount;
    }

    AccountRecord r;  // every field empty or 0
    r.accountName = name;
    if (in.summary) {
        r.accountKind = QLatin1String(kSummaryKind);
        r.accountNature = QLatin1String(in.revenues ? kRevenuesNature : kCostsNature);
    } else {
        // The summary account is read before a number is drawn: one deleted
        // or renamed meanwhile takes no number and lends no fields.
        AccountRecord summary;
        qint16 st = FindAccountByName(G.pc.handle, in.summaryName, summary);
        if (st == vmx::Ok && summary.accountKind != QLatin1String(kSummaryKind)) st = vmx::NotFound;
        if (ReportStatus(st, OpRead, kChartArchive, 192) != vmx::Ok) return AddOutcome::SummaryAccountGone;
        r.accountKind = QLatin1String(kAccountKind);
        r.accountNature = summary.accountNature;
        r.groupCode = summary.groupCode;
    }
    if (AddNumberedAccount(G.pr.handle, G.pc.handle, r, {189, 190, 194, 195}, accountCode) != vmx::Ok)
        return AddOutcome::WriteFailed;
    storedName = name;
    return AddOutcome::Added;
}

bool LookUpAccountToRename(const QString& name, LoadedAccount& out) {
    out = {};
    AccountRecord r;
    QString code;
    if (FindAccountByName(G.pc.handle, name, r, &code) != vmx::Ok) {
        Beep();
        return false;
    }
    out.accountCode = code;
    out.presentName = r.accountName;
    return true;
}

RenameOutcome RenameChartAccount(const LoadedAccount& account, const QString& newName) {
    if (!account.loaded()) {
        Beep();
        return RenameOutcome::NoAccount;
    }
    if (newName.trimmed().isEmpty()) {
        refuse(QStringLiteral("Non è stata inserita la descrizione"), kError);
        return RenameOutcome::NameMissing;
    }
    // The entry's own name, in other letters or blanks, clashes with no
    // other entry; an unchanged name is never refused, even where older
    // data hold it twice.
    if (newName != account.presentName) {
        AccountRecord other;
        if (FindNameHolder(G.pc.handle, newName, account.accountCode, other) == vmx::Ok) {
            refuse(QStringLiteral("Descrizione già registrata"), kError);
            return RenameOutcome::NameTaken;
        }
    }
    // The entry as stored now: only its name changes.
    AccountRecord r;
    qint16 st = FindAccountByNumber(G.pc.handle, account.accountCode, r);
    if (ReportStatus(st, OpRead, kChartArchive, 199) != vmx::Ok) return RenameOutcome::WriteFailed;
    r.accountName = newName;
    st = vmx::VmxPut(G.pc.handle, account.accountCode, r, vmx::Replace);
    if (ReportStatus(st, OpWrite, kChartArchive, 199) != vmx::Ok) return RenameOutcome::WriteFailed;
    st = vmx::VmxFlush(G.pc.handle);
    if (ReportStatus(st, OpWrite, kChartArchive, 200) != vmx::Ok) return RenameOutcome::WriteFailed;
    return RenameOutcome::Renamed;
}

DeletionCheck CheckNameToDelete(const QString& name, QString& accountCode) {
    AccountRecord r;
    accountCode.clear();
    if (FindAccountByName(G.pc.handle, name, r, &accountCode) != vmx::Ok) {
        Beep();
        return DeletionCheck::NotFound;
    }
    if (IsPredefinedNumber(accountCode)) {
        refuse(QStringLiteral("Un conto predefinito non può essere annullato"), QStringLiteral("ATTENZIONE"));
        return DeletionCheck::Predefined;
    }
    return DeletionCheck::Allowed;
}

DeletionCheck CheckDeletion(const QString& name, QString& accountCode) {
    AccountRecord r;
    accountCode.clear();
    if (FindAccountByName(G.pc.handle, name, r, &accountCode) != vmx::Ok) return DeletionCheck::NotFound;
    if (IsPredefinedNumber(accountCode)) {
        refuse(QStringLiteral("Un conto predefinito non può essere annullato"), QStringLiteral("ATTENZIONE"));
        return DeletionCheck::Predefined;
    }
    // The summary account counts itself.
    if (r.accountKind == QLatin1String(kSummaryKind) && countInGroup(r.groupCode, 2) >= 2) {
        refuse(QStringLiteral("Non può essere annullato - Risultano registrati conti associati"),
               QStringLiteral("Attenzione"));
        return DeletionCheck::HasAccounts;
    }
    bool checked = true;
    const bool named = namedByRegisters(accountCode, checked);
    if (named) {
        refuse(QStringLiteral("Non può essere annullato - Risultano effettuate delle registrazioni"),
               QStringLiteral("Attenzione"));
        return DeletionCheck::HasRegistrations;
    }
    // A register that could not be read may name it: nothing is deleted.
    if (!checked) return DeletionCheck::CheckFailed;
    return DeletionCheck::Allowed;
}

qint16 DeleteChartAccount(const QString& accountCode) {
    if (accountCode.isEmpty() || IsPredefinedNumber(accountCode)) return vmx::BadArgument;
    qint16 st = ReportStatus(vmx::VmxDelete(G.pc.handle, accountCode), OpDelete, kChartArchive, 221);
    if (st != vmx::Ok) return st;
    return ReportStatus(vmx::VmxFlush(G.pc.handle), OpWrite, kChartArchive, 222);
}

bool ViewChartAccount(const QString& name, AccountView& out) {
    out = {};
    AccountRecord r;
    if (FindAccountByName(G.pc.handle, name, r) != vmx::Ok || !IsChartKind(r.accountKind)) {
        Beep();
        return false;
    }
    if (r.accountNature == QLatin1String(kCostsNature)) out.natureText = QStringLiteral("Costi");
    else if (r.accountNature == QLatin1String(kRevenuesNature)) out.natureText = QStringLiteral("Ricavi");
    if (r.accountKind == QLatin1String(kAccountKind)) {
        AccountRecord summary;
        // A summary account that cannot be read shows no name of another.
        FindAccountByNumber(G.pc.handle, r.groupCode, summary);
        out.summaryText = QStringLiteral("Mastro: ") + summary.accountName;
    }
    return true;
}

}  // namespace accounts
