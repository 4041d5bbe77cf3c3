// ELENBENE: prints the list of the assets with what each has to depreciate,
// has depreciated and has left ("Stampa elenco beni ammortizzabili").
#include "assets/ELENBENE.h"

#include "assets/AssetPrints.h"
#include "shared/State.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/ReportPrinter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace assets;

// Sizes and positions are in twips. The window keeps no state between prints; every click reads
// the fields again.
ELENBENE::ELENBENE(QWidget* parent)
    : windows::Form({.name = "ELENBENE", .title = QStringLiteral("Stampa elenco beni ammortizzabili"),
                     .twipsSize = {5400, 3600}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    add<QLabel>("Label2", QStringLiteral("Categoria"), {240, 120, 4800, 240});
    text2 = add<QLineEdit>("text2", QString(), {240, 360, 4800, 315});
    add<QLabel>("Label3", QStringLiteral("Classe"), {240, 720, 4800, 240});
    text3 = add<QLineEdit>("text3", QString(), {240, 960, 4800, 315});
    Check2 = add<QCheckBox>("Check2", QStringLiteral("Anche beni dimessi"), {240, 1440, 4000, 315});
    Check4 = add<QCheckBox>("Check4", QStringLiteral("Stampa note"), {240, 1800, 4000, 315});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {240, 2160, 4000, 315});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1200, 2880, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {2760, 2880, 1320, 405});
    connect(command1, &QPushButton::clicked, this, [this] { PrintAssetList(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// Category and class go to the filter exactly as typed. Lines per page come from the global
// settings and the company name from the current company card. BuildAssetList composes all the
// pages before anything is printed, and the "Anteprima di stampa" check decides whether they are
// shown as a preview, with the window title passed along.
void ELENBENE::PrintAssetList() {
    AssetListOptions o;
    o.filter = RegisterFilter{text2->text(), text3->text()};
    o.withDisposed = Check2->isChecked();
    o.withNotes = Check4->isChecked();
    o.linesPerPage = G.PrintLinesPerPage;
    o.companyName = CurrentCardCompany().name;
    const PrintPages pages = BuildAssetList(o);
    print::PrintComposedPages(pages, Check1->isChecked(), windowTitle());
}

TAVRO_REGISTER_WINDOW(ELENBENE)
