#pragma once
// RIEP: summary invoicing, one invoice for each ticked customer over its
// open DDTs up to the invoice date ("Fatturazione riepilogativa").

#include "documents/internal/SummaryInvoicing.h"
#include "shared/EntryFields.h"
#include "shared/Window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class RIEP : public windows::Form {
    Q_OBJECT
public:
    explicit RIEP(QWidget* parent = nullptr);

    QLabel* Label1;
    QListWidget* List1;
    QLabel* Label2;
    QLineEdit* text1;
    QLabel* Label3;
    DateField* text2;
    QLabel* Label4;
    QComboBox* combo1;
    QPushButton* command1;
    QPushButton* Command2;

    // "OK": an invoice for each ticked customer, in list order.
    void CreateSummaryInvoices();
    // The customer list filled again.
    void RefreshCustomerList();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void proposeNumber();
    bool numberLeft();
    bool dateLeft();
    void print(const QString& key);

    FieldChecks checks_;
    documents::SummaryVatSlots vat_;
    bool ready_ = false;
};
