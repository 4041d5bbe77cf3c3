/*
 * Turns asset records into the fixed-pitch lines of the register's prints. The Compose functions
 * take records from the caller. The Build functions walk the register through AssetsReader,
 * reading only the fields the print uses, and feed each record to the same accumulator
 * (DepreciationSummary or AssetList), so both paths give the same lines. An accumulator takes
 * records through add in the order given and yields its lines at the end. Plan rows are read up to
 * a clamped last row; card and list totals are summed as Currency, while the summary adds doubles.
 */
#include "assets/AssetPrints.h"

#include "company/CompanyData.h"
#include "shared/State.h"
#include "shared/Table.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace assets {

namespace {

const QString kAmountMask = QStringLiteral("###,###,##0.00");
const QString kRateMask = QStringLiteral("#0.00");

// A value right-aligned in `width`, a longer one cut to its first characters.
QString right(const QString& text, int width) { return text.left(width).rightJustified(width); }
// Pads on the right, or cuts to the first `width` characters.
QString left(const QString& text, int width) { return text.left(width).leftJustified(width); }
QString amount(double v, int width) { return right(FormatNumber(v, kAmountMask), width); }
QString rate(double v, int width) { return right(FormatNumber(v, kRateMask), width); }

// A lastPlanRow outside the plan arrays is clamped, so no index leaves them; a negative one still
// reads row 0.
int lastRow(const AssetRecord& a) { return std::clamp<int>(a.lastPlanRow, 0, kMaxPlanRows - 1); }

class AssetsReader {
public:
    AssetsReader() : ba_("ba") {}
    // Every asset in description order, reading only `only`.
    template <class F> void each(const vmx::FieldSet<AssetRecord>* only, F&& f) {
        // When the archive cannot be made ready or opened, f is never called, and the print comes
        // out with no assets.
        if (EnsureAssetsArchive() != vmx::Ok || ba_.open(9722) != vmx::Ok) return;
        AssetRecord a;
        // A null `only` reads whole records; otherwise only the listed fields are filled.
        auto first = [&] { return only ? ba_.first(a, *only, nullptr, 1) : ba_.first(a, nullptr, 1); };
        auto next = [&] { return only ? ba_.next(a, *only, nullptr, 1) : ba_.next(a, nullptr, 1); };
        // The walk stops at the first status other than Ok, whether the end is reached or a read
        // fails.
        for (qint16 st = first(); st == vmx::Ok; st = next()) f(a);
        ba_.close(3008);
    }

private:
    Table<AssetRecord> ba_;
};

}  // namespace

QString AssetRule(int width) { return QString(width, QChar(0x00AF)); }

CardCompany CurrentCardCompany() {
    CardCompany c;
    CompanyRecord company;
    // When the company data cannot be loaded, every company line stays empty.
    if (company::LoadCompanyData(company)) c = {company.companyName, company.address, company.city, company.vatNumber};
    return c;
}

CardTotals AssetCardTotals(const AssetRecord& a) {
    CardTotals t;
    for (int i = 0; i <= lastRow(a); ++i) {
        const Currency q = Currency::fromDouble(a.yearTotal[i]);
        t.toDepreciate += q;
        if (a.depreciatedMark[i] == 1) t.depreciated += q;
    }
    t.residual = t.toDepreciate - t.depreciated;
    // The part below the cent, in ten-thousandths: what is left above the
    // floor of the residual in cents.
    const qint64 units = t.residual.units();
    // Floor division, also for negatives. Example: units 123456 (12.3456) gives cents 1234 and
    // below 56, under 60, so the residual becomes 12.3400. Units −123456 give cents −1235 and
    // below 44, so the residual becomes −12.3500.
    const qint64 cents = units >= 0 ? units / 100 : -((-units + 99) / 100);
    const qint64 below = units - cents * 100;
    if (below < 60) t.residual = Currency::fromUnits(units - below);
    return t;
}

QString CardTitle(const QString& description) {
    const QString title = QStringLiteral("SCHEDA BENE AMMORTIZZABILE: ") + description;
    // The title prefix is 28 characters long. A 5-character description gives (96 − 33) / 2 =
    // 31.5, which nearbyint rounds in the default mode to the even 32. Titles longer than 96 get
    // no blanks.
    const int blanks = int(std::nearbyint((96 - title.size()) / 2.0));
    return QString(std::max(blanks, 0), QLatin1Char(' ')) + title;
}

QStringList ComposeAssetCard(const AssetRecord& a, const CardOptions& o, const CardCompany& company) {
    QStringList out;
    const QString rule = AssetRule(96);
    out << rule << CardTitle(a.description);
    switch (o.numbering) {
    case CardNumbering::None: out << company.name; break;
    case CardNumbering::Signed:
        // A non-negative number gets a leading blank so its digits line up with a negative one's
        // minus: 7 prints as " 7", −7 as "-7".
        out << company.name.leftJustified(92) + (o.number < 0 ? QString::number(o.number)
                                                               : QLatin1Char(' ') + QString::number(o.number));
        break;
    case CardNumbering::YearSlash:
        // Number 0 leaves only the year and the slash.
        out << company.name.leftJustified(88) + o.fiscalYear + QLatin1Char('/') +
                   (o.number == 0 ? QString() : QString::number(o.number));
        break;
    }
    if (o.fullHeading) out << company.address << company.city << QStringLiteral("P.IVA ") + company.vatNumber;
    out << rule;
    out << QStringLiteral("Categoria: ") + left(a.category, 30) + QStringLiteral("  Classe: ") + a.assetClass;
    out << QStringLiteral("Data: ") + a.purchaseDate + QStringLiteral("  Rif. doc.: ") + a.documentRef;
    out << QStringLiteral("Importo: ") + left(FormatNumber(a.purchaseAmount, kAmountMask), 14) +
               QStringLiteral("Importo già amm.: ") + left(FormatNumber(a.amountAlreadyDepreciated, kAmountMask), 14) +
               QStringLiteral("Importo da amm.: ") + left(FormatNumber(a.amountToDepreciate, kAmountMask), 14);
    out << a.assetNote << QString();
    out << QStringLiteral("anno          costo  %ord. -ri+an  %tot.   quota ordin. %ant.   quota antic.   quota totale");
    // Each plan row is printed from its year and fixed widths; a year longer than expected shifts
    // the rest of its line.
    for (int i = 0; i <= lastRow(a); ++i) {
        QString line = QString::number(a.planYear[i]) + amount(a.planCost[i], 15) + rate(a.ordinaryPercent[i], 7) +
                       rate(a.adjustmentPercent[i], 7) + rate(a.totalPercent[i], 7) +
                       amount(a.ordinaryQuota[i], 15) + rate(a.anticipatedPercent[i], 6) +
                       amount(a.anticipatedQuota[i], 15) + amount(a.yearTotal[i], 15);
        if (a.depreciatedMark[i] == 1) line += QStringLiteral(" ammort.");
        out << line;
        // Only notes that are not blank get their own indented line.
        if (o.rowNotes && !a.planNote[i].trimmed().isEmpty()) out << QStringLiteral("     ") + a.planNote[i];
    }
    const CardTotals t = AssetCardTotals(a);
    out << QString();
    out << QStringLiteral("Importo da ammortizzare:") + amount(t.toDepreciate.toDouble(), 14);
    out << QStringLiteral("Importo ammortizzato:   ") + amount(t.depreciated.toDouble(), 14);
    out << QStringLiteral("Residuo da ammortizzare:") + amount(t.residual.toDouble(), 14);
    out << QString();
    if (a.disposedFlag == 1)
        out << QStringLiteral("Bene dismesso: ") + a.disposalDate + QLatin1Char(' ') + a.disposalNote;
    return out;
}

DepreciationSummary::DepreciationSummary(int year, SummaryGrouping g, bool onlyMarked)
    : year_(year), grouping_(g), onlyMarked_(onlyMarked) {}

void DepreciationSummary::add(const AssetRecord& a) {
    for (int i = 0; i <= lastRow(a); ++i) {
        // Rows of other years, and unmarked rows when onlyMarked is set, are skipped. One asset
        // may add several rows of the same year.
        if (a.planYear[i] != year_ || (onlyMarked_ && a.depreciatedMark[i] != 1)) continue;
        const double q = a.yearTotal[i];
        if (grouping_ == SummaryGrouping::General) {
            grand_ += q;
            continue;
        }
        const QString& name = grouping_ == SummaryGrouping::ByCategory ? a.category : a.assetClass;
        // Grouped by the name in capitals, so "Macchine" and "MACCHINE" share one group, shown
        // under the spelling seen first.
        const QString folded = name.toUpper();
        auto it = byName_.find(folded);
        if (it == byName_.end()) {
            // The map stores the index into groups_, so the lines keep the order in which groups
            // first appear.
            it = byName_.insert(folded, groups_.size());
            groups_.push_back(Group{name, 0});
        }
        groups_[*it].total += q;
    }
}

QStringList DepreciationSummary::lines() const {
    QStringList out;
    // Names are padded to 31 but not cut, so a longer name pushes its amount to the right.
    const auto line = [](const QString& name, double v) { return name.leftJustified(31) + amount(v, 14); };
    // The general summary is a single total line, with no dash line above it.
    if (grouping_ == SummaryGrouping::General) {
        out << line(QStringLiteral("Totale:"), grand_);
        return out;
    }
    double grand = 0;
    for (const Group& gr : groups_) {
        out << line(gr.name, gr.total);
        grand += gr.total;
    }
    out << QString(31, QLatin1Char(' ')) + QString(14, QLatin1Char('-'));
    out << line(QStringLiteral("Totale"), grand);
    return out;
}

QStringList ComposeDepreciationSummary(const std::vector<AssetRecord>& assets, int year, SummaryGrouping g,
                                       bool onlyMarked) {
    DepreciationSummary summary(year, g, onlyMarked);
    for (const AssetRecord& a : assets) summary.add(a);
    return summary.lines();
}

QStringList BuildDepreciationSummary(int year, SummaryGrouping g, bool onlyMarked) {
    // Built once; only the fields the summary reads are filled.
    static const vmx::FieldSet<AssetRecord> only{&AssetRecord::description, &AssetRecord::category,
                                                 &AssetRecord::assetClass,  &AssetRecord::lastPlanRow,
                                                 &AssetRecord::planYear,    &AssetRecord::yearTotal,
                                                 &AssetRecord::depreciatedMark};
    DepreciationSummary summary(year, g, onlyMarked);
    AssetsReader().each(&only, [&](const AssetRecord& a) { summary.add(a); });
    return summary.lines();
}

AssetList::AssetList(const AssetListOptions& o)
    : o_(o), rule_(AssetRule(88)),
      heading_{rule_, QString(33, QLatin1Char(' ')) + QStringLiteral("ELENCO BENI AMMORTIZZABILI "), o.companyName,
               rule_, QStringLiteral("Descrizione                    Da ammortizz.  Già ammortizz. Residuo da amm.")},
      page_(heading_) {}

void AssetList::add(const AssetRecord& a) {
    // Disposed assets are skipped unless withDisposed is set, and so is any asset the filter
    // rejects.
    if (!(o_.withDisposed || a.disposedFlag == 0) || !o_.filter.matches(a)) return;
    Currency toDepreciate, depreciated;
    for (int i = 0; i <= lastRow(a); ++i) {
        const Currency q = Currency::fromDouble(a.yearTotal[i]);
        toDepreciate += q;
        if (a.depreciatedMark[i] == 1) depreciated += q;
    }
    const Currency residual = toDepreciate - depreciated;
    total_ += toDepreciate;
    done_ += depreciated;
    rest_ += residual;
    QString line = left(a.description, 30) + amount(toDepreciate.toDouble(), 14) + amount(depreciated.toDouble(), 16) +
                   amount(residual.toDouble(), 16);
    if (a.disposedFlag == 1) line += QStringLiteral(" dismesso");
    page_ << line;
    ++counter_;
    if (o_.withNotes && !a.assetNote.trimmed().isEmpty()) {
        page_ << QStringLiteral("  ") + a.assetNote;
        ++counter_;
    }
    // counter_ includes the heading, and the break comes after the line that crosses the limit.
    // With 60 lines per page, 5 heading lines and 56 assets reach 61, so the page is closed with a
    // rule, a fresh heading starts the next page, and the counter returns to 5. An asset with a
    // note can overshoot by two.
    if (o_.linesPerPage > 0 && counter_ > o_.linesPerPage) {
        page_ << rule_;
        pages_ << page_;
        page_ = heading_;
        counter_ = 5;
    }
}

PrintPages AssetList::finish() {
    // The totals go on the current page; right after a break, that page holds only the heading.
    page_ << QString(30, QLatin1Char(' ')) + QString(46, QLatin1Char('-'));
    page_ << QString(30, QLatin1Char(' ')) + amount(total_.toDouble(), 14) + amount(done_.toDouble(), 16) +
                 amount(rest_.toDouble(), 16);
    pages_ << page_;
    // Clearing page_ leaves the accumulator spent; records added after this are not kept with the
    // returned pages.
    page_.clear();
    return pages_;
}

PrintPages ComposeAssetList(const std::vector<AssetRecord>& assets, const AssetListOptions& o) {
    AssetList list(o);
    for (const AssetRecord& a : assets) list.add(a);
    return list.finish();
}

PrintPages BuildAssetList(const AssetListOptions& o) {
    static const vmx::FieldSet<AssetRecord> only{&AssetRecord::description,  &AssetRecord::category,
                                                 &AssetRecord::assetClass,   &AssetRecord::assetNote,
                                                 &AssetRecord::disposedFlag, &AssetRecord::lastPlanRow,
                                                 &AssetRecord::yearTotal,    &AssetRecord::depreciatedMark};
    AssetList list(o);
    AssetsReader().each(&only, [&](const AssetRecord& a) { list.add(a); });
    return list.finish();
}

// Whole records, in the order the reader walks the register.
std::vector<AssetRecord> AssetsInOrder() {
    std::vector<AssetRecord> assets;
    AssetsReader().each(nullptr, [&](const AssetRecord& a) { assets.push_back(a); });
    return assets;
}

}  // namespace assets
