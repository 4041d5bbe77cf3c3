// anpc1: the confirmation of the deletion of an entry of the chart of accounts.
#include "accounts/anpc1.h"

#include "accounts/AccountEntry.h"
#include "accounts/anpc.h"
#include "shared/State.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The dialog only shows the name; OK deletes whatever entry G.CurrentKey names and then closes.
// Either button ends with closeWindow, and anpc, which opened this dialog modally, closes itself
// afterwards if it still exists.
anpc1::anpc1(QWidget* parent)
    : windows::Dialog({.name = "anpc1", .title = QStringLiteral("Annullamento voce del piano dei conti"),
                       .twipsSize = {4800, 1680}, .placement = windows::Placement::Screen, .unloadOnClose = true},
                      parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Conferma annullamento:"), {240, 240, 4320, 255});
    Label2 = add<QLabel>("Label2", {240, 540, 4320, 255});
    // Plain text, so a name holding markup characters is shown exactly as typed.
    Label2->setTextFormat(Qt::PlainText);
    // The name is copied from an open "anpc" window when one is found; opened without it, the
    // label stays empty.
    if (auto* from = qobject_cast<anpc*>(windows::find(QStringLiteral("anpc")))) Label2->setText(from->text1->text());
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1680, 1020, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3240, 1020, 1320, 405});

    // Deletion comes before the close, so by the time anpc regains control the entry is already
    // gone.
    connect(command1, &QPushButton::clicked, this, [this] {
        accounts::DeleteChartAccount(G.CurrentKey);
        closeWindow();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

TAVRO_REGISTER_WINDOW(anpc1)
