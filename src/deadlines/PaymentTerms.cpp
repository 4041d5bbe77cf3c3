/*
 * Converts between the payment-condition editor's choices and the records of the "cpag" archive,
 * and reads, inserts and deletes those records. TermFromChoices and ChoicesFromTerm do the
 * conversion, and PaymentKindText and PaymentKindOf translate the kind to and from its stored
 * two-letter text. Names are looked up through the name index, while each record is keyed by a
 * four-digit code. Insertion checks the name first and then takes the first free code, trying
 * again when the add finds that code taken. Deletion looks up the record by name to get its code,
 * then removes it by that code.
 */
#include "deadlines/PaymentTerms.h"

#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Table.h"

namespace deadlines {

namespace {
// Every name lookup and name walk below goes through this index, so names are compared exactly as
// stored.
constexpr int kNameIndex = kPaymentTermNameIndex;

// Every refusal in this file beeps first, then shows its text as an exclamation message titled
// "Errore".
void refuse(const QString& text) {
    Beep();
    ShowMessage(text, MsgExclamation, QStringLiteral("Errore"));
}

// Four decimal digits padded with zeros: 7 gives "0007", 2000 gives "2000".
QString codeText(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }
}  // namespace

// None answers the empty text, which IsDescriptionOnly takes to mean a description-only condition.
QString PaymentKindText(PaymentKind kind) {
    switch (kind) {
    case PaymentKind::DirectRemittance: return QStringLiteral("rd");
    case PaymentKind::BankReceipt: return QStringLiteral("rb");
    case PaymentKind::None: break;
    }
    return {};
}

// Any text other than "rd" or "rb", the empty text included, answers None.
PaymentKind PaymentKindOf(const QString& text) {
    if (text == QLatin1String("rd")) return PaymentKind::DirectRemittance;
    if (text == QLatin1String("rb")) return PaymentKind::BankReceipt;
    return PaymentKind::None;
}

PaymentTermRecord TermFromChoices(const PaymentTermChoices& c) {
    PaymentTermRecord r;
    r.paymentTermName = c.name;
    // A description-only condition keeps only its name; every other field stays at the record's
    // defaults.
    if (c.descriptionOnly) return r;
    r.paymentKind = PaymentKindText(c.kind);
    // The editor offers 0 to 4 instalments, so the narrowing to qint16 keeps the value.
    r.instalmentCount = qint16(c.instalments);
    // With "a vista" the first-due choice stays selected though disabled, and
    // its value is stored; the generator does not read it then.
    r.firstDueMonths = qint16(c.firstDueMonths);
    r.dueDayRule = c.dayRule;
    r.augustRule = c.augustRule;
    r.skipAugust = c.skipAugust ? 1 : 0;
    return r;
}

// Stored numbers are cast straight to the rule enums, so a value outside the listed ones reaches
// the editor as it is.
PaymentTermChoices ChoicesFromTerm(const PaymentTermRecord& t) {
    PaymentTermChoices c;
    c.name = t.paymentTermName;
    c.descriptionOnly = IsDescriptionOnly(t);
    c.kind = PaymentKindOf(t.paymentKind);
    c.instalments = t.instalmentCount;
    c.firstDueMonths = t.firstDueMonths;
    c.dayRule = DueDayRule(t.dueDayRule);
    c.augustRule = AugustRule(t.augustRule);
    c.skipAugust = t.skipAugust == 1;
    return c;
}

QStringList PaymentTermNamesInOrder() {
    QStringList names;
    Table<PaymentTermRecord> cpag("cpag");
    if (cpag.open(21) != vmx::Ok) return names;
    PaymentTermRecord r;
    // The walk stops at the first status that is not Ok, whether that is the end of the index or a
    // read error.
    for (qint16 st = cpag.first(r, nullptr, kNameIndex); st == vmx::Ok; st = cpag.next(r, nullptr, kNameIndex))
        names << r.paymentTermName;
    cpag.close(40);
    return names;
}

qint16 FindPaymentTerm(const QString& name, PaymentTermRecord& out, QString* code) {
    Table<PaymentTermRecord> cpag("cpag");
    qint16 st = cpag.open();
    if (st != vmx::Ok) return st;
    PaymentTermRecord r;
    // `out` is written only on success; on any other status it keeps what it held, and that status
    // is returned unreported.
    st = cpag.find(name, r, kNameIndex, code);
    if (st == vmx::Ok) out = r;
    return st;
}

QString FirstFreePaymentTermCode(vmx::Handle paymentTerms) {
    // Codes are probed one by one on the code key: with "0001" and "0002" in use, the answer is
    // "0003".
    for (int n = 1; n < kLastPaymentTermCode; ++n) {
        PaymentTermRecord r;
        QString found, primary;
        if (vmx::VmxGet(paymentTerms, 0, vmx::Find, codeText(n), found, primary, r) != vmx::Ok) return codeText(n);
    }
    return codeText(kLastPaymentTermCode);
}

SaveTermOutcome SavePaymentTerm(const PaymentTermChoices& choices, QString* code) {
    if (choices.name.isEmpty()) {
        refuse(QStringLiteral("Non è stata inserita la descrizione"));
        return SaveTermOutcome::NameMissing;
    }
    Table<PaymentTermRecord> cpag("cpag");
    if (cpag.open(21) != vmx::Ok) return SaveTermOutcome::Failed;
    PaymentTermRecord existing;
    // Names must be unique: an exact match through the name index refuses the insertion before any
    // code is taken.
    if (cpag.find(choices.name, existing, kNameIndex) == vmx::Ok) {
        refuse(QStringLiteral("Descrizione già registrata"));
        return SaveTermOutcome::NameTaken;
    }
    const PaymentTermRecord r = TermFromChoices(choices);
    for (;;) {
        const QString k = FirstFreePaymentTermCode(cpag.handle());
        const qint16 st = cpag.put(k, r, vmx::Add);
        // Another workstation took the code meanwhile: the next free one.
        if (st == vmx::DuplicateKey && k != codeText(kLastPaymentTermCode)) continue;
        if (cpag.report(st, OpWrite, 1146) != vmx::Ok) return SaveTermOutcome::Failed;
        // `code` is set only after the write has been accepted.
        if (code) *code = k;
        return cpag.close(40) == vmx::Ok ? SaveTermOutcome::Saved : SaveTermOutcome::Failed;
    }
}

DeleteTermOutcome DeletePaymentTerm(const QString& selected) {
    if (selected.isEmpty()) {
        refuse(QStringLiteral("Non è stato selezionato nessun pagamento"));
        return DeleteTermOutcome::NoneSelected;
    }
    // The comparison is exact, so only this precise name is protected.
    if (selected == QLatin1String(kCashOnSightTerm)) {
        Beep();
        return DeleteTermOutcome::Protected;
    }
    Table<PaymentTermRecord> cpag("cpag");
    if (cpag.open(21) != vmx::Ok) return DeleteTermOutcome::Failed;
    PaymentTermRecord r;
    QString k;
    qint16 st = cpag.find(selected, r, kNameIndex, &k);
    if (st == vmx::Ok) st = cpag.remove(k);
    // If the lookup by name failed, its status is the one reported, as a failed delete.
    if (cpag.report(st, OpDelete, 1147) != vmx::Ok) return DeleteTermOutcome::Failed;
    return cpag.close(40) == vmx::Ok ? DeleteTermOutcome::Deleted : DeleteTermOutcome::Failed;
}

}  // namespace deadlines
