#pragma once
// SCELTAMO: the company's choice of print layout for each document type
// ("Scelta moduli di stampa").
#include "shared/Window.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

class SCELTAMO : public windows::Form {
    Q_OBJECT
public:
    explicit SCELTAMO(QWidget* parent = nullptr);

    // "OK": stores the choices and closes.
    void SaveLayoutAssignment();

    std::array<QComboBox*, 12> Combo1{};  // boxes 1 to 11 ("Combo1(n)")
    std::array<QLabel*, 12> Label1{};
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"
};
