// A second process for the tests that need one: holds a record lock, draws
// stock movements beside the test, or writes in bulk until it is killed.

#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/State.h"
#include "shared/archive/Records.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 4 && a[1] == QLatin1String("lock")) {
        vmx::Handle h = 0;
        if (vmx::VmxOpen(a[2], 0, 3, h, QString()) != 0) return 2;
        if (vmx::VmxLock(h, a[3]) != 0) return 3;
        std::printf("locked\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        if (line == "die") std::abort();  // dies holding the lock
        vmx::VmxUnlock(h, a[3]);
        vmx::VmxClose(h);
        return 0;
    }
    if (a.size() >= 7 && a[1] == QLatin1String("movements")) {
        G.DataPath = a[2];
        G.CompanyCode = a[3];
        G.FiscalYear = a[4];
        const int count = a[5].toInt();
        OpenCountersArchive();
        if (G.IsamStatus != 0) return 2;
        for (int i = 0; i < count; ++i) {
            rec::clear(G.mm.wb);
            G.mm.wb.articleCode = a[6] + QString::number(i);
            if (!AddStockMovement()) return 3;
        }
        CloseArchiveAt(G.pr, 4, 89);
        return 0;
    }
    if (a.size() >= 4 && a[1] == QLatin1String("bulk")) {
        vmx::Handle h = 0;
        if (vmx::VmxOpen(a[2], 0, 3, h, QString()) != 0) return 2;
        const int opSize = a[3].toInt();
        CounterRecord r;
        for (int op = 0;; ++op) {
            for (int i = 0; i < opSize; ++i) {
                r.counterValue = op;
                r.counterText = QStringLiteral("operazione %1 riga %2").arg(op).arg(i);
                vmx::VmxPut(h, QStringLiteral("%1").arg(op * opSize + i, 10, 10, QLatin1Char('0')), r, vmx::Add);
            }
            vmx::VmxFlush(h);
            std::printf("op %d\n", op);
            std::fflush(stdout);
        }
    }
    return 1;
}
