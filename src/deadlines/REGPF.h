#pragma once
// REGPF: registers the collection of customer deadlines and the payment of
// supplier deadlines ("Registrazione pagamenti").

#include "deadlines/Payments.h"
#include "shared/Window.h"

#include <vector>

class AmountField;
class DateField;
class FieldChecks;
class NameCompletionField;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class REGPF : public windows::Form {
    Q_OBJECT
public:
    explicit REGPF(QWidget* parent = nullptr);

    // Empties the list, the description and the totals.
    void ClearPaymentWindow();
    // Fills the list with the open deadlines of the party named in the name
    // field.
    void ListOpenDeadlines();
    // "&Registra": checks, registers, offers the difference as a new
    // deadline, and makes the window ready for the next payment.
    void RegisterDeadlinePayments();
    deadlines::Side side() const;

    QRadioButton* Option1;  // "Clienti "
    QRadioButton* Option3;  // "Fornitori"
    QLabel* Label9;         // "Cliente" / "Fornitore"
    QLineEdit* text1;       // the party's name
    QLabel* Label2;         // the list's heading
    QListWidget* List1;     // the open deadlines, each with its tick box
    QLabel* Label4;         // "Totale"
    QLabel* Label5;         // total of the listed deadlines
    QLabel* Label3;         // "Data pagamento:"
    DateField* text2;
    QLabel* Label6;         // "Totale importi selezionati:"
    AmountField* text70;
    QLabel* Label8;         // "Importo pagato:"
    AmountField* text4;
    QLabel* Label11;        // "Descrizione"
    QLineEdit* text5;
    QRadioButton* Option5;  // "Contanti"
    QRadioButton* Option6;  // "Conto corrente"
    QLabel* Label12;        // "Conto corrente"
    QComboBox* Combo4;      // the bank accounts by name
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseSide();
    void choosePaymentMeans();
    void lineTicked(QListWidgetItem* item);
    QStringList tickedKeys() const;
    void OfferResidualDeadline(double residual);

    FieldChecks* checks_;
    NameCompletionField* completion_ = nullptr;
    std::vector<deadlines::AccountChoice> accounts_;  // in the order of Combo4
    std::vector<double> amounts_;                     // of the list's lines, in order
};
