#pragma once
// ANNMOVCA: deletes bank and cash movements listed from a date on, taking
// each out of its account's balance and reopening the deadlines it paid.

#include "shared/Window.h"

class DateField;
class QLabel;
class QListWidget;
class QPushButton;

class ANNMOVCA : public windows::Dialog {
    Q_OBJECT
public:
    explicit ANNMOVCA(QWidget* parent = nullptr);

    // Lists the movements from the date in text1 on.
    void FillDeletionList();
    // Asks once, then deletes every selected movement and lists again.
    void DeleteCashMovement();

    QLabel* Label1;         // "Dalla data:"
    DateField* text1;
    QLabel* Label11;        // the column captions
    QListWidget* List1;     // one line per movement, its key in the last 8 characters
    QPushButton* command1;  // "&Elimina"
    QPushButton* Command2;  // "&Annulla"
};
