#pragma once
// APANNO: opens the fiscal year that follows the current one ("Apertura archivi nuovo anno").

#include <QDialog>

class QLabel;
class QPushButton;

class APANNO : public QDialog {
    Q_OBJECT
public:
    explicit APANNO(QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* command1;
    QPushButton* Command2;

    // "OK".
    void OpenNextYear();

protected:
    void showEvent(QShowEvent* e) override;
};
