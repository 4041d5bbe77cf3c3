// The stock movement entry.
#include "warehouse/MovementEntry.h"

#include "accounts/Accounts.h"
#include "shared/Numbers.h"
#include "shared/Table.h"

namespace warehouse {

// The array's order is the order of the window's options, so an option's index picks its type:
// "ca" and "rf" take a supplier (kind "f", lookup "ricerca3"), while "sc", "rc" and "sg" take a
// customer (kind "c", "ricerca2").
const std::array<MovementTypeInfo, 5>& EntryMovementTypes() {
    static const QString supplier = QStringLiteral("Fornitore"), customer = QStringLiteral("Cliente");
    static const std::array<MovementTypeInfo, 5> types = {{
        {QStringLiteral("ca"), supplier, QStringLiteral("f"), QStringLiteral("ricerca3")},
        {QStringLiteral("sc"), customer, QStringLiteral("c"), QStringLiteral("ricerca2")},
        {QStringLiteral("rc"), customer, QStringLiteral("c"), QStringLiteral("ricerca2")},
        {QStringLiteral("rf"), supplier, QStringLiteral("f"), QStringLiteral("ricerca3")},
        {QStringLiteral("sg"), customer, QStringLiteral("c"), QStringLiteral("ricerca2")},
    }};
    return types;
}

// The table is opened for each call, and `out` is assigned only when the search succeeds, so a
// failed lookup leaves the caller's previous party as it was.
qint16 FindPartyByName(const QString& name, MovementParty& out) {
    Table<AccountRecord> pc("pc");
    if (const qint16 st = pc.open(); st != vmx::Ok) return st;
    MovementParty found;
    const qint16 st = accounts::FindAccountByName(pc.handle(), name, found.account, &found.code);
    if (st == vmx::Ok) out = found;
    return st;
}

qint16 ReadPartyAgain(const QString& code, MovementParty& out) {
    Table<AccountRecord> pc("pc");
    if (const qint16 st = pc.open(); st != vmx::Ok) return st;
    MovementParty found;
    found.code = code;
    // An empty code gives NotFound without searching the table.
    const qint16 st = code.isEmpty() ? qint16(vmx::NotFound) : pc.find(code, found.account);
    if (st == vmx::Ok) out = found;
    return st;
}

bool PartyFitsType(const AccountRecord& party, const MovementTypeInfo& type) {
    return party.accountKind == type.partyKind;
}

// Only positive values get an explicit sign: 10 gives "+10", -5 gives "-5" and 0 gives "0".
QString PercentageText(qint16 percentage) {
    return percentage > 0 ? QStringLiteral("+%1").arg(percentage) : QString::number(percentage);
}

std::optional<std::array<QString, 3>> PresetPercentages(const AccountRecord& party, const MovementTypeInfo& type) {
    // Only the customer types ("sc", "rc", "sg") can preset percentages, and only when the party's
    // flag is exactly 1.
    if (type.partyKind != QLatin1String("c") || party.autoDiscountFlag != 1) return std::nullopt;
    return std::array<QString, 3>{PercentageText(party.discount1), PercentageText(party.discount2),
                                  PercentageText(party.discount3)};
}

std::optional<double> PresetPrice(const ArticleRecord& article, const AccountRecord& party,
                                  const MovementTypeInfo& type) {
    if (type.code != QLatin1String("sc") && type.code != QLatin1String("ca")) return std::nullopt;
    const int list = party.priceListNumber;
    // List 0 is accepted here and reads entry 0 of the price array.
    if (list < 0 || list > 50) return std::nullopt;
    return article.priceList[std::size_t(list)];
}

// Each percentage applies to the running value: price 10, quantity 3, "+10", "-5", "0" gives 30,
// then 33, then 31.35, then 31.35.
double MovementValue(double price, double quantity, const std::array<QString, 3>& percentages) {
    double v = price * quantity;
    for (const QString& p : percentages) v = v + v * PercentageValue(p) / 100;
    return v;
}

StockMovementRecord EntryMovement(const MovementTypeInfo& type, const QString& dateKey, const QString& documentNumber,
                                  const ArticleRecord& article, double quantity, double value,
                                  const MovementParty& party) {
    StockMovementRecord m;
    m.movementType = type.code;
    m.movementDate = dateKey;
    m.documentNumber = documentNumber;
    m.articleCode = article.articleCode;
    m.quantity = quantity;
    m.value = value;
    m.partyCode = party.code;
    m.partyProvince = party.account.province;
    m.articleCategory = article.category;
    return m;
}

}  // namespace warehouse
