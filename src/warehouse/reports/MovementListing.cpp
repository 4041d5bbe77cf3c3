/*
 * Lists the stock movements of a period, either as printed pages or as spreadsheet rows. Both
 * paths use WalkMovementsOfPeriod: one find on the date index, then a walk over the remaining
 * rows' columns that stops after the last date. Every movement the walk hands on, including the
 * one the find answered, is re-tested by MovementPasses. The printed listing drops movements whose
 * article is in the out-of-reports set, which is gathered once before the walk. Party names are
 * looked up through a per-run cache. The spreadsheet path reads each movement's article to fill
 * its columns and to apply the article filter.
 */
#include "warehouse/reports/MovementListing.h"

#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

#include <QHash>
#include <QSet>

namespace wreports {

using print::LeftIn;
using print::MacronRule;
using print::RightIn;

namespace {

// The open positions passed to Table::open, so a failed open is reported from the listing's or the
// sheet's own position.
constexpr int kListingPosition = 1710;
constexpr int kSheetPosition = 1711;
// The index numbers that find, next and walkColumns use to walk by movement date and by article
// category.
constexpr int kDateIndex = 2;
constexpr int kCategoryIndex = 5;

// Formats with the reports' number mask and right-aligns the text in `width` columns.
QString Amount(double v, int width) { return RightIn(ReportNumber(v), width); }

// The party names of one run, each account read once by its code; a code
// that names no account (or none at all) gives an empty name.
class PartyNames {
public:
    // The account table is opened once per run; if that open fails, every lookup gives an empty
    // name instead of retrying.
    PartyNames() { pc_.open(); }
    QString operator()(const QString& code) {
        if (code.isEmpty() || !pc_.isOpen()) return QString();
        // Misses are cached too, as empty names, so an unknown code is searched only once per run.
        const auto it = names_.constFind(code);
        if (it != names_.constEnd()) return *it;
        static const vmx::FieldSet<AccountRecord> nameOnly(&AccountRecord::accountName);
        AccountRecord a;
        const QString name = pc_.find(code, a, nameOnly) == vmx::Ok ? a.accountName : QString();
        names_.insert(code, name);
        return name;
    }

private:
    Table<AccountRecord> pc_{"pc"};
    QHash<QString, QString> names_;
};

// The codes of the articles kept out of the reports, read along the
// category index.
QSet<QString> ArticlesOutOfReports() {
    QSet<QString> codes;
    Table<ArticleRecord> ma("ma");
    if (ma.open() != vmx::Ok) return codes;
    static const vmx::FieldSet<ArticleRecord> read(&ArticleRecord::articleCode, &ArticleRecord::category);
    ArticleRecord a;
    // The find lands on the first article filed under the out-of-reports category. The loop stops
    // at the first failed read or at the first article of another category, so only that one run
    // of equal categories is collected. If `ma` cannot be opened, the set stays empty and no
    // article is left out.
    for (qint16 st = ma.find(kOutOfReports, a, read, kCategoryIndex); st == vmx::Ok && a.category == kOutOfReports;
         st = ma.next(a, read, nullptr, kCategoryIndex))
        codes.insert(a.articleCode);
    return codes;
}

}  // namespace

bool MovementPasses(const MovementListingOptions& o, const StockMovementRecord& m) {
    // The date has only a lower bound here because the walk itself ends after `toKey`. The type
    // and party codes must match exactly, while article codes are uppercased on both sides.
    return (o.type.isEmpty() || m.movementType == o.type) && m.movementDate >= o.fromKey &&
           (o.articleCode.isEmpty() || m.articleCode.toUpper() == o.articleCode.toUpper()) &&
           (!o.byParty || m.partyCode == o.partyCode);
}

qint16 WalkMovementsOfPeriod(const QString& fromKey, const QString& toKey, int position,
                             const std::function<void(const StockMovementRecord&, bool)>& take,
                             const MovementNarrowing& only) {
    static const vmx::FieldSet<StockMovementRecord> wanted(
        &StockMovementRecord::movementType, &StockMovementRecord::movementDate, &StockMovementRecord::documentNumber,
        &StockMovementRecord::articleCode, &StockMovementRecord::quantity, &StockMovementRecord::value,
        &StockMovementRecord::partyCode);
    Table<StockMovementRecord> mm("mm");
    // A failed open ends the walk before anything is taken, and its status is the answer.
    if (const qint16 st = mm.open(position); st != vmx::Ok) return st;
    StockMovementRecord m;
    // NotFound is not treated as an error; it falls through to the column walk.
    qint16 st = mm.find(fromKey, m, wanted, kDateIndex);
    if (st == vmx::Ok) {
        // The find's movement is the earliest at or after `fromKey`; if even that one is past
        // `toKey`, the period holds nothing.
        if (m.movementDate > toKey) return vmx::Ok;
        // The found record is handed on without the narrowing test, so callers must apply their
        // own tests to it.
        take(m, true);
    } else if (st != vmx::NotFound) {
        return st;
    }
    // On from there, the movements read where SQLite holds their columns.
    const QByteArray last = toKey.toUtf8(), onlyValue = only.value.toUtf8();
    return mm.walkColumns(
        wanted,
        [&](const vmx::ColumnRow& r) {
            // Answering false stops the walk, and rows come in date order, so the first row past
            // `toKey` ends the whole run.
            if (r.utf8(2) > QByteArrayView(last)) return false;
            // A narrowed-out row is skipped before any field of `m` is filled.
            if (only.field && r.utf8(only.field) != QByteArrayView(onlyValue)) return true;
            // The columns by the fields' layout numbers, 1 to 7.
            m.movementType = r.text(1);
            m.movementDate = r.text(2);
            m.documentNumber = r.text(3);
            m.articleCode = r.text(4);
            m.quantity = r.real(5);
            m.value = r.real(6);
            m.partyCode = r.text(7);
            take(m, false);
            return true;
        },
        kDateIndex);
}

MovementListing::MovementListing(const ReportContext& ctx)
    : pages_(
          [ctx](int page) {
              return QStringList{MacronRule(95),
                                 QStringLiteral("Data: ") + ctx.today + QString(18, QLatin1Char(' ')) +
                                     QStringLiteral("MOVIMENTI DI MAGAZZINO") + QString(31, QLatin1Char(' ')) +
                                     QStringLiteral("Pag.  ") + QString::number(page),
                                 ctx.companyName, MacronRule(95),
                                 QStringLiteral("   Data       N.doc. Cliente/Fornitore              Articolo            Quantità        Valore")};
          },
          MacronRule(95), ctx.linesPerPage) {}

void MovementListing::add(const StockMovementRecord& m, const QString& partyName, bool outOfReports, bool pageTest) {
    // A left-out movement is neither printed nor added to the totals.
    if (outOfReports) return;
    pages_.line(LeftIn(m.movementType, 2) + QLatin1Char(' ') + FormatDateSlashes(KeyToDateDigits(m.movementDate)) +
                    QLatin1Char(' ') + RightIn(FormatNumber(Val(m.documentNumber), QStringLiteral("######")), 6) +
                    QLatin1Char(' ') + LeftIn(partyName, 31) + LeftIn(m.articleCode, 14) + Amount(m.quantity, 14) +
                    Amount(m.value, 14),
                pageTest);
    // Quantities and values are added whatever the movement type, so a return raises the totals
    // just as a load does.
    quantity_ += m.quantity;
    value_ += m.value;
}

Pages MovementListing::finish() {
    // The closing lines follow the last movement, with both totals right-aligned in 15 columns.
    pages_.closing({MacronRule(95), QStringLiteral("Totale quantità:") + Amount(quantity_, 15),
                    QStringLiteral("Totale valore:  ") + Amount(value_, 15), MacronRule(95)});
    return pages_.pages();
}

Pages BuildMovementListing(const MovementListingOptions& o, const ReportContext& ctx, qint16* status) {
    MovementListing listing(ctx);
    // The exclusion set and the name cache are both built before the walk, so neither table is
    // reopened per movement.
    const QSet<QString> outOfReports = ArticlesOutOfReports();
    PartyNames partyName;
    const qint16 st = WalkMovementsOfPeriod(o.fromKey, o.toKey, kListingPosition,
                                            [&](const StockMovementRecord& m, bool found) {
                                                if (!MovementPasses(o, m)) return;
                                                listing.add(m, partyName(m.partyCode),
                                                            outOfReports.contains(m.articleCode), !found);
                                            });
    // The pages are returned even when the walk failed, holding whatever was added before the
    // failure plus the closing lines.
    if (status) *status = st;
    return listing.finish();
}

// ---- the movements poured into the spreadsheet ----

QStringList MovementSheetHeaders() {
    return {QStringLiteral("Tipo mov."), QStringLiteral("Data"),      QStringLiteral("N. doc."),
            QStringLiteral("Cliente/Fornitore"), QStringLiteral("Codice"), QStringLiteral("Descrizione"),
            QStringLiteral("Quantità"),  QStringLiteral("Valore"),    QStringLiteral("Categoria"),
            QStringLiteral("Campo 1"),   QStringLiteral("Campo 2")};
}

qint16 MovementSheetRows(const MovementListingOptions& o, const ArticleFilter& articleFilter, const SheetRowSink& row) {
    PartyNames partyName;
    Table<ArticleRecord> ma("ma");
    // The result of this open is not checked here; each row tests isOpen, and an article that
    // cannot be read comes out as an empty record.
    ma.open(kSheetPosition);
    static const vmx::FieldSet<ArticleRecord> read(&ArticleRecord::description, &ArticleRecord::category,
                                                   &ArticleRecord::freeField1, &ArticleRecord::freeField2);
    // The same eleven-cell vector is rewritten and handed to `row` for every movement, so a sink
    // that keeps a row must copy it.
    SheetRow cells(11);
    return WalkMovementsOfPeriod(o.fromKey, o.toKey, kSheetPosition, [&](const StockMovementRecord& m, bool) {
        if (!MovementPasses(o, m)) return;
        const QString party = partyName(m.partyCode);
        // An article that cannot be read leaves its columns empty, never the
        // last read's values.
        ArticleRecord a;
        // An empty record has an empty category, so it is never left out as out-of-reports; it
        // passes only a filter whose three texts are all empty.
        if (!ma.isOpen() || ma.find(m.articleCode, a, read) != vmx::Ok) a = ArticleRecord();
        if (a.category == kOutOfReports || !articleFilter.matches(a)) return;
        cells[0] = SheetValue::Text(m.movementType);
        cells[1] = SheetValue::Text(FormatDateSlashes(KeyToDateDigits(m.movementDate)));
        cells[2] = SheetValue::Number(Val(m.documentNumber));
        cells[3] = SheetValue::Text(party);
        cells[4] = SheetValue::Text(m.articleCode);
        cells[5] = SheetValue::Text(a.description);
        cells[6] = SheetValue::Number(m.quantity);
        cells[7] = SheetValue::Number(m.value);
        cells[8] = SheetValue::Text(a.category);
        cells[9] = SheetValue::Text(a.freeField1);
        cells[10] = SheetValue::Text(a.freeField2);
        row(cells);
    });
}

}  // namespace wreports
