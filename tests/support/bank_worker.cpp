// A second workstation for the bank tests: posts movements to one account
// through the movement entry's writer, beside the test and beside another
// such worker.
//   bank_worker <data dir> <company> <year> <count> <account> in|out
// Movement i carries (i % 13) + 0.25 as its incoming or outgoing amount.

#include "bank/Movements.h"
#include "shared/Catalogue.h"
#include "shared/State.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 7) return 1;
    G.DataPath = a[1];
    G.CompanyCode = a[2];
    G.FiscalYear = a[3];
    const int count = a[4].toInt();
    const bool incoming = a[6] == QLatin1String("in");
    OpenCountersArchive();
    if (G.IsamStatus != 0) return 2;
    for (int i = 0; i < count; ++i) {
        const double amount = (i % 13) + 0.25;
        QString key;
        if (bank::RegisterCashMovement(a[5], QStringLiteral("20240315"), a[6] + QString::number(i),
                                       incoming ? amount : 0, incoming ? 0 : amount, key) != 0) {
            std::fprintf(stderr, "movement %d failed\n", i);
            return 3;
        }
    }
    return 0;
}
