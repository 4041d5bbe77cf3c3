#pragma once
// SCELTA: the choice of the company and fiscal year to work on ("Scelte iniziali").

#include "shared/Window.h"

class QComboBox;
class QLabel;
class QPushButton;

class SCELTA : public windows::Dialog {
    Q_OBJECT
public:
    explicit SCELTA(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* Combo1;  // company list
    QLabel* Label2;
    QComboBox* Combo2;  // year list
    QPushButton* command1;
    QPushButton* Command2;  // never shown: the register rebuild

    // The list's pick: fills the year list of the company in Combo1.
    void ListCompanyYears();
    // "OK".
    void OpenCompanyYear();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void LoadCompanyChoice();
    bool closingByProgram_ = false;
};
