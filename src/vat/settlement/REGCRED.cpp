// REGCRED: records the VAT balance brought in from the previous year
// ("Registrazione credito Iva anno precedente").
#include "vat/settlement/REGCRED.h"

#include "shared/EntryFields.h"
#include "shared/archive/Vmx.h"
#include "vat/settlement/BalanceEntryWindows.h"
#include "vat/settlement/PreviousYearCredit.h"

#include <QLabel>
#include <QPushButton>

// Wide enough for its caption in the title bar.
REGCRED::REGCRED(QWidget* parent)
    : windows::Form({.name = "REGCRED", .title = QStringLiteral("Registrazione credito Iva anno precedente"),
                     .twipsSize = {6000, 1500}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Importo:"), {240, 330, 1080, 255});
    text1 = settlement::MakeBalanceField(this, "text1", {1320, 300, 1920, 315}, 6);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {3120, 900, 1200, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4500, 900, 1200, 405});

    connect(command1, &QPushButton::clicked, this, [this] { RecordPreviousYearCredit(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void REGCRED::RecordPreviousYearCredit() {
    double amount = 0;
    if (!settlement::ReadBalanceField(text1, amount)) return;
    // A store that failed has been reported; the amount stays for another try.
    if (settlement::RecordPreviousYearCredit(amount) != vmx::Ok) return;
    closeWindow();
}

TAVRO_REGISTER_WINDOW(REGCRED)
