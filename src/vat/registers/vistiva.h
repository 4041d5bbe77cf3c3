#pragma once
// vistiva: shows the VAT code table without letting it be changed ("Tabella Iva").

#include "shared/Window.h"
#include "vat/registers/VatSlots.h"

#include <array>

class QLabel;

class vistiva : public windows::Form {
    Q_OBJECT
public:
    explicit vistiva(QWidget* parent = nullptr);

    // Opening: the 25 rows from the table, once.
    void LoadVatCodeView();

    QLabel* Label61;  // "Codice"
    QLabel* Label62;  // "Aliquota"
    QLabel* Label63;  // "Indetraibile"
    QLabel* Label64;  // "Descrizione"
    std::array<QLabel*, vat::kSlotCount> Label1{};  // the code
    std::array<QLabel*, vat::kSlotCount> Label2{};  // the rate
    std::array<QLabel*, vat::kSlotCount> Label3{};  // "X" when non-deductible
    std::array<QLabel*, vat::kSlotCount> Label4{};  // the description
};
