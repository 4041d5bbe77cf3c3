#pragma once
// What the tests of revision and cancellation share: documents issued
// through the posting engine into a company year (the posting kit's), the
// article totals a reversal must give back, and a reversal request made as
// a window makes it from a loaded document.

#include "documents/revision/DocumentLookup.h"
#include "documents/revision/ReversalEngine.h"
#include "shared/archive/Vmx.h"
#include "tests/documents/issue/PostingKit.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

namespace revisionkit {

using namespace postingkit;

// Issues `d` as a new document of `kind` numbered `number` for `party`;
// fails the test when it is not posted.
inline documents::PostingOutcome IssueAs(documents::DocumentKind kind, qint32 number, const char* party,
                                         DocumentRecord d, const char* date = "15/03/2024") {
    const documents::PostingOutcome out =
        documents::PostDocument(documents::IssuePlan(documents::TypeOf(kind)), Request(number, party, Total(d), date), d);
    EXPECT_EQ(out.result, documents::PostingOutcome::Posted) << out.refusal.message.toStdString();
    return out;
}

// Follows the chain `key` up with `target`.
inline documents::PostingOutcome FollowAs(documents::FollowUp target, const QString& key, qint32 number,
                                          const char* date = "18/03/2024") {
    documents::PostingRequest r = Request(number, "", 0, date);
    r.chainKey = key;
    DocumentRecord chain;
    const documents::PostingOutcome out = documents::PostDocument(documents::FollowUpPlan(target), r, chain);
    EXPECT_EQ(out.result, documents::PostingOutcome::Posted) << out.refusal.message.toStdString();
    return out;
}

// A running total to the millionth: sums taken in another order than they
// were added differ in the last bits of a double.
inline double Settled(double v) { return std::round(v * 1e6) / 1e6 + 0.0; }

// Every quantity and value a posting changes, of every article.
inline QString ArticleTotals() {
    QString t;
    for (auto [code, a] : stockkit::Articles()) {
        for (double* v : {&a.loadedQuantity, &a.loadedValue, &a.unloadedQuantity, &a.unloadedValue, &a.stockQuantity,
                          &a.committedQuantity, &a.orderedQuantity, &a.availableQuantity, &a.customerReturnQuantity,
                          &a.customerReturnValue, &a.supplierReturnQuantity, &a.supplierReturnValue})
            *v = Settled(*v);
        t += code + QStringLiteral(": l%1/%2 u%3/%4 s%5 c%6 o%7 a%8 cr%9/%10 sr%11/%12\n")
                        .arg(a.loadedQuantity)
                        .arg(a.loadedValue)
                        .arg(a.unloadedQuantity)
                        .arg(a.unloadedValue)
                        .arg(a.stockQuantity)
                        .arg(a.committedQuantity)
                        .arg(a.orderedQuantity)
                        .arg(a.availableQuantity)
                        .arg(a.customerReturnQuantity)
                        .arg(a.customerReturnValue)
                        .arg(a.supplierReturnQuantity)
                        .arg(a.supplierReturnValue);
    }
    return t;
}

// What a reversal must give back whole: the articles' totals, the
// movements, the register lines and the deadlines.
inline QStringList Postings() {
    return {ArticleTotals(), ArchiveText<StockMovementRecord>("mm"), ArchiveText<SalesRegisterLine>("iv"),
            ArchiveText<DeadlineRecord>("sd")};
}

// A request as a window makes it for the chain `key` it loaded.
inline documents::ReversalRequest RequestFor(documents::ReversalPurpose purpose, int slot, const QString& key) {
    documents::ReversalRequest r;
    r.purpose = purpose;
    r.slot = slot;
    r.key = key;
    r.loaded = Documents().at(key);
    const documents::DeadlineCheck check = documents::CheckDocumentDeadlines(slot, r.loaded);
    r.paidSeen = check.paid;
    return r;
}

// The reversal in an operation of its own, committed when it stands.
inline documents::ReversalOutcome Reverse(const documents::ReversalRequest& r) {
    vmx::Operation op;
    documents::ReversalOutcome out = documents::ReverseDocument(r);
    if (out.result == documents::ReversalOutcome::Reversed) {
        EXPECT_EQ(op.commit(), vmx::Ok);
    }
    return out;
}

}  // namespace revisionkit
