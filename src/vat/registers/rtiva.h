#pragma once
// rtiva: the editor of the VAT code table ("Registrazione tabella Iva").

#include "shared/Window.h"
#include "vat/registers/VatTableEditor.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class rtiva : public windows::Dialog {
    Q_OBJECT
public:
    explicit rtiva(QWidget* parent = nullptr);

    // Opening: the 25 rows from the table.
    void LoadVatCodeEditor();
    // "&Registra": saves the table whole and closes; a refused or failed save
    // leaves the window open with what was typed.
    void SaveVatCodes();
    // The rows as they stand in the fields.
    vat::VatRows rows() const;

    QLabel* Label1;  // "Codice"
    QLabel* Label2;  // "Aliquota"
    QLabel* Label3;  // "Indetraibile"
    QLabel* Label4;  // "Descrizione"
    std::array<QLineEdit*, vat::kSlotCount> text1{};  // the code
    std::array<QLineEdit*, vat::kSlotCount> text2{};  // the rate
    std::array<QCheckBox*, vat::kSlotCount> Check1{};  // non-deductible
    std::array<QLineEdit*, vat::kSlotCount> text4{};  // the description
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
