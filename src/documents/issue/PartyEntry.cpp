/*
 * Sorts the issue window's document-type options into their party rules. Options 5, 11 and 12 take
 * a supplier account, 13 takes any account, and every other option takes a customer. The
 * completion kind and the lookup list follow the same split.
 */
#include "documents/issue/PartyEntry.h"


namespace documents {

bool IsSupplierDocument(int option) { return option == 5 || option == 11 || option == 12; }

bool PartyFitsDocument(const QString& accountKind, int option) {
    if (option == 13) return true;
    if (IsSupplierDocument(option)) return accountKind == QLatin1String("f") || accountKind == QLatin1String("ag");
    return accountKind == QLatin1String("c");
}

QStringList PartyCompletionKinds(int option) {
    return {IsSupplierDocument(option) ? QStringLiteral("f") : QStringLiteral("c")};
}

QString PartyLookupWindow(int option) {
    return IsSupplierDocument(option) ? QStringLiteral("ricerca3") : QStringLiteral("ricerca2");
}

// The post code and city share the third line; an empty post code leaves a leading blank.
std::array<QString, 3> PartyLines(const AccountRecord& party) {
    return {party.nameLine2, party.address, party.postCode + QLatin1Char(' ') + party.city};
}

}  // namespace documents
