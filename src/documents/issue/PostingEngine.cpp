/*
 * Posts a document under the lock of all document numbering. postInside checks the number, reads
 * the chain, the party, the articles and the VAT codes, then writes the stock movements or
 * quantity changes, the register lines and deadlines, the chain record and the series counter,
 * stopping at the first failure. PostDocument runs it on a copy of the caller's record inside a
 * vmx::Operation, committed only when the posting stands. IssueDocument adds the taken-number
 * question and shows refusals, and IssueWorkspace feeds it from the window's workspace. The plans
 * choose each effect and the positions reported on errors.
 */
#include "documents/issue/PostingEngine.h"

#include "deadlines/Generation.h"
#include "documents/issue/DocumentChainArchive.h"
#include "documents/issue/DocumentRegister.h"
#include "documents/issue/DocumentWorkspace.h"
#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "vat/registers/VatSlots.h"
#include "warehouse/StockPosting.h"

namespace documents {

// The question IssueDocument asks when the typed number has been taken under the lock.
const char* const kNumberTakenQuestion =
    "Un'altra registrazione è stata nel frattempo effettuata con il numero di documento inserito. Si vuole "
    "effettuare la registrazione con il primo numero successivo disponibile ?";

namespace {

constexpr int kWindowRows = 100;  // the rows a document window holds
constexpr int kChartArchive = 1;
constexpr int kCountersArchive = 4;
// The highest number a document may have: five digits.
constexpr qint32 kHighestNumber = 99999;

// Empty codes and the "*" and "**" rows carry no article, so no article is looked up for them;
// "A10" is an article row.
bool IsArticleRow(const QString& code) {
    return !code.isEmpty() && code != QLatin1String("*") && code != QLatin1String("**");
}

// An article row as the checks found it.
struct ArticleRow {
    int row = 0;
    QString code;
    QString category;
    double rate = 0;  // the rate of the row's VAT code
};

// A default-built outcome, returned wherever a step has failed.
PostingOutcome failed() { return {}; }

// A refusal with an exclamation; IssueDocument beeps and shows it.
PostingOutcome refused(const QString& message, const QString& title = QString()) {
    PostingOutcome out;
    out.result = PostingOutcome::Refused;
    out.refusal = {message, title, MsgExclamation};
    return out;
}

PostingOutcome partyRefused() { return refused(QStringLiteral("Non è stato inserito il cliente/fornitore")); }

PostingOutcome articleRefused(const QString& code) {
    return refused(QStringLiteral("Non è stato trovato l'articolo ") + code);
}

// Raises the series counter to `number` when it stands below, with the
// document's date as its text.  Under the lock of "xx", which every
// numbering of documents takes.  A series whose counter record is missing
// (an older year) starts from 0: the document's number makes it.
qint16 raiseSeries(const PostingPlan& plan, qint32 number, const QString& date) {
    CounterRecord c;
    QString found, primary;
    qint16 st = vmx::VmxGet(G.pr.handle, 0, vmx::Find, plan.type->seriesCounter, found, primary, c);
    // A missing counter starts blank and is added rather than replaced.
    if (st == vmx::NotFound) c = CounterRecord{};
    else if (st != vmx::Ok) return ReportStatus(st, OpRead, kCountersArchive, plan.at.seriesRead);
    // The counter is never lowered. At 120, number 118 writes nothing, while number 125 sets it to
    // 125.
    if (c.counterValue >= number) return vmx::Ok;
    const int mode = st == vmx::NotFound ? vmx::Add : vmx::Replace;
    c.counterValue = number;
    c.counterText = DateToKey(date);
    return ReportStatus(vmx::VmxPut(G.pr.handle, plan.type->seriesCounter, c, mode), OpWrite, kCountersArchive,
                        plan.at.seriesWrite);
}

// The rows of the new record: the window's rows with a code, packed from
// row 1 in their order, each with its movement key; the rest blank.
void packRows(DocumentRecord& d) {
    int n = 0;
    // All 400 slots are walked, but only the first 100 rows are read; every slot past the packed
    // rows is blanked. Only empty codes are skipped, so "*" rows are kept. For example, codes in
    // rows 1, 4 and 7 end in rows 1, 2 and 3.
    for (int r = 1; r <= 400; ++r) {
        const std::size_t from = std::size_t(r);
        if (r > kWindowRows || d.rowCode[from].isEmpty()) continue;
        const std::size_t to = std::size_t(++n);
        // A row already in its place is not copied onto itself.
        if (to != from) {
            d.rowCode[to] = d.rowCode[from];
            d.rowDescription[to] = d.rowDescription[from];
            d.rowQuantity[to] = d.rowQuantity[from];
            d.rowPrice[to] = d.rowPrice[from];
            d.rowDiscount1[to] = d.rowDiscount1[from];
            d.rowDiscount2[to] = d.rowDiscount2[from];
            d.rowDiscount3[to] = d.rowDiscount3[from];
            d.rowAmount[to] = d.rowAmount[from];
            d.rowVatCode[to] = d.rowVatCode[from];
            d.rowMovementKey[to] = d.rowMovementKey[from];
        }
    }
    for (std::size_t r = std::size_t(n) + 1; r <= 400; ++r) {
        d.rowCode[r].clear();
        d.rowDescription[r].clear();
        d.rowQuantity[r] = d.rowPrice[r] = d.rowAmount[r] = 0;
        d.rowDiscount1[r] = d.rowDiscount2[r] = d.rowDiscount3[r] = 0;
        d.rowVatCode[r].clear();
        d.rowMovementKey[r].clear();
    }
    // Slot 0 is no row, and it is left empty too.
    d.rowCode[0].clear();
}

// Adds `d` under a new internal key from counter "xx" (the caller holds its
// lock): a key that a record holds already is passed over.
qint16 addChain(const PostingPlan& plan, const DocumentRecord& d, QString& key) {
    Table<DocumentRecord> xx("xx");
    if (const qint16 st = xx.open(kDocumentsOpenPosition)) return st;
    // Numbers are drawn until one gives a key that no record holds; a read error other than
    // not-found ends the add.
    for (;;) {
        qint32 n = 0;
        if (const qint16 st = DrawNumber(G.pr.handle, kNumberingCounter, plan.at.keyRead, plan.at.keyStore, n))
            return st;
        key = EightDigits(n);
        DocumentRecord there;
        const qint16 st = GetDocumentByKey(xx.handle(), key, there);
        if (st == vmx::NotFound) break;
        if (st != vmx::Ok) return xx.report(st, OpRead, plan.at.keyRead);
    }
    return xx.report(xx.put(key, d, vmx::Add), OpWrite, plan.at.recordWrite);
}

// What a re-registration keeps of the stored chain: the numbers and dates
// of every slot (its own is set afterwards) and the fields no window
// carries (the composed record decides the rest).
void keepStoredFields(const DocumentRecord& stored, DocumentRecord& d) {
    d.slotNumber = stored.slotNumber;
    d.slotDate = stored.slotDate;
    d.reserved27 = stored.reserved27;
    d.reserved28 = stored.reserved28;
    d.reserved29 = stored.reserved29;
    d.reserved30 = stored.reserved30;
    d.reserved31 = stored.reserved31;
    d.reserved32 = stored.reserved32;
    d.noVatCode = stored.noVatCode;
    d.reserved38 = stored.reserved38;
    d.reserved39 = stored.reserved39;
    d.reserved41 = stored.reserved41;
    d.reserved42 = stored.reserved42;
    d.reserved43 = stored.reserved43;
    d.PendingHiddenFlag = stored.PendingHiddenFlag;
    d.spare81 = stored.spare81;
    d.spare82 = stored.spare82;
}

PostingOutcome postInside(const PostingPlan& plan, const PostingRequest& req, DocumentRecord& document,
                          NumberPolicy policy) {
    PostingOutcome out;
    // The lock of all document numbering, held until the operation ends.
    const CounterLock numbering(G.pr.handle, kNumberingCounter, plan.at.numberLock);
    // Without the lock nothing is read or written.
    if (numbering.status() != vmx::Ok) return failed();

    qint32 number = req.number;
    // Zero, a negative number or one over 99999 is refused with the same message as a missing
    // number.
    if (number < 1 || number > kHighestNumber)
        return refused(QStringLiteral("Non è stato inserito il numero del documento"), QStringLiteral("Errore"));
    // A re-registration keeps the number its chain holds already.
    if (!plan.reRegistration && NumberTaken(*plan.type, number)) {
        // A number taken under AsTyped returns without writing anything, so IssueDocument can ask
        // whether to take the next free number.
        if (policy == NumberPolicy::AsTyped) {
            out.result = PostingOutcome::NumberTaken;
            return out;
        }
        // A series full up to its last number has no number left to give.
        do ++number;
        while (number <= kHighestNumber && NumberTaken(*plan.type, number));
        if (number > kHighestNumber)
            return refused(QStringLiteral("Non è stato inserito il numero del documento"), QStringLiteral("Errore"));
    }
    // The number as the chain's slots hold it.
    const QString fiveDigits = FiveDigits(number);

    // The chain a follow-up fills, or a re-registration replaces, as it stands now.
    DocumentRecord chain;
    Table<DocumentRecord> xx("xx");
    if (plan.reRegistration) {
        if (xx.open(kDocumentsOpenPosition) != vmx::Ok) return failed();
        const qint16 st = xx.find(req.chainKey, chain);
        // A re-registration needs the chain to exist and to hold this same number in the type's
        // slot; otherwise it is refused.
        if (st == vmx::NotFound || (st == vmx::Ok && chain.slotNumber[std::size_t(plan.type->slot)] != fiveDigits))
            return refused(QStringLiteral("Non è possibile revisionare il documento selezionato"),
                           QStringLiteral("Errore"));
        if (st != vmx::Ok) return xx.report(st, OpRead, plan.at.recordWrite), failed();
    }
    if (plan.followUp) {
        if (xx.open(kDocumentsOpenPosition) != vmx::Ok) return failed();
        const qint16 st = xx.find(req.chainKey, chain);
        // Read again under the numbering lock: a chain another workstation
        // has followed up meanwhile is not followed up twice.
        if (st == vmx::Ok && !chain.slotNumber[std::size_t(plan.type->slot)].isEmpty())
            return refused(QStringLiteral("Non è possibile emettere il documento selezionato"), QStringLiteral("Errore"));
        if (st == vmx::NotFound) return refused(QStringLiteral("Non è possibile emettere il documento selezionato"),
                                                QStringLiteral("Errore"));
        if (st != vmx::Ok) return xx.report(st, OpRead, plan.at.recordWrite), failed();
    }
    // A follow-up reads its rows from the chain as stored, never from the caller's record.
    const DocumentRecord& source = plan.followUp ? chain : document;

    // The party as the chart holds it now.
    AccountRecord party;
    QString partyCode;
    {
        QString found;
        qint16 st = vmx::Ok;
        // A follow-up reads its party by the chain's code on key 0, and a new document reads it by
        // name on key 1. With no code or no name nothing is read and partyCode stays empty, which
        // is refused only when the plan requires a party.
        if (plan.followUp) {
            if (!chain.partyCode.isEmpty())
                st = vmx::VmxGet(G.pc.handle, 0, vmx::Find, chain.partyCode, found, partyCode, party);
        } else if (!req.partyName.isEmpty()) {
            st = vmx::VmxGet(G.pc.handle, 1, vmx::Find, req.partyName, found, partyCode, party);
        }
        if (st == vmx::NotFound) return partyRefused();
        if (st != vmx::Ok) return ReportStatus(st, OpRead, kChartArchive, plan.at.partyRead), failed();
        if (plan.partyRequired && partyCode.isEmpty()) return partyRefused();
    }

    // Every article row: its article there, its VAT code in the table.
    std::vector<ArticleRow> rows;
    {
        Table<ArticleRecord> ma("ma");
        if (ma.open(26) != vmx::Ok) return failed();
        // Only the article's code and category are read.
        const vmx::FieldSet<ArticleRecord> wanted(&ArticleRecord::articleCode, &ArticleRecord::category);
        for (int r = 1; r <= kWindowRows; ++r) {
            const std::size_t i = std::size_t(r);
            const QString code = source.rowCode[i].trimmed();
            if (!IsArticleRow(code)) continue;
            ArticleRow a;
            a.row = r;
            a.code = code;
            ArticleRecord article;
            const qint16 st = ma.find(code, article, wanted);
            if (st == vmx::NotFound) return articleRefused(code);
            if (st != vmx::Ok) return ma.report(st, OpRead, plan.at.articleRead), failed();
            a.category = article.category;
            const QString vatCode = source.rowVatCode[i].trimmed();
            VatCodeRecord vat;
            // A row with an empty VAT code, or one not in the table, is refused with its row
            // number, as in "... nella riga 7".
            if (vatCode.isEmpty() || vat::FindVatCode(G.civa.handle, vatCode, vat) != vmx::Ok)
                return refused(QStringLiteral("Non è stato inserito un codice IVA della tabella nella riga ") +
                                   QString::number(r),
                               QStringLiteral("Errore"));
            a.rate = vat.vatRate;
            rows.push_back(a);
        }
    }

    // ---- the writes ----
    const QString dateKey = DateToKey(req.date);
    const warehouse::PostingPositions stockAt{plan.at.articleLockedRead, plan.at.articleWrite, 0, 0};
    DocumentRecord& target = plan.followUp ? chain : document;
    // A re-registration lowers them as the follow-up that made its document did.
    const bool lowersCommitted = (plan.followUp || plan.reRegistration) && plan.movementType == QLatin1String("sc") &&
                                 (!chain.slotNumber[2].isEmpty() || (plan.reRegistration && !chain.slotNumber[3].isEmpty()));
    const bool lowersOrdered = plan.movementType == QLatin1String("ca") &&
                               (plan.followUp || (plan.reRegistration && !chain.slotNumber[10].isEmpty()));
    warehouse::StockPoster stock;  // its archives opened once for every row
    for (const ArticleRow& a : rows) {
        const std::size_t i = std::size_t(a.row);
        const double quantity = source.rowQuantity[i];
        if (plan.stock == StockEffect::Movement) {
            StockMovementRecord m;
            m.movementType = plan.movementType;
            m.movementDate = dateKey;
            m.documentNumber = QString::number(number);
            m.articleCode = a.code;
            m.quantity = quantity;
            // Net of VAT, the value is the amount divided by 1 + rate/100. For example, 122 at 22%
            // gives 100.
            m.value = plan.netOfVat ? source.rowAmount[i] / (1 + a.rate / 100) : source.rowAmount[i];
            // The net value may be cut down to the cent: 100.456 becomes 100.45.
            if (plan.netOfVat && plan.valueCutToCent) m.value = FloorTo(m.value, 2);
            m.partyCode = partyCode;
            m.partyProvince = partyCode.isEmpty() ? QString() : party.province;
            m.articleCategory = a.category;
            QString key;
            if (stock.post(G.pr.handle, m, stockAt, key) != vmx::Ok) return failed();
            // The row keeps its movement's key, and the outcome lists every key written.
            target.rowMovementKey[i] = key;
            out.movementKeys << key;
        }
        // An order raises its quantity; the document that follows it lowers it.
        std::function<void(ArticleRecord&)> change;
        // A row gets at most one change: a raise from an order's own effect, otherwise a lowering
        // from the flags above.
        if (plan.stock == StockEffect::Committed)
            change = [quantity](ArticleRecord& r) { r.committedQuantity += quantity; };
        else if (plan.stock == StockEffect::Ordered)
            change = [quantity](ArticleRecord& r) { r.orderedQuantity += quantity; };
        else if (lowersCommitted)
            change = [quantity](ArticleRecord& r) { r.committedQuantity -= quantity; };
        else if (lowersOrdered)
            change = [quantity](ArticleRecord& r) { r.orderedQuantity -= quantity; };
        if (change) {
            const qint16 st = stock.change(a.code, change, stockAt, true);
            if (st == vmx::NotFound) return articleRefused(a.code);  // deleted meanwhile
            if (st != vmx::Ok) return failed();
        }
    }

    QString registration;
    if (plan.vat != RegisterEffect::None) {
        const bool creditNote = plan.vat == RegisterEffect::CreditNote;
        auto writeLines = [&] {
            // A credit note's lines carry the sign -1, and only a credit note passes the
            // earlier-year flag.
            const RegisterLinesResult lines = WriteDocumentRegisterLines(
                source, {fiveDigits, req.date, partyCode, creditNote ? -1.0 : 1.0, creditNote && req.priorYearCreditNote},
                {244, 245, plan.at.lineRead, plan.at.lineStore, plan.at.lineAdd});
            registration = lines.registrationNumber;
            return lines.status == vmx::Ok;
        };
        // A follow-up invoice is due for what its chain's buckets add up to.
        double total = req.total;
        if (plan.followUp) {
            total = 0;
            // The 25 taxable buckets are added to the 25 VAT buckets. For example, 1000 taxable
            // and 220 VAT are due as 1220.
            for (std::size_t k = 0; k < 25; ++k) total += chain.bucketTaxable[k];
            for (std::size_t k = 0; k < 25; ++k) total += chain.bucketVat[k];
        }
        auto writeDeadlines = [&] {
            // No deadlines are written when the plan does not write them or the party has no
            // payment terms. An outcome of Failed or NoAccount fails the posting.
            if (!plan.writesDeadlines || party.paymentTermName.isEmpty()) return true;
            const deadlines::GenerationResult g =
                creditNote ? deadlines::GenerateCreditNoteDeadlines(party.accountName, total, fiveDigits, dateKey,
                                                                    G.param.rb.creditNoteDeadlines, false)
                           : deadlines::GenerateDeadlines(party.accountName, total, fiveDigits, dateKey, false);
            if (g.outcome == deadlines::GenerationOutcome::Failed || g.outcome == deadlines::GenerationOutcome::NoAccount)
                return false;
            out.deadlineKeys = g.keys;
            out.missingCondition = g.missingCondition;
            return true;
        };
        // A credit note writes its lines before its deadlines, and an invoice writes its deadlines
        // first; the second step does not run when the first fails.
        const bool written = creditNote ? writeLines() && writeDeadlines() : writeDeadlines() && writeLines();
        if (!written) return failed();
    }

    // The chain record.
    QString key;
    if (plan.followUp) {
        // The follow-up's caller fills the chain's own fields here, transport data included,
        // before the record is stored.
        if (req.complete) req.complete(chain);
        key = req.chainKey;
    } else if (plan.reRegistration) {
        // The other documents of the chain and what no window carries stay
        // as stored; the revised document is in its slot under its key.
        keepStoredFields(chain, document);
        document.partyCode = partyCode;
        // An empty reserved28 is stored as six blanks.
        if (document.reserved28.isEmpty()) document.reserved28 = QString(6, QLatin1Char(' '));
        document.vatRegistrationNumber = registration.isEmpty() ? chain.vatRegistrationNumber : registration;
        // A negative invoice kind is stored as 0.
        document.invoiceKind = qint16(qMax<qint16>(0, plan.invoiceKind));
        key = req.chainKey;
    } else {
        // A new chain starts with all twelve slots empty; only its own slot is filled below.
        for (int s = 1; s <= 12; ++s) {
            document.slotNumber[std::size_t(s)].clear();
            document.slotDate[std::size_t(s)].clear();
        }
        document.partyCode = partyCode;
        if (document.reserved28.isEmpty()) document.reserved28 = QString(6, QLatin1Char(' '));
        document.vatRegistrationNumber = registration;
        document.invoiceKind = qint16(qMax<qint16>(0, plan.invoiceKind));
        if (req.complete) req.complete(document);
    }
    target.slotNumber[std::size_t(plan.type->slot)] = fiveDigits;
    target.slotDate[std::size_t(plan.type->slot)] = dateKey;
    if (plan.followUp) {
        // A plan kind of -1 leaves the chain's invoice kind as stored.
        if (plan.invoiceKind >= 0) chain.invoiceKind = plan.invoiceKind;
        if (!registration.isEmpty()) chain.vatRegistrationNumber = registration;
        if (xx.report(xx.put(key, chain, vmx::Replace), OpWrite, plan.at.recordWrite) != vmx::Ok) return failed();
    } else if (plan.reRegistration) {
        packRows(document);
        if (xx.report(xx.put(key, document, vmx::Replace), OpWrite, plan.at.recordWrite) != vmx::Ok) return failed();
    } else {
        packRows(document);
        if (addChain(plan, document, key) != vmx::Ok) return failed();
    }

    // A re-registration changes no counter: its number was counted when
    // issued; nor does a revised till document.
    if (plan.raisesSeries && !plan.reRegistration && raiseSeries(plan, number, req.date) != vmx::Ok)
        return failed();

    // Only after every write is the outcome marked posted, with the number actually used.
    out.result = PostingOutcome::Posted;
    out.number = number;
    out.key = key;
    out.registrationNumber = registration;
    return out;
}

}  // namespace

qint16 AddChainRecord(const PostingPlan& plan, const DocumentRecord& record, QString& key) {
    return addChain(plan, record, key);
}

qint16 RaiseSeriesCounter(const PostingPlan& plan, qint32 number, const QString& date) {
    return raiseSeries(plan, number, date);
}

// The stock effect follows the document kind. An offer moves nothing, an order confirmation raises
// committed quantities and a supplier order raises ordered ones. Any other kind writes movements
// only when its type has a movement type.
PostingPlan IssuePlan(const DocumentType& type) {
    PostingPlan p;
    p.type = &type;
    p.movementType = type.movementType;
    p.invoiceKind = type.invoiceKind;
    p.partyRequired = type.hasParty;
    switch (type.kind) {
    case DocumentKind::Offer: p.stock = StockEffect::None; break;
    case DocumentKind::OrderConfirmation: p.stock = StockEffect::Committed; break;
    case DocumentKind::SupplierOrder: p.stock = StockEffect::Ordered; break;
    default: p.stock = type.movementType.isEmpty() ? StockEffect::None : StockEffect::Movement; break;
    }
    if (type.kind == DocumentKind::Invoice) p.vat = RegisterEffect::Invoice;
    if (type.kind == DocumentKind::CreditNote) p.vat = RegisterEffect::CreditNote;
    // The rows of an internal unload carry their VAT: the warehouse takes them without it.
    p.netOfVat = type.kind == DocumentKind::InternalUnload;
    return p;
}

// Each target sets its type and effects. A DDT and an accompanying invoice move stock as "sc", a
// goods-received note as "ca", and a deferred invoice moves no stock. Both invoices write register
// lines.
PostingPlan FollowUpPlan(FollowUp target) {
    PostingPlan p;
    p.followUp = true;
    p.invoiceKind = -1;  // the chain's kind stays
    p.at.partyRead = 1416;
    p.at.recordWrite = 1411;
    p.at.seriesRead = 1472;
    p.at.seriesWrite = 1473;
    p.at.registerPartyRead = 1459;
    p.at.lineRead = 1460;
    p.at.lineStore = 1461;
    p.at.lineAdd = 1462;
    auto stock = [&p](const char* movement, int read, int lockedRead, int write) {
        p.stock = StockEffect::Movement;
        p.movementType = QString::fromLatin1(movement);
        p.at.articleRead = read;
        p.at.articleLockedRead = lockedRead;
        p.at.articleWrite = write;
    };
    switch (target) {
    case FollowUp::Ddt:
        p.type = &TypeOf(DocumentKind::Ddt);
        stock("sc", 1421, 1422, 1423);
        break;
    case FollowUp::DeferredInvoice:
        p.type = &TypeOf(DocumentKind::Invoice);
        p.vat = RegisterEffect::Invoice;
        break;
    case FollowUp::AccompanyingInvoice:
        p.type = &TypeOf(DocumentKind::Invoice);
        p.vat = RegisterEffect::Invoice;
        // An accompanying invoice sets kind 1 on the chain; the other targets keep the chain's
        // kind.
        p.invoiceKind = 1;
        stock("sc", 1469, 1470, 1471);
        break;
    case FollowUp::GoodsReceived:
        p.type = &TypeOf(DocumentKind::GoodsReceived);
        stock("ca", 1424, 1425, 1426);
        break;
    }
    return p;
}

PostingPlan ReRegistrationPlan(const DocumentType& type, bool writesDeadlines) {
    PostingPlan p = IssuePlan(type);
    p.reRegistration = true;
    // Whether deadlines are written again is the caller's choice; the other effects are those of
    // issuing the same type.
    p.writesDeadlines = writesDeadlines;
    p.at.partyRead = 2500;
    p.at.articleRead = 2502;
    p.at.articleLockedRead = 2503;
    p.at.articleWrite = 2504;
    p.at.recordWrite = 2599;
    p.at.registerPartyRead = 1250;
    return p;
}

PostingOutcome PostDocument(const PostingPlan& plan, const PostingRequest& request, DocumentRecord& document,
                            NumberPolicy policy) {
    // The caller's document stays as it was unless the posting stands.
    DocumentRecord working = document;
    PostingOutcome out = [&] {
        vmx::Operation op;
        PostingOutcome inside = postInside(plan, request, working, policy);
        // Only a posted outcome is committed, and a commit that fails turns the outcome into a
        // failure.
        if (inside.result == PostingOutcome::Posted &&
            ReportStatus(op.commit(), OpWrite, 12, plan.at.recordWrite) != vmx::Ok)
            return failed();
        return inside;
    }();
    if (out.result != PostingOutcome::Posted) return out;
    // A follow-up changed the chain rather than the caller's record, so the caller's record is
    // read back from the archive under the key posted.
    if (plan.followUp) {
        Table<DocumentRecord> xx("xx");
        if (xx.open() == vmx::Ok) xx.find(out.key, document);
    } else {
        document = working;
    }
    // Told once the locks are gone, as the registrations tell it; inside a
    // caller's operation the caller tells it when that has ended.
    if (!out.missingCondition.isEmpty() && !vmx::inOperation()) deadlines::TellConditionMissing(out.missingCondition);
    return out;
}

// When the typed number is found taken, the operator is asked. Declining returns the NumberTaken
// outcome; accepting posts again from the first free number. For example, with 57 typed and taken,
// 58 is used if it is free.
PostingOutcome IssueDocument(const PostingPlan& plan, const PostingRequest& request, DocumentRecord& document) {
    PostingOutcome out = PostDocument(plan, request, document, NumberPolicy::AsTyped);
    if (out.result == PostingOutcome::NumberTaken) {
        Beep();
        if (ShowMessage(QString::fromUtf8(kNumberTakenQuestion), MsgYesNoQuestion, QStringLiteral("Tavro")) !=
            AnswerYes)
            return out;
        out = PostDocument(plan, request, document, NumberPolicy::FirstFreeFrom);
    }
    // A refusal from either attempt is shown here with a beep.
    if (out.result == PostingOutcome::Refused) {
        Beep();
        ShowMessage(out.refusal.message, out.refusal.buttons, out.refusal.title);
    }
    return out;
}

PostingOutcome IssueWorkspace(DocumentWorkspace& workspace, DocumentRecord& stored) {
    // A workspace with no document type posts nothing.
    if (!workspace.type) return failed();
    PostingRequest request;
    request.number = workspace.number;
    request.date = workspace.date;
    request.partyName = workspace.partyName.trimmed();
    request.priorYearCreditNote = workspace.earlierYearCreditNote;
    request.total = workspace.documentTotal;
    // The composed record is what gets posted, and it stays as composed when the posting does not
    // stand.
    stored = workspace.ComposeRecord();
    const PostingOutcome out = IssueDocument(IssuePlan(*workspace.type), request, stored);
    // The workspace takes the number actually used, which may be past the typed one.
    if (out.result == PostingOutcome::Posted) workspace.number = out.number;
    return out;
}

}  // namespace documents
