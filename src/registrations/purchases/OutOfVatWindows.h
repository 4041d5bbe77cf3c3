#pragma once
// What the window of an amount outside VAT (mcyy) and its revision (mcyy2)
// share: the date, account, amount and causale fields with their checks on
// leaving, the three registers to choose from, the keypad comma and the edit
// menu.  A window of the two adds only what "&Registra" and its second button
// do, and whether the date field starts from the year's mask when entered.

#include "registrations/purchases/OutOfVat.h"
#include "shared/Window.h"

#include <QDialog>

class AmountField;
class DateField;
class FieldChecks;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registrations::purchases {

template <class Base>
class OutOfVatWindow : public windows::Window<Base> {
public:
    // What the fields hold now, in the register chosen.
    OutOfVatEntry entry() const;
    // Puts a loaded line on screen (its register is chosen too).
    void showEntry(const OutOfVatEntry& e);
    RegisterKind chosenRegister() const;
    void chooseRegister(RegisterKind reg);

    QLabel* Label1;
    DateField* text1;       // registration date
    QLabel* Label5;
    QLineEdit* text5;       // the name of an account of kind "cc", may stay empty
    QLabel* Label6;
    AmountField* text6;     // the amount, sign kept
    QLabel* Label20;
    QLineEdit* text20;      // causale
    QRadioButton* Option1;  // "Acquisti": `ia`
    QRadioButton* Option2;  // "Vendite": `iv`
    QRadioButton* Option3;  // "Corrispettivi": `ic`
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla" / "&Elimina"

protected:
    // `presetDate`: entering the date field starts it from the year's mask
    // (the entry window; a revision keeps the loaded date).
    OutOfVatWindow(const windows::WindowSetup& setup, bool presetDate, const QString& secondCaption,
                   QWidget* parent = nullptr);
    virtual void registerEntry() = 0;
    virtual void secondButton() { this->closeWindow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Beeps, shows the message and puts the focus where the refusal says.
    void refuse(const Refusal& r);
    // After "&Registra": a refusal shown with its focus; the date as the
    // checks completed it.  True when the line was written; a failure was
    // reported and what was typed stays.
    bool posted(const PostingResult& r, const OutOfVatEntry& e);
    // The checks of leaving the date and the account, made again before
    // "&Registra" goes on; false when one failed (focus on its field).
    bool fieldsPass();
    // After a line written: the cursor to the date, which starts again from
    // the year (where the window presets it) as on the operator's entry,
    // whatever the registration asked on the way.
    void backToTheDate();

private:
    bool leaveDate();
    bool leaveAccount();
    bool presetDate_;
    FieldChecks* checks_;
};

}  // namespace registrations::purchases
