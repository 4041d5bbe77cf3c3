// STAINV: the warehouse inventory ("Stampa inventario").
#include "warehouse/reports/STAINV.h"

#include "shared/print/ReportPrinter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace wreports;

STAINV::STAINV(QWidget* parent)
    : windows::Form({.name = "STAINV", .title = QStringLiteral("Stampa inventario"), .twipsSize = {6120, 4560},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true,
                     .editMenu = true},
                    parent) {
    filters = AddFilterFields(this, 240);
    auto* frame = add<QGroupBox>("Frame1", QStringLiteral("Valorizzazione"), {240, 1440, 3240, 1680});
    // The radio buttons are children of the frame, so they are exclusive within it, and their
    // positions are measured from the frame's corner.
    const auto option = [&](const char* name, const char* caption, int top) {
        return windows::Make<QRadioButton>(frame, name, QString::fromUtf8(caption), windows::TwipsRect{120, top, 3000, 285});
    };
    Option1 = option("Option1", "Ultimo prezzo acquisto", 300);
    Option2 = option("Option2", "Prezzo medio acquisto", 630);
    Option3 = option("Option3", "Prezzo medio vendita", 960);
    Option6 = option("Option6", "Costo medio ponderato", 1290);
    // Last purchase price is checked by default, which matches the fallback in PrintInventory.
    Option1->setChecked(true);
    // The boxes start just right of the frame, so that "Solo con esistenza
    // > 0" has room for its whole caption.
    Check2 = add<QCheckBox>("Check2", QStringLiteral("Solo con esistenza > 0"), {3600, 1560, 2460, 285});
    // Listing only articles with stock starts switched on.
    Check2->setChecked(true);
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {3600, 1920, 2460, 285});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1560, 3480, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3120, 3480, 1320, 405});
    connect(command1, &QPushButton::clicked, this, [this] { PrintInventory(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void STAINV::PrintInventory() {
    InventoryOptions o;
    o.filter = filters.filter();
    // Option1 is never tested: any state other than Option2, Option3 or Option6 being checked
    // falls back to the last purchase price.
    o.valuation = Option2->isChecked()   ? InventoryValuation::AveragePurchasePrice
                  : Option3->isChecked() ? InventoryValuation::AverageSalePrice
                  : Option6->isChecked() ? InventoryValuation::WeightedAverageCost
                                         : InventoryValuation::LastPurchasePrice;
    o.onlyInStock = Check2->isChecked();
    // The inventory is built and printed in one step, with the preview box choosing between
    // preview and printing.
    print::PrintComposedPages(BuildInventory(o, CurrentReportContext()), Check1->isChecked(), windowTitle());
    // After printing, the focus returns to the filter fields for another run.
    filters.text2->setFocus();
}

TAVRO_REGISTER_WINDOW(STAINV)
