// A second workstation for the warehouse tests: posts stock movements of
// one article through the posting routine, beside the test and beside
// another such worker.
//   warehouse_worker <data dir> <company> <year> <count> <article> <type>
// Movement i moves (i % 7) + 1 at a value of (i % 5) + 0.25.
// With the type "sold" it runs the sold-articles report <count> times instead:
//   warehouse_worker <data dir> <company> <year> <count> <customer or -> sold <from> <to>
// (dates "yyyymmdd"), each run's pages written out, a line "\f" after each page.
// With the type "update" it raises price list 1 of every article by 10 %
// <count> times, with "rebuild" it rebuilds the progressives <count> times:
//   warehouse_worker <data dir> <company> <year> <count> - update|rebuild
// Every mode writes "ready" before its work begins and "wait" the first time
// it waits for a lock another workstation holds.

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Counters.h"
#include "shared/Errors.h"
#include "shared/archive/Vmx.h"
#include "warehouse/PriceLists.h"
#include "warehouse/Rebuild.h"
#include "warehouse/StockPosting.h"
#include "warehouse/reports/SoldArticles.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 7) return 1;
    G.DataPath = a[1];
    G.CompanyCode = a[2];
    G.FiscalYear = a[3];
    const int count = a[4].toInt();
    OpenCountersArchive();
    if (G.IsamStatus != 0) return 2;
    if (a[6] == QLatin1String("sold") && a.size() >= 9) {
        wreports::SoldArticlesOptions o;
        o.fromKey = o.fromText = a[7];
        o.toKey = o.toText = a[8];
        o.byCustomer = a[5] != QLatin1String("-");
        if (o.byCustomer) o.customerCode = o.customerName = a[5];
        for (int i = 0; i < count; ++i) {
            qint16 st = -1;
            const wreports::Pages pages =
                wreports::BuildSoldArticles(o, {QStringLiteral("13/12/2026"), QStringLiteral("Rossi S.r.l."), 60}, &st);
            if (st != 0) return 4;
            for (const QStringList& page : pages) std::fputs((page.join(QLatin1Char('\n')) + QStringLiteral("\n\f\n")).toUtf8().constData(), stdout);
        }
        return 0;
    }
    const auto waiting = [] {
        static bool told = false;
        if (told) return;
        told = true;
        std::fputs("wait\n", stdout);
        std::fflush(stdout);
    };
    vmx::setWaitHooks({.started = waiting, .between = {}, .ended = {}});
    setLockWaitHook(waiting);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    if (a[6] == QLatin1String("update") || a[6] == QLatin1String("rebuild")) {
        for (int i = 0; i < count; ++i) {
            const qint16 st = a[6] == QLatin1String("update")
                                  ? warehouse::UpdatePriceList(1, {}, {10, 0, 0, warehouse::PriceListRounding::None})
                                  : warehouse::RebuildStockProgressives().status;
            if (st != 0) return 4;
        }
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        StockMovementRecord m;
        m.movementType = a[6];
        m.movementDate = QStringLiteral("20240315");
        m.documentNumber = a[6] + QString::number(i);
        m.articleCode = a[5];
        m.quantity = (i % 7) + 1;
        m.value = (i % 5) + 0.25;
        QString key;
        const qint16 st = warehouse::PostStockMovement(G.pr.handle, m, {1170, 1171, 0, 0}, key);
        if (st != 0) {
            // What the posting answered and what it wrote in the error log,
            // for a failure seen once in a while on a loaded machine.
            QFile log(ErrorLogPath());
            const QByteArray logged = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray("(no error log)");
            std::fprintf(stderr, "movement %d failed: status %d\n%s\n", i, int(st), logged.constData());
            return 3;
        }
    }
    return 0;
}
