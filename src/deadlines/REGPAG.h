#pragma once
// REGPAG: lists, shows, inserts and deletes the payment conditions
// ("Registrazione condizioni pagamento").

#include "deadlines/PaymentTerms.h"
#include "shared/Window.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class REGPAG : public windows::Form {
    Q_OBJECT
public:
    explicit REGPAG(QWidget* parent = nullptr);

    QListWidget* List1;
    QLabel* Label1;
    QLineEdit* text1;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QRadioButton* tipord;
    QRadioButton* tiporb;
    QRadioButton* rate0;
    QRadioButton* rate1;
    QRadioButton* rate2;
    QRadioButton* rate3;
    QRadioButton* rate4;
    QRadioButton* salto30;
    QRadioButton* salto60;
    QRadioButton* salto90;
    QRadioButton* salto120;
    QRadioButton* salto150;
    QRadioButton* giornodf;
    QRadioButton* giorno10;
    QRadioButton* giorno15;
    QRadioButton* giorno20;
    QRadioButton* giornofm;
    QCheckBox* Check1;
    QCheckBox* Check4;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QLabel* Label2;
    QPushButton* command1;
    QPushButton* Command2;
    QPushButton* Command3;

    // "&Inserisci".
    void SavePaymentTerm();
    // "&Elimina".
    void DeletePaymentTerm();
    // A click on a row of the list.
    void ShowPaymentTerm();

    // What the controls hold, as the condition they would store.
    deadlines::PaymentTermChoices choices() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();
    void instalmentsChosen(QRadioButton* which);
    void descriptionOnlyTicked(bool ticked);
    void augustTicked(QCheckBox* which);
    // The first-due and day options but "data fattura": off with "a vista".
    void enableDueOptions(bool on);
    void enableAllChoices(bool on);
    // No condition on screen: empty name, no option chosen.
    void clearCondition();
    std::array<QRadioButton*, 5> rates() const { return {rate0, rate1, rate2, rate3, rate4}; }
    std::array<QRadioButton*, 5> firstDues() const { return {salto30, salto60, salto90, salto120, salto150}; }
    std::array<QRadioButton*, 5> days() const { return {giornodf, giorno10, giorno15, giorno20, giornofm}; }
    QButtonGroup* firstDueGroup_ = nullptr;
};
