// STAMOVM: the stock movements of a period ("Stampa movimenti di magazzino").
#include "warehouse/reports/STAMOVM.h"

#include "shared/print/ReportPrinter.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QPushButton>

using namespace wreports;

// The MovementWindow base supplies the period and option fields and the OK button; only the
// preview box is added here.
STAMOVM::STAMOVM(QWidget* parent)
    : MovementWindow("STAMOVM", QStringLiteral("Stampa movimenti di magazzino"), {7200, 4200}, 0, parent) {
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima"), {5040, 1800, 1920, 285});
    // The preview box goes between the last option and OK in the tab order.
    QWidget::setTabOrder(Option6, Check1);
    QWidget::setTabOrder(Check1, command1);
    connect(command1, &QPushButton::clicked, this, [this] { PrintStockMovements(); });
}

void STAMOVM::PrintStockMovements() {
    MovementListingOptions o;
    // takeRun fills the options from the fields; when it returns false nothing is printed.
    if (!takeRun(o)) return;
    print::PrintComposedPages(BuildMovementListing(o, CurrentReportContext()), Check1->isChecked(), windowTitle());
}

TAVRO_REGISTER_WINDOW(STAMOVM)
