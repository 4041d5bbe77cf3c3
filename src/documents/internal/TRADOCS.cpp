// TRADOCS: carries the pending offers, order confirmations and supplier
// orders of the previous year into the current one, once ("Trasferimento
// documenti sospesi").
#include "documents/internal/TRADOCS.h"

#include "deadlines/Transfer.h"
#include "documents/internal/PendingTransfer.h"
#include "shared/State.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// The constructor lays out the window in twips at fixed positions, centred on the screen.
TRADOCS::TRADOCS(QWidget* parent)
    : windows::Dialog({.name = "TRADOCS", .title = QStringLiteral("Trasferimento documenti sospesi"),
                       .twipsSize = {7260, 3900}, .placement = windows::Placement::Screen},
                      parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("ATTENZIONE"), {240, 180, 6780, 300});
    Label2 = add<QLabel>("Label2", QStringLiteral("L'operazione può essere effettuata una sola volta"),
                         {240, 510, 6780, 300});
    for (QLabel* l : {Label1, Label2}) l->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label3 = add<QLabel>("Label3", QStringLiteral("Trasferimento documenti sospesi dall'anno"), {240, 1050, 4440, 300});
    // Label4 shows the year before G.FiscalYear and Label6 the current one; both are bold, like
    // Label1.
    Label4 = add<QLabel>("Label4", deadlines::PreviousYearOf(G.FiscalYear), {4740, 1050, 600, 300});
    Label5 = add<QLabel>("Label5", QStringLiteral("all'anno"), {5400, 1050, 900, 300});
    Label6 = add<QLabel>("Label6", G.FiscalYear, {6360, 1050, 600, 300});
    for (QLabel* l : {Label4, Label6}) l->setFont(bold);
    Check2 = add<QCheckBox>("Check2", QStringLiteral("Offerte (preventivi)"), {1560, 1560, 3600, 285});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Conferme ordine"), {1560, 1890, 3600, 285});
    Check4 = add<QCheckBox>("Check4", QStringLiteral("Ordini a fornitori"), {1560, 2220, 3600, 285});
    // All three kinds start ticked, so OK transfers every kind unless one is cleared.
    for (QCheckBox* c : {Check2, Check1, Check4}) c->setChecked(true);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {2160, 2940, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3780, 2940, 1320, 405});

    // OK runs the transfer; Annulla closes the window as rejected.
    connect(command1, &QPushButton::clicked, this, [this] { TransferPendingDocuments(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
}

void TRADOCS::TransferPendingDocuments() {
    documents::PendingTransferChoice choice;
    choice.offers = Check2->isChecked();
    choice.orderConfirmations = Check1->isChecked();
    choice.supplierOrders = Check4->isChecked();
    bool busy = false;
    // The callback sets the wait cursor only if the transfer calls it, and busy records that, so
    // the cursor is restored only when an override was actually pushed.
    const documents::PendingTransferResult out = documents::TransferPendingDocuments(choice, [&busy] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busy = true;
    });
    if (busy) QApplication::restoreOverrideCursor();
    // Only the Transferred outcome accepts; every other outcome rejects, so the window closes
    // either way.
    if (out.outcome == documents::PendingTransferOutcome::Transferred)
        accept();
    else
        reject();
}

TAVRO_REGISTER_WINDOW(TRADOCS)
