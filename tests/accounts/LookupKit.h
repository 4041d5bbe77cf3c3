#pragma once
// A small chart for the lookup and completion tests: names whose order by
// the name index mixes capitals and small letters, every kind among them.

#include "shared/State.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"

#include <QString>
#include <utility>
#include <vector>

namespace lookupkit {

// In the name index's order.
inline const std::vector<std::pair<QString, QString>>& Chart() {
    static const std::vector<std::pair<QString, QString>> chart = {
        {QStringLiteral("ACQUA"), QStringLiteral("m")},
        {QStringLiteral("Acquisti merci"), QStringLiteral("cc")},
        {QStringLiteral("BANCA"), QStringLiteral("cc")},
        {QStringLiteral("Bianchi Mario"), QStringLiteral("c")},
        {QStringLiteral("COSTI GENERALI"), QStringLiteral("m")},
        {QStringLiteral("Carta & cancelleria"), QStringLiteral("cc")},
        {QStringLiteral("ENERGIA"), QStringLiteral("cc")},
        {QStringLiteral("Rossi Spa"), QStringLiteral("f")},
        {QStringLiteral("SPESE"), QStringLiteral("m")},
        {QStringLiteral("TELEFONO"), QStringLiteral("cc")},
        {QStringLiteral("Verdi && figli"), QStringLiteral("c")},
        {QStringLiteral("acqua minerale"), QStringLiteral("cc")},
    };
    return chart;
}

// Stores the chart in the open chart of the test's company and year, the
// numbers given backwards so that the number order is not the name order.
inline void StoreChart() {
    int number = 90;
    for (const auto& [name, kind] : Chart()) {
        AccountRecord r;
        r.accountName = name;
        r.accountKind = kind;
        vmx::VmxPut(G.pc.handle, QStringLiteral("%1").arg(number--, 5, 10, QLatin1Char('0')), r, vmx::Add);
    }
    vmx::VmxFlush(G.pc.handle);
}

}  // namespace lookupkit
