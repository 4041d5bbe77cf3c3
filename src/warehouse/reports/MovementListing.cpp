#include "warehouse/reports/MovementListing.h"

#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

namespace wreports {

using print::LeftIn;
using print::MacronRule;
using print::RightIn;

namespace {

constexpr int kListingPosition = 1710;
constexpr int kDateIndex = 2;

QString Amount(double v, int width) { return RightIn(ReportNumber(v), width); }

}  // namespace

MovementListing::MovementListing(const MovementListingOptions& o, const ReportContext& ctx)
    : o_(o),
      pages_(
          [ctx](int page) {
              return QStringList{MacronRule(95),
                                 QStringLiteral("Data: ") + ctx.today + QString(18, QLatin1Char(' ')) +
                                     QStringLiteral("MOVIMENTI DI MAGAZZINO") + QString(31, QLatin1Char(' ')) +
                                     QStringLiteral("Pag.  ") + QString::number(page),
                                 ctx.companyName, MacronRule(95),
                                 QStringLiteral("   Data       N.doc. Cliente/Fornitore              Articolo            Quantità        Valore")};
          },
          MacronRule(95), ctx.linesPerPage) {
    o_.articleCode = o_.articleCode.toUpper();
}

bool MovementListing::passes(const StockMovementRecord& m) const {
    return (o_.type.isEmpty() || m.movementType == o_.type) && m.movementDate >= o_.fromKey &&
           (o_.articleCode.isEmpty() || m.articleCode.toUpper() == o_.articleCode) &&
           (!o_.byParty || m.partyCode == o_.partyCode);
}

void MovementListing::add(const StockMovementRecord& m, const QString& partyName, const QString& articleCategory,
                          bool pageTest) {
    if (articleCategory == kOutOfReports) return;
    pages_.line(LeftIn(m.movementType, 2) + QLatin1Char(' ') + FormatDateSlashes(KeyToDateDigits(m.movementDate)) +
                    QLatin1Char(' ') + RightIn(FormatNumber(Val(m.documentNumber), QStringLiteral("######")), 6) +
                    QLatin1Char(' ') + LeftIn(partyName, 31) + LeftIn(m.articleCode, 14) + Amount(m.quantity, 14) +
                    Amount(m.value, 14),
                pageTest);
    quantity_ += m.quantity;
    value_ += m.value;
}

Pages MovementListing::finish() {
    pages_.closing({MacronRule(95), QStringLiteral("Totale quantità:") + Amount(quantity_, 15),
                    QStringLiteral("Totale valore:  ") + Amount(value_, 15), MacronRule(95)});
    return pages_.pages();
}

Pages BuildMovementListing(const MovementListingOptions& o, const ReportContext& ctx, qint16* status) {
    MovementListing listing(o, ctx);
    Table<StockMovementRecord> mm("mm");
    Table<ArticleRecord> ma("ma");
    Table<AccountRecord> pc("pc");
    qint16 st = mm.open(kListingPosition);
    if (st == vmx::Ok) {
        ma.open(kListingPosition);
        pc.open();
        const vmx::FieldSet<AccountRecord> nameOnly(&AccountRecord::accountName);
        const vmx::FieldSet<ArticleRecord> categoryOnly(&ArticleRecord::category);
        StockMovementRecord m;
        const auto take = [&](bool pageTest) {
            if (!listing.passes(m)) return;
            // What cannot be read leaves its column empty, never the last
            // read's value.
            AccountRecord party;
            const QString name =
                !m.partyCode.isEmpty() && pc.find(m.partyCode, party, nameOnly) == vmx::Ok ? party.accountName : QString();
            ArticleRecord article;
            const QString category =
                ma.isOpen() && ma.find(m.articleCode, article, categoryOnly) == vmx::Ok ? article.category : QString();
            listing.add(m, name, category, pageTest);
        };
        if (mm.find(o.fromKey, m, kDateIndex) == vmx::Ok && m.movementDate <= o.toKey) take(false);
        while (mm.next(m, nullptr, kDateIndex) == vmx::Ok && m.movementDate <= o.toKey) take(true);
    }
    if (status) *status = st;
    return listing.finish();
}

}  // namespace wreports
