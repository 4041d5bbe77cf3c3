#pragma once
// MCFA: registers a purchase invoice with a cost account on each row, and
// books its non-deductible VAT as a cost.
#include "registrations/purchases/PurchaseWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class AmountField;

class MCFA : public registrations::purchases::PurchaseWindow<QWidget> {
    Q_OBJECT
public:
    explicit MCFA(QWidget* parent = nullptr);

    QLabel* Label50;        // "Conto:"
    QLineEdit* text50;      // cost account of the non-deductible VAT
    QLabel* Label60;        // "Importo:"
    AmountField* text60;    // the non-deductible VAT
    QLabel* Label200;       // "Causale:"
    QLineEdit* text200;     // causale of the cost line
    QPushButton* Command5;  // "&Registra" of the panel
    QPushButton* Command6;  // "&Annulla" of the panel

    // Whether the cost panel is shown.
    bool inCostPanel() const { return inPanel_; }

protected:
    void registerEntry() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool leaveCostAccount();
    void enterCostPanel(double amount);
    void registerNonDeductibleVatCost();
    void setInvoiceEnabled(bool on);
    void setHeightTwips(int h);
    void clearInvoice();
    bool inPanel_ = false;
};
