// VARPROT: frees a protocol number of the purchase VAT register ("Variazione
// numero di protocollo registro iva acquisti").
#include "vat/registers/VARPROT.h"

#include "shared/Table.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "vat/registers/ProtocolChange.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {
constexpr int kProtocolOpenPosition = 23;
constexpr int kProtocolClosePosition = 42;
}  // namespace

VARPROT::VARPROT(QWidget* parent)
    : windows::Form({.name = "VARPROT", .title = QStringLiteral("Variazione numero di protocollo registro iva acquisti"),
                     .twipsSize = {6600, 1800}, .placement = windows::Placement::Area, .unloadOnClose = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Numero di protocollo da rendere libero:"), {240, 330, 3600, 255});
    text1 = add<QLineEdit>("text1", {3960, 300, 1200, 315});
    text1->setAlignment(Qt::AlignRight);
    text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), text1));
    command1 = add<QPushButton>("command1", QStringLiteral("&Varia"), {3480, 1080, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {5040, 1080, 1320, 405});

    connect(command1, &QPushButton::clicked, this, [this] { FreeProtocolNumber(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void VARPROT::FreeProtocolNumber() {
    const qint64 number = text1->text().toLongLong();
    if (number <= 0 || number > vat::kLastProtocol) {
        // Refused before any archive is touched: the beep of a number out of range.
        vat::FreeProtocolNumber(0, number);
        return;
    }
    Table<PurchaseRegisterLine> ia("ia");
    if (ia.open(kProtocolOpenPosition) != vmx::Ok) return;
    // The hourglass only while the lines move: the refusals come before it.
    bool busy = false;
    const vat::ProtocolChangeOutcome outcome = vat::FreeProtocolNumber(ia.handle(), number, nullptr, [&busy] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busy = true;
    });
    if (busy) QApplication::restoreOverrideCursor();
    ia.close(kProtocolClosePosition);
    if (outcome == vat::ProtocolChangeOutcome::Changed) text1->clear();
}

TAVRO_REGISTER_WINDOW(VARPROT)
