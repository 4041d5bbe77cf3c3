// The print settings of the spreadsheet window's sheet.

#include "shared/FOGLIO2.h"

#include "shared/Foglio.h"
#include "shared/WindowRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Lays the dialog out in twips and fills it from the spreadsheet window's sheet. When there is no
// such window, the fields stay empty and neither orientation is checked.
FOGLIO2::FOGLIO2(QWidget* parent)
    : windows::Dialog({.name = "FOGLIO2", .title = QStringLiteral("Impostazioni stampa"), .twipsSize = {6300, 3420},
                       .placement = windows::Placement::Screen},
                      parent) {
    using windows::Make;
    Label1 = add<QLabel>(nullptr, QStringLiteral("Intestazione"), {180, 180, 5940, 270});
    text1 = add<sheet::SheetTextBox>("text1", {180, 450, 5940, 360});
    Label2 = add<QLabel>(nullptr, QStringLiteral("Piè di pagina"), {180, 930, 5940, 270});
    text2 = add<sheet::SheetTextBox>("text2", {180, 1200, 5940, 360});
    // The two orientation buttons share this frame as their parent, so checking one unchecks the
    // other.
    auto* frame = add<QGroupBox>(nullptr, {180, 1680, 3750, 960});
    Option7 = Make<QRadioButton>(frame, "Option7", QStringLiteral("Orientamento orizzontale"), {150, 120, 3510, 330});
    Option8 = Make<QRadioButton>(frame, "Option8", QStringLiteral("Orientamento verticale"), {150, 510, 3510, 330});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Stampa griglia"), {4170, 1860, 1950, 330});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {3240, 2850, 1380, 420});
    // As the default button, OK is triggered by Enter.
    command1->setDefault(true);
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4740, 2850, 1380, 420});
    connect(command1, &QPushButton::clicked, this, &FOGLIO2::accept);
    connect(Command2, &QPushButton::clicked, this, &FOGLIO2::reject);

    // Load: the sheet's settings as they are.
    if (Foglio* f = SpreadsheetWindow()) {
        text1->setText(f->F1Book1->printHeader());
        text2->setText(f->F1Book1->printFooter());
        (f->F1Book1->printLandscape() ? Option7 : Option8)->setChecked(true);
        Check1->setChecked(f->F1Book1->printGridLines());
    }
}

// Writes the dialog's values back to the sheet, then closes. Annulla goes to reject and writes
// nothing.
void FOGLIO2::accept() {
    if (Foglio* f = SpreadsheetWindow()) {
        f->F1Book1->setPrintHeader(text1->text());
        f->F1Book1->setPrintFooter(text2->text());
        // When neither button is checked, because there was no sheet when the dialog opened, the
        // orientation stays as it is.
        if (Option7->isChecked()) f->F1Book1->setPrintLandscape(true);
        if (Option8->isChecked()) f->F1Book1->setPrintLandscape(false);
        f->F1Book1->setPrintGridLines(Check1->isChecked());
    }
    QDialog::accept();
}
