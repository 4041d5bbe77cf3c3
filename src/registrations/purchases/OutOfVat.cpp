/*
 * Checks, writes, loads, replaces and removes out-of-VAT lines in the purchases, sales or receipts
 * register. Each register has its own line type, archive code ("ia", "iv", "ic") and reporting
 * positions, chosen by RegisterKind, and templates over the line type do the shared work. A new
 * line's registration number and its key both come from counter "iv", drawn under a CounterLock
 * inside a vmx::Operation that is committed only after the line is added. RegisterOutOfVat and
 * ReplaceOutOfVat both run CheckOutOfVat first, so a refused entry touches no register.
 * LoadOutOfVat reads a line back into an OutOfVatEntry and turns the stored account code back into
 * the account's name.
 */
#include "registrations/purchases/OutOfVat.h"

#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"

#include <cmath>

namespace registrations::purchases {

namespace {

// Counter drawn for the line number in every register, and also the counter whose lock
// WriteOutOfVatLine and ReplaceOutOfVat hold; only the read position changes with the register.
const QString kIvCounter = QStringLiteral("iv");
const QString kError = QStringLiteral("Errore");
// A counter left far behind its register is not followed for ever: after
// this many taken keys the write stops with the archive's message.
constexpr int kMaxTries = 1000;

// An empty message also gets an empty title, so the silent refusals on the account carry neither
// text nor the "Errore" caption; the beep is on unless asked otherwise.
Refusal refuse(const QString& message, Field field, bool beep = true) {
    Refusal r;
    r.refused = true;
    r.message = message;
    r.title = message.isEmpty() ? QString() : kError;
    r.field = field;
    r.beep = beep;
    return r;
}

PostingResult failed() { return PostingResult{}; }

// Archive number passed to ReportStatus when a commit fails: 6 for purchases, 7 for receipts, 5
// for sales.
int archiveNumberOf(RegisterKind reg) {
    return reg == RegisterKind::Purchases ? 6 : reg == RegisterKind::Receipts ? 7 : 5;
}

// Where a draw of counter "iv" and the add of the line are reported.
struct Positions {
    int read;
    int store;
    int add;
};
// Sales falls through to the default, which has the same read and store positions as purchases and
// differs only in the add position.
Positions positionsOf(RegisterKind reg) {
    switch (reg) {
    case RegisterKind::Purchases: return {244, 245, 268};
    case RegisterKind::Receipts: return {295, 296, 297};
    case RegisterKind::Sales: break;
    }
    return {244, 245, 246};
}

// The line of `e` in each register's record; every field is set.
void fill(PurchaseRegisterLine& l, const OutOfVatEntry& e, const QString& accountCode) {
    // The line is reset first so that no field keeps a value from an earlier use. The month is
    // characters 4 and 5 of the "dd/mm/yyyy" date, the shape of the mask CheckOutOfVat tests.
    l = PurchaseRegisterLine{};
    l.month = e.registrationDate.mid(3, 2);
    l.registrationDate = e.registrationDate;
    l.outOfVatAmount = e.amount;
    l.counterAccountCode = accountCode;
    l.causale = e.causale;
    // The date key, followed by the trimmed protocol as FiveDigits writes it; a blank protocol
    // leaves the date key alone.
    l.registerKey = DateToKey(e.registrationDate) +
                    (e.protocol.trimmed().isEmpty() ? QString() : FiveDigits(e.protocol.trimmed().toLongLong()));
}
void fill(SalesRegisterLine& l, const OutOfVatEntry& e, const QString& accountCode) {
    l = SalesRegisterLine{};
    l.month = e.registrationDate.mid(3, 2);
    l.registrationDate = e.registrationDate;
    l.outOfVatAmount = e.amount;
    l.counterAccountCode = accountCode;
    l.causale = e.causale;
    l.registerKey = DateToKey(e.registrationDate);
    l.originFlag = 0;  // registered in accounting: the review lists it
}
// The receipts line holds the date only as a key and the causale as its description; LoadOutOfVat
// turns both back.
void fill(ReceiptsRegisterLine& l, const OutOfVatEntry& e, const QString& accountCode) {
    l = ReceiptsRegisterLine{};
    l.month = e.registrationDate.mid(3, 2);
    l.registrationDateKey = DateToKey(e.registrationDate);
    l.description = e.causale;
    l.outOfVatAmount = e.amount;
    l.counterAccountCode = accountCode;
}

// Adds `line` under the next free value of counter "iv", its registration
// number the same value, inside the caller's operation and lock.
template <class L>
qint16 addNumbered(Table<L>& register_, L& line, const Positions& at, QString& key) {
    // Each pass draws a fresh value. A duplicate key means the counter is behind the register, so
    // the next value is tried. At most kMaxTries draws are made, and on the last one a duplicate
    // is reported through report() like any other status.
    for (int tries = 1;; ++tries) {
        qint32 n = 0;
        // A failed draw is answered with its own status and is not passed through report() here.
        if (const qint16 st = DrawNumber(G.pr.handle, kIvCounter, at.read, at.store, n)) return st;
        // The line stores the eight-digit number, and the key is the signed text of the same
        // value; `key` is set only after an Ok add.
        line.registrationNumber = EightDigits(n);
        const QString k = SignedNumberText(qint64(n));
        const qint16 st = register_.put(k, line, vmx::Add);
        if (st == vmx::DuplicateKey && tries < kMaxTries) continue;
        if (st == vmx::Ok) key = k;
        return register_.report(st, OpWrite, at.add);
    }
}

template <class L> PostingResult writeInto(const char* code, int openPosition, const OutOfVatEntry& e,
                                           const QString& accountCode) {
    Table<L> register_(code);
    // A register that does not open gives the empty result, and WriteOutOfVatLine then skips the
    // commit.
    if (register_.open(openPosition) != vmx::Ok) return failed();
    L line;
    fill(line, e, accountCode);
    QString key;
    if (addNumbered(register_, line, positionsOf(e.reg), key) != vmx::Ok) return failed();
    PostingResult out;
    out.outcome = PostingResult::Posted;
    out.registrationNumber = line.registrationNumber;
    out.lineKeys << key;
    return out;
}

// The first line numbered `number` of a register: its key (empty: none).
template <class L> QString firstLineKey(Table<L>& t, int byNumber, const QString& number, L& line) {
    QString key;
    // Only a line whose number equals `number` counts. A found line with another number gives the
    // empty key, and so does a failed find.
    if (t.find(number, line, byNumber, &key) == vmx::Ok && line.registrationNumber == number) return key;
    return QString();
}

// Removes, inside the caller's operation, the first line of `reg` numbered
// `number`.  Answers the status (reported).
template <class L> qint16 removeFirst(const char* code, int openPosition, int byNumber, const QString& number) {
    Table<L> t(code);
    if (const qint16 st = t.open(openPosition)) return st;
    L line;
    const QString key = firstLineKey(t, byNumber, number, line);
    // A missing line is not an error: the removal answers Ok and the caller goes on.
    if (key.isEmpty()) return vmx::Ok;
    return t.report(t.remove(key), OpDelete, 601);
}
// Maps each register to its line type, archive code, open position and by-number index; sales is
// also the default.
qint16 removeFirstOf(RegisterKind reg, const QString& number) {
    switch (reg) {
    case RegisterKind::Purchases:
        return removeFirst<PurchaseRegisterLine>("ia", 23, kPurchasesByNumber, number);
    case RegisterKind::Receipts:
        return removeFirst<ReceiptsRegisterLine>("ic", 24, kReceiptsByNumber, number);
    case RegisterKind::Sales: break;
    }
    return removeFirst<SalesRegisterLine>("iv", 25, kSalesByNumber, number);
}

QString accountNameOf(const QString& code) {
    // An empty code gives an empty name without a read, and a code that reads no account also
    // gives an empty name.
    if (code.isEmpty()) return QString();
    AccountRecord a;
    QString found, primary;
    // Read through index 0 with the stored code. The writes read through index 1 with the typed
    // text.
    return vmx::VmxGet(G.pc.handle, 0, vmx::Find, code, found, primary, a) == vmx::Ok ? a.accountName : QString();
}

template <class L> bool loadFrom(const char* code, int byNumber, const QString& number, L& line) {
    Table<L> t(code);
    // Opened without a position. The answer is false when the register does not open or holds no
    // line with that number.
    if (t.open() != vmx::Ok) return false;
    return !firstLineKey(t, byNumber, number, line).isEmpty();
}

}  // namespace

bool AskRegisterWithoutAccount() {
    Beep();
    return ShowMessage(QStringLiteral("Non è stato inserito il conto. Registrare lo stesso?"), MsgYesNoDefaultNo,
                       QStringLiteral("Attenzione")) == AnswerYes;
}

// Checks in a fixed order (account, causale, amount, date, account kind) and answers the first
// refusal. It may rewrite e.registrationDate, which is why the entry is taken by reference.
Refusal CheckOutOfVat(OutOfVatEntry& e, const AskWithoutAccount& ask, const QString& dateMaskWithYear,
                      const QString& today, int fiscalYear) {
    // Answered No: nothing more is said, the operator is back on the account.
    if (e.account.isEmpty() && !(ask && ask())) return refuse(QString(), Field::Account, false);
    if (e.causale.isEmpty()) return refuse(QStringLiteral("NON E' STATA INSERITA LA CAUSALE"), Field::Description);
    // Blank text, or a text read as exactly 0, counts as a missing amount. A text that was not
    // read goes on to the next test and is refused as invalid.
    if (e.amountText.trimmed().isEmpty() || (e.amountRead && e.amount == 0))
        return refuse(QStringLiteral("NON E' STATO INSERITO L'IMPORTO"), Field::Total);
    // A text that is no amount is never taken for 0.
    if (!e.amountRead || !std::isfinite(e.amount) || std::fabs(e.amount) > kLargestTypedAmount)
        return refuse(QStringLiteral("Importo non valido"), Field::Total);

    // The checks of leaving the fields, made again.
    const QString& d = e.registrationDate;
    // An empty date, the blank mask, or the mask with only the year filled in becomes today before
    // it is checked.
    if (d.isEmpty() || d == QLatin1String("__/__/____") || d == dateMaskWithYear) e.registrationDate = today;
    // CheckRegistrationDate takes an Entry, so one is made that holds only the date.
    Entry dated;
    dated.registrationDate = e.registrationDate;
    if (Refusal r = CheckRegistrationDate(dated, fiscalYear)) return r;
    if (!e.account.isEmpty()) {
        AccountRecord a;
        QString found, primary;
        // An account that was typed but not found passes here, and WriteOutOfVatLine's own read
        // reports it. Only a found account whose kind is not "cc" is refused: with no message, but
        // with the beep.
        if (vmx::VmxGet(G.pc.handle, 1, vmx::Find, e.account, found, primary, a) == vmx::Ok &&
            a.accountKind != QLatin1String("cc"))
            return refuse(QString(), Field::Account);
    }
    return {};
}

PostingResult WriteOutOfVatLine(const OutOfVatEntry& e) {
    // The account first: a name that reads no account stops before anything
    // is drawn or written.
    QString accountCode;
    // Without an account the code stays empty and the line is written with none.
    if (!e.account.isEmpty()) {
        AccountRecord account;
        QString found;
        // The primary key of the account found by the typed text becomes the code stored in the
        // line.
        if (ReportStatus(vmx::VmxGet(G.pc.handle, 1, vmx::Find, e.account, found, accountCode, account), OpRead, 1,
                         e.accountReadPosition))
            return failed();
    }
    // The operation starts after the account read; any return before commit() leaves it
    // uncommitted.
    vmx::Operation op;
    // Held until the operation ends: the number and the key are one value.
    const CounterLock lock(G.pr.handle, kIvCounter, positionsOf(e.reg).read);
    if (lock.status() != vmx::Ok) return failed();
    PostingResult out;
    switch (e.reg) {
    case RegisterKind::Purchases: out = writeInto<PurchaseRegisterLine>("ia", 23, e, accountCode); break;
    case RegisterKind::Receipts: out = writeInto<ReceiptsRegisterLine>("ic", 24, e, accountCode); break;
    case RegisterKind::Sales: out = writeInto<SalesRegisterLine>("iv", 25, e, accountCode); break;
    }
    // Any result but Posted skips the commit.
    if (out.outcome != PostingResult::Posted) return failed();
    // A failed commit is reported with the register's archive number and its add position.
    if (ReportStatus(op.commit(), OpWrite, archiveNumberOf(e.reg), positionsOf(e.reg).add)) return failed();
    return out;
}

PostingResult RegisterOutOfVat(OutOfVatEntry& e, const AskWithoutAccount& ask) {
    // The mask, today and the fiscal year come from the shared state here, so CheckOutOfVat itself
    // can be called with any values.
    const Refusal r = CheckOutOfVat(e, ask, G.DateMaskWithYear, G.TodayText, G.FiscalYear.toInt());
    if (r) return RefusedWith(r);
    return WriteOutOfVatLine(e);
}

// "2" chooses sales and "3" receipts; any other text, the empty one included, chooses purchases.
RegisterKind OutOfVatRegisterOf(const QString& currentKey) {
    if (currentKey == QLatin1String("2")) return RegisterKind::Sales;
    if (currentKey == QLatin1String("3")) return RegisterKind::Receipts;
    return RegisterKind::Purchases;
}

// When no line is found, `found` stays false and the entry holds only the register.
LoadedOutOfVat LoadOutOfVat(RegisterKind reg, const QString& number) {
    LoadedOutOfVat out;
    out.entry.reg = reg;
    OutOfVatEntry& e = out.entry;
    QString accountCode;
    switch (reg) {
    case RegisterKind::Purchases: {
        PurchaseRegisterLine l;
        if ((out.found = loadFrom("ia", kPurchasesByNumber, number, l))) {
            e.registrationDate = l.registrationDate;
            e.causale = l.causale;
            e.amount = l.outOfVatAmount;
            accountCode = l.counterAccountCode;
        }
        break;
    }
    case RegisterKind::Sales: {
        SalesRegisterLine l;
        if ((out.found = loadFrom("iv", kSalesByNumber, number, l))) {
            e.registrationDate = l.registrationDate;
            e.causale = l.causale;
            e.amount = l.outOfVatAmount;
            accountCode = l.counterAccountCode;
        }
        break;
    }
    case RegisterKind::Receipts: {
        ReceiptsRegisterLine l;
        if ((out.found = loadFrom("ic", kReceiptsByNumber, number, l))) {
            // Receipts keep the date as a key, turned back into date text, and the causale in the
            // description.
            e.registrationDate = KeyToDate(l.registrationDateKey);
            e.causale = l.description;
            e.amount = l.outOfVatAmount;
            accountCode = l.counterAccountCode;
        }
        break;
    }
    }
    // Only a found line gets its account name and amount text. The stored code goes back to the
    // name the operator types, and the amount is formatted with two decimals and group separators.
    if (out.found) {
        e.account = accountNameOf(accountCode);
        e.amountText = FormatNumber(e.amount, QStringLiteral("###,###,##0.00"));
    }
    return out;
}

PostingResult ReplaceOutOfVat(RegisterKind reg, const QString& number, OutOfVatEntry& e,
                              const AskWithoutAccount& ask) {
    // The check comes before the lock and the removal, so a refused entry leaves the old line in
    // place.
    const Refusal r = CheckOutOfVat(e, ask, G.DateMaskWithYear, G.TodayText, G.FiscalYear.toInt());
    if (r) return RefusedWith(r);
    vmx::Operation op;
    // The lock before the removal: the old line goes and the new one comes
    // in one run of the counter, seen by nobody in between.
    const CounterLock lock(G.pr.handle, kIvCounter, positionsOf(e.reg).read);
    if (lock.status() != vmx::Ok) return failed();
    // The old line is looked for in `reg`, while the new one is written into the register of
    // e.reg.
    if (removeFirstOf(reg, number) != vmx::Ok) return failed();
    // The new line gets a newly drawn number, not the number of the line it replaces.
    const PostingResult out = WriteOutOfVatLine(e);
    if (out.outcome != PostingResult::Posted) return failed();
    if (ReportStatus(op.commit(), OpWrite, archiveNumberOf(e.reg), positionsOf(e.reg).add)) return failed();
    return out;
}

qint16 RemoveOutOfVat(RegisterKind reg, const QString& number) {
    vmx::Operation op;
    // A failed removal returns its status before any commit. A missing line still goes on to
    // commit, and the commit's reported status is the answer.
    if (const qint16 st = removeFirstOf(reg, number)) return st;
    return ReportStatus(op.commit(), OpDelete, archiveNumberOf(reg), 601);
}

}  // namespace registrations::purchases
