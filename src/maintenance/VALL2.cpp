// The index rebuild window.
#include "maintenance/VALL2.h"

#include "maintenance/Rebuild.h"
#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

VALL2::VALL2(QWidget* parent)
    : windows::Dialog({.name = "VALL2", .title = QStringLiteral("Ricostruzione indici archivi"), .twipsSize = {7800, 5400},
                       .placement = windows::Placement::Screen},
                      parent) {
    List1 = add<QListWidget>("List1", {120, 120, 7440, 4320});
    // The monospace hint picks a fixed-width fallback when Courier New is missing.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    List1->setFont(courier);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1800, 4620, 1335, 375});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4560, 4620, 1335, 375});
    connect(command1, &QPushButton::clicked, this, &VALL2::run);
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void VALL2::run() {
    // On "Vista" the run is short: the bank and sales-offer archives are not ensured, and
    // RunRebuild gets shortRun.
    const bool shortRun = G.WindowsVersionName == QLatin1String("Vista");
    List1->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!shortRun) {
        EnsureBankArchives();
        EnsureSalesOffersArchive();
    }
    // Only archives with a handle are closed, but all five are reopened at the end, whether or not
    // they were open before.
    if (G.dataz.handle) CloseArchiveAt(G.dataz, 3, 3701);
    if (G.civa.handle) CloseArchiveAt(G.civa, 9, 3702);
    if (G.ct.handle) CloseArchiveAt(G.ct, 2, 3703);
    if (G.pc.handle) CloseArchiveAt(G.pc, 1, 3704);
    if (G.pr.handle) CloseArchiveAt(G.pr, 4, 3705);
    const ArchivePaths paths = ArchivePaths::current();
    const maintenance::RebuildRun result = maintenance::RunRebuild(paths, shortRun);
    List1->addItems(result.lines);
    // The wait cursor ends before the reload and the message, so the message box does not show it.
    QApplication::restoreOverrideCursor();
    maintenance::ReloadByCopy(paths);
    if (result.errors == 0) {
        ShowMessage(QStringLiteral("La ricostruzione degli indici è stata effettuata"), MsgInformation, QString());
    } else {
        Beep();
        ShowMessage(QStringLiteral("Ci sono errori negli archivi. Rilanciare di nuovo la ricostruzione degli indici e "
                                   "verificare se il problema si risolve."),
                    MsgInformation, QStringLiteral("Attenzione"));
    }
    // The archives are reopened in a different order from the one they were closed in.
    OpenArchiveAt(G.civa, QStringLiteral("civa"), 9, 3707);
    OpenArchiveAt(G.dataz, QStringLiteral("dataz"), 3, 3708);
    OpenArchiveAt(G.ct, QStringLiteral("ct"), 2, 3709);
    OpenArchiveAt(G.pc, QStringLiteral("pc"), 1, 3710);
    OpenArchiveAt(G.pr, QStringLiteral("pr"), 4, 3711);
    // The log line gets "(errori)" when any archive failed.
    G.PendingLogText = QStringLiteral("Effettuata ricostruzione indici ") +
                       (result.errors > 0 ? QStringLiteral("(errori)") : QString());
    AppendErrorLog();
    // With errors the window stays open, its lines still shown, so the operator can rerun as the
    // message asks.
    if (result.errors == 0) closeWindow();
}

TAVRO_REGISTER_WINDOW(VALL2)
