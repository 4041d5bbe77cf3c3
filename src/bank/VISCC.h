#pragma once
// VISCC: shows a bank account's data and balance ("Conto corrente").

#include "shared/Window.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QTextEdit;

class VISCC : public windows::Form {
    Q_OBJECT
public:
    explicit VISCC(QWidget* parent = nullptr);

    QComboBox* Combo1;  // the accounts by name, the cash on hand left out
    QTabWidget* TabPro1;
    // The values under "Descrizione", "Indirizzo", "Città", "Numero conto
    // corrente", "Abi", "Cab", "Telefono" (and the second line under it),
    // "Fax" and "Saldo".
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label19;
    QLabel* Label18;
    QLabel* Label20;
    QTextEdit* RichTextBox1;

    void FillBankAccountList();
    // A choice in Combo1.
    void ShowBankAccount();
};
