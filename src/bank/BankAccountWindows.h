#pragma once
// What the bank account and movement windows share: the account's fields on
// their two tabs, the colours of the tabs, the account lists, the date fields
// and the checks made when a field is left.

#include "bank/AccountList.h"
#include "shared/EntryFields.h"
#include "shared/records/BankAccountRecord.h"

#include <QFont>
#include <QString>
#include <functional>
#include <vector>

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

// The fixed-pitch font of the bank windows' fields, lists and grids.
QFont FixedPitchFont(int pointSize = 10);

// Fills `combo` with the accounts' names, each carrying its key; nothing is
// chosen afterwards.
void FillAccountCombo(QComboBox* combo, const std::vector<AccountName>& accounts);
// The key of the account chosen in `combo`; empty when none.
QString ChosenAccountKey(const QComboBox* combo);
// An editable account box that completes the name being typed (the name
// begun as typed first, then one begun in other letters), filled with
// `accounts`, nothing chosen.  Its text names the account a movement is
// posted to through AccountIndexOfName, the one a view shows through
// AccountIndexOfText.
void SetUpAccountChoice(QComboBox* combo, const std::vector<AccountName>& accounts);

// The checks of a bank window's fields.  A save runs its own checks in its
// own order: it first drops the check queued by the click that left a
// field, so that no message comes twice.
class EntryChecks : public FieldChecks {
public:
    using FieldChecks::FieldChecks;
    void add(QWidget* field, std::function<bool()> check);
    // Forgets the check of the field just left, without running it.
    void dropPending();

private:
    bool muted_ = false;
};

// How a bank window's date field behaves.  Coming back from another window
// or from the edit pop-up menu is not entering the field, and going to them
// is not leaving it.
struct DateFieldRules {
    // On every entry the text becomes the mask with the fiscal year,
    // whatever it held; when false, it is set so once, now.
    bool presetOnEveryEntry = true;
    // On leaving, the date an untouched field (the empty mask or the mask
    // with the year) becomes; none: today's.
    std::function<QString()> untouched;
    // Runs after, on leaving.
    std::function<void()> left;
    // When given, the date is tested (any year) as one of these checks when
    // the field is left; the focus they put back enters it again.
    EntryChecks* checks = nullptr;
};
void UseDateField(DateField* field, DateFieldRules rules);

// The save's test of a movement date: an untouched field takes today's
// date, then the date is tested (any year); false when refused (the test
// has told the operator).
bool CompleteDateField(DateField* field);
// The print windows' test of their two dates at "OK" (any year): false, with
// the focus on the first that is refused; `first` and `last` get their keys.
bool DateSpanKeys(DateField* from, DateField* to, QString& first, QString& last);
// Beeps and shows an entry error of the movement windows (title "Errore").
void TellEntryError(const QString& text);

}  // namespace bank
