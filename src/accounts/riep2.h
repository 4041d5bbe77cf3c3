#pragma once
// riep2: prints the cost and revenue summary of a span of registration dates
// ("Stampa riepilogo generale").

#include "shared/Window.h"

class DateField;
class QCheckBox;
class QLabel;
class QPushButton;

class riep2 : public windows::Form {
    Q_OBJECT
public:
    explicit riep2(QWidget* parent = nullptr);

    // "OK": checks the dates, prints and unloads the window.
    void PrintGeneralSummary();

    QLabel* Label1;  // "Dalla data:"
    DateField* text1;
    QLabel* Label2;  // "Alla data:"
    DateField* text2;
    QCheckBox* Check1;      // "Anteprima di stampa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"
};
