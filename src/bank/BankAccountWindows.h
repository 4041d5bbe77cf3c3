#pragma once
// What the bank account and movement windows share: the account's fields on
// their two tabs, the colours of the tabs, the account lists.

#include "bank/AccountList.h"
#include "shared/records/BankAccountRecord.h"

#include <QString>
#include <vector>

class AmountField;
class DateField;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTextEdit;
class QWidget;

namespace bank {

// The fields of the registration and change windows: "Dati" and "Note" of
// the tab control `TabPro1`, placed at `top` twips on `window`.
struct BankAccountFields {
    void build(QWidget* window, int top);
    // The typed fields into `r` (the name as typed: the save trims it).
    void read(BankAccountRecord& r) const;
    void show(const BankAccountRecord& r);
    // Empties every field and shows "Dati" with the focus on the name.
    void clear();

    QTabWidget* TabPro1 = nullptr;
    QLineEdit* text1 = nullptr;  // "Descrizione"
    QLineEdit* text2 = nullptr;  // "Indirizzo"
    QLineEdit* text3 = nullptr;  // "Città"
    QLineEdit* text4 = nullptr;  // "Numero conto corrente"
    QLineEdit* text5 = nullptr;  // "Abi"
    QLineEdit* text6 = nullptr;  // "Cab"
    QLineEdit* text7 = nullptr;  // "Telefono"
    QLineEdit* text9 = nullptr;  // the second telephone line, under text7
    QLineEdit* text8 = nullptr;  // "Fax"
    QTextEdit* RichTextBox1 = nullptr;  // "Note"
};

// Adds a page to `tabs`.
QWidget* AddTabPage(QTabWidget* tabs, const QString& title);
// The window background of the parameters on a tab control: the main
// window's picture and the colour of the style (1, 2 or 3).
void StyleTabs(QTabWidget* tabs);
// A fixed-pitch font for entry fields and lists.
QFont FixedPitchFont();

// Fills `combo` with the accounts' names, each carrying its key; nothing is
// chosen afterwards.
void FillAccountCombo(QComboBox* combo, const std::vector<AccountName>& accounts);
// The key of the account chosen in `combo`; empty when none.
QString ChosenAccountKey(const QComboBox* combo);
// An editable list that completes the name being typed.
void MakeCompletingCombo(QComboBox* combo);

// Leaving the date of a movement: an untouched field takes today's date,
// then the date is tested (any year); false when refused (the test has told
// the operator).
bool CompleteDateField(DateField* field);
// An amount field's value; a text that is no amount beeps, says "Importo non
// valido" and answers false.
bool CommitAmountField(const AmountField* field, double& value);
// Beeps and shows an entry error of the movement windows (title "Errore").
void TellEntryError(const QString& text);

}  // namespace bank
