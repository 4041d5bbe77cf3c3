// STASCOR: the articles below their minimum stock ("Stampa articoli fuori scorta").
#include "warehouse/reports/STASCOR.h"

#include "shared/print/ReportPrinter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace wreports;

// Unlike the other report windows here, Escape closes this one.
STASCOR::STASCOR(QWidget* parent)
    : windows::Form({.name = "STASCOR", .title = QStringLiteral("Stampa articoli fuori scorta"),
                     .twipsSize = {4800, 2880}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .escapeCloses = true, .editMenu = true},
                    parent) {
    filters = AddFilterFields(this, 240);
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima"), {1920, 1500, 2400, 285});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {840, 2040, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {2400, 2040, 1320, 405});
    connect(command1, &QPushButton::clicked, this, [this] { PrintBelowMinimumStock(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void STASCOR::PrintBelowMinimumStock() {
    // The listing is built from the filter fields at each click, then shown in preview when the
    // box is ticked or sent to the printer otherwise.
    print::PrintComposedPages(BuildBelowMinimum(filters.filter(), CurrentReportContext()), Check1->isChecked(),
                              windowTitle());
    // Focus returns to the filter's text2 field, ready for the next run.
    filters.text2->setFocus();
}

TAVRO_REGISTER_WINDOW(STASCOR)
