// TRACMOD: prints the calibration grid of rows and columns to lay over
// pre-printed forms ("Stampa tracciato per modulo").
#include "layouts/TRACMOD.h"

#include "layouts/Type1Store.h"
#include "shared/ANTEP.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TRACMOD::TRACMOD(QWidget* parent)
    : windows::Form({.name = "TRACMOD", .title = QStringLiteral("Stampa tracciato per modulo"),
                     .twipsSize = {4680, 1980}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Numero di righe:"), {240, 270, 2160, 285});
    text1 = add<QLineEdit>("text1", {2520, 240, 840, 315});
    // Rows are held to 0–99 and columns to 0–999. Grid lines are at most 150 characters, so any
    // larger column count prints them whole.
    text1->setValidator(new QIntValidator(0, 99, text1));
    text1->setMaxLength(2);
    Label2 = add<QLabel>("Label2", QStringLiteral("Numero di colonne:"), {240, 720, 2160, 285});
    text2 = add<QLineEdit>("text2", {2520, 690, 840, 315});
    text2->setValidator(new QIntValidator(0, 999, text2));
    text2->setMaxLength(3);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1680, 1320, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3120, 1320, 1320, 405});
    connect(command1, &QPushButton::clicked, this, [this] { PrintCalibrationGrid(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void TRACMOD::PrintCalibrationGrid() {
    // An empty box reads as 0 through toInt. 0 rows gives no lines, so nothing prints and the
    // window stays open.
    const QStringList lines = layouts::CalibrationGridLines(text1->text().toInt(), text2->text().toInt());
    if (lines.isEmpty()) return;
    print::PrintDocument& doc = PreviewWindow().document();
    // Preview is off so the grid goes straight to the printer. The font, and its size only when
    // positive, are set before the first line, so every line uses them.
    doc.setPreview(false);
    doc.startDoc();
    doc.setFontName(G.PrinterFontName);
    if (G.PrinterFontSize > 0) doc.setFontSize(G.PrinterFontSize);
    for (const QString& line : lines) doc.printLine(line);
    doc.endDoc();  // goes to the printer
    // The window closes only after a grid was printed.
    closeWindow();
}

TAVRO_REGISTER_WINDOW(TRACMOD)
