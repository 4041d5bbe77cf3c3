// RIEPBENE: the year's depreciation summed over the register, in general or
// by category or class ("Riepilogo ammortamenti").
#include "assets/RIEPBENE.h"

#include "assets/AssetPrints.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/ReportPrinter.h"

#include <QCheckBox>
#include <QFont>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace assets;

// The year accepts at most four digits through the validator and starts at G.FiscalYear.
// "Generale" is the default grouping. OK only shows the summary, and "Stampa" prints it.
RIEPBENE::RIEPBENE(QWidget* parent)
    : windows::Form({.name = "RIEPBENE", .title = QStringLiteral("Riepilogo ammortamenti"), .twipsSize = {6240, 5400},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    add<QLabel>("Label1", QStringLiteral("Anno"), {240, 120, 900, 240});
    text1 = add<QLineEdit>("text1", QString(), {240, 360, 900, 315});
    text1->setMaxLength(4);
    text1->setValidator(new QIntValidator(0, 9999, text1));
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Generale"), {1440, 120, 2000, 315});
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Per categoria"), {1440, 480, 2000, 315});
    Option3 = add<QRadioButton>("Option3", QStringLiteral("Per classe"), {1440, 840, 2000, 315});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Solo beni effettivamente ammortizzati"), {240, 1260, 5000, 315});
    List1 = add<QListWidget>("List1", QString(), {240, 1680, 5760, 2880});
    // Courier New is a fixed-pitch font, so lines laid out by character count keep their columns
    // in the list.
    List1->setFont(QFont(QStringLiteral("Courier New"), 10));
    Command3 = add<QPushButton>("Command3", QStringLiteral("OK"), {480, 4740, 1560, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Stampa"), {2280, 4740, 1560, 405});
    command1 = add<QPushButton>("command1", QStringLiteral("&Annulla"), {4080, 4740, 1560, 405});
    Option1->setChecked(true);
    text1->setText(G.FiscalYear);
    connect(Command3, &QPushButton::clicked, this, [this] { ShowSummary(); });
    connect(Command2, &QPushButton::clicked, this, [this] { PrintSummary(); });
    connect(command1, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void RIEPBENE::BuildDepreciationSummary() {
    List1->clear();
    // Option2 is tested before Option3. When neither is checked the grouping is General.
    const SummaryGrouping g = Option2->isChecked()   ? SummaryGrouping::ByCategory
                              : Option3->isChecked() ? SummaryGrouping::ByClass
                                                     : SummaryGrouping::General;
    // The year is taken straight from the field. An empty field converts to 0, and this path makes
    // no range check of its own.
    List1->addItems(assets::BuildDepreciationSummary(text1->text().toInt(), g, Check1->isChecked()));
}

void RIEPBENE::ShowSummary() {
    List1->clear();
    // An empty year leaves the list cleared, without a beep.
    if (text1->text().isEmpty()) return;
    const int year = text1->text().toInt();
    // Only years 1940 to 2100 inclusive are accepted. For example, 1939 beeps, puts focus back in
    // the year and leaves the list empty.
    if (year < 1940 || year > 2100) {
        Beep();
        text1->setFocus();
        return;
    }
    BuildDepreciationSummary();
}

void RIEPBENE::PrintSummary() {
    // An empty list is built from the current fields first. A list already shown is printed
    // exactly as shown.
    if (List1->count() == 0) BuildDepreciationSummary();
    // Straight to the printer: this print has no preview.
    print::ReportPrinter printer(false);
    printer.begin();
    printer.document().setDocName(windowTitle());
    // The listing starts with the year line and a blank line, then copies each list item in order.
    printer.document().printLine(QStringLiteral("Ammortamento anno: ") + text1->text());
    printer.document().printLine(QString());
    for (int i = 0; i < List1->count(); ++i) printer.document().printLine(List1->item(i)->text());
    printer.finish();
}

TAVRO_REGISTER_WINDOW(RIEPBENE)
