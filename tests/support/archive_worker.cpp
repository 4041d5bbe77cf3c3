// A second process for the tests that need one: holds a record lock, draws
// stock movements beside the test, or writes in bulk until it is killed.

#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/State.h"
#include "shared/archive/Records.h"

#include <QCoreApplication>
#include <QThread>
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
        // As the program does when it goes back to its event loop: the lock
        // stays, the database is free for the others.
        vmx::commitAll();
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
            StockMovementRecord m;
            m.articleCode = a[6] + QString::number(i);
            QString key;
            if (AddStockMovement(G.pr.handle, m, key) != 0) return 3;
        }
        CloseArchiveAt(G.pr, 4, 89);
        return 0;
    }
    if (a.size() >= 6 && a[1] == QLatin1String("cross")) {
        // Rounds of one operation each: the counter "conto" of the first
        // archive, then of the second, each under its record lock.
        vmx::Handle first = 0, second = 0;
        if (vmx::VmxOpen(a[2], 0, 3, first, QString()) != 0) return 2;
        if (vmx::VmxOpen(a[3], 0, 3, second, QString()) != 0) return 2;
        const int rounds = a[4].toInt();
        for (int i = 0; i < rounds; ++i) {
            vmx::Operation op;
            for (vmx::Handle h : {first, second}) {
                const QString key = QStringLiteral("conto");
                while (vmx::VmxLock(h, key) == vmx::RecordLocked) QThread::msleep(1);
                CounterRecord c;
                QString f, p;
                if (vmx::VmxGet(h, 0, vmx::Find, key, f, p, c) > 1) return 4;
                c.counterValue += 1;
                c.counterText = a[5];
                if (vmx::VmxPut(h, key, c, vmx::Store) != 0) return 5;
                vmx::VmxUnlock(h, key);
            }
            if (op.commit() != 0) return 6;
        }
        vmx::VmxClose(first);
        vmx::VmxClose(second);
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
