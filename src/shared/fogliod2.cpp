// The number format of the selected cells.

#include "shared/fogliod2.h"

#include "shared/Foglio.h"
#include "shared/WindowRegistry.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

fogliod2::fogliod2(QWidget* parent)
    : windows::Dialog({.name = "fogliod2", .title = QStringLiteral("Formato numero"), .twipsSize = {4500, 4140},
                       .placement = windows::Placement::Screen},
                      parent) {
    List1 = add<QListWidget>("List1", {180, 180, 4140, 2400});
    Label1 = add<QLabel>(nullptr, QStringLiteral("Formato "), {180, 2700, 4140, 270});
    text1 = add<sheet::SheetTextBox>("text1", {180, 2970, 4140, 360});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1440, 3540, 1380, 420});
    command1->setDefault(true);
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {2940, 3540, 1380, 420});
    connect(command1, &QPushButton::clicked, this, &fogliod2::accept);
    connect(Command2, &QPushButton::clicked, this, &fogliod2::reject);
    // Choosing a ready format copies it into the box, where it may be changed.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = List1->selectedItems();
        if (!chosen.isEmpty()) text1->setText(chosen.first()->text());
    });

    List1->addItems({QStringLiteral("general"), QStringLiteral("#"), QStringLiteral("0,0"), QStringLiteral("0,00"),
                     QStringLiteral("0,000"), QStringLiteral("#.###"), QStringLiteral("#.##0,0"),
                     QStringLiteral("#.##0,00")});
    // The box starts with the sheet's current number format. Without a window it stays empty.
    if (Foglio* f = SpreadsheetWindow()) text1->setText(f->F1Book1->numberFormat());
}

void fogliod2::accept() {
    // The text goes to the sheet as typed, with no check here. Without a window the dialog closes
    // and nothing changes.
    if (Foglio* f = SpreadsheetWindow()) f->F1Book1->setNumberFormat(text1->text());
    QDialog::accept();
}
