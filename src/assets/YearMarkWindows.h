#pragma once
// The twin windows that mark a year as depreciated across the asset register
// (AMMBENE) and cancel that mark (ANNAMM): one implementation, the two
// differing in their caption, their questions and the rows they act on.

#include "shared/Window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class YearMarkWindow : public windows::Form {
    Q_OBJECT
public:
    QLineEdit* text1;       // "Anno"
    QLineEdit* text2;       // "Categoria"
    QLineEdit* text3;       // "Classe"
    QLabel* Label4;
    QListWidget* List1;
    QPushButton* Command2;  // "&Registra"
    QPushButton* Command3;  // "&Visualizza"
    QPushButton* command1;  // "&Annulla"

    // "&Registra": the mark (or its cancellation) of the typed year.
    void MarkOrUnmark();
    // "&Visualizza": the rows the action would touch.
    void ListYearQuotas();

protected:
    YearMarkWindow(const char* name, const QString& title, bool mark, QWidget* parent);

private:
    // The typed year; 0 when the field is empty or the year is refused.
    int checkedYear();
    bool mark_;
};
