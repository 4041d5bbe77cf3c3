// Customers and suppliers: entry and change.
#include "parties/PartyEntry.h"

#include "accounts/Accounts.h"
#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Table.h"

#include <QFileInfo>

namespace parties {

namespace {

// The title of most refusal messages.
const QString kError = QStringLiteral("Errore");

// Every refusal beeps first, then shows an exclamation message.
void refuse(const QString& text, const QString& title) {
    Beep();
    ShowMessage(text, MsgExclamation, title);
}

// Where the change writes are reported, per kind.
accounts::NumberingPositions changePositions(PartyKind kind) {
    // ChangeParty reads only the add and flush positions; customers and suppliers report their
    // writes at different positions.
    return kind == PartyKind::Customer ? accounts::NumberingPositions{0, 0, 1152, 1153}
                                       : accounts::NumberingPositions{0, 0, 1158, 1159};
}

// The name, letter case and outer blanks aside, is held by another account
// than `ownCode` (empty: any).
bool nameHeldElsewhere(const QString& name, const QString& ownCode) {
    // Only the status matters; the record of the holder found is discarded.
    AccountRecord other;
    return accounts::FindNameHolder(G.pc.handle, name, ownCode, other) == vmx::Ok;
}

// What the kind decides on a record about to be written.
void applyKind(PartyKind kind, AccountRecord& r) {
    // Done on every add and change, so a stored group or kind never survives a write, and the
    // nature is always emptied.
    r.groupCode = GroupCode(kind);
    r.accountKind = KindCode(kind);
    r.accountNature.clear();
}

}  // namespace

QString KindCode(PartyKind kind) {
    return QLatin1String(kind == PartyKind::Customer ? accounts::kCustomerKind : accounts::kSupplierKind);
}

QString GroupCode(PartyKind kind) {
    return QLatin1String(kind == PartyKind::Customer ? accounts::kCustomersGroup : accounts::kSuppliersGroup);
}

// Blanks are removed before parsing, so "- 3" reads as -3. An empty or non-numeric field gives 0,
// and an out-of-range value is clamped: "-120" gives -99.
qint16 DiscountFromText(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char(' '));
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) return 0;
    return qint16(qBound(-99, v, 99));
}

QString DiscountText(int value, ZeroDiscount zero) {
    // QString::number keeps the minus sign, so only a positive value needs the "+": 5 gives "+5",
    // -3 gives "-3".
    if (value == 0) return zero == ZeroDiscount::Blank ? QString() : QStringLiteral("0");
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

// The walk follows index 1 and stops at the first status that is not Ok, whether the end of the
// archive or an error; the names read up to then are returned.
QStringList PaymentTermNames() {
    QStringList names;
    Table<PaymentTermRecord> cpag("cpag");
    if (cpag.open(21) != vmx::Ok) return names;
    PaymentTermRecord r;
    for (qint16 st = cpag.first(r, nullptr, 1); st == vmx::Ok; st = cpag.next(r, nullptr, 1)) names << r.paymentTermName;
    cpag.close(40);
    return names;
}

// An empty name is never refused.
bool NameTakenOnLeave(const QString& name) {
    if (name.isEmpty() || !nameHeldElsewhere(name, QString())) return false;
    refuse(QStringLiteral("Già registrato"), kError);
    return true;
}

// The name is stored trimmed. A supplier has its discounts and flag zeroed, and the first
// destination is always cleared. The number is put into the record before the copy to the next
// year. The copy's result is ignored, so Saved is returned even when the party is not copied.
SaveOutcome AddParty(PartyKind kind, const AccountRecord& entered, QString& accountCode) {
    const QString name = entered.accountName.trimmed();
    if (name.isEmpty()) {
        refuse(QStringLiteral("Non è stata inserita la ragione sociale"), QString());
        return SaveOutcome::NameMissing;
    }
    // Checked again here: the field's own check may have been skipped, or
    // another workstation may have taken the name since.
    if (nameHeldElsewhere(name, QString())) {
        refuse(QStringLiteral("Descrizione già registrata"), kError);
        return SaveOutcome::NameTaken;
    }
    AccountRecord r = entered;
    r.accountName = name;
    if (r.paymentTermName.isEmpty()) r.paymentTermName = QLatin1String(kDefaultPaymentTerm);
    applyKind(kind, r);
    if (!HasDiscounts(kind)) r.discount1 = r.discount2 = r.discount3 = r.autoDiscountFlag = 0;
    r.destinationName[0].clear();
    r.destinationAddress[0].clear();
    r.destinationCity[0].clear();
    QString code;
    if (accounts::AddNumberedAccount(G.pr.handle, G.pc.handle, r, {1150, 1151, 1152, 1153}, code) != vmx::Ok)
        return SaveOutcome::WriteFailed;
    accountCode = code;
    accounts::ApplyNumber(r, code);
    CopyPartyToNextYear(r, code);
    return SaveOutcome::Saved;
}

// The next year is formatted as four zero-padded digits. False, with no message, for a non-numeric
// fiscal year, a next-year database that does not exist, a failed open, a name already held there,
// or a failed put or flush.
bool CopyPartyToNextYear(const AccountRecord& party, const QString& accountCode) {
    bool ok = false;
    const int year = G.FiscalYear.toInt(&ok);
    if (!ok) return false;
    ArchivePaths paths = ArchivePaths::current();
    paths.year = QStringLiteral("%1").arg(year + 1, 4, 10, QLatin1Char('0'));
    if (!QFileInfo::exists(paths.database(FindArchive(QStringLiteral("pc"))->scope))) return false;
    Table<AccountRecord> next("pc", paths);
    if (next.open() != vmx::Ok) return false;
    AccountRecord same;
    if (accounts::FindNameHolder(next.handle(), party.accountName, QString(), same) == vmx::Ok) return false;
    // A number already used there leaves the party out of that year.
    if (next.put(accountCode, party, vmx::Add) != vmx::Ok) return false;
    return next.flush() == vmx::Ok;
}

// The outputs are assigned only after both the read and the kind check succeed.
bool LoadParty(PartyKind kind, const QString& name, AccountRecord& out, QString& accountCode) {
    if (name.isEmpty()) return false;
    AccountRecord r;
    QString code;
    if (accounts::FindAccountByName(G.pc.handle, name, r, &code) != vmx::Ok || r.accountKind != KindCode(kind)) {
        Beep();
        return false;
    }
    out = r;
    accountCode = code;
    return true;
}

// The refusal for a missing name has an empty title for customers and "Errore" for suppliers.
SaveOutcome ChangeParty(PartyKind kind, const QString& accountCode, const AccountRecord& loaded,
                        const AccountRecord& edited) {
    const QString name = edited.accountName.trimmed();
    if (name.isEmpty()) {
        refuse(QStringLiteral("Non è stata inserita la ragione sociale"),
               kind == PartyKind::Customer ? QString() : kError);
        return SaveOutcome::NameMissing;
    }
    // The name lookup runs only when the trimmed name differs from the one loaded, and it excludes
    // the party's own code, so keeping one's own name is never refused.
    if (name != loaded.accountName && nameHeldElsewhere(name, accountCode)) {
        refuse(QStringLiteral("Descrizione già registrata"), kError);
        return SaveOutcome::NameTaken;
    }
    AccountRecord r = edited;
    r.accountName = name;
    applyKind(kind, r);
    // What the window does not edit stays as loaded.
    r.orderingKey = loaded.orderingKey;
    r.destinationName[0] = loaded.destinationName[0];
    r.destinationAddress[0] = loaded.destinationAddress[0];
    r.destinationCity[0] = loaded.destinationCity[0];
    r.spareText1 = loaded.spareText1;
    r.spareText2 = loaded.spareText2;
    r.spareText3 = loaded.spareText3;
    r.spareAmount1 = loaded.spareAmount1;
    r.spareAmount2 = loaded.spareAmount2;
    r.spareAmount3 = loaded.spareAmount3;
    r.spareAmount4 = loaded.spareAmount4;
    r.spareAmount5 = loaded.spareAmount5;
    r.spareAmount6 = loaded.spareAmount6;
    if (!HasDiscounts(kind)) {
        r.discount1 = loaded.discount1;
        r.discount2 = loaded.discount2;
        r.discount3 = loaded.discount3;
        r.autoDiscountFlag = loaded.autoDiscountFlag;
    }
    // The record is replaced, then flushed; each status is reported at the kind's position, and
    // any status other than Ok gives WriteFailed.
    const auto pos = changePositions(kind);
    qint16 st = vmx::VmxPut(G.pc.handle, accountCode, r, vmx::Replace);
    if (ReportStatus(st, OpWrite, accounts::kChartArchive, pos.add) != vmx::Ok) return SaveOutcome::WriteFailed;
    st = vmx::VmxFlush(G.pc.handle);
    if (ReportStatus(st, OpWrite, accounts::kChartArchive, pos.flush) != vmx::Ok) return SaveOutcome::WriteFailed;
    return SaveOutcome::Saved;
}

}  // namespace parties

namespace parties {


}  // namespace parties
