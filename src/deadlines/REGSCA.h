#pragma once
// REGSCA: enters a customer or supplier deadline by hand ("Registrazione
// scadenzario").  REGSCA2 is the same entry shown over the payments window
// with the residual of a payment; both are ManualDeadlineWindow.

#include "deadlines/ManualDeadline.h"
#include "shared/Window.h"

#include <QDialog>

class AmountField;
class DateField;
class FieldChecks;
class NameCompletionField;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The entry both windows share: its fields, its checks when a field is left
// and its save.  `Base` is QWidget for the modeless REGSCA, QDialog for the
// modal REGSCA2.
template <class Base>
class ManualDeadlineWindow : public windows::Window<Base> {
public:
    // "&Registra": checks the entry in order and adds the deadline; answers
    // true when it was written.
    bool SaveManualDeadline();
    // "Clienti" or "Fornitori" chosen: the caption, the number field of the
    // side and the names completed.
    void ChoosePartyKind();
    deadlines::Side side() const;

    QLabel* Label1;          // "Cliente:" / "Fornitore:"
    QLineEdit* text1;        // the party's name
    QLabel* Label2;          // "Numero fatt.:"
    QLineEdit* text2;        // the customer invoice number, 0 to 99999
    QLineEdit* Text2F;       // the supplier invoice number, as typed
    QLabel* Label3;          // "Data fattura:"
    DateField* text3;
    QLabel* Label4;          // "Importo:"
    AmountField* text4;
    QLabel* Label5;          // "Scadenza:"
    DateField* text5;
    QRadioButton* Option1;   // "Clienti"
    QRadioButton* Option2;   // "Fornitori"
    QRadioButton* Option3;   // "Rimesse dirette"
    QRadioButton* Option4;   // "Ricevute bancarie"
    QPushButton* command1;   // "&Registra"
    QPushButton* Command2;   // "&Annulla"

protected:
    // `presetDates`: entering a date field puts the fiscal year's mask in.
    ManualDeadlineWindow(const windows::WindowSetup& setup, bool presetDates, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // After a deadline was written.
    virtual void saved() = 0;

private:
    QWidget* fieldOf(deadlines::EntryField f) const;
    bool presetDates_;
    FieldChecks* checks_;
    NameCompletionField* completion_ = nullptr;
    QButtonGroup* kindGroup_;
    QButtonGroup* paymentGroup_;
};

class REGSCA : public ManualDeadlineWindow<QWidget> {
    Q_OBJECT
public:
    explicit REGSCA(QWidget* parent = nullptr);

protected:
    void saved() override;  // empties the fields for the next deadline
};

extern template class ManualDeadlineWindow<QWidget>;
extern template class ManualDeadlineWindow<QDialog>;
