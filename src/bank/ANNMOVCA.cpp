// ANNMOVCA: deletes bank and cash movements listed from a date on, taking
// each out of its account's balance and reopening the deadlines it paid.
#include "bank/ANNMOVCA.h"

#include "bank/MovementDeletion.h"
#include "bank/BankAccountWindows.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Leaving the date field lists the movements from that date on. "&Elimina" asks once, deletes
// every selected line by the key read from its text, and lists again from the same date.
ANNMOVCA::ANNMOVCA(QWidget* parent)
    : windows::Dialog({.name = "ANNMOVCA", .title = QStringLiteral("Annullamento movimenti cassa"),
                       .twipsSize = {11520, 6600}, .placement = windows::Placement::Screen, .unloadOnClose = true,
                       .editMenu = true},
                      parent) {
    // The captions and the list share one 9-point fixed-pitch font, so the caption spacing matches
    // the column positions in the lines.
    const QFont fixed = bank::FixedPitchFont(9);
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla data:"), {240, 300, 1200, 255});
    text1 = add<DateField>("text1", {1440, 240, 1440, 315});
    // The captions stand over their columns of the list's fixed-pitch lines.
    Label11 = add<QLabel>("Label11",
                          QStringLiteral("Data") + QString(7, QLatin1Char(' ')) + QStringLiteral("Descrizione") +
                              QString(38, QLatin1Char(' ')) + QStringLiteral("Dare") + QString(7, QLatin1Char(' ')) +
                              QStringLiteral("Avere"),
                          {240, 780, 11040, 255});
    Label11->setFont(fixed);
    Label11->setTextFormat(Qt::PlainText);
    List1 = add<QListWidget>("List1", {240, 1080, 11040, 4500});
    List1->setFont(fixed);
    // Extended selection lets one "&Elimina" delete several movements at once.
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    command1 = add<QPushButton>("command1", QStringLiteral("&Elimina"), {8040, 5820, 1500, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {9780, 5820, 1500, 405});
    // The indent is set once the list exists: it shifts the captions by the list's frame width
    // plus 2 pixels.
    Label11->setIndent(List1->frameWidth() + 2);

    // The mask is preset on every entry. There is no untouched rule, so an empty date becomes
    // today's when the field is left. Each departure then refills the list.
    bank::UseDateField(text1, {.presetOnEveryEntry = true, .untouched = {}, .left = [this] { FillDeletionList(); }});
    connect(command1, &QPushButton::clicked, this, [this] { DeleteCashMovement(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void ANNMOVCA::FillDeletionList() {
    List1->clear();
    List1->addItems(bank::DeletionList(DateToKey(text1->dateText())));
}

void ANNMOVCA::DeleteCashMovement() {
    // The question comes before the selection is read. With nothing selected, a "yes" passes an
    // empty key list and the list is simply refilled.
    if (ShowMessage(QStringLiteral("Cancellare il movimento selezionato?"), MsgYesNoDefaultNo,
                    QStringLiteral("Attenzione")) != AnswerYes)
        return;
    QStringList keys;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) keys << bank::KeyOfDeletionLine(List1->item(i)->text());
    // The wait cursor covers only the deletion, and it is restored before the list is rebuilt.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bank::DeleteMovements(keys);
    QApplication::restoreOverrideCursor();
    FillDeletionList();
}

TAVRO_REGISTER_WINDOW(ANNMOVCA)
