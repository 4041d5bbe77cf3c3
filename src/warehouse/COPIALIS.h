#pragma once
// COPIALIS: copies one price list onto another in every article, or swaps
// the two.

#include "shared/Window.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class COPIALIS : public windows::Form {
    Q_OBJECT
public:
    explicit COPIALIS(QWidget* parent = nullptr);

    // "OK": both numbers from 1 to 50, the question, then every article
    // rewritten under its lock.
    void CopyPriceList();

    QLineEdit* text1;       // "Dal listino numero:"
    QLineEdit* text2;       // "Al listino numero:"
    QCheckBox* Check1;      // "e viceversa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"
};
