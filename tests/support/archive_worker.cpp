// A second process for the tests that need one: holds a record lock, draws
// stock movements beside the test, writes in bulk or posts operations until it
// is killed, makes archives until it is killed, leaves a hot journal, holds
// a named lock, installs beside another, or keeps a company year open as a
// running program does, or holds a bulk rewrite open until it is told, or
// writes stopped between its first read and its first write until it is told.

#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/Installer.h"
#include "shared/State.h"
#include "shared/archive/Records.h"
#include "shared/records/ArticleRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <poll.h>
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
    if (a.size() >= 5 && a[1] == QLatin1String("workstation")) {
        // A running program on the data folder: the company register and the
        // chosen year open, until a line comes.
        G.DataPath = a[2];
        G.CompanyCode = a[3];
        G.FiscalYear = a[4];
        OpenCompanyRegister();
        OpenYearControlArchive();
        if (G.IsamStatus != 0) return 2;
        vmx::commitAll();
        std::printf("open\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        CloseMainArchives();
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
    if (a.size() >= 5 && a[1] == QLatin1String("rewriting")) {
        // A bulk rewrite of the articles under way on another workstation:
        // one operation holding the lock of the whole article archive and the
        // writers' lock, an article written, until a line comes (or a minute
        // passes, so that a test that never answers does not hang); then it
        // commits.
        //   archive_worker rewriting <data dir> <company> <year>
        const ArchivePaths paths{a[2], a[3], a[4]};
        vmx::Handle ma = 0;
        if (vmx::VmxOpen(paths.archive(QStringLiteral("ma")), 0, 3, ma, QString()) != 0) return 2;
        vmx::Operation op;
        if (LockArchiveWithRetry(ma) != 0) return 3;
        ArticleRecord r;
        r.articleCode = QStringLiteral("RISCRITTO");
        r.description = QStringLiteral("Scritto dall'altra postazione");
        if (vmx::VmxPut(ma, r.articleCode, r, vmx::Store) != 0) return 4;
        std::printf("rewriting\n");
        std::fflush(stdout);
        pollfd in{0, POLLIN, 0};
        const bool answered = ::poll(&in, 1, 60000) == 1;
        if (op.commit() != 0) return 5;
        vmx::VmxClose(ma);
        return answered ? 0 : 9;
    }
    if (a.size() >= 4 && a[1] == QLatin1String("holdacross")) {
        // Outside any operation: locks record "k" of the first archive, lets
        // a commit point pass while holding it, then writes under it.
        vmx::Handle h = 0;
        if (vmx::VmxOpen(a[2], 0, 3, h, QString()) != 0) return 2;
        if (LockWithRetry(h, QStringLiteral("k")) != 0) return 3;
        vmx::commitAll();
        std::printf("locked\n");
        std::fflush(stdout);
        QThread::msleep(std::stoi(a[3].toStdString()));
        CounterRecord c;
        c.counterText = QStringLiteral("fuori");
        if (vmx::VmxPut(h, QStringLiteral("k"), c, vmx::Store) != 0) return 4;
        vmx::VmxUnlock(h, QStringLiteral("k"));
        vmx::VmxClose(h);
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
    if (a.size() >= 5 && a[1] == QLatin1String("post")) {
        // Operations of five records over three archives of two scopes: the
        // counter "posting" (pr) gives the operation's number n, three stock
        // movements (mm) and one asset (ba) carry it.  Every operation stands
        // whole or not at all, so the counter tells what the others hold.
        const ArchivePaths paths{a[2], a[3], a[4]};
        vmx::Handle pr = 0, mm = 0, ba = 0;
        if (vmx::VmxOpen(paths.archive(QStringLiteral("pr")), 0, 3, pr, QString()) != 0) return 2;
        if (vmx::VmxOpen(paths.archive(QStringLiteral("mm")), 0, 3, mm, QString()) != 0) return 2;
        if (vmx::VmxOpen(paths.archive(QStringLiteral("ba")), 0, 3, ba, QString()) != 0) return 2;
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) {
            vmx::Operation op;
            CounterRecord c;
            QString f, p;
            if (vmx::VmxGet(pr, 0, vmx::Find, QStringLiteral("posting"), f, p, c) > vmx::NotFound) return 3;
            const qint32 n = c.counterValue + 1;
            if (n > 99999) return 4;  // the asset keys are five digits
            c.counterValue = n;
            c.counterText = QStringLiteral("operazione %1").arg(n);
            if (vmx::VmxPut(pr, QStringLiteral("posting"), c, vmx::Store) != 0) return 5;
            for (int i = 0; i < 3; ++i) {
                StockMovementRecord m;
                m.movementType = QStringLiteral("ca");
                m.documentNumber = QString::number(n);
                m.articleCode = QStringLiteral("ART%1").arg(i);
                m.quantity = i + 1;
                if (vmx::VmxPut(mm, QStringLiteral("%1").arg(3 * (n - 1) + i, 8, 10, QLatin1Char('0')), m, vmx::Add) != 0)
                    return 5;
            }
            AssetRecord b;
            b.description = QStringLiteral("bene dell'operazione %1").arg(n);
            b.purchaseAmount = n;
            if (vmx::VmxPut(ba, QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')), b, vmx::Add) != 0) return 5;
            if (op.commit() != 0) return 6;
            std::printf("op %d\n", n);
            std::fflush(stdout);
        }
    }
    if (a.size() >= 3 && a[1] == QLatin1String("create")) {
        // Companies made one after the other: the year's archives with their
        // first counter in one operation, then the company's archives, each a
        // creation of its own.
        for (int i = 0;; ++i) {
            const ArchivePaths paths{a[2], QStringLiteral("C%1").arg(i), QStringLiteral("2024")};
            {
                vmx::Operation op;
                for (const char* code : {"ct", "pc", "pr"})
                    if (CreateArchive(QLatin1String(code), paths.archive(QLatin1String(code))) != 0) return 3;
                vmx::Handle pr = 0;
                if (vmx::VmxOpen(paths.archive(QStringLiteral("pr")), 0, 3, pr, QString()) != 0) return 2;
                CounterRecord c;
                c.counterValue = 50;
                if (vmx::VmxPut(pr, QStringLiteral("conto"), c, vmx::Add) != 0) return 5;
                vmx::VmxClose(pr);
                if (op.commit() != 0) return 6;
            }
            for (const char* code : {"ssmod", "ba"})
                if (CreateArchive(QLatin1String(code), paths.archive(QLatin1String(code))) != 0) return 3;
            std::printf("made %d\n", i);
            std::fflush(stdout);
        }
    }
    if (a.size() >= 4 && a[1] == QLatin1String("namedlock")) {
        // Holds the lock named a[3] on the lock file a[2] until a line comes.
        vmx::NamedLock lock;
        if (lock.tryLock(a[2], a[3]) != 0) return 2;
        std::printf("locked\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        return 0;
    }
    if (a.size() >= 3 && a[1] == QLatin1String("hot")) {
        // Writes records of a[2] in one operation until SQLite, short of
        // cache, has synced the journal and begun writing the database; then
        // waits to be killed, leaving a hot journal.
        vmx::Handle h = 0;
        if (vmx::VmxOpen(a[2], 0, 3, h, QString()) != 0) return 2;
        const vmx::Layout layout = *vmx::layoutOf(h);
        const int keyLength = vmx::keyLengthOf(h);
        const QString journal = vmx::databaseFile(a[2]) + QStringLiteral("-journal");
        const QString text(2000, QLatin1Char('x'));
        vmx::Operation op;
        for (int i = 0;; ++i) {
            const QString key = QString::number(i).rightJustified(keyLength, QLatin1Char('0'));
            if (key.size() > keyLength) return 4;
            const qint16 st = vmx::VmxPutFields(h, key, vmx::Store, [&](vmx::FieldSink& s) {
                for (const vmx::FieldDef& f : layout.fields) {
                    if (f.count > 0) s.array("[]");
                    else if (f.type == '$') s.text(text);
                    else if (f.type == '#') s.real(i);
                    else s.integer(1);
                }
            });
            if (st != 0) return 5;
            QFile j(journal);
            if (j.open(QIODevice::ReadOnly) && j.read(1) != QByteArray(1, '\0') && j.size() > 0) break;
        }
        std::printf("synced\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        return 0;
    }
    if (a.size() >= 4 && a[1] == QLatin1String("firstwrite")) {
        // A workstation writing an asset in the assets archive a[2], made
        // first when it is not there: its operation reads the archive a[3]
        // (taking the writers' byte of the folder), then looks for a[2] in
        // its database (reading that database too), and stops there, between
        // its first read and its first write, until a line comes.  It says
        // what the write and the commit answered.
        //   archive_worker firstwrite <assets archive> <archive read first>
        vmx::DatabaseUse database(a[2], true);
        vmx::Handle first = 0;
        if (database.status() != 0 || vmx::VmxOpen(a[3], 0, 3, first, QString()) != 0) return 2;
        vmx::Operation op;
        CounterRecord c;
        QString f, p;
        if (vmx::VmxGet(first, 0, vmx::Find, QStringLiteral("conto"), f, p, c) > vmx::NotFound) return 3;
        const bool there = vmx::archiveExists(a[2]);
        std::printf("read\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        qint16 st = there ? qint16(0) : CreateArchive(QStringLiteral("ba"), a[2]);
        vmx::Handle assets = 0;
        if (st == 0) st = vmx::VmxOpen(a[2], 0, 3, assets, QString());
        AssetRecord b;
        b.description = QStringLiteral("scritto");
        if (st == 0) st = vmx::VmxPut(assets, QStringLiteral("00001"), b, vmx::Store);
        std::printf("wrote %d\n", st);
        std::printf("committed %d\n", op.commit());
        std::fflush(stdout);
        return 0;
    }
    if (a.size() >= 4 && a[1] == QLatin1String("install")) {
        // Started beside another on the same folder: both begin at the word "go".
        std::printf("ready\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        const QStringList errors = InstallArchives(a[2], a[3]);
        for (const QString& e : errors) std::printf("%s\n", qPrintable(e));
        return errors.isEmpty() ? 0 : 7;
    }
    return 1;
}
