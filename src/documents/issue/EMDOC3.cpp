// The VAT code pick of the document windows.
#include "documents/issue/EMDOC3.h"

#include "documents/issue/VatCodePick.h"
#include "shared/State.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

EMDOC3::EMDOC3(QWidget* parent)
    : windows::Dialog({.name = "EMDOC3", .title = QStringLiteral("Inserimento manuale codice Iva"),
                       .twipsSize = {5610, 2760}, .placement = windows::Placement::Screen,
                       .flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint},
                      parent) {
    Label1 = add<QLabel>("Label1",
                         QStringLiteral("ATTENZIONE: i codici iva degli articoli inseriti nel documento saranno "
                                        "sostituiti con quello di seguito selezionato. Se vengono aggiunti nuovi "
                                        "articoli questa operazione deve essere ripetuta."),
                         {240, 120, 5130, 1095});
    // Word wrap keeps the long warning inside its box, and plain text keeps its words from ever
    // being read as markup.
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    Label8 = add<QLabel>("Label8", QStringLiteral("Codice Iva"), {240, 1380, 1200, 255});
    Combo1 = add<QComboBox>("Combo1", {1560, 1320, 1695, 315});
    command2 = add<QPushButton>("command2", QStringLiteral("OK"), {1080, 2040, 1335, 375});
    Command1 = add<QPushButton>("Command1", QStringLiteral("&Annulla"), {3000, 2040, 1335, 375});

    Combo1->addItems(documents::PickableVatCodes());
    Combo1->setCurrentIndex(-1);  // nothing chosen until the operator picks
    // With no item picked the combo's current text is empty, so OK then leaves WorkKey empty, just
    // as Annulla does; the caller cannot tell the two apart by WorkKey alone.
    connect(command2, &QPushButton::clicked, this, [this] {
        G.WorkKey = Combo1->currentText();
        accept();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        G.WorkKey.clear();
        reject();
    });
}

// result() is Accepted only after OK has called accept(), so the check keeps the code OK stored in
// WorkKey from being cleared here; any other close leaves WorkKey empty.
void EMDOC3::closeEvent(QCloseEvent* e) {
    // The close box chooses nothing.
    if (result() != QDialog::Accepted) G.WorkKey.clear();
    QDialog::closeEvent(e);
}

TAVRO_REGISTER_WINDOW(EMDOC3)
