#pragma once
// APRIAZ: registers a new company and creates its archives for its first
// fiscal year ("Apertura archivi nuova azienda").

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class APRIAZ : public QDialog {
    Q_OBJECT
public:
    explicit APRIAZ(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* text1;  // company name
    QLineEdit* text2;  // address
    QLineEdit* text3;  // city
    QLineEdit* text4;  // VAT number
    QLineEdit* text5;  // first fiscal year
    QPushButton* command1;
    QPushButton* Command2;

    // "OK".
    void CreateCompany();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    bool checkingYear_ = false;
};
