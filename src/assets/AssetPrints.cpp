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
QString left(const QString& text, int width) { return text.left(width).leftJustified(width); }
QString amount(double v, int width) { return right(FormatNumber(v, kAmountMask), width); }
QString rate(double v, int width) { return right(FormatNumber(v, kRateMask), width); }

int lastRow(const AssetRecord& a) { return std::clamp<int>(a.lastPlanRow, 0, kMaxPlanRows - 1); }

class AssetsReader {
public:
    AssetsReader() : ba_("ba") {}
    // Every asset in description order, reading only `only`.
    template <class F> void each(const vmx::FieldSet<AssetRecord>* only, F&& f) {
        if (EnsureAssetsArchive() != vmx::Ok || ba_.open(9722) != vmx::Ok) return;
        AssetRecord a;
        auto first = [&] { return only ? ba_.first(a, *only, nullptr, 1) : ba_.first(a, nullptr, 1); };
        auto next = [&] { return only ? ba_.next(a, *only, nullptr, 1) : ba_.next(a, nullptr, 1); };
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
    const qint64 cents = units >= 0 ? units / 100 : -((-units + 99) / 100);
    const qint64 below = units - cents * 100;
    if (below < 60) t.residual = Currency::fromUnits(units - below);
    return t;
}

QString CardTitle(const QString& description) {
    const QString title = QStringLiteral("SCHEDA BENE AMMORTIZZABILE: ") + description;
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
        out << company.name.leftJustified(92) + (o.number < 0 ? QString::number(o.number)
                                                               : QLatin1Char(' ') + QString::number(o.number));
        break;
    case CardNumbering::YearSlash:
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
    for (int i = 0; i <= lastRow(a); ++i) {
        QString line = QString::number(a.planYear[i]) + amount(a.planCost[i], 15) + rate(a.ordinaryPercent[i], 7) +
                       rate(a.adjustmentPercent[i], 7) + rate(a.totalPercent[i], 7) +
                       amount(a.ordinaryQuota[i], 15) + rate(a.anticipatedPercent[i], 6) +
                       amount(a.anticipatedQuota[i], 15) + amount(a.yearTotal[i], 15);
        if (a.depreciatedMark[i] == 1) line += QStringLiteral(" ammort.");
        out << line;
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

QStringList ComposeDepreciationSummary(const std::vector<AssetRecord>& assets, int year, SummaryGrouping g,
                                       bool onlyMarked) {
    struct Group {
        QString name;
        QString folded;
        double total = 0;
    };
    std::vector<Group> groups;
    QHash<QString, size_t> byName;
    double grand = 0;
    for (const AssetRecord& a : assets) {
        for (int i = 0; i <= lastRow(a); ++i) {
            if (a.planYear[i] != year || (onlyMarked && a.depreciatedMark[i] != 1)) continue;
            const double q = a.yearTotal[i];
            if (g == SummaryGrouping::General) {
                grand += q;
                continue;
            }
            const QString& name = g == SummaryGrouping::ByCategory ? a.category : a.assetClass;
            const QString folded = name.toUpper();
            auto it = byName.find(folded);
            if (it == byName.end()) {
                it = byName.insert(folded, groups.size());
                groups.push_back(Group{name, folded, 0});
            }
            groups[*it].total += q;
        }
    }
    QStringList out;
    const auto line = [](const QString& name, double v) { return name.leftJustified(31) + amount(v, 14); };
    if (g == SummaryGrouping::General) {
        out << line(QStringLiteral("Totale:"), grand);
        return out;
    }
    for (const Group& gr : groups) {
        out << line(gr.name, gr.total);
        grand += gr.total;
    }
    out << QString(31, QLatin1Char(' ')) + QString(14, QLatin1Char('-'));
    out << line(QStringLiteral("Totale"), grand);
    return out;
}

QStringList BuildDepreciationSummary(int year, SummaryGrouping g, bool onlyMarked) {
    static const vmx::FieldSet<AssetRecord> only{&AssetRecord::description, &AssetRecord::category,
                                                 &AssetRecord::assetClass,  &AssetRecord::lastPlanRow,
                                                 &AssetRecord::planYear,    &AssetRecord::yearTotal,
                                                 &AssetRecord::depreciatedMark};
    std::vector<AssetRecord> assets;
    AssetsReader().each(&only, [&](const AssetRecord& a) { assets.push_back(a); });
    return ComposeDepreciationSummary(assets, year, g, onlyMarked);
}

PrintPages ComposeAssetList(const std::vector<AssetRecord>& assets, const AssetListOptions& o) {
    const QString rule = AssetRule(88);
    const QStringList heading{
        rule, QString(33, QLatin1Char(' ')) + QStringLiteral("ELENCO BENI AMMORTIZZABILI "), o.companyName, rule,
        QStringLiteral("Descrizione                    Da ammortizz.  Già ammortizz. Residuo da amm.")};
    PrintPages pages;
    QStringList page = heading;
    int counter = 5;
    Currency total, done, rest;
    for (const AssetRecord& a : assets) {
        if (!(o.withDisposed || a.disposedFlag == 0) || !o.filter.matches(a)) continue;
        Currency toDepreciate, depreciated;
        for (int i = 0; i <= lastRow(a); ++i) {
            const Currency q = Currency::fromDouble(a.yearTotal[i]);
            toDepreciate += q;
            if (a.depreciatedMark[i] == 1) depreciated += q;
        }
        const Currency residual = toDepreciate - depreciated;
        total += toDepreciate;
        done += depreciated;
        rest += residual;
        QString line = left(a.description, 30) + amount(toDepreciate.toDouble(), 14) +
                       amount(depreciated.toDouble(), 16) + amount(residual.toDouble(), 16);
        if (a.disposedFlag == 1) line += QStringLiteral(" dismesso");
        page << line;
        ++counter;
        if (o.withNotes && !a.assetNote.trimmed().isEmpty()) {
            page << QStringLiteral("  ") + a.assetNote;
            ++counter;
        }
        if (o.linesPerPage > 0 && counter > o.linesPerPage) {
            page << rule;
            pages << page;
            page = heading;
            counter = 5;
        }
    }
    page << QString(30, QLatin1Char(' ')) + QString(46, QLatin1Char('-'));
    page << QString(30, QLatin1Char(' ')) + amount(total.toDouble(), 14) + amount(done.toDouble(), 16) +
                amount(rest.toDouble(), 16);
    pages << page;
    return pages;
}

PrintPages BuildAssetList(const AssetListOptions& o) {
    static const vmx::FieldSet<AssetRecord> only{&AssetRecord::description,  &AssetRecord::category,
                                                 &AssetRecord::assetClass,   &AssetRecord::assetNote,
                                                 &AssetRecord::disposedFlag, &AssetRecord::lastPlanRow,
                                                 &AssetRecord::yearTotal,    &AssetRecord::depreciatedMark};
    std::vector<AssetRecord> assets;
    AssetsReader().each(&only, [&](const AssetRecord& a) { assets.push_back(a); });
    return ComposeAssetList(assets, o);
}

std::vector<AssetRecord> AssetsInOrder() {
    std::vector<AssetRecord> assets;
    AssetsReader().each(nullptr, [&](const AssetRecord& a) { assets.push_back(a); });
    return assets;
}

}  // namespace assets
