#include "bank/BankAccounts.h"

#include "accounts/Accounts.h"
#include "bank/Posting.h"
#include "bank/BankArchives.h"
#include "shared/Counters.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/NameKeys.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"

namespace bank {

namespace {

// Where the account windows report their steps.
constexpr int kCounterReadPosition = 1150;
constexpr int kCounterStorePosition = 1151;
constexpr int kAddPosition = 1152;
constexpr int kReplacePosition = 1153;
// The deletion's steps and the reads: a failure there is reported like any
// other, so that the operator knows the account was left as it was.
constexpr int kDeletePosition = 1154;
constexpr int kReadPosition = 1155;

const QString kNoName = QStringLiteral("Non è stata inserita la descrizione ");
const QString kNameTaken = QStringLiteral("Conto corrente già registrato");
const QString kAccountGone = QStringLiteral("Il conto corrente non è più registrato");

void Tell(const QString& text) {
    Beep();
    ShowMessage(text, MsgExclamation, QString());
}

QString StoredName(const QString& typed) { return typed.trimmed().left(kAccountNameLength); }

// What the windows type into an account; the balance and the spare fields
// are the caller's.
void TakeTypedFields(const BankAccountRecord& typed, BankAccountRecord& r) {
    r.bankAccountName = StoredName(typed.bankAccountName);
    r.address = typed.address;
    r.city = typed.city;
    r.accountNumber = typed.accountNumber;
    r.abiCode = typed.abiCode;
    r.cabCode = typed.cabCode;
    r.phone = typed.phone;
    r.phone2 = typed.phone2;
    r.fax = typed.fax;
    r.notes = typed.notes;
}

bool IsCash(const QString& key) { return key == QLatin1String(kCashOnHandCode); }

// The key of the account other than `ownKey` whose name is `name`, letter
// case and outer blanks aside, in `owner`; empty when none, and when `name`
// is the own account's name as stored (an unchanged name is never refused,
// even where older data hold it twice).  Answers 0, or the status of a
// failed read (reported).
qint16 FindNameOwner(Table<BankAccountRecord>& cc, const QString& name, const QString& ownKey, QString& owner) {
    owner.clear();
    BankAccountRecord r;
    QString key;
    if (!ownKey.isEmpty()) {
        const qint16 st = cc.find(ownKey, r);
        if (st == vmx::Ok && r.bankAccountName == name) return vmx::Ok;
        if (st != vmx::NotFound && cc.report(st, OpRead, kReadPosition) != vmx::Ok) return st;
    }
    const qint16 st = names::FindSameName(cc.handle(), kAccountNameIndex, name, ownKey, r, &key);
    if (st == vmx::NotFound) return vmx::Ok;
    if (cc.report(st, OpRead, kReadPosition) != vmx::Ok) return st;
    owner = key;
    return vmx::Ok;
}

}  // namespace

std::vector<AccountName> BankAccountsForChoice() {
    std::vector<AccountName> out;
    Table<BankAccountRecord> cc("cc");
    if (OpenBankArchive(cc) != vmx::Ok) return out;
    for (AccountName& a : AccountsByName(cc.handle()))
        if (!IsCash(a.code)) out.push_back(std::move(a));
    return out;
}

bool CheckBankAccountNameFree(const QString& typedName, const QString& ownKey) {
    const QString name = StoredName(typedName);
    if (name.isEmpty()) return true;
    Table<BankAccountRecord> cc("cc");
    // An archive that cannot be opened or read has been reported: the name
    // is not taken for that, and the save reports it again.
    if (OpenBankArchive(cc) != vmx::Ok) return true;
    QString owner;
    if (FindNameOwner(cc, name, ownKey, owner) != vmx::Ok || owner.isEmpty()) return true;
    Tell(kNameTaken);
    return false;
}

AccountSave SaveNewBankAccount(const BankAccountRecord& typed, QString& key) {
    if (StoredName(typed.bankAccountName).isEmpty()) {
        Tell(kNoName);
        return AccountSave::NameMissing;
    }
    Table<BankAccountRecord> cc("cc");
    if (OpenBankArchive(cc) != vmx::Ok) return AccountSave::OpenFailed;
    BankAccountRecord r;
    TakeTypedFields(typed, r);
    QString drawn;
    bool taken = false;
    {
        // The name is looked up inside the operation, which holds the
        // writer's lock from its first read: no other workstation registers
        // the same name between the look-up and the add.  The number and its
        // account are committed together; the counter stays locked until
        // then, and a number found taken moves on to the next.
        vmx::Operation op;
        QString owner;
        if (FindNameOwner(cc, r.bankAccountName, QString(), owner) != vmx::Ok) return AccountSave::WriteFailed;
        taken = !owner.isEmpty();
        if (!taken) {
            for (;;) {
                qint32 n = 0;
                if (DrawNumber(G.pr.handle, QLatin1String(accounts::kAccountCounter), kCounterReadPosition,
                               kCounterStorePosition, n) != vmx::Ok)
                    return AccountSave::WriteFailed;
                drawn = accounts::AccountNumberText(n);
                const qint16 st = cc.put(drawn, r, vmx::Add);
                if (st == vmx::DuplicateKey) continue;
                if (cc.report(st, OpWrite, kAddPosition) != vmx::Ok) return AccountSave::WriteFailed;
                break;
            }
            if (cc.report(op.commit(), OpWrite, kAddPosition) != vmx::Ok) return AccountSave::WriteFailed;
        }
    }
    // Told once the operation is over: no other workstation waits while the
    // operator reads.
    if (taken) {
        Tell(kNameTaken);
        return AccountSave::NameTaken;
    }
    key = drawn;
    return AccountSave::Saved;
}

AccountSave SaveBankAccountChanges(const QString& key, const BankAccountRecord& typed) {
    if (StoredName(typed.bankAccountName).isEmpty()) {
        Tell(kNoName);
        return AccountSave::NameMissing;
    }
    Table<BankAccountRecord> cc("cc");
    if (OpenBankArchive(cc) != vmx::Ok) return AccountSave::OpenFailed;
    AccountSave outcome = AccountSave::Saved;
    if (key.isEmpty() || IsCash(key)) {
        outcome = AccountSave::Gone;
    } else {
        // The name is looked up under the same operation as the rewrite, so
        // that no other account takes it in between; the balance postings
        // change the account under its record lock too.
        vmx::Operation op;
        QString owner;
        if (FindNameOwner(cc, StoredName(typed.bankAccountName), key, owner) != vmx::Ok) return AccountSave::WriteFailed;
        if (!owner.isEmpty()) {
            outcome = AccountSave::NameTaken;
        } else {
            if (cc.report(cc.lock(key), OpRead, kReadPosition) != vmx::Ok) return AccountSave::WriteFailed;
            BankAccountRecord r;
            const qint16 st = cc.find(key, r);
            if (st == vmx::NotFound) {
                outcome = AccountSave::Gone;
            } else {
                if (cc.report(st, OpRead, kReadPosition) != vmx::Ok) return AccountSave::WriteFailed;
                TakeTypedFields(typed, r);
                if (cc.report(cc.put(key, r, vmx::Replace), OpWrite, kReplacePosition) != vmx::Ok)
                    return AccountSave::WriteFailed;
                if (cc.report(op.commit(), OpWrite, kReplacePosition) != vmx::Ok) return AccountSave::WriteFailed;
            }
        }
    }
    // Told once the operation is over: no other workstation waits while the
    // operator reads.
    if (outcome == AccountSave::NameTaken) Tell(kNameTaken);
    if (outcome == AccountSave::Gone) Tell(kAccountGone);
    return outcome;
}

bool LoadBankAccount(const QString& key, BankAccountRecord& out) {
    out = {};
    Table<BankAccountRecord> cc("cc");
    if (OpenBankArchive(cc) != vmx::Ok) return false;
    BankAccountRecord r;
    const qint16 st = cc.find(key, r);
    if (st == vmx::NotFound || IsCash(key)) {
        Tell(kAccountGone);
        return false;
    }
    if (cc.report(st, OpRead, kReadPosition) != vmx::Ok) return false;
    out = r;
    return true;
}

AccountDeletion DeleteBankAccount(const QString& key) {
    if (key.isEmpty() || IsCash(key)) {
        Tell(kAccountGone);
        return AccountDeletion::Gone;
    }
    Table<BankAccountRecord> cc("cc");
    Table<CashMovementRecord> cx("cx");
    if (OpenBankArchive(cc) != vmx::Ok || OpenBankArchive(cx) != vmx::Ok) return AccountDeletion::Failed;
    AccountDeletion outcome = AccountDeletion::Deleted;
    {
        vmx::Operation op;
        if (cc.report(cc.lock(key), OpRead, kReadPosition) != vmx::Ok) return AccountDeletion::Failed;
        BankAccountRecord r;
        qint16 st = cc.find(key, r);
        if (st == vmx::NotFound) {
            outcome = AccountDeletion::Gone;
        } else if (cc.report(st, OpRead, kReadPosition) != vmx::Ok) {
            return AccountDeletion::Failed;
        } else {
            CashMovementRecord m;
            st = cx.find(key, m, kMovementAccountIndex);
            if (st == vmx::Ok) {
                outcome = AccountDeletion::HasMovements;
            } else if (st != vmx::NotFound) {
                cx.report(st, OpRead, kReadPosition);
                return AccountDeletion::Failed;
            } else {
                if (cc.report(cc.remove(key), OpDelete, kDeletePosition) != vmx::Ok) return AccountDeletion::Failed;
                if (cc.report(op.commit(), OpDelete, kDeletePosition) != vmx::Ok) return AccountDeletion::Failed;
            }
        }
    }
    // Told once the operation is over: no other workstation waits while the
    // operator reads.
    if (outcome == AccountDeletion::Gone) Tell(kAccountGone);
    if (outcome == AccountDeletion::HasMovements)
        Tell(QStringLiteral("Il conto corrente non può essere cancellato perchè già movimentato"));
    return outcome;
}

QString ShownBalance(const BankAccountRecord& account) {
    return FormatNumber(account.balance + account.balanceAddend, QStringLiteral("###,##0.00"));
}

}  // namespace bank
