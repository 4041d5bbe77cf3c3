#pragma once
// The rows of a lookup list: a stretch of an archive in the order of one of
// its keys around the text searched.  One machinery for every lookup list of
// the program: the lists of accounts, customers and suppliers walk the chart
// by name, the article lists walk the articles by description or by code;
// each says what it walks through a row source.

#include "accounts/NameCompletion.h"
#include "shared/Errors.h"
#include "shared/Table.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>

namespace accounts {

// What one list of the chart is.
struct LookupRules {
    KindFilter kinds;            // empty: every record, with a fixed count of reads each way
    bool earlierRows = true;     // may show the names before the searched one
};

// The account lists.
LookupRules EveryAccountLookup();        // every kind
LookupRules AccountLookup();             // accounts "cc"
LookupRules SummaryAndAccountLookup();   // summary accounts and accounts, forwards only

struct LookupPage {
    QStringList rows;          // in the order of the key walked
    QStringList codes;         // what choosing each row hands back
    int selected = -1;         // the searched key, or the first after the text; -1: none
    int rowsBefore = 0;        // rows above the searched one
    qint16 positionStatus = 0; // of placing the walk before the first entry
};

// Where a list's rows come from: the archive, the key walked, the text a
// record shows as a row and the code a chosen row hands back.
template <class R> struct LookupRowSource {
    const char* archive = nullptr;  // the code of the archive (its catalogue entry)
    int keyField = 0;
    vmx::FieldSet<R> read;          // the fields a row needs: the others are never decoded
    std::function<QString(const R&)> rowText;
    std::function<QString(const QString& row)> codeOfRow;
    std::function<bool(const R&)> listed{};  // empty: every record read is a row
    std::optional<vmx::StepFilter> skip{};   // records the steps pass over inside the index's query
    int extraRows = 0;              // rows read each way beyond the limit
    bool earlierRows = true;        // may show the rows before the searched key
    int positionReport = 0;         // > 0: the order is first placed before its first entry, a failure reported here
    int openReport = 0;             // > 0: a failed open is reported here
};

// The rows of the account lists of `rules`, in name order.
LookupRowSource<AccountRecord> AccountRows(const LookupRules& rules);

// Fills a page from the open archive `t`: the row of the key equal to
// `searchText` when it is listed, up to `rowLimit` (+ the source's extra)
// listed rows after it and, with `showPrevious` (and a source that may), as
// many before it.  Each walk ends at the first read that finds nothing.
template <class R>
LookupPage FillLookupRows(Table<R>& t, const LookupRowSource<R>& source, const QString& searchText, int rowLimit,
                          bool showPrevious) {
    LookupPage page;
    if (source.positionReport > 0) {
        page.positionStatus = vmx::VmxBOF(t.handle(), source.keyField);
        t.report(page.positionStatus, OpRead, source.positionReport);
    }
    const int wanted = std::max(rowLimit, 0) + source.extraRows;
    const auto isListed = [&](const R& r) { return !source.listed || source.listed(r); };

    R rec;
    QStringList searched;
    if (t.find(searchText, rec, source.read, source.keyField) == vmx::Ok && isListed(rec))
        searched << source.rowText(rec);

    const auto walk = [&](bool forward) {
        QStringList rows;
        while (rows.size() < wanted) {
            qint16 st;
            if (source.skip)
                st = forward ? t.next(rec, source.read, *source.skip, nullptr, source.keyField)
                             : t.previous(rec, source.read, *source.skip, nullptr, source.keyField);
            else
                st = forward ? t.next(rec, source.read, nullptr, source.keyField)
                             : t.previous(rec, source.read, nullptr, source.keyField);
            if (st != vmx::Ok) break;
            if (isListed(rec)) rows << source.rowText(rec);
        }
        return rows;
    };

    QStringList before;
    if (showPrevious && source.earlierRows) {
        before = walk(false);
        std::reverse(before.begin(), before.end());
        t.find(searchText, rec, source.read, source.keyField);  // back to the searched place
    }
    const QStringList after = walk(true);

    page.rows = before + searched + after;
    for (const QString& row : page.rows) page.codes << source.codeOfRow(row);
    page.rowsBefore = int(before.size());
    if (page.rows.size() > page.rowsBefore) page.selected = page.rowsBefore;
    return page;
}

// Opens the source's archive and fills a page; an archive that does not open
// gives an empty page (reported when the source says where).
template <class R>
LookupPage ReadLookupPage(const LookupRowSource<R>& source, const QString& searchText, int rowLimit,
                          bool showPrevious) {
    Table<R> t(source.archive);
    const qint16 st = t.open();
    if (source.openReport > 0) t.report(st, OpOpen, source.openReport);
    if (st != vmx::Ok) return {};
    return FillLookupRows(t, source, searchText, rowLimit, showPrevious);
}

// The account lists' pages, as before the row sources.
LookupPage FillLookupRows(Table<AccountRecord>& pc, const QString& searchText, const LookupRules& rules, int rowLimit,
                          bool showPrevious);

}  // namespace accounts
