#pragma once
// The lock window: the running program stays locked until the password of
// the current company is typed; closing it, or the sixth wrong password,
// ends the program.

#include <QDialog>

class QLineEdit;
class QPushButton;

class PASS2 : public QDialog {
    Q_OBJECT
public:
    explicit PASS2(QWidget* parent = nullptr);

    QLineEdit* text1;
    QPushButton* command1;  // "OK"

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void onOk();
    void endProgram();
    bool closingByProgram_ = false;
};
