#pragma once
// REGDATI: changes the name, address, city and VAT number of the current
// company ("Variazione dati aziendali").

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class REGDATI : public QWidget {
    Q_OBJECT
public:
    explicit REGDATI(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* text1;  // company name
    QLineEdit* text2;  // address
    QLineEdit* text3;  // city
    QLineEdit* text4;  // VAT number
    QPushButton* command1;
    QPushButton* Command2;

    // "OK".
    void SaveCompanyData();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void closeWindow();
    QString loadedName_;
};
