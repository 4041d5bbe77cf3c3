// SCELTAMO: the company's choice of print layout for each document type
// ("Scelta moduli di stampa").
#include "layouts/SCELTAMO.h"

#include "layouts/DocumentPrinting.h"
#include "layouts/Type1Store.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// One row of the window: index is the row's slot in Label1 and Combo1, type is the document type
// whose layout field the row reads and writes, and label is the text shown.
struct Box {
    int index;
    const char* type;
    const char* label;
};
// From top to bottom on the window.
const Box kBoxes[] = {
    {11, "of", "Offerta (Preventivo):"}, {1, "co", "Conferma ordine:"},  {2, "bv", "DDT (Bolla vend.):"},
    {3, "br", "Bolla reso:"},            {4, "fv", "Fattura vendita:"},  {5, "fa", "Fattura accomp.:"},
    {6, "nc", "Nota di credito:"},       {7, "or", "Ordine fornitore:"}, {8, "bc", "Bolla carico:"},
    {9, "rr", "Corrispett./ric.fisc.:"}, {10, "fp", "Scarico interno:"},
};

}  // namespace

SCELTAMO::SCELTAMO(QWidget* parent)
    : windows::Form({.name = "SCELTAMO", .title = QStringLiteral("Scelta moduli di stampa"), .twipsSize = {7800, 5400},
                     .placement = windows::Placement::Area, .unloadOnClose = true},
                    parent) {
    // Every box offers the same choices, and the stored assignment picks the current one for each
    // document type.
    const QStringList choices = layouts::LayoutChoices();
    const LayoutAssignment stored = layouts::ReadLayoutAssignment();
    int top = 180;
    for (const Box& b : kBoxes) {
        const QString name = QStringLiteral("Combo1(%1)").arg(b.index);
        Label1[size_t(b.index)] = windows::Make<QLabel>(this, QStringLiteral("Label1(%1)").arg(b.index));
        Label1[size_t(b.index)]->setText(QLatin1String(b.label));
        Label1[size_t(b.index)]->setGeometry(windows::TwipsRect{240, top + 30, 2160, 285}.pixels());
        QComboBox* c = windows::Make<QComboBox>(this, name);
        c->setGeometry(windows::TwipsRect{2400, top, 5160, 315}.pixels());
        c->setFont(QFont(QStringLiteral("Courier New"), 9));
        c->addItems(choices);
        // A choice that no longer names a stored layout starts empty.
        c->setCurrentIndex(c->findText(*layouts::LayoutChoiceField(stored, QLatin1String(b.type)), Qt::MatchExactly |
                                                                                                     Qt::MatchCaseSensitive));
        Combo1[size_t(b.index)] = c;
        // Rows are 400 twips apart, and the buttons go below the last row.
        top += 400;
    }
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {4800, top + 120, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {6240, top + 120, 1320, 405});
    connect(command1, &QPushButton::clicked, this, [this] { SaveLayoutAssignment(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
    // Tab order follows the screen: the offer box (slot 11) first, then slots 1 to 10.
    setTabOrder(Combo1[11], Combo1[1]);
    for (int i = 1; i < 10; ++i) setTabOrder(Combo1[size_t(i)], Combo1[size_t(i + 1)]);
}

void SCELTAMO::SaveLayoutAssignment() {
    LayoutAssignment a;
    // A fresh assignment is filled from the boxes, so each type gets its box's text, or an empty
    // text when nothing is chosen.
    for (const Box& b : kBoxes) {
        QComboBox* c = Combo1[size_t(b.index)];
        *layouts::LayoutChoiceField(a, QLatin1String(b.type)) = c->currentIndex() >= 0 ? c->currentText() : QString();
    }
    // The window closes also after a reported failure, as the operator
    // has been told; the stored record is then the old one.
    layouts::WriteLayoutAssignment(a);
    closeWindow();
}

TAVRO_REGISTER_WINDOW(SCELTAMO)
