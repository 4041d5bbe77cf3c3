// REGMOD6: asks the rows and columns of the centimetre grid ("Stampa tracciato").
#include "layouts/editors/REGMOD6.h"

#include "layouts/editors/EditorWindows.h"
#include "shared/State.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Each box takes at most two characters, so neither count can go above 99.
REGMOD6::REGMOD6(QWidget* parent)
    : windows::Dialog({.name = "REGMOD6", .title = QStringLiteral("Stampa tracciato"), .twipsSize = {3480, 1800},
                       .placement = windows::Placement::Screen, .unloadOnClose = true, .editMenu = true},
                      parent) {
    add<QLabel>("Label1", QStringLiteral("Righe:"), {240, 240, 1000, 285});
    text1 = add<QLineEdit>("text1", {1320, 210, 600, 315});
    add<QLabel>("Label2", QStringLiteral("Colonne:"), {240, 660, 1000, 285});
    text2 = add<QLineEdit>("text2", {1320, 630, 600, 315});
    layouts::editors::MakeNumberBox(text1, 0);
    layouts::editors::MakeNumberBox(text2, 0);
    text1->setMaxLength(2);
    text2->setMaxLength(2);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {240, 1140, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {1800, 1140, 1320, 405});
    // "OK" hands the typed counts to the grid print through the static fields and sets G.WorkIndex
    // to 1 so the caller knows to go on; an empty box reads as 0.
    connect(command1, &QPushButton::clicked, this, [this] {
        G.WorkIndex = 1;
        TraceGridRows = qint16(text1->text().toInt());
        TraceGridColumns = qint16(text2->text().toInt());
        accept();
    });
    // "Annulla" zeroes both counts and G.WorkIndex, so the caller sees that no grid was asked for.
    connect(Command2, &QPushButton::clicked, this, [this] {
        G.WorkIndex = 0;
        TraceGridRows = 0;
        TraceGridColumns = 0;
        reject();
    });
}

TAVRO_REGISTER_WINDOW(REGMOD6)
