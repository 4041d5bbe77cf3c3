/*
 * Checks a composed document before it is posted and returns the first refusal, carrying its kind,
 * message and title; a default-built refusal means the document may be posted. CheckRows scans the
 * rows from first to last, and CheckIssueEntries runs the party, date, rows, number, party name,
 * row presence and total checks in a fixed order, so only the first fault is reported. Some
 * refusals carry no text at all, and the caller tells them apart by their kind.
 */
#include "documents/issue/IssueChecks.h"

#include "shared/Dates.h"
#include "shared/State.h"
#include "warehouse/MovementEntry.h"

namespace documents {

namespace {

const QString kError = QStringLiteral("Errore");

// The title defaults to "Errore"; passing an empty title gives a refusal with no title.
EntryRefusal refusal(EntryRefusal::Kind kind, const QString& message, const QString& title = kError) {
    return {kind, message, title};
}

// The row number as the messages write it: a leading blank parts it from
// the word before.
QString rowText(int r) { return QLatin1Char(' ') + QString::number(r); }

// Any non-zero discount counts, a negative one included.
bool anyPercentage(const DocumentRow& row) { return row.discount1 != 0 || row.discount2 != 0 || row.discount3 != 0; }

}  // namespace

// Rows run from 1 to kWorkspaceRows, so element 0 is never checked. The order of the tests
// matters: a row with figures but no code is reported as missing its code rather than its
// quantity. Example: row 3 with price 10 and quantity 0 gives "Non è stato inserita la quantità
// nella riga 3".
EntryRefusal CheckRows(const DocumentWorkspace& workspace) {
    for (int r = 1; r <= kWorkspaceRows; ++r) {
        const DocumentRow& row = workspace.rows[size_t(r)];
        const bool figures = row.quantity != 0 || row.price != 0 || anyPercentage(row) || row.amount != 0;
        if (row.code.isEmpty() && (figures || !row.description.isEmpty()))
            return refusal(EntryRefusal::Row, QStringLiteral("Non è stato inserito il codice nella riga") + rowText(r));
        // A text row may hold a description, but none of the figures.
        if (row.isTextRow() && figures)
            return refusal(EntryRefusal::Row,
                           QStringLiteral("Non è possibile inserire quantità, prezzo,sconti con il codice * o ** (riga") +
                               rowText(r) + QLatin1Char(')'));
        if (row.price != 0 && row.quantity == 0)
            return refusal(EntryRefusal::Row, QStringLiteral("Non è stato inserita la quantità nella riga") + rowText(r));
        if (row.price == 0 && anyPercentage(row))
            return refusal(EntryRefusal::Row, QStringLiteral("Non è stato inserito il prezzo nella riga") + rowText(r));
    }
    return {};
}

// numberAccepted may be empty. It is called only once the number is known to be non-zero, so a
// zero number never reaches it.
EntryRefusal CheckIssueEntries(const DocumentWorkspace& workspace, const std::function<bool()>& numberAccepted) {
    const bool internalUnload = workspace.isInternalUnload();
    const QString party = QStringLiteral("Non è stato inserito il cliente/fornitore");
    // The party lookup comes before every other check, so an unknown party is refused before the
    // date or the rows, and this refusal has no title.
    if (!internalUnload) {
        warehouse::MovementParty found;
        if (warehouse::FindPartyByName(workspace.partyName, found) != vmx::Ok)
            return refusal(EntryRefusal::PartyNotFound, party, QString());
    }
    QString date = workspace.date;
    // This refusal, like NumberRefused and ZeroTotal, carries neither a message nor a title.
    if (!IsValidDateInYear(date)) return {EntryRefusal::DateInvalid, QString(), QString()};
    if (EntryRefusal rows = CheckRows(workspace); rows.kind != EntryRefusal::None) return rows;
    if (workspace.number == 0)
        return refusal(EntryRefusal::NumberMissing, QStringLiteral("Non è stato inserito il numero del documento"));
    if (numberAccepted && !numberAccepted()) return {EntryRefusal::NumberRefused, QString(), QString()};
    if (!internalUnload && workspace.partyName.isEmpty()) return refusal(EntryRefusal::PartyMissing, party);
    if (!workspace.hasRows()) return refusal(EntryRefusal::NoRows, QStringLiteral("Non è stato inserito nessun codice"));
    // A null type counts as neither an invoice nor a credit note, so a zero total is refused only
    // for those two kinds.
    const bool invoiceOrCredit = workspace.type && (workspace.type->kind == DocumentKind::Invoice ||
                                                    workspace.type->kind == DocumentKind::CreditNote);
    if (invoiceOrCredit && workspace.documentTotal == 0) return {EntryRefusal::ZeroTotal, QString(), QString()};
    return {};
}

}  // namespace documents
