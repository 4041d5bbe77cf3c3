#pragma once
// RUBRICA: the telephone list of the customers or of the suppliers
// ("Rubrica"), copied on request to the spreadsheet window.

#include "shared/Window.h"

class QRadioButton;
class QToolButton;
class QTreeWidget;

class RUBRICA : public windows::Form {
    Q_OBJECT
public:
    explicit RUBRICA(QWidget* parent = nullptr);

    QRadioButton* Option1;  // "Clienti"
    QRadioButton* Option2;  // "Fornitori"
    QTreeWidget* XPLV1;
    QToolButton* command1;  // "Copia nel foglio elettronico"

    void FillAddressBook();
    void CopyAddressBookToSpreadsheet();

private:
    void SetUpAddressBookColumns();
};
