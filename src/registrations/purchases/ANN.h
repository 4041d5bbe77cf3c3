#pragma once
// ANN: lists the lines of one VAT register from a registration date and opens
// the revision window of the chosen registration.
#include "registrations/purchases/RegistrationReview.h"
#include "shared/Window.h"

class DateField;
class FieldChecks;
class QLabel;
class QPushButton;
class QRadioButton;
namespace lists {
class ListView;
}

class ANN : public windows::Dialog {
    Q_OBJECT
public:
    explicit ANN(QWidget* parent = nullptr);

    QLabel* Label1;         // "Dalla data registraz.:"
    DateField* text1;       // the registration date the list starts from
    QRadioButton* Option1;  // "Acquisti"
    QRadioButton* Option2;  // "Vendite"
    QRadioButton* Option3;  // "Corrispettivi"
    QLabel* Label2;         // the column header
    lists::ListView* List1;  // one row per register line, read as it scrolls
    QPushButton* command1;  // "&Varia"
    QPushButton* Command2;  // "&Annulla"

    registrations::purchases::ReviewRegister chosenRegister() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ListRegistrations();
    void RefreshRegistrationList();
    void OpenRegistrationRevision();
    void chooseRegister(registrations::purchases::ReviewRegister reg);
    FieldChecks* checks_;
};
